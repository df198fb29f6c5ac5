// How a report prints values, and which rows a selection picks.

#include "platform/database.h"
#include "platform/report/selection.h"
#include "platform/report/value_format.h"
#include "report_fixtures.h"
#include "test_folder.h"

#include <QLocale>
#include <QTest>

using namespace platform;

class TestReportValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formats_data();
    void formats();
    void unknownPicturesAreRefused_data();
    void unknownPicturesAreRefused();
    void selectionSql_data();
    void selectionSql();
    void selectionRows_data();
    void selectionRows();
};

void TestReportValues::initTestCase()
{
    // Brazilian Portuguese gives a comma for decimals, a point for grouping and Portuguese month
    // names, which the expected texts below rely on.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// Whole numbers under money-like pictures count centavos, so 123456 prints as 1.234,56. Texts and
// reals are read as reais.
void TestReportValues::formats_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");

    // A null value of string type under money prints nothing, not 0,00.
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    QTest::newRow("centavos, money") << "money" << QVariant(qint64(123456)) << "1.234,56";
    QTest::newRow("centavos, #,##0.00") << "#,##0.00" << QVariant(qint64(50)) << "0,50";
    QTest::newRow("centavos, ###,##0.00 zero") << "###,##0.00" << QVariant(qint64(0)) << "0,00";
    QTest::newRow("centavos, negative") << "money" << QVariant(qint64(-500)) << "-5,00";
    QTest::newRow("centavos, millions") << "money" << QVariant(qint64(123456789)) << "1.234.567,89";
    // With no 0 before the decimal point, 50 centavos print as ",50" without a leading zero,
    // whereas "#,##0.00" gives "0,50".
    QTest::newRow("grid form, half a real") << "###,###.00" << QVariant(qint64(50)) << ",50";
    QTest::newRow("grid form, thousands") << "###,###.00" << QVariant(qint64(123456)) << "1.234,56";
    // "0.00" has no grouping comma, so no thousands point is printed.
    QTest::newRow("plain 0.00") << "0.00" << QVariant(qint64(123456)) << "1234,56";
    // A typed amount with a comma decimal is read as reais: "1250,5" becomes 1.250,50.
    QTest::newRow("amount text as typed") << "money" << QVariant(QStringLiteral("1250,5")) << "1.250,50";
    QTest::newRow("amount text with points") << "###,###.00" << QVariant(QStringLiteral("1.234,5")) << "1.234,50";
    QTest::newRow("staged balance text") << "money" << QVariant(QStringLiteral("-80")) << "-80,00";
    // Text that is not an amount prints exactly as stored.
    QTest::newRow("not an amount prints as stored") << "money" << QVariant(QStringLiteral("a combinar")) << "a combinar";
    QTest::newRow("null amount prints nothing") << "money" << null << "";
    // A real is taken as reais rather than centavos, so 12.5 prints as 12,50.
    QTest::newRow("reais stored as real") << "money" << QVariant(12.5) << "12,50";
    QTest::newRow("ISO date") << "dd/MM/yyyy" << QVariant(QStringLiteral("2024-03-05")) << "05/03/2024";
    QTest::newRow("ISO date and time") << "dd/MM/yyyy" << QVariant(QStringLiteral("2024-03-05T10:20:00"))
                                       << "05/03/2024";
    QTest::newRow("date value") << "dd/MM/yyyy" << QVariant(QDate(2024, 12, 1)) << "01/12/2024";
    QTest::newRow("month names in Portuguese") << "dd 'de' MMMM 'de' yyyy" << QVariant(QStringLiteral("2024-03-05"))
                                               << "05 de março de 2024";
    // Only valid ISO text is reformatted. Day/month text and an impossible ISO date print as
    // stored.
    QTest::newRow("staged day/month text prints as stored") << "dd/MM/yyyy" << QVariant(QStringLiteral("5/12/2026"))
                                                            << "5/12/2026";
    QTest::newRow("impossible ISO date prints as stored") << "dd/MM/yyyy" << QVariant(QStringLiteral("2024-02-30"))
                                                          << "2024-02-30";
    QTest::newRow("booklet number") << "00000" << QVariant(qint64(12)) << "00012";
    // Zero padding never cuts digits: a six-digit number under five zeros prints whole.
    QTest::newRow("number wider than the picture") << "00000" << QVariant(qint64(123456)) << "123456";
    QTest::newRow("number kept as text") << "00000" << QVariant(QStringLiteral("31")) << "00031";
    QTest::newRow("grouped whole number") << "#,##0" << QVariant(qint64(1234567)) << "1.234.567";
    // An empty picture is valid. Text prints as is, dates print as dd/MM/yyyy and reals print with
    // a comma.
    QTest::newRow("text as stored") << "" << QVariant(QStringLiteral("João")) << "João";
    QTest::newRow("date value without picture") << "" << QVariant(QDate(2024, 3, 5)) << "05/03/2024";
    QTest::newRow("real without picture has a comma") << "" << QVariant(2.5) << "2,5";
}

