/*
 * Builds the benchmark table in a temporary directory and leaves a raw handle open on it. The
 * layer creates and fills the file and is closed before the raw handle opens. The destructor
 * closes that handle before the members go, since m_dir then deletes the directory with the file
 * in it.
 */
#include "BenchTable.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoConstants.h"

#include <QFile>

#include <sqlite3.h>

namespace {

CDaoFieldInfo Field(const char *name, short type, long size = 0, long attributes = 0) {
    CDaoFieldInfo field;
    field.m_strName = QLatin1String(name);
    field.m_nType = type;
    field.m_lSize = size;
    field.m_lAttributes = attributes;
    field.m_bAllowZeroLength = true;
    return field;
}

} // namespace

BenchTable::BenchTable(long rows) : m_path(m_dir.filePath(QStringLiteral("bench.mdb"))), m_rows(rows) {
    CDaoDatabase db;
    db.Create(m_path);
    CDaoTableDef table(&db);
    table.Create(QStringLiteral("Bench"));
    for (CDaoFieldInfo field : {Field("ID", dbLong, 0, dbAutoIncrField), Field("Name", dbText, 40),
                                Field("City", dbText, 30), Field("Country", dbText, 20),
                                Field("Price", dbCurrency), Field("Qty", dbLong), Field("Weight", dbDouble),
                                Field("Active", dbBoolean), Field("Added", dbDate), Field("Notes", dbMemo)})
        table.CreateField(field);
    table.Append();
    // Every value follows from the counter i, so a given size has the same data in each run. 7919
    // shares no factor with 5000, so City takes 5,000 values out of order: i = 1 gives 2919, i = 2
    // gives 838. Qty is below 100 in 100 of every 1,000 rows. The counter's first row comes
    // without a test, so rows must be at least 1.
    db.Execute(
        QStringLiteral("INSERT INTO Bench (Name, City, Country, Price, Qty, Weight, Active, Added, Notes) "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT 'Name ' || i, 'City ' || ((i * 7919) % 5000), 'Country ' || (i % 50), "
                       "round((i % 10000) / 100.0, 4), i % 1000, i / 3.0, -(i % 2), "
                       "date('2000-01-01', '+' || (i % 9000) || ' days') || ' 00:00:00', "
                       "'A note about item ' || i FROM n")
            .arg(rows),
        dbFailOnError);
    db.Close();
    sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_raw,
                    SQLITE_OPEN_READWRITE | DaoConnection::kOpenThreading, nullptr);
    // The same connection settings as the layer's, so that only the work differs.
    sqlite3_exec(m_raw, DaoConnection::kDynasetSettings, nullptr, nullptr, nullptr);
}

BenchTable::~BenchTable() {
    sqlite3_close_v2(m_raw);
}
