// The built program over a fresh user account: its own home, settings and data folders, and a writable
// copy of the shipped sample at the first place the program looks.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DesktopDriver;
class XvfbServer;

class RealProgram : public ::testing::Test {
protected:
    static constexpr int kWindowTimeoutMs = 60000;
    static constexpr int kExitTimeoutMs = 30000;
    static constexpr int kFileTimeoutMs = 30000;

    void SetUp() override;
    void TearDown() override;

    void Start(const QString &display, const QString &platform, const QStringList &arguments = {});
    // The program started with arguments, through its start-up screen to the main frame, whose
    // window is returned (empty when it did not come).
    QString StartToMainFrame(const XvfbServer &server, const DesktopDriver &desktop,
                             const QStringList &arguments = {});
    // Waits for the program to end of itself; kills it when it does not.
    bool Ended();
    // Notices carry the application title alone; OK each one that is shown.
    static void AcknowledgeNotices(const DesktopDriver &desktop);
    std::string Output();
    // The contents of a file once it has some, looking for up to kFileTimeoutMs; empty when it has none.
    static QByteArray WaitForFile(const QString &path);
    // What PRAGMA integrity_check says of the database copy.
    QString Integrity() const;
    // The rows a statement gives on the database copy, each value as text; none when it fails.
    QList<QStringList> Query(const QString &sql) const;

    static const QString kTitlePattern;
    static const QString kMainFramePattern;

    QTemporaryDir m_root;
    QString m_database;
    QProcess m_program;
};
