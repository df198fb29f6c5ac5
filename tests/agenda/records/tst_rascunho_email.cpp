// The unsent e-mail message of the agenda: its bytes against the golden file, and where it is
// written.

#include "agenda/records/rascunho_email.h"
#include "platform/program_folder.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace agenda;

namespace {

const QDate dia(2024, 3, 15);
const QTime hora(17, 45, 12);

QByteArray golden()
{
    QFile file(QFINDTESTDATA("email/E-mail 1.eml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray lido(const QString &caminho)
{
    QFile file(caminho);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RascunhoEmailTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init() { m_folder = std::make_unique<TestFolder>(); }
    void cleanup() { m_folder.reset(); }

    // Blanks and quotes are kept as typed; a line break never reaches the header.
    void theMessageAsItIsWritten_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::newRow("as typed") << QStringLiteral("  contato@padaria.com.br \"Lúcia\"");
        QTest::newRow("line break dropped") << QStringLiteral("  contato@padaria.com.br\r\n \"Lúcia\"");
        QTest::newRow("lone breaks dropped") << QStringLiteral("  contato@padaria.com.br\n \"Lú\rcia\"");
    }

    void theMessageAsItIsWritten()
    {
        QFETCH(QString, endereco);
        const QByteArray esperado = golden();
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(rascunhoEmail(endereco, dia, hora), esperado);
    }

    void noHeaderCanBeAddedThroughTheAddress()
    {
        const QByteArray m = rascunhoEmail(QStringLiteral("a@b.com\r\nBcc: todos@exemplo.com"), dia, hora);
        QVERIFY(m.startsWith("To: \"a@b.comBcc: todos@exemplo.com\"\r\nSubject:Contato\r\n"));
        QVERIFY(!m.contains("\r\nBcc:"));
    }

    void aBlankAddressIsWrittenBetweenTheQuotes()
    {
        QVERIFY(rascunhoEmail(QStringLiteral("   "), dia, hora).startsWith("To: \"   \"\r\n"));
    }

    // The folder is made when missing; a second message replaces the first, and the folder's other
    // files stay as they were.
    void theFileInTheFolderEMail()
    {
        const QString primeiro = gravaRascunhoEmail(QStringLiteral("um@exemplo.com"), dia, hora);
        QCOMPARE(primeiro, m_folder->filePath(QStringLiteral("E-mail/E-mail 1.eml")));
        QVERIFY(lido(primeiro).startsWith("To: \"um@exemplo.com\"\r\n"));
        m_folder->writeText(QStringLiteral("E-mail/outro.txt"), QStringLiteral("fica"));

        const QString segundo = gravaRascunhoEmail(QStringLiteral("dois@exemplo.com"), dia, hora);
        QCOMPARE(segundo, primeiro);
        QVERIFY(lido(segundo).startsWith("To: \"dois@exemplo.com\"\r\n"));
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("E-mail"))).entryList(QDir::Files),
                 (QStringList{"E-mail 1.eml", "outro.txt"}));
    }

    void aFolderThatCannotBeMadeWritesNothing()
    {
        // A file stands where the folder should be.
        m_folder->writeText(QStringLiteral("E-mail"), QStringLiteral("não é pasta"));
        QVERIFY(gravaRascunhoEmail(QStringLiteral("um@exemplo.com"), dia, hora).isEmpty());
    }
};

QTEST_MAIN(RascunhoEmailTest)
#include "tst_rascunho_email.moc"
