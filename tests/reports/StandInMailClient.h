// A recording xdg-email put first on PATH for one test: each call's arguments are kept, and the file
// after --attach is copied at call time, to show what the mail client found when it started. It ends
// with the exit code given, as xdg-email ends with 3 when the desktop has no mail client. Made to read
// when let go, it waits for that before it copies the file, as a mail client that reads it later does.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ScopedEnvironment;

class StandInMailClient {
public:
    enum class Reading { AtStart, WhenLetGo };

    explicit StandInMailClient(int exitCode = 0, Reading reading = Reading::AtStart);
    ~StandInMailClient();

    // The client made to read when let go reads the attachment now, and the call is recorded.
    void LetRead() const;

    // Waits (a few seconds at most) for the calls made so far and returns each call's arguments.
    QList<QStringList> Calls(int expected) const;
    // What the attached file held when the client was started; empty when it was missing then.
    QByteArray AttachmentSeen(int call) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScopedEnvironment> m_path;
};
