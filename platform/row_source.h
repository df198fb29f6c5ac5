#pragma once

#include "platform/outcome.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace platform {

// Rows a list shows without holding them: how many there are, and the cells of a run of them,
// read when they are asked for (a grid asks for the rows coming into view). A source fixes its
// rows' number and order when it is made; a row that has gone since, or no longer belongs to the
// list, reads as empty cells.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    // The cells of rows [first, first + n), left to right, as many lists as rows asked for; fewer
    // when they could not be read now (another computer holds the file), for the view to show
    // blank and ask for again later. A read for a view waits only briefly for the file.
    virtual QList<QStringList> read(int first, int n) = 0;
    // Row `index` read again, as it is stored now, for a hand-over: its cells while it still
    // belongs to the list, none when it was deleted or no longer belongs. It waits for the file as
    // any user action does; the outcome tells a failed read.
    virtual ReadResult<std::optional<QStringList>> reread(int index);
};

} // namespace platform
