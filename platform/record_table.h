#pragma once

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/fixed_point.h"
#include "platform/outcome.h"
#include "platform/text_matching.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <variant>

namespace platform {

// One column of a record's table, bound once to the member that holds it. From the list of a
// record's columns come its table's declaration, the select list, the row reading and the bound
// values, so a column can never be declared one way and read or written another.
//
// How each member type is stored:
//   QString                          text; compared as the file compares names (case ignored,
//                                    accents heeded), or exactly for a column made with exact()
//   QDate                            ISO text "yyyy-MM-dd"; no date is stored as Null
//   Money, std::optional<Money>      whole centavos; an absent amount is Null
//   qint64, std::optional<qint64>    a whole number; an absent one is Null
//   std::optional<Fixed<4>>          ten-thousandths (rates that keep four decimals)
// A column of a SELECT as reading the record gives it, for rows copied by one INSERT … SELECT that
// must be stored as a read of the records and a write of each would store them.
// A date as QDate::fromString(text, Qt::ISODate) reads it: the first ten characters a day of the
// calendar, year, month and day apart by any character but a digit, and no digit after them. The
// date the program writes is answered by the first test alone.
inline QString columnReadAsDate(const QString &column)
{
    const QString dia = QStringLiteral("(substr(%1, 1, 4) || '-' || substr(%1, 6, 2) || '-' || substr(%1, 9, 2))");
    return QStringLiteral("CASE WHEN date(%1) = %1 THEN %1 "
                          "WHEN date(%2) = %2 AND substr(%1, 5, 1) NOT GLOB '[0-9]' "
                          "AND substr(%1, 8, 1) NOT GLOB '[0-9]' AND substr(%1, 11, 1) NOT GLOB '[0-9]' THEN %2 END")
        .arg(column, dia.arg(column));
}

// A text: an absent text is the empty one.
inline QString columnReadAsText(const QString &column)
{
    return QStringLiteral("IFNULL(%1, '')").arg(column);
}

// An amount: whole centavos, or none.
inline QString columnReadAsMoney(const QString &column)
{
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(column);
}

template <class R>
class Column {
public:
    using Member = std::variant<QString R::*, QDate R::*, Money R::*, std::optional<Money> R::*, qint64 R::*,
                                std::optional<qint64> R::*, std::optional<Fixed<4>> R::*>;

    Column(const char *name, Member member) : m_name(QString::fromLatin1(name)), m_member(member) {}

    // A text column compared exactly, letter case included (status letters, ISO-like codes).
    static Column exact(const char *name, QString R::*member)
    {
        Column c(name, member);
        c.m_exact = true;
        return c;
    }

    // A number the data file gives when the row is added ("CD INTEGER PRIMARY KEY AUTOINCREMENT"):
    // read like any column, never written.
    static Column generatedKey(const char *name, qint64 R::*member)
    {
        Column c(name, member);
        c.m_generated = true;
        return c;
    }

    // A constraint the declaration carries after its type ("NOT NULL").
    Column &&constrained(const char *constraint) &&
    {
        m_constraint = QString::fromLatin1(constraint);
        return std::move(*this);
    }

    // A column a save never merges with another computer's change (an amount, a settlement, the
    // dates money hangs on): changed there since the window loaded the record, the save is refused.
    Column &&neverMerged() &&
    {
        m_neverMerged = true;
        return std::move(*this);
    }

    // The same for the columns of one sum (a fee and the total it makes, an amount and its words):
    // another computer's change to one of them refuses only a save that changed one of the same
    // group, for only then would the stored sum mix both; left alone here, it is kept as stored.
    Column &&neverMerged(const char *group) &&
    {
        m_neverMerged = true;
        m_group = QString::fromLatin1(group);
        return std::move(*this);
    }

    // A column that tells one record from another stored under the same key (a student's name
    // beside his number): a delete that finds another value here finds another record under the
    // number, not the one it showed changed since.
    Column &&identifying() &&
    {
        m_identifying = true;
        return std::move(*this);
    }

    const QString &name() const { return m_name; }
    bool generated() const { return m_generated; }
    bool identifies() const { return m_identifying; }
    bool mergeable() const { return !m_neverMerged; }
    const QString &group() const { return m_group; }
    const Member &member() const { return m_member; }

    // Whether two records hold the same value here, as the file would store it.
    bool same(const R &a, const R &b) const { return value(a) == value(b); }

    // Whether the file's own comparisons find the two values equal: a text letter case aside,
    // accents heeded (an exact column, letter case included); any other value as stored.
    bool alike(const R &a, const R &b) const
    {
        if (const auto *text = std::get_if<QString R::*>(&m_member); text && !m_exact)
            return compareText(a.**text, b.**text) == 0;
        return same(a, b);
    }

    // `to` takes `from`'s value of this column.
    void copy(const R &from, R &to) const
    {
        std::visit([&](auto member) { to.*member = from.*member; }, m_member);
    }

