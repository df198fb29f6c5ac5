#pragma once

#include "platform/report/report.h"

#include <QPrinter>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPrintPreviewWidget;

namespace platform {

// The preview window of a report: pages through it, zooms and prints it. It draws its pages when
// it is made, never waits for the user, and is discarded when closed. It keeps the report's rows
// set aside, not its pages: printing lays the pages out again, from the same rows.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    explicit ReportPreview(ReportDocument document, QWidget *parent = nullptr);
    explicit ReportPreview(RenderedReport report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Every page, laid out again: for tests.
    RenderedReport report() const { return m_document.render(); }

    int pageCount() const;
    int currentPage() const; // from 1
    void showPage(int page);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    qreal zoom() const;        // 1 is the paper's own size
    void setZoom(qreal factor);
    void fitToWidth();
    void fitToPage();

    // The program's printer (or, without one, a PDF the user is told of); a failure is told here.
    ReportResult printReport();

private:
    void paintPages(QPrinter *printer);
    void zoomChosen(int index);
    void updateControls();

    ReportDocument m_document;
    QPrinter m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace platform
