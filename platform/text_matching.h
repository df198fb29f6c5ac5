#pragma once

#include <QString>

struct sqlite3;

namespace platform {

// The pattern match of the data files' LIKE: '*' any run of characters, '?' one character,
// '#' one digit, "[abc]" / "[a-z]" / "[!abc]" one character of (or not of) a set. A character is
// a code point: an emoji is one character, though UTF-16 holds it as two units. Letter case is
// ignored (accented capitals included), accents are not.
bool likeMatch(const QString &text, const QString &pattern);

// Equality and order of texts inside the data files: case ignored, accents heeded, Portuguese
// alphabetical order. Returns <0, 0 or >0.
int compareText(const QString &a, const QString &b);

// Registers the collation PT and the LIKE above on one connection (they live per connection).
bool registerTextFunctions(sqlite3 *handle);

} // namespace platform
