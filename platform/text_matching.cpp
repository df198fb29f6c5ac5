#include "platform/text_matching.h"

#include <QCollator>
#include <QLocale>
#include <QList>

#include <optional>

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

// Iterative matching with one backtrack point per '*': linear in practice, never recursive.
bool matchTokens(const CodePoints &text, const QList<Token> &tokens)
{
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        const char32_t c = fold(text.at(t));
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

QCollator makeCollator()
{
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int collate(void *context, int lengthA, const void *a, int lengthB, const void *b)
{
    auto *collator = static_cast<QCollator *>(context);
    const QString first = QString::fromUtf8(static_cast<const char *>(a), lengthA);
    const QString second = QString::fromUtf8(static_cast<const char *>(b), lengthB);
    return collator->compare(first, second);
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
    const CodePoints pattern = codePoints(argumentText(argv[0]));
    const CodePoints text = codePoints(argumentText(argv[1]));
    sqlite3_result_int(context, matchTokens(text, tokenize(pattern, escape)) ? 1 : 0);
}

} // namespace

bool likeMatch(const QString &text, const QString &pattern)
{
    return matchTokens(codePoints(text), tokenize(codePoints(pattern), std::nullopt));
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
