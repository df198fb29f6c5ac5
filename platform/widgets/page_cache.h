#pragma once

#include "platform/row_source.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace platform {

// The pages of a long list (a RowSource) a view has read, kept while they are looked at: the rows
// of a page come with one read, and past a number of pages the least lately used are let go.
//
// A page the source could not read (another computer holds the file) shows blank, and reading
// stops there: the view paints every cell it shows, and each asking again would wait for the file
// anew, freezing the window while the other computer writes. Reading starts again at the next
// scroll (retry()) or after a short pause, when retryDue() tells the view to ask for its rows again.
class PageCache : public QObject {
    Q_OBJECT
public:
    static constexpr int pageRows = 100;
    static constexpr int pagesKept = 64;
    // The pause after a failed read before the rows shown are asked for again.
    static constexpr int retryPause = 500;

    explicit PageCache(QObject *parent = nullptr);

    // The rows of `source`, none read yet; no source, no rows.
    void setSource(std::shared_ptr<RowSource> source);
    const std::shared_ptr<RowSource> &source() const { return m_source; }
    int count() const { return m_count; }

    // The cells of the source's row `index`, read with its page when that is not held; no cells
    // (a blank row) when the row has gone from the list, or while its page cannot be read.
    const QStringList &row(int index);
    // Every page of rows [first, first + n) read now, straight from the source, held or not: for
    // a view that takes every row into its own hands. Blank rows where a page could not be read.
    QList<QStringList> readAll(int first, int n);
    // The row read again as stored now (RowSource::reread); its page, when held, shows what it
    // found from then on, a blank row when the row no longer belongs.
    ReadResult<std::optional<QStringList>> reread(int index);

    // Pages that could not be read are asked for again at their next look, which retryDue() asks for.
    void retry();
    bool failing() const { return m_failing; }

signals:
    // The pause after a failed read is over, or the view scrolled: the rows shown are to be asked
    // for again.
    void retryDue();

private:
    std::shared_ptr<RowSource> m_source;
    int m_count = 0;
    QHash<int, QList<QStringList>> m_pages;
    QList<int> m_pageAge; // least lately used first
    bool m_failing = false;
    QTimer m_pause;
};

} // namespace platform
