/*
 * Checks two things: platform::likeMatch on its own, and text comparison inside the engine. The
 * engine tests each open a fresh TestFolder, prepare one-column table N from names(), insert with
 * fill and read back through column. likeMatch_data sets out the wildcard language: * for any run,
 * ? for one character, # for one digit, [set], [!set] and [a-e] ranges, with % taken literally.
 * The engine tests then check that equality, LIKE, GROUP BY, ORDER BY and the PT collation follow
 * the same rules as likeMatch and compareText.
 */
#include "platform/database.h"
#include "platform/text_matching.h"
#include "test_folder.h"

#include <QTest>

using platform::Database;

// Texts inside the data files compare as the school's data always did: letter case ignored,
// accented capitals included, accents heeded, Portuguese order.
class TextMatching : public QObject {
    Q_OBJECT

    static platform::DataFileSchema names()
    {
        // The column is declared with platform::textType, not plain TEXT; the equality, grouping
        // and ordering tests below add no COLLATE of their own, so their expectations rest on this
        // declaration.
        return {QStringLiteral("nomes.mdb"),
                {{QStringLiteral("CREATE TABLE N (NOME %1)").arg(QLatin1String(platform::textType))}}};
    }

    // QVERIFY returns only from this helper, so a failed insert marks the test failed while the
    // caller goes on with fewer rows.
    static void fill(Database &db, const QStringList &values)
    {
        for (const QString &v : values)
            QVERIFY(db.exec(QStringLiteral("INSERT INTO N (NOME) VALUES (?)"), {v}));
    }

