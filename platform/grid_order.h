#pragma once

#include <QString>

namespace platform {

// The order Grid::sort gives a column, for a list whose order is its query's: an ORDER BY list
// over `text`, an SQL expression giving the cell's text as the grid shows it. Texts that read as
// numbers ("12", "1.234,50", ",50") come first, by value to the centavo; the other texts follow in
// Portuguese alphabetical order (the data files' collation PT, then small letters before capitals,
// as the language of the school's machines orders them), an empty or missing cell first among
// them. Ascending only, as the grids sort.
QString gridOrder(const QString &text);

} // namespace platform
