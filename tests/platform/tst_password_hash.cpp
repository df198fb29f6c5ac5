/*
 * Checks the platform password hashing: two hashes of one password differ, neither holds the plain
 * text, each verifies against that password only, and a plain password stored where a hash belongs
 * does not verify.
 */
#include "platform/password_hash.h"

#include <QTest>

// Passwords are kept as salted hashes that only the right password matches.
class PasswordHashTest : public QObject {
    Q_OBJECT
private slots:
    void passwordHashes()
    {
        // Sets the lowest hash cost before hashing, so both hashes below are made with it.
        platform::setPasswordHashCost(platform::HashCost::Minimum);
        const QString a = platform::hashPassword(QStringLiteral("segredo"));
        const QString b = platform::hashPassword(QStringLiteral("segredo"));
        QVERIFY(platform::looksLikePasswordHash(a));
        QVERIFY(a != b); // salted
        QVERIFY(!a.contains(QStringLiteral("segredo")));
        QVERIFY(platform::verifyPassword(a, QStringLiteral("segredo")));
        QVERIFY(platform::verifyPassword(b, QStringLiteral("segredo")));
        QVERIFY(!platform::verifyPassword(a, QStringLiteral("Segredo")));
        QVERIFY(!platform::verifyPassword(QStringLiteral("segredo"), QStringLiteral("segredo")));
    }
};

QTEST_GUILESS_MAIN(PasswordHashTest)
#include "tst_password_hash.moc"
