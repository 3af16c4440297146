// The start-up benchmark's baseline, a process of its own: a bare Qt Widgets window shown until the
// driver presses Return, then a raw VACUUM INTO of the database given and, when a password is given, one
// check of it against the database's verifier (the program's own Argon2id parameters), then a main window
// with a Help menu, as the program's, for the driver to ask. It stays open until the driver ends it.
//   bench_startup_baseline <database> <copy> [password]
#include "platform/dao/DaoConnection.h"
#include "platform/dao/PasswordVerifier.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <sqlite3.h>

#include <cstdio>

namespace {

bool VacuumInto(const QString &path, const QString &into) {
    QFile::remove(into);
    sqlite3 *db = nullptr;
    bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                SQLITE_OPEN_READWRITE | DaoConnection::kOpenThreading, nullptr) == SQLITE_OK;
    // The program's connection settings for a copy, so that only the work differs.
    done = done && sqlite3_exec(db, DaoConnection::kCopySettings, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *vacuum = nullptr;
    done = done && sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr) == SQLITE_OK;
    const QByteArray target = QFile::encodeName(into);
    done = done && sqlite3_bind_text(vacuum, 1, target.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(vacuum) == SQLITE_DONE;
    sqlite3_finalize(vacuum);
    sqlite3_close(db);
    return done;
}

// The verifier kept in the database's own properties.
QString StoredVerifier(const QString &path) {
    sqlite3 *db = nullptr;
    sqlite3_stmt *read = nullptr;
    QString verifier;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READONLY | DaoConnection::kOpenThreading, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Value FROM MSysZarvoProperties WHERE Scope = '' AND Name = 'Password'",
                           -1, &read, nullptr) == SQLITE_OK &&
        sqlite3_step(read) == SQLITE_ROW)
        verifier = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
    sqlite3_finalize(read);
    sqlite3_close(db);
    return verifier;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <database> <copy>\n", argv[0]);
        return 2;
    }
    {
        QDialog window;
        window.setWindowTitle(QStringLiteral("Baseline"));
        auto *close = new QPushButton(QStringLiteral("Close"), &window);
        close->setDefault(true);
        QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
        window.exec();
    }
    if (!VacuumInto(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "VACUUM INTO failed\n");
        return 1;
    }
    if (argc > 3 && !PasswordVerifier::Matches(StoredVerifier(QString::fromLocal8Bit(argv[2])),
                                               QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "the password does not match\n");
        return 1;
    }
    QMainWindow done;
    done.setWindowTitle(QStringLiteral("Baseline - vacuumed"));
    done.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    done.show();
    return QApplication::exec();
}
