#include "StandInMailClient.h"

#include "../platform/os/ScopedEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// One folder per call: its arguments, NUL-separated, and a copy of the attachment as it stood.
const char kArguments[] = R"(#!/bin/sh
here="${0%/*}"
n=1
while [ -e "$here/call$n" ]; do n=$((n + 1)); done
mkdir "$here/call$n.tmp"
attach=""
take=""
for a in "$@"; do
    printf '%s\0' "$a" >> "$here/call$n.tmp/args"
    if [ -n "$take" ]; then attach="$a"; take=""; fi
    if [ "$a" = "--attach" ]; then take=1; fi
done
)";

const char kWaitToBeLetGo[] = R"(while [ ! -e "$here/go" ]; do sleep 0.05; done
)";

const char kRead[] = R"(if [ -n "$attach" ] && [ -f "$attach" ]; then cat "$attach" > "$here/call$n.tmp/attachment"; fi
mv "$here/call$n.tmp" "$here/call$n"
)";

// What xdg-email ends with: its complaint, as it prints it, and its exit code.
QByteArray Ending(int exitCode) {
    if (exitCode == 0)
        return "exit 0\n";
    return "echo \"xdg-email: no method available for opening 'mailto:'\" >&2\nexit " +
           QByteArray::number(exitCode) + '\n';
}

} // namespace

StandInMailClient::StandInMailClient(int exitCode, Reading reading) {
    QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
    script.open(QIODevice::WriteOnly);
    script.write(kArguments);
    if (reading == Reading::WhenLetGo)
        script.write(kWaitToBeLetGo);
    script.write(kRead + Ending(exitCode));
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_path =
        std::make_unique<ScopedEnvironment>("PATH", (m_dir.path() + u':').toLocal8Bit() + qgetenv("PATH"));
}

// A client still waiting ends rather than outlive the test.
StandInMailClient::~StandInMailClient() {
    LetRead();
}

void StandInMailClient::LetRead() const {
    QFile(m_dir.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly);
}

QList<QStringList> StandInMailClient::Calls(int expected) const {
    // Expecting none, a short wait is enough for a call that should not have been made to show.
    const QDeadlineTimer deadline(expected > 0 ? 5000 : 300);
    const auto callDir = [this](int n) { return m_dir.filePath(QStringLiteral("call%1").arg(n)); };
    while (!QDir(callDir(std::max(expected, 1))).exists() && !deadline.hasExpired())
        QThread::msleep(20);
    QList<QStringList> calls;
    for (int n = 1; QDir(callDir(n)).exists(); ++n) {
        QFile args(callDir(n) + QStringLiteral("/args"));
        args.open(QIODevice::ReadOnly);
        QStringList arguments;
        for (const QByteArray &argument : args.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        arguments.removeLast(); // after the last NUL
        calls << arguments;
    }
    return calls;
}

QByteArray StandInMailClient::AttachmentSeen(int call) const {
    QFile file(m_dir.filePath(QStringLiteral("call%1/attachment").arg(call)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
