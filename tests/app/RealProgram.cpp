#include "RealProgram.h"

#include "DesktopDriver.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

const QString RealProgram::kTitlePattern = QStringLiteral("^Zarvo Orders System$");
const QString RealProgram::kMainFramePattern = QStringLiteral("sampledb\\.mdb");

void RealProgram::SetUp() {
    ASSERT_TRUE(m_root.isValid());
    for (const char *folder : {"home", "config", "data", "cache", "runtime"})
        ASSERT_TRUE(QDir().mkpath(m_root.filePath(QString::fromLatin1(folder))));
    QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = m_root.filePath(QStringLiteral("data/RORudovu/Ordersdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    m_database = folder + QStringLiteral("/Sampledb.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZARVO_SAMPLE_DB), m_database));
    QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner);
}

void RealProgram::TearDown() {
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void RealProgram::Start(const QString &display, const QString &platform, const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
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

bool RealProgram::Ended() {
    if (m_program.waitForFinished(kExitTimeoutMs))
        return true;
    m_program.kill();
    m_program.waitForFinished();
    return false;
}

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

std::string RealProgram::Output() {
    return (m_program.readAllStandardOutput() + m_program.readAllStandardError()).toStdString();
}

QString RealProgram::Integrity() const {
    sqlite3 *connection = nullptr;
    QString result = QStringLiteral("cannot open");
    if (sqlite3_open_v2(m_database.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return result;
}
