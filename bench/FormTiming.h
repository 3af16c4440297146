// What the form benchmarks share: wall-clock timing in milliseconds, the median of repeats, and the
// table of each operation's form and raw times with the ratio against its target.
#pragma once

#include <functional>
#include <vector>

namespace FormTiming {

struct Result {
    const char *name;
    double form;
    double raw;
    double target;
    // The median of the pairs' own ratios where form and raw side ran in turns, so that a machine whose
    // speed drifts over seconds slows both sides of a pair alike; 0 takes form / raw.
    double pairedRatio = 0;
};

double Millis(const std::function<void()> &work);
double Median(std::vector<double> times);
// Prints the table; false when a ratio misses its target.
bool PrintRatios(const std::vector<Result> &results);

} // namespace FormTiming
