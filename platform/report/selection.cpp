/*
 * Each factory makes an immutable leaf node, and && and || join two trees under a new And or Or
 * node that shares both sides by shared_ptr instead of copying them. toSql walks the tree left
 * before right, so every '?' it writes lines up with the value appended to params at that moment.
 * A field the column list lacks stops the walk and leaves only unknownField set.
 */
#include "platform/report/selection.h"

namespace platform {

struct Selection::Node {
    enum class Op { Equal, Between, Like, And, Or };
    Op op;
    QString field;
    QVariantList values;
    std::shared_ptr<const Node> left;
    std::shared_ptr<const Node> right;
};

QString quotedColumn(const QString &column)
{
    QString inner = column;
    // Embedded quotes are doubled, so a"b is written as "a""b".
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString realColumn(const QStringList &columns, const QString &field)
{
    // The first column equal to the field without regard to case wins: field "a1" among columns
    // "A1", "B2" gives "A1".
    for (const QString &column : columns)
        if (column.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    return {};
}

Selection Selection::equal(const QString &field, const QVariant &value)
{
    return Selection(std::make_shared<const Node>(Node{Node::Op::Equal, field, {value}, nullptr, nullptr}));
}

Selection Selection::between(const QString &field, const QVariant &low, const QVariant &high)
{
    return Selection(std::make_shared<const Node>(Node{Node::Op::Between, field, {low, high}, nullptr, nullptr}));
}

Selection Selection::like(const QString &field, const QString &pattern)
{
    return Selection(std::make_shared<const Node>(Node{Node::Op::Like, field, {pattern}, nullptr, nullptr}));
}

Selection Selection::operator&&(const Selection &other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    // Only And and Or nodes have children; they keep the field and values empty.
    return Selection(std::make_shared<const Node>(Node{Node::Op::And, {}, {}, m_node, other.m_node}));
}

Selection Selection::operator||(const Selection &other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return Selection(std::make_shared<const Node>(Node{Node::Op::Or, {}, {}, m_node, other.m_node}));
}

QStringList Selection::fields() const
{
    QStringList out;
    collect(m_node.get(), out);
    return out;
}

void Selection::collect(const Node *node, QStringList &fields)
{
    if (!node)
        return;
    // Only And and Or nodes have a left side, and they always have a right one too; fields come
    // out left to right, repeats kept.
    if (node->left) {
        collect(node->left.get(), fields);
        collect(node->right.get(), fields);
    } else {
        fields.append(node->field);
    }
}

bool Selection::write(const Node *node, const QStringList &columns, Sql &sql, QString &text)
{
    if (node->left) {
        QString left;
        QString right;
        // The first unknown field ends the walk; the right side is not written when the left
        // fails.
        if (!write(node->left.get(), columns, sql, left) || !write(node->right.get(), columns, sql, right))
            return false;
        // The parentheses keep the grouping of the tree: (a && b) || c becomes ((A AND B) OR C).
        text = QStringLiteral("(%1 %2 %3)")
                   .arg(left, node->op == Node::Op::And ? QStringLiteral("AND") : QStringLiteral("OR"), right);
        return true;
    }
    const QString column = realColumn(columns, node->field);
    if (column.isEmpty()) {
        sql.unknownField = node->field;
        return false;
    }
    switch (node->op) {
    case Node::Op::Equal:
        text = quotedColumn(column) + QStringLiteral(" = ?");
        break;
    case Node::Op::Between:
        text = quotedColumn(column) + QStringLiteral(" BETWEEN ? AND ?");
        break;
    // Only Like reaches this case, since And and Or nodes returned above.
    default:
        text = quotedColumn(column) + QStringLiteral(" LIKE ?");
        break;
    }
    // Between carries low then high, matching its two placeholders in that order.
    sql.params += node->values;
    return true;
}

Selection::Sql Selection::toSql(const QStringList &columns) const
{
    Sql sql;
    // A failed walk may have left part of a clause and some values; both are cleared so only
    // unknownField remains and ok() is false.
    if (m_node && !write(m_node.get(), columns, sql, sql.where)) {
        sql.where.clear();
        sql.params.clear();
    }
    return sql;
}

} // namespace platform
