/*
 * Checks the password register (CADSENHA), the access prompt (SENHA) and the area prompt (SENHA2)
 * against the single CDSEN row of maintenance::arquivoSenhas. Helpers store passwords the
 * register's way through guardaSenha and gravaSenhas, write a raw value with SQL, read the row
 * back through senhasDeArea, or delete the row. init registers a factory for each window the
 * prompts open, building a bare QWidget named after it, so windows().find shows which one opened;
 * services() records message boxes and calls to end the program. Stored passwords hold hashes, so
 * they are checked through verifyPassword rather than as text.
 */
#include "maintenance/cadsenha.h"
#include "maintenance/records/data_files.h"
#include "maintenance/records/senhas.h"
#include "maintenance/senha.h"
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/password_hash.h"
#include "platform/widgets/picture_button.h"
#include "shell/common/window_names.h"
#include "window_test.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using maintenance::CADSENHA;
using maintenance::SENHA;
using maintenance::SENHA2;
using platform::windows;

namespace {

// Told when the register's main password does not match.
const QString naoCadastrada = QStringLiteral("Senha não cadastrada.");
// Told when a prompt refuses the typed password.
const QString naoAutorizado = QStringLiteral("Acesso não autorizado.");

// Stores passwords as the register does (upper case, hashed).
void guarda(const QHash<QString, QString> &senhas)
{
    // Each value is hashed with guardaSenha under its field name, and the whole set is written by
    // one gravaSenhas call, which must succeed.
    QHash<QString, QString> hashes;
    for (auto it = senhas.cbegin(); it != senhas.cend(); ++it)
        hashes.insert(it.key(), maintenance::guardaSenha(it.value()));
    QVERIFY(maintenance::gravaSenhas(hashes).ok());
}

// A value put into the file by other means, as it stands.
void guardaComoEsta(const QString &campo, const QString &valor)
{
    // Writes one field of the row whose CODIGO is '1', with no hashing or upper-casing; the field
    // name is formatted into the SQL and only the value is bound.
    platform::Database db(maintenance::arquivoSenhas);
    QVERIFY(db.exec(QStringLiteral("UPDATE CDSEN SET %1 = ? WHERE CODIGO = '1'").arg(campo), {valor}));
}

maintenance::SenhasDeArea guardadas()
{
    const auto senhas = maintenance::senhasDeArea();
    // A failed read and a missing row both give an empty SenhasDeArea, so every field then reads
    // as empty.
    return senhas.ok() && *senhas ? **senhas : maintenance::SenhasDeArea{};
}

void semLinha()
{
    platform::Database db(maintenance::arquivoSenhas);
    // Leaves the code under test with no password row at all.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM CDSEN")));
}

} // namespace

class SenhasTest : public QObject, public WindowTest {
    Q_OBJECT

    // Types the main password and leaves the box, as the check runs then.
    void digitaPrincipal(CADSENHA *w, const QString &senha)
    {
        // Focus goes in first so that leaving is a real focus change, which runs the check.
        w->A1->setFocus();
        typeOver(w->A1, senha);
        leave(w->A1);
    }

private slots:
    void init()
    {
        QVERIFY(begin(maintenance::arquivosDaManutencao()));
        // The windows the prompts open, as stand-ins.
        for (const QString &nome : {janelas::INICIO, janelas::Contas, janelas::CAIXA, janelas::RECIBO})
            windows().add(nome, [nome] {
                // The object name is what windows().find matches on, showing which window a prompt
                // opened.
                auto *w = new QWidget;
                w->setObjectName(nome);
                return w;
            });
    }

    void cleanup() { finish(); }

    // ---- The register.

    void theRegisterOpensLocked()
    {
        guarda({{"A1", "CHAVE"}, {"A5", "CAIXA1"}});
        auto *w = open<CADSENHA>();
        // Stored hashes are never put in the boxes: every box starts empty.
        QVERIFY(!w->liberado());
        for (QLineEdit *box : w->findChildren<QLineEdit *>())
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        // While locked, the click moves focus out of the empty A1, which tells naoCadastrada, then
        // refuses with a text that starts with a space, unlike naoAutorizado; the stored A5 is
        // unchanged.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        // Leaving the empty main-password box for the button is a check of its own.
        QCOMPARE(services().messageTexts(), (QStringList{naoCadastrada, QStringLiteral(" Acesso não autorizado.")}));
        QVERIFY(platform::verifyPassword(guardadas().A5, QStringLiteral("CAIXA1")));
    }

