// The console report of Google Benchmark, followed by one line per operation and table size giving the
// layer's median time against raw SQLite's and their ratio. Benchmarks are paired by name and argument:
// "Dao/<op>/<rows>" and "Raw/<op>/<rows>". Each ratio is printed beside its target (BenchTargets.h).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the ratios; false when one misses the target.
    bool PrintRatios() const;

private:
    using Key = std::pair<std::string, long>;
    std::map<Key, double> m_dao;
    std::map<Key, double> m_raw;
    static double TargetOf(const std::string &operation);
};
