// The column editor's structure-change step on a 1,000,000-row table against raw SQLite doing the same
// in one transaction: a rename (ALTER TABLE ... RENAME COLUMN and the catalogue row) and a retype, which
// rebuilds the table (create, copy, drop, rename, and the catalogue row). Prints the medians and each
// ratio beside its target; exits non-zero when one is missed.
#include "BenchTable.h"
#include "BenchTargets.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/DaoConstants.h"
#include "setups/ColumnStructureChange.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr long kRows = 1000000;
using Clock = std::chrono::steady_clock;

double MedianMillis(int repeats, const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void RawExec(sqlite3 *db, const std::string &sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "raw SQLite: %s\n  in %s\n", error ? error : "?", sql.c_str());
        sqlite3_free(error);
        std::exit(1);
    }
}

int FieldIndex(CDaoDatabase &db, const char *name) {
    CDaoTableDef tableDef(&db);
    tableDef.Open(QStringLiteral("Bench"));
    for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
        CDaoFieldInfo field;
        tableDef.GetFieldInfo(i, field, AFX_DAO_ALL_INFO);
        if (field.m_strName == QLatin1String(name))
            return i;
    }
    return -1;
}

// The editor's request to give column `name` a new name or type, as a committed Config row makes it.
ColumnStructureChange::Request EditRequest(CDaoDatabase &db, const char *name, const char *newName,
                                           short newType) {
    CDaoTableDef tableDef(&db);
    tableDef.Open(QStringLiteral("Bench"));
    ColumnStructureChange::Request request;
    request.kind = ColumnStructureChange::Kind::Edit;
    request.column = FieldIndex(db, name);
    tableDef.GetFieldInfo(request.column, request.edited, AFX_DAO_ALL_INFO);
    request.edited.m_strName = QString::fromLatin1(newName);
    request.edited.m_nType = newType;
    request.position = request.column + 1;
    return request;
}

void EditorChange(CDaoDatabase &db, const ColumnStructureChange::Request &request) {
    const auto outcome = ColumnStructureChange::Apply(db, QStringLiteral("Bench"), request);
    if (!outcome.applied) {
        std::fprintf(stderr, "editor: %s\n", outcome.description.toStdString().c_str());
        std::exit(1);
    }
}

void RawRename(sqlite3 *raw, const std::string &from, const std::string &to) {
    RawExec(raw, "BEGIN; ALTER TABLE Bench RENAME COLUMN \"" + from + "\" TO \"" + to +
                     "\"; UPDATE MSysZarvoFields SET FieldName = '" + to +
                     "' WHERE TableName = 'Bench' AND FieldName = '" + from + "'; COMMIT");
}

// Weight as Single (6) or Double (7): a new table filled from the old one, the values of the retyped
// column left out as the editor leaves them.
void RawRetype(sqlite3 *raw, int type) {
    const std::string columns = "ID, Name, City, Country, Price, Qty, Active, Added, Notes";
    RawExec(raw,
            "BEGIN; CREATE TABLE BenchNew (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT COLLATE "
            "NOCASE, \"City\" TEXT COLLATE NOCASE, \"Country\" TEXT COLLATE NOCASE, \"Price\" REAL, \"Qty\" "
            "INTEGER, \"Weight\" REAL, \"Active\" INTEGER, \"Added\" TEXT, \"Notes\" TEXT COLLATE NOCASE); "
            "INSERT INTO BenchNew (" +
                columns + ") SELECT " + columns +
                " FROM Bench; DROP TABLE Bench; ALTER TABLE BenchNew RENAME TO Bench; "
                "UPDATE MSysZarvoFields SET Type = " +
                std::to_string(type) + " WHERE TableName = 'Bench' AND FieldName = 'Weight'; COMMIT");
}

// A connection of its own for each raw phase, opened after the editor's phase so that it reads the
// schema as the editor left it.
sqlite3 *OpenRaw(const QString &path) {
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(path.toLocal8Bit().constData(), &raw,
                    SQLITE_OPEN_READWRITE | DaoConnection::kOpenThreading, nullptr);
    // The program's connection settings, so that only the work differs.
    RawExec(raw, DaoConnection::kDynasetSettings);
    return raw;
}

bool Report(const char *what, double editor, double raw) {
    const double ratio = editor / raw;
    std::printf("%-28s editor %9.2f ms   raw %9.2f ms   ", what, editor, raw);
    BenchTargets::PrintRatio(ratio, BenchTargets::kColumnChange);
    std::printf("\n");
    return BenchTargets::Met(ratio, BenchTargets::kColumnChange);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : kRows;
    std::printf("Building a table of %ld rows...\n", rows);
    BenchTable table(rows);
    CDaoDatabase db;
    db.Open(table.Path());

    // The requests as the editor's commit of a Config row makes them, built before the clock runs.
    const ColumnStructureChange::Request toTown = EditRequest(db, "City", "Town", dbText);
    ColumnStructureChange::Request toCity = toTown;
    toCity.edited.m_strName = QStringLiteral("City");
    bool town = false;
    const double editorRename = MedianMillis(15, [&] {
        EditorChange(db, town ? toCity : toTown);
        town = !town;
    });
    db.Close();
    sqlite3 *raw = OpenRaw(table.Path());
    const double rawRename = MedianMillis(15, [&] {
        RawRename(raw, town ? "Town" : "City", town ? "City" : "Town");
        town = !town;
    });
    sqlite3_close_v2(raw);
    const bool renameMet = Report("rename a column", editorRename, rawRename);

    db.Open(table.Path());
    const ColumnStructureChange::Request toSingle = EditRequest(db, "Weight", "Weight", dbSingle);
    ColumnStructureChange::Request toDouble = toSingle;
    toDouble.edited.m_nType = dbDouble;
    bool single = false;
    const double editorRetype = MedianMillis(3, [&] {
        EditorChange(db, single ? toDouble : toSingle);
        single = !single;
    });
    db.Close();
    raw = OpenRaw(table.Path());
    const double rawRetype = MedianMillis(3, [&] {
        RawRetype(raw, single ? dbDouble : dbSingle);
        single = !single;
    });
    sqlite3_close_v2(raw);
    const bool retypeMet = Report("retype a column (rebuild)", editorRetype, rawRetype);
    return renameMet && retypeMet ? 0 : 1;
}
