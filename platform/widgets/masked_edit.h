#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QValidator>

namespace platform {

// The masked entry box of the date, CPF, CNPJ, CEP and amount fields.
//
// With a mask, the box shows the mask's literal characters and a prompt character in every
// empty position; typing fills the positions and skips the literals. Mask characters:
//   #  9   a digit            ?  a letter          A  a  a letter or digit
//   &  C   any character      \  the next character is a literal
//   U      a letter A-Z or a digit 0-9, a small letter shown as its capital
// every other character is a literal ("##/##/####", "###.###.###-##", "UUUUUUUU/UUUU-##",
// "##.###-###", "###"). Positions may stay empty: the box never forces a complete entry.
// A click past the positions typed so far (anywhere in an empty box) puts the caret on the first
// empty position, where what is typed next lands; a click among the typed ones puts it there.
// A mask with U positions gives the box a validator of its own.
//
// Without a mask it is a plain line edit that may have a display format: while it does not have
// the focus it shows its text formatted, while it has the focus the text itself.
//
// Read the box through THIS class: text() and setText() here hide QLineEdit's, which know
// nothing of prompt characters and formats.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget *parent = nullptr);

    // An empty mask makes a plain box. The text typed so far is kept where it still fits.
    void setMask(const QString &mask);
    QString mask() const { return m_mask; }

    // The character shown in empty positions ('_' unless set; the windows often use a blank).
    void setPromptChar(QChar prompt);
    QChar promptChar() const { return m_prompt; }

    // The display format of a box without a mask: "#,##0.00" or "###,##0.00" (1.234,50, 0,50),
    // "###,###.00" (1.234,50, ,50), "0.00" (1234,50). A text that is not an amount as typed (more
    // decimals than two, letters, beyond the largest amount) shows as it is, never rounded or cut;
    // an empty text shows empty. An empty format shows the text as it is. A box with a format is
    // an amount box: entering it, by a click too, selects its whole text, so what is typed then
    // replaces the amount and never lands in the middle of it.
    void setFormat(const QString &format);
    QString format() const { return m_format; }

    // The box's text as held. With a mask: every position, literals included, empty positions as
    // the prompt character ("12/__/____"). Without: the text as typed, never the formatted one.
    QString text() const;
    // With a mask, either the full text with its literals ("01/02/2000") or just the characters of
    // the positions ("01022000"); the empty text empties every position, leaves the literals and
    // puts the caret on the first position.
    void setText(const QString &text);

    // The characters typed into the mask's positions, without the literals and the empty
    // positions: "01022000" for a complete date, "" for an empty box. Without a mask, text().
    QString clipText() const;

    // What the box shows when it does not have the focus: text() put through the format.
    QString formattedText() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyMask(const QString &keep);
    // An empty box with a mask has its caret on its first position, not after the last literal.
    void caretToFirstPlaceWhenEmpty();
    // The first position not typed yet; -1 when every position is typed or the box has no mask.
    qsizetype firstEmptyPlace() const;
    void showFormatted(bool formatted);

    QString m_mask;
    QChar m_prompt = QLatin1Char('_');
    QString m_format;
    QList<bool> m_positions; // per shown character: true for a position, false for a literal
    QPointer<QValidator> m_latin; // keeps U positions to A-Z and 0-9
    QString m_held;          // the text while the formatted form is shown
    bool m_formatted = false;
    bool m_internal = false;
};

} // namespace platform
