// Reads a dynaset's rows by rowid. A walk reads ahead a window of rows in one read transaction, a wider
// one each time a long walk runs off the last; the window serves later moves only while the data stamp
// shows that nothing was committed since, so a change made elsewhere still shows the moment the
// recordset moves onto the row.
#pragma once

#include "platform/dao/COleVariant.h"
#include "platform/dao/DaoConnection.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/WindowRow.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// A dynaset's rowids in query order. Blocks rather than one array: taking a keyset of a million rows
// never holds the old and the grown copy at once.
using Keyset = std::deque<std::int64_t>;

class RowReader {
public:
    RowReader() = default;
    static constexpr long kReadAhead = 64;
    // The window a walk starts with: the page of a grid after a jump, the row jumped to and up to 35
    // more (a grid shows at most 35 rows), where a whole kReadAhead read rows the page never shows.
    static constexpr long kFirstWalkAhead = 36;
    static constexpr long kLongWalkAhead = 1024;

    // rowStatement reads one row by rowid (?1); batchStatement reads "rowid, <the same fields>" for up to
    // kReadAhead rowids (?1 to ?64).
    RowReader(DaoConnection &connection, SqliteStatement rowStatement, SqliteStatement batchStatement,
              std::vector<short> types, QString table);

    // The row at keyset[position], or none when it no longer exists. Valid until the next call.
    std::optional<WindowRow> Read(const Keyset &keyset, long position, int direction);
    // After a Read that threw or found its row gone: the values the Read before it gave, when this one
    // took them out of the window it replaced; empty when the window still holds them.
    std::vector<COleVariant> TakeSetAside();
    // Counts the windows read: equal counts before and after a Read mean it served the window it had.
    std::uint64_t WindowsRead() const { return m_windowsRead; }
    // The keyset lost its entry at position; the window follows.
    void Erased(long position);
    void Forget();

private:
    long NextWalkAhead(long position, bool walking, bool unchanged) const;
    long WalkWindowStart(long position, int direction, long count) const;
    void Fetch(const Keyset &keyset, long first, long count);
    void ReadWindow(const Keyset &keyset, long first, long count);
    void SetAsideLastGiven();
    void ReadOne(std::int64_t rowid);
    // Up to kReadAhead rows from keyset[first] into the window from its slot windowSlot.
    void ReadBatch(const Keyset &keyset, long first, long count, long windowSlot);
    void Store(const SqliteStatement &statement, int firstColumn, long windowSlot);
    WindowRow RowAt(long slot);
    void ClearWindow();
    long WindowRows() const { return long(m_found.size()); }
    void CheckDesign(const SqliteStatement &statement, int extraColumns);

    DaoConnection *m_connection = nullptr;
    SqliteStatement m_rowStatement;
    SqliteStatement m_batchStatement;
    std::vector<short> m_types;
    QString m_table;
    long m_first = 0;
    // The window's rows one after another, one value and one text place a field, and whether each row
    // was found: one block for the window rather than one for each row. The texts' bytes follow one
    // another in m_textStore.
    std::vector<COleVariant> m_window;
    std::vector<TextPlace> m_texts;
    std::vector<char> m_textStore;
    std::vector<bool> m_found;
    // The row the last Read gave, as the window held it, taken out of a window a read replaces: made
    // values of only when that read fails or finds its own row gone.
    std::vector<COleVariant> m_setAsideValues;
    std::vector<TextPlace> m_setAsideTexts;
    std::vector<char> m_setAsideStore;
    std::uint64_t m_windowsRead = 0;
    DataStamp m_stamp;
    long m_lastRead = -2;
    long m_walkAhead = kFirstWalkAhead;
};
