// Another program reading the test's database in a transaction of its own, as the sqlite3 shell does
// with "BEGIN; SELECT count(*) FROM Suppliers;": it holds the file's read lock until it ends, so a
// commit of this program waits for it, then fails as locked.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

class OtherProgramRead {
public:
    OtherProgramRead(const QString &path, const QString &table) {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &m_db), SQLITE_OK);
        const QByteArray read = QStringLiteral("BEGIN; SELECT count(*) FROM \"%1\";").arg(table).toUtf8();
        EXPECT_EQ(sqlite3_exec(m_db, read.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db);
    }
    ~OtherProgramRead() { End(); }
    OtherProgramRead(const OtherProgramRead &) = delete;
    OtherProgramRead &operator=(const OtherProgramRead &) = delete;

    // The read ends and the program lets the file go.
    void End() {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3 *m_db = nullptr;
};
