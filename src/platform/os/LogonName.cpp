/*
 * Looks the effective user up in the account database and falls back to the environment when that
 * gives no name.
 */
#include "platform/os/LogonName.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

QString AccountName() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
    passwd entry{};
    passwd *found = nullptr;
    int error = 0;
    // ERANGE means the entry did not fit: the buffer doubles, 1024 to 2048 and so on, until it
    // reaches 1 MiB.
    while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < 1024 * 1024)
        buffer.resize(buffer.size() * 2);
    // An unknown user is no error: the call returns 0 and leaves found null.
    if (error != 0 || !found || !found->pw_name)
        return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

} // namespace

QString GetUserName() {
    QString name = AccountName();
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}
