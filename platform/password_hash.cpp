#include "platform/password_hash.h"

#include <QByteArray>

#include <sodium.h>

namespace platform {

namespace {

HashCost currentCost = HashCost::Interactive;

bool ready()
{
    static const bool initialised = sodium_init() >= 0;
    return initialised;
}

} // namespace

void setPasswordHashCost(HashCost cost)
{
    currentCost = cost;
}

QString hashPassword(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool minimum = currentCost == HashCost::Minimum;
    const int rc = crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                                     minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE);
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool verifyPassword(const QString &hash, const QString &password)
{
    if (!ready() || !looksLikePasswordHash(hash))
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool looksLikePasswordHash(const QString &text)
{
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() < crypto_pwhash_STRBYTES;
}

} // namespace platform
