// Every delete a user's command makes, with another computer working on the same record between
// the moment the window showed it and the delete: a record another computer saved under the number
// this window still shows, or changed there, is not deleted, and she is told what changed; one
// deleted there is told; and a second click of a window that keeps the number after its own delete
// never deletes the record another computer stored under it since.

#include "accounts/bxx.h"
#include "accounts/records/conta.h"
#include "accounts/records/lancamento.h"
#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "cash/caixa.h"
#include "cash/recibo.h"
#include "cash/records/recibo.h"
#include "contracts/contra.h"
#include "contracts/records/contrato.h"
#include "enrolment/matri.h"
#include "enrolment/records/matricula.h"
#include "other_computer.h"
#include "plain_writes.h"
#include "platform/database.h"
#include "platform/widgets/combo_box.h"
#include "platform/widgets/grid.h"
#include "registrations/alunos.h"
#include "registrations/records/aluno.h"
#include "shell/common/sessao.h"
#include "shell/records/usuarios.h"
#include "shell/uso.h"
#include "window_test.h"
#include "whole_program.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using platform::Answer;

namespace {

const QDate hoje(2026, 12, 14);

QList<shell::ModuloAcesso> acessos(const QString &acesso)
{
    QList<shell::ModuloAcesso> linhas;
    for (const QString &modulo : shell::modulos())
        linhas.append({modulo, acesso});
    return linhas;
}

accounts::Lancamento umLancamento(qint64 centavos, const QString &historico)
{
    accounts::Lancamento l;
    l.A1 = hoje;
    l.A2 = accounts::lancamentoDebito;
    l.A3 = QStringLiteral("12");
    l.A5 = platform::Money::fromUnits(centavos);
    l.A6 = historico;
    l.PLANO = QStringLiteral("Receita");
    return l;
}

enrolment::Matricula umaMatricula(const QString &numero, const QString &nome)
{
    enrolment::Matricula m;
    m.Codigo = 1;
    m.A1 = QStringLiteral("Inglês");
    m.A2 = QStringLiteral("T1");
    m.A10 = numero;
    m.A11 = nome;
    m.A13 = hoje;
    m.A14 = QStringLiteral("CURSANDO");
    return m;
}

bool guardaMatricula(const enrolment::Matricula &m)
{
    platform::Database db(enrolment::arquivoMatriculas);
    return db.exec(enrolment::tabelaMatricula().insertStatement(), enrolment::tabelaMatricula().values(m));
}

contracts::Contrato umContrato(const QString &aluno)
{
    contracts::Contrato c;
    c.a1 = aluno;
    c.a4 = QStringLiteral("Rua das Flores, 12");
    c.a16 = platform::Money::fromUnits(120000);
    return c;
}

registrations::Aluno umAluno(const QString &nome)
{
    registrations::Aluno a;
    a.C1 = QStringLiteral("0001");
    a.C2 = nome;
    a.C6 = QStringLiteral("Recife");
    return a;
}

cash::Recibo umRecibo(const QString &pagador)
{
    cash::Recibo r;
    r.CODIGO = QStringLiteral("00001");
    r.R2 = pagador;
    r.R4 = hoje;
    r.R6 = QStringLiteral("Centro");
    r.R9 = platform::Money::fromUnits(15000);
    r.R11 = QStringLiteral("Mensalidade");
    return r;
}

accounts::Conta umaConta(const QString &historico)
{
    accounts::Conta c;
    c.D1 = accounts::operacaoReceber;
    c.D2 = hoje;
    c.D3 = hoje;
    c.D5 = platform::Money::fromUnits(30000);
    c.D6 = historico;
    c.D9 = QStringLiteral("Ana Lima");
    c.BX = accounts::contaAberta;
    return c;
}

// One delete: its record stored, the window showing it, and the command that deletes it.
struct Exclusao {
    QString nome;
    std::function<bool()> guarda; // the record, stored before the window opens
    std::function<bool()> outro;  // another record under the same number, stored by the program
    std::function<QWidget *(WindowTest &)> abre; // opens the window showing the record
    QString arquivo;
    QString tabela;
    QString condicao; // of the record's rows, with its values bound from `chave`
    QVariantList chave;
    QString onde;     // the row whose column is changed and read (empty: `condicao`)
    QString coluna;   // a column the window shows, changed on the other computer
    QString valor;    // its value there
    QString valorDoOutro; // that column in `outro`'s record
    std::function<void(WindowTest &)> apaga; // the command; its question is answered by the test
    QString sucesso;                          // the message of a delete done (none: empty)
    QString apagadoLa = QStringLiteral("já tinha sido apagado em outro computador");
    bool ofereceRecarga = true; // changed there: "Deseja carregá-lo de novo para conferir?"
    bool soApagadoLa = false;   // a list of names: a name is its own number, and nothing changes it
    bool segundoClique = false; // tried: a second click after the window's own delete
    bool perguntaDeNovo = false; // that click asks the question again (the number stays shown)
    // The record `outro` stores under the number is another one, which the record tells apart from
    // its own changed (a student's name): told as another record, not as this one changed.
    bool outroRegistro = false;
    // What tells it apart, as the message names it.
    QString identificaOOutro = QStringLiteral("Bruno Reis");
    // Deleted there: a box and what it shows after the message, what the window showed where the
    // window keeps it, empty where it clears (none: not checked; a list read again after every
    // delete shows what is stored).
    QString caixaDepois;
    QString textoDepois;
    // The window on a new record, nothing loaded, a field typed: the number it holds, proposed or
    // left there, is the one `outro` takes. None: the window has no such state.
    std::function<QWidget *(WindowTest &)> abreNovo;
    QStringList nadaCarregado; // the messages of that delete, after its question
};

QString ondeDaColuna(const Exclusao &e)
{
    return e.onde.isEmpty() ? e.condicao : e.onde;
}

QString guardado(const Exclusao &e)
{
    platform::Database db(e.arquivo);
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(e.coluna, e.tabela, ondeDaColuna(e)), e.chave)
        .toString();
}

