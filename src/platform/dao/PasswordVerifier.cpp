#include "platform/dao/PasswordVerifier.h"

#include "platform/dao/CDaoException.h"

#include <sodium.h>

#include <mutex>

namespace {

// Argon2id at two passes over 19 MiB: the lower bound commonly advised for interactive logins, quick
// enough for the several opens a start-up makes.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

void InitSodium() {
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [] { result = sodium_init(); });
    if (result < 0)
        throw CDaoException(QStringLiteral("The password library cannot be started."));
}

} // namespace

QString PasswordVerifier::Make(const QString &password) {
    InitSodium();
    const QByteArray utf8 = password.toUtf8();
    char verifier[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(verifier, utf8.constData(), utf8.size(), kOpsLimit, kMemLimit) != 0)
        throw CDaoException(QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(verifier);
}

bool PasswordVerifier::Matches(const QString &verifier, const QString &password) {
    InitSodium();
    const QByteArray stored = verifier.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), utf8.size()) == 0;
}

QString PasswordVerifier::FromConnect(const QString &connect) {
    const qsizetype at = connect.indexOf(QLatin1String("pwd="), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : connect.mid(at + 4);
}
