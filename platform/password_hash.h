#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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

// The work and memory of one key derivation. Unlike a hash, a key does not record its cost: whoever
// chooses the salt keeps the cost beside it, so that every later derivation gives the same key.
struct KeyCost {
    qint64 operations = 0;
    qint64 memoryBytes = 0;
};
// The cost the current setting gives.
KeyCost passwordKeyCost();
// Random bytes for a new salt, of the size derivePasswordKey takes.
QByteArray newKeySalt();
// A key derived from a password (Argon2id, 32 bytes): the same password, salt and cost always give
// the same key, so a stored key can be looked for by equality. Empty when the salt or the cost is
// unusable (a damaged file) or memory runs out.
QByteArray derivePasswordKey(const QString &password, const QByteArray &salt, const KeyCost &cost);

// Tests watch the slow derivations (hashes, checks of a hash, keys): the watcher is called before
// each one, so that a test can tell what an action costs, and when, without timing it. None by
// default; an empty function removes it.
void setPasswordDerivationWatcher(std::function<void()> watcher);

} // namespace platform
