// Every save that rewrites a record its window loaded, with another computer saving the same record
// between the load and the save: a field this window did not touch keeps what the other computer
// stored; a field both changed is shown with both values and written as she answers; a record
// deleted there is told, and not written back. The saves of a file's single row give the row
// again; the windows that store a record deleted there as new at their next save say so, both times.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "class_fixtures.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "enrolment/matri.h"
#include "enrolment/records/dados_de_impressao.h"
#include "other_computer.h"
#include "plain_writes.h"
#include "platform/database.h"
#include "platform/widgets/combo_box.h"
#include "registrations/alunos.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/aluno.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "shell/cadempe.h"
#include "shell/records/escola.h"
#include "window_test.h"
#include "whole_program.h"

#include <QCheckBox>
#include <QTest>

#include <algorithm>
#include <functional>

using platform::Answer;

namespace {

// One window's save: how its record is stored and loaded, the box this window changes, and the
// column another computer changes that this window leaves alone.
struct Gravacao {
    // The label that gravacao() looks up and that each data row of
    // saveKeepsWhatAnotherComputerSaved starts with, e.g. "ALUNOS, outro"; two entries put a
    // description after a comma, so only the plain window names are found by gravacao() in the
    // other tests.
    QString nome;
    // Each entry stores through the program's own write functions and checks the result with
    // QVERIFY or QCOMPARE, which return only from this lambda; the failure still marks the running
    // test as failed.
    std::function<void(WindowTest &)> guarda;     // the record, stored before the window opens
    // Entries that check what the window loaded (INSTRUTO, CDHORA, MATRI) return nullptr when the
    // expected value is not shown, so callers QVERIFY the pointer before typing.
    std::function<QWidget *(WindowTest &)> abre;  // opens the window with the record loaded
    // The database file that guardado() and linhas() open, and the first argument passed to the
    // other computer's commands.
    QString arquivo;
    QString tabela;
    QString condicao; // of the record's row(s), with its values bound from `chave`
    // Empty for the single-row entries, whose condition picks the first row by rowid and binds
    // nothing.
    QVariantList chave;
    QString caixaAqui;  // the box this window changes (objectName), typed over with real keys
    // Read back after each save, and also the column the other computer overwrites with "Lá mudou"
    // in the "mesmo" case, so both sides change the same field.
    QString colunaAqui; // the column that box is stored in
    // Expected in colunaAqui after every save that writes, including the Yes answer to the
    // conflict question.
    QString valorAqui;
    QString colunaLa; // the column another computer changes, untouched here
    // Expected in colunaLa after an "outro" save, proving the window did not write back the text
    // it loaded.
    QString valorLa;
    // MATRI's version also queues a Yes before clicking, for the confirmation it asks first.
    std::function<void(WindowTest &)> grava; // the command that saves
    // Compared with startsWith, because a save that meets another computer's change adds a note
    // after this text.
    QString sucesso;                          // the message of a save done
    // A file's single row: deleted there, the save gives the table its row again, this window's.
    bool linhaUnica = false;
    // The box that shows `colunaLa`, where it still holds the text loaded when the other computer
    // saves: after the save it shows what that computer stored.
    QString caixaLa = {};
};

// Opens a new Database on the entry's file for each read and returns one column of the row(s)
// picked by the entry's condition; e.g. for ALUNOS and C6 it runs "SELECT C6 FROM ALUNOS WHERE C1
// = ?" with "0001" bound.
QString guardado(const Gravacao &g, const QString &coluna)
{
    platform::Database db(g.arquivo);
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, g.tabela, g.condicao), g.chave)
        .toString();
}

// Counts the rows the condition picks: 0 after a delete that was not written back, 1 after a
// single-row file gets its row again.
int linhas(const Gravacao &g)
{
    platform::Database db(g.arquivo);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(g.tabela, g.condicao), g.chave).toInt();
}

// The other computer's saves, by plain statements on the same folder: arguments file, table,
// condition, then the column and value to set, or nothing to delete; then the key's values.
const bool mudaLa = OtherComputer::define(QStringLiteral("muda"), plainWrites::setColumn);
// Both commands are defined as initialisers of namespace-scope constants, so they are in place
// when the program starts, before any test passes "muda" or "apaga" to OtherComputer::run.
const bool apagaLa = OtherComputer::define(QStringLiteral("apaga"), plainWrites::deleteRows);