int linhas(const Exclusao &e)
{
    platform::Database db(e.arquivo);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(e.tabela, e.condicao), e.chave).toInt();
}

QStringList textos(const QVariantList &valores)
{
    QStringList t;
    for (const QVariant &v : valores)
        t << v.toString();
    return t;
}

} // namespace

class ExclusaoConcorrenteTest : public QObject, public WindowTest {
    Q_OBJECT

public:
    static QList<Exclusao> exclusoes()
    {
        using T = ExclusaoConcorrenteTest;
        QList<Exclusao> e;
        {
            Exclusao c;
            c.nome = QStringLiteral("CAIXA");
            c.guarda = [] {
                accounts::Lancamento l = umLancamento(12000, QStringLiteral("Mensalidade"));
                return accounts::lancaNoCaixa(l).ok();
            };
            // Deleted there and entered again, corrected: the next code is the one it had.
            c.outro = [] {
                accounts::Lancamento l = umLancamento(50000, QStringLiteral("Mensalidade corrigida"));
                return accounts::lancaNoCaixa(l).ok();
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<cash::CAIXA>();
                emit w->Grid1->gridDoubleClicked(1, 0);
                return w->NN->text() == u"0000001" ? w : nullptr;
            };
            c.arquivo = accounts::arquivoCaixa;
            c.tabela = QStringLiteral("Cada");
            c.condicao = QStringLiteral("codigo = ?");
            c.chave = {QStringLiteral("0000001")};
            c.coluna = QStringLiteral("A6");
            c.valor = QStringLiteral("Mensalidade de dezembro");
            c.valorDoOutro = QStringLiteral("Mensalidade corrigida");
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).click(QStringLiteral("Command11")); };
            c.sucesso = QStringLiteral("Exclusão realizada com sucesso.");
            c.segundoClique = true;
            c.perguntaDeNovo = true;
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("MATRI Ver");
            c.guarda = [] { return guardaMatricula(umaMatricula(QStringLiteral("0001"), QStringLiteral("Ana Lima"))); };
            c.outro = [] { return guardaMatricula(umaMatricula(QStringLiteral("0002"), QStringLiteral("Bruno Reis"))); };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<enrolment::MATRI>();
                w->SSTab1->setCurrentIndex(3);
                QTest::mouseClick(w->Command6, Qt::LeftButton);
                return w->Grid2->rows() == 2 ? w : nullptr;
            };
            c.arquivo = enrolment::arquivoMatriculas;
            c.tabela = QStringLiteral("Matri");
            c.condicao = QStringLiteral("Codigo = ?");
            c.chave = {1};
            c.coluna = QStringLiteral("A11");
            c.valor = QStringLiteral("Ana Lima Souza");
            c.valorDoOutro = QStringLiteral("Bruno Reis");
            c.apaga = [](WindowTest &t) {
                emit static_cast<enrolment::MATRI *>(static_cast<T &>(t).window())->Grid2->gridDoubleClicked(1, 1);
            };
            c.sucesso = QStringLiteral("Operação realizada, não esqueça de excluir os lançamentos do contas a receber.");
            c.apagadoLa = QStringLiteral("não foi encontrada: outro computador pode já tê-la apagado");
            c.ofereceRecarga = false; // the list is read again after every delete
            c.outroRegistro = true;
            c.identificaOOutro = QStringLiteral("0002"); // the student's number
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("contra");
            c.guarda = [] {
                return contracts::GravaContrato(umContrato(QStringLiteral("Ana Lima")), contracts::Origem::Novo).feita;
            };
            c.outro = [] {
                return contracts::GravaContrato(umContrato(QStringLiteral("Bruno Reis")), contracts::Origem::Novo)
                    .feita;
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<contracts::contra>();
                w->recebeContrato(QStringLiteral("00001"));
                return w->mostraContratoGravado() ? w : nullptr;
            };
            c.arquivo = contracts::arquivoContratos;
            c.tabela = QStringLiteral("consi");
            c.condicao = QStringLiteral("CODIGO = ?");
            c.chave = {QStringLiteral("00001")};
            c.coluna = QStringLiteral("a16"); // the amount
            c.valor = QStringLiteral("150000");
            c.valorDoOutro = QStringLiteral("120000");
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).choose(QStringLiteral("> Exclui")); };
            c.segundoClique = true;
            c.perguntaDeNovo = true;
            c.outroRegistro = true;
            c.caixaDepois = QStringLiteral("A1");
            c.textoDepois = QString(); // a new contract, as after any delete
            c.abreNovo = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<contracts::contra>();
                t.typeOver(w->A1, QStringLiteral("Carla Dias"));
                return w->CODIGO->text() == u"00001" ? w : nullptr;
            };
            c.nadaCarregado = QStringList{"Confirma exclusão?"};
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("ALUNOS");
            c.guarda = [] {
                return registrations::incluiAluno(umAluno(QStringLiteral("Ana Lima"))).resultado
                       == registrations::GravacaoAluno::Feita;
            };
            c.outro = [] {
                return registrations::incluiAluno(umAluno(QStringLiteral("Bruno Reis"))).resultado
                       == registrations::GravacaoAluno::Feita;
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<registrations::ALUNOS>();
                t.typeOver(w->C1, QStringLiteral("1"));
                WindowTest::leave(w->C1);
                return w->C2->currentText() == u"Ana Lima" ? w : nullptr;
            };
            c.arquivo = registrations::arquivoAlunos;
            c.tabela = QStringLiteral("ALUNOS");
            c.condicao = QStringLiteral("C1 = ?");
            c.chave = {QStringLiteral("0001")};
            c.coluna = QStringLiteral("C6"); // not the name, which was all the delete compared
            c.valor = QStringLiteral("Olinda");
            c.valorDoOutro = QStringLiteral("Recife");
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).click(QStringLiteral("SSCommand5")); };
            c.sucesso = QStringLiteral("Exclusão realizada com sucesso.");
            c.segundoClique = true;
            c.outroRegistro = true;
            c.caixaDepois = QStringLiteral("C2");
            c.textoDepois = QStringLiteral("Ana Lima");
            // The name typed is compared with the one stored under the number.
            c.abreNovo = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<registrations::ALUNOS>();
                t.typeOver(w->C2, QStringLiteral("Carla Dias"));
                return w->C1->text() == u"0001" ? w : nullptr;
            };
            c.nadaCarregado = QStringList{"Deseja realmente apagar este cadastro?",
                                          "O número 0001 pertence a outro aluno (Bruno Reis). Nada foi apagado: "
                                          "carregue o aluno pelo número antes de apagar."};
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("uso");
            c.guarda = [] {
                return shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("ana1")),
                                           acessos(QStringLiteral("Sim")))
                    .ok();
            };
            c.outro = [] {
                return shell::gravaUsuario(QStringLiteral("ANA"), shell::hashSenha(QStringLiteral("ana2")),
                                           acessos(QStringLiteral("Não")))
                    .ok();
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<shell::uso>();
                w->A1->setEditText(QStringLiteral("ANA"));
                static_cast<T &>(t).click(QStringLiteral("Command6"));
                return w->Grid1->textMatrix(1, 1) == u"Sim" ? w : nullptr;
            };
            c.arquivo = shell::arquivoUsuarios;
            c.tabela = QStringLiteral("a1");
            c.condicao = QStringLiteral("a1 = ?");
            c.chave = {QStringLiteral("ANA")};
            c.onde = QStringLiteral("a1 = ? AND A4 = 'Caixa'");
            c.coluna = QStringLiteral("A5");
            c.valor = QStringLiteral("Não");
            c.valorDoOutro = QStringLiteral("Não");
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).click(QStringLiteral("Command11")); };
            c.caixaDepois = QStringLiteral("A1");
            c.textoDepois = QString(); // cleared, as after any delete
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("RECIBO");
            c.guarda = [] {
                platform::Database db(cash::arquivoRecibos);
                return cash::incluiRecibo(db, umRecibo(QStringLiteral("Ana Lima"))).ok();
            };
            c.outro = [] {
                cash::Recibo outro = umRecibo(QStringLiteral("Bruno Reis"));
                outro.R11 = QStringLiteral("Material");
                platform::Database db(cash::arquivoRecibos);
                return cash::incluiRecibo(db, outro).ok();
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<cash::RECIBO>();
                t.typeOver(w->R1, QStringLiteral("1"));
                WindowTest::leave(w->R1);
                return w->R2->currentText() == u"Ana Lima" ? w : nullptr;
            };
            c.arquivo = cash::arquivoRecibos;
            c.tabela = QStringLiteral("reci");
            c.condicao = QStringLiteral("CODIGO = ?");
            c.chave = {QStringLiteral("00001")};
            c.coluna = QStringLiteral("R11"); // what it pays for: the payer names the receipt
            c.valor = QStringLiteral("Mensalidade de dezembro");
            c.valorDoOutro = QStringLiteral("Material");
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).click(QStringLiteral("SSCommand5")); };
            c.sucesso = QStringLiteral("Exclusão realizada com sucesso.");
            c.segundoClique = true;
            c.outroRegistro = true;
            c.caixaDepois = QStringLiteral("R2");
            c.textoDepois = QStringLiteral("Ana Lima");
            c.abreNovo = [](WindowTest &t) -> QWidget * {
                auto *w = static_cast<T &>(t).open<cash::RECIBO>();
                t.typeOver(w->R2, QStringLiteral("Carla Dias"));
                WindowTest::leave(w->R2);
                return w->R1->text() == u"00001" ? w : nullptr;
            };
            c.nadaCarregado = QStringList{"Deseja realmente apagar este recibo?"};
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("bxx");
            c.guarda = [] { return accounts::incluiConta(umaConta(QStringLiteral("Mensalidade"))).ok(); };
            // Another client's account.
            c.outro = [] {
                accounts::Conta outra = umaConta(QStringLiteral("Material"));
                outra.D9 = QStringLiteral("Bruno Reis");
                return accounts::incluiConta(outra).ok();
            };
            c.abre = [](WindowTest &t) -> QWidget * {
                auto *w = new accounts::bxx;
                w->NN->setText(QStringLiteral("000001"));
                static_cast<T &>(t).open(w);
                return w->D6->currentText() == u"Mensalidade" ? w : nullptr;
            };
            c.arquivo = accounts::arquivoContas;
            c.tabela = QStringLiteral("Cada");
            c.condicao = QStringLiteral("CODIGO = ?");
            c.chave = {QStringLiteral("000001")};
            c.coluna = QStringLiteral("BX"); // settled there
            c.valor = accounts::contaQuitada;
            c.valorDoOutro = accounts::contaAberta;
            c.apaga = [](WindowTest &t) { static_cast<T &>(t).click(QStringLiteral("SSCommand3")); };
            c.sucesso = QStringLiteral("Exclusão realizada com sucesso.");
            c.outroRegistro = true;
            c.caixaDepois = QStringLiteral("D6");
            c.textoDepois = QStringLiteral("Mensalidade");
            // Opened on a number that held no account, an operation typed.
            c.abreNovo = [](WindowTest &t) -> QWidget * {
                auto *w = new accounts::bxx;
                w->NN->setText(QStringLiteral("000001"));
                static_cast<T &>(t).open(w);
                t.typeOver(w->D1, accounts::operacaoReceber);
                return w->D6->currentText().isEmpty() ? w : nullptr;
            };
            c.nadaCarregado = QStringList{"Deseja realmente apagar está conta?"};
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("contra, vendedor");
            c.guarda = [] { return contracts::incluiVendedor(QStringLiteral("JOÃO")).ok(); };
            c.abre = [](WindowTest &t) -> QWidget * { return static_cast<T &>(t).open<contracts::contra>(); };
            c.arquivo = contracts::arquivoVendedores;
            c.tabela = QStringLiteral("A1");
            c.condicao = QStringLiteral("A1 = ?");
            c.chave = {QStringLiteral("JOÃO")};
            c.apaga = [](WindowTest &t) {
                static_cast<T &>(t).services().inputAnswer(QStringLiteral("JOÃO"));
                static_cast<T &>(t).click(QStringLiteral("Command1"));
            };
            c.sucesso = QStringLiteral("Operação realizada com sucesso.");
            c.soApagadoLa = true;
            e << c;
        }
        {
            Exclusao c;
            c.nome = QStringLiteral("TELE, providência");
            c.guarda = [] { return agenda::incluiProvidencia(QStringLiteral("LIGAR")).ok(); };
            c.abre = [](WindowTest &t) -> QWidget * { return static_cast<T &>(t).open<agenda::TELE>(); };
            c.arquivo = agenda::arquivoProvidencias;
            c.tabela = QStringLiteral("A1");
            c.condicao = QStringLiteral("A1 = ?");
            c.chave = {QStringLiteral("LIGAR")};
            c.apaga = [](WindowTest &t) {
                static_cast<T &>(t).services().inputAnswer(QStringLiteral("LIGAR"));
                static_cast<T &>(t).click(QStringLiteral("Command1"));
            };
            c.sucesso = QStringLiteral("Operação realizada com sucesso.");
            c.soApagadoLa = true;
            e << c;
        }
        return e;
    }

