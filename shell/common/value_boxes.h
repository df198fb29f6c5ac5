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
    // The leaving rule of most date boxes: left empty, incomplete or impossible, the box takes
    // today's date (replaceWhenInvalid).
    bool todayWhenInvalid();
    // The leaving rule of a date box: left holding no valid date, the box takes `inPlace` (no date:
    // the box is emptied). An empty box takes it without a word. A date typed — impossible or half
    // typed — is never replaced unseen: whatever left the box (a Tab, a click in another box or on
    // another tab page, a button, a menu entry, a shortcut), the user is told what the box holds
    // now, the box has the focus back with it selected, and whatever that click or key started
    // does not run (platform::refuseLeaving). False when a date typed was replaced: a leaving step
    // that goes on to work with the date stops there.
    bool replaceWhenInvalid(const QDate &inPlace);
    // The date a command reads from this box, for the box it may not have left: an empty box takes
    // `inPlace` without a word. No value, and the command stops, when leaving a field of the window
    // was refused in this event (told already), or when the box still holds a date typed that does
    // not exist: then it takes `inPlace` as on leaving, and the user is told as above.
    std::optional<QDate> dateForCommand(const QDate &inPlace);
    // dateForCommand with today's date in place.
    bool realDateForCommand();
};

// What the user is told when a date typed does not exist and its box took `inPlace` (no date: the
// box was emptied); with `commandStopped`, that the command was stopped and is to be repeated.
QString avisoDeDataInexistente(const QDate &inPlace, bool commandStopped);

// What the user is told when a command was stopped because the date typed in its box did not
// exist and the box took today's.
extern const QString dataTrocadaPelaDeHoje;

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
