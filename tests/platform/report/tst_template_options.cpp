// The template manual and the parser agree on the element lines: every element the manual lists is
// one the parser knows, every option it lists is taken by exactly the elements it names, and the
// parser takes no option the manual leaves out. Someone writing a template has only the manual.

#include "platform/report/report_template.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace platform;

class TestTemplateOptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void elementsAreDocumented();
    void optionsAreDocumented();
    void documentedOptionsAreTaken_data();
    void documentedOptionsAreTaken();

private:
    QStringList m_docElements;                 // the manual's element keywords, in its order
    QHash<QString, QStringList> m_docOptions;  // option -> the element keywords the manual gives it
};

namespace {

// The rows of the manual's table whose header row is `header`, each as its trimmed cells.
QList<QStringList> tableRows(const QString &doc, const QString &header)
{
    QList<QStringList> rows;
    const QStringList lines = doc.split(u'\n');
    const qsizetype start = lines.indexOf(header);
    if (start < 0)
        return rows;
    for (qsizetype i = start + 2; i < lines.size() && lines.at(i).startsWith(u'|'); ++i) {
        QStringList cells = lines.at(i).split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.append(cells);
    }
    return rows;
}

// The `quoted` words of a cell: "`x`, `y`" -> x, y.
QStringList codeWords(const QString &cell)
{
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    QStringList words;
    for (const QRegularExpressionMatch &m : code.globalMatch(cell))
        words.append(m.captured(1));
    return words;
}

QString sortedList(QStringList words)
{
    words.sort();
    return words.join(u' ');
}

} // namespace

void TestTemplateOptions::initTestCase()
{
    QFile file(QStringLiteral(VESDRA_SOURCE_DIR "/docs/report-templates.md"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString doc = QString::fromUtf8(file.readAll());

    for (const QStringList &row : tableRows(doc, QStringLiteral("| element | prints |"))) {
        const QStringList words = codeWords(row.value(0));
        QVERIFY2(!words.isEmpty(), qPrintable(row.join(u'|')));
        m_docElements.append(words.first().section(u' ', 0, 0));
    }
    QVERIFY2(!m_docElements.isEmpty(), "the manual has no table of elements");

    for (const QStringList &row : tableRows(doc, QStringLiteral("| option | for | meaning |"))) {
        const QString kinds = row.value(1);
        const QStringList elements = kinds == u"all" ? m_docElements : codeWords(kinds);
        QVERIFY2(!elements.isEmpty(), qPrintable(QStringLiteral("no elements for: ") + row.join(u'|')));
        for (const QString &option : codeWords(row.value(0))) {
            QVERIFY2(!m_docOptions.contains(option), qPrintable(option + QStringLiteral(" listed twice")));
            m_docOptions.insert(option, elements);
        }
    }
    QVERIFY2(!m_docOptions.isEmpty(), "the manual has no table of options");
}

void TestTemplateOptions::elementsAreDocumented()
{
    QCOMPARE(m_docElements, reportElementKeywords());
}

void TestTemplateOptions::optionsAreDocumented()
{
    QStringList differences;
    QSet<QString> parsed;
    for (const ElementOptionUse &use : reportElementOptions()) {
        parsed.insert(use.option);
        if (!m_docOptions.contains(use.option))
            differences.append(QStringLiteral("%1: taken by %2, not in the manual").arg(use.option, sortedList(use.elements)));
        else if (sortedList(m_docOptions.value(use.option)) != sortedList(use.elements))
            differences.append(QStringLiteral("%1: the manual gives it to %2, the parser to %3")
                                   .arg(use.option, sortedList(m_docOptions.value(use.option)), sortedList(use.elements)));
    }
    for (auto it = m_docOptions.cbegin(); it != m_docOptions.cend(); ++it)
        if (!parsed.contains(it.key()))
            differences.append(QStringLiteral("%1: in the manual, taken by no element").arg(it.key()));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

// Every option the manual lists, written on a line of every element: refused as "not an option" by
// exactly the elements the manual does not give it to. This reads what the parser does, not its table.
void TestTemplateOptions::documentedOptionsAreTaken_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("elements");
    for (auto it = m_docOptions.cbegin(); it != m_docOptions.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void TestTemplateOptions::documentedOptionsAreTaken()
{
    QFETCH(QString, option);
    QFETCH(QStringList, elements);
    // A value each option takes; an option the manual gains needs one here.
    static const QHash<QString, QString> written{
        {QStringLiteral("column"), QStringLiteral("column=valor")},
        {QStringLiteral("x"), QStringLiteral("x=1")},
        {QStringLiteral("y"), QStringLiteral("y=1")},
        {QStringLiteral("w"), QStringLiteral("w=20")},
        {QStringLiteral("h"), QStringLiteral("h=20")},
        {QStringLiteral("size"), QStringLiteral("size=12")},
        {QStringLiteral("font"), QStringLiteral("font=\"DejaVu Serif\"")},
        {QStringLiteral("bold"), QStringLiteral("bold")},
        {QStringLiteral("italic"), QStringLiteral("italic")},
        {QStringLiteral("align"), QStringLiteral("align=right")},
        {QStringLiteral("wrap"), QStringLiteral("wrap")},
        {QStringLiteral("format"), QStringLiteral("format=money")},
        {QStringLiteral("folder"), QStringLiteral("folder=fotos")},
        {QStringLiteral("width"), QStringLiteral("width=0.5")},
    };
    QVERIFY2(written.contains(option), qPrintable(QStringLiteral("give the test a value for ") + option));
    // What each element prints; the report footer takes every element.
    static const QHash<QString, QString> printing{
        {QStringLiteral("text"), QStringLiteral("text \"Total\"")}, {QStringLiteral("field"), QStringLiteral("field C1")},
        {QStringLiteral("formula"), QStringLiteral("formula X1")},  {QStringLiteral("sum"), QStringLiteral("sum D5")},
        {QStringLiteral("count"), QStringLiteral("count")},         {QStringLiteral("picture"), QStringLiteral("picture M29 h=30")},
        {QStringLiteral("line"), QStringLiteral("line")},           {QStringLiteral("box"), QStringLiteral("box")},
    };
    for (const QString &element : std::as_const(m_docElements)) {
        QVERIFY2(printing.contains(element), qPrintable(QStringLiteral("give the test a line for ") + element));
        const QString line = printing.value(element) + u' ' + written.value(option);
        TemplateError error;
        ReportTemplate::parse(QStringLiteral("[report]\ntable = R\n[columns]\nvalor x=10 w=20\n[report footer]\n") + line
                                  + u'\n',
                              &error);
        const bool refused = error.message.contains(QStringLiteral("não é uma opção de"));
        QVERIFY2(refused != elements.contains(element),
                 qPrintable(QStringLiteral("%1: %2").arg(line, refused ? error.text() : QStringLiteral("taken"))));
    }
}

QTEST_MAIN(TestTemplateOptions)
#include "tst_template_options.moc"
