// bench_startup [orders]: grows the sample database to about 50 MB (100000 generated orders unless told
// otherwise), then times, as the median of several runs on fresh copies of it,
//   - a bare VACUUM INTO of the file through sqlite3, and
//   - the program's start-up in a process of its own, from process start to the main frame shown
//     (settings read, database selected, compacted and opened, login, table roles and link map).
// and prints the ratio of the two; the target is at most 1.5.
#include "AutoAnswerHost.h"
#include "DatabaseBuilder.h"
#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "platform/dao/CDaoDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 5;
const char kChildOption[] = "--start-up";

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool FreshCopy(const QString &source, const QString &target) {
    QFile::remove(target);
    QFile::remove(target + QStringLiteral(".lock"));
    QDir().mkpath(QFileInfo(target).path());
    return QFile::copy(source, target) &&
           QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

double TimeVacuum(const QString &path, const QString &into) {
    QFile::remove(into);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray sql = "VACUUM INTO '" + into.toUtf8() + "'";
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "VACUUM INTO failed: %d\n", rc);
    return ms;
}

// The child: the program's start-up, ended the moment the main frame is shown.
int RunStartUp(int argc, char *argv[]) {
    QApplication application(argc, argv);
    AutoAnswerHost host;
    InstallUiHost(&host);
    COrdersApp app;
    if (!app.InitInstance())
        return 1;
    QApplication::processEvents();
    const bool shown = app.m_pMainWnd && app.m_pMainWnd->isVisible() && app.m_pDatabase->IsOpen();
    std::fflush(stdout);
    _exit(shown ? 0 : 1);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc > 1 && qstrcmp(argv[1], kChildOption) == 0)
        return RunStartUp(argc, argv);
    QCoreApplication application(argc, argv);
    const int orders = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString grown = dir.filePath(QStringLiteral("grown.mdb"));
    QTextStream out(stdout);
    out << "Growing the sample with " << orders << " orders...\n";
    out.flush();
    DatabaseBuilder::WriteSample(grown, orders);
    out << "Database: " << QFileInfo(grown).size() / (1024 * 1024) << " MB\n";

    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString target = dataHome + QStringLiteral("/RORudovu/Ordersdb/Sampledb.mdb");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<double> vacuum;
    std::vector<double> startUp;
    for (int run = 0; run < kRuns; ++run) {
        FreshCopy(grown, target);
        vacuum.push_back(TimeVacuum(target, dir.filePath(QStringLiteral("vacuumed.mdb"))));
        FreshCopy(grown, target);
        QFile::remove(dir.filePath(QStringLiteral("config/Zarvo Orders/Zarvo Orders System.ini")));
        QProcess child;
        child.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildOption)});
        child.waitForFinished(-1);
        startUp.push_back(timer.nsecsElapsed() / 1e6);
        if (child.exitCode() != 0) {
            out << "The start-up did not reach the main frame: " << child.readAllStandardError() << "\n";
            return 1;
        }
    }
    const double vacuumMs = Median(vacuum);
    const double startUpMs = Median(startUp);
    out << QStringLiteral("VACUUM INTO          %1 ms\n").arg(vacuumMs, 0, 'f', 1);
    out << QStringLiteral("start-up to frame    %1 ms\n").arg(startUpMs, 0, 'f', 1);
    out << QStringLiteral("ratio                %1 (target <= 1.5)\n").arg(startUpMs / vacuumMs, 0, 'f', 2);
    return 0;
}
