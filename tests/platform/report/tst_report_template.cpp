// A template with a mistake is refused with the line and what is wrong, never half printed.

#include "platform/report/report_template.h"

#include <QTest>

using namespace platform;

// Each case either parses into a template or is refused with a TemplateError holding a line number
// and a message. A refused template yields no template at all.
class TestReportTemplate : public QObject {
    Q_OBJECT

private slots:
    void mistakes_data();
    void mistakes();
    void settings();
    void namedColumns();
};

namespace {
const QString head = QStringLiteral("[report]\ntable = ALUNOS\n");
}

void TestReportTemplate::mistakes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    QTest::newRow("no table") << "[report]\ntitle = X\n" << 0 << "falta table";
    QTest::newRow("unknown section") << head + "[cabecalho]\n" << 3 << "seção desconhecida";
    QTest::newRow("line outside a section") << "table = X\n" << 1 << "fora de uma seção";
    QTest::newRow("report settings after the bands") << "[detail]\n[report]\ntable = X\n" << 2 << "[report]";
    QTest::newRow("section twice") << head + "[detail]\n[detail]\n" << 4 << "duas vezes";
    QTest::newRow("unknown element") << head + "[detail]\ntxt \"a\"\n" << 4 << "elemento desconhecido";
    // Lengths take a decimal point. "1,5" is refused and the message asks for the point.
    QTest::newRow("decimal comma in a length") << head + "[detail]\nfield C1 x=1,5\n" << 4 << "ponto decimal";
    QTest::newRow("unclosed quote") << head + "[detail]\ntext \"abc\n" << 4 << "aspas";
    QTest::newRow("unknown format") << head + "[detail]\nfield C1 format=\"#.##\"\n" << 4 << "formato desconhecido";
    QTest::newRow("unknown option") << head + "[detail]\nfield C1 colour=red\n" << 4 << "colour";
    QTest::newRow("sum in the detail") << head + "[detail]\nsum C1\n" << 4 << "rodapé";
    QTest::newRow("wrap in the page footer") << head + "[page footer]\nfield C1 wrap\n" << 4 << "wrap";
    // An unknown page value is refused, and the message points to the valid {#page}.
    QTest::newRow("unknown page value") << head + "[page footer]\ntext \"{#pagina}\"\n" << 4 << "{#page}";
    QTest::newRow("unclosed brace") << head + "[detail]\ntext \"{C1\"\n" << 4 << "\"{\"";
    QTest::newRow("field name that is not a name") << head + "[detail]\ntext \"{C1; x}\"\n" << 4 << "campo inválido";
    QTest::newRow("picture without its size") << head + "[detail]\npicture M29 w=30\n" << 4 << "picture";
    QTest::newRow("picture folder outside the program folder")
        << head + "[detail]\npicture M29 w=30 h=40 folder=../x\n" << 4 << "folder";
    QTest::newRow("unknown paper") << "[report]\npaper = A3\n" << 2 << "papel";
    QTest::newRow("margins eating the page") << head + "margins = 120\n" << 0 << "margens";
    QTest::newRow("order with two words") << head + "order = C2 C3\n" << 3 << "ordem";
    // A format written inside braces is refused, and the message shows the field element with
    // format= as the way to write it.
    QTest::newRow("format inside a text")
        << head + "[detail]\ntext \"Total: {D5|money}\"\n" << 4 << "field D5 format=";
    QTest::newRow("unknown column") << head + "[columns]\nnome x=15 w=69\n[detail]\nfield C1 column=numero\n"
                                    << 6 << "coluna desconhecida: \"numero\"";
    // An element that names a column takes its x and w from it, so giving w as well is refused.
    QTest::newRow("column and a place of its own")
        << head + "[columns]\nnome x=15 w=69\n[page header]\ntext \"Nome\" column=nome w=70\n" << 6
        << "não leva x nem w";
    QTest::newRow("column without a width") << head + "[columns]\nnome x=15\n" << 4 << "largura w";
    QTest::newRow("column declared twice") << head + "[columns]\nnome x=15 w=69\nNOME x=90 w=20\n" << 5
                                           << "já foi declarada";
    QTest::newRow("column with an unknown option") << head + "[columns]\nvalor x=98 w=15 bold\n" << 4 << "bold";
    QTest::newRow("columns after the bands") << head + "[detail]\n[columns]\n" << 4 << "[columns]";
    QTest::newRow("labels taller than the page")
        << head + "paper = 100 x 50\ncolumns = 2\n[detail]\nheight = 60\n" << 0 << "várias colunas";
}

