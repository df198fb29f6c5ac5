// A date typed in a date box (the box not empty) that the box's leaving rule replaces — with today's
// date, a period's open end, or nothing — is never replaced unseen. Whatever leaves the box — a Tab,
// a click in another box, another tab page, the window's command clicked, its menu entry — the user
// is told once, the box has the focus back with what it holds now selected, and whatever that click
// or key started does not run: nothing is stored, listed or printed. A box left empty takes its
// default without a word. One table over every date box of every window, driven with real clicks
// and keys; what a command would write is read back from the data files.
// A command that throws the window's values away (its close, its clear) is never held by what a
// box refuses, a date, an amount or a CPF alike: it runs at once, and nothing is said.

#include "account_fixtures.h"
#include "accounts/bxx.h"
#include "accounts/contas.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/ageimpe.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "cash/impecx.h"
#include "cash/recibo.h"
#include "class_fixtures.h"
#include "contracts/contra.h"
#include "enrolment/matri.h"
#include "enrolment/records/matricula.h"
#include "platform/database.h"
#include "platform/desktop/window_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/command_pictures.h"
#include "platform/widgets/field_behaviour.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_button.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/common/posi.h"
#include "shell/common/value_boxes.h"
#include "shell/common/window_names.h"
#include "whole_program.h"
#include "window_test.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTabWidget>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <QPointer>

#include <functional>
#include <optional>

