#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace platform {

// Which rows a report prints: conditions on the table's fields with their values bound, never a
// formula text built from what the user typed. An empty selection prints every row.
//
//     Selection::equal("A1", curso) && Selection::equal("A2", turma)
//     Selection::between("A5", inicio, fim) && Selection::like("A2", empresa)
//
// Text comparisons follow the data files' rules: equal and like ignore letter case (accented
// capitals included); like takes the patterns of the data files ('*', '?', '#', "[a-z]").
// Dates may be given as QDate: they are compared as the ISO text the files hold.
class Selection {
public:
    Selection() = default;

    static Selection equal(const QString &field, const QVariant &value);
    // Both ends included.
    static Selection between(const QString &field, const QVariant &low, const QVariant &high);
    static Selection like(const QString &field, const QString &pattern);

    // An empty side leaves the other as it is.
    Selection operator&&(const Selection &other) const;
    Selection operator||(const Selection &other) const;

    bool isEmpty() const { return !m_node; }
    // Every field the selection names, as written.
    QStringList fields() const;

    // The WHERE clause with '?' placeholders and the values to bind, in order. Field names are
    // looked up (without regard to case) among the table's real columns and written as those
    // columns are spelt; a field the table lacks gives no clause and names the field in
    // unknownField.
    struct Sql {
        QString where;          // empty for an empty selection
        QVariantList params;
        QString unknownField;   // set when the selection names a field the table lacks
        bool ok() const { return unknownField.isEmpty(); }
    };
    Sql toSql(const QStringList &columns) const;

private:
    struct Node;
    static void collect(const Node *node, QStringList &fields);
    static bool write(const Node *node, const QStringList &columns, Sql &sql, QString &text);
    explicit Selection(std::shared_ptr<const Node> node) : m_node(std::move(node)) {}
    std::shared_ptr<const Node> m_node;
};

// A column name as SQL writes it: between double quotes. Only for names taken from the table's
// own list of columns.
QString quotedColumn(const QString &column);
// The table's column of that name (case ignored), as the table spells it; empty when none.
QString realColumn(const QStringList &columns, const QString &field);

} // namespace platform