void TestReportTemplate::mistakes()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    TemplateError error;
    // The parse must fail outright, with no partial template returned.
    QVERIFY(!ReportTemplate::parse(text, &error));
    QCOMPARE(error.line, line);
    QVERIFY2(error.message.contains(says), qPrintable(error.message));
}

void TestReportTemplate::settings()
{
    TemplateError error;
    const std::optional<ReportTemplate> t = ReportTemplate::parse(
        QStringLiteral("# comment\n[report]\ntitle = \"Lista de alunos\"\ntable = ALUNOS\npaper = A4\n"
                       "orientation = landscape\nmargins = 10 20 30 40\nfont = \"DejaVu Sans\" 11\n"
                       "order = C2 desc, C1\n\n[group header C6]\ntext \"{C6}\"\n[detail]\nfield C2 x=5\n"
                       "[group footer c6]\ncount align=right\n"),
        &error);
    QVERIFY2(t, qPrintable(error.text()));
    QCOMPARE(t->title, QStringLiteral("Lista de alunos"));
    // A4 turned to landscape gives a 297 by 210 page.
    QCOMPARE(t->pageSize(), QSizeF(297, 210));
    // "10 20 30 40" is read as top, right, bottom, left, so the left margin is 40, the top 10, the
    // right 20 and the bottom 30.
    QCOMPARE(t->margins, QMarginsF(40, 10, 20, 30));
    QCOMPARE(t->font.family, QStringLiteral("DejaVu Sans"));
    QCOMPARE(t->font.size, 11.0);
    QCOMPARE(t->order.size(), 2);
    QVERIFY(t->order.at(0).descending);
    QVERIFY(!t->order.at(1).descending);
    // The group's header and footer are one group, whatever the case of its field.
    QCOMPARE(t->groups.size(), 1);
    QVERIFY(t->groups.at(0).header.present && t->groups.at(0).footer.present);
    // An element without a width reaches the right margin; a band without a height holds its elements.
    const ReportElement &field = t->detail.elements.at(0);
    // With no width, the field runs from x=5 to the right margin: 297 - 40 - 20 - 5 = 232.
    QCOMPARE(field.rect.width(), 297.0 - 40 - 20 - 5);
    QCOMPARE(t->detail.height, field.rect.height());
    // An element that names no font takes the report's font.
    QCOMPARE(field.font.family, QStringLiteral("DejaVu Sans"));
}

void TestReportTemplate::namedColumns()
{
    TemplateError error;
    // The columns are declared once. Elements refer to them by name in any case and take the
    // column's x, w and alignment unless they set their own.
    const std::optional<ReportTemplate> t = ReportTemplate::parse(
        head
            + QStringLiteral("[columns]\nnome x=15 w=69\nvalor x=98.5 w=15 align=right\n"
                             "[page header]\ntext \"Nome\" column=nome y=7 bold\n"
                             "text \"Valor\" column=Valor y=7 align=center\n"
                             "[detail]\nfield C2 column=NOME\nfield D5 column=valor format=money\n"
                             "[report footer]\nline column=valor\nsum D5 column=valor y=1 format=money\n"),
        &error);
    QVERIFY2(t, qPrintable(error.text()));
    const QList<ReportElement> &heading = t->pageHeader.elements;
    const QList<ReportElement> &detail = t->detail.elements;
    const QList<ReportElement> &footer = t->reportFooter.elements;
    // Heading, values, rule and total stand in their column, whatever case names it.
    for (const ReportElement *e : {&heading.at(0), &detail.at(0)}) {
        QCOMPARE(e->rect.left(), 15.0);
        QCOMPARE(e->rect.width(), 69.0);
        QCOMPARE(e->align, Qt::Alignment(Qt::AlignLeft));
    }
    for (const ReportElement *e : {&heading.at(1), &detail.at(1), &footer.at(0), &footer.at(1)}) {
        QCOMPARE(e->rect.left(), 98.5);
        QCOMPARE(e->rect.width(), 15.0);
    }
    // The column's alignment is the default; an element may align itself within the column.
    QCOMPARE(detail.at(1).align, Qt::Alignment(Qt::AlignRight));
    QCOMPARE(footer.at(1).align, Qt::Alignment(Qt::AlignRight));
    // An element's own alignment overrides the column's: the heading is centred within it.
    QCOMPARE(heading.at(1).align, Qt::Alignment(Qt::AlignHCenter));
    // The rest of the element is its own.
    QCOMPARE(heading.at(0).rect.top(), 7.0);
    QVERIFY(heading.at(0).font.bold);
    QCOMPARE(footer.at(1).rect.top(), 1.0);
}

QTEST_MAIN(TestReportTemplate)
#include "tst_report_template.moc"
