// The windows' openings: each register window opened through the registry as a menu opens it,
// beside a plain window of as many widgets.

#include "bench/group.h"

#include "app/programa.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

#include <QCoreApplication>

#include <deque>
#include <vector>

namespace bench {

namespace {

// The first of each pair times the opening, the second the floor.
class WindowOpenings : public Group {
public:
    using Group::Group;

    QList<Action> actions() override
    {
        registraTodasAsJanelas();
        const QStringList names = {janelas::ALUNOS, janelas::INSTRUTO, janelas::CDHORA, janelas::HORA,
                                   janelas::PESALUNO, janelas::contra, janelas::peconsi, janelas::TELE,
                                   janelas::BUSCON, janelas::Contas, janelas::C2, janelas::MATRI,
                                   janelas::CAIXA, janelas::BUSCAIXA, janelas::Impecx};
        QList<Action> actions;
        static std::deque<QByteArray> labels;
        for (const QString &name : names) {
            const int at = int(actions.size());
            labels.push_back(QStringLiteral("open %1 (registry)").arg(name).toUtf8());
            actions.append({labels.back().constData(),
                            [this, name, at](int) {
                                QWidget *w = platform::windows().show(name);
                                QCoreApplication::processEvents();
                                if (w && widgetCounts.size() <= at / 2)
                                    widgetCounts.append(widgetsOf(w));
                                return w && services.quiet();
                            },
                            {},
                            at + 1,
                            [] { platform::windows().discardAll(); }});
            actions.append({"  plain window of as many widgets",
                            [this, at](int) {
                                plain.push_back(std::make_unique<PlainWindow>(widgetCounts.value(at / 2)));
                                plain.back()->show();
                                QCoreApplication::processEvents();
                                return plain.back()->isVisible();
                            },
                            {},
                            -1,
                            [this] { plain.clear(); }});
        }
        return actions;
    }

private:
    std::vector<std::unique_ptr<PlainWindow>> plain;
    QList<int> widgetCounts;
};

} // namespace

std::unique_ptr<Group> windowOpenings(Bench &bench)
{
    return std::make_unique<WindowOpenings>(bench);
}

} // namespace bench
