#include "platform/widgets/masked_edit.h"

#include "platform/fixed_point.h"
#include "platform/widgets/field_behaviour.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QValidator>

namespace platform {

namespace {

struct TranslatedMask {
    QString qtMask;
    QList<bool> positions;
    QList<qsizetype> latinPositions; // the shown characters that take only A-Z or 0-9
};

// Our mask in Qt's notation. Every position is optional in Qt's terms, because a box may be left
// with empty positions.
TranslatedMask translate(const QString &mask)
{
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!{}[];\\");
    TranslatedMask out;
    const auto position = [&out](char qtChar) {
        out.qtMask += QLatin1Char(qtChar);
        out.positions.append(true);
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        switch (c.unicode()) {
        case '#':
        case '9':
            position('0');
            continue;
        case '?':
            position('a');
            continue;
        case 'A':
        case 'a':
            position('n');
            continue;
        case 'U':
            // Qt's letter or digit, shown in upper case for this one position; Qt takes letters of
            // any script, so the box's validator narrows it to A-Z and 0-9.
            out.latinPositions.append(out.positions.size());
            out.qtMask += QLatin1Char('>');
            position('n');
            out.qtMask += QLatin1Char('!');
            continue;
        case '&':
        case 'C':
            position('x');
            continue;
        case '\\':
            if (i + 1 == mask.size())
                continue;
            c = mask.at(++i);
            break;
        default:
            break;
        }
        if (qtSpecial.contains(c))
            out.qtMask += QLatin1Char('\\');
        out.qtMask += c;
        out.positions.append(false);
    }
    return out;
}

// Refuses a change that puts anything but A-Z, 0-9 or the prompt into the given positions. Qt has
// already turned small letters into capitals there when it asks.
class LatinPositions : public QValidator {
public:
    LatinPositions(QList<qsizetype> positions, QChar prompt, QObject *parent)
        : QValidator(parent), m_positions(std::move(positions)), m_prompt(prompt)
    {
    }

    State validate(QString &text, int &) const override
    {
        for (const qsizetype i : m_positions) {
            if (i >= text.size())
                continue;
            const QChar c = text.at(i);
            if (c != m_prompt && (c < u'A' || c > u'Z') && (c < u'0' || c > u'9'))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QList<qsizetype> m_positions;
    QChar m_prompt;
};

QString formatAmount(const QString &format, const QString &text)
{
    if (format.isEmpty() || text.isEmpty())
        return text;
    // Read as typed, not rounded: "1,20050" is not shown as 1,20 while the box would refuse it.
    const std::optional<Money> amount = Money::parseTyped(text);
    if (!amount)
        return text;
    if (format == u"#,##0.00" || format == u"###,##0.00")
        return amount->format();
    if (format == u"###,###.00")
        return amount->formatGrid();
    if (format == u"0.00")
        return amount->formatPlain();
    return text;
}

} // namespace

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    // Anything that writes the box behind our back (QLineEdit::setText, clear) shows that text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_internal)
            m_formatted = false;
    });
}

void MaskedEdit::setMask(const QString &mask)
{
    const QString keep = m_mask.isEmpty() ? text() : clipText();
    m_mask = mask;
    applyMask(keep);
}

void MaskedEdit::setPromptChar(QChar prompt)
{
    const QString keep = clipText();
    m_prompt = prompt;
    if (!m_mask.isEmpty())
        applyMask(keep);
}

void MaskedEdit::applyMask(const QString &keep)
{
    m_internal = true;
    m_formatted = false;
    delete m_latin;
    if (m_mask.isEmpty()) {
        m_positions.clear();
        QLineEdit::setInputMask(QString());
    } else {
        const TranslatedMask translated = translate(m_mask);
        m_positions = translated.positions;
        QLineEdit::setInputMask(translated.qtMask + u';' + m_prompt);
        if (!translated.latinPositions.isEmpty()) {
            m_latin = new LatinPositions(translated.latinPositions, m_prompt, this);
            setValidator(m_latin);
        }
    }
    m_internal = false;
    setText(keep);
}

void MaskedEdit::setFormat(const QString &format)
{
    const QString held = text();
    m_format = format;
    if (!format.isEmpty())
        selectAllOnEnter(this);
    {
        const QSignalBlocker blocker(this);
        m_internal = true;
        m_formatted = false;
        QLineEdit::setText(held);
        m_internal = false;
    }
    if (!hasFocus())
        showFormatted(true);
}

QString MaskedEdit::text() const
{
    if (!m_mask.isEmpty())
        return displayText();
    return m_formatted ? m_held : QLineEdit::text();
}

void MaskedEdit::setText(const QString &text)
{
    m_internal = true;
    m_formatted = false;
    if (!m_mask.isEmpty() || m_format.isEmpty() || hasFocus()) {
        QLineEdit::setText(text);
    } else {
        m_held = text;
        m_formatted = true;
        QLineEdit::setText(formatAmount(m_format, text));
    }
    m_internal = false;
    caretToFirstPlaceWhenEmpty();
}

qsizetype MaskedEdit::firstEmptyPlace() const
{
    if (m_mask.isEmpty())
        return -1;
    const QString shown = displayText();
    for (qsizetype i = 0; i < m_positions.size(); ++i) {
        if (m_positions.at(i) && (i >= shown.size() || shown.at(i) == m_prompt))
            return i;
    }
    return -1;
}

void MaskedEdit::caretToFirstPlaceWhenEmpty()
{
    if (m_mask.isEmpty() || !clipText().isEmpty())
        return;
    const qsizetype first = m_positions.indexOf(true);
    setCursorPosition(int(std::max<qsizetype>(first, 0)));
}

QString MaskedEdit::clipText() const
{
    if (m_mask.isEmpty())
        return text();
    const QString shown = displayText();
    QString typed;
    for (qsizetype i = 0; i < shown.size() && i < m_positions.size(); ++i) {
        if (m_positions.at(i) && shown.at(i) != m_prompt)
            typed += shown.at(i);
    }
    return typed;
}

QString MaskedEdit::formattedText() const
{
    return m_mask.isEmpty() ? formatAmount(m_format, text()) : text();
}

void MaskedEdit::focusInEvent(QFocusEvent *event)
{
    showFormatted(false);
    QLineEdit::focusInEvent(event);
    // What is typed into an empty box at once goes into its first place, however the box came by
    // the focus (a click still puts the caret where it was clicked, after this).
    caretToFirstPlaceWhenEmpty();
}

void MaskedEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // Qt puts the caret where the click landed, also after the mask's last literal, where nothing
    // typed can go: the digits would be dropped and the box left empty. A caret past the first
    // empty position goes back to it. A Shift+click extends a selection and is left alone.
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier))
        return;
    const qsizetype empty = firstEmptyPlace();
    if (empty >= 0 && cursorPosition() > empty)
        setCursorPosition(int(empty));
}

void MaskedEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or a message box only borrows the focus: the box stays as the user left it.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        showFormatted(true);
}

void MaskedEdit::showFormatted(bool formatted)
{
    if (formatted == m_formatted || !m_mask.isEmpty() || m_format.isEmpty())
        return;
    const QSignalBlocker blocker(this);
    m_internal = true;
    if (formatted) {
        m_held = QLineEdit::text();
        QLineEdit::setText(formatAmount(m_format, m_held));
    } else {
        QLineEdit::setText(m_held);
    }
    m_formatted = formatted;
    m_internal = false;
}

} // namespace platform
