// A compaction whose copy comes out otherwise than the engine of today writes it: while one lives, a
// compaction of a database in the folder given runs the SQL given on its compacted copy once the copy
// is written and before what it kept is checked.
#pragma once

#include "platform/dao/DesignFaultSeam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <sqlite3.h>

class CopyAlteration {
public:
    CopyAlteration(const QString &folder, const QString &sql)
        : m_previous(DesignFaultSeam::Install([folder, sql](const QString &step) {
              if (step == QLatin1String("check compacted copy"))
                  Alter(folder, sql);
          })) {}
    ~CopyAlteration() { DesignFaultSeam::Install(m_previous); }
    CopyAlteration(const CopyAlteration &) = delete;
    CopyAlteration &operator=(const CopyAlteration &) = delete;

private:
    static void Alter(const QString &folder, const QString &sql) {
        QStringList copies = QDir(folder).entryList({QStringLiteral("*.compact-*")}, QDir::Files);
        copies.removeIf([](const QString &name) { return name.endsWith(QLatin1String("-journal")); });
        ASSERT_EQ(copies.size(), 1) << copies.join(QLatin1Char(' ')).toStdString();
        sqlite3 *copy = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(copies.front())).constData(), &copy,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        char *error = nullptr;
        const int rc = sqlite3_exec(copy, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close_v2(copy);
    }

    DesignFaultSeam::Hook m_previous;
};
