#pragma once

#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>

namespace platform {

// How a save of a record its window loaded ended.
enum class AsLoaded {
    Written,     // this window's changes are stored (nothing to write counts too)
    BothChanged, // another computer changed a column this window changed too: nothing written yet
    Refused,     // another computer changed a column never merged: nothing written
    Deleted,     // another computer deleted the record: nothing written
    Taken,       // a delete: another record is stored under the key now (Column::identifying): nothing deleted
    Failed       // the file could not be read or written: nothing written
};

template <class R>
struct [[nodiscard]] RewriteResult {
    AsLoaded outcome = AsLoaded::Failed;
    Merge<R> merge{};           // what the comparison found; merge.record is what is stored now
    std::optional<R> stored;    // the record as stored when the save compared it
    DataStatus status;

    bool ok() const { return outcome == AsLoaded::Written; }
};

// "K1 = ? AND K2 = ?" with the values `loaded` holds appended to `values`; with no key column, the
// table's one row (the first stored, for a table that holds a single record).
template <class R>
QString keyCondition(const QString &as, const RecordTable<R> &table, const QStringList &key, const R &loaded,
                     QVariantList &values)
{
    if (key.isEmpty())
        return QStringLiteral("rowid = (SELECT MIN(rowid) FROM %1)").arg(as);
    QStringList conditions;
    for (const QString &name : key) {
        conditions << name + QStringLiteral(" = ?");
        values << table.column(name)->value(loaded);
    }
    return conditions.join(QStringLiteral(" AND "));
}

// The record as stored, found by its key columns with the values `loaded` holds.
template <class R>
ReadResult<std::optional<R>> readByKey(Database &db, const RecordTable<R> &table, const QStringList &key,
                                        const R &loaded)
{
    const QString as = table.nameIn(db);
    if (as.isEmpty())
        return ReadResult<std::optional<R>>::failed(table.notOnConnection());
    QVariantList values;
    const QString where = keyCondition(as, table, key, loaded, values);
    const std::optional<Row> row =
        db.first(table.selectFrom(as, QStringLiteral("WHERE %1 ORDER BY rowid LIMIT 1").arg(where)), values);
    if (!db.ok())
        return ReadResult<std::optional<R>>::failed(db.status());
    return {db, row ? std::optional<R>(table.read(*row)) : std::nullopt};
}

// A list of names kept one a row (`column` the name, compared as the file compares names): the
// name as stored for `name`, in its stored letters, or none when the list has no such name.
template <class R>
ReadResult<std::optional<QString>> storedName(const RecordTable<R> &table, const QString &column,
                                              QString R::*member, const QString &name)
{
    Database db(table.file);
    R probe{};
    probe.*member = name;
    const ReadResult<std::optional<R>> read = readByKey(db, table, {column}, probe);
    if (!read.ok())
        return ReadResult<std::optional<QString>>::failed(read.status());
    return {db, *read ? std::optional<QString>((**read).*member) : std::nullopt};
}

// Whether the merge stands in the way of the write (a column both changed, or one never merged
// changed elsewhere): the outcome then says which, and nothing is to be written.
template <class R>
bool blockedByMerge(const Database &db, RewriteResult<R> &r)
{
    if (r.merge.refused.isEmpty() && r.merge.bothChanged.isEmpty())
        return false;
    r.outcome = r.merge.refused.isEmpty() ? AsLoaded::BothChanged : AsLoaded::Refused;
    r.status = db.status();
    return true;
}

// The merged record's written columns over the stored row its key names (read into r.stored);
// the outcome Written, or Failed with the reason.
template <class R>
RewriteResult<R> writeMerged(Database &db, const RecordTable<R> &table, const QStringList &key, RewriteResult<R> r)
{
    if (!r.merge.written.isEmpty()) {
        const auto part =
            table.part(r.merge.record, [&](const Column<R> &c) { return r.merge.written.contains(c.name()); });
        const QString as = table.nameIn(db);
        QVariantList values = part.values;
        const QString where = keyCondition(as, table, key, *r.stored, values);
        if (!db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(as, RecordTable<R>::setList(part.names), where),
                     values)) {
            r.status = db.status();
            return r;
        }
    }
    r.outcome = AsLoaded::Written;
    r.status = db.status();
    return r;
}

