/*
 * Tests the school record kept in table C15 of arquivoEscola. It checks that an Escola survives
 * writing and reading, that a new file holds one empty row, and which row nomeDaEscola and
 * escolaGravada each pick when there are several. It also checks that gravaEscola writes only the
 * fields that differ between the record read and the one saved. Direct SQL through
 * platform::Database changes rows between calls; each such connection lives in its own scope, so
 * it is destroyed before the next call.
 */
#include "platform/database.h"
#include "record_round_trip.h"
#include "shell/records/escola.h"
#include "test_folder.h"

#include <QTest>

// Lets the QTest data column hold an Escola by value.
Q_DECLARE_METATYPE(shell::Escola)

class EscolaTest : public QObject {
    Q_OBJECT

    static QString stored(const QString &column)
    {
        platform::Database db(shell::arquivoEscola);
        // Reads the first row written, ordered by rowid. The column name is spliced into the SQL
        // text because a bound parameter cannot name a column.
        return db.scalar(QStringLiteral("SELECT %1 FROM C15 ORDER BY rowid LIMIT 1").arg(column)).toString();
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<shell::Escola>("row");
        shell::Escola full;
        // Apostrophes, accents and an embedded newline check that quoting and line breaks survive
        // the round trip.
        full.NOME = QStringLiteral("Escola D'Ávila");
        full.FONE = QStringLiteral("(81) 3333-4444");
        full.FAX = QStringLiteral("(81) 3333-4445");
        full.END = QStringLiteral("Rua da Aurora, 12\nFundos");
        full.COMP = QStringLiteral("Sala 3");
        full.BAIRRO = QStringLiteral("Boa Vista");
        full.CIDADE = QStringLiteral("São João d'Aliança");
        full.UF = QStringLiteral("GO");
        full.CEP = QStringLiteral("73760000");
        full.CNPJ = QStringLiteral("11.222.333/0001-81");
        full.EMAIL = QStringLiteral("secretaria@escola.com.br");
        QTest::newRow("every field") << full;
        QTest::newRow("nothing typed") << shell::Escola{};
    }

    void roundTrip()
    {
        QFETCH(shell::Escola, row);
        // The file starts with its one row; the round trip wants the table to itself.
        platform::DataFileSchema schema = shell::esquemaEscola();
        // The DELETE is appended to the last schema step, so it runs after the file's starting row
        // is inserted and verifyRoundTrip finds only the rows it writes.
        schema.steps.last() << QStringLiteral("DELETE FROM C15");
        verifyRoundTrip(schema, shell::tabelaEscola(), row);
    }

    void aNewFileHoldsOneEmptyRow()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaEscola()});
        const platform::ReadResult<std::optional<shell::Escola>> escola = shell::escolaGravada();
        QVERIFY(escola.ok());
        // The one row equals a default Escola, and the name read is an empty string, not nullopt.
        QCOMPARE(escola.value(), std::optional(shell::Escola()));
        QCOMPARE(shell::nomeDaEscola().value(), std::optional(QString()));
    }

    void schoolNameIsTheFirstInAlphabeticalOrder()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaEscola()});
        platform::Database db(shell::arquivoEscola);
        QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola Zeta'")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO C15 (NOME) VALUES ('Água Viva Cursos')")));
        // "Água Viva Cursos" must come before "Escola Zeta". By code unit Á (U+00C1) sorts after
        // E, so the ordering used is not plain code-unit order.
        QCOMPARE(shell::nomeDaEscola()->value_or(QString()), QStringLiteral("Água Viva Cursos"));
        // the window shows the first row written
        QCOMPARE(shell::escolaGravada()->value_or(shell::Escola()).NOME, QStringLiteral("Escola Zeta"));
    }

    // Only the fields that changed since the window read the row are written, so another
    // computer's change to the others survives; a table without a row gets one.
    void schoolDataWritesOnlyWhatChanged()
    {
        TestFolder folder;
        folder.prepare({shell::esquemaEscola()});
        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET NOME = 'Escola', FONE = '1111'")));
        }
        // lida is the record as the window read it, with FONE 1111.
        const shell::Escola lida = shell::escolaGravada()->value_or(shell::Escola());
        {   // another computer changes the telephone meanwhile
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("UPDATE C15 SET FONE = '2222'")));
        }
        shell::Escola nova = lida;
        nova.NOME = QStringLiteral("Escola D'Ávila");
        // Only NOME differs between lida and nova, so only NOME is written. FONE stays 2222 even
        // though both records hold 1111.
        QVERIFY(shell::gravaEscola(lida, nova).ok());
        QCOMPARE(stored(QStringLiteral("NOME")), QStringLiteral("Escola D'Ávila"));
        QCOMPARE(stored(QStringLiteral("FONE")), QStringLiteral("2222"));

        {
            platform::Database db(shell::arquivoEscola);
            QVERIFY(db.exec(QStringLiteral("DELETE FROM C15")));
        }
        // A table with no row reads as nullopt, not as an empty record.
        QCOMPARE(shell::escolaGravada().value(), std::nullopt);
        QCOMPARE(shell::nomeDaEscola().value(), std::nullopt);
        shell::Escola cidade;
        cidade.CIDADE = QStringLiteral("Olinda");
        // With an empty record as the one read and no row in the table, a row is inserted holding
        // CIDADE. Its name then reads as an empty string.
        QVERIFY(shell::gravaEscola({}, cidade).ok());
        QCOMPARE(shell::escolaGravada().value(), std::optional(cidade));
        QCOMPARE(shell::nomeDaEscola().value(), std::optional(QString()));
    }
};

QTEST_GUILESS_MAIN(EscolaTest)
#include "tst_escola.moc"
