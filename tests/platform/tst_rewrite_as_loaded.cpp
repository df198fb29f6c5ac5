/*
 * Tests rewriting a record as it was loaded: a window keeps the record it loaded plus its own
 * edits while another computer, run through OtherComputer::run, changes, deletes or replaces the
 * stored row, and the merge decides per column what to write, keep, ask about or refuse. The table
 * is keyed by NUMERO; init gives every test a fresh folder holding one stored record, and com
 * applies "NAME=value" edits to a record. Merges are checked in memory first, then whole saves,
 * their options, repeated tries and deletes against the file.
 */
#include "other_computer.h"
#include "platform/database.h"
#include "platform/record_table.h"
#include "platform/rewrite_as_loaded.h"
#include "test_folder.h"

#include <QTest>

using platform::AsLoaded;
using platform::Column;
using platform::Database;
using platform::Money;

namespace {

struct Ficha {
    QString NUMERO;
    QString NOME;
    QString FONE;
    QString CIDADE;
    QDate DATA;
    std::optional<Money> VALOR;
    std::optional<Money> MENSAL; // MENSAL × PARCELAS makes TOTAL: one group
    QString PARCELAS;
    std::optional<Money> TOTAL;

    friend bool operator==(const Ficha &, const Ficha &) = default;
};

const platform::RecordTable<Ficha> &tabelaFicha()
{
    // NOME is the identifying column, VALOR is neverMerged on its own, and MENSAL, PARCELAS and
    // TOTAL share the group curso; the merge rows show an amount changed there being refused, and
    // a group refused only beside a change to the same group here.
    static const platform::RecordTable<Ficha> tabela{
        QStringLiteral("ficha.mdb"),
        QStringLiteral("F"),
        {
            {"NUMERO", &Ficha::NUMERO},
            Column<Ficha>("NOME", &Ficha::NOME).identifying(),
            {"FONE", &Ficha::FONE},
            {"CIDADE", &Ficha::CIDADE},
            {"DATA", &Ficha::DATA},
            Column<Ficha>("VALOR", &Ficha::VALOR).neverMerged(),
            Column<Ficha>("MENSAL", &Ficha::MENSAL).neverMerged("curso"),
            Column<Ficha>("PARCELAS", &Ficha::PARCELAS).neverMerged("curso"),
            Column<Ficha>("TOTAL", &Ficha::TOTAL).neverMerged("curso"),
        }};
    return tabela;
}

// The key columns passed to every read, rewrite and delete; aTwinUnderTheSameNumberStays shows the
// file itself accepts two rows with the same NUMERO.
const QStringList chave{QStringLiteral("NUMERO")};

// The one row init stores; its NUMERO '0001' is what the other computer's delete statements match.
Ficha fichaGuardada()
{
    return {QStringLiteral("0001"), QStringLiteral("Ana"),           QStringLiteral("3333-1111"),
            QStringLiteral("Recife"), QDate(2026, 3, 1), Money::fromUnits(15000),
            Money::fromUnits(10000),  QStringLiteral("4"),          Money::fromUnits(40000)};
}

// "FONE=2222;VALOR=18000" over a record: texts as they are, the date ISO, the amount in centavos.
Ficha com(Ficha f, const QString &mudancas)
{
    // Each edit splits at its first '=' and the rest, even empty, is the value; an unlisted name
    // is ignored. So "FONE=;VALOR=" blanks FONE and makes VALOR absent, while an empty MENSAL or
    // TOTAL becomes zero units.
    for (const QString &m : mudancas.split(u';', Qt::SkipEmptyParts)) {
        const QString nome = m.section(u'=', 0, 0);
        const QString valor = m.section(u'=', 1);
        if (nome == u"NOME")
            f.NOME = valor;
        else if (nome == u"FONE")
            f.FONE = valor;
        else if (nome == u"CIDADE")
            f.CIDADE = valor;
        else if (nome == u"DATA")
            f.DATA = QDate::fromString(valor, Qt::ISODate);
        else if (nome == u"VALOR")
            f.VALOR = valor.isEmpty() ? std::nullopt : std::optional(Money::fromUnits(valor.toLongLong()));
        else if (nome == u"MENSAL")
            f.MENSAL = Money::fromUnits(valor.toLongLong());
        else if (nome == u"PARCELAS")
            f.PARCELAS = valor;
        else if (nome == u"TOTAL")
            f.TOTAL = Money::fromUnits(valor.toLongLong());
    }
    return f;
}

// Reads the row under fichaGuardada's key through a new Database; a failed read and a missing row
// both give nullopt.
std::optional<Ficha> fichaNoArquivo()
{
    Database db(tabelaFicha().file);
    const platform::ReadResult<std::optional<Ficha>> lida =
        platform::readByKey(db, tabelaFicha(), chave, fichaGuardada());
    return lida.ok() ? *lida : std::nullopt;
}

// The other computer: changes the record by its own save, or deletes it.
const bool mudaLa = OtherComputer::define(QStringLiteral("muda"), [](const QStringList &args) {
    // Takes the row as now stored both as what was loaded and as the base for the edits in
    // args[0], so the rewrite starts from the file's own values; exit code 0 reports success to
    // the test.
    const Ficha agora = *fichaNoArquivo();
    return platform::rewriteAsLoaded(tabelaFicha(), chave, agora, com(agora, args.value(0))).ok() ? 0 : 1;
});
const bool apagaLa = OtherComputer::define(QStringLiteral("apaga"), [](const QStringList &) {
    Database db(tabelaFicha().file);
    return db.exec(QStringLiteral("DELETE FROM F WHERE NUMERO = '0001'")) ? 0 : 1;
});

// Deletes it and saves another record, which takes its number as a new record would.
const bool trocaLa = OtherComputer::define(QStringLiteral("troca"), [](const QStringList &args) {
    // The two statements run in order on one Database and a failed delete skips the insert; the
    // new row is fichaGuardada with args[0] applied, so it reuses NUMERO '0001'.
    Database db(tabelaFicha().file);
    return db.exec(QStringLiteral("DELETE FROM F WHERE NUMERO = '0001'"))
                   && db.exec(tabelaFicha().insertStatement(), tabelaFicha().values(com(fichaGuardada(), args.value(0))))
               ? 0
               : 1;
});

} // namespace