// OtherComputer::run takes only strings, so the key values are appended as text, e.g. {"0001"}
// becomes ["0001"]; an empty key adds nothing and the argument list ends after the value or the
// condition.
QStringList textos(const QVariantList &valores)
{
    QStringList t;
    for (const QVariant &v : valores)
        t << v.toString();
    return t;
}

// C1 "0001" is the key ALUNOS binds; the window changes C6 from "Recife" to "Olinda", the other
// computer changes C9, and noKeepsTheOtherComputersValue also types over C5.
registrations::Aluno umAluno()
{
    registrations::Aluno a;
    a.C1 = QStringLiteral("0001");
    a.C2 = QStringLiteral("Ana Lima");
    a.C6 = QStringLiteral("Recife");
    a.C9 = QStringLiteral("3333-1111");
    a.C5 = QStringLiteral("Boa Vista");
    return a;
}

// No code is set here; the contra entry loads the stored contract as "00001" and changes a4, while
// the other computer changes a7.
contracts::Contrato umContrato()
{
    contracts::Contrato c;
    c.a1 = QStringLiteral("Ana Lima");
    c.a4 = QStringLiteral("Rua das Flores, 12");
    c.a7 = QStringLiteral("3333-1111");
    c.a16 = platform::Money::fromUnits(120000);
    return c;
}

// A2 "Padaria Sol" is both the name typed into the TELE window to load the contact and the value
// bound by the condition; A3 "Paulo" is the field the window changes.
agenda::Contato umContato()
{
    agenda::Contato c;
    c.A2 = QStringLiteral("Padaria Sol");
    c.A3 = QStringLiteral("Paulo");
    c.A1 = QStringLiteral("3333-1111");
    c.A9 = QStringLiteral("LIGAR");
    return c;
}

// CODIGO "00001" is what the condition binds, while the RECIBO window is opened by typing "1" into
// R1; R6 is the window's field and R12 the other computer's.
cash::Recibo umRecibo()
{
    cash::Recibo r;
    r.CODIGO = QStringLiteral("00001");
    r.R2 = QStringLiteral("Ana Lima");
    r.R4 = QDate(2026, 12, 10);
    r.R6 = QStringLiteral("Centro");
    r.R9 = platform::Money::fromUnits(15000);
    r.R11 = QStringLiteral("Mensalidade");
    r.R12 = QStringLiteral("Itaú 123");
    r.R13 = QStringLiteral("Carla");
    return r;
}

// A2 "Rui Lopes" is what the INSTRUTO entry expects to see after typing "1" into A1, the sign that
// the record loaded.
registrations::Instrutor umInstrutor()
{
    registrations::Instrutor i;
    i.A1 = QStringLiteral("0001");
    i.A2 = QStringLiteral("Rui Lopes");
    i.A3 = QDate(2024, 2, 1);
    i.A6 = QStringLiteral("MASC.");
    i.A7 = QStringLiteral("3333-1111");
    i.A9 = QStringLiteral("Rua Velha");
    i.A14 = QStringLiteral("Inglês\nsegundas");
    return i;
}

// The question naming the fields both changed, among what a save said ("Confirma operação?" may
// come first); the first message when none is.
QString aPergunta(const QStringList &ditas)
{
    // The conflict question carries this marker between the two values, as in "\"Lá mudou\" no
    // outro computador, \"Olinda\" nesta janela".
    for (const QString &m : ditas) {
        if (m.contains(QStringLiteral(" no outro computador, ")))
            return m;
    }
    // value(0) gives an empty QString when nothing was said, so the check that follows fails and
    // prints an empty message.
    return ditas.value(0);
}

// One text per clause, numbered from 1 up to contracts::quantidadeDeClausulas, e.g. "Cláusula 1
// como a escola a escreveu.".
QStringList clausulas()
{
    QStringList c;
    for (int i = 1; i <= contracts::quantidadeDeClausulas; ++i)
        c << QStringLiteral("Cláusula %1 como a escola a escreveu.").arg(i);
    return c;
}

