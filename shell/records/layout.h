#pragma once

#include "platform/data_files.h"
#include "platform/database.h"
#include "platform/outcome.h"
#include "platform/record_table.h"

#include <QString>

#include <optional>

namespace shell {

// Which of the two main windows the program opens with.
inline const QString arquivoLayout = QStringLiteral("lay.Mdb");

// A row of table lay. The program keeps one, and reads its first.
struct Layout {
    QString lay; // "1" or "2"; any other value opens neither

    friend bool operator==(const Layout &, const Layout &) = default;
};
const platform::RecordTable<Layout> &tabelaLayout();
platform::DataFileSchema esquemaLayout();

// Each read and write comes twice: a step that runs on an open connection holding lay.Mdb (as its
// own file or attached) and begins no transaction of its own, and a wrapper that opens the file
// for that one operation, within a transaction where the write needs one.

// The lay field of the first row; no value when the table is empty.
platform::ReadResult<std::optional<QString>> layoutEscolhido(platform::Database &db);
platform::ReadResult<std::optional<QString>> layoutEscolhido();

// Writes the choice into the first row, adding the row when the table has none.
platform::WriteResult gravaLayout(platform::Database &db, const QString &layout);
platform::WriteResult gravaLayout(const QString &layout);

} // namespace shell