Q_DECLARE_METATYPE(AsLoaded)

class RewriteAsLoadedTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace destroys the previous folder before making a new one, so each test function and
        // data row gets its own folder, where the table is created and fichaGuardada stored.
        m_pasta.emplace();
        Database db(tabelaFicha().file, Database::Open::CreateIfMissing);
        QVERIFY(db.exec(tabelaFicha().createStatement()));
        QVERIFY(db.exec(tabelaFicha().insertStatement(), tabelaFicha().values(fichaGuardada())));
    }

    void mergesColumnByColumn_data()
    {
        // aqui holds the edits made here and la those made on the other computer; the four lists
        // are the columns Merge reports as written from here, kept from the other side, changed on
        // both and refused, and fica is the expected merged record as edits over the loaded one.
        QTest::addColumn<QString>("aqui");
        QTest::addColumn<QString>("la");
        QTest::addColumn<QStringList>("escritas");
        QTest::addColumn<QStringList>("mantidas");
        QTest::addColumn<QStringList>("ambas");
        QTest::addColumn<QStringList>("recusadas");
        QTest::addColumn<QString>("fica");

        const QStringList nada;
        QTest::newRow("only here") << "FONE=2222" << "" << QStringList{"FONE"} << nada << nada << nada << "FONE=2222";
        QTest::newRow("different fields")
            << "CIDADE=Olinda" << "FONE=2222" << QStringList{"CIDADE"} << QStringList{"FONE"} << nada << nada
            << "CIDADE=Olinda;FONE=2222";
        QTest::newRow("same field, other values")
            << "FONE=2222" << "FONE=9999" << QStringList{"FONE"} << nada << QStringList{"FONE"} << nada << "FONE=2222";
        // Both sides made the same change, so the column is neither written nor reported as
        // changed on both.
        QTest::newRow("same field, same value") << "FONE=2222" << "FONE=2222" << nada << nada << nada << nada
                                                << "FONE=2222";
        QTest::newRow("a date there, a name here")
            << "NOME=Ana Maria" << "DATA=2026-04-01" << QStringList{"NOME"} << QStringList{"DATA"} << nada << nada
            << "NOME=Ana Maria;DATA=2026-04-01";
        QTest::newRow("an amount changed there is never merged")
            << "NOME=Ana Maria" << "VALOR=18000" << QStringList{"NOME"} << nada << nada << QStringList{"VALOR"}
            << "NOME=Ana Maria;VALOR=18000";
        QTest::newRow("an amount changed only here is written")
            << "VALOR=16000" << "FONE=2222" << QStringList{"VALOR"} << QStringList{"FONE"} << nada << nada
            << "VALOR=16000;FONE=2222";
        // Before '|': the record as loaded, over the one stored.
        QTest::newRow("blank when loaded, filled here")
            << "FONE=;VALOR=|FONE=2222;VALOR=16000" << "CIDADE=Olinda" << QStringList{"FONE", "VALOR"}
            << QStringList{"CIDADE"} << nada << nada << "FONE=2222;VALOR=16000;CIDADE=Olinda";
        // A group of amounts is refused only beside a change of the same group here.
        QTest::newRow("a group changed there, left alone here, is kept")
            << "NOME=Ana Maria" << "MENSAL=12000;TOTAL=48000" << QStringList{"NOME"}
            << QStringList{"MENSAL", "TOTAL"} << nada << nada << "NOME=Ana Maria;MENSAL=12000;TOTAL=48000";
        // TOTAL changed on both sides with different values is refused rather than asked, like
        // MENSAL changed only there; only PARCELAS is written, and the merged record carries the
        // other side's MENSAL and TOTAL.
        QTest::newRow("a group changed there and another column of it here is refused")
            << "PARCELAS=5;TOTAL=50000" << "MENSAL=12000;TOTAL=48000" << QStringList{"PARCELAS"} << nada
            << nada << QStringList{"MENSAL", "TOTAL"} << "PARCELAS=5;MENSAL=12000;TOTAL=48000";
        QTest::newRow("the same column of a group both changed is refused, not asked")
            << "MENSAL=11000" << "MENSAL=12000" << nada << nada << nada << QStringList{"MENSAL"}
            << "MENSAL=12000";
        QTest::newRow("a group changed here only is written")
            << "PARCELAS=5;TOTAL=50000" << "FONE=2222" << QStringList{"PARCELAS", "TOTAL"} << QStringList{"FONE"}
            << nada << nada << "PARCELAS=5;TOTAL=50000;FONE=2222";
        // Group curso and the lone VALOR do not count against each other: MENSAL from here is
        // written while VALOR from there is refused, yet the merged record carries both values.
        QTest::newRow("a group changed here does not refuse a lone amount's")
            << "MENSAL=11000" << "VALOR=18000" << QStringList{"MENSAL"} << nada << nada << QStringList{"VALOR"}
            << "MENSAL=11000;VALOR=18000";
        QTest::newRow("a lone amount changed here does not refuse a group's")
            << "VALOR=16000" << "TOTAL=48000" << QStringList{"VALOR"} << QStringList{"TOTAL"} << nada << nada
            << "VALOR=16000;TOTAL=48000";
    }
    void mergesColumnByColumn()
    {
        QFETCH(QString, aqui);
        QFETCH(QString, la);
        // Without a '|' the loaded record is fichaGuardada itself and section(-1) keeps the whole
        // string; with one, the edits before it build the loaded record. E.g.
        // "FONE=;VALOR=|FONE=2222;VALOR=16000" loads FONE blank and VALOR absent, then fills both
        // here.
        const Ficha carregada = com(fichaGuardada(), aqui.contains(u'|') ? aqui.section(u'|', 0, 0) : QString());
        aqui = aqui.section(u'|', -1);
        // The loaded record, the one edited here and the one stored there are all built over
        // carregada, so only the columns named in aqui or la differ between them.
        const platform::Merge<Ficha> m =
            tabelaFicha().merge(carregada, com(carregada, aqui), com(carregada, la));
        QTEST(m.written, "escritas");
        QTEST(m.keptFromOther, "mantidas");
        QTEST(m.bothChanged, "ambas");
        QTEST(m.refused, "recusadas");
        QFETCH(QString, fica);
        QCOMPARE(m.record, com(carregada, fica));
    }

    // The window loaded the record; another computer saves or deletes it before this window's save.
    void savesOverAnotherComputersSave_data()
    {
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("la");
        QTest::addColumn<QString>("aqui");
        QTest::addColumn<AsLoaded>("resultado");
        QTest::addColumn<QString>("fica"); // over the record as first stored; "-" when gone

        QTest::newRow("other field kept") << "muda" << "FONE=2222" << "CIDADE=Olinda" << AsLoaded::Written
                                          << "FONE=2222;CIDADE=Olinda";
        QTest::newRow("same field asked") << "muda" << "FONE=2222" << "FONE=7777" << AsLoaded::BothChanged
                                          << "FONE=2222";
        QTest::newRow("amount changed there refused")
            << "muda" << "VALOR=18000" << "NOME=Ana Maria" << AsLoaded::Refused << "VALOR=18000";
        QTest::newRow("deleted, not written back") << "apaga" << "" << "CIDADE=Olinda" << AsLoaded::Deleted << "-";
    }
    void savesOverAnotherComputersSave()
    {
        QFETCH(QString, passo);
        QFETCH(QString, la);
        QFETCH(QString, aqui);
        // Loaded before the other computer acts, so the rewrite below meets a stored row that has
        // moved on since carregada.
        const Ficha carregada = *fichaNoArquivo();
        QCOMPARE(OtherComputer::run(m_pasta->path(), passo, {la}), 0);

        const platform::RewriteResult<Ficha> r =
            platform::rewriteAsLoaded(tabelaFicha(), chave, carregada, com(carregada, aqui));
        QTEST(r.outcome, "resultado");
        // The status stays ok in every row, so BothChanged, Refused and Deleted are outcomes, not
        // errors.
        QVERIFY(r.status.ok());
        QFETCH(QString, fica);
        if (fica == u"-")
            QVERIFY(!fichaNoArquivo());
        else
            QCOMPARE(fichaNoArquivo(), std::optional(com(fichaGuardada(), fica)));
    }

    // The options of a save whose record is not wholly the window's, each with the other computer
    // saving first: `la` over the stored record (or "troca:" a new record under the number).
    void rewritesWithItsOptions_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("la");
        QTest::addColumn<QString>("aqui");
        QTest::addColumn<AsLoaded>("resultado");
        QTest::addColumn<QString>("fica"); // over the record as first stored

        // asStored names CIDADE: the other side's Olinda stays although this window changed CIDADE
        // too, and FONE from here is still written.
        QTest::newRow("a column kept as stored, changed on both")
            << "asStored" << "CIDADE=Olinda" << "CIDADE=Paulista;FONE=2222" << AsLoaded::Written
            << "CIDADE=Olinda;FONE=2222";
        // sameRecord compares NOME with the loaded record; the row now under '0001' is named Bia,
        // so the save reports Deleted and leaves Bia's row as it is.
        QTest::newRow("a number another record took counts as deleted")
            << "sameRecord" << "troca:NOME=Bia" << "FONE=2222" << AsLoaded::Deleted << "NOME=Bia";
        QTest::newRow("the same record under the number is written")
            << "sameRecord" << "CIDADE=Olinda" << "FONE=2222" << AsLoaded::Written << "CIDADE=Olinda;FONE=2222";
        // beforeMerge fails, so fica is empty: the stored row must still be exactly fichaGuardada.
        QTest::newRow("a read before the merge that fails writes nothing")
            << "beforeMerge" << "" << "FONE=2222" << AsLoaded::Failed << "";
        // beforeWrite sees the merged record and appends its CIDADE to NOME, adding NOME to the
        // written list; the expected row holds the altered NOME.
        QTest::newRow("a column that follows the merged record")
            << "beforeWrite" << "CIDADE=Olinda" << "FONE=2222" << AsLoaded::Written
            << "CIDADE=Olinda;FONE=2222;NOME=Ana (Olinda)";
    }
    void rewritesWithItsOptions()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, la);
        QFETCH(QString, aqui);
        const Ficha carregada = *fichaNoArquivo();
        // mid(6) drops the six-character "troca:" prefix, leaving the edits for the new record.
        if (la.startsWith(u"troca:"))
            QCOMPARE(OtherComputer::run(m_pasta->path(), QStringLiteral("troca"), {la.mid(6)}), 0);
        else if (!la.isEmpty())
            QCOMPARE(OtherComputer::run(m_pasta->path(), QStringLiteral("muda"), {la}), 0);

        platform::RewriteOptions<Ficha> opcoes;
        if (opcao == u"asStored")
            opcoes.asStored = {QStringLiteral("CIDADE")};
        else if (opcao == u"sameRecord")
            opcoes.sameRecord = [&](const Ficha &f) { return f.NOME == carregada.NOME; };
        else if (opcao == u"beforeMerge")
            opcoes.beforeMerge = [](Database &, const Ficha &, Ficha &, Ficha &, platform::DataStatus &status) {
                status = platform::DataStatus{platform::DataError::Missing, QStringLiteral("contagem")};
                return false;
            };
        else
            opcoes.beforeWrite = [](platform::RewriteResult<Ficha> &r) {
                // With la "CIDADE=Olinda" the merged CIDADE is Olinda, so NOME becomes "Ana
                // (Olinda)".
                r.merge.record.NOME += QStringLiteral(" (%1)").arg(r.merge.record.CIDADE);
                r.merge.written << QStringLiteral("NOME");
            };
        Database db(tabelaFicha().file);
        // The same db goes to the wrapper and to the rewrite inside the lambda; beforeMerge
        // receives a Database reference, so it can read through that connection.
        const platform::RewriteResult<Ficha> r =
            platform::rewriteInOwnTransaction<Ficha>(db, [&] {
                return platform::rewriteAsLoaded(db, tabelaFicha(), chave, carregada, com(carregada, aqui), opcoes);
            });
        QTEST(r.outcome, "resultado");
        QFETCH(QString, fica);
        QCOMPARE(fichaNoArquivo(), std::optional(com(fichaGuardada(), fica)));
    }

    // Her answer to a field both changed is taken into the next try, which writes it; a field
    // changed once more meanwhile is asked again.
    void anAnswerIsTakenIntoTheNextTry()
    {
        const platform::RecordTable<Ficha> &t = tabelaFicha();
        Ficha carregada = *fichaNoArquivo();
        // minha edits FONE and CIDADE while the other side changes only FONE, so FONE alone comes
        // back as changed on both.
        const Ficha minha = com(carregada, QStringLiteral("FONE=7777;CIDADE=Olinda"));
        QCOMPARE(OtherComputer::run(m_pasta->path(), QStringLiteral("muda"), {QStringLiteral("FONE=2222")}), 0);

        platform::RewriteResult<Ficha> r = platform::rewriteAsLoaded(t, chave, carregada, minha);
        QCOMPARE(r.outcome, AsLoaded::BothChanged);
        QCOMPARE(r.merge.bothChanged, QStringList{QStringLiteral("FONE")});
        // taking brings the stored values of the bothChanged columns from r.stored into carregada,
        // standing for her answer; the next try then sees FONE as changed only here unless the
        // stored FONE moves again.
        carregada = t.taking(carregada, *r.stored, r.merge.bothChanged);

        QCOMPARE(OtherComputer::run(m_pasta->path(), QStringLiteral("muda"), {QStringLiteral("FONE=3333")}), 0);
        // The stored FONE moved from 2222 to 3333 after the answer, so it differs from carregada
        // again and is asked once more.
        r = platform::rewriteAsLoaded(t, chave, carregada, minha);
        QCOMPARE(r.outcome, AsLoaded::BothChanged);
        carregada = t.taking(carregada, *r.stored, r.merge.bothChanged);

        // Nothing changed since the last answer, so every column minha changed is written and the
        // row equals minha.
        r = platform::rewriteAsLoaded(t, chave, carregada, minha);
        QCOMPARE(r.outcome, AsLoaded::Written);
        QCOMPARE(fichaNoArquivo(), std::optional(minha));
    }

    // The window showed the record; another computer works on it before the delete. Only the record
    // she saw is deleted; any other is left as stored, and the columns that differ are named.
    void deletesOnlyTheRecordShown_data()
    {
        QTest::addColumn<QString>("passo"); // "" when the other computer does nothing
        QTest::addColumn<QString>("la");
        QTest::addColumn<QStringList>("semComparar");
        QTest::addColumn<AsLoaded>("resultado");
        QTest::addColumn<QStringList>("diferentes");
        QTest::addColumn<QString>("fica"); // over the record as first stored; "-" when gone

        const QStringList nada;
        QTest::newRow("as shown: deleted") << "" << "" << nada << AsLoaded::Written << nada << "-";
        QTest::newRow("a phone changed there: kept")
            << "muda" << "FONE=2222" << nada << AsLoaded::Refused << QStringList{"FONE"} << "FONE=2222";
        QTest::newRow("an amount changed there: kept")
            << "muda" << "VALOR=18000" << nada << AsLoaded::Refused << QStringList{"VALOR"} << "VALOR=18000";
        // The row under the number now has another NOME, the identifying column, so it counts as
        // another record: Taken, not Refused, though both differing columns are still named.
        QTest::newRow("its number taken by a new record: kept")
            << "troca" << "NOME=Bruno;VALOR=50000" << nada << AsLoaded::Taken << QStringList{"NOME", "VALOR"}
            << "NOME=Bruno;VALOR=50000";
        // The file compares names letter case aside: a name only put in capitals is this record's,
        // changed; one spelt otherwise may be a correction or another record.
        QTest::newRow("its name put in capitals there: changed")
            << "muda" << "NOME=ANA" << nada << AsLoaded::Refused << QStringList{"NOME"} << "NOME=ANA";
        QTest::newRow("its name spelt otherwise there: told apart")
            << "muda" << "NOME=Anna" << nada << AsLoaded::Taken << QStringList{"NOME"} << "NOME=Anna";
        // Nothing tells a record stored again under the number with the same name from its own
        // changed.
        QTest::newRow("stored again with the same name: changed")
            << "troca" << "VALOR=50000" << nada << AsLoaded::Refused << QStringList{"VALOR"} << "VALOR=50000";
        QTest::newRow("already deleted there") << "apaga" << "" << nada << AsLoaded::Deleted << nada << "-";
        // DATA changed there but is left out by semComparar, so the row counts as the one shown
        // and is deleted.
        QTest::newRow("a column left out of the comparison")
            << "muda" << "DATA=2026-05-02" << QStringList{"DATA"} << AsLoaded::Written << nada << "-";
    }
    void deletesOnlyTheRecordShown()
    {
        QFETCH(QString, passo);
        QFETCH(QString, la);
        QFETCH(QStringList, semComparar);
        const Ficha mostrada = *fichaNoArquivo();
        if (!passo.isEmpty())
            QCOMPARE(OtherComputer::run(m_pasta->path(), passo, {la}), 0);

        const platform::RewriteResult<Ficha> r = platform::deleteAsLoaded(tabelaFicha(), chave, mostrada, semComparar);
        QTEST(r.outcome, "resultado");
        QTEST(r.merge.refused, "diferentes");
        QVERIFY(r.status.ok());
        QFETCH(QString, fica);
        if (fica == u"-") {
            QVERIFY(!fichaNoArquivo());
        } else {
            QCOMPARE(fichaNoArquivo(), std::optional(com(fichaGuardada(), fica)));
            // When the row stays, r.stored is the row as now in the file.
            QCOMPARE(r.stored, fichaNoArquivo());
        }
    }

    // Two rows under one number (an old file's): the one shown goes, the other stays.
    void aTwinUnderTheSameNumberStays()
    {
        {
            // Adds a second row under '0001', named Bruno, which NUMERO alone cannot tell from
            // Ana's.
            Database db(tabelaFicha().file);
            QVERIFY(db.exec(tabelaFicha().insertStatement(),
                            tabelaFicha().values(com(fichaGuardada(), QStringLiteral("NOME=Bruno")))));
        }
        const platform::RewriteResult<Ficha> r = platform::deleteAsLoaded(tabelaFicha(), chave, fichaGuardada());
        QCOMPARE(r.outcome, AsLoaded::Written);
        QCOMPARE(fichaNoArquivo(), std::optional(com(fichaGuardada(), QStringLiteral("NOME=Bruno"))));
    }

private:
    // Holds the folder of the running test; optional so init can replace it with a fresh one.
    std::optional<TestFolder> m_pasta;
};

VESDRA_TEST_MAIN(RewriteAsLoadedTest)
#include "tst_rewrite_as_loaded.moc"
