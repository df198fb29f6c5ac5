#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/record_table.h"
#include "test_folder.h"

#include <QTest>

// A record written through its column table and read back gives the same values, column by
// column, in a file made by the record's real schema: so a column declared, read and written
// consistently is proven once for every record, and a sample with every field filled (and one
// with none) is all a record's test has to give.
template <class R>
void verifyRoundTrip(const platform::DataFileSchema &schema, const platform::RecordTable<R> &table, const R &sample)
{
    TestFolder folder;
    QVERIFY(folder.prepare({schema}));
    platform::Database db(table.file);
    QVERIFY2(db.exec(table.insertStatement(), table.values(sample)), qPrintable(db.status().detail));
    const platform::Rows rows = db.select(table.select());
    QVERIFY2(db.ok(), qPrintable(db.status().detail));
    QCOMPARE(rows.size(), 1);
    const QVariantList expected = table.values(sample);
    const QVariantList read = table.values(table.read(rows.first()));
    for (qsizetype i = 0, w = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).generated())
            continue;
        QVERIFY2(read.at(w) == expected.at(w),
                 qPrintable(QStringLiteral("%1: %2 read back as %3")
                                .arg(table.columns.at(i).name(), expected.at(w).toString(), read.at(w).toString())));
        ++w;
    }
}
