#include "platform/text_matching.h"

#include <QCollator>
#include <QLocale>
#include <QList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <sqlite3.h>

namespace platform {

namespace {

// Patterns and texts are matched by code point, so that a character outside the Basic
// Multilingual Plane (an emoji, a rare ideograph), which UTF-16 holds as two units, is one
// character to '?', '*' and a set, as it is to the person who typed it.
using CodePoints = QList<char32_t>;

char32_t fold(char32_t c)
{
    return QChar::toCaseFolded(c);
}

CodePoints codePoints(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return CodePoints(ucs4.cbegin(), ucs4.cend());
}

struct Token {
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set } kind = Literal;
    CodePoints chars;                            // Literal: one folded character; Set: folded members
    QList<QPair<char32_t, char32_t>> ranges;     // Set: folded ranges
    bool negated = false;

    bool matches(char32_t c) const
    {
        switch (kind) {
        case Literal:
            return chars.at(0) == c;
        case AnyOne:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case Set: {
            bool in = chars.contains(c);
            for (const auto &r : ranges)
                in = in || (c >= r.first && c <= r.second);
            return in != negated;
        }
        case AnyRun:
            break;
        }
        return false;
    }
};

QList<Token> tokenize(const CodePoints &pattern, std::optional<char32_t> escape)
{
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern.at(i);
        Token t;
        if (escape && c == *escape && i + 1 < pattern.size()) {
            t.chars = {fold(pattern.at(++i))};
        } else if (c == U'*') {
            if (!tokens.isEmpty() && tokens.last().kind == Token::AnyRun)
                continue;
            t.kind = Token::AnyRun;
        } else if (c == U'?') {
            t.kind = Token::AnyOne;
        } else if (c == U'#') {
            t.kind = Token::Digit;
        } else if (c == U'[') {
            const qsizetype close = pattern.indexOf(U']', i + 2);
            if (close < 0) { // an unclosed bracket stands for itself
                t.chars = {fold(c)};
            } else {
                t.kind = Token::Set;
                qsizetype j = i + 1;
                if (pattern.at(j) == U'!' && j + 1 < close) {
                    t.negated = true;
                    ++j;
                }
                for (; j < close; ++j) {
                    const char32_t member = fold(pattern.at(j));
                    if (j + 2 < close && pattern.at(j + 1) == U'-') {
                        t.ranges.append({member, fold(pattern.at(j + 2))});
                        j += 2;
                    } else {
                        t.chars.append(member);
                    }
                }
                i = close;
            }
        } else {
            t.chars = {fold(c)};
        }
        tokens.append(t);
    }
    return tokens;
}

// Iterative matching with one backtrack point per '*': linear in practice, never recursive. The
// text comes already folded.
bool matchTokens(const char32_t *text, qsizetype length, const QList<Token> &tokens)
{
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < length) {
        const char32_t c = text[t];
        if (p < tokens.size() && tokens[p].kind == Token::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < tokens.size() && tokens[p].matches(c)) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::AnyRun)
        ++p;
    return p == tokens.size();
}

// The text's code points, folded, into a buffer kept from row to row. Text that is all ASCII (most
// names and numbers) is read byte by byte; any other goes through Qt's decoding, so that a
// malformed sequence reads as it always did.
void foldedCodePoints(const char *bytes, qsizetype size, std::vector<char32_t> &out)
{
    out.clear();
    const bool ascii = std::all_of(bytes, bytes + size, [](char b) { return (static_cast<unsigned char>(b) & 0x80) == 0; });
    if (ascii) {
        out.reserve(std::size_t(size));
        for (qsizetype i = 0; i < size; ++i) {
            const char32_t c = static_cast<unsigned char>(bytes[i]);
            out.push_back(c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c);
        }
        return;
    }
    const QString text = QString::fromUtf8(bytes, size);
    out.reserve(std::size_t(text.size()));
    for (const char32_t c : QStringView(text).toUcs4())
        out.push_back(fold(c));
}

