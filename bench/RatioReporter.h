// The console report of Google Benchmark, followed by one line per operation giving the layer's median
// time against raw SQLite's and their ratio. Benchmarks are paired by name: "Dao/<op>" and "Raw/<op>".
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    static constexpr double kTarget = 2.5;

    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the ratios; false when one misses the target.
    bool PrintRatios() const;

private:
    std::map<std::string, double> m_dao;
    std::map<std::string, double> m_raw;
};
