// Every statement a database connection runs while the log lives, and the rows they give; and which of
// them read a whole table.
#pragma once

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/DaoConnection.h"

#include <sqlite3.h>

#include <string>
#include <vector>

// Hooks SQLite's trace callback on the connection while it lives, storing each statement's SQL as
// it starts and counting the rows returned. ScansOf later asks SQLite for the plan of each stored
// statement. SQLite holds this object's address, so the log is not copied and the connection has
// to outlive it. A connection has one trace callback, so a second log on it would replace the
// first.
class StatementLog {
public:
    explicit StatementLog(CDaoDatabase &database) : m_connection(database.Connection()) {
        sqlite3_trace_v2(m_connection.Handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &StatementLog::Trace,
                         this);
    }
    ~StatementLog() { Stop(); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    void Stop() { sqlite3_trace_v2(m_connection.Handle(), 0, nullptr, nullptr); }
    long Rows() const { return m_rows; }
    const std::vector<std::string> &Statements() const { return m_statements; }

    // The statements logged whose plan reads every row of table (by its name in the plan).
    std::vector<std::string> ScansOf(const std::string &table) {
        // The plan queries run on the same connection: still traced, they would be appended to
        // m_statements during the loop over it, invalidating its iterators.
        Stop();
        std::vector<std::string> scans;
        for (const std::string &statement : m_statements)
            if (Scans(statement, table))
                scans.push_back(statement);
        return scans;
    }

private:
    static int Trace(unsigned kind, void *context, void *statement, void *) {
        auto *log = static_cast<StatementLog *>(context);
        if (kind == SQLITE_TRACE_ROW)
            ++log->m_rows;
        else
            log->m_statements.push_back(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    }

    bool Scans(const std::string &statement, const std::string &table) const {
        sqlite3_stmt *plan = nullptr;
        const std::string sql = "EXPLAIN QUERY PLAN " + statement;
        if (sqlite3_prepare_v2(m_connection.Handle(), sql.c_str(), -1, &plan, nullptr) != SQLITE_OK)
            return false;
        bool scans = false;
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const std::string step = reinterpret_cast<const char *>(sqlite3_column_text(plan, 3));
            // The space after the name keeps "SCAN OrderDetails" from counting for a table named
            // Order, while "SCAN Order USING INDEX ..." still counts.
            scans = scans || step == "SCAN " + table || step.rfind("SCAN " + table + " ", 0) == 0;
        }
        sqlite3_finalize(plan);
        return scans;
    }

    DaoConnection &m_connection;
    long m_rows = 0;
    std::vector<std::string> m_statements;
};