QCollator makeCollator()
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The UTF-16 of a text the engine hands over, kept on the stack when it is plain ASCII and short
// (names, codes, words), as most are: the engine calls the collation for every comparison of a
// sort or an index, and a heap copy of both sides cost more than the comparison itself.
class Utf16Of
{
public:
    Utf16Of(const void *bytes, int length)
    {
        const auto *text = static_cast<const unsigned char *>(bytes);
        const bool ascii = std::all_of(text, text + length, [](unsigned char c) { return c < 0x80; });
        if (!ascii || length > int(sizeof(m_ascii) / sizeof(m_ascii[0]))) {
            m_other = QString::fromUtf8(static_cast<const char *>(bytes), length);
            m_view = m_other;
            return;
        }
        std::copy(text, text + length, m_ascii);
        m_view = QStringView(m_ascii, length);
    }
    Utf16Of(const Utf16Of &) = delete;
    Utf16Of &operator=(const Utf16Of &) = delete;

    QStringView view() const { return m_view; }

private:
    char16_t m_ascii[128];
    QString m_other;
    QStringView m_view;
};

int collate(void *context, int lengthA, const void *a, int lengthB, const void *b)
{
    // The same bytes are the same text in every order: the rows of one client, of one day.
    if (lengthA == lengthB && (lengthA == 0 || std::memcmp(a, b, std::size_t(lengthA)) == 0))
        return 0;
    auto *collator = static_cast<QCollator *>(context);
    const Utf16Of first(a, lengthA);
    const Utf16Of second(b, lengthB);
    return collator->compare(first.view(), second.view());
}

void destroyCollator(void *context)
{
    delete static_cast<QCollator *>(context);
}

QString argumentText(sqlite3_value *value)
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(value)) : QString();
}

// A pattern worked out once for a statement: SQLite keeps it beside the statement while the pattern
// argument stays the same (a bound parameter does for a whole scan), so each row only matches.
struct CompiledPattern {
    QByteArray source;
    std::optional<char32_t> escape;
    QList<Token> tokens;
    std::vector<char32_t> text; // the row's text, reused from row to row

    bool isFor(const char *bytes, int size, std::optional<char32_t> e) const
    {
        return escape == e && source.size() == size && std::memcmp(source.constData(), bytes, std::size_t(size)) == 0;
    }
};

void destroyPattern(void *pattern)
{
    delete static_cast<CompiledPattern *>(pattern);
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // LIKE with a Null side is Null, as everywhere in SQL.
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const CodePoints e = codePoints(argumentText(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    const auto *patternBytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int patternSize = sqlite3_value_bytes(argv[0]);
    const auto *textBytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int textSize = sqlite3_value_bytes(argv[1]);
    if (!patternBytes || !textBytes) {
        sqlite3_result_error_nomem(context);
        return;
    }

    auto *kept = static_cast<CompiledPattern *>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<CompiledPattern> made;
    if (!kept || !kept->isFor(patternBytes, patternSize, escape)) {
        made = std::make_unique<CompiledPattern>();
        made->source = QByteArray(patternBytes, patternSize);
        made->escape = escape;
        made->tokens = tokenize(codePoints(QString::fromUtf8(patternBytes, patternSize)), escape);
    }
    CompiledPattern &pattern = made ? *made : *kept;
    foldedCodePoints(textBytes, textSize, pattern.text);
    sqlite3_result_int(context, matchTokens(pattern.text.data(), qsizetype(pattern.text.size()), pattern.tokens) ? 1 : 0);
    // Last, and the pattern untouched after it: SQLite may free what it is given at once.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), destroyPattern);
}

} // namespace

bool likeMatch(const QString &text, const QString &pattern)
{
    std::vector<char32_t> folded;
    for (const char32_t c : QStringView(text).toUcs4())
        folded.push_back(fold(c));
    return matchTokens(folded.data(), qsizetype(folded.size()), tokenize(codePoints(pattern), std::nullopt));
}

int compareText(const QString &a, const QString &b)
{
    static const QCollator collator = makeCollator();
    return collator.compare(a, b);
}

bool registerTextFunctions(sqlite3 *handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation_v2(handle, "PT", SQLITE_UTF8, new QCollator(makeCollator()), collate,
                                         destroyCollator);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

} // namespace platform
