#include "RatioReporter.h"

#include <cstdio>
#include <cstdlib>

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // The median of the repetitions: one slow run on a busy machine does not decide the ratio.
        if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        const std::string &name = run.run_name.function_name;
        const auto slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const Key key(name.substr(slash + 1), std::strtol(run.run_name.args.c_str(), nullptr, 10));
        (name.substr(0, slash) == "Dao" ? m_dao : m_raw)[key] = run.GetAdjustedRealTime();
    }
}

bool RatioReporter::PrintRatios() const {
    bool met = true;
    std::printf("\n%-22s %9s %12s %12s %8s\n", "operation", "rows", "layer", "raw sqlite3", "ratio");
    for (const auto &[key, dao] : m_dao) {
        const auto raw = m_raw.find(key);
        if (raw == m_raw.end() || raw->second <= 0)
            continue;
        const double ratio = dao / raw->second;
        met = met && ratio <= kTarget;
        std::printf("%-22s %9ld %9.3f ms %9.3f ms %7.2fx %s\n", key.first.c_str(), key.second, dao,
                    raw->second, ratio, ratio <= kTarget ? "ok" : "OVER TARGET");
    }
    std::printf("target: every ratio at most %.1fx\n", kTarget);
    return met;
}
