#pragma once

#include <QString>

namespace platform {

// Salted, slow password hashes (Argon2id) in libsodium's self-describing text form.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &hash, const QString &password);
// True for a text that is a hash this module made (as opposed to anything else in the field).
bool looksLikePasswordHash(const QString &text);

// Tests lower the cost so that many users can be made quickly; a hash records its own cost, so
// verification never depends on this setting.
enum class HashCost { Interactive, Minimum };
void setPasswordHashCost(HashCost cost);

} // namespace platform