namespace {

const QDate hoje(2024, 3, 15); // the scripted services' today
const QString curso = QStringLiteral("Informática");

// A click in the box, Ctrl+A and the keys typed over what it held.
void digitaNaCaixa(QLineEdit *box, const QString &digitos)
{
    showTabOf(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(box, digitos);
}

void clica(QWidget *botao)
{
    QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
    QCoreApplication::processEvents();
}

// Alt and the caption's underlined letter, pressed in the box the user is in: the button's click
// comes a moment later, as Qt animates it.
void atalho(QWidget *box, Qt::Key letra)
{
    QTest::keyClick(box, letra, Qt::AltModifier);
    QTest::qWait(250);
}

// Ctrl+A and Backspace: the box the user is in emptied.
void esvaziaACaixa(shell::DateBox *box)
{
    showTabOf(box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// The tab widget whose page holds the box, and that page; null when it stands on no tab page.
QTabWidget *abasDe(QWidget *box, QWidget **pagina = nullptr)
{
    for (QWidget *w = box; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *pilha = w->parentWidget();
        if (auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr) {
            if (abas->indexOf(w) >= 0) {
                if (pagina)
                    *pagina = w;
                return abas;
            }
        }
    }
    return nullptr;
}

// Another box a person may click in, on the box's page when it stands on one: a typed box of the
// window, shown and enabled, one that is not a date box if there is one.
QLineEdit *outraCaixa(QWidget *janela, shell::DateBox *box)
{
    QLineEdit *data = nullptr;
    for (QWidget *w = box->nextInFocusChain(); w != box; w = w->nextInFocusChain()) {
        auto *edit = qobject_cast<QLineEdit *>(w);
        if (!edit || edit->window() != janela || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()
            || qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        if (!qobject_cast<shell::DateBox *>(edit))
            return edit;
        if (!data)
            data = edit;
    }
    return data;
}

// What the program folder's files hold: a command that stored something changes it.
QString arquivos(const TestFolder &pasta)
{
    QCryptographicHash resumo(QCryptographicHash::Sha256);
    const QDir dir(pasta.path());
    for (const QString &nome : dir.entryList(QDir::Files, QDir::Name)) {
        QFile arquivo(dir.filePath(nome));
        if (arquivo.open(QIODevice::ReadOnly))
            resumo.addData(nome.toUtf8() + arquivo.readAll());
    }
    return QString::fromLatin1(resumo.result().toHex());
}

// What the program folder's files hold, what the window lists, and the windows shown: a command
// that ran changes one of them.
QString estado(const TestFolder &pasta, QWidget *janela)
{
    QStringList linhas;
    for (platform::Grid *grade : janela->findChildren<platform::Grid *>())
        linhas << QStringLiteral("%1:%2").arg(grade->objectName()).arg(grade->rows());
    QStringList janelas;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            janelas << w->metaObject()->className() + (u' ' + w->objectName());
    }
    janelas.sort();
    return arquivos(pasta) + u' ' + linhas.join(u' ') + u' ' + janelas.join(u',');
}

void umAlunoEUmaTurma()
{
    registrations::Aluno a;
    a.C1 = QStringLiteral("0007");
    a.C2 = QStringLiteral("Ana Souza");
    QCOMPARE(registrations::incluiAluno(a).resultado, registrations::GravacaoAluno::Feita);
    QCOMPARE(registrations::gravaTurma(umaTurma(curso, QStringLiteral("T1"))).resultado,
             registrations::GravacaoTurma::Resultado::Incluida);
}

QString contaGuardada()
{
    const auto c = accounts::contaPorCodigo(QStringLiteral("000001"));
    if (!c.ok() || !*c)
        return QStringLiteral("nenhuma");
    return QStringLiteral("%1 %2 %3 %4").arg((*c)->D2.toString(Qt::ISODate), (*c)->D3.toString(Qt::ISODate),
                                              (*c)->BX, (*c)->PG.toString(Qt::ISODate));
}

QString lancamentosGuardados()
{
    QStringList dias;
    const platform::ReadResult<QList<accounts::Lancamento>> todos = accounts::todosOsLancamentos();
    for (const accounts::Lancamento &l : *todos)
        dias << l.A1.toString(Qt::ISODate);
    return dias.join(u' ');
}

QString linhas(const QString &arquivo, const QString &tabela)
{
    platform::Database db(arquivo);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toString();
}

// One date box and one way of starting a command that stores or prints its date.
struct Caixa {
    QString nome;
    // Stores what the window needs, opens it and fills all but the date; the window, or null.
    std::function<QWidget *()> prepara;
    QString caixa; // the date box's objectName
    // The command, started as a person starts it, the focus still in the box.
    std::function<void(QWidget *janela, shell::DateBox *box)> comando;
    // What the command would have written, read back.
    std::function<QString(QWidget *janela)> gravado;
};

// What a box refuses on leaving, as typed by hand.
enum class Recusa {
    Valor, // "1.250,00" typed out of habit: the key filter makes it "1,25000", three decimals
    Data,  // 31/02/2027
    Cpf    // 123.456.789-00, whose check digits are wrong
};

// How a person starts a command.
enum class Inicio { Clique, Menu, Alt };

// A command of a window, as a person starts it: its button, its menu entry, its Alt letter (none
// where there is none).
struct Comando {
    QString botao;
    QString menu;
    Qt::Key alt = Qt::Key_unknown;
};

// A window with boxes that refuse on leaving, one of each kind it has; the commands that throw away
// what it shows, and the one that stores, prints or searches with it.
struct JanelaComRecusas {
    QString nome;
    std::function<QWidget *()> prepara; // opens the window, filled so that its save would store
    QList<std::pair<QString, Recusa>> caixas;
    QList<Comando> fecham;  // close the window
    QList<Comando> limpam;  // empty it for a new entry
    QString marca;          // a box the clearing empties, filled by prepara
    std::optional<Comando> usa;
};

// A date box with a leaving rule that replaces a date that does not exist.
struct CaixaDeData {
    QString nome;
    std::function<QWidget *()> prepara; // opens the window, filled so that its commands would store
    QString caixa;                      // objectName
    QDate posta;                        // what leaving puts in its place; none: the box is emptied
    bool naAba;                         // on a page of a tab widget
    QStringList comandos;               // buttons that start a command
    QString menu;                       // the menu entry of the save, when the window has a menu bar
};

} // namespace

Q_DECLARE_METATYPE(Inicio)

class DataTrocadaTest : public QObject, public WindowTest {
    Q_OBJECT

    QList<Caixa> caixas();
    QList<CaixaDeData> caixasDeData();
    QList<JanelaComRecusas> janelasComRecusas();

    // The window's menu entry, by its objectName or its text, on a menu bar of its own making too.
    static QAction *entradaDoMenu(QWidget *janela, const QString &nome)
    {
        if (QAction *entrada = menuEntry(janela, nome))
            return entrada;
        for (QAction *a : janela->findChildren<QAction *>()) {
            if (a->objectName() == nome || a->text() == nome)
                return a;
        }
        return nullptr;
    }

    QWidget *abre(const QString &nome)
    {
        QWidget *w = openByName(nome);
        return w;
    }
    // A contact with its name, telephone and one history line: its save would store it.
    QWidget *contatoParaGravar()
    {
        auto *w = open<agenda::TELE>();
        w->a2->setEditText(QStringLiteral("Escola Modelo"));
        w->a1->setText(QStringLiteral("3333-4444"));
        w->a11->setPlainText(QStringLiteral("Ligou pedindo o horário"));
        clica(w->Command4);
        return w;
    }

    // Leaves the box the way named: "Tab", "outra caixa" (a click in another box), "outra aba" (a
    // click on another tab page), "menu" (the save's entry) or a button's objectName (its click).
    void sai(QWidget *w, shell::DateBox *box, const QString &jeito, const QString &menu)
    {
        if (jeito == u"Tab") {
            QTest::keyClick(box, Qt::Key_Tab);
        } else if (jeito == u"outra caixa") {
            QLineEdit *outra = outraCaixa(w, box);
            QVERIFY(outra);
            clica(outra);
        } else if (jeito == u"outra aba") {
            QWidget *pagina = nullptr;
            QTabWidget *abas = abasDe(box, &pagina);
            QVERIFY(abas);
            int outra = 0;
            while (outra == abas->indexOf(pagina) || !abas->isTabEnabled(outra))
                ++outra;
            QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(outra).center());
        } else if (jeito == u"menu") {
            QAction *entrada = entradaDoMenu(w, menu);
            QVERIFY(entrada);
            choose(entrada);
        } else {
            auto *botao = w->findChild<QAbstractButton *>(jeito);
            QVERIFY(botao);
            clica(botao);
        }
        QCoreApplication::processEvents();
    }

    QWidget *contas()
    {
        auto *w = open<accounts::Contas>();
        w->D6->setEditText(QStringLiteral("Aluguel da sala"));
        return w;
    }
    QWidget *baixa()
    {
        umaContaAPagar();
        auto *w = new accounts::bxx;
        w->NN->setText(QStringLiteral("000001"));
        return open(w);
    }
    QWidget *caixa()
    {
        auto *w = open<cash::CAIXA>();
        w->A2->setCurrentIndex(w->A2->findText(accounts::lancamentoCredito));
        w->A6->setEditText(QStringLiteral("Venda de apostila"));
        w->A5->setText(QStringLiteral("25,00"));
        return w;
    }
    // The class chosen, a student added with "< Lança", the fields of a save filled, no billing.
    QWidget *matricula()
    {
        umAlunoEUmaTurma();
        auto *w = open<enrolment::MATRI>();
        w->SSTab1->setCurrentIndex(0);
        typeOver(w->A1, curso);
        leave(w->A1);
        w->A2->setCurrentIndex(w->A2->findText(QStringLiteral("T1")));
        leave(w->A2);
        w->SSTab1->setCurrentIndex(1);
        typeOver(w->a10, QStringLiteral("0007"));
        clica(w->Command3);
        w->K1->setEditText(QStringLiteral("BOLETO"));
        w->K2->setEditText(QStringLiteral("Maria"));
        w->Check1->setChecked(false);
        return w;
    }
    QWidget *turma()
    {
        umAlunoEUmaTurma();
        auto *w = open<registrations::CDHORA>();
        w->A1->setFocus();
        w->A1->setEditText(curso);
        typeOver(w->A4, QStringLiteral("T1"));
        leave(w->A4);
        return w;
    }
    QWidget *aluno()
    {
        auto *w = open<registrations::ALUNOS>();
        w->C2->setEditText(QStringLiteral("Bia Lima"));
        return w;
    }
    QWidget *instrutor()
    {
        auto *w = open<registrations::INSTRUTO>();
        typeOver(w->A2, QStringLiteral("Carlos Lima"));
        return w;
    }
    QWidget *contato()
    {
        auto *w = open<agenda::TELE>();
        w->a11->setPlainText(QStringLiteral("Ligou pedindo o horário"));
        return w;
    }
    QWidget *recibo()
    {
        auto *w = open<cash::RECIBO>();
        w->R2->setEditText(QStringLiteral("Ana Souza"));
        return w;
    }
    QWidget *contrato()
    {
        umAlunoEUmaTurma();
        auto *w = open<contracts::contra>();
        w->A1->setFocus();
        w->A1->setEditText(QStringLiteral("Ana Souza"));
        leave(w->A1);
        w->C17->setFocus();
        w->C17->setEditText(curso);
        leave(w->C17);
        return w;
    }
    QWidget *relatorioDoCaixa() { return open<cash::Impecx>(); }
    QWidget *relatorioDaAgenda()
    {
        auto *w = open<agenda::ageimpe>();
        w->Report1.destination = platform::ReportDestination::Pdf;
        w->Report1.pdfPath = folder().filePath(QStringLiteral("agenda.pdf"));
        w->Report1.templateName.clear();
        return w;
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        registraTodasAsJanelas();
    }
    void cleanup()
    {
        closeReportPreviews();
        finish();
    }

    void commandStartedFromTheBoxIsRefusedOnce_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("digitos");
        const QList<Caixa> todas = caixas();
        for (int i = 0; i < todas.size(); ++i) {
            QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" 31/02/2027"))) << i << QStringLiteral("31022027");
            QTest::newRow(qPrintable(todas.at(i).nome + QStringLiteral(" 14/03"))) << i << QStringLiteral("1403");
        }
    }
    void commandStartedFromTheBoxIsRefusedOnce()
    {
        QFETCH(int, caixa);
        QFETCH(QString, digitos);
        const Caixa c = caixas().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        QVERIFY(box);
        const QString antes = c.gravado(w);
        const qsizetype ditas = services().messages().size();

        digitaNaCaixa(box, digitos);
        QVERIFY(!box->date().isValid());
        c.comando(w, box);

        QCOMPARE(services().messageTexts().mid(ditas), QStringList{shell::dataTrocadaPelaDeHoje});
        QCOMPARE(c.gravado(w), antes);
        QCOMPARE(box->date(), hoje);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
    }

    // Once told, the same command runs with the date the box shows.
    void theSecondCommandRunsWithTodaysDate_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("esperado");
        const QList<Caixa> todas = caixas();
        for (int i = 0; i < todas.size(); ++i) {
            if (todas.at(i).nome == QStringLiteral("Contas DATA VENC. click"))
                QTest::newRow("Contas DATA VENC.") << i << QStringLiteral("2024-03-15 2024-03-15");
            if (todas.at(i).nome == QStringLiteral("CAIXA date menu"))
                QTest::newRow("CAIXA date") << i << QStringLiteral("2024-03-15");
        }
    }
    void theSecondCommandRunsWithTodaysDate()
    {
        QFETCH(int, caixa);
        QFETCH(QString, esperado);
        const Caixa c = caixas().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        digitaNaCaixa(box, QStringLiteral("31022027"));
        c.comando(w, box);
        c.comando(w, box);
        QVERIFY2(c.gravado(w).startsWith(esperado), qPrintable(c.gravado(w)));
        QCOMPARE(services().messageTexts().count(shell::dataTrocadaPelaDeHoje), 1);
    }

    // Every date box, left every way a person leaves it, with a date that does not exist, half a
    // date, or nothing.
    void aTypedDateIsNeverReplacedUnseen_data()
    {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("jeito");
        QTest::addColumn<QString>("digitos");
        const QList<CaixaDeData> todas = caixasDeData();
        for (int i = 0; i < todas.size(); ++i) {
            const CaixaDeData &c = todas.at(i);
            QStringList jeitos{QStringLiteral("Tab"), QStringLiteral("outra caixa")};
            if (c.naAba)
                jeitos << QStringLiteral("outra aba");
            const qsizetype saidas = jeitos.size();
            jeitos << c.comandos;
            if (!c.menu.isEmpty())
                jeitos << QStringLiteral("menu");
            for (qsizetype j = 0; j < jeitos.size(); ++j) {
                const QString &jeito = jeitos.at(j);
                const QString linha = c.nome + u' ' + jeito + u' ';
                QTest::newRow(qPrintable(linha + QStringLiteral("31/02/2027"))) << i << jeito << QStringLiteral("31022027");
                QTest::newRow(qPrintable(linha + QStringLiteral("14/03"))) << i << jeito << QStringLiteral("1403");
                // An empty box's command runs as ever, with the box's default.
                if (j < saidas)
                    QTest::newRow(qPrintable(linha + QStringLiteral("empty"))) << i << jeito << QString();
            }
        }
    }
    // A command that throws away what the window shows — its close, its clear or new — runs at the
    // first click, menu entry or Alt letter whatever a box holds: a refused amount, an impossible
    // date, an invalid CPF. Nothing is stored and nothing is said. The command that uses the
    // window's values is still refused once.
    void aCommandThatDiscardsRunsWhateverABoxHolds_data()
    {
        QTest::addColumn<int>("janela");
        QTest::addColumn<int>("caixa");
        QTest::addColumn<QString>("efeito"); // "fecha", "limpa" or "recusa"
        QTest::addColumn<int>("comando");
        QTest::addColumn<Inicio>("inicio");
        const QList<JanelaComRecusas> todas = janelasComRecusas();
        for (int j = 0; j < todas.size(); ++j) {
            const JanelaComRecusas &janela = todas.at(j);
            const QList<std::pair<QString, QList<Comando>>> efeitos{
                {QStringLiteral("fecha"), janela.fecham},
                {QStringLiteral("limpa"), janela.limpam},
                {QStringLiteral("recusa"), janela.usa ? QList<Comando>{*janela.usa} : QList<Comando>{}}};
            for (int c = 0; c < janela.caixas.size(); ++c) {
                const QString linha = janela.nome + u' ' + janela.caixas.at(c).first + u' ';
                for (const auto &[efeito, comandos] : efeitos) {
                    for (int k = 0; k < comandos.size(); ++k) {
                        const Comando &comando = comandos.at(k);
                        const QString nome = linha + efeito + u' ';
                        if (!comando.botao.isEmpty())
                            QTest::newRow(qPrintable(nome + comando.botao + QStringLiteral(" click")))
                                << j << c << efeito << k << Inicio::Clique;
                        if (!comando.menu.isEmpty())
                            QTest::newRow(qPrintable(nome + comando.menu.trimmed() + QStringLiteral(" menu")))
                                << j << c << efeito << k << Inicio::Menu;
                        if (comando.alt != Qt::Key_unknown)
                            QTest::newRow(qPrintable(nome + QStringLiteral("Alt+") + QChar(comando.alt)))
                                << j << c << efeito << k << Inicio::Alt;
                    }
                }
            }
        }
    }
    void aCommandThatDiscardsRunsWhateverABoxHolds()
    {
        QFETCH(int, janela);
        QFETCH(int, caixa);
        QFETCH(QString, efeito);
        QFETCH(int, comando);
        QFETCH(Inicio, inicio);
        const JanelaComRecusas j = janelasComRecusas().at(janela);
        const Comando c = efeito == u"fecha" ? j.fecham.at(comando)
                          : efeito == u"limpa" ? j.limpam.at(comando)
                                               : *j.usa;
        const QPointer<QWidget> w = j.prepara();
        QVERIFY(w);
        auto *box = w->findChild<QLineEdit *>(j.caixas.at(caixa).first);
        QVERIFY(box);
        QWidget *marca = j.marca.isEmpty() ? nullptr : w->findChild<QWidget *>(j.marca);
        QVERIFY(j.marca.isEmpty() || !shownText(marca).isEmpty());

        switch (j.caixas.at(caixa).second) {
        case Recusa::Valor:
            digitaNaCaixa(box, QStringLiteral("1.250,00"));
            QCOMPARE(box->text(), QStringLiteral("1,25000"));
            break;
        case Recusa::Data:
            digitaNaCaixa(box, QStringLiteral("31022027"));
            break;
        case Recusa::Cpf:
            digitaNaCaixa(box, QStringLiteral("12345678900"));
            break;
        }
        QVERIFY(box->hasFocus());
        const QString guardado = arquivos(folder());
        const qsizetype ditas = services().messages().size();

        switch (inicio) {
        case Inicio::Clique: {
            auto *botao = w->findChild<QAbstractButton *>(c.botao);
            QVERIFY(botao);
            clica(botao);
            break;
        }
        case Inicio::Menu: {
            QAction *entrada = entradaDoMenu(w, c.menu);
            QVERIFY(entrada);
            choose(entrada);
            break;
        }
        case Inicio::Alt:
            atalho(box, c.alt);
            break;
        }
        QTest::qWait(20);
        QCoreApplication::processEvents();

        QCOMPARE(arquivos(folder()), guardado);
        if (efeito == u"recusa") {
            QCOMPARE(services().messages().size(), ditas + 1);
            QVERIFY(w && w->isVisible());
            QVERIFY(box->hasFocus());
            QVERIFY(!marca || !shownText(marca).isEmpty());
            return;
        }
        QCOMPARE(services().messageTexts().mid(ditas), QStringList{});
        if (efeito == u"fecha") {
            QVERIFY(!w || !w->isVisible());
        } else {
            QVERIFY(w && w->isVisible());
            QCOMPARE(shownText(marca), QString());
        }
    }

    // "Novo" in the agenda keeps its search tabs as they are: a date that does not exist typed in one
    // of their boxes is put right to today's and told as any leave of the box tells it (no "repeat
    // the command": the clear ran), and the window is cleared at the same click.
    void aClearTellsOfADateInABoxItKeeps_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<Inicio>("inicio");
        for (const char *caixa : {"DI", "DF", "A5X"}) {
            QTest::addRow("%s Novo click", caixa) << QString::fromLatin1(caixa) << Inicio::Clique;
            QTest::addRow("%s Novo menu", caixa) << QString::fromLatin1(caixa) << Inicio::Menu;
        }
    }
    void aClearTellsOfADateInABoxItKeeps()
    {
        QFETCH(QString, caixa);
        QFETCH(Inicio, inicio);
        auto *w = static_cast<agenda::TELE *>(contato());
        auto *box = w->findChild<shell::DateBox *>(caixa);
        QVERIFY(box);
        digitaNaCaixa(box, QStringLiteral("31022027"));
        QVERIFY(box->hasFocus());
        const QString guardado = arquivos(folder());
        const qsizetype ditas = services().messages().size();

        if (inicio == Inicio::Clique)
            clica(w->SSCommand2);
        else
            choose(w->mnuNovo);
        QCoreApplication::processEvents();

        QCOMPARE(services().messageTexts().mid(ditas), QStringList{shell::avisoDeDataInexistente(hoje, false)});
        QCOMPARE(box->date(), hoje);
        QCOMPARE(w->a11->toPlainText(), QString());
        QCOMPARE(arquivos(folder()), guardado);
    }

    // Every command that closes a window or empties it — "Volta", "Saída", "Sair", "Limpa", "Novo",
    // "Cancela", whatever its capitals or marks — carries that meaning, however its button was
    // made: what a box refuses never holds it.
    void everyCloseAndClearDiscards()
    {
        static const QStringList palavras{QStringLiteral("volta"), QStringLiteral("saída"), QStringLiteral("sair"),
                                          QStringLiteral("limpa"), QStringLiteral("novo"), QStringLiteral("cancela")};
        const auto nomeDe = [](const QAbstractButton *b) {
            for (QString t : {b->text(), b->toolTip(), b->accessibleName()}) {
                t.remove(u'&').remove(u'>').remove(u'<');
                t = QTextDocumentFragment::fromHtml(t).toPlainText().trimmed().toLower();
                if (palavras.contains(t))
                    return t;
            }
            return QString();
        };
        QStringList presos;
        int vistos = 0;
        const auto confere = [&](const QString &janela, QWidget *w) {
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
                if (nomeDe(b).isEmpty())
                    continue;
                ++vistos;
                if (platform::commandUse(b) == platform::CommandUse::UsesValues)
                    presos << janela + u' ' + b->objectName() + QStringLiteral(" \"") + b->text() + u'"';
            }
        };
        for (const QString &janela : janelas::todas()) {
            if (!platform::windows().knows(janela))
                continue;
            QWidget *w = platform::windows().load(janela);
            QVERIFY2(w, qPrintable(janela));
            confere(janela, w);
            platform::windows().discardAll();
        }
        shell::Posi posicao;
        confere(QStringLiteral("Posi"), &posicao);
        QVERIFY2(presos.isEmpty(), qPrintable(presos.join(u", ")));
        QVERIFY(vistos > 30);
    }

    void aTypedDateIsNeverReplacedUnseen()
    {
        QFETCH(int, caixa);
        QFETCH(QString, jeito);
        QFETCH(QString, digitos);
        const CaixaDeData c = caixasDeData().at(caixa);
        QWidget *w = c.prepara();
        QVERIFY(w);
        auto *box = w->findChild<shell::DateBox *>(c.caixa);
        QVERIFY(box);
        if (digitos.isEmpty())
            esvaziaACaixa(box);
        else
            digitaNaCaixa(box, digitos);
        QVERIFY(box->hasFocus());
        QVERIFY(!box->date().isValid());
        const QString antes = estado(folder(), w);
        const qsizetype ditas = services().messages().size();

        sai(w, box, jeito, c.menu);
        const QStringList ditasAgora = services().messageTexts().mid(ditas);
        QCOMPARE(box->date(), c.posta);
        if (digitos.isEmpty()) {
            QCOMPARE(ditasAgora, QStringList{});
            QVERIFY(!box->hasFocus());
            return;
        }
        const bool comando = jeito != u"Tab" && jeito != u"outra caixa" && jeito != u"outra aba";
        QCOMPARE(ditasAgora, QStringList{shell::avisoDeDataInexistente(c.posta, comando)});
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(estado(folder(), w), antes);
    }
};

