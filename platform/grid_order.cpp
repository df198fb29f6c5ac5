#include "platform/grid_order.h"

namespace platform {

QString gridOrder(const QString &text)
{
    const QString t = QStringLiteral("trim(%1)").arg(text);
    // A number as the grid reads one: digits with thousands points, one decimal comma, a leading
    // minus, and at least one digit.
    const QString isNumber = QStringLiteral("(%1 GLOB '*[0-9]*' AND NOT %1 GLOB '*[^0-9.,-]*' AND NOT substr(%1, 2) "
                                            "GLOB '*-*' AND NOT %1 GLOB '*,*,*' AND NOT %1 GLOB '*,*.*')")
                                 .arg(t);
    const QString centavos =
        QStringLiteral("CAST(round(CAST(replace(replace(%1, '.', ''), ',', '.') AS REAL) * 100) AS INTEGER)").arg(t);
    // Texts equal but for letter case come small letter first, as the language orders them: the
    // first difference is then a letter's case, and a small letter's code is the higher.
    return QStringLiteral("CASE WHEN %1 THEN 0 ELSE 1 END, CASE WHEN %1 THEN %2 END, "
                          "(CASE WHEN %1 THEN NULL ELSE IFNULL(%3, '') END) COLLATE PT, "
                          "(CASE WHEN %1 THEN NULL ELSE IFNULL(%3, '') END) COLLATE BINARY DESC")
        .arg(isNumber, centavos, text);
}

} // namespace platform
