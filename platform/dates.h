#pragma once

#include <QDate>
#include <QString>

namespace platform {

// Storage form: ISO "yyyy-MM-dd", so that ranges and ordering are chronological.
QString isoDate(const QDate &date);
QDate fromIsoDate(const QString &text);

// Screen form: "dd/MM/yyyy" whatever the desktop's own settings.
QString screenDate(const QDate &date);
// A complete "dd/MM/yyyy" text that names a real day; otherwise an invalid date.
QDate fromScreenDate(const QString &text);

} // namespace platform
