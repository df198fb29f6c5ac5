// The deletes of the staff register, the course register and the agenda, with another computer
// working on the same record between the load and the delete: only the record the window showed is
// deleted. One that took its number there, one changed there (a comment added to a contact
// included) stays, told, with the offer to load it again; one deleted there is told; a second click
// after her own delete deletes nothing.

#include "agenda/records/contato.h"
#include "agenda/tele.h"
#include "app/programa.h"
#include "class_fixtures.h"
#include "other_computer.h"
#include "platform/database.h"
#include "platform/widgets/combo_box.h"
#include "registrations/cdhora.h"
#include "registrations/instruto.h"
#include "registrations/records/instrutor.h"
#include "registrations/records/turma.h"
#include "whole_program.h"
#include "window_test.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using platform::Answer;

namespace {

registrations::Instrutor umInstrutor(const QString &nome = QStringLiteral("Rui Lopes"))
{
    registrations::Instrutor i;
    i.A1 = QStringLiteral("0001");
    i.A2 = nome;
    i.A3 = QDate(2024, 2, 1);
    i.A7 = QStringLiteral("3333-1111");
    i.A14 = QStringLiteral("Inglês\nsegundas");
    return i;
}

agenda::Contato umContato(const QString &fone = QStringLiteral("3333-1111"))
{
    agenda::Contato c;
    c.A2 = QStringLiteral("Padaria Sol");
    c.A3 = QStringLiteral("Paulo");
    c.A1 = fone;
    c.A9 = QStringLiteral("LIGAR");
    return c;
}

const agenda::LinhaDoHistorico primeiraLinha{QStringLiteral("01/12/2026"), QStringLiteral("09:00:00"),
                                             QStringLiteral("Pediu preços")};

// The other computer's work, each by the program's own record functions: the window's record
// stored again (as the test's first step stores it), a new record under its number, a change of
// one column, a comment added, a delete.
int guardaInstrutor(const QString &nome)
{
    return registrations::incluiInstrutor(umInstrutor(nome)).resultado == registrations::Gravacao::Feita ? 0 : 1;
}
int guardaTurma(const QString &horario)
{
    registrations::CamposDaTurma t = umaTurma(QStringLiteral("Inglês"), QStringLiteral("T1"));
    t.A5 = horario;
    return registrations::gravaTurma(t).resultado == registrations::GravacaoTurma::Resultado::Incluida ? 0 : 1;
}
int guardaContato(const QString &fone)
{
    return agenda::substituiContato(umContato(fone), {primeiraLinha}).resultado == agenda::Substituicao::Feita ? 0
                                                                                                              : 1;
}

struct Cadastro {
    QString arquivo;
    QString tabela;
    QString condicao; // the record's rows
};

Cadastro cadastro(const QString &janela)
{
    if (janela == u"INSTRUTO")
        return {registrations::arquivoInstrutores, QStringLiteral("INSTRUTOR"), QStringLiteral("A1 = '0001'")};
    if (janela == u"CDHORA")
        return {registrations::arquivoHorarios, QStringLiteral("HORA"), QStringLiteral("A1 = 'Inglês' AND A4 = 'T1'")};
    return {agenda::arquivoAgenda, QStringLiteral("TELE"), QStringLiteral("A2 = 'Padaria Sol'")};
}

// The other computer's record under the number: a staff member, the class's other time, the
// contact's other telephone.
int guardaOutro(const QString &janela)
{
    if (janela == u"INSTRUTO")
        return guardaInstrutor(QStringLiteral("Lia Souza"));
    if (janela == u"CDHORA")
        return guardaTurma(QStringLiteral("08:00"));
    return guardaContato(QStringLiteral("3333-7777"));
}

// Arguments: the window, then what is done there ("toma", "muda", "maiusculas", "comenta", "apaga",
// "guarda").
const bool trabalhaLa = OtherComputer::define(QStringLiteral("trabalha"), [](const QStringList &a) {
    const QString janela = a.value(0);
    const QString oQue = a.value(1);
    const Cadastro c = cadastro(janela);
    if (oQue == u"guarda")
        return guardaOutro(janela);
    if (oQue == u"apaga" || oQue == u"toma") {
        {
            platform::Database db(c.arquivo);
            if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.tabela, c.condicao)) || db.rowsAffected() == 0)
                return 1;
        }
        return oQue == u"apaga" ? 0 : guardaOutro(janela);
    }
    if (oQue == u"comenta") {
        const QList<agenda::Contato> linhas = *agenda::leContato(QStringLiteral("Padaria Sol"));
        const agenda::Contato campos = agenda::camposDoContato(linhas);
        return agenda::gravaContato(campos, campos, {primeiraLinha},
                                    {{QStringLiteral("02/12/2026"), QStringLiteral("10:00:00"),
                                      QStringLiteral("Vai fechar amanhã")}})
                       .campos.ok()
                   ? 0
                   : 1;
    }
    if (oQue == u"maiusculas") {
        platform::Database db(c.arquivo);
        return db.exec(QStringLiteral("UPDATE %1 SET A2 = upper(A2) WHERE %2").arg(c.tabela, c.condicao))
                       && db.rowsAffected() > 0
                   ? 0
                   : 1;
    }
    // "muda": the telephone, in each of the three.
    platform::Database db(c.arquivo);
    const QString coluna = janela == u"CDHORA" ? QStringLiteral("A5") : janela == u"INSTRUTO" ? QStringLiteral("A7")
                                                                                                : QStringLiteral("A1");
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = '3333-2222' WHERE %3").arg(c.tabela, coluna, c.condicao))
                   && db.rowsAffected() > 0
               ? 0
               : 1;
});

