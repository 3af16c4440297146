// Another user's writes to the test's database, made by a program of its own (other_user_sql), as
// another clerk's copy of the program would make them while this one shows its forms.
#pragma once

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

// Runs the statements in one transaction of the other program; the test fails when it does.
inline void OtherUserExecutes(const QString &database, const QStringList &statements,
                              const QString &password = QString()) {
    QProcess user;
    user.start(QStringLiteral(ZARVO_OTHER_USER), QStringList{database, password} + statements);
    ASSERT_TRUE(user.waitForFinished(30000)) << "the other user's program did not finish";
    ASSERT_EQ(user.exitCode(), 0) << user.readAllStandardError().toStdString();
}

// Every row of the tables as stored, a line each, to tell that nothing but what a test expects changed.
inline QStringList StoredRows(CDaoDatabase &database, std::initializer_list<const char *> tables) {
    QStringList rows;
    for (const char *table : tables) {
        CDaoRecordset set(&database);
        set.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        for (; !set.IsEOF(); set.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < set.GetFieldCount(); ++i)
                fields << set.GetFieldValue(i).ToString();
            rows << QLatin1String(table) + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}
