// bench_startup [orders...]: the program's start-up against a baseline, both started cold as processes
// of their own on a private X display and driven with xdotool as a user would. For each sample grown with
// 5,000, 20,000 and 100,000 generated orders (unless told otherwise), without and with a database
// password, it times from process start, as the median of five runs on fresh copies:
//   - the baseline (bench_startup_baseline): a bare Qt Widgets window closed with Return, a raw VACUUM
//     INTO of the same file, with a password its one check against the database's verifier, then a main
//     window;
//   - the program (zarvo-orders): its start-up screen continued with Return, then the database selected,
//     compacted and opened, the login, the table roles and link map and the first form, up to the main
//     frame.
// Each clock stops when the main window answers a key (Alt+H opens its Help menu), so that both sides
// take the same steps of the driver and the program's clock holds all of its start-up. Each side's peak
// resident memory at that moment is printed, the program's beside its limit. Exits non-zero when a target
// is missed.
#include "BenchTargets.h"
#include "DatabaseBuilder.h"
#include "DesktopDriver.h"
#include "XvfbServer.h"
#include "core/SecurityFile.h"
#include "platform/dao/CDaoDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Five, not three: a start of either side now and then waits tens of milliseconds for the machine, and
// the median of three still moved the ratio by a tenth from one run of the benchmark to the next.
constexpr int kRuns = 5;
constexpr int kWindowTimeoutMs = 120000;
constexpr int kPollMs = 5;
const QString kPassword = QStringLiteral("Bench-Start-1");
const QString kDatabaseFolder = QStringLiteral("data/RORudovu/Ordersdb");

// How one side is driven: the first window is closed with Return, the main window is asked for its
// Help menu, a popup without a title that is known by the program's window class.
struct Side {
    QString program;
    QString firstWindow;
    QString mainWindow;
    QString windowClass;
};

Side ProgramSide() {
    return {QStringLiteral(ZARVO_PROGRAM), QStringLiteral("^Zarvo Orders System$"),
            QStringLiteral("sampledb\\.mdb$"), QStringLiteral("^zarvo-orders$")};
}

Side BaselineSide() {
    return {QStringLiteral(ZARVO_BASELINE), QStringLiteral("^Baseline$"),
            QStringLiteral("^Baseline - vacuumed$"), QStringLiteral("^bench_startup_baseline$")};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A fresh user account for one run: its own home, settings and data folders, and a copy of the database
// (with its security file when it has one) where the program looks first.
class Account {
public:
    Account(const QString &database, const QString &securityFile) {
        for (const auto &[variable, folder] : kFolders)
            QDir().mkpath(m_root.filePath(QString::fromLatin1(folder)));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(m_root.filePath(kDatabaseFolder));
        m_database = m_root.filePath(kDatabaseFolder + QStringLiteral("/Sampledb.mdb"));
        QFile::copy(database, m_database);
        QFile::setPermissions(m_database, QFile::ReadOwner | QFile::WriteOwner);
        if (!securityFile.isEmpty())
            QFile::copy(securityFile, m_root.filePath(kDatabaseFolder + QStringLiteral("/Sampledb.sec")));
    }

    const QString &Database() const { return m_database; }

    QProcessEnvironment Environment(const QString &display) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        for (const auto &[variable, folder] : kFolders)
            environment.insert(QString::fromLatin1(variable), m_root.filePath(QString::fromLatin1(folder)));
        return environment;
    }

    QString VacuumCopy() const { return m_root.filePath(QStringLiteral("vacuumed.mdb")); }

private:
    static constexpr std::pair<const char *, const char *> kFolders[] = {{"HOME", "home"},
                                                                         {"XDG_CONFIG_HOME", "config"},
                                                                         {"XDG_DATA_HOME", "data"},
                                                                         {"XDG_CACHE_HOME", "cache"},
                                                                         {"XDG_RUNTIME_DIR", "runtime"}};

    QTemporaryDir m_root;
    QString m_database;
};