    // The main password is compared exactly as typed; one never set matches nothing.
    void theMainPassword_data()
    {
        QTest::addColumn<QString>("stored"); // empty: never set
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("as stored") << "CHAVE" << "CHAVE" << true;
        QTest::newRow("lower case") << "CHAVE" << "chave" << false;
        QTest::newRow("wrong") << "CHAVE" << "OUTRA" << false;
        // With nothing stored, even an empty typed password does not unlock.
        QTest::newRow("never set, empty typed") << "" << "" << false;
        QTest::newRow("never set, text typed") << "" << "CHAVE" << false;
    }

    void theMainPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, unlocks);
        // For the never-set rows no password is stored.
        if (!stored.isEmpty())
            guarda({{"A1", stored}});
        auto *w = open<CADSENHA>();
        digitaPrincipal(w, typed);
        QCOMPARE(w->liberado(), unlocks);
        QCOMPARE(services().messageTexts(), unlocks ? QStringList() : QStringList{naoCadastrada});
        // A wrong password is erased from the box; a right one stays shown.
        QCOMPARE(w->A1->text(), unlocks ? typed : QString());
    }

    // Typed boxes are stored hashed in upper case; empty ones keep what was stored; the row is
    // written when the confirmation shows.
    void confirming()
    {
        guarda({{"A1", "CHAVE"}, {"A5", "CAIXA1"}, {"A11", "ENTRADA"}});
        auto *w = open<CADSENHA>();
        digitaPrincipal(w, QStringLiteral("CHAVE"));
        QVERIFY(w->liberado());
        typeOver(w->A3, QStringLiteral("contas"));
        // A20 is filled while out of sight, so boxes off screen are written too.
        typeOver(w->A20, QStringLiteral("dup")); // below the visible area
        QTest::mouseClick(w->Command1, Qt::LeftButton);

        QCOMPARE(services().messageTexts(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
        const maintenance::SenhasDeArea agora = guardadas();
        // A3 holds a hash of the upper-cased text: CONTAS matches, contas does not.
        QVERIFY(platform::looksLikePasswordHash(agora.A3));
        QVERIFY(platform::verifyPassword(agora.A3, QStringLiteral("CONTAS")));
        QVERIFY(!platform::verifyPassword(agora.A3, QStringLiteral("contas")));
        QVERIFY(platform::verifyPassword(agora.A20, QStringLiteral("DUP")));
        // A5, A11 and A1, left empty, keep their stored hashes; A19, never set, stays empty.
        QVERIFY(platform::verifyPassword(agora.A5, QStringLiteral("CAIXA1")));
        QVERIFY(platform::verifyPassword(agora.A11, QStringLiteral("ENTRADA")));
        QVERIFY(platform::verifyPassword(agora.A1, QStringLiteral("CHAVE")));
        QVERIFY(agora.A19.isEmpty());
        // CODIGO stays "1": the write changes password fields only.
        QCOMPARE(agora.CODIGO, QStringLiteral("1"));
        // The boxes keep what was typed; the window stays.
        QCOMPARE(w->A3->text(), QStringLiteral("contas"));
        QVERIFY(w->isVisible());
    }

    // Once unlocked the register stays so: entering the main box empties it, a wrong check is
    // told, and a confirmation still writes, keeping the stored main password.
    void staysUnlocked()
    {
        guarda({{"A1", "CHAVE"}});
        auto *w = open<CADSENHA>();
        digitaPrincipal(w, QStringLiteral("CHAVE"));
        typeOver(w->A5, QStringLiteral("caixa2"));
        w->A1->setFocus();
        // Entering A1 after the unlock empties it; leaving it empty is told, yet liberado stays
        // true.
        QVERIFY(w->A1->text().isEmpty());
        leave(w->A1);
        QCOMPARE(services().messageTexts(), QStringList{naoCadastrada});
        QVERIFY(w->liberado());
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().lastMessage(), QStringLiteral("Operação confirmada com sucesso."));
        // The empty A1 keeps the stored main password while A5 takes the new one in upper case.
        QVERIFY(platform::verifyPassword(guardadas().A1, QStringLiteral("CHAVE")));
        QVERIFY(platform::verifyPassword(guardadas().A5, QStringLiteral("CAIXA2")));
    }

    // Typing the main password again drops what was typed and not confirmed; what is stored is
    // never put on the screen.
    void aSecondUnlockDropsUnconfirmedChanges()
    {
        guarda({{"A1", "CHAVE"}, {"A3", "CONTAS"}});
        auto *w = open<CADSENHA>();
        digitaPrincipal(w, QStringLiteral("CHAVE"));
        // An unlock empties the area boxes; the second one drops "nova" without any message.
        QVERIFY(w->A3->text().isEmpty());
        typeOver(w->A3, QStringLiteral("nova"));
        digitaPrincipal(w, QStringLiteral("CHAVE"));
        QVERIFY(w->A3->text().isEmpty());
        QVERIFY(services().messages().isEmpty());
    }

    void withoutTheRowNothingHappens()
    {
        semLinha();
        auto *w = open<CADSENHA>();
        digitaPrincipal(w, QStringLiteral("CHAVE"));
        // Without the row, confirming shows nothing and the UPDATE-style write adds no row.
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());
        platform::Database db(maintenance::arquivoSenhas);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CDSEN")).toInt(), 0);
    }

    // Only the password fields are ever written, whatever name a caller hands over.
    void onlyPasswordFieldsAreWritten()
    {
        // Neither name is a password field, CODIGO being the row's key and the other carrying SQL
        // text, so the whole call is Refused and neither value reaches the row.
        const platform::WriteResult refused =
            maintenance::gravaSenhas({{QStringLiteral("CODIGO"), QStringLiteral("2")},
                                      {QStringLiteral("A1 = 'x', A2"), QStringLiteral("y")}});
        QCOMPARE(refused.status().error, platform::DataError::Refused);
        QCOMPARE(guardadas().CODIGO, QStringLiteral("1"));
        QVERIFY(guardadas().A1.isEmpty());
    }

    // A file that cannot be read is told, and nothing else happens.
    void aMissingFileIsTold()
    {
        platform::closeDataFiles();
        // The passwords file is removed after connections are closed; SENHA's check then gives one
        // error naming CDSE.Mdb, keeps the prompt open and opens no INICIO.
        QVERIFY(QFile::remove(folder().filePath(maintenance::arquivoSenhas)));
        auto *w = open<SENHA>();
        typeOver(w->Text1, QStringLiteral("entrada"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY2(services().lastMessage().startsWith(QStringLiteral("Não foi possível ler as senhas (CDSE.Mdb)")),
                 qPrintable(services().lastMessage()));
        QVERIFY(w->isVisible());
        QVERIFY(!windows().find(janelas::INICIO));
    }

    // ---- The access prompt.

    void theAccessPrompt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("as stored") << "ENTRADA" << true;
        // Unlike the register's main password, the access prompt matches lower case too.
        QTest::newRow("in lower case") << "entrada" << true;
        QTest::newRow("wrong") << "SAIDA" << false;
    }

    void theAccessPrompt()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        guarda({{"A11", "ENTRADA"}});
        auto *w = open<SENHA>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Brisal"));
        typeOver(w->Text1, typed);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(windows().find(janelas::INICIO) != nullptr, opens);
        // On a match INICIO opens and the prompt hides; otherwise the prompt stays, tells
        // naoAutorizado and empties the box, which keeps focus.
        QCOMPARE(w->isVisible(), !opens);
        QCOMPARE(services().messageTexts(), opens ? QStringList() : QStringList{naoAutorizado});
        if (!opens) {
            QVERIFY(w->Text1->text().isEmpty());
            QVERIFY(w->Text1->hasFocus());
        }
        // The box masks what is typed in every row.
        QCOMPARE(w->Text1->echoMode(), QLineEdit::Password);
    }

    // A password never set, no row at all, or one stored in lower case by other means: the first
    // two do nothing, the last is never matched.
    void accessWithNothingToMatch()
    {
        // The three steps share one window; with no A11 stored the click shows nothing.
        auto *w = open<SENHA>();
        typeOver(w->Text1, QStringLiteral("qualquer"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(services().messages().isEmpty());

        // A value stored in lower case, as it stands, is not matched even by the same text typed.
        guardaComoEsta(QStringLiteral("A11"), QStringLiteral("entrada"));
        typeOver(w->Text1, QStringLiteral("entrada"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().messageTexts(), QStringList{naoAutorizado});

        // Without the row the click adds no message: the count stays 1 and INICIO never opened.
        semLinha();
        typeOver(w->Text1, QStringLiteral("entrada"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QCOMPARE(services().messages().size(), 1);
        QVERIFY(!windows().find(janelas::INICIO));
    }

    void cancelEndsTheProgram()
    {
        auto *w = open<SENHA>();
        // On the access prompt Command2 ends the program, once.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCOMPARE(services().endProgramCalls(), 1);
    }

    // ---- The area prompt.

    void theAreaPrompt_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // empty: none
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("refused");
        QTest::newRow("accounts") << "A3" << "contas" << janelas::Contas << true << false;
        QTest::newRow("cash book") << "A5" << "CAIXA" << janelas::CAIXA << true << false;
        QTest::newRow("receipt") << "A19" << "recibo" << janelas::RECIBO << true << false;
        // A2 has no window of its own: the prompt closes and opens none.
        QTest::newRow("an area without a window") << "A2" << "cadastro" << "" << true << false;
        // A wrong password keeps the prompt and tells it; an empty selector, A1, A11 or a
        // lower-case a3 keep it silently.
        QTest::newRow("wrong password") << "A3" << "caixa" << "" << false << true;
        QTest::newRow("no selector") << "" << "contas" << "" << false << false;
        QTest::newRow("main password is no selector") << "A1" << "chave" << "" << false << false;
        QTest::newRow("access password is no selector") << "A11" << "entrada" << "" << false << false;
        QTest::newRow("selector in lower case") << "a3" << "contas" << "" << false << false;
    }

    void theAreaPrompt()
    {
        QFETCH(QString, selector);
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        QFETCH(bool, closes);
        QFETCH(bool, refused);
        guarda({{"A1", "CHAVE"}, {"A11", "ENTRADA"}, {"A2", "CADASTRO"}, {"A3", "CONTAS"}, {"A5", "CAIXA"},
                {"A19", "RECIBO"}});
        auto *w = open<SENHA2>();
        QCOMPARE(w->windowTitle(), QStringLiteral("Senha"));
        // The selector is set in code, since the user cannot reach it.
        w->NN->setText(selector);
        typeOver(w->Text1, typed);
        QTest::mouseClick(w->Command1, Qt::LeftButton);

        // Each of the three windows is open only when it is the expected one; the selector keeps
        // its text.
        for (const QString &janela : {janelas::Contas, janelas::CAIXA, janelas::RECIBO})
            QCOMPARE(windows().find(janela) != nullptr, janela == opened);
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(services().messageTexts(), refused ? QStringList{naoAutorizado} : QStringList());
        QCOMPARE(w->NN->text(), selector);
    }

    // The selector is the opener's alone: the user can neither reach nor change it.
    void theSelectorIsOutOfReach()
    {
        auto *w = open<SENHA2>();
        QVERIFY(w->NN->isReadOnly());
        QCOMPARE(w->NN->focusPolicy(), Qt::NoFocus);
        // The box sits at or below the window's height, outside the shown area, besides being
        // read-only and taking no focus.
        QVERIFY(w->NN->geometry().top() >= w->height());
        // Here Command2 only hides the prompt, unlike the access prompt's, which ends the program.
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(services().endProgramCalls(), 0);
    }
};

QTEST_MAIN(SenhasTest)
#include "tst_senhas.moc"