    // The value as a window shows it: dates dd/MM/yyyy, amounts in the Brazilian form.
    QString shown(const R &record) const
    {
        return std::visit(
            [&](auto member) -> QString {
                const auto &v = record.*member;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>)
                    return v;
                else if constexpr (std::is_same_v<T, QDate>)
                    return v.isValid() ? screenDate(v) : QString();
                else if constexpr (std::is_same_v<T, Money>)
                    return v.format();
                else if constexpr (std::is_same_v<T, qint64>)
                    return QString::number(v);
                else if constexpr (std::is_same_v<T, std::optional<qint64>>)
                    return v ? QString::number(*v) : QString();
                else
                    return v ? v->format() : QString();
            },
            m_member);
    }

    QString declaration() const
    {
        if (m_generated)
            return m_name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        const QString typed = std::visit(
            [this](auto member) -> QString {
                using T = std::remove_reference_t<decltype(std::declval<R>().*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    return m_name + (m_exact ? QStringLiteral(" TEXT") : QLatin1Char(' ') + QLatin1String(textType));
                else if constexpr (std::is_same_v<T, QDate>)
                    return m_name + QStringLiteral(" TEXT");
                else
                    return m_name + QStringLiteral(" INTEGER");
            },
            m_member);
        return m_constraint.isEmpty() ? typed : typed + QLatin1Char(' ') + m_constraint;
    }

    void read(const Row &row, R &record) const
    {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<T, QString>)
                    record.*member = row.text(m_name);
                else if constexpr (std::is_same_v<T, QDate>)
                    record.*member = row.date(m_name);
                else if constexpr (std::is_same_v<T, Money>)
                    record.*member = row.money(m_name).value_or(Money());
                else if constexpr (std::is_same_v<T, std::optional<Money>>)
                    record.*member = row.money(m_name);
                else if constexpr (std::is_same_v<T, qint64>)
                    record.*member = row.number(m_name);
                else if constexpr (std::is_same_v<T, std::optional<qint64>>)
                    record.*member = row.isNull(m_name) ? std::nullopt : std::optional<qint64>(row.number(m_name));
                else
                    record.*member = row.isNull(m_name) ? std::nullopt
                                                         : std::optional(Fixed<4>::fromUnits(row.number(m_name)));
            },
            m_member);
    }

    QVariant value(const R &record) const
    {
        return std::visit(
            [&](auto member) -> QVariant {
                const auto &v = record.*member;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>)
                    return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v);
                else if constexpr (std::is_same_v<T, QDate>)
                    return v.isValid() ? QVariant(isoDate(v)) : QVariant();
                else if constexpr (std::is_same_v<T, Money>)
                    return QVariant(v.units());
                else if constexpr (std::is_same_v<T, qint64>)
                    return QVariant(v);
                else if constexpr (std::is_same_v<T, std::optional<qint64>>)
                    return v ? QVariant(*v) : QVariant();
                else
                    return v ? QVariant(v->units()) : QVariant();
            },
            m_member);
    }

private:
    QString m_name;
    Member m_member;
    bool m_exact = false;
    bool m_generated = false;
    bool m_neverMerged = false;
    bool m_identifying = false;
    QString m_group;
    QString m_constraint;
};

// What a save finds when it compares, inside its own transaction, the record as its window loaded
// it, as the window has it now, and as it is stored: another computer may have saved it meanwhile.
template <class R>
struct Merge {
    R record;                  // as stored, with this window's changes over it: what the save leaves
    QStringList written;       // changed by this window: the columns the save writes
    QStringList keptFromOther; // changed by another computer only: kept as it stored them
    QStringList bothChanged;   // changed by both, to different values: the user decides
    QStringList refused;       // a column never merged, changed by another computer (of a group: one
                               // this window changed too): nothing is written

    bool changedElsewhere() const { return !keptFromOther.isEmpty() || !bothChanged.isEmpty() || !refused.isEmpty(); }
};

// A record's file, table and columns, in the order the table has always had them.
template <class R>
struct RecordTable {
    QString file;
    QString table;
    QList<Column<R>> columns;

