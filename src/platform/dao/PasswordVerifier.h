// The database password kept as a libsodium Argon2id verifier: only checkable, never readable.
#pragma once

#include <QString>

namespace PasswordVerifier {

// A new verifier for password (salted, so two calls give different texts).
QString Make(const QString &password);
bool Matches(const QString &verifier, const QString &password);
// The password in a connect string ";pwd=..." (everything after "pwd=").
QString FromConnect(const QString &connect);

} // namespace PasswordVerifier
