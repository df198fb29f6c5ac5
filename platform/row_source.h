#pragma once

#include <QList>
#include <QStringList>

namespace platform {

// Rows a list shows without holding them: how many there are, and the cells of a run of them,
// read when they are asked for (a grid asks for the rows coming into view). A source fixes its
// rows' number and order when it is made; a row that has gone since reads as empty cells.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    // The cells of rows [first, first + n), left to right, as many lists as rows asked for.
    virtual QList<QStringList> read(int first, int n) = 0;
};

} // namespace platform