// Waits for a popup of the program's beside its main window.
bool MenuOpened(const DesktopDriver &desktop, const QString &windowClass, const QString &main) {
    QElapsedTimer clock;
    clock.start();
    do {
        const QStringList windows = desktop.VisibleWindowsOfClass(windowClass);
        if (std::any_of(windows.begin(), windows.end(),
                        [&](const QString &window) { return window != main; }))
            return true;
        QThread::msleep(kPollMs);
    } while (clock.elapsed() < kWindowTimeoutMs);
    return false;
}

// Milliseconds from process start to the first window shown, and to the main window's answer; the peak
// resident memory until then in megabytes.
struct Timing {
    double firstWindow;
    double answered;
    double peakMb;
};

// The timing of one start; nothing when a step never came.
std::optional<Timing> TimeStart(const Side &side, const QStringList &arguments, const Account &account,
                                const DesktopDriver &desktop, const QString &display) {
    QProcess process;
    process.setProcessEnvironment(account.Environment(display));
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(side.program, arguments);
    const QString first = desktop.WaitForWindow(side.firstWindow, kWindowTimeoutMs, kPollMs);
    const double firstMs = double(clock.nsecsElapsed()) / 1e6;
    const QString main = !first.isEmpty() && desktop.PressKeyAtOnce(first, QStringLiteral("Return"))
                             ? desktop.WaitForWindow(side.mainWindow, kWindowTimeoutMs, kPollMs)
                             : QString();
    const bool answered = !main.isEmpty() && desktop.PressKeyAtOnce(main, QStringLiteral("alt+h")) &&
                          MenuOpened(desktop, side.windowClass, main);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double peakMb = BenchTargets::PeakResidentMb(std::to_string(process.processId()));
    process.kill();
    process.waitForFinished();
    if (!answered)
        std::fprintf(stderr, "%s did not reach its main window\n", qPrintable(side.program));
    return answered ? std::optional(Timing{firstMs, ms, peakMb}) : std::nullopt;
}

// A copy of the grown sample with a database password, and the security file that holds it.
void Protect(const QString &grown, const QString &path, const QString &securityFile) {
    QFile::remove(path);
    QFile::copy(grown, path);
    CDaoDatabase database;
    database.Open(path, true);
    database.NewPassword(QString(), kPassword);
    database.Close();
    SecurityFile::WriteRecordFile(securityFile, SecurityFile::BuildRecord(kPassword), path);
}

// The medians of each side's runs, step by step.
struct Figures {
    Timing baseline;
    Timing program;
};

Timing MedianOf(const std::vector<Timing> &runs) {
    std::vector<double> first, answered, peak;
    for (const Timing &run : runs) {
        first.push_back(run.firstWindow);
        answered.push_back(run.answered);
        peak.push_back(run.peakMb);
    }
    return {Median(first), Median(answered), *std::max_element(peak.begin(), peak.end())};
}

// A start that failed (an X server too busy to take one more client, on a shared machine) is tried once
// more on a fresh account; a second failure ends the benchmark.
std::optional<Timing> TimeFreshStart(const Side &side, bool baseline, const QString &database,
                                     const QString &securityFile, const DesktopDriver &desktop,
                                     const QString &display) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Account account(database, securityFile);
        QStringList arguments;
        if (baseline)
            arguments << account.Database() << account.VacuumCopy();
        if (baseline && !securityFile.isEmpty())
            arguments << kPassword;
        if (const std::optional<Timing> timing = TimeStart(side, arguments, account, desktop, display))
            return timing;
    }
    return std::nullopt;
}

