#include "platform/dao/PasswordVerifier.h"

#include "platform/dao/CDaoException.h"

#include <sodium.h>

#include <mutex>
#include <set>
#include <string>
#include <utility>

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

// Verifiers and passwords that matched in this run. Matching is a pure function of the two, so a pair
// seen to match still matches: a start-up that opens one database several times (the exclusive test,
// the compaction, the shared open) pays for the slow check once. A different database has a different
// verifier (each is salted) and is checked in full. Passwords are kept only as a keyed hash under a key
// made for this run.
class MatchMemory {
public:
    bool Remembers(const QByteArray &verifier, const QByteArray &password) {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_matched.count({verifier.toStdString(), Digest(password)}) > 0;
    }
    void Remember(const QByteArray &verifier, const QByteArray &password) {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_matched.insert({verifier.toStdString(), Digest(password)});
    }

private:
    std::string Digest(const QByteArray &password) {
        if (!m_keyMade) {
            crypto_generichash_keygen(m_key);
            m_keyMade = true;
        }
        unsigned char digest[crypto_generichash_BYTES];
        crypto_generichash(digest, sizeof digest,
                           reinterpret_cast<const unsigned char *>(password.constData()),
                           size_t(password.size()), m_key, sizeof m_key);
        return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
    }

    std::mutex m_mutex;
    unsigned char m_key[crypto_generichash_KEYBYTES] = {};
    bool m_keyMade = false;
    std::set<std::pair<std::string, std::string>> m_matched;
};

MatchMemory &Memory() {
    static MatchMemory memory;
    return memory;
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
    if (Memory().Remembers(stored, utf8))
        return true;
    if (crypto_pwhash_str_verify(stored.constData(), utf8.constData(), utf8.size()) != 0)
        return false;
    Memory().Remember(stored, utf8);
    return true;
}

QString PasswordVerifier::FromConnect(const QString &connect) {
    const qsizetype at = connect.indexOf(QLatin1String("pwd="), 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : connect.mid(at + 4);
}
