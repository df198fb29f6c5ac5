#include "platform/database_kept_statements.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>

namespace platform::detail {

namespace {

// Statements kept prepared on one connection; the least used lately goes first beyond this.
constexpr std::size_t statementsKept = 48;

} // namespace

QSqlQuery *KeptStatements::prepared(const QSqlDatabase &db, const QString &sql, qsizetype values, QSqlError &error)
{
    auto kept = m_statements.find(sql);
    // A kept statement remembers the values of its last run, and given fewer this time would run
    // with the rest of those: it is prepared anew, so that it runs as a new statement always did.
    if (kept != m_statements.end() && kept->second.query->boundValues().size() != values) {
        m_statements.erase(kept);
        kept = m_statements.end();
    }
    if (kept == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            error = query->lastError();
            return nullptr;
        }
        if (m_statements.size() >= statementsKept) {
            const auto oldest = std::min_element(m_statements.begin(), m_statements.end(),
                                                 [](const auto &a, const auto &b) {
                                                     return a.second.lastUse < b.second.lastUse;
                                                 });
            m_statements.erase(oldest);
        }
        kept = m_statements.emplace(sql, Statement{std::move(query)}).first;
    }
    kept->second.lastUse = ++m_uses;
    return kept->second.query.get();
}

} // namespace platform::detail
