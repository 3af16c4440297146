/*
 * Makes and checks password verifiers through libsodium, whose strings carry the salt and cost
 * settings along with the hash. Both paths hash the UTF-8 form of the password, so the two must
 * stay alike.
 */
#include "core/PasswordVerifier.h"

#include <QByteArray>

#include "core/Sodium.h"

#include <sodium.h>

QString PasswordVerifier::Make(const QString &password) {
    if (password.isEmpty())
        return {};
    EnsureSodium();
    const QByteArray utf8 = password.toUtf8();
    char verifier[crypto_pwhash_STRBYTES];
    // Hashing fails when its memory cannot be had; the result is then empty, just as for an empty
    // password.
    if (crypto_pwhash_str(verifier, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(verifier);
}

bool PasswordVerifier::IsVerifier(const QString &stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool PasswordVerifier::Matches(const QString &verifier, const QString &typed) {
    // An empty or plain-text stored value matches nothing, not even itself.
    if (!IsVerifier(verifier))
        return false;
    EnsureSodium();
    const QByteArray stored = verifier.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}