// FONE is the column the CADEMPE window changes through its box A4; FAX is the column the other
// computer changes.
shell::Escola umaEscola()
{
    shell::Escola e;
    e.NOME = QStringLiteral("Escola Modelo");
    e.FONE = QStringLiteral("3333-1111");
    e.FAX = QStringLiteral("3333-0000");
    e.CIDADE = QStringLiteral("Recife");
    e.CEP = QStringLiteral("50000123");
    return e;
}

} // namespace

// The table's lambdas receive a WindowTest& and static_cast it back to this class; that cast is
// valid because every call passes *this.
class GravacaoConcorrenteTest : public QObject, public WindowTest {
    Q_OBJECT

    static QList<Gravacao> gravacoes()
    {
        // The table is built anew on each call; the data rows store an entry's position in it, so
        // the order of the appends below ties each data row to its entry.
        QList<Gravacao> g;
        // The contract is loaded by calling recebeContrato with its code and saved through the ">
        // Grava" menu command.
        g.append({QStringLiteral("contra"),
                  [](WindowTest &) {
                      QVERIFY(contracts::GravaContrato(umContrato(), contracts::Origem::Novo).feita);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<contracts::contra>();
                      w->recebeContrato(QStringLiteral("00001"));
                      return w;
                  },
                  contracts::arquivoContratos, QStringLiteral("consi"), QStringLiteral("CODIGO = ?"),
                  {QStringLiteral("00001")}, QStringLiteral("A4"), QStringLiteral("a4"),
                  QStringLiteral("Rua das Palmeiras, 7"), QStringLiteral("a7"), QStringLiteral("3333-2222"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).choose(QStringLiteral("> Grava")); },
                  QStringLiteral("Operação realizada")});
        // The contact is stored along with one history line, then loaded by typing its name into
        // a2 and leaving that box.
        g.append({QStringLiteral("TELE"),
                  [](WindowTest &) {
                      QCOMPARE(agenda::substituiContato(umContato(), {{QStringLiteral("01/12/2026"),
                                                                       QStringLiteral("09:00:00"),
                                                                       QStringLiteral("Pediu preços")}})
                                   .resultado,
                               agenda::Substituicao::Feita);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<agenda::TELE>();
                      t.typeOver(w->a2, QStringLiteral("Padaria Sol"));
                      WindowTest::leave(w->a2);
                      return w;
                  },
                  agenda::arquivoAgenda, QStringLiteral("TELE"), QStringLiteral("A2 = ?"),
                  {QStringLiteral("Padaria Sol")}, QStringLiteral("a3"), QStringLiteral("A3"),
                  QStringLiteral("Paulo e Rita"), QStringLiteral("A1"), QStringLiteral("3333-2222"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand1")); },
                  QStringLiteral("Operação realizada com sucesso.")});
        // The receipt is written straight through a Database opened on the receipts file.
        g.append({QStringLiteral("RECIBO"),
                  [](WindowTest &) {
                      platform::Database db(cash::arquivoRecibos);
                      QVERIFY(cash::incluiRecibo(db, umRecibo()).ok());
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<cash::RECIBO>();
                      t.typeOver(w->R1, QStringLiteral("1"));
                      WindowTest::leave(w->R1);
                      return w;
                  },
                  cash::arquivoRecibos, QStringLiteral("reci"), QStringLiteral("CODIGO = ?"),
                  {QStringLiteral("00001")}, QStringLiteral("R6"), QStringLiteral("R6"), QStringLiteral("Boa Vista"),
                  QStringLiteral("R12"), QStringLiteral("Bradesco 456"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand4")); },
                  QStringLiteral("Alteração realizada com sucesso.")});
        // The student is loaded by typing "1" into C1 and leaving it; SSCommand4 saves the change.
        g.append({QStringLiteral("ALUNOS"),
                  [](WindowTest &) { QVERIFY(registrations::incluiAluno(umAluno()).resultado == registrations::GravacaoAluno::Feita); },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<registrations::ALUNOS>();
                      t.typeOver(w->C1, QStringLiteral("1"));
                      WindowTest::leave(w->C1);
                      return w;
                  },
                  registrations::arquivoAlunos, QStringLiteral("ALUNOS"), QStringLiteral("C1 = ?"),
                  {QStringLiteral("0001")}, QStringLiteral("C6"), QStringLiteral("C6"), QStringLiteral("Olinda"),
                  QStringLiteral("C9"), QStringLiteral("3333-2222"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand4")); },
                  QStringLiteral("Alteração realizada com sucesso.")});

        // The staff register, the course register and the school's data.
        g.append({QStringLiteral("INSTRUTO"),
                  [](WindowTest &) {
                      // As in ALUNOS, the record is loaded by typing "1" into the key box and
                      // leaving it.
                      QCOMPARE(registrations::incluiInstrutor(umInstrutor()).resultado, registrations::Gravacao::Feita);
                  },
                  [](WindowTest &t) -> QWidget * {
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<registrations::INSTRUTO>();
                      t.typeOver(w->A1, QStringLiteral("1"));
                      WindowTest::leave(w->A1);
                      return w->A2->currentText() == u"Rui Lopes" ? w : nullptr;
                  },
                  registrations::arquivoInstrutores, QStringLiteral("INSTRUTOR"), QStringLiteral("A1 = ?"),
                  {QStringLiteral("0001")}, QStringLiteral("A9"), QStringLiteral("A9"), QStringLiteral("Rua Nova"),
                  QStringLiteral("A7"), QStringLiteral("3333-2222"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand4")); },
                  QStringLiteral("Alteração realizada com sucesso.")});
        // The class "T1" of "Inglês" comes from umaTurma; A6 showing "20" is taken as the sign
        // that the class loaded.
        g.append({QStringLiteral("CDHORA"),
                  [](WindowTest &) {
                      QCOMPARE(registrations::gravaTurma(umaTurma(QStringLiteral("Inglês"), QStringLiteral("T1")))
                                   .resultado,
                               registrations::GravacaoTurma::Resultado::Incluida);
                  },
                  [](WindowTest &t) -> QWidget * {
                      // The course is set as the combo box's edit text before the class code is
                      // typed, and leaving A4 loads the class.
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<registrations::CDHORA>();
                      w->A1->setEditText(QStringLiteral("Inglês"));
                      t.typeOver(w->A4, QStringLiteral("T1"));
                      WindowTest::leave(w->A4);
                      return w->A6->text() == u"20" ? w : nullptr;
                  },
                  registrations::arquivoHorarios, QStringLiteral("HORA"), QStringLiteral("A4 = ?"),
                  {QStringLiteral("T1")}, QStringLiteral("A5"), QStringLiteral("A5"), QStringLiteral("08:00"),
                  QStringLiteral("QT1"), QStringLiteral("25"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand1")); },
                  QStringLiteral("Operação realizada com sucesso")});
        // The school is stored over an empty Escola, and the window shows it on opening with
        // nothing typed; the condition picks the table's first row by rowid, so the key is empty.
        g.append({QStringLiteral("CADEMPE"),
                  [](WindowTest &) { QVERIFY(shell::gravaEscola(shell::Escola(), umaEscola()).ok()); },
                  [](WindowTest &t) -> QWidget * {
                      return static_cast<GravacaoConcorrenteTest &>(t).open<shell::CADEMPE>();
                  },
                  shell::arquivoEscola, QStringLiteral("C15"), QStringLiteral("rowid = (SELECT MIN(rowid) FROM C15)"),
                  {}, QStringLiteral("A4"), QStringLiteral("FONE"), QStringLiteral("3333-9999"),
                  QStringLiteral("FAX"), QStringLiteral("3333-2222"),
                  [](WindowTest &t) { static_cast<GravacaoConcorrenteTest &>(t).click(QStringLiteral("SSCommand1")); },
                  QStringLiteral("Operação realizada.")});

        // Single rows saved beside other work: the booklet's print lines with the class roster, and
        // the contract's default clauses.
        g.append({QStringLiteral("MATRI, linhas do carnê"),
                  [](WindowTest &) {
                      // A class is stored first because this window's abre picks class "T1" from
                      // A2 before the print lines can be changed.
                      QCOMPARE(registrations::gravaTurma(umaTurma(QStringLiteral("Inglês"), QStringLiteral("T1")))
                                   .resultado,
                               registrations::GravacaoTurma::Resultado::Incluida);
                      QVERIFY(enrolment::regravaDadosDeImpressao({}, {QStringLiteral("Multa de 2%."),
                                                                      QStringLiteral("Juros de 1% ao mês.")})
                                  .ok());
                  },
                  [](WindowTest &t) -> QWidget * {
                      // Fills the course, class, K2 and Check1, then switches to the third tab;
                      // the window counts as loaded only if A2 still shows "T1".
                      auto *w = static_cast<GravacaoConcorrenteTest &>(t).open<enrolment::MATRI>();
                      t.typeOver(w->A1, QStringLiteral("Inglês"));
                      WindowTest::leave(w->A1);
                      w->A2->setCurrentIndex(w->A2->findText(QStringLiteral("T1")));
                      WindowTest::leave(w->A2);
                      w->K2->setEditText(QStringLiteral("Maria"));
                      w->Check1->setChecked(true);
                      w->SSTab1->setCurrentIndex(2);
                      return w->A2->currentText() == u"T1" ? w : nullptr;
                  },
                  enrolment::arquivoDadosDeImpressao, QStringLiteral("X1"),
                  QStringLiteral("rowid = (SELECT MIN(rowid) FROM X1)"), {}, QStringLiteral("X1"),
                  QStringLiteral("A1"), QStringLiteral("Multa de 10%."), QStringLiteral("A2"),
                  QStringLiteral("Juros de 2% ao mês."),
                  [](WindowTest &t) {
                      auto &teste = static_cast<GravacaoConcorrenteTest &>(t);
                      // Queued before the click, because this save asks "Confirma operação?"
                      // before it writes anything.
                      teste.services().answer(Answer::Yes); // "Confirma operação?"
                      teste.click(QStringLiteral("SSCommand1"));
                  },
                  QStringLiteral("Operação realizada com sucesso."), true});
        // The only entry that sets caixaLa: C4 shows the other computer's column, and after an
        // "outro" save it has to show the text that computer stored.
        g.append({QStringLiteral("contra, cláusulas padrão"),
                  [](WindowTest &) { QVERIFY(contracts::gravaClausulasPadrao(clausulas()).ok()); },
                  [](WindowTest &t) -> QWidget * {
                      return static_cast<GravacaoConcorrenteTest &>(t).open<contracts::contra>();
                  },
                  contracts::arquivoClausulas, QStringLiteral("CLA"),
                  QStringLiteral("rowid = (SELECT MIN(rowid) FROM CLA)"), {}, QStringLiteral("C2"),
                  QStringLiteral("C2"), QStringLiteral("O aluno recebe o material no primeiro dia."),
                  QStringLiteral("C4"), QStringLiteral("A mensalidade vence no dia 10."),
                  [](WindowTest &t) {
                      static_cast<GravacaoConcorrenteTest &>(t).choose(QStringLiteral("> Configuração/> Gravar novas clausulas"));
                  },
                  QStringLiteral("Clausula gravada"), true, QStringLiteral("C4")});
        return g;
    }

    // The name must be one of the table's names, since the result of find_if is dereferenced
    // without comparing it to cend().
    static Gravacao gravacao(const QString &nome)
    {
        const QList<Gravacao> todas = gravacoes();
        return *std::find_if(todas.cbegin(), todas.cend(), [&](const Gravacao &c) { return c.nome == nome; });
    }

    // The record stored and loaded, a field typed, then deleted on the other computer before this
    // window's save, which writes nothing.
    void gravaDepoisDeApagadoLa(const Gravacao &g)
    {
        // A helper rather than a slot: a failed QVERIFY or QCOMPARE here returns only from this
        // function, so its caller checks QTest::currentTestFailed().
        g.guarda(*this);
        QVERIFY(g.abre(*this));
        typeOver(control(g.caixaAqui), g.valorAqui);
        // Deletes the record between the load and the save, while the window holds a typed change.
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("apaga"),
                                    QStringList{g.arquivo, g.tabela, g.condicao} + textos(g.chave)),
                 0);
        g.grava(*this);
        // Zero rows means the save did not write back the deleted record; the callers pass only
        // entries whose linhaUnica is false.
        QCOMPARE(linhas(g), 0);
    }

private slots:
    // Registers the windows once for the whole run; begin() in init() gives each test function and
    // each data row a fresh folder.
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        // A fixed today keeps the date-based fields of every window the same in every run.
        services().setToday(QDate(2026, 12, 14));
    }
    void cleanup() { finish(); }