std::optional<Figures> Measure(const QString &database, const QString &securityFile,
                               const DesktopDriver &desktop, const QString &display) {
    std::vector<Timing> baseline;
    std::vector<Timing> program;
    for (int run = 0; run < kRuns; ++run) {
        // The two sides in turn, so a busy spell on the machine falls on both.
        const auto base = TimeFreshStart(BaselineSide(), true, database, securityFile, desktop, display);
        const auto start = TimeFreshStart(ProgramSide(), false, database, securityFile, desktop, display);
        if (!base || !start)
            return std::nullopt;
        baseline.push_back(*base);
        program.push_back(*start);
    }
    return Figures{MedianOf(baseline), MedianOf(program)};
}

// The program's memory limit: without a password the fixed one; with a password Argon2id takes its
// memory on top, so the limit grows by what the same check adds to the baseline.
double PeakLimit(bool protect, double baselinePeak, double plainBaselinePeak) {
    return BenchTargets::kStartupPeakRssMb +
           (protect ? std::max(0.0, baselinePeak - plainBaselinePeak) : 0.0);
}

std::vector<int> SizesFrom(const QStringList &arguments) {
    std::vector<int> sizes;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        sizes.push_back(arguments[i].toInt());
    return sizes.empty() ? std::vector<int>{5000, 20000, 100000} : sizes;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    if (!XvfbServer::IsInstalled() || !DesktopDriver::IsInstalled()) {
        std::fprintf(stderr, "The start-up benchmark needs Xvfb and xdotool.\n");
        return 1;
    }
    XvfbServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "Xvfb did not start.\n");
        return 1;
    }
    const DesktopDriver desktop(server.Display());
    QTemporaryDir dir;
    bool met = true;
    std::printf("%-8s %-9s %4s %28s %28s %7s %26s\n", "", "", "", "baseline (ms)", "program (ms)", "",
                "peak resident MB");
    std::printf("%-8s %-9s %4s %14s %13s %14s %13s %7s %8s %8s %8s\n", "orders", "password", "MB",
                "first window", "answer", "first window", "answer", "ratio", "baseline", "program", "limit");
    const QString grown = dir.filePath(QStringLiteral("grown.mdb"));
    const QString protectedCopy = dir.filePath(QStringLiteral("protected.mdb"));
    const QString securityFile = dir.filePath(QStringLiteral("protected.sec"));
    for (const int orders : SizesFrom(QCoreApplication::arguments())) {
        QFile::remove(grown);
        DatabaseBuilder::WriteSample(grown, orders);
        Protect(grown, protectedCopy, securityFile);
        double plainBaselinePeak = 0;
        for (const bool protect : {false, true}) {
            const QString database = protect ? protectedCopy : grown;
            const std::optional<Figures> figures =
                Measure(database, protect ? securityFile : QString(), desktop, server.Display());
            if (!figures)
                return 1;
            const double ratio = figures->program.answered / figures->baseline.answered;
            const double peak = figures->program.peakMb;
            if (!protect)
                plainBaselinePeak = figures->baseline.peakMb;
            const double limit = PeakLimit(protect, figures->baseline.peakMb, plainBaselinePeak);
            met = met && BenchTargets::Met(ratio, BenchTargets::kStartup) && BenchTargets::Met(peak, limit);
            std::printf(
                "%-8d %-9s %4lld %14.1f %13.1f %14.1f %13.1f %6.2fx %8.1f %8.1f %8.1f  %s %s\n", orders,
                protect ? "yes" : "no", QFileInfo(database).size() / (1024 * 1024),
                figures->baseline.firstWindow, figures->baseline.answered, figures->program.firstWindow,
                figures->program.answered, ratio, figures->baseline.peakMb, peak, limit,
                BenchTargets::Verdict(ratio, BenchTargets::kStartup), BenchTargets::Verdict(peak, limit));
            std::fflush(stdout);
        }
    }
    std::printf("median of %d runs each, from process start; the ratio is of the answers, target <= %.1fx; "
                "peak MB is each side's highest of its runs: the program's limit is %.0f MB without a "
                "password, and with one that plus what the password check adds to the baseline's peak\n",
                kRuns, BenchTargets::kStartup, BenchTargets::kStartupPeakRssMb);
    return met ? 0 : 1;
}