const QString alterado = QStringLiteral("Este registro foi alterado em outro computador depois que esta janela o "
                                        "mostrou (%1). Nada foi apagado.\n\nDeseja carregá-lo de novo para conferir?");
// The staff member's name another computer stored under the number, which may be a correction.
const QString outroRegistro = QStringLiteral("Outro computador mudou este registro depois que esta janela o mostrou: "
                                             "NOME agora é \"Lia Souza\". Pode ser uma correção ou outro registro "
                                             "gravado com este número. Nada foi apagado.\n\nDeseja carregá-lo para "
                                             "conferir?");
const QString jaApagado = QStringLiteral("Este registro já tinha sido apagado em outro computador depois que esta "
                                         "janela o mostrou. Nada mais foi apagado.");

} // namespace

class ExclusaoCadastrosTest : public QObject, public WindowTest {
    Q_OBJECT

    // Stores the record and opens its window with it loaded, as a person does.
    QWidget *abre(const QString &janela)
    {
        if (janela == u"INSTRUTO") {
            if (guardaInstrutor(QStringLiteral("Rui Lopes")) != 0)
                return nullptr;
            auto *w = open<registrations::INSTRUTO>();
            typeOver(w->A1, QStringLiteral("1"));
            leave(w->A1);
            return w->A2->currentText() == u"Rui Lopes" ? w : nullptr;
        }
        if (janela == u"CDHORA") {
            if (guardaTurma(QStringLiteral("19:00")) != 0)
                return nullptr;
            auto *w = open<registrations::CDHORA>();
            w->A1->setEditText(QStringLiteral("Inglês"));
            typeOver(w->A4, QStringLiteral("T1"));
            leave(w->A4);
            return w->A5->text() == u"19:00" ? w : nullptr;
        }
        if (guardaContato(QStringLiteral("3333-1111")) != 0)
            return nullptr;
        auto *w = open<agenda::TELE>();
        typeOver(w->a2, QStringLiteral("Padaria Sol"));
        leave(w->a2);
        return w->a1->text() == u"3333-1111" ? w : nullptr;
    }

    // The delete command, by its picture button.
    void apaga(const QString &janela)
    {
        click(janela == u"TELE" ? QStringLiteral("SSCommand3") : QStringLiteral("SSCommand5"));
    }

    static QString pergunta(const QString &janela)
    {
        return janela == u"INSTRUTO" ? QStringLiteral("Deseja realmente apagar este cadastro?")
                                     : QStringLiteral("Confirma exclusão?");
    }

    // The telephone box, where each window shows what the other computer changed.
    QString telefoneNaTela(const QString &janela)
    {
        if (janela == u"INSTRUTO")
            return qobject_cast<QLineEdit *>(control(QStringLiteral("A7")))->text();
        if (janela == u"CDHORA")
            return qobject_cast<QLineEdit *>(control(QStringLiteral("A5")))->text();
        return qobject_cast<QLineEdit *>(control(QStringLiteral("a1")))->text();
    }

