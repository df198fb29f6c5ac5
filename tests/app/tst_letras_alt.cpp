// The letter after a command's "&" is its Alt key in every window, with a menu bar or without one:
// Alt and the letter, pressed in the box the user is in, run the command. And Alt with a letter is
// never a character: pressed in a box, it types nothing, whether a command answers it or not.
// One sweep over every window and every command found in it, driven with key events; the windows
// a menu bar does not serve are listed by hand, so that a caption losing its "&" fails here.

#include "platform/desktop/window_registry.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

using platform::windows;

namespace {

// A command of a window and the Alt letter it answers, as the window shows it.
struct Comando {
    QString nome; // the button's or the menu entry's objectName, else its caption
    QString legenda;
    QChar letra;
    bool doMenu = false;
};

QChar letraDe(const QString &legenda)
{
    const QKeySequence atalho = QKeySequence::mnemonic(legenda);
    if (atalho.isEmpty())
        return {};
    const int tecla = atalho[0].key();
    return tecla >= Qt::Key_A && tecla <= Qt::Key_Z ? QChar(u'a' + (tecla - Qt::Key_A)) : QChar();
}

bool aMao(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

// The commands a person sees in the window: its buttons with a letter in the caption or a key of
// their own (a picture alone), and the entries on its menu bar (a menu's title opens a list; the
// entries inside it answer their letters only there).
QList<Comando> comandosDe(QWidget *janela)
{
    QList<Comando> comandos;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!aMao(b) || b->window() != janela)
            continue;
        QChar letra = letraDe(b->text());
        if (letra.isNull() && !b->shortcut().isEmpty()) {
            const int tecla = b->shortcut()[0].key();
            if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z && (b->shortcut()[0].keyboardModifiers() & Qt::AltModifier))
                letra = QChar(u'a' + (tecla - Qt::Key_A));
        }
        if (!letra.isNull())
            comandos.append({b->objectName(), b->text(), letra, false});
    }
    for (QMenuBar *barra : janela->findChildren<QMenuBar *>()) {
        if (!aMao(barra))
            continue;
        for (QAction *a : barra->actions()) {
            const QChar letra = letraDe(a->text());
            if (!a->menu() && a->isVisible() && a->isEnabled() && !letra.isNull())
                comandos.append({a->objectName().isEmpty() ? a->text() : a->objectName(), a->text(), letra, true});
        }
    }
    return comandos;
}

bool digitavel(const QWidget *w)
{
    if (auto *linha = qobject_cast<const QLineEdit *>(w))
        return !linha->isReadOnly() && !qobject_cast<QComboBox *>(linha->parentWidget());
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The boxes a person can type in, in tab order.
QList<QWidget *> caixasDe(QWidget *janela)
{
    QList<QWidget *> caixas;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (w->window() == janela && aMao(w) && digitavel(w) && (w->focusPolicy() & Qt::ClickFocus))
            caixas.append(w);
    }
    return caixas;
}

// The signal a command's run gives, counted.
std::unique_ptr<QSignalSpy> espiaDe(QWidget *janela, const Comando &c)
{
    if (!c.doMenu) {
        for (QAbstractButton *b : janela->findChildren<QAbstractButton *>(c.nome)) {
            if (b->text() == c.legenda && aMao(b))
                return std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked);
        }
        return nullptr;
    }
    for (QMenuBar *barra : janela->findChildren<QMenuBar *>()) {
        for (QAction *a : barra->actions()) {
            if (a->text() == c.legenda)
                return std::make_unique<QSignalSpy>(a, &QAction::triggered);
        }
    }
    return nullptr;
}

// A command run here may ask before it goes on, or offer the printer: whatever it asks is answered
// no, since only its start is looked at.
void respondeNao(ScriptedServices &servicos)
{
    for (int i = 0; i < 3; ++i) {
        servicos.answer(platform::Answer::No);
        servicos.printSetupAnswer(false);
        servicos.inputAnswer(std::nullopt);
    }
}

