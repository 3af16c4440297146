// Opens the database named on the command line ("shared" or "exclusive"), says "open" (or the error's
// description) on stdout, and keeps it open until its stdin closes.
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char *argv[]) {
    if (argc < 3)
        return 2;
    CDaoDatabase db;
    try {
        db.Open(QString::fromLocal8Bit(argv[1]), std::strcmp(argv[2], "exclusive") == 0, false,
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
