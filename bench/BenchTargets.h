// The targets every benchmark is held to, kept in one place so that none can be loosened in passing,
// and the one verdict each prints beside its ratios. A benchmark exits non-zero when one is missed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace BenchTargets {

// Ratios to the baseline doing the same work with the same connection settings.
constexpr double kDaoWalk = 2.0;
constexpr double kDaoWalkAim = 1.5;
constexpr double kDaoOther = 2.0; // open, requery, find, edits
constexpr double kGridFirstPage = 2.0;
constexpr double kGridMove = 2.0;
constexpr double kFormOpen = 2.0;
constexpr double kFormWork = 2.0;    // searches, key changes, moves and saves in a form
constexpr double kBlockDelete = 2.0; // a block delete with its link checks, as the user waits for it
// How long a block delete holds the file's write lock, against the raw transaction of its look-ups and
// deletes.
constexpr double kWriteLockHeld = 2.0;
constexpr double kStartup = 1.3;
constexpr double kColumnChange = 2.0;
// One line save over 3,000,000 order lines against one over 10,000: saves must not grow with the table.
constexpr double kFlatSaves = 1.5;
// Reports against bare Qt: the print list laid out, the memory it holds with its layout, RTF writing
// against toHtml and reading against setHtml, printing to PDF against QTextDocument::print.
constexpr double kPrintList = 2.0;
constexpr double kPrintListMemory = 1.5;
constexpr double kRtfWrite = 1.0;
constexpr double kRtfRead = 1.5;
constexpr double kPrintPdf = 1.5;

// Megabytes.
constexpr double kKeysetPeakMb = 12.0;
constexpr double kStartupPeakRssMb = 41.0;      // the program, on the sample grown by 100,000 orders
constexpr double kOrderDetailsPeakRssMb = 95.0; // the Order Details form open on 1,000,000 orders

inline bool Met(double value, double target) {
    return value <= target;
}

inline const char *Verdict(double value, double target) {
    return Met(value, target) ? "ok" : "MISSED";
}

// The peak resident memory of a process so far (its VmHWM; 0 when it cannot be read): that of its own
// image only, where the rusage figure of a started process also holds the peak of the one that started it.
inline double PeakResidentMb(const std::string &process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// "ratio 1.23 (target <= 2.0) ok"
inline void PrintRatio(double ratio, double target) {
    std::printf("ratio %6.2f (target <= %.1f) %s", ratio, target, Verdict(ratio, target));
}

} // namespace BenchTargets
