// The windows' openings: each register window opened through the registry as a menu opens it,
// beside a plain window of as many widgets.

#include "bench/group.h"

#include "app/programa.h"
#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"

#include <QComboBox>
#include <QCoreApplication>

#include <deque>
#include <vector>

namespace bench {

namespace {

// The windows that fill a name box with every student's name when they open.
bool loadsStudentNames(const QString &name)
{
    return name == janelas::ALUNOS || name == janelas::contra || name == janelas::BUSCON || name == janelas::Contas
           || name == janelas::MATRI;
}

// The first of each pair times the opening until the window is painted, the second the floor: a
// plain window of as many widgets, painted, with the same names read into a plain box when the
// window reads them.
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
                                if (!paintedNow(w))
                                    return false;
                                if (w && widgetCounts.size() <= at / 2)
                                    widgetCounts.append(widgetsOf(w));
                                return w && services.quiet();
                            },
                            {},
                            at + 1,
                            [] { platform::windows().discardAll(); }});
            const bool withNames = loadsStudentNames(name);
            actions.append({withNames ? "  plain window of as many widgets, the names in a plain box"
                                  : "  plain window of as many widgets",
                            [this, at, withNames](int) {
                                plain.push_back(std::make_unique<PlainWindow>(widgetCounts.value(at / 2)));
                                if (withNames) {
                                    const auto read = studentNames.rows({});
                                    if (!read || read->size() != students)
                                        return false;
                                    auto *box = new QComboBox(plain.back()->centralWidget());
                                    box->setGeometry(8, 8, 240, 22);
                                    QStringList list;
                                    list.reserve(read->size());
                                    for (const QStringList &row : *read)
                                        list << row.first();
                                    box->addItems(list);
                                }
                                plain.back()->show();
                                return paintedNow(plain.back().get());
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
    Prepared studentNames{shared.alunos, QStringLiteral("SELECT C2 FROM ALUNOS ORDER BY C2, rowid")};
};

} // namespace

std::unique_ptr<Group> windowOpenings(Bench &bench)
{
    return std::make_unique<WindowOpenings>(bench);
}

} // namespace bench
