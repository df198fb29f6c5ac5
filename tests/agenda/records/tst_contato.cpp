// The agenda's contacts (one row per history line, the name as the only key), its searches and
// the list of follow-up actions.

#include "agenda/records/contato.h"
#include "platform/database.h"
#include "record_round_trip.h"
#include "scripted_services.h"
#include "test_folder.h"

#include <QTest>

using namespace agenda;

namespace {

// Builds a contact with fixed values in every field except the four passed in: A2 takes the name,
// A5 the return date, A1 the telephone and A10 the scheduler, which is empty when not given. a4,
// a7 and a11 stay default, because grava supplies the history lines separately.
Contato contato(const QString &nome, const QDate &retorno, const QString &fone, const QString &agendadoPor = {})
{
    Contato c;
    c.A2 = nome;
    c.A5 = retorno;
    c.Ax1 = QStringLiteral("14:00");
    c.A3 = QStringLiteral("Sr. Paulo");
    c.A1 = fone;
    c.A8 = QStringLiteral("paulo@exemplo.com.br");
    c.A13 = QStringLiteral("Rua Um, 10");
    c.A14 = QStringLiteral("Centro");
    c.A15 = QStringLiteral("Campinas / SP / 13010-000");
    c.A6 = QStringLiteral("INFORMÁTICA BÁSICA");
    c.A9 = QStringLiteral("LIGAR");
    c.A10 = agendadoPor;
    return c;
}

// Makes quantas history lines numbered from 1, each with a date, a time and a comment built from
// its number. For i = 2 the line is "02/03/2024", "10:02:00", "Comentário 2".
QList<LinhaDoHistorico> linhas(int quantas)
{
    QList<LinhaDoHistorico> h;
    for (int i = 1; i <= quantas; ++i)
        h.append({QStringLiteral("0%1/03/2024").arg(i), QStringLiteral("10:0%1:00").arg(i),
                  QStringLiteral("Comentário %1").arg(i)});
    return h;
}

// Counts every row of TELE over all contacts, so a count of 1 after two saves shows that rows were
// replaced and not appended.
int rowCount()
{
    platform::Database db(arquivoAgenda);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM TELE")).toInt();
}

// Fails the test with the status detail unless the save ends in Feita. A QVERIFY2 failure returns
// only from this helper, so the calling test is already marked failed when it goes on.
void grava(const Contato &c, const QList<LinhaDoHistorico> &h)
{
    const ResultadoDaSubstituicao r = substituiContato(c, h);
    QVERIFY2(r.resultado == Substituicao::Feita, qPrintable(r.status.detail));
}

// A query of the bound list, run as the list runs it: the names it lists, in order.
QStringList listados(const ConsultaDeContatos &consulta)
{
    platform::Database db(arquivoAgenda);
    QStringList nomes;
    // Only the A2 column is read, so every query passed here must select it. The list keeps the
    // order the query returns.
    for (const platform::Row &row : db.select(consulta.sql, consulta.parametros))
        nomes << row.text(QStringLiteral("A2"));
    return nomes;
}

} // namespace