// A save of a record its window loaded, as one step on a connection inside the caller's
// transaction. The stored record is read again; the columns this window changed since it loaded
// `loaded` are written over it, and only those, so what another computer saved meanwhile in the
// others stays. Nothing is written when the record is gone, when another computer changed a
// column never merged, or when both changed one column to different values: the caller asks the
// user and calls again with the answer taken into `loaded` and `mine` (Merge::bothChanged names
// them; RecordTable::taking takes them).
template <class R>
RewriteResult<R> rewriteAsLoaded(Database &db, const RecordTable<R> &table, const QStringList &key, const R &loaded,
                                 const R &mine)
{
    RewriteResult<R> r;
    const ReadResult<std::optional<R>> stored = readByKey(db, table, key, loaded);
    if (!stored.ok()) {
        r.status = stored.status();
        return r;
    }
    if (!*stored) {
        r.outcome = AsLoaded::Deleted;
        r.status = db.status();
        return r;
    }
    r.stored = *stored;
    r.merge = table.merge(loaded, mine, **stored);
    if (blockedByMerge(db, r))
        return r;
    return writeMerged(db, table, key, std::move(r));
}

// What a save of a loaded record asks beyond the plain column-by-column merge, for a save whose
// record is not wholly the window's.
template <class R>
struct RewriteOptions {
    // Columns that are not the window's to write: compared and kept as stored, whatever `loaded`
    // and `mine` hold (the class columns of an enrolment row, which the roster writes).
    QStringList asStored;
    // Whether the record stored under the key is still the one loaded: a record that is not (a
    // number given again to another) counts as deleted. None: any record under the key is.
    std::function<bool(const R &stored)> sameRecord;
    // Run inside the write, on the stored record, before the merge: what the save reads in its own
    // transaction goes into `loaded` and `mine` (a count of the file's, never the window's). False
    // stops the save; `status` then says why.
    std::function<bool(Database &db, const R &stored, R &loaded, R &mine, DataStatus &status)> beforeMerge;
    // Run on the merge before it is written, when nothing blocks it: columns that follow the
    // merged record (written, and no longer kept from the other computer) are put into it here.
    std::function<void(RewriteResult<R> &r)> beforeWrite;
};

// rewriteAsLoaded with its options: one call for the read, the merge, what blocks it and the write.
template <class R>
RewriteResult<R> rewriteAsLoaded(Database &db, const RecordTable<R> &table, const QStringList &key, R loaded, R mine,
                                 const RewriteOptions<R> &options)
{
    RewriteResult<R> r;
    const ReadResult<std::optional<R>> stored = readByKey(db, table, key, loaded);
    if (!stored.ok()) {
        r.status = stored.status();
        return r;
    }
    if (!*stored || (options.sameRecord && !options.sameRecord(**stored))) {
        r.outcome = AsLoaded::Deleted;
        r.status = db.status();
        return r;
    }
    r.stored = *stored;
    if (!options.asStored.isEmpty()) {
        loaded = table.taking(loaded, **stored, options.asStored);
        mine = table.taking(mine, **stored, options.asStored);
    }
    if (options.beforeMerge && !options.beforeMerge(db, **stored, loaded, mine, r.status))
        return r;
    r.merge = table.merge(loaded, mine, **stored);
    if (blockedByMerge(db, r))
        return r;
    if (options.beforeWrite)
        options.beforeWrite(r);
    return writeMerged(db, table, key, std::move(r));
}

// rewriteAsLoaded of a table that holds a single record (no key: its one row). A file that comes
// with its row and lost it is given `mine` as its row again, rather than refusing the save; the
// outcome is then Written with nothing kept from another computer.
template <class R>
RewriteResult<R> rewriteSingleRow(Database &db, const RecordTable<R> &table, const R &loaded, const R &mine)
{
    RewriteResult<R> r = rewriteAsLoaded(db, table, {}, loaded, mine);
    if (r.outcome != AsLoaded::Deleted)
        return r;
    if (!db.exec(table.insertInto(table.nameIn(db)), table.values(mine))) {
        r.outcome = AsLoaded::Failed;
        r.status = db.status();
        return r;
    }
    r.stored = mine;
    r.merge = Merge<R>{mine, table.writtenNames(), {}, {}, {}};
    r.outcome = AsLoaded::Written;
    r.status = db.status();
    return r;
}

// A rewrite step run in a transaction of its own on `db` (with whatever files the caller attached):
// committed only when the step wrote; a disk error reported after the commit stays in the status,
// with the record written.
template <class R, class Step>
RewriteResult<R> rewriteInOwnTransaction(Database &db, Step step)
{
    Transaction tx(db);
    if (!tx.ok()) {
        RewriteResult<R> r;
        r.status = db.status();
        return r;
    }
    RewriteResult<R> r = step();
    if (!r.ok())
        return r;
    if (!tx.commit())
        r.outcome = AsLoaded::Failed;
    r.status = db.status();
    return r;
}

