// The benchmark's data: a database made through the layer holding one table "Bench" of ten columns,
// and a raw sqlite3 handle on the same file for the side-by-side runs.
#pragma once

#include <QString>
#include <QTemporaryDir>

struct sqlite3;

class BenchTable {
public:
    // Query used by every dynaset benchmark: about 90% of the rows, sorted on an unindexed text column.
    static constexpr const char *kWhere = "WHERE Qty >= 100";
    static constexpr const char *kOrder = "ORDER BY City";

    explicit BenchTable(long rows);
    ~BenchTable();
    BenchTable(const BenchTable &) = delete;
    BenchTable &operator=(const BenchTable &) = delete;

    const QString &Path() const { return m_path; }
    sqlite3 *Raw() const { return m_raw; }
    long Rows() const { return m_rows; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    sqlite3 *m_raw = nullptr;
    long m_rows;
};
