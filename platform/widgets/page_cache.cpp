/*
 * Holds pages of pageRows rows read from a RowSource in m_pages, with m_pageAge ordering their
 * numbers from least to most lately used, so that past pagesKept pages the oldest is dropped. A
 * short read sets m_failing: from then on row() reads no page it does not hold, until retry() or
 * the single-shot m_pause timer clears the flag and emits retryDue(). setSource() empties all of
 * this and stops the timer.
 */
#include "platform/widgets/page_cache.h"

#include <algorithm>

namespace platform {

PageCache::PageCache(QObject *parent) : QObject(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(retryPause);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (!m_failing)
            return;
        m_failing = false;
        emit retryDue();
    });
}

void PageCache::setSource(std::shared_ptr<RowSource> source)
{
    m_source = std::move(source);
    m_count = m_source ? std::max(0, m_source->count()) : 0;
    m_pages.clear();
    m_pageAge.clear();
    m_failing = false;
    m_pause.stop();
}

const QStringList &PageCache::row(int index)
{
    static const QStringList blank;
    if (!m_source || index < 0 || index >= m_count)
        return blank;
    // Row 250 with pageRows 100 is on page 2 (rows 200 to 299), at place 50 within it.
    const int page = index / pageRows;
    auto found = m_pages.find(page);
    if (found == m_pages.end()) {
        if (m_failing)
            return blank;
        const int first = page * pageRows;
        // The last page may be short: with m_count 250, page 2 asks for 50 rows.
        const int asked = std::min(pageRows, m_count - first);
        QList<QStringList> read = m_source->read(first, asked);
        // Nothing of a short read is kept, so the page is read again whole once reading starts
        // again.
        if (read.size() < asked) {
            m_failing = true;
            m_pause.start();
            return blank;
        }
        if (m_pages.size() >= pagesKept)
            m_pages.remove(m_pageAge.takeFirst());
        found = m_pages.insert(page, std::move(read));
        m_pageAge.append(page);
    } else if (m_pageAge.last() != page) {
        m_pageAge.removeOne(page);
        m_pageAge.append(page);
    }
    const int within = index - page * pageRows;
    return within < found->size() ? found->at(within) : blank;
}

QList<QStringList> PageCache::readAll(int first, int n)
{
    QList<QStringList> rows;
    if (!m_source)
        return rows;
    first = std::clamp(first, 0, m_count);
    // With m_count 250, first 300 becomes 250 and n becomes 0.
    n = std::clamp(n, 0, m_count - first);
    rows.reserve(n);
    for (int at = first; at < first + n; at += pageRows) {
        const int asked = std::min(pageRows, first + n - at);
        const QList<QStringList> read = m_source->read(at, asked);
        for (int i = 0; i < asked; ++i)
            rows << read.value(i);
    }
    return rows;
}

ReadResult<std::optional<QStringList>> PageCache::reread(int index)
{
    if (!m_source || index < 0 || index >= m_count)
        return std::optional<QStringList>();
    ReadResult<std::optional<QStringList>> read = m_source->reread(index);
    if (!read.ok())
        return read;
    const auto page = m_pages.find(index / pageRows);
    if (page != m_pages.end() && index % pageRows < page->size())
        (*page)[index % pageRows] = read->value_or(QStringList());
    return read;
}

void PageCache::retry()
{
    if (!m_failing)
        return;
    m_failing = false;
    m_pause.stop();
    emit retryDue();
}

} // namespace platform
