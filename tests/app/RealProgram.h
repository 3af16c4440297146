// The built program over a fresh user account: its own home, settings and data folders, and a writable
// copy of the shipped sample at the first place the program looks.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class DesktopDriver;

class RealProgram : public ::testing::Test {
protected:
    static constexpr int kWindowTimeoutMs = 60000;
    static constexpr int kExitTimeoutMs = 30000;

    void SetUp() override;
    void TearDown() override;

    void Start(const QString &display, const QString &platform, const QStringList &arguments = {});
    // Waits for the program to end of itself; kills it when it does not.
    bool Ended();
    // Notices carry the application title alone; OK each one that is shown.
    static void AcknowledgeNotices(const DesktopDriver &desktop);
    std::string Output();
    // What PRAGMA integrity_check says of the database copy.
    QString Integrity() const;

    static const QString kTitlePattern;
    static const QString kMainFramePattern;

    QTemporaryDir m_root;
    QString m_database;
    QProcess m_program;
};