QList<Caixa> DataTrocadaTest::caixas()
{
    using accounts::bxx;
    using accounts::Contas;
    const auto doBotao = [](const char *nome) {
        return [nome](QWidget *w, shell::DateBox *) { clica(w->findChild<QWidget *>(QString::fromLatin1(nome))); };
    };
    // Clicked on the window's menu bar, where the entry stands.
    const auto doMenu = [](const char *nome) {
        return [nome](QWidget *w, shell::DateBox *) {
            auto *entrada = w->findChild<QAction *>(QString::fromLatin1(nome));
            QVERIFY(entrada);
            choose(entrada);
            QCoreApplication::processEvents();
        };
    };
    const auto conta = [](QWidget *) { return contaGuardada(); };
    QList<Caixa> todas;

    // The account window: "&Inclui" clicked.
    for (const char *caixa : {"D2", "D3"}) {
        const QString rotulo = QString::fromLatin1(caixa) == u"D2" ? QStringLiteral("Contas DATA EMISSÃO")
                                                                   : QStringLiteral("Contas DATA VENC.");
        todas.append({rotulo + QStringLiteral(" click"), [this] { return contas(); }, QString::fromLatin1(caixa),
                      doBotao("SSCommand3"), conta});
    }

    // The settlement window: "&Altera" for the account's dates, "&Confirma" for the payment's.
    todas.append({QStringLiteral("bxx DATA EMISSÃO click"), [this] { return baixa(); }, QStringLiteral("D2"),
                  doBotao("SSCommand1"), conta});
    todas.append({QStringLiteral("bxx DATA VENC. click"), [this] { return baixa(); }, QStringLiteral("D3"),
                  doBotao("SSCommand1"), conta});
    todas.append({QStringLiteral("bxx DT.OPERAÇÃO click"), [this] { return baixa(); }, QStringLiteral("PG"),
                  doBotao("SSCommand4"), conta});

    // The cash book: "Grava" clicked, or chosen on its menu bar.
    const auto lancamentos = [](QWidget *) { return lancamentosGuardados(); };
    todas.append({QStringLiteral("CAIXA date click"), [this] { return caixa(); }, QStringLiteral("A1"),
                  doBotao("Command16"), lancamentos});
    todas.append({QStringLiteral("CAIXA date menu"), [this] { return caixa(); }, QStringLiteral("A1"),
                  doMenu("Grava"), lancamentos});

    // The enrolment window: its "Grava", for the class's start and its first instalment.
    const auto matriculas = [](QWidget *) {
        return QString::number(enrolment::matriculasDaTurma(curso, QStringLiteral("T1"))->size());
    };
    for (const char *caixa : {"A3", "a12"}) {
        const QString rotulo = QString::fromLatin1(caixa) == u"A3" ? QStringLiteral("MATRI DATA INÍCIO")
                                                                   : QStringLiteral("MATRI DATA 1ª MENSALIDADE");
        todas.append({rotulo + QStringLiteral(" click"), [this] { return matricula(); }, QString::fromLatin1(caixa),
                      doBotao("SSCommand1"), matriculas});
        todas.append({rotulo + QStringLiteral(" menu"), [this] { return matricula(); }, QString::fromLatin1(caixa),
                      doMenu("fghrt"), matriculas});
    }

    // The class window and the instructor window: their save.
    todas.append({QStringLiteral("CDHORA DATA INÍCIO click"), [this] { return turma(); }, QStringLiteral("A7"),
                  doBotao("SSCommand1"), [](QWidget *) {
                      const auto t = registrations::turmaDoCurso(curso, QStringLiteral("T1"));
                      return t.ok() && *t ? (**t).Domingo.toString(Qt::ISODate) : QStringLiteral("nenhuma");
                  }});
    todas.append({QStringLiteral("INSTRUTO DATA ENTRADA click"), [this] { return instrutor(); },
                  QStringLiteral("A3"), doBotao("SSCommand1"),
                  [](QWidget *) { return linhas(registrations::arquivoInstrutores, QStringLiteral("INSTRUTOR")); }});

    // The student window: "Inclui".
    todas.append({QStringLiteral("ALUNOS DATA NASC. click"), [this] { return aluno(); }, QStringLiteral("C3"),
                  doBotao("SSCommand1"),
                  [](QWidget *) { return linhas(registrations::arquivoAlunos, QStringLiteral("ALUNOS")); }});

    // The agenda: "< LANÇA", a plain button, puts the contact in the window's list.
    todas.append({QStringLiteral("TELE DT.CONTATO click"), [this] { return contato(); }, QStringLiteral("a4"),
                  doBotao("Command4"),
                  [](QWidget *w) { return QString::number(static_cast<agenda::TELE *>(w)->GridX->rows()); }});

    // The reports: the cash book's period, and the agenda's ("> &IMPRIMIR" is a plain button).
    todas.append({QStringLiteral("Impecx start click"), [this] { return relatorioDoCaixa(); }, QStringLiteral("A2"),
                  doBotao("SSCommand7"), [](QWidget *) { return QString::number(QApplication::topLevelWidgets().size()); }});
    for (const char *caixa : {"D1", "D2"}) {
        todas.append({QStringLiteral("ageimpe %1 click").arg(QString::fromLatin1(caixa)),
                      [this] { return relatorioDaAgenda(); }, QString::fromLatin1(caixa), doBotao("SSCommand2"),
                      [](QWidget *w) { return static_cast<agenda::ageimpe *>(w)->Report1.templateName; }});
    }
    todas.append({QStringLiteral("ageimpe D1 Alt+I"), [this] { return relatorioDaAgenda(); }, QStringLiteral("D1"),
                  [](QWidget *, shell::DateBox *box) { atalho(box, Qt::Key_I); },
                  [](QWidget *w) { return static_cast<agenda::ageimpe *>(w)->Report1.templateName; }});
    return todas;
}

