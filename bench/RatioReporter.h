// The console report of Google Benchmark, followed by one line per operation and table size giving the
// layer's median time against raw SQLite's and the median of the ratios of the rounds. Benchmarks are
// paired by name and argument, "Dao/<op>/<rows>" and "Raw/<op>/<rows>", and registered in turns: the
// n-th run of one side is paired with the n-th of the other. Each ratio is printed beside its target
// (BenchTargets.h).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    // Prints the ratios; false when one misses the target.
    bool PrintRatios() const;

private:
    using Key = std::pair<std::string, long>;
    std::map<Key, std::vector<double>> m_dao;
    std::map<Key, std::vector<double>> m_raw;
    static double TargetOf(const std::string &operation);
};