// A delete of the record its window showed (`shown`), as one step on a connection inside the
// caller's transaction. The rows its key names are read again and only those identical to `shown`
// in every column (but a generated key and `uncompared`) are deleted: a record another computer
// changed since, or a new one that took the number this window still shows, is not the one the
// user chose to delete. Outcomes:
//   Written   the record she saw is deleted
//   Deleted   no row holds the key any more: deleted elsewhere, nothing to do
//   Taken     the key may hold another record: one that differs from `shown` in a column that
//             tells records apart (Column::identifying), beyond letter case (Column::alike);
//             `stored` holds it; nothing is deleted
//   Refused   the record changed: merge.refused names the columns that differ from `shown`,
//             `stored` holds the record now; nothing is deleted
//   Failed    the file could not be read or written
// A table with no identifying column cannot tell a record stored again under the number from its
// own changed: Refused says both.
template <class R>
RewriteResult<R> deleteAsLoaded(Database &db, const RecordTable<R> &table, const QStringList &key, const R &shown,
                                const QStringList &uncompared = {})
{
    RewriteResult<R> r;
    const QString as = table.nameIn(db);
    if (as.isEmpty()) {
        r.status = table.notOnConnection();
        return r;
    }
    QVariantList values;
    const QString where = keyCondition(as, table, key, shown, values);
    const Rows rows = db.select(QStringLiteral("SELECT rowid AS rowid_lido, %1 FROM %2 WHERE %3 ORDER BY rowid")
                                    .arg(table.selectList(), as, where),
                                values);
    if (!db.ok()) {
        r.status = db.status();
        return r;
    }
    if (rows.isEmpty()) {
        r.outcome = AsLoaded::Deleted;
        r.status = db.status();
        return r;
    }
    const auto differing = [&](const R &stored) {
        QStringList names;
        for (const Column<R> &c : table.columns) {
            if (!c.generated() && !uncompared.contains(c.name()) && !c.same(stored, shown))
                names << c.name();
        }
        return names;
    };
    QVariantList same;
    for (const Row &row : rows) {
        const R stored = table.read(row);
        const QStringList names = differing(stored);
        if (names.isEmpty()) {
            same << row.value(QStringLiteral("rowid_lido"));
        } else if (!r.stored) {
            r.stored = stored;
            r.merge.record = stored;
            r.merge.refused = names;
        }
    }
    if (same.isEmpty()) {
        // A name whose spelling alone differs as the file compares texts (its letter case) is
        // the same record's, corrected.
        const bool another = std::any_of(r.merge.refused.cbegin(), r.merge.refused.cend(), [&](const QString &name) {
            const Column<R> *c = table.column(name);
            return c->identifies() && !c->alike(*r.stored, shown);
        });
        r.outcome = another ? AsLoaded::Taken : AsLoaded::Refused;
        r.status = db.status();
        return r;
    }
    const QString marks = QStringList(same.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(as, marks), same)) {
        r.status = db.status();
        return r;
    }
    r.stored = shown;
    r.merge = Merge<R>{shown, {}, {}, {}, {}};
    r.outcome = AsLoaded::Written;
    r.status = db.status();
    return r;
}

// deleteAsLoaded in a transaction of its own on the record's file.
template <class R>
RewriteResult<R> deleteAsLoaded(const RecordTable<R> &table, const QStringList &key, const R &shown,
                                const QStringList &uncompared = {})
{
    Database db(table.file);
    return rewriteInOwnTransaction<R>(db, [&] { return deleteAsLoaded(db, table, key, shown, uncompared); });
}

// rewriteSingleRow in a transaction of its own on the record's file.
template <class R>
RewriteResult<R> rewriteSingleRow(const RecordTable<R> &table, const R &loaded, const R &mine)
{
    Database db(table.file);
    return rewriteInOwnTransaction<R>(db, [&] { return rewriteSingleRow(db, table, loaded, mine); });
}

// rewriteAsLoaded in a transaction of its own on the record's file.
template <class R>
RewriteResult<R> rewriteAsLoaded(const RecordTable<R> &table, const QStringList &key, const R &loaded, const R &mine)
{
    Database db(table.file);
    return rewriteInOwnTransaction<R>(db, [&] { return rewriteAsLoaded(db, table, key, loaded, mine); });
}

} // namespace platform