    // Keeps the rows in the order the query returns them, so comparing whole lists also checks
    // ORDER BY.
    static QStringList column(const platform::Rows &rows)
    {
        QStringList out;
        for (const auto &r : rows)
            out.append(r.text(QStringLiteral("NOME")));
        return out;
    }

private slots:
    void likeMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("contains") << "Maria da Silva" << "*silva*" << true;
        // Ã against ã: case is ignored for accented capitals too, while the next row shows the
        // accent itself still counts.
        QTest::newRow("accented capital") << "JOÃO PEDRO" << "*joão*" << true;
        QTest::newRow("accent counts") << "JOÃO PEDRO" << "*joao*" << false;
        QTest::newRow("prefix") << "Ana" << "an*" << true;
        QTest::newRow("prefix only") << "Joana" << "an*" << false;
        QTest::newRow("one char") << "Ana" << "A?a" << true;
        QTest::newRow("one char needs one") << "Aa" << "A?a" << false;
        // # stands for exactly one digit, so a letter in that place fails.
        QTest::newRow("digit") << "Sala 7" << "Sala #" << true;
        QTest::newRow("digit not letter") << "Sala B" << "Sala #" << false;
        QTest::newRow("set") << "Bia" << "[abc]ia" << true;
        QTest::newRow("range") << "Dia" << "[a-e]ia" << true;
        QTest::newRow("negated set") << "Bia" << "[!abc]ia" << false;
        // Inside brackets * loses its wildcard meaning and matches only a star.
        QTest::newRow("literal star in set") << "5*3" << "5[*]3" << true;
        // % has no special meaning here, so "a%" would need a literal percent after the a.
        QTest::newRow("SQL percent is literal") << "abc" << "a%" << false;
        QTest::newRow("apostrophe") << "D'Ávila" << "d'á*" << true;
        QTest::newRow("many stars") << "abcabcabd" << "*a*b*d" << true;
        // An empty pattern matches only empty text.
        QTest::newRow("empty pattern") << "x" << "" << false;
        QTest::newRow("empty both") << "" << "" << true;
        QTest::newRow("star matches empty") << "" << "*" << true;
        // A character outside the Basic Multilingual Plane is one character, though two UTF-16 units.
        QTest::newRow("one char is one code point") << QStringLiteral("A😀B") << "A?B" << true;
        QTest::newRow("two marks need two characters") << QStringLiteral("A😀B") << "A??B" << false;
        QTest::newRow("star over emoji") << QStringLiteral("😀😀x") << "*x" << true;
        QTest::newRow("emoji in a set") << QStringLiteral("😁x") << QStringLiteral("[😀😁]x") << true;
        // Range bounds are compared as whole code points: 😃 lies between 😀 and 😏.
        QTest::newRow("emoji range") << QStringLiteral("😃") << QStringLiteral("[😀-😏]") << true;
        QTest::newRow("negated emoji set") << QStringLiteral("😃") << QStringLiteral("[!😀-😏]") << false;
        // A capital and its small letter beyond the plane, so case folding must also work on whole
        // code points rather than UTF-16 halves.
        QTest::newRow("case beyond the plane") << QStringLiteral("\U00010400") << QStringLiteral("\U00010428") << true;
    }

    void likeMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        // Runs without a database, so these rows test the matcher alone.
        QCOMPARE(platform::likeMatch(text, pattern), matches);
    }

    void longTextDoesNotBlowUp()
    {
        // Text of 20001 characters. Trying every way to split it among three stars would take on
        // the order of 20001³ steps, and the c pattern, which no split satisfies, is the case that
        // would force such a full search.
        const QString text = QString(20000, u'a') + u'b';
        QVERIFY(platform::likeMatch(text, QStringLiteral("*a*a*a*b")));
        QVERIFY(!platform::likeMatch(text, QStringLiteral("*a*a*a*c")));
    }

    void equalityIgnoresCaseButNotAccents()
    {
        TestFolder folder;
        folder.prepare({names()});
        Database db(QStringLiteral("nomes.mdb"));
        fill(db, {QStringLiteral("JOÃO"), QStringLiteral("JOAO"), QStringLiteral("D'Ávila")});
        // JOAO is not returned: = ignores case but not the missing tilde.
        QCOMPARE(column(db.select(QStringLiteral("SELECT NOME FROM N WHERE NOME = ?"), {QStringLiteral("joão")})),
                 QStringList{QStringLiteral("JOÃO")});
        QCOMPARE(column(db.select(QStringLiteral("SELECT NOME FROM N WHERE NOME = ?"), {QStringLiteral("d'ávila")})),
                 QStringList{QStringLiteral("D'Ávila")});
        // LIKE in SQL uses the same * wildcard: "jo*" catches JOÃO and JOAO but not D'Ávila.
        QCOMPARE(column(db.select(QStringLiteral("SELECT NOME FROM N WHERE NOME LIKE ?"), {QStringLiteral("jo*")})).size(),
                 2);
        // Three groups, because JOÃO and JOAO stay apart when the accent counts.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT NOME FROM N GROUP BY NOME)")).toInt(), 3);
    }

    // A pattern is worked out once per statement, and statements are kept prepared: each run, and
    // each row whose pattern is a column, is matched against its own pattern.
    void eachRunMatchesItsOwnPattern()
    {
        TestFolder folder;
        folder.prepare({names()});
        Database db(QStringLiteral("nomes.mdb"));
        fill(db, {QStringLiteral("Ana"), QStringLiteral("Bruna"), QStringLiteral("Carla"), QStringLiteral("50%"),
                  QStringLiteral("5*3")});
        // The same SQL text is run with several bound patterns. Because statements are kept
        // prepared, a pattern worked out for an earlier run must not leak into the next one.
        const QString byPattern = QStringLiteral("SELECT NOME FROM N WHERE NOME LIKE ? ORDER BY NOME");
        QCOMPARE(column(db.select(byPattern, {QStringLiteral("*na")})),
                 (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruna")}));
        QCOMPARE(column(db.select(byPattern, {QStringLiteral("c*")})), QStringList{QStringLiteral("Carla")});
        // Upper-case pattern, same rows: case is ignored in the pattern too.
        QCOMPARE(column(db.select(byPattern, {QStringLiteral("*NA")})),
                 (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruna")}));
        QCOMPARE(column(db.select(byPattern, {QStringLiteral("x*")})), QStringList());

        // With ! as the escape, "!*" is a literal star, so 5*3 matches and 50% does not.
        const QString escaped = QStringLiteral("SELECT NOME FROM N WHERE NOME LIKE ? ESCAPE ? ORDER BY NOME");
        QCOMPARE(column(db.select(escaped, {QStringLiteral("5!*3"), QStringLiteral("!")})),
                 QStringList{QStringLiteral("5*3")});
        // The same pattern under another escape character is another pattern.
        QCOMPARE(column(db.select(escaped, {QStringLiteral("5!*3"), QStringLiteral("/")})), QStringList());

        QVERIFY(db.exec(QStringLiteral("CREATE TABLE P (PADRAO TEXT, NOME TEXT)")));
        // One pattern per row: a* fits Ana, *z does not, ?runa fits Bruna, b* does not fit Carla.
        for (const auto &[pattern, name] : {std::pair{"a*", "Ana"}, {"*z", "Ana"}, {"?runa", "Bruna"}, {"b*", "Carla"}})
            QVERIFY(db.exec(QStringLiteral("INSERT INTO P VALUES (?, ?)"),
                            {QString::fromUtf8(pattern), QString::fromUtf8(name)}));
        // Ordered by rowid, so the expected list follows insertion order.
        QCOMPARE(db.texts(QStringLiteral("SELECT PADRAO FROM P WHERE NOME LIKE PADRAO ORDER BY rowid")),
                 (QStringList{QStringLiteral("a*"), QStringLiteral("?runa")}));
    }

    // The engine's comparison is the same Portuguese one whichever way the text reaches it: plain
    // ASCII or not, short or longer than a name, the same bytes or not.
    void engineComparesAsTheCollator_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Sets a common prefix of 127 letters, so the long rows compare texts of 128 and 129
        // characters, both of equal length and of lengths differing by one.
        const QString longText = QString(127, u'a');
        QTest::newRow("letter case") << "maria" << "MARIA";
        QTest::newRow("same bytes") << "Maria" << "Maria";
        QTest::newRow("both empty") << "" << "";
        QTest::newRow("empty first") << "" << "a";
        QTest::newRow("prefix") << "Ana" << "Ana Maria";
        QTest::newRow("accent against none") << "Érica" << "Erica";
        QTest::newRow("accent against capital") << "érica" << "ÉRICA";
        QTest::newRow("ASCII against accent") << "Eva" << "Érica";
        QTest::newRow("at the short limit") << longText + u'a' << longText + u'B';
        QTest::newRow("across the short limit") << longText + u'a' << longText + QStringLiteral("aA");
        QTest::newRow("both long, case") << longText + QStringLiteral("xyZ") << longText + QStringLiteral("XYz");
        QTest::newRow("both long, differ") << longText + QStringLiteral("xyz") << longText + QStringLiteral("xya");
        QTest::newRow("long, accent at the end") << longText + QStringLiteral("ção") << longText + QStringLiteral("cao");
        QTest::newRow("punctuation") << "D'Ávila" << "Dávila";
    }

    void engineComparesAsTheCollator()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        TestFolder folder;
        folder.prepare({names()});
        Database db(QStringLiteral("nomes.mdb"));
        // Reduces compareText's result of any size to -1, 0 or 1, the values the CASE yields.
        const auto sign = [](int c) { return (c > 0) - (c < 0); };
        // Each pair is bound twice, once for < and once for =. The explicit COLLATE PT on the
        // right operand governs both comparisons.
        const QString compared = QStringLiteral("SELECT CASE WHEN ? < ? COLLATE PT THEN -1 "
                                                "WHEN ? = ? COLLATE PT THEN 0 ELSE 1 END");
        // Both orders are checked, so a comparison that is not symmetric shows up.
        for (const auto &[x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            const QVariant inEngine = db.scalar(compared, {x, y, x, y});
            // An invalid value means the statement failed; the database's detail is printed.
            QVERIFY2(inEngine.isValid(), qPrintable(db.status().detail));
            QCOMPARE(inEngine.toInt(), sign(platform::compareText(x, y)));
        }
    }

    void orderIsPortuguese()
    {
        TestFolder folder;
        folder.prepare({names()});
        Database db(QStringLiteral("nomes.mdb"));
        fill(db, {QStringLiteral("Zé"), QStringLiteral("Álvaro"), QStringLiteral("bruno"), QStringLiteral("Ana"),
                  QStringLiteral("Érica"), QStringLiteral("Carlos")});
        // Plain code-point order would put bruno, Álvaro and Érica after Zé. Here the accent and
        // case are set aside at first, so Álvaro sorts by "alv" ahead of Ana.
        QCOMPARE(column(db.select(QStringLiteral("SELECT NOME FROM N ORDER BY NOME"))),
                 (QStringList{QStringLiteral("Álvaro"), QStringLiteral("Ana"), QStringLiteral("bruno"),
                              QStringLiteral("Carlos"), QStringLiteral("Érica"), QStringLiteral("Zé")}));
        // MAX follows the same collation: in byte order Érica would be the largest.
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(NOME) FROM N")).toString(), QStringLiteral("Zé"));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TextMatching)
#include "tst_text_matching.moc"
