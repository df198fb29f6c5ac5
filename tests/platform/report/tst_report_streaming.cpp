// A long report is handed over page by page as the rows are read, so that printing a school's
// whole list holds one page at a time, not the thousand of them.

#include "platform/report/report_layout.h"

#include <QTest>

using namespace platform;

namespace {

// Rows made on demand, counting how many have been read.
class CountedRows : public ReportRows {
public:
    CountedRows(int total, int *read) : m_total(total), m_read(read) {}
    bool next(QVariantList &values) override
    {
        if (*m_read >= m_total)
            return false;
        ++*m_read;
        values = {QStringLiteral("Aluno %1").arg(*m_read)};
        return true;
    }
    bool ok() const override { return true; }

private:
    int m_total;
    int *m_read;
};

class CountedSource : public ReportSource {
public:
    explicit CountedSource(int total) : m_total(total) {}
    QStringList fields() const override { return {QStringLiteral("C2")}; }
    std::unique_ptr<ReportRows> rows(const QStringList &) const override
    {
        ++passes;
        read = 0;
        return std::make_unique<CountedRows>(m_total, &read);
    }
    mutable int passes = 0;
    mutable int read = 0;

private:
    int m_total;
};

ReportTemplate templateOf(const QString &text)
{
    TemplateError error;
    const std::optional<ReportTemplate> t = ReportTemplate::parse(text, &error);
    if (!t)
        qFatal("%s", qPrintable(error.message));
    return *t;
}

} // namespace

class TestReportStreaming : public QObject {
    Q_OBJECT

private slots:
    void pagesAreHandedOverAsTheRowsAreRead_data()
    {
        QTest::addColumn<QString>("footer");
        QTest::addColumn<int>("passes");
        QTest::newRow("one pass") << QString() << 1;
        // The page count printed on every page needs a first pass that only counts.
        QTest::newRow("page count") << QStringLiteral("[page footer]\nheight = 6\ntext \"{#page} / {#pages}\" x=0 y=0 w=60\n")
                                    << 2;
    }

    void pagesAreHandedOverAsTheRowsAreRead()
    {
        QFETCH(QString, footer);
        QFETCH(int, passes);
        const ReportTemplate report = templateOf(QStringLiteral("[report]\ntitle = Lista\ntable = ALUNOS\n"
                                                                "paper = 210 x 297\nmargins = 10\n\n"
                                                                "[detail]\nheight = 5\ntext \"{C2}\" x=0 y=0 w=80\n")
                                                 + footer);
        const int rows = 3000;
        CountedSource source(rows);
        QList<int> readAtEachPage;
        const LayoutEnd end = layOutReport(report, source, {}, QDate(2026, 12, 12), [&](const ReportPage &page) {
            readAtEachPage << source.read;
            return !page.items.isEmpty();
        });
        QCOMPARE(end, LayoutEnd::Done);
        QCOMPARE(source.passes, passes);
        QVERIFY2(readAtEachPage.size() > 20, qPrintable(QString::number(readAtEachPage.size())));
        // Each page comes before the rows of the pages after it are read.
        QVERIFY2(readAtEachPage.first() < rows / 10, qPrintable(QString::number(readAtEachPage.first())));
        for (qsizetype i = 1; i < readAtEachPage.size(); ++i)
            QVERIFY(readAtEachPage.at(i) >= readAtEachPage.at(i - 1));
    }

    // A sink that stops (a printer that failed) stops the reading of rows too.
    void aStoppedSinkReadsNoFurther()
    {
        const ReportTemplate report = templateOf(QStringLiteral("[report]\ntitle = Lista\ntable = ALUNOS\n"
                                                                "paper = 210 x 297\nmargins = 10\n\n"
                                                                "[detail]\nheight = 5\ntext \"{C2}\" x=0 y=0 w=80\n"));
        CountedSource source(3000);
        int pages = 0;
        const LayoutEnd end = layOutReport(report, source, {}, QDate(2026, 12, 12), [&](const ReportPage &) {
            return ++pages < 2;
        });
        QCOMPARE(end, LayoutEnd::Stopped);
        QCOMPARE(pages, 2);
        QVERIFY2(source.read < 300, qPrintable(QString::number(source.read)));
    }
};

QTEST_MAIN(TestReportStreaming)
#include "tst_report_streaming.moc"
