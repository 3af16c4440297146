// Opens the database named on the command line ("shared" or "exclusive"), says "open" (or the error's
// description) on stdout, and keeps it open until its stdin closes.
// With "write <count>" it is another user saving records instead: it opens the database shared, adds a
// product named "W<n>", closes it, and says "W<n>" once that is committed, until count are saved;
// opens refused while someone holds the database exclusively are tried again.
// With "rename <to>", "replace <with>" or "delete" it is another program moving the file away, putting
// another file in its place, or deleting it, while this one has it open.
// With "replace-mid-write <with> <moved-to> <table>" it waits until a write's journal beside the file is
// one another opener would roll back (synced: its header begins with the journal's magic), moves the
// file away and puts the other one in its place, then a moment later opens it as any SQLite program
// would and says what it finds there: the integrity check's first line and the rows of the table named.
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace {

int WriteRecords(const QString &path, int count, const QString &connect) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int n = 0; n < count && std::chrono::steady_clock::now() < giveUp;) {
        try {
            CDaoDatabase db;
            db.Open(path, false, false, connect);
            db.Execute(QStringLiteral("INSERT INTO Products (ProductName, UnitPrice, Category, Discontinued) "
                                      "VALUES ('W%1', 1, 'Food', 0)")
                           .arg(n));
            db.Close();
            std::cout << 'W' << n++ << std::endl;
        } catch (const CDaoException &) {
            // Held exclusively by the compaction: another user would simply try again.
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int MoveFile(const char *path, const char *operation, const char *other) {
    if (std::strcmp(operation, "delete") == 0)
        return std::remove(path) == 0 ? 0 : 1;
    if (!other)
        return 2;
    if (std::strcmp(operation, "rename") == 0)
        return std::rename(path, other) == 0 ? 0 : 1;
    return std::rename(other, path) == 0 ? 0 : 1;
}

// A moment in which the writer was asked to notice the replacement and take its journal away.
constexpr auto kOpenAfterReplacing = std::chrono::milliseconds(100);

std::string FirstValue(sqlite3 *db, const char *sql) {
    sqlite3_stmt *statement = nullptr;
    std::string value = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        value = sqlite3_errmsg(db);
    else if (const int rc = sqlite3_step(statement); rc == SQLITE_ROW)
        value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
    else if (rc != SQLITE_DONE)
        value = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return value;
}

// The engine writes a journal's header with its first bytes zero until it syncs the journal, so that a
// journal cut short is never rolled back.
bool JournalIsHot(const std::string &journal) {
    std::ifstream file(journal, std::ios::binary);
    char first = 0;
    return file.get(first) && first != 0;
}

int ReplaceMidWrite(const char *path, const char *with, const char *movedTo, const char *table) {
    const std::string journal = std::string(path) + "-journal";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!JournalIsHot(journal)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (std::rename(path, movedTo) != 0 || std::rename(with, path) != 0)
        return 1;
    std::this_thread::sleep_for(kOpenAfterReplacing);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cout << sqlite3_errmsg(db) << std::endl;
        sqlite3_close(db);
        return 1;
    }
    std::cout << FirstValue(db, "PRAGMA integrity_check") << ' '
              << FirstValue(db, ("SELECT count(*) FROM \"" + std::string(table) + '"').c_str()) << std::endl;
    sqlite3_close(db);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 3)
        return 2;
    for (const char *operation : {"rename", "replace", "delete"})
        if (std::strcmp(argv[2], operation) == 0)
            return MoveFile(argv[1], operation, argc > 3 ? argv[3] : nullptr);
    if (std::strcmp(argv[2], "replace-mid-write") == 0)
        return argc > 5 ? ReplaceMidWrite(argv[1], argv[3], argv[4], argv[5]) : 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (std::strcmp(argv[2], "write") == 0 && argc > 3)
        return WriteRecords(path, std::atoi(argv[3]), argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    CDaoDatabase db;
    try {
        db.Open(path, std::strcmp(argv[2], "exclusive") == 0, false,
                argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const CDaoException &e) {
        std::cout << e.what() << std::endl;
        return 1;
    }
    std::cout << "open" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
