// Another user of a database, in a program of its own: opens the file named first (shared, with the
// database password the second argument gives, empty for none), runs each statement after them in one
// transaction and exits 0; a failure is printed and exits 1.
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoTransaction.h"

#include <iostream>

int main(int argc, char *argv[]) {
    if (argc < 3) {
        std::cerr << "usage: other_user_sql FILE PASSWORD STATEMENT...\n";
        return 2;
    }
    try {
        CDaoDatabase db;
        const QString password = QString::fromUtf8(argv[2]);
        db.Open(QString::fromUtf8(argv[1]), false, false,
                password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
        DaoTransaction transaction(db);
        for (int i = 3; i < argc; ++i)
            db.Execute(QString::fromUtf8(argv[i]), dbFailOnError);
        transaction.Commit();
        db.Close();
    } catch (const CDaoException &error) {
        std::cerr << error.GetDescription().toStdString() << '\n';
        return 1;
    }
    return 0;
}