    void saveKeepsWhatAnotherComputerSaved_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("la"); // the other computer changes: "outro", "mesmo" or "apaga"
        const QList<Gravacao> g = gravacoes();
        // Nine entries times three ways the other computer changes the record give 27 rows, tagged
        // like "CDHORA, apaga".
        for (int i = 0; i < g.size(); ++i) {
            for (const char *la : {"outro", "mesmo", "apaga"})
                QTest::addRow("%s, %s", qPrintable(g[i].nome), la) << i << QString::fromLatin1(la);
        }
    }
    void saveKeepsWhatAnotherComputerSaved()
    {
        QFETCH(int, caso);
        QFETCH(QString, la);
        // The same index works here because _data and this function build the same table in the
        // same order.
        const Gravacao g = gravacoes().at(caso);
        g.guarda(*this);
        QWidget *janela = g.abre(*this);
        QVERIFY(janela);
        // A load that showed any message fails here, and the failure prints every message that was
        // shown.
        QVERIFY2(services().messages().isEmpty(), qPrintable(services().messageTexts().join(u'\n')));

        // Typed before the other computer writes, so the window holds an unsaved change when that
        // write happens.
        typeOver(control(g.caixaAqui), g.valorAqui);
        const QStringList onde{g.arquivo, g.tabela, g.condicao};
        // The arguments are file, table, condition, then column and value for "muda", then the
        // key's values; "apaga" gets no column and no value.
        if (la == u"outro")
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda"),
                                        onde + QStringList{g.colunaLa, g.valorLa} + textos(g.chave)),
                     0);
        else if (la == u"mesmo")
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda"),
                                        onde + QStringList{g.colunaAqui, QStringLiteral("Lá mudou")} + textos(g.chave)),
                     0);
        else
            QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("apaga"), onde + textos(g.chave)), 0);
        // Yes answers the question about the field both changed, choosing this window's value.
        if (la == u"mesmo")
            services().answer(Answer::Yes);
        g.grava(*this);

        // Both changes survive: the other computer's column keeps its value and this window's
        // column gets the typed one; the message is the usual success text followed by the note
        // about the other computer.
        if (la == u"outro") {
            QCOMPARE(guardado(g, g.colunaLa), g.valorLa);
            QCOMPARE(guardado(g, g.colunaAqui), g.valorAqui);
            QVERIFY2(services().lastMessage().startsWith(g.sucesso), qPrintable(services().lastMessage()));
            QVERIFY2(services().lastMessage().contains(QStringLiteral("Outro computador alterou")),
                     qPrintable(services().lastMessage()));
            if (!g.caixaLa.isEmpty())
                QCOMPARE(qobject_cast<QLineEdit *>(control(g.caixaLa))->text(), g.valorLa);
        } else if (la == u"mesmo") {
            // The question may follow "Confirma operação?", so it is searched for among every
            // message shown during the save.
            const QString pergunta = aPergunta(services().messageTexts());
            QVERIFY2(pergunta.contains(QStringLiteral("\"Lá mudou\" no outro computador, \"%1\" nesta janela")
                                           .arg(g.valorAqui)),
                     qPrintable(pergunta));
            // The field is named by the caption the window shows beside it, not by its column.
            QVERIFY2(!pergunta.contains(u'\n' + g.colunaAqui + QStringLiteral(": ")), qPrintable(pergunta));
            QCOMPARE(guardado(g, g.colunaAqui), g.valorAqui);
            QVERIFY2(services().lastMessage().startsWith(g.sucesso), qPrintable(services().lastMessage()));
        } else if (g.linhaUnica) {
            QCOMPARE(linhas(g), 1);
            QCOMPARE(guardado(g, g.colunaAqui), g.valorAqui);
            QVERIFY2(services().lastMessage().startsWith(g.sucesso), qPrintable(services().lastMessage()));
        } else {
            // Any other deleted record stays deleted, and the last message reports it.
            QCOMPARE(linhas(g), 0);
            QVERIFY2(services().lastMessage().contains(QStringLiteral("apagado em outro computador")),
                     qPrintable(services().lastMessage()));
        }
    }

    // Deleted on another computer while loaded here: the save writes nothing and says how what the
    // window holds is stored again as a new record. Where the save stores it (the next one only
    // says it did; the one after is an ordinary save again), or, in the student and staff
    // registers, whose new records their own "Inclui" stores, by "Inclui".
    void theSaveAfterDeletedElsewhereSaysHowToStoreItAgain_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("inclui");
        // These windows store the record again when the same save command is used a second time.
        for (const char *janela : {"contra", "CDHORA", "TELE", "CADEMPE"})
            QTest::newRow(janela) << QString::fromLatin1(janela) << false;
        // In these two windows a new record is stored only by their own "Inclui" command.
        for (const char *janela : {"ALUNOS", "INSTRUTO"})
            QTest::newRow(janela) << QString::fromLatin1(janela) << true;
    }
    void theSaveAfterDeletedElsewhereSaysHowToStoreItAgain()
    {
        QFETCH(QString, janela);
        QFETCH(bool, inclui);
        // Plain window names match the first entry with that name, e.g. "contra" finds the
        // contract entry and not the clauses entry.
        const Gravacao g = gravacao(janela);
        gravaDepoisDeApagadoLa(g);
        // Stops here if the helper's own checks failed, because the messages below would then say
        // nothing useful.
        if (QTest::currentTestFailed())
            return;
        const QString comoGravar =
            inclui ? QStringLiteral("Para gravá-lo de novo, clique em \"Inclui\": o que está nesta janela será "
                                    "gravado como um registro novo.")
                   : QStringLiteral("Se gravar de novo, o que está nesta janela será gravado como um registro novo.");
        // Exactly one message is expected: the notice that nothing was written, followed by how to
        // store the record again.
        QCOMPARE(services().messageTexts(),
                 QStringList{"Este registro foi apagado em outro computador depois que esta janela o carregou. Nada "
                             "foi gravado.\n\n"
                             + comoGravar});

        // Clearing the recorded messages makes each following comparison see only what the next
        // command says.
        services().reset();
        if (inclui) {
            // SSCommand1 is the "Inclui" command here; it stores what the window holds, so the row
            // exists again with the typed value.
            click(QStringLiteral("SSCommand1"));
            QCOMPARE(services().messageTexts(), QStringList{"Inclusão realizada com sucesso."});
            QCOMPARE(linhas(g), 1);
            QCOMPARE(guardado(g, g.colunaAqui), g.valorAqui);
            return;
        }
        g.grava(*this);
        // At least one row is required, since the second save stores the record as a new one.
        QVERIFY(linhas(g) > 0);
        QCOMPARE(guardado(g, g.colunaAqui), g.valorAqui);
        // Only this save adds the note that the deleted record was stored again.
        QCOMPARE(services().messageTexts(),
                 QStringList{g.sucesso + "\n\nO registro apagado em outro computador foi gravado de novo, como um "
                                         "registro novo."});

        services().reset();
        // A third save shows just the success text, so the note appears only once.
        g.grava(*this);
        QCOMPARE(services().messageTexts(), QStringList{g.sucesso});
    }

    // Her "No" keeps the other computer's value of the field both changed, and still writes her
    // other changes.
    void noKeepsTheOtherComputersValue()
    {
        const Gravacao g = gravacao(QStringLiteral("ALUNOS"));
        g.guarda(*this);
        g.abre(*this);
        // Two fields are typed over here: C6, which the other computer also changes, and C5, which
        // only this window changes.
        typeOver(control(g.caixaAqui), g.valorAqui);
        typeOver(control(QStringLiteral("C5")), QStringLiteral("Casa Forte"));
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("muda"),
                                    QStringList{g.arquivo, g.tabela, g.condicao, g.colunaAqui, QStringLiteral("Lá mudou")}
                                        + textos(g.chave)),
                 0);
        // No keeps the other computer's "Lá mudou" in C6, while C5 is still written with "Casa
        // Forte".
        services().answer(Answer::No);
        g.grava(*this);
        QCOMPARE(guardado(g, g.colunaAqui), QStringLiteral("Lá mudou"));
        QCOMPARE(guardado(g, QStringLiteral("C5")), QStringLiteral("Casa Forte"));
        // The window now shows what is stored.
        QCOMPARE(qobject_cast<QLineEdit *>(control(g.caixaAqui))->text(), QStringLiteral("Lá mudou"));
    }
};

VESDRA_TEST_MAIN(GravacaoConcorrenteTest)
#include "tst_gravacao_concorrente.moc"
