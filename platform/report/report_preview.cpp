/*
 * Shows a report in a window built around a QPrintPreviewWidget that draws on the window's own
 * high-resolution printer, which is set to the report's paper. Each time the view asks for pages,
 * paintPages lays the whole document out again and hands every page to a fresh PagePainter. The
 * page and zoom methods act on the view and then call updateControls, which rewrites the page
 * label, enables the arrows and keeps the zoom box in step with the view. Zoom box items 0 and 1
 * are the two fit modes, and items from 2 onward are zoomSteps in order. Printing goes through
 * platform::printReport, and a failure is shown as a warning.
 */
#include "platform/report/report_preview.h"

#include "platform/report/report_painter.h"
#include "platform/services.h"
#include "platform/widgets/window_kit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform {

namespace {
// Zoom box item 2 + i is zoomSteps[i]; updateControls selects an item only when the view's factor
// equals one of these exactly.
const QList<qreal> zoomSteps{0.5, 0.75, 1.0, 1.5, 2.0};
} // namespace

// Wraps the laid-out pages in a ReportDocument, so both constructors share the same window set-up.
ReportPreview::ReportPreview(RenderedReport report, QWidget *parent)
    : ReportPreview(ReportDocument(std::move(report)), parent)
{
}

ReportPreview::ReportPreview(ReportDocument document, QWidget *parent)
    : QWidget(parent, Qt::Window), m_document(std::move(document)), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Visualizar impressão - %1").arg(m_document.title()));
    // Printed pages are tall: the window is given as much as a small screen leaves it.
    fitOnScreen(this, QSize(900, 700));

    // The printer gets the report's paper and orientation before the view is built on it, so the
    // preview's pages have the report's size.
    setUpPrinter(m_printer, m_document.title(), m_document.pageSize());
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("pages"));
    // Emitted every time the view renders, including by updatePreview below; each time the
    // document is laid out from its first page again.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    // Keeps the label, the arrows and the zoom box right when the view changes page or zoom on its
    // own.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateControls);

    auto *bar = new QToolBar(this);
    m_first = bar->addAction(QStringLiteral("|<"), this, &ReportPreview::firstPage);
    m_first->setToolTip(QStringLiteral("Primeira página"));
    m_first->setShortcut(Qt::CTRL | Qt::Key_Home);
    m_previous = bar->addAction(QStringLiteral("<"), this, &ReportPreview::previousPage);
    m_previous->setToolTip(QStringLiteral("Página anterior"));
    m_previous->setShortcut(Qt::Key_PageUp);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setMargin(6);
    bar->addWidget(m_pageLabel);
    m_next = bar->addAction(QStringLiteral(">"), this, &ReportPreview::nextPage);
    m_next->setToolTip(QStringLiteral("Próxima página"));
    m_next->setShortcut(Qt::Key_PageDown);
    m_last = bar->addAction(QStringLiteral(">|"), this, &ReportPreview::lastPage);
    m_last->setToolTip(QStringLiteral("Última página"));
    m_last->setShortcut(Qt::CTRL | Qt::Key_End);
    bar->addSeparator();

    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->addItem(QStringLiteral("Ajustar à largura"));
    m_zoomBox->addItem(QStringLiteral("Página inteira"));
    for (qreal step : zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(qRound(step * 100)));
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    bar->addWidget(m_zoomBox);
    // activated fires only on a user's choice, so setCurrentIndex in updateControls does not call
    // zoomChosen back.
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::zoomChosen);
    bar->addSeparator();

    // A lambda because printReport returns a result that this action has no use for; a failure is
    // already shown inside printReport.
    QAction *print = bar->addAction(QStringLiteral("Imprimir"), this, [this] { printReport(); });
    print->setShortcut(Qt::CTRL | Qt::Key_P);
    QAction *close = bar->addAction(QStringLiteral("Fechar"), this, &QWidget::close);
    close->setShortcut(Qt::Key_Escape);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // Rendered now, so the pages are there before the window is shown and nothing waits later.
    m_view->fitToWidth();
    m_view->updatePreview();
    updateControls();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::paintPages(QPrinter *printer)
{
    // A painter for this request only, on the printer the view passes in; finish ends the document
    // it painted.
    PagePainter painter(*printer);
    m_document.layOut([&painter](const ReportPage &page) { return painter.paint(page); });
    painter.finish();
}

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::showPage(int page)
{
    // Kept within 1..pageCount; with no pages the range is 1..1. For example, previousPage on page
    // 1 asks for 0 and gets 1, and asking for 7 of 5 pages gives 5.
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updateControls();
}

void ReportPreview::firstPage()
{
    showPage(1);
}

void ReportPreview::previousPage()
{
    showPage(currentPage() - 1);
}

void ReportPreview::nextPage()
{
    showPage(currentPage() + 1);
}

void ReportPreview::lastPage()
{
    showPage(pageCount());
}

qreal ReportPreview::zoom() const
{
    return m_view->zoomFactor();
}

void ReportPreview::setZoom(qreal factor)
{
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // A factor from outside is held to 0.1–5.0: 8 becomes 5, and 0.01 becomes 0.1.
    m_view->setZoomFactor(std::clamp<qreal>(factor, 0.1, 5.0));
    updateControls();
}

void ReportPreview::fitToWidth()
{
    m_view->fitToWidth();
    updateControls();
}

void ReportPreview::fitToPage()
{
    m_view->fitInView();
    updateControls();
}

void ReportPreview::zoomChosen(int index)
{
    // Index 0 fits to width, index 1 fits the page, and index 4 is zoomSteps[2] = 1.0; an index
    // past the list also falls back to 1.0.
    if (index == 0)
        fitToWidth();
    else if (index == 1)
        fitToPage();
    else
        setZoom(zoomSteps.value(index - 2, 1.0));
}

ReportResult ReportPreview::printReport()
{
    // The message is shown only when the result is not ok; a success is passed back untold.
    const ReportResult result = platform::printReport(m_document, services().printerName());
    if (!result.ok())
        services().message(result.message, {}, Icon::Warning);
    return result;
}

void ReportPreview::updateControls()
{
    const int page = currentPage();
    const int pages = pageCount();
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(page).arg(pages));
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
    m_last->setEnabled(page < pages);
    // -1 stands for a custom zoom, whose item is then looked up by its factor.
    const int zoomIndex = m_view->zoomMode() == QPrintPreviewWidget::FitToWidth ? 0
                          : m_view->zoomMode() == QPrintPreviewWidget::FitInView ? 1
                                                                                  : -1;
    if (zoomIndex >= 0) {
        m_zoomBox->setCurrentIndex(zoomIndex);
    } else {
        // An exact comparison: a factor such as 1.2, set through setZoom, matches no step, and the
        // box keeps the item it showed before.
        const qsizetype step = zoomSteps.indexOf(m_view->zoomFactor());
        if (step >= 0)
            m_zoomBox->setCurrentIndex(int(step) + 2);
    }
}

} // namespace platform