private:
    // A user holding every module, "Caixa - Apaga" included, signed in; the permissions window
    // never deletes the last one holding "Permissões".
    void entra()
    {
        QVERIFY(shell::gravaUsuario(QStringLiteral("CHEFE"), shell::hashSenha(QStringLiteral("chefe")),
                                    acessos(QStringLiteral("Sim")))
                    .ok());
        // The sign-in state belongs to the main window, which starts signed out when it loads.
        shell::sessao();
        QCOMPARE(shell::estadoDaSessao().login(QStringLiteral("chefe")), shell::Sessao::Resultado::Entrou);
    }

    QStringList mensagensDesde(qsizetype inicio)
    {
        return services().messageTexts().mid(inicio);
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        services().setToday(hoje);
        entra();
    }
    void cleanup()
    {
        shell::estadoDaSessao().esvaziaPermissoes();
        finish();
    }

    void deleteRemovesOnlyTheRecordShown_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("la"); // on the other computer meanwhile
        const QList<Exclusao> e = exclusoes();
        for (int i = 0; i < e.size(); ++i) {
            QStringList casos{QStringLiteral("apagado")};
            if (!e[i].soApagadoLa)
                casos = QStringList{QStringLiteral("tomado"), QStringLiteral("mudado"), QStringLiteral("apagado")};
            if (e[i].segundoClique)
                casos << QStringLiteral("segundo clique");
            for (const QString &la : casos)
                QTest::addRow("%s, %s", qPrintable(e[i].nome), qPrintable(la)) << i << la;
        }
    }
    void deleteRemovesOnlyTheRecordShown()
    {
        QFETCH(int, caso);
        QFETCH(QString, la);
        const Exclusao e = exclusoes().at(caso);
        QVERIFY(e.guarda());
        QVERIFY(e.abre(*this));
        const auto antes = services().messages().size();
        const QString pasta = folder().path();
        const QStringList onde{e.arquivo, e.tabela, e.condicao};

        if (la == u"segundo clique") {
            services().answer(Answer::Yes);
            e.apaga(*this);
            QCOMPARE(linhas(e), 0);
            if (!e.sucesso.isEmpty())
                QCOMPARE(services().lastMessage(), e.sucesso);
            // Another computer stores a record, which takes the number this window still shows.
            QCOMPARE(OtherComputer::run(pasta, QStringLiteral("novo"), {QString::number(caso)}), 0);
            QCOMPARE(linhas(e), 1);
            const auto depois = services().messages().size();
            if (e.perguntaDeNovo)
                services().answer(Answer::Yes);
            e.apaga(*this);
            QCOMPARE(linhas(e), 1);
            QCOMPARE(guardado(e), e.valorDoOutro);
            // Nothing deleted, and nothing said of a delete.
            QVERIFY2(e.sucesso.isEmpty() || !mensagensDesde(depois).contains(e.sucesso),
                     qPrintable(mensagensDesde(depois).join(u'\n')));
            QVERIFY2(!mensagensDesde(depois).join(u' ').contains(QStringLiteral("outro computador")),
                     qPrintable(mensagensDesde(depois).join(u'\n')));
            return;
        }

        // The other computer works while this window asks whether to delete.
        services().whileAsking([&] {
            if (la == u"tomado")
                QCOMPARE(OtherComputer::run(pasta, QStringLiteral("toma"),
                                            QStringList{QString::number(caso)} + onde + textos(e.chave)),
                         0);
            else if (la == u"mudado")
                QCOMPARE(OtherComputer::run(pasta, QStringLiteral("muda"),
                                            QStringList{e.arquivo, e.tabela, ondeDaColuna(e), e.coluna, e.valor}
                                                + textos(e.chave)),
                         0);
            else
                QCOMPARE(OtherComputer::run(pasta, QStringLiteral("apaga"), onde + textos(e.chave)), 0);
        });
        services().answer(Answer::Yes);
        if (la != u"apagado" && e.ofereceRecarga)
            services().answer(Answer::No); // "Deseja carregá-lo de novo para conferir?"
        e.apaga(*this);

        const QString ditas = mensagensDesde(antes).join(u'\n');
        if (la == u"apagado") {
            QCOMPARE(linhas(e), 0);
            QVERIFY2(ditas.contains(e.apagadoLa), qPrintable(ditas));
            if (!e.caixaDepois.isEmpty())
                QCOMPARE(shownText(control(e.caixaDepois)), e.textoDepois);
        } else {
            // The other computer's record is stored as it stored it.
            QVERIFY(linhas(e) > 0);
            QCOMPARE(guardado(e), la == u"tomado" ? e.valorDoOutro : e.valor);
            const bool outro = la == u"tomado" && e.outroRegistro;
            QVERIFY2(ditas.contains(outro ? QStringLiteral("Pode ser uma correção ou outro registro gravado com este "
                                                           "número.")
                                          : QStringLiteral("Este registro foi alterado em outro computador")),
                     qPrintable(ditas));
            if (outro)
                QVERIFY2(ditas.contains(u'"' + e.identificaOOutro + u'"'), qPrintable(ditas));
            QVERIFY2(ditas.contains(QStringLiteral("Nada foi apagado.")), qPrintable(ditas));
        }
        QVERIFY2(e.sucesso.isEmpty() || !mensagensDesde(antes).contains(e.sucesso), qPrintable(ditas));
    }

    // In every window that offers it, "Sim" to "Deseja carregá-lo de novo para conferir?" shows the
    // record another computer stored under the number: the delete asked again deletes that one.
    void everyReloadShowsTheStoredRecord_data()
    {
        QTest::addColumn<int>("caso");
        const QList<Exclusao> e = exclusoes();
        for (int i = 0; i < e.size(); ++i) {
            if (e[i].ofereceRecarga && !e[i].soApagadoLa)
                QTest::addRow("%s", qPrintable(e[i].nome)) << i;
        }
    }
    void everyReloadShowsTheStoredRecord()
    {
        QFETCH(int, caso);
        const Exclusao e = exclusoes().at(caso);
        QVERIFY(e.guarda());
        QVERIFY(e.abre(*this));
        const auto antes = services().messages().size();
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("toma"),
                                    QStringList{QString::number(caso), e.arquivo, e.tabela, e.condicao}
                                        + textos(e.chave)),
                 0);
        services().answer(Answer::Yes);
        services().answer(Answer::Yes); // load it again
        e.apaga(*this);
        QVERIFY2(mensagensDesde(antes).join(u' ').contains(QStringLiteral("Nada foi apagado.")),
                 qPrintable(mensagensDesde(antes).join(u'\n')));
        QCOMPARE(guardado(e), e.valorDoOutro);

        services().answer(Answer::Yes);
        e.apaga(*this);
        QCOMPARE(linhas(e), 0);
    }

    // A new record, nothing loaded: the number the window holds was never a record it showed.
    // Another computer stores a record under it while the question waits; the delete deletes
    // nothing and says what the window says of a number that holds no record, never "sucesso".
    void aDeleteWithNothingLoadedDeletesNothing_data()
    {
        QTest::addColumn<int>("caso");
        const QList<Exclusao> e = exclusoes();
        for (int i = 0; i < e.size(); ++i) {
            if (e[i].abreNovo)
                QTest::addRow("%s", qPrintable(e[i].nome)) << i;
        }
    }
    void aDeleteWithNothingLoadedDeletesNothing()
    {
        QFETCH(int, caso);
        const Exclusao e = exclusoes().at(caso);
        QVERIFY(e.abreNovo(*this));
        QCOMPARE(linhas(e), 0);
        const auto antes = services().messages().size();
        const QString pasta = folder().path();
        services().whileAsking(
            [&] { QCOMPARE(OtherComputer::run(pasta, QStringLiteral("novo"), {QString::number(caso)}), 0); });
        services().answer(Answer::Yes);
        e.apaga(*this);
        QCOMPARE(linhas(e), 1);
        QCOMPARE(guardado(e), e.valorDoOutro);
        QCOMPARE(mensagensDesde(antes), e.nadaCarregado);
    }

    // Her answer "Sim" to "Deseja carregá-lo de novo para conferir?" shows the record as the other
    // computer left it, and a delete then deletes that one.
    void reloadShowsTheStoredRecordAndDeletesIt()
    {
        const QList<Exclusao> todas = exclusoes();
        const Exclusao e = *std::find_if(todas.cbegin(), todas.cend(),
                                         [](const Exclusao &c) { return c.nome == u"CAIXA"; });
        QVERIFY(e.guarda());
        auto *w = static_cast<cash::CAIXA *>(e.abre(*this));
        QVERIFY(w);
        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("toma"),
                                    QStringList{QStringLiteral("0"), e.arquivo, e.tabela, e.condicao}
                                        + textos(e.chave)),
                 0);
        services().answer(Answer::Yes);
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QVERIFY2(services().lastMessage().contains(QStringLiteral("(VALOR e HISTÓRICO)")),
                 qPrintable(services().lastMessage()));
        QCOMPARE(w->A5->text(), QStringLiteral("500,00"));
        QCOMPARE(w->NN->text(), QStringLiteral("0000001"));
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Exclusão realizada com sucesso."));
        QCOMPARE(linhas(e), 0);
    }

    // One computer alone: "Apaga" right after a save deletes the entry just saved; when another
    // computer then saves an entry, which takes that code, a second "Apaga" deletes nothing and
    // says nothing.
    void cashBookDeleteAfterASaveAndAgain()
    {
        auto *w = open<cash::CAIXA>();
        w->A6->setEditText(QStringLiteral("Mensalidade"));
        typeOver(w->A5, QStringLiteral("120,00"));
        click(QStringLiteral("Command16"));
        QCOMPARE(w->NN->text(), QStringLiteral("0000001"));
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().lastMessage(), QStringLiteral("Exclusão realizada com sucesso."));
        QVERIFY(accounts::todosOsLancamentos()->isEmpty());

        QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("novo"), {QStringLiteral("0")}), 0);
        const auto antes = services().messages().size();
        services().answer(Answer::Yes);
        click(QStringLiteral("Command11"));
        QCOMPARE(services().messageTexts().mid(antes), QStringList{"Deseja realmente apagar este lançamento?"});
        const QList<accounts::Lancamento> ficaram = *accounts::todosOsLancamentos();
        QCOMPARE(ficaram.size(), 1);
        QCOMPARE(ficaram.first().codigo, QStringLiteral("0000001"));
        QCOMPARE(ficaram.first().A5, platform::Money::fromUnits(50000));
    }
};

namespace {

// The other computer's work, by plain statements on the same folder and by the program's own
// writes: file, table, condition, then the column and value to set; or the rows deleted.
const bool mudaLa = OtherComputer::define(QStringLiteral("muda"), plainWrites::setColumn);
const bool apagaLa = OtherComputer::define(QStringLiteral("apaga"), plainWrites::deleteRows);
// The record of a case deleted there and another stored, which takes its number.
const bool tomaLa = OtherComputer::define(QStringLiteral("toma"), [](const QStringList &a) {
    {
        platform::Database db(a.value(1));
        QVariantList valores;
        for (const QString &v : a.mid(4))
            valores << v;
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(a.value(2), a.value(3)), valores)
            || db.rowsAffected() == 0)
            return 1;
    }
    return ExclusaoConcorrenteTest::exclusoes().at(a.value(0).toInt()).outro() ? 0 : 1;
});
const bool novoLa = OtherComputer::define(QStringLiteral("novo"), [](const QStringList &a) {
    return ExclusaoConcorrenteTest::exclusoes().at(a.value(0).toInt()).outro() ? 0 : 1;
});

} // namespace

VESDRA_TEST_MAIN(ExclusaoConcorrenteTest)
#include "tst_exclusao_concorrente.moc"