// Alt and the letter, pressed where the focus is, as a person presses them; a button's click comes
// a moment later, as Qt animates it.
void altE(QChar letra)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco, Qt::Key(Qt::Key_A + (letra.unicode() - u'a')), Qt::AltModifier);
    QTest::qWait(200);
}

} // namespace

class LetrasAltTest : public QObject, public WindowTest {
    Q_OBJECT

private:
    QWidget *abre(const QString &nome)
    {
        windows().discardAll();
        closeReportPreviews();
        services().reset();
        return openByName(nome);
    }

    // Every window a person opens by name: those made by the start only are not.
    static QStringList janelasAbertasPeloNome()
    {
        QStringList nomes;
        for (const QString &nome : janelas::todas()) {
            if (windows().knows(nome) && nome != janelas::INICIO && nome != janelas::ini2)
                nomes << nome;
        }
        return nomes;
    }

private slots:
    void init()
    {
        QVERIFY(begin());
        QVERIFY(instalaOProgramaTodo(folder()));
    }
    void cleanup()
    {
        windows().discardAll();
        closeReportPreviews();
        services().reset();
        finish();
    }

    // The windows whose commands no menu bar serves: each caption's letter is listed here, from
    // the box a person is in when she presses it.
    void semMenuCadaLetraRodaSeuComando_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QChar>("letra");
        const auto linha = [](const QString &janela, const char *caixa, const char *botao, char letra) {
            QTest::newRow(qPrintable(janela + u' ' + QLatin1String(botao) + QStringLiteral(" Alt+") + QChar(letra)))
                << janela << QString::fromLatin1(caixa) << QString::fromLatin1(botao) << QChar(letra);
        };
        linha(janelas::Contas, "D4", "SSCommand3", 'i');
        linha(janelas::Contas, "D4", "SSCommand10", 'l');
        linha(janelas::Contas, "D4", "SSCommand6", 'r');
        linha(janelas::Contas, "D4", "SSCommand4", 'b');
        linha(janelas::Contas, "D4", "SSCommand7", 'm');
        linha(janelas::Contas, "D4", "SSCommand5", 'v');
        linha(janelas::bxx, "", "SSCommand4", 'c');
        linha(janelas::bxx, "", "SSCommand1", 'a');
        linha(janelas::bxx, "", "SSCommand3", 'p');
        linha(janelas::bxx, "", "SSCommand5", 'v');
        for (const QString &relatorio : {janelas::IMPECON2, janelas::IMPECON3, janelas::IMPECON4, janelas::Impecx}) {
            linha(relatorio, "", "SSCommand7", 'i');
            linha(relatorio, "", "SSCommand5", 'v');
        }
        linha(janelas::IMPECON2, "", "SSCommand3", 's');
        linha(janelas::IMPECON3, "", "SSCommand1", 's');
        linha(janelas::IMPECON4, "", "SSCommand1", 's');
        linha(janelas::Impecx, "", "SSCommand1", 's');
        linha(janelas::BUSCAIXA, "", "SSCommand1", 'v');
        linha(janelas::Impecon, "", "SSCommand5", 'v');
    }

    void semMenuCadaLetraRodaSeuComando()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caixa);
        QFETCH(QString, botao);
        QFETCH(QChar, letra);
        QWidget *w = abre(janela);
        QVERIFY(w);
        QWidget *box = caixa.isEmpty() ? caixasDe(w).value(0) : w->findChild<QWidget *>(caixa);
        QVERIFY2(box, "a box to be in");
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        auto *b = w->findChild<QAbstractButton *>(botao);
        QVERIFY(b);
        QVERIFY2(letraDe(b->text()) == letra || b->shortcut() == QKeySequence(QKeyCombination(Qt::AltModifier,
                                                                                  Qt::Key(Qt::Key_A + (letra.unicode() - u'a')))),
                 qPrintable(QStringLiteral("the button shows \"%1\"").arg(b->text())));
        const QPointer<QWidget> noBox = box;
        QSignalSpy clicado(b, &QAbstractButton::clicked);
        respondeNao(services());
        altE(letra);
        QCOMPARE(clicado.count(), 1);
        if (noBox)
            QVERIFY2(!shownText(noBox).contains(letra, Qt::CaseInsensitive), qPrintable(shownText(noBox)));
    }

    // Every window, every command it shows with a letter: Alt and the letter from the window's
    // first box runs it, once. Two commands of one window never share a letter.
    void todaLetraDeComandoResponde()
    {
        QStringList mudos;
        QStringList repetidas;
        int comandosVistos = 0;
        for (const QString &nome : janelasAbertasPeloNome()) {
            QWidget *w = abre(nome);
            QVERIFY2(w, qPrintable(nome));
            const QList<Comando> comandos = comandosDe(w);
            QHash<QChar, QString> letras;
            for (const Comando &c : comandos) {
                if (letras.contains(c.letra))
                    repetidas << nome + u' ' + letras.value(c.letra) + u'/' + c.nome;
                letras.insert(c.letra, c.nome);
            }
            for (const Comando &c : comandos) {
                w = abre(nome);
                QVERIFY2(w, qPrintable(nome));
                if (QWidget *box = caixasDe(w).value(0)) {
                    box->setFocus();
                    QTRY_VERIFY(box->hasFocus());
                }
                const std::unique_ptr<QSignalSpy> rodou = espiaDe(w, c);
                QVERIFY2(rodou, qPrintable(nome + u' ' + c.nome));
                respondeNao(services());
                altE(c.letra);
                ++comandosVistos;
                if (rodou->count() != 1)
                    mudos << QStringLiteral("%1 %2 \"%3\" Alt+%4").arg(nome, c.nome, c.legenda, c.letra);
            }
        }
        QVERIFY2(repetidas.isEmpty(), qPrintable(repetidas.join(u", ")));
        QVERIFY2(mudos.isEmpty(), qPrintable(mudos.join(u", ")));
        QVERIFY(comandosVistos > 40);
    }

    // Alt with any letter, in any box of any window: the box's text stays as it was, whether a
    // command answers the letter (the command's own changes aside) or none does.
    void altComLetraNaoDigitaNaCaixa()
    {
        QStringList digitadas;
        int caixasVistas = 0;
        for (const QString &nome : janelasAbertasPeloNome()) {
            QWidget *w = abre(nome);
            QVERIFY2(w, qPrintable(nome));
            QSet<QChar> deComandos;
            for (const Comando &c : comandosDe(w))
                deComandos.insert(c.letra);
            const QList<QWidget *> caixas = caixasDe(w);
            for (QWidget *box : caixas) {
                if (!box->isVisible())
                    continue; // on a tab page the focus has left
                ++caixasVistas;
                for (char16_t l = u'a'; l <= u'z'; ++l) {
                    if (deComandos.contains(QChar(l)))
                        continue;
                    box->setFocus();
                    QCoreApplication::processEvents();
                    if (!box->hasFocus())
                        break;
                    const QString antes = shownText(box);
                    QTest::keyClick(box, Qt::Key(Qt::Key_A + (l - u'a')), Qt::AltModifier);
                    if (shownText(box) != antes) {
                        digitadas << QStringLiteral("%1 %2 Alt+%3: \"%4\"").arg(nome, box->objectName(), QChar(l),
                                                                                   shownText(box));
                        break;
                    }
                }
            }
        }
        QVERIFY2(digitadas.isEmpty(), qPrintable(digitadas.join(u", ")));
        QVERIFY(caixasVistas > 50);
    }
};

QTEST_MAIN(LetrasAltTest)
#include "tst_letras_alt.moc"
