#pragma once

#include <QSqlQuery>
#include <QString>

#include <cstddef>
#include <memory>
#include <unordered_map>

class QSqlDatabase;
class QSqlError;

namespace platform::detail {

// The statements one connection has prepared, by their SQL text, each reset after use, so that an
// operation running a statement again does not prepare it again.
class KeptStatements {
public:
    // The statement for `sql`, to run with `values` bound values: the kept one, or one prepared now
    // and kept; null, with the engine's error in `error`, when it does not prepare.
    QSqlQuery *prepared(const QSqlDatabase &db, const QString &sql, qsizetype values, QSqlError &error);
    // Drops the statement for `sql`, so that it is prepared anew when it runs again.
    void forget(const QString &sql) { m_statements.erase(sql); }
    void clear() { m_statements.clear(); }
    std::size_t size() const { return m_statements.size(); }

private:
    struct Statement {
        std::unique_ptr<QSqlQuery> query;
        quint64 lastUse = 0;
    };
    std::unordered_map<QString, Statement> m_statements;
    quint64 m_uses = 0;
};

} // namespace platform::detail
