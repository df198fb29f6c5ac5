#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// How a report prints one value. The pictures are the ones the program's windows use, so a
// template reads like the screens it accompanies.
class ValueFormat {
public:
    enum class Kind {
        Text,        // as stored; a date value as dd/MM/yyyy
        MoneyGrouped, // "#,##0.00" / "###,##0.00" / "money": 1.234,56 and 0,50
        MoneyGrid,   // "###,###.00": 1.234,56 and ,50
        MoneyPlain,  // "0.00": 1234,56
        Date,        // a date picture such as "dd/MM/yyyy" or "MMMM 'de' yyyy"
        Integer,     // "0", or zeros for a fixed width such as "00000"
        GroupedInteger, // "#,##0": 1.234
    };

    ValueFormat() = default;
    // The format named in a template; no value for a picture the engine does not know.
    static std::optional<ValueFormat> parse(const QString &picture);

    Kind kind() const { return m_kind; }
    bool isMoney() const { return m_kind == Kind::MoneyGrouped || m_kind == Kind::MoneyGrid || m_kind == Kind::MoneyPlain; }

    // A stored value as printed. Null prints as the empty text; a value the format cannot read
    // (a text that is not an amount or not an ISO date) prints as it is stored.
    QString format(const QVariant &value) const;
    // An amount already summed, in centavos.
    QString formatCents(qint64 cents) const;
    QString formatInteger(qint64 number) const;

private:
    Kind m_kind = Kind::Text;
    QString m_picture;
};

// A stored amount in centavos: whole numbers are centavos, texts are Brazilian amounts
// ("1.250,00", "1250,5"), real numbers are reais. No value for anything else.
std::optional<qint64> storedCents(const QVariant &value);

// A stored date: a date value, or ISO text ("2024-03-15", with or without a time after it).
std::optional<class QDate> storedDate(const QVariant &value);

} // namespace platform
