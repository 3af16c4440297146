/*
 * Runs the built program as a child process inside one temporary root. SetUp lays out the folders
 * and the database copy, Start points the environment at them, and StartToMainFrame goes on
 * through the windows with keys. The window steps need a display that is already up, while Query
 * and Integrity go to the database file directly through SQLite and need no running program.
 */
#include "RealProgram.h"

#include "DesktopDriver.h"
#include "XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

// Anchored at both ends, so it matches the start-up screen and notices but not the main frame,
// whose title goes on after the same words with the database name.
const QString RealProgram::kTitlePattern = QStringLiteral("^Zarvo Orders System$");
const QString RealProgram::kMainFramePattern = QStringLiteral("sampledb\\.mdb");

void RealProgram::SetUp() {
    ASSERT_TRUE(m_root.isValid());
    for (const char *folder : {"home", "config", "data", "cache", "runtime"})
        ASSERT_TRUE(QDir().mkpath(m_root.filePath(QString::fromLatin1(folder))));
    // The XDG base directory specification wants the runtime folder open to its owner alone, which
    // is mode 0700.
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = m_root.filePath(QStringLiteral("data/RORudovu/Ordersdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    m_database = folder + QStringLiteral("/Sampledb.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_SAMPLE_DB), m_database));
    // QFile::copy carries the permissions over, so a read-only sample would otherwise give a copy
    // the program could not write to.
    QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner);
}

// Catches tests that leave the program running, on purpose or after a failed assertion. The wait
// after the kill makes sure the process is gone before m_root removes its folders.
void RealProgram::TearDown() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void RealProgram::Start(const QString &display, const QString &platform, const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // An empty display leaves the inherited DISPLAY as it is; the offscreen platform does not use
    // it.
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_root.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
    m_program.setProcessEnvironment(environment);
    m_program.start(QStringLiteral(ZARVO_PROGRAM), arguments);
    ASSERT_TRUE(m_program.waitForStarted());
}

// False means the program had to be killed after kExitTimeoutMs. The second wait reaps it, so its
// remaining output can still be read for the failure message.
bool RealProgram::Ended() {
    if (m_program.waitForFinished(kExitTimeoutMs))
        return true;
    m_program.kill();
    m_program.waitForFinished();
    return false;
}

// Each round sleeps first, giving a notice time to appear or a dismissed one time to close and let
// the next come up. It stops at the first look that finds none, and after five rounds at the
// latest. The result of the key press is not needed, because the next round looks again.
void RealProgram::AcknowledgeNotices(const DesktopDriver &desktop) {
    for (int round = 0; round < 5; ++round) {
        QThread::msleep(500);
        const QStringList notices = desktop.VisibleWindows(kTitlePattern);
        if (notices.isEmpty())
            return;
        for (const QString &notice : notices)
            desktop.PressKeys(notice, {QStringLiteral("Return")});
    }
}

// Reading drains the pipes, so a second call returns only what was written since the first. All
// standard output comes before all standard error, not in the order of time.
std::string RealProgram::Output() {
    return (m_program.readAllStandardOutput() + m_program.readAllStandardError()).toStdString();
}

QString RealProgram::StartToMainFrame(const XvfbServer &server, const DesktopDriver &desktop,
                                      const QStringList &arguments) {
    Start(server.Display(), QStringLiteral("xcb"), arguments);
    const QString startScreen = desktop.WaitForWindow(kTitlePattern, kWindowTimeoutMs);
    if (startScreen.isEmpty() || !desktop.PressKeys(startScreen, {QStringLiteral("Return")})) {
        // ASSERT macros need a function returning void, so the failure is recorded here and the
        // empty name tells the caller to stop.
        ADD_FAILURE() << "no start-up screen\n" << Output();
        return QString();
    }
    const QString frame = desktop.WaitForWindow(kMainFramePattern, kWindowTimeoutMs);
    if (frame.isEmpty()) {
        ADD_FAILURE() << "no main frame\n" << Output();
        return QString();
    }
    AcknowledgeNotices(desktop);
    return frame;
}

QByteArray RealProgram::WaitForFile(const QString &path) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kFileTimeoutMs) {
        QFile file(path);
        // A file that exists but is still empty counts as not there yet, since the program may
        // have created it without having written to it.
        if (file.open(QIODevice::ReadOnly) && file.size() > 0)
            return file.readAll();
        QThread::msleep(200);
    }
    return {};
}

// SQLite answers with the single row "ok" for a sound database and otherwise with rows naming
// problems, of which the first is returned. No row at all, as when opening fails, becomes "cannot
// open".
QString RealProgram::Integrity() const {
    const QList<QStringList> rows = Query(QStringLiteral("PRAGMA integrity_check"));
    return rows.isEmpty() || rows.first().isEmpty() ? QStringLiteral("cannot open") : rows.first().first();
}

QList<QStringList> RealProgram::Query(const QString &sql) const {
    sqlite3 *connection = nullptr;
    QList<QStringList> rows;
    // Opened read-only, so that looking can never alter the copy under test.
    if (sqlite3_open_v2(m_database.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                QStringList row;
                // A NULL value gives a null pointer here, which fromUtf8 turns into a null
                // QString, so each row keeps its full number of columns.
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    row << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
                rows << row;
            }
        sqlite3_finalize(statement);
    }
    // Outside the condition because SQLite usually hands back a connection even when opening
    // fails, and that has to be released too; closing a null one does nothing.
    sqlite3_close(connection);
    return rows;
}
