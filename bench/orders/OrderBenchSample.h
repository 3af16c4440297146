// What the order-form benchmarks share about their file: the generated sample each works on a copy of,
// and the stop of a run whose figures would mean nothing.
#pragma once

#include <QString>

#include <sqlite3.h>

namespace OrderBenchSample {

// The fields of an order line the samples are topped up with.
extern const char *const kLineFields;

[[noreturn]] void Fail(const char *what);
// A copy, for this run alone, of a generated sample made once under name in the temporary folder: the
// builder's orders, their lines topped up to the line count. So the writes of one run never reach the
// next, nor a run started beside it.
QString Database(const char *name, int orders, sqlite3_int64 lines);

} // namespace OrderBenchSample