QList<JanelaComRecusas> DataTrocadaTest::janelasComRecusas()
{
    const auto porNome = [this](const QString &nome) { return [this, nome] { return abre(nome); }; };
    const auto botao = [](const char *nome) { return Comando{QString::fromLatin1(nome), {}}; };
    // A button of a window without a menu bar, which answers its caption's Alt letter itself.
    const auto comAlt = [](const char *nome, Qt::Key letra) { return Comando{QString::fromLatin1(nome), {}, letra}; };
    const auto valor = [](const char *caixa) { return std::pair{QString::fromLatin1(caixa), Recusa::Valor}; };
    const auto data = [](const char *caixa) { return std::pair{QString::fromLatin1(caixa), Recusa::Data}; };
    QList<JanelaComRecusas> todas{
        {QStringLiteral("Contas"), [this] { return contas(); }, {data("D3"), valor("D5")},
         {comAlt("SSCommand5", Qt::Key_V)}, {comAlt("SSCommand10", Qt::Key_L)}, QStringLiteral("D6"),
         comAlt("SSCommand3", Qt::Key_I)},
        {QStringLiteral("bxx"), [this] { return baixa(); }, {data("D3"), valor("D5")},
         {comAlt("SSCommand5", Qt::Key_V)}, {}, {}, comAlt("SSCommand1", Qt::Key_A)},
        {QStringLiteral("CAIXA"), [this] { return caixa(); }, {data("A1"), valor("A5")},
         {{QStringLiteral("SSCommand8"), QStringLiteral("Volta")}}, {}, {},
         Comando{QStringLiteral("Command16"), QStringLiteral("Grava")}},
        {QStringLiteral("RECIBO"), [this] { return recibo(); }, {valor("R9")},
         {{QStringLiteral("SSCommand8"), QStringLiteral("Volta")}},
         {{QStringLiteral("SSCommand2"), QStringLiteral("Limpa   ")}}, QStringLiteral("R2"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("Grava  ")}},
        // The contract's commands are menu entries; "> Volta" closes it without leaving the box.
        {QStringLiteral("contra"), [this] { return contrato(); }, {valor("a16")},
         {{{}, QStringLiteral("vfgrt")}}, {{{}, QStringLiteral("ewr")}}, QStringLiteral("A1"),
         Comando{{}, QStringLiteral("sdf")}},
        // Its menu's "&Volta" does nothing of its own: the button closes the window.
        {QStringLiteral("CDHORA"), [this] { return turma(); }, {data("A7"), valor("V2")}, {botao("SSCommand8")},
         {{QStringLiteral("SSCommand2"), QStringLiteral("Novo   ")}}, QStringLiteral("A4"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("Grava   ")}},
        {QStringLiteral("MATRI"), [this] { return matricula(); }, {data("A3"), valor("A7")},
         {{QStringLiteral("SSCommand8"), QStringLiteral("&Volta"), Qt::Key_V}},
         {{QStringLiteral("SSCommand2"), QStringLiteral("Novo  ")}}, QStringLiteral("K2"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("fghrt")}},
        {QStringLiteral("INSTRUTO"), [this] { return instrutor(); },
         {data("A3"), {QStringLiteral("A4"), Recusa::Cpf}},
         {{QStringLiteral("SSCommand8"), QStringLiteral("fdg"), Qt::Key_V}},
         {{QStringLiteral("SSCommand2"), QStringLiteral("hgj"), Qt::Key_L}}, QStringLiteral("A2"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("fdgf")}},
        {QStringLiteral("ALUNOS"), [this] { return aluno(); }, {data("C3")},
         {{QStringLiteral("SSCommand8"), QStringLiteral("mnuVolta"), Qt::Key_V}},
         {{QStringLiteral("SSCommand2"), QStringLiteral("mnuLimpa"), Qt::Key_L}}, QStringLiteral("C2"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("mnuInclui")}},
        {QStringLiteral("TELE"), [this] { return contato(); }, {data("a4")},
         {{QStringLiteral("SSCommand5"), QStringLiteral("mnuSaida")}},
         {{QStringLiteral("SSCommand2"), QStringLiteral("mnuNovo")}}, QStringLiteral("a11"),
         Comando{QStringLiteral("SSCommand1"), QStringLiteral("mnuGrava")}},
        {janelas::ageimpe, [this] { return relatorioDaAgenda(); }, {data("D1")}, {botao("SSCommand4")}, {}, {},
         botao("SSCommand2")},
        {janelas::Impecx, [this] { return relatorioDoCaixa(); }, {data("A2")}, {comAlt("SSCommand5", Qt::Key_V)}, {},
         {}, comAlt("SSCommand7", Qt::Key_I)},
        // Search windows: their dates are read by the searches, or on leaving.
        {janelas::BUSCAIXA, porNome(janelas::BUSCAIXA), {data("A2")}, {comAlt("SSCommand1", Qt::Key_V)}, {}, {}, {}},
        {janelas::BUSRECI, porNome(janelas::BUSRECI), {data("A2")},
         {{QStringLiteral("SSCommand5"), {}, Qt::Key_V}}, {}, {}, botao("Command2")},
        {janelas::BUSCON, porNome(janelas::BUSCON), {data("A2")}, {comAlt("SSCommand5", Qt::Key_V)}, {}, {},
         botao("Command1")},
        {janelas::BUSPLA, porNome(janelas::BUSPLA), {data("A2")}, {comAlt("SSCommand2", Qt::Key_V)}, {}, {}, {}},
        {janelas::CONBX, porNome(janelas::CONBX), {data("A2")}, {comAlt("SSCommand5", Qt::Key_V)}, {}, {},
         botao("Command3")},
        {janelas::CONCLIE, porNome(janelas::CONCLIE), {data("A2")}, {comAlt("SSCommand2", Qt::Key_V)}, {}, {},
         botao("Command3")},
    };
    for (const QString &relatorio : {janelas::IMPECON2, janelas::IMPECON3, janelas::IMPECON4})
        todas.append({relatorio, porNome(relatorio), {data("A2")}, {comAlt("SSCommand5", Qt::Key_V)}, {}, {},
                      comAlt("SSCommand7", Qt::Key_I)});
    return todas;
}