    // "CREATE TABLE T (C1 TEXT COLLATE PT, C3 TEXT, D5 INTEGER, ...)"
    QString createStatement() const
    {
        QStringList declarations;
        for (const Column<R> &c : columns)
            declarations << c.declaration();
        return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, declarations.join(QStringLiteral(", ")));
    }

    // "C1, C2, ..." for a SELECT.
    QString selectList() const
    {
        QStringList names;
        for (const Column<R> &c : columns)
            names << c.name();
        return names.join(QStringLiteral(", "));
    }

    // "SELECT C1, C2, ... FROM T" — the caller adds its WHERE and ORDER BY.
    QString select() const { return selectFrom(table); }

    // A step runs on whatever connection its caller opened, where the record's file may be
    // attached to another file's and its table named "f1.Cada" (Database::table()). The table as
    // this connection names it; empty when the connection holds no copy of the file.
    QString nameIn(const Database &db) const { return db.table(file, table); }
    // The outcome of a step run on a connection that holds no copy of the file.
    DataStatus notOnConnection() const
    {
        return {DataError::Missing, file + QStringLiteral(" is not attached")};
    }
    // "SELECT C1, C2, ... FROM <as> <rest>"; `rest` may begin with an alias for the table.
    QString selectFrom(const QString &as, const QString &rest = {}) const
    {
        const QString statement = QStringLiteral("SELECT %1 FROM %2").arg(selectList(), as);
        return rest.isEmpty() ? statement : statement + QLatin1Char(' ') + rest;
    }

    R read(const Row &row) const
    {
        R record;
        for (const Column<R> &c : columns)
            c.read(row, record);
        return record;
    }

    QList<R> readAll(const Rows &rows) const
    {
        QList<R> records;
        records.reserve(rows.size());
        for (const Row &row : rows)
            records << read(row);
        return records;
    }

    // The values of the written columns (all but a generated key), in their order.
    QVariantList values(const R &record) const
    {
        QVariantList list;
        list.reserve(columns.size());
        for (const Column<R> &c : columns) {
            if (!c.generated())
                list << c.value(record);
        }
        return list;
    }

    // "INSERT INTO T (C1, ...) VALUES (?, ...)", bound with values().
    QString insertStatement() const { return insertInto(table); }
    QString insertInto(const QString &as) const { return insertInto(as, writtenNames()); }
    static QString insertInto(const QString &as, const QStringList &names)
    {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(as, names.join(QStringLiteral(", ")),
                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    // Some of a record's written columns, for a save that writes part of a row: their names and
    // the record's values, in the table's order.
    struct Part {
        QStringList names;
        QVariantList values;
    };
    template <class Wanted>
    Part part(const R &record, Wanted wanted) const
    {
        Part p;
        for (const Column<R> &c : columns) {
            if (!c.generated() && wanted(c)) {
                p.names << c.name();
                p.values << c.value(record);
            }
        }
        return p;
    }
    // "C1 = ?, C3 = ?" for an UPDATE of those columns.
    static QString setList(const QStringList &names)
    {
        QStringList sets;
        for (const QString &name : names)
            sets << name + QStringLiteral(" = ?");
        return sets.join(QStringLiteral(", "));
    }

    // "UPDATE T SET C1 = ?, ... WHERE key = ?", bound with values() and then the key's value.
    QString updateStatement(const QString &key) const { return updateIn(table, key); }
    QString updateIn(const QString &as, const QString &key) const
    {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(as, setList(writtenNames()), key);
    }

    // Three ways of one record: `loaded` as the window read it, `mine` as the window has it now,
    // `stored` as the file holds it now. Each column this window did not change stays as stored;
    // each it changed is written, unless another computer changed it too, to another value.
    Merge<R> merge(const R &loaded, const R &mine, const R &stored) const
    {
        Merge<R> m{stored, {}, {}, {}, {}};
        QStringList groupsChangedHere;
        for (const Column<R> &c : columns) {
            if (!c.group().isEmpty() && !c.same(mine, loaded))
                groupsChangedHere << c.group();
        }
        for (const Column<R> &c : columns) {
            if (c.generated())
                continue;
            const bool here = !c.same(mine, loaded);
            const bool there = !c.same(stored, loaded);
            if (there && !c.mergeable() && (c.group().isEmpty() || groupsChangedHere.contains(c.group()))) {
                m.refused << c.name();
                continue;
            }
            if (here) {
                c.copy(mine, m.record);
                if (!c.same(mine, stored))
                    m.written << c.name();
                if (there && !c.same(mine, stored))
                    m.bothChanged << c.name();
            } else if (there) {
                m.keptFromOther << c.name();
            }
        }
        return m;
    }

    // `base` with the named columns taken from `from`.
    R taking(R base, const R &from, const QStringList &names) const
    {
        for (const Column<R> &c : columns) {
            if (names.contains(c.name()))
                c.copy(from, base);
        }
        return base;
    }

    const Column<R> *column(const QString &name) const
    {
        for (const Column<R> &c : columns) {
            if (c.name() == name)
                return &c;
        }
        return nullptr;
    }

    // Every column but a generated key.
    QStringList writtenNames() const
    {
        QStringList names;
        for (const Column<R> &c : columns) {
            if (!c.generated())
                names << c.name();
        }
        return names;
    }
};

// The text of `column` in the first row of `table`, in the order the rows were written, that holds
// more than blanks, read from the file at `path` (a staging file may lie outside the program
// folder); none when no row holds one.
template <class R>
ReadResult<std::optional<QString>> firstFilledText(const QString &path, const RecordTable<R> &table,
                                                   const QString &column)
{
    Database db(path);
    if (!db.ok())
        return ReadResult<std::optional<QString>>::failed(db.status());
    const std::optional<Row> row =
        db.first(QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(COALESCE(%1, '')) <> '' ORDER BY rowid LIMIT 1")
                     .arg(column, table.table));
    return {db, row ? std::optional<QString>(row->text(column)) : std::nullopt};
}

} // namespace platform