void TestReportValues::formats()
{
    QFETCH(QString, picture);
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    // parse returns nothing for a picture it does not know, so every row here must name one it
    // accepts.
    const std::optional<ValueFormat> format = ValueFormat::parse(picture);
    QVERIFY(format);
    QCOMPARE(format->format(value), printed);
}

void TestReportValues::unknownPicturesAreRefused_data()
{
    QTest::addColumn<QString>("picture");
    // A point-decimal picture, times, an unclosed quote and a currency symbol are all refused
    // rather than printed in some guessed form.
    QTest::newRow("decimal point picture") << "#.##";
    QTest::newRow("time") << "HH:mm";
    QTest::newRow("unclosed quote") << "dd 'de MMMM";
    QTest::newRow("currency") << "R$ #,##0.00";
}

void TestReportValues::unknownPicturesAreRefused()
{
    QFETCH(QString, picture);
    QVERIFY(!ValueFormat::parse(picture));
}

// toSql checks each field against the given columns and writes the column as the table spells it,
// in double quotes. Values become ? placeholders, with params in the same left-to-right order.
void TestReportValues::selectionSql_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("unknownField");

    const QString a1 = QStringLiteral("a1");
    QTest::newRow("empty: every row") << Selection() << "" << QVariantList() << "";
    // "c1" is written as "C1", the spelling in the column list.
    QTest::newRow("equal, column spelt as the table spells it")
        << Selection::equal(QStringLiteral("c1"), QStringLiteral("0005")) << "\"C1\" = ?" << QVariantList{"0005"} << "";
    QTest::newRow("between")
        << Selection::between(QStringLiteral("D3"), QDate(2024, 1, 1), QDate(2024, 1, 31))
        << "\"D3\" BETWEEN ? AND ?" << QVariantList{QDate(2024, 1, 1), QDate(2024, 1, 31)} << "";
    QTest::newRow("like") << Selection::like(QStringLiteral("A2"), QStringLiteral("Jo*")) << "\"A2\" LIKE ?"
                          << QVariantList{"Jo*"} << "";
    // Each && and || adds parentheses. The three values follow the placeholders in order: X, Y,
    // Z*.
    QTest::newRow("and, or")
        << ((Selection::equal(a1, "X") && Selection::equal(QStringLiteral("A2"), "Y"))
            || Selection::like(QStringLiteral("A2"), "Z*"))
        << "((\"A1\" = ? AND \"A2\" = ?) OR \"A2\" LIKE ?)" << QVariantList{"X", "Y", "Z*"} << "";
    // An empty selection on one side of && drops out, leaving only the other condition.
    QTest::newRow("empty side of and") << (Selection() && Selection::equal(a1, "X")) << "\"A1\" = ?"
                                       << QVariantList{"X"} << "";
    // The quote travels as a bound value, and the SQL text holds only the placeholder.
    QTest::newRow("a quote stays a bound value")
        << Selection::equal(a1, QStringLiteral("D'Ávila")) << "\"A1\" = ?" << QVariantList{"D'Ávila"} << "";
    // One unknown field empties both the where text and the params, even though A1 is known. The
    // unknown name is reported as given.
    QTest::newRow("field the table lacks")
        << (Selection::equal(a1, "X") && Selection::equal(QStringLiteral("A1 OR 1=1"), "Y")) << ""
        << QVariantList() << "A1 OR 1=1";
}

