#pragma once

#include "platform/fixed_point.h"
#include "platform/widgets/masked_edit.h"

#include <QDate>

#include <optional>

namespace shell {

// The date field of every window: "##/##/####", blank positions shown as `prompt`.
class DateBox : public platform::MaskedEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent, QChar prompt = u'_');

    // The date typed; invalid while incomplete or impossible (31/02/2000).
    QDate date() const;
    // An invalid date empties the box.
    void setDate(const QDate &date);
    // The date rule of most date boxes: left empty, incomplete or impossible, the box takes today's
    // date without a word.
    void todayWhenInvalid();
};

// The keys of an amount box: digits, Backspace and one decimal comma, which "." and "," typed on
// either keyboard become (FiltraValor); Enter is left to the window.
void FiltraTeclasDeValor(platform::MaskedEdit *box);

// The amount field of every window: the amount key filter and the amount check come with it, so
// only digits and one decimal comma are typed, and a text that is no amount is refused with a
// message when the box is left. Enter is left to the window's Enter mode. Like every amount box,
// entering it selects its whole text (platform::MaskedEdit::setFormat).
class MoneyBox : public platform::MaskedEdit {
    Q_OBJECT
public:
    // Shown as `format` while the box does not have the focus.
    explicit MoneyBox(QWidget *parent, const QString &format = QStringLiteral("#,##0.00"));

    // The amount, for a save. No value when the text is no amount: the user is told why (unless
    // leaving the box told it a moment ago) and the box takes the focus back. Never read as zero.
    std::optional<platform::Money> money();
    // Written as typed, with the decimal comma and no thousands points ("1234,50").
    void setMoney(const platform::Money &amount);
};

} // namespace shell
