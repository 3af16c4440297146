// Passwords the system only has to check are kept as libsodium verifiers (Argon2id), never as text.
#pragma once

#include <QString>

class PasswordVerifier {
public:
    // A new verifier of password (a fresh salt each time); empty when the password is empty.
    static QString Make(const QString &password);
    // Whether stored has the form of a verifier.
    static bool IsVerifier(const QString &stored);
    // Whether typed is the password that verifier was made from.
    static bool Matches(const QString &verifier, const QString &typed);
};