void TestReportValues::selectionSql()
{
    QFETCH(Selection, selection);
    QFETCH(QString, where);
    QFETCH(QVariantList, params);
    QFETCH(QString, unknownField);
    // The column list is what names are checked against; any field outside it sets unknownField.
    const Selection::Sql sql = selection.toSql({QStringLiteral("C1"), QStringLiteral("A1"), QStringLiteral("A2"),
                                                QStringLiteral("D3")});
    QCOMPARE(sql.where, where);
    QCOMPARE(sql.params, params);
    QCOMPARE(sql.unknownField, unknownField);
}

// Each row lists, in C1 order, the record numbers of the fixture rows the selection must return
// from the real data file.
void TestReportValues::selectionRows_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QStringList>("numbers");

    const QString name = QStringLiteral("C2");
    // Equality ignores case, including accented capitals, but heeds accents, as the next row
    // shows.
    QTest::newRow("equal ignores case, accented capitals included")
        << Selection::equal(name, QStringLiteral("ZÉLIA PRADO")) << QStringList{"0001"};
    QTest::newRow("equal heeds accents") << Selection::equal(name, QStringLiteral("Zelia Prado")) << QStringList{};
    // "5" is compared as given, so it matches no stored number.
    QTest::newRow("number as text is not the stored number")
        << Selection::equal(QStringLiteral("C1"), QStringLiteral("5")) << QStringList{};
    // Both ends of the range are included.
    QTest::newRow("between dates includes both ends")
        << Selection::between(QStringLiteral("C3"), QDate(1999, 12, 31), QDate(2001, 3, 5))
        << QStringList{"0001", "0002", "0008"};
    // "*" stands for any run of characters and "?" for exactly one.
    QTest::newRow("like with the files' wildcards")
        << Selection::like(name, QStringLiteral("*A ?*")) << QStringList{"0001", "0004", "0011"};
    // "#" stands for a single digit.
    QTest::newRow("like with a digit wildcard")
        << Selection::like(QStringLiteral("C8"), QStringLiteral("13#10-*")) << QStringList{"0001"};
    // A pattern without wildcards behaves like equality, ignoring case.
    QTest::newRow("like without wildcards is equality")
        << Selection::like(name, QStringLiteral("bruno souza")) << QStringList{"0003"};
    QTest::newRow("or") << (Selection::equal(QStringLiteral("C1"), "0003") || Selection::equal(QStringLiteral("C1"), "0010"))
                        << QStringList{"0003", "0010"};
    // "[aá]" matches either letter in that position.
    QTest::newRow("and") << (Selection::like(QStringLiteral("C6"), "*a*") && Selection::like(name, "?[aá]*"))
                         << QStringList{"0004", "0006"};
}

void TestReportValues::selectionRows()
{
    QFETCH(Selection, selection);
    QFETCH(QStringList, numbers);
    TestFolder folder;
    QVERIFY(folder.prepare({fixtures::alunos()}));
    QVERIFY(fixtures::fillAlunos());
    Database db(QStringLiteral("alunos.mdb"));
    const QStringList columns{"C1", "C2", "C3", "C4", "C6", "C7", "C8", "M29", "OBS"};
    const Selection::Sql sql = selection.toSql(columns);
    // ok() must hold here, because every field used is in the column list.
    QVERIFY(sql.ok());
    QString text = QStringLiteral("SELECT C1 FROM ALUNOS");
    // An empty selection adds no WHERE clause, so every row is read.
    if (!sql.where.isEmpty())
        text += QStringLiteral(" WHERE ") + sql.where;
    QStringList found;
    // ORDER BY C1 puts the found numbers in the same order as the expected list.
    for (const Row &row : db.select(text + QStringLiteral(" ORDER BY C1"), sql.params))
        found.append(row.text(QStringLiteral("C1")));
    // The database's status is checked after the loop, so a failed query reports its detail rather
    // than passing off as an empty result.
    QVERIFY2(db.ok(), qPrintable(db.status().detail));
    QCOMPARE(found, numbers);
}

QTEST_MAIN(TestReportValues)
#include "tst_report_values.moc"