QList<CaixaDeData> DataTrocadaTest::caixasDeData()
{
    const QDate inicioSemData(1900, 1, 1);
    const QDate fimSemData(2099, 12, 30);
    const QDate inicioDoRelatorio(1900, 12, 30);
    const auto porNome = [this](const QString &nome) { return [this, nome] { return abre(nome); }; };
    const QStringList salva{QStringLiteral("SSCommand1")};
    QList<CaixaDeData> todas;
    const auto junta = [&todas](const QString &janela, const std::function<QWidget *()> &prepara,
                                const QList<std::pair<QString, QDate>> &caixas, bool naAba, const QStringList &comandos,
                                const QString &menu = {}) {
        for (const auto &[caixa, posta] : caixas)
            todas.append({janela + u' ' + caixa, prepara, caixa, posta, naAba, comandos, menu});
    };

    junta(QStringLiteral("Contas"), [this] { return contas(); }, {{"D2", hoje}, {"D3", hoje}}, false, {"SSCommand3"});
    junta(QStringLiteral("bxx"), [this] { return baixa(); }, {{"D2", hoje}, {"D3", hoje}}, false, {"SSCommand1"});
    junta(QStringLiteral("bxx"), [this] { return baixa(); }, {{"PG", hoje}}, false, {"SSCommand4"});
    // Its save, and the plain buttons "< BUSCA" and "> VER TODOS".
    junta(QStringLiteral("CAIXA"), [this] { return caixa(); }, {{"A1", hoje}}, false,
          {"Command16", "Command3", "Command4"}, QStringLiteral("Grava"));
    junta(janelas::BUSCAIXA, porNome(janelas::BUSCAIXA), {{"A2", hoje}, {"A3", hoje}}, false, {});
    junta(janelas::Impecx, [this] { return relatorioDoCaixa(); }, {{"A2", hoje}, {"A3", hoje}}, false,
          {"SSCommand7"});
    junta(janelas::BUSRECI, porNome(janelas::BUSRECI), {{"A2", hoje}, {"A3", hoje}}, false, {"Command2", "Command1"});
    junta(janelas::BUSCON, porNome(janelas::BUSCON), {{"A2", hoje}, {"A3", hoje}}, false, {"Command1"});
    junta(janelas::BUSPLA, porNome(janelas::BUSPLA), {{"A2", inicioSemData}, {"A3", fimSemData}}, false, {});
    junta(janelas::CONBX, porNome(janelas::CONBX), {{"A2", inicioSemData}, {"A3", hoje}}, false, {"Command3"});
    junta(janelas::CONCLIE, porNome(janelas::CONCLIE), {{"A2", inicioSemData}, {"A3", fimSemData}}, false,
          {"Command3"});
    for (const QString &relatorio : {janelas::IMPECON2, janelas::IMPECON3})
        junta(relatorio, porNome(relatorio), {{"A2", hoje}, {"A3", fimSemData}}, false, {"SSCommand7"});
    junta(janelas::IMPECON4, porNome(janelas::IMPECON4), {{"A2", inicioDoRelatorio}, {"A3", fimSemData}}, false,
          {"SSCommand7"});
    junta(QStringLiteral("INSTRUTO"), [this] { return instrutor(); }, {{"A3", hoje}}, false, salva,
          QStringLiteral("fdgf"));
    junta(QStringLiteral("CDHORA"), [this] { return turma(); }, {{"A7", hoje}}, true, salva,
          QStringLiteral("Grava   "));
    // The closing date, emptied; its own command closes the class.
    junta(QStringLiteral("CDHORA"), [this] { return turma(); }, {{"A8", QDate()}}, true,
          {"SSCommand1", "SSCommand4"}, QStringLiteral("Grava   "));
    junta(QStringLiteral("ALUNOS"), [this] { return aluno(); }, {{"C3", hoje}}, true, salva,
          QStringLiteral("mnuInclui"));
    junta(QStringLiteral("MATRI"), [this] { return matricula(); }, {{"A3", hoje}, {"a12", hoje}}, true, salva,
          QStringLiteral("fghrt"));
    // The contact's date, with "< LANÇA"; its return date, emptied, with the save.
    junta(QStringLiteral("TELE"), [this] { return contato(); }, {{"a4", hoje}}, false, {"SSCommand1", "Command4"},
          QStringLiteral("mnuGrava"));
    junta(QStringLiteral("TELE"), [this] { return contatoParaGravar(); }, {{"a5", QDate()}}, false, salva,
          QStringLiteral("mnuGrava"));
    junta(QStringLiteral("TELE"), [this] { return contato(); }, {{"A5X", hoje}}, true, salva);
    junta(QStringLiteral("TELE"), [this] { return contato(); }, {{"DI", hoje}, {"DF", hoje}}, true,
          {"SSCommand1", "Command5"});
    junta(janelas::ageimpe, [this] { return relatorioDaAgenda(); }, {{"D1", hoje}, {"D2", hoje}}, false,
          {"SSCommand2"});
    junta(janelas::peconsi, porNome(janelas::peconsi), {{"D1", hoje}, {"D2", hoje}}, false, {"Command1"});
    return todas;
}

QTEST_MAIN(DataTrocadaTest)
#include "tst_data_trocada_no_comando.moc"
