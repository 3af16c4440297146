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
// form[i] / raw[i], the ratios of the pairs taken in turns, sorted.
std::vector<double> PairRatios(const std::vector<double> &form, const std::vector<double> &raw);
// "Ratios of the 50 pairs of <what>: quartiles 1.38 1.54 1.80", which tell how far the machine moved them.
void PrintQuartiles(const char *what, const std::vector<double> &sortedRatios);
// Prints the table; false when a ratio misses its target.
bool PrintRatios(const std::vector<Result> &results);

} // namespace FormTiming
