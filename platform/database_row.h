#pragma once

// Internal to the data layer: what Database needs to make the rows of a query.

#include <QSqlRecord>
#include <QStringList>

#include <memory>

namespace platform::detail {

// The field names of a query's rows, made once and shared by every row it gives.
std::shared_ptr<const QStringList> namesOf(const QSqlRecord &record);

} // namespace platform::detail
