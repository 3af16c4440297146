/*
 * Gathers the time of each run, then compares the layer with the raw side. ReportRuns files the
 * times by operation and row count in the order they arrive, and PrintRatios pairs them by that
 * order, so it belongs after the last run.
 */
#include "RatioReporter.h"

#include "BenchTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run> &runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        const std::string &name = run.run_name.function_name;
        const auto slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        // The name Dao/OpenDynaset with the argument 10000 gives the key OpenDynaset, 10000. Any
        // prefix other than Dao counts as the raw side.
        const Key key(name.substr(slash + 1), std::strtol(run.run_name.args.c_str(), nullptr, 10));
        (name.substr(0, slash) == "Dao" ? m_dao : m_raw)[key].push_back(run.GetAdjustedRealTime());
    }
}

double RatioReporter::TargetOf(const std::string &operation) {
    return operation == "WalkAllFields" ? BenchTargets::kDaoWalk : BenchTargets::kDaoOther;
}

bool RatioReporter::PrintRatios() const {
    bool met = true;
    std::printf("\n%-22s %9s %12s %12s  %s\n", "operation", "rows", "layer", "raw sqlite3", "ratio");
    for (const auto &[key, dao] : m_dao) {
        const auto raw = m_raw.find(key);
        // With unequal counts the n-th runs would no longer form a pair, so the operation is left
        // out of both table and result.
        if (raw == m_raw.end() || raw->second.size() != dao.size())
            continue;
        // Times of 10, 12 and 30 against 5, 8 and 10 give 2, 1.5 and 3, so the ratio is 2,
        // although the medians printed beside it, 12 and 8, would give 1.5.
        std::vector<double> ratios;
        for (size_t round = 0; round < dao.size(); ++round)
            ratios.push_back(dao[round] / raw->second[round]);
        // One slow run on a busy machine does not decide the ratio.
        const double ratio = Median(ratios);
        const double target = TargetOf(key.first);
        met = met && BenchTargets::Met(ratio, target);
        std::printf("%-22s %9ld %9.3f ms %9.3f ms  ", key.first.c_str(), key.second, Median(dao),
                    Median(raw->second));
        BenchTargets::PrintRatio(ratio, target);
        std::printf("\n");
    }
    std::printf("the walk aims at %.1fx\n", BenchTargets::kDaoWalkAim);
    return met;
}
