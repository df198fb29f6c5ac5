#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The layers of the program, lowest first; each may include its own layer and the ones it lists.
// The build links them the same way, but an include of a header whose functions are inline, or
// whose symbols happen to be linked in anyway, would slip through the link: this scan does not.
namespace {

const QString sourceDir = QStringLiteral(VESDRA_SOURCE_DIR);

const QStringList subsystems = {
    QStringLiteral("shell"),    QStringLiteral("registrations"), QStringLiteral("accounts"),
    QStringLiteral("enrolment"), QStringLiteral("account_search"), QStringLiteral("cash"),
    QStringLiteral("account_reports"), QStringLiteral("contracts"), QStringLiteral("agenda"),
    QStringLiteral("maintenance"),
};

// The layer a file of the source tree belongs to; empty for the program, tests and benchmarks,
// which sit above everything.
QString layerOf(const QString &path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2)
        return {};
    const QString top = parts.at(0);
    if (top == u"platform") {
        const QString second = parts.size() > 2 ? parts.at(1) : QString();
        return (second == u"desktop" || second == u"widgets" || second == u"report") ? QStringLiteral("gui")
                                                                                      : QStringLiteral("core");
    }
    if (!subsystems.contains(top))
        return {};
    if (parts.size() > 2 && parts.at(1) == u"records")
        return QStringLiteral("records");
    if (top == u"shell" && parts.size() > 2 && parts.at(1) == u"common")
        return parts.size() > 3 && parts.at(2) == u"rules" ? QStringLiteral("rules") : QStringLiteral("common");
    return QStringLiteral("windows:") + top;
}

bool mayInclude(const QString &from, const QString &to)
{
    if (from == to || to == u"core")
        return true;
    if (from == u"gui" || from == u"rules")
        return false;
    if (from == u"records")
        return to == u"rules";
    if (from == u"common")
        return to == u"gui" || to == u"rules" || to == u"records";
    // Windows: everything below them, but never another subsystem's windows.
    return !to.startsWith(u"windows:");
}

} // namespace

class LayersTest : public QObject {
    Q_OBJECT

private slots:
    void layersAreKnown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("layer");
        QTest::newRow("core") << "platform/database.h" << "core";
        QTest::newRow("gui") << "platform/widgets/grid.h" << "gui";
        QTest::newRow("records") << "registrations/records/aluno.h" << "records";
        QTest::newRow("rules") << "shell/common/rules/taxpayer.h" << "rules";
        QTest::newRow("common") << "shell/common/cale.h" << "common";
        QTest::newRow("window") << "registrations/alunos.h" << "windows:registrations";
        QTest::newRow("program") << "app/main.cpp" << "";
    }

    void layersAreKnown()
    {
        QFETCH(QString, path);
        QFETCH(QString, layer);
        QCOMPARE(layerOf(path), layer);
    }

    void noLayerIncludesAHigherOne()
    {
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
        QStringList faults;
        int files = 0;
        QDirIterator it(sourceDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(sourceDir).relativeFilePath(it.next());
            const QString from = layerOf(path);
            if (from.isEmpty())
                continue;
            QFile file(it.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString target = m.next().captured(1);
                const QString to = layerOf(target);
                if (!to.isEmpty() && !mayInclude(from, to))
                    faults << QStringLiteral("%1 (%2) includes %3 (%4)").arg(path, from, target, to);
            }
        }
        QVERIFY2(files > 50, "the source tree was not found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
