#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // The median of the repetitions: one slow run on a busy machine does not decide the ratio.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const std::string name = run.benchmark_name();
        const auto slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string side = name.substr(0, slash);
        const std::string operation = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
        (side == "Dao" ? m_dao : m_raw)[operation] = run.GetAdjustedRealTime();
    }
}

bool RatioReporter::PrintRatios() const {
    bool met = true;
    std::printf("\n%-24s %12s %12s %8s\n", "operation", "layer", "raw sqlite3", "ratio");
    for (const auto &[operation, dao] : m_dao) {
        const auto raw = m_raw.find(operation);
        if (raw == m_raw.end() || raw->second <= 0)
            continue;
        const double ratio = dao / raw->second;
        met = met && ratio <= kTarget;
        std::printf("%-24s %9.3f ms %9.3f ms %7.2fx %s\n", operation.c_str(), dao, raw->second, ratio,
                    ratio <= kTarget ? "ok" : "OVER TARGET");
    }
    std::printf("target: every ratio at most %.1fx\n", kTarget);
    return met;
}
