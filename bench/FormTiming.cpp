/*
 * Times work, reduces the times to medians and ratios, and holds the ratios against their targets.
 * PrintQuartiles picks values by their place and so needs the sorted list that PairRatios returns.
 * Median and PrintQuartiles need at least one value.
 */
#include "FormTiming.h"

#include "BenchTargets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace FormTiming {

double Millis(const std::function<void()> &work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<double> PairRatios(const std::vector<double> &form, const std::vector<double> &raw) {
    std::vector<double> ratios;
    for (size_t i = 0; i < form.size() && i < raw.size(); ++i)
        ratios.push_back(form[i] / raw[i]);
    std::sort(ratios.begin(), ratios.end());
    return ratios;
}

void PrintQuartiles(const char *what, const std::vector<double> &sortedRatios) {
    // With 50 ratios quarter is 12, and the values printed are those at 12, 25 and 37, counted
    // from 0.
    const size_t quarter = sortedRatios.size() / 4;
    std::printf("Ratios of the %zu pairs of %s: quartiles %.2f %.2f %.2f\n", sortedRatios.size(), what,
                sortedRatios[quarter], Median(sortedRatios), sortedRatios[sortedRatios.size() - 1 - quarter]);
}

bool PrintRatios(const std::vector<Result> &results) {
    bool met = true;
    std::printf("\n%-22s %12s %12s %8s %8s\n", "operation", "form (ms)", "raw (ms)", "ratio", "target");
    for (const Result &r : results) {
        const double ratio = r.pairedRatio > 0 ? r.pairedRatio : r.form / r.raw;
        met = met && BenchTargets::Met(ratio, r.target);
        std::printf("%-22s %12.1f %12.1f %8.2f %8.1f  %s\n", r.name, r.form, r.raw, ratio, r.target,
                    BenchTargets::Verdict(ratio, r.target));
    }
    return met;
}

} // namespace FormTiming