    static QStringList guardado(const QString &janela, const QString &coluna)
    {
        const Cadastro c = cadastro(janela);
        platform::Database db(c.arquivo);
        return db.texts(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(coluna, c.tabela, c.condicao));
    }

private slots:
    void initTestCase() { registraAsJanelasNoLocalDaEscola(); }
    void init()
    {
        QVERIFY(begin(todosOsArquivos()));
        services().setToday(QDate(2026, 12, 14));
    }
    void cleanup() { finish(); }

    void deletesOnlyTheRecordShown_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("la");       // what the other computer does before the delete
        QTest::addColumn<QString>("campos");   // the fields the message names; "-" when none is asked;
                                               // "outro" when it tells another record under the number
        QTest::addColumn<QStringList>("fica"); // the telephone (INSTRUTO, TELE) or time (CDHORA) stored after
        for (const char *janela : {"INSTRUTO", "CDHORA", "TELE"}) {
            const QString j = QString::fromLatin1(janela);
            const QString outro = j == u"INSTRUTO" ? QStringLiteral("3333-1111") : j == u"CDHORA"
                                                                                      ? QStringLiteral("08:00")
                                                                                      : QStringLiteral("3333-7777");
            // A staff member is told apart by the name; a class and a contact have nothing beyond
            // their key to tell another from their own changed.
            const QString campoDoNumero = j == u"INSTRUTO" ? QStringLiteral("outro") : j == u"CDHORA"
                                                                                         ? QStringLiteral("HORÁRIO DO CURSO")
                                                                                         : QStringLiteral("TELEFONE");
            const QString campoMudado = j == u"INSTRUTO" ? QStringLiteral("FONE RESID.") : j == u"CDHORA"
                                                                                              ? QStringLiteral("HORÁRIO DO CURSO")
                                                                                              : QStringLiteral("TELEFONE");
            QTest::addRow("%s, number taken there", janela) << j << "toma" << campoDoNumero << QStringList{outro};
            QTest::addRow("%s, changed there", janela) << j << "muda" << campoMudado << QStringList{"3333-2222"};
            QTest::addRow("%s, deleted there", janela) << j << "apaga" << "-" << QStringList{};
        }
        // The file compares names letter case aside: the same staff member's name, changed.
        QTest::addRow("INSTRUTO, the name put in capitals there")
            << "INSTRUTO" << "maiusculas" << "NOME" << QStringList{"3333-1111"};
        QTest::addRow("TELE, a comment added there")
            << "TELE" << "comenta" << "COMENTÁRIOS" << QStringList{"3333-1111", "3333-1111"};
    }
    void deletesOnlyTheRecordShown()
    {
        QFETCH(QString, janela);
        QFETCH(QString, la);
        QFETCH(QString, campos);
        QFETCH(QStringList, fica);
        QVERIFY(abre(janela));
        QVERIFY2(services().messages().isEmpty(), qPrintable(services().messageTexts().join(u'\n')));

        // The other computer works while this one's question waits for her answer.
        services().whileAsking([&] { QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("trabalha"), {janela, la}), 0); });
        services().answer(Answer::Yes);
        // Asked to load it again: yes.
        if (campos != u"-")
            services().answer(Answer::Yes);
        apaga(janela);

        const QString coluna = janela == u"INSTRUTO" ? QStringLiteral("A7") : janela == u"CDHORA" ? QStringLiteral("A5")
                                                                                                  : QStringLiteral("A1");
        QCOMPARE(guardado(janela, coluna), fica);
        const QStringList mensagens = services().messageTexts();
        QCOMPARE(mensagens.value(0), pergunta(janela));
        if (campos == u"-") {
            QCOMPARE(mensagens.mid(1), QStringList{jaApagado});
            // The staff register keeps what she saw; the class and contact windows clear, as after
            // any delete of theirs.
            QCOMPARE(telefoneNaTela(janela), janela == u"INSTRUTO" ? QStringLiteral("3333-1111") : QString());
            return;
        }
        QCOMPARE(mensagens.size(), 2);
        if (campos == u"outro") {
            QCOMPARE(mensagens.at(1), outroRegistro);
            QCOMPARE(telefoneNaTela(janela), fica.first());
            return;
        }
        QVERIFY2(mensagens.at(1).startsWith(alterado.section(u'(', 0, 0)), qPrintable(mensagens.at(1)));
        QVERIFY2(mensagens.at(1).contains(campos), qPrintable(mensagens.at(1)));
        // Loaded again: the window shows what is stored now.
        QCOMPARE(telefoneNaTela(janela), fica.first());
    }

    // Her own delete, then another computer stores a new record under the same number, then a
    // second click: the new record stays.
    void aSecondClickDeletesNothing_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("depois"); // the messages of the second click
        QTest::newRow("INSTRUTO") << "INSTRUTO" << QStringList{"Realize a pesquisa, para depois apagar."};
        QTest::newRow("CDHORA") << "CDHORA" << QStringList{"Confirma exclusão?", "Este horário não foi encontrado"};
        QTest::newRow("TELE") << "TELE" << QStringList{"Confirma exclusão?"};
    }
    void aSecondClickDeletesNothing()
    {
        QFETCH(QString, janela);
        QFETCH(QStringList, depois);
        QVERIFY(abre(janela));
        services().answer(Answer::Yes);
        apaga(janela);
        QVERIFY(guardado(janela, QStringLiteral("rowid")).isEmpty());
        const int antes = int(services().messages().size());

        const int novo = janela == u"INSTRUTO" ? guardaInstrutor(QStringLiteral("Lia Souza"))
                         : janela == u"CDHORA" ? guardaTurma(QStringLiteral("08:00"))
                                               : guardaContato(QStringLiteral("3333-7777"));
        QCOMPARE(novo, 0);
        if (depois.contains(pergunta(janela)))
            services().answer(Answer::Yes);
        apaga(janela);
        QCOMPARE(services().messageTexts().mid(antes), depois);
        QCOMPARE(guardado(janela, QStringLiteral("rowid")).size(), 1);
    }

    // A new record, nothing loaded: another computer stores a record under what the window holds
    // while the question waits. Nothing is deleted, and she is told what the window tells of a
    // number or name that holds no record.
    void aNewRecordDeletesNothing_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("fica"); // the telephone (INSTRUTO, TELE) or time (CDHORA) stored after
        QTest::newRow("INSTRUTO") << "INSTRUTO" << QStringList{"Deseja realmente apagar este cadastro?"}
                                  << "3333-1111";
        QTest::newRow("CDHORA") << "CDHORA" << QStringList{"Confirma exclusão?", "Este horário não foi encontrado"}
                                << "08:00";
        QTest::newRow("TELE") << "TELE" << QStringList{"Confirma exclusão?"} << "3333-7777";
    }
    void aNewRecordDeletesNothing()
    {
        QFETCH(QString, janela);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, fica);
        if (janela == u"INSTRUTO") {
            auto *w = open<registrations::INSTRUTO>();
            QCOMPARE(w->A1->text(), QStringLiteral("0001"));
            typeOver(w->A2, QStringLiteral("Rui Lopes"));
        } else if (janela == u"CDHORA") {
            auto *w = open<registrations::CDHORA>();
            w->A1->setEditText(QStringLiteral("Inglês"));
            typeOver(w->A4, QStringLiteral("T1"));
            leave(w->A4);
            typeOver(w->A5, QStringLiteral("19:00"));
        } else {
            auto *w = open<agenda::TELE>();
            typeOver(w->a2, QStringLiteral("Padaria Sol"));
            leave(w->a2);
            typeOver(w->a1, QStringLiteral("3333-1111"));
        }
        QVERIFY(guardado(janela, QStringLiteral("rowid")).isEmpty());
        services().whileAsking(
            [&] { QCOMPARE(OtherComputer::run(folder().path(), QStringLiteral("trabalha"), {janela, "guarda"}), 0); });
        services().answer(Answer::Yes);
        apaga(janela);
        QCOMPARE(services().messageTexts(), mensagens);
        const QString coluna = janela == u"INSTRUTO" ? QStringLiteral("A7") : janela == u"CDHORA" ? QStringLiteral("A5")
                                                                                                  : QStringLiteral("A1");
        QCOMPARE(guardado(janela, coluna), QStringList{fica});
    }
};

VESDRA_TEST_MAIN(ExclusaoCadastrosTest)
#include "tst_exclusao_cadastros.moc"
