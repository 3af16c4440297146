// Opens the database named on the command line ("shared" or "exclusive"), says "open" (or the error's
// description) on stdout, and keeps it open until its stdin closes.
// With "write <count>" it is another user saving records instead: it opens the database shared, adds a
// product named "W<n>", closes it, and says "W<n>" once that is committed, until count are saved;
// opens refused while someone holds the database exclusively are tried again.
// With "rename <to>", "replace <with>" or "delete" it is another program moving the file away, putting
// another file in its place, or deleting it, while this one has it open.
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <chrono>
#include <cstdio>
#include <cstring>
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

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 3)
        return 2;
    for (const char *operation : {"rename", "replace", "delete"})
        if (std::strcmp(argv[2], operation) == 0)
            return MoveFile(argv[1], operation, argc > 3 ? argv[3] : nullptr);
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