// Each test gets a new folder holding the agenda and follow-up schemas, and a new ScriptedServices
// whose recorded problems must be empty at cleanup.
class ContatoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<ScriptedServices> m_services;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_services = std::make_unique<ScriptedServices>();
        QVERIFY(m_folder->prepare({esquemaAgenda(), esquemaProvidencias()}));
    }

    void cleanup()
    {
        // Any problem the scripted services recorded during the test fails it here, listed one per
        // line, before both objects are released.
        QVERIFY2(m_services->problems().isEmpty(), qPrintable(m_services->problems().join(u'\n')));
        m_services.reset();
        m_folder.reset();
    }

    void everyColumnRoundTrips()
    {
        Contato c = contato(QStringLiteral("Padaria Sol"), QDate(2024, 3, 20), QStringLiteral("3232-0000"),
                            QStringLiteral("Ana"));
        c.Ax5 = QStringLiteral("Bia");
        c.a4 = QStringLiteral("15/03/2024");
        c.a7 = QStringLiteral("10:30:00");
        // a11 holds a line break, so a multi-line comment is part of the round trip, along with
        // Ax5 and the three history fields.
        c.a11 = QStringLiteral("Pediu\nproposta");
        verifyRoundTrip(esquemaAgenda(), tabelaContato(), c);
    }

    // One row per line, each repeating the contact's fields, read back in the order saved.
    void aContactIsOneRowPerHistoryLine()
    {
        // A second contact with one history line is stored too, so the read below has to filter by
        // name and not return the whole table.
        const Contato c = contato(QStringLiteral("Padaria Sol"), QDate(2024, 3, 20), QStringLiteral("3232-0000"));
        grava(c, linhas(3));
        grava(contato(QStringLiteral("Outra"), {}, QStringLiteral("1")), linhas(1));
        // The lookup uses the lower-case form of the saved name, so the read matches a name
        // whatever the letter case.
        const platform::ReadResult<QList<Contato>> lido = leContato(QStringLiteral("padaria sol"));
        QVERIFY(lido.ok());
        QCOMPARE(lido->size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each row read must equal the saved contact with only a4, a7 and a11 taken from line
            // i, in the saved order. For example, row 0 carries "01/03/2024", "10:01:00" and
            // "Comentário 1".
            Contato esperado = c;
            esperado.a4 = linhas(3).at(i).a4;
            esperado.a7 = linhas(3).at(i).a7;
            esperado.a11 = linhas(3).at(i).a11;
            QCOMPARE(lido->at(i), esperado);
        }
    }

    void anEmptyCommentAndNoReturnDateAreStoredAsNull()
    {
        // A default QDate and a null comment are passed. The stored row must hold SQL NULL in A5
        // and a11, and reading it back gives an invalid date and an empty string.
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")),
              {{QStringLiteral("01/03/2024"), QStringLiteral("10:00:00"), QString()}});
        platform::Database db(arquivoAgenda);
        const std::optional<platform::Row> row = db.first(QStringLiteral("SELECT A5, a11 FROM TELE"));
        QVERIFY(row);
        QVERIFY(row->isNull(QStringLiteral("A5")));
        QVERIFY(row->isNull(QStringLiteral("a11")));
        const QList<Contato> lido = *leContato(QStringLiteral("Padaria Sol"));
        QCOMPARE(lido.size(), 1);
        QVERIFY(lido.first().a11.isEmpty());
        QVERIFY(!lido.first().A5.isValid());
    }

    // The same name in other letters is the same contact: its rows are replaced, not added to.
    void aSaveReplacesEveryRowOfTheName()
    {
        // Three rows are saved under one spelling, then one line under the upper-case spelling.
        // The second save removes all three and inserts one, leaving a count of 1 and the
        // telephone "2" from the later save.
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")), linhas(3));
        grava(contato(QStringLiteral("PADARIA SOL"), {}, QStringLiteral("2")), linhas(1));
        QCOMPARE(rowCount(), 1);
        QCOMPARE(leContato(QStringLiteral("Padaria Sol"))->first().A1, QStringLiteral("2"));
    }

    void aSaveWithoutHistoryChangesNothing()
    {
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")), linhas(2));
        // An empty history gives SemHistorico and leaves both stored rows and telephone "1"
        // untouched, so a save needs at least one line to replace anything.
        const ResultadoDaSubstituicao r = substituiContato(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("9")), {});
        QCOMPARE(r.resultado, Substituicao::SemHistorico);
        QCOMPARE(rowCount(), 2);
        QCOMPARE(leContato(QStringLiteral("Padaria Sol"))->first().A1, QStringLiteral("1"));
    }

    // An insert refused half-way leaves the contact with the rows it had.
    void aFailedInsertKeepsTheStoredRows()
    {
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")), linhas(2));
        {
            platform::Database db(arquivoAgenda);
            // The trigger aborts any insert whose a11 is "recusado". This connection's scope ends
            // with the block, before the save runs.
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON TELE WHEN NEW.a11 = 'recusado' "
                                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
        }
        QList<LinhaDoHistorico> h = linhas(3);
        // Only the second of three new lines is refused, so the removal of the old rows and the
        // first insert must be undone together. The two original rows, with telephone "1", remain.
        h[1].a11 = QStringLiteral("recusado");
        const ResultadoDaSubstituicao r = substituiContato(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("9")), h);
        QCOMPARE(r.resultado, Substituicao::Falhou);
        const QList<Contato> lido = *leContato(QStringLiteral("Padaria Sol"));
        QCOMPARE(lido.size(), 2);
        QCOMPARE(lido.first().A1, QStringLiteral("1"));
    }

    void aFileLockedElsewhereChangesNothing()
    {
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")), linhas(2));
        // A second connection holding an open transaction keeps the file busy, so both the save
        // and the delete must report DataError::Locked.
        platform::Database other(arquivoAgenda);
        platform::Transaction holding(other);
        QVERIFY(holding.ok());
        const ResultadoDaSubstituicao r = substituiContato(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("9")), linhas(1));
        QCOMPARE(r.resultado, Substituicao::Falhou);
        QCOMPARE(r.status.error, platform::DataError::Locked);
        const platform::WriteResult e = excluiContato(QStringLiteral("Padaria Sol"));
        QCOMPARE(e.status().error, platform::DataError::Locked);
        // Rolling back releases the other connection. The count of 2 shows that neither call
        // changed the stored rows.
        holding.rollback();
        QCOMPARE(rowCount(), 2);
    }

    void aDeleteTakesEveryRowOfTheNameOnly()
    {
        grava(contato(QStringLiteral("Padaria Sol"), {}, QStringLiteral("1")), linhas(3));
        grava(contato(QStringLiteral("Padaria Sol Nascente"), {}, QStringLiteral("2")), linhas(1));
        // Deleting by the upper-case name removes all three rows of "Padaria Sol" but keeps
        // "Padaria Sol Nascente", so the delete matches the whole name, not a prefix.
        QVERIFY(excluiContato(QStringLiteral("PADARIA SOL")).ok());
        QCOMPARE(rowCount(), 1);
        QVERIFY(leContato(QStringLiteral("Padaria Sol"))->isEmpty());
    }

    void theListsOfSearchOne_data()
    {
        QTest::addColumn<int>("consulta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        // The values 0 to 3 match the order of the conditional that picks the query in
        // theListsOfSearchOne.
        enum { Todos, Nome, Telefone, Dia };
        // Listing all puts the contact with no return date first, then goes by date: Álvaro Dias
        // (18/03) comes before the two of 20/03.
        QTest::newRow("all, by return date, no date first")
            << int(Todos) << QString() << QStringList{"Sem Data", "Álvaro Dias", "Bar do Zé", "bar central"};
        // "bar central" comes before "Bar do Zé" because the name order ignores case: "c" sorts
        // before "d".
        QTest::newRow("name prefix, any case, by name") << int(Nome) << "BAR" << QStringList{"bar central", "Bar do Zé"};
        // A name search matches from the start only. "Zé" inside "Bar do Zé" is not found, while
        // "*Zé" below lets the user's wildcard reach it.
        QTest::newRow("name from the middle finds nothing") << int(Nome) << "Zé" << QStringList{};
        QTest::newRow("the user's wildcard acts") << int(Nome) << "*Zé" << QStringList{"Bar do Zé"};
        // "ÁLV" finds "Álvaro Dias", so the case folding also covers accented capitals.
        QTest::newRow("accented capitals") << int(Nome) << "ÁLV" << QStringList{"Álvaro Dias"};
        QTest::newRow("empty name lists every contact")
            << int(Nome) << QString() << QStringList{"Álvaro Dias", "bar central", "Bar do Zé", "Sem Data"};
        // "32" matches 3200-1111 and 3299-0000 but not 3100-0000 or 9999-0000. Bar do Zé comes
        // first because its number is lower.
        QTest::newRow("telephone prefix, by telephone") << int(Telefone) << "32" << QStringList{"Bar do Zé", "bar central"};
        QTest::newRow("the day, by telephone") << int(Dia) << "2024-03-20" << QStringList{"Bar do Zé", "bar central"};
        QTest::newRow("a day without contacts") << int(Dia) << "2024-03-21" << QStringList{};
    }

    void theListsOfSearchOne()
    {
        QFETCH(int, consulta);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        // The contacts get 3, 2, 1 and 2 history lines, yet each name is expected once, so every
        // query lists one row per contact, not one per line.
        grava(contato(QStringLiteral("Bar do Zé"), QDate(2024, 3, 20), QStringLiteral("3200-1111")), linhas(3));
        grava(contato(QStringLiteral("bar central"), QDate(2024, 3, 20), QStringLiteral("3299-0000")), linhas(2));
        grava(contato(QStringLiteral("Álvaro Dias"), QDate(2024, 3, 18), QStringLiteral("9999-0000")), linhas(1));
        grava(contato(QStringLiteral("Sem Data"), {}, QStringLiteral("3100-0000")), linhas(2));
        const ConsultaDeContatos q = consulta == 0   ? todosOsContatos()
                                     : consulta == 1 ? contatosPeloNome(texto)
                                     : consulta == 2 ? contatosPeloTelefone(texto)
                                                     : contatosDoDia(QDate::fromString(texto, Qt::ISODate));
        const QStringList achados = listados(q);
        if (consulta == 0) // the two of the same day may come in either order
            QCOMPARE(QSet<QString>(achados.begin(), achados.end()), QSet<QString>(nomes.begin(), nomes.end()));
        else
            QCOMPARE(achados, nomes);
        // Whatever the order within 20/03, the undated contact must come first and Álvaro Dias
        // second.
        if (consulta == 0) {
            QCOMPARE(achados.first(), QStringLiteral("Sem Data"));
            QCOMPARE(achados.at(1), QStringLiteral("Álvaro Dias"));
        }
    }

    void searchTwoByPeriodAndScheduler()
    {
        // The scheduler is written as Ana, ana, ANA and "Ana Maria" around the period 01/03 to
        // 31/03. Only Início and Fim fall inside the period with a case-insensitive match on
        // "Ana".
        grava(contato(QStringLiteral("Antes"), QDate(2024, 2, 29), QStringLiteral("1"), QStringLiteral("Ana")), linhas(1));
        grava(contato(QStringLiteral("Início"), QDate(2024, 3, 1), QStringLiteral("2"), QStringLiteral("ana")), linhas(3));
        grava(contato(QStringLiteral("Fim"), QDate(2024, 3, 31), QStringLiteral("3"), QStringLiteral("ANA")), linhas(2));
        grava(contato(QStringLiteral("Outra pessoa"), QDate(2024, 3, 10), QStringLiteral("4"), QStringLiteral("Bia")),
              linhas(1));
        grava(contato(QStringLiteral("Ana Sem Data"), {}, QStringLiteral("5"), QStringLiteral("Ana")), linhas(1));
        grava(contato(QStringLiteral("Sobrenome"), QDate(2024, 3, 10), QStringLiteral("6"), QStringLiteral("Ana Maria")),
              linhas(1));

        const platform::ReadResult<QList<ContatoAgendado>> achados =
            contatosAgendados(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Ana"));
        QVERIFY(achados.ok());
        QCOMPARE(achados->size(), 2); // one line per contact, both ends of the period included
        // Fim (31/03) comes before Início (01/03). Each entry carries the date, time, name, A3,
        // telephone and A9 of the contact.
        QCOMPARE(achados->at(0),
                 (ContatoAgendado{QDate(2024, 3, 31), QStringLiteral("14:00"), QStringLiteral("Fim"),
                                  QStringLiteral("Sr. Paulo"), QStringLiteral("3"), QStringLiteral("LIGAR")}));
        QCOMPARE(achados->at(1).A2, QStringLiteral("Início"));

        // "Ana*" adds "Sobrenome", scheduled by "Ana Maria" on 10/03, giving 3. Ana Sem Data stays
        // out because it has no date.
        QCOMPARE(contatosAgendados(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Ana*"))->size(), 3);
        // A period given end-first finds nothing; the dates are not swapped.
        QVERIFY(contatosAgendados(QDate(2024, 3, 31), QDate(2024, 3, 1), QStringLiteral("Ana"))->isEmpty());
        QVERIFY(contatosAgendados(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Carla"))->isEmpty());
    }

    void theFollowUpActions()
    {
        QVERIFY(incluiProvidencia(QStringLiteral("ligar de novo")).ok());
        QVERIFY(incluiProvidencia(QStringLiteral("enviar proposta")).ok());
        // Actions are stored in upper case and listed alphabetically.
        QCOMPARE(*listaProvidencias(), (QStringList{"ENVIAR PROPOSTA", "LIGAR DE NOVO"}));
        // The check compares the whole text and ignores case, so "ligar" on its own is not found.
        QVERIFY(*existeProvidencia(QStringLiteral("Ligar De Novo")));
        QVERIFY(!*existeProvidencia(QStringLiteral("ligar")));
        // Another computer added the same action meanwhile: still one row, and no fault.
        QVERIFY(incluiProvidencia(QStringLiteral("Ligar de novo")).ok());
        QCOMPARE(listaProvidencias()->size(), 2);
        QVERIFY(excluiProvidencia(QStringLiteral("ligar de novo")).ok());
        QCOMPARE(*listaProvidencias(), QStringList{"ENVIAR PROPOSTA"});
    }

    void theSearchesUseTheirIndexes()
    {
        platform::Database db(arquivoAgenda);
        // Collects the detail column of SQLite's EXPLAIN QUERY PLAN for the statement, one line
        // per plan step.
        const auto plano = [&db](const QString &sql, const QVariantList &valores) {
            QString texto;
            for (const platform::Row &row : db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores))
                texto += row.text(QStringLiteral("detail")) + u'\n';
            return texto;
        };
        // The exact-name lookup must name the TELE_A2 index in its plan, and the day query must
        // name TELE_A5.
        QVERIFY(plano(QStringLiteral("SELECT * FROM TELE WHERE A2 = ?"), {QStringLiteral("x")}).contains(u"TELE_A2"));
        const ConsultaDeContatos dia = contatosDoDia(QDate(2024, 3, 1));
        QVERIFY(plano(dia.sql, dia.parametros).contains(u"TELE_A5"));
    }
};

QTEST_MAIN(ContatoTest)
#include "tst_contato.moc"
