/*
 * Hashes and checks stored passwords with libsodium's Argon2id, and derives raw 32-byte keys from
 * a password, a salt and a cost the caller keeps. Each entry point first checks ready(), which
 * initialises the library once. The watcher is called just before the slow work and after every
 * input check, so a refused call is never counted. The module-wide cost affects only new hashes
 * and passwordKeyCost(), because each hash string records its own cost.
 */
#include "platform/password_hash.h"

#include <sodium.h>


namespace platform {

namespace {

HashCost currentCost = HashCost::Interactive;
std::function<void()> watcher;

void aboutToDerive()
{
    if (watcher)
        watcher();
}

bool ready()
{
    // A function-local static, so sodium_init runs once, on the first call, and its answer is
    // kept: 0 or 1 mean success, -1 failure.
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

} // namespace

void setPasswordHashCost(HashCost cost)
{
    currentCost = cost;
}

KeyCost passwordKeyCost()
{
    if (currentCost == HashCost::Minimum)
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

QString hashPassword(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string here, so fromLatin1 reads it whole.
    char out[crypto_pwhash_STRBYTES];
    const KeyCost cost = passwordKeyCost();
    aboutToDerive();
    const int rc = crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), quint64(cost.operations),
                                     size_t(cost.memoryBytes));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool verifyPassword(const QString &hash, const QString &password)
{
    // The shape check comes first, so a field holding anything but a hash is refused without slow
    // work and without calling the watcher.
    if (!ready() || !looksLikePasswordHash(hash))
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    aboutToDerive();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool looksLikePasswordHash(const QString &text)
{
    // Strictly shorter, because STRBYTES counts the terminating NUL.
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() < crypto_pwhash_STRBYTES;
}

QByteArray newKeySalt()
{
    if (!ready())
        return {};
    QByteArray salt(crypto_pwhash_SALTBYTES, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return salt;
}

QByteArray derivePasswordKey(const QString &password, const QByteArray &salt, const KeyCost &cost)
{
    // The cost comes from a data file: a damaged one must not ask for years of work or all memory.
    constexpr qint64 mostMemory = qint64(1) << 30;
    constexpr qint64 mostOperations = 64;
    // Example: a salt of SALTBYTES with 3 operations and 64 MiB passes; 65 operations, more than 1
    // GiB, or any other salt length returns an empty key.
    if (!ready() || salt.size() != crypto_pwhash_SALTBYTES || cost.operations < qint64(crypto_pwhash_OPSLIMIT_MIN)
        || cost.operations > mostOperations || cost.memoryBytes < qint64(crypto_pwhash_MEMLIMIT_MIN)
        || cost.memoryBytes > mostMemory)
        return {};
    const QByteArray utf8 = password.toUtf8();
    QByteArray key(32, Qt::Uninitialized);
    aboutToDerive();
    const int rc = crypto_pwhash(reinterpret_cast<unsigned char *>(key.data()), quint64(key.size()), utf8.constData(),
                                 quint64(utf8.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                                 quint64(cost.operations), size_t(cost.memoryBytes), crypto_pwhash_ALG_ARGON2ID13);
    return rc == 0 ? key : QByteArray();
}

void setPasswordDerivationWatcher(std::function<void()> newWatcher)
{
    watcher = std::move(newWatcher);
}

} // namespace platform
