#include "platform/dao/RowReader.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/DaoSavepoint.h"
#include "platform/dao/FieldValue.h"

#include <sqlite3.h>

#include <algorithm>

RowReader::RowReader(DaoConnection &connection, SqliteStatement rowStatement, SqliteStatement batchStatement,
                     std::vector<short> types, QString table)
    : m_connection(&connection), m_rowStatement(std::move(rowStatement)),
      m_batchStatement(std::move(batchStatement)), m_types(std::move(types)), m_table(std::move(table)) {}

std::optional<WindowRow> RowReader::Read(const Keyset &keyset, long position, int direction) {
    // What an earlier read set aside is never taken for what this one does.
    m_setAsideValues.clear();
    const bool inWindow = position >= m_first && position < m_first + WindowRows();
    const bool unchanged = m_connection->Stamp() == m_stamp;
    if (!inWindow || !unchanged) {
        // Reading on from the last row is a walk: read ahead in its direction. A jump reads one row.
        const bool walking = position == m_lastRead + 1 || position == m_lastRead - 1;
        m_walkAhead = NextWalkAhead(position, walking, unchanged);
        const long count = walking ? m_walkAhead : 1;
        const long first = walking ? WalkWindowStart(position, direction, count) : position;
        Fetch(keyset, first, std::min(count, long(keyset.size()) - first));
    }
    m_lastRead = position;
    const long slot = position - m_first;
    if (!m_found[size_t(slot)])
        return std::nullopt;
    return RowAt(slot);
}

WindowRow RowReader::RowAt(long slot) {
    const size_t first = size_t(slot) * m_types.size();
    return WindowRow(&m_window[first], &m_texts[first], m_textStore.data(), m_types.size());
}

void RowReader::Erased(long position) {
    if (position >= m_first && position < m_first + WindowRows()) {
        const long slot = position - m_first;
        const auto width = long(m_types.size());
        m_window.erase(m_window.begin() + slot * width, m_window.begin() + (slot + 1) * width);
        m_texts.erase(m_texts.begin() + slot * width, m_texts.begin() + (slot + 1) * width);
        m_found.erase(m_found.begin() + slot);
    } else if (position < m_first)
        --m_first;
}

void RowReader::ClearWindow() {
    m_window.clear();
    m_texts.clear();
    m_textStore.clear();
    m_found.clear();
}

void RowReader::Forget() {
    ClearWindow();
    m_setAsideValues.clear();
    m_first = 0;
    m_stamp = DataStamp();
    m_lastRead = -2;
    m_walkAhead = kFirstWalkAhead;
}

// A walk that runs off the end of the window it read ahead (the data unchanged) reads a window twice as
// wide next, up to kLongWalkAhead; anything else starts over at kFirstWalkAhead, so that a page of a
// grid never waits for rows it does not show. The one row a jump read is no read-ahead: a page read
// after a jump starts at kFirstWalkAhead.
long RowReader::NextWalkAhead(long position, bool walking, bool unchanged) const {
    const bool offTheEdge = position == m_first + WindowRows() || position == m_first - 1;
    if (!walking || !unchanged || !offTheEdge || WindowRows() < 2)
        return kFirstWalkAhead;
    return std::min(m_walkAhead * 2, kLongWalkAhead);
}

// A walk's window holds the row it steps from as well as those ahead: a grid's cursor going up and
// down across the edge of a window would otherwise read a whole window at every step.
long RowReader::WalkWindowStart(long position, int direction, long count) const {
    if (direction >= 0)
        return std::max(0L, std::min(position, m_lastRead));
    return std::max(0L, std::max(position, m_lastRead) - count + 1);
}

void RowReader::Fetch(const Keyset &keyset, long first, long count) {
    // Taken before reading: any commit after it makes the stamp differ and the window be read again.
    const DataStamp stamp = m_connection->Stamp();
    SetAsideLastGiven();
    ++m_windowsRead;
    m_first = first;
    ClearWindow();
    m_window.resize(size_t(count) * m_types.size());
    m_texts.resize(m_window.size());
    m_found.assign(size_t(count), false);
    try {
        ReadWindow(keyset, first, count);
    } catch (...) {
        // A window read in part would take the rows it did not reach for rows deleted elsewhere.
        ClearWindow();
        throw;
    }
    m_stamp = stamp;
}

void RowReader::ReadWindow(const Keyset &keyset, long first, long count) {
    if (count == 1) {
        ReadOne(keyset[size_t(first)]);
        return;
    }
    // One read transaction for the whole window instead of one lock round per batch; a single batch is
    // one statement, which is one already.
    std::optional<DaoSavepoint> transaction;
    if (count > kReadAhead && m_connection->SavepointDepth() == 0)
        transaction.emplace(*m_connection);
    for (long done = 0; done < count; done += kReadAhead)
        ReadBatch(keyset, first + done, std::min(kReadAhead, count - done), done);
    if (transaction)
        transaction->Commit();
}

void RowReader::SetAsideLastGiven() {
    const long slot = m_lastRead - m_first;
    if (slot < 0 || slot >= WindowRows() || !m_found[size_t(slot)])
        return;
    const size_t first = size_t(slot) * m_types.size();
    const auto values = m_window.begin() + std::ptrdiff_t(first);
    m_setAsideValues.assign(std::make_move_iterator(values),
                            std::make_move_iterator(values + std::ptrdiff_t(m_types.size())));
    m_setAsideTexts.clear();
    m_setAsideStore.clear();
    for (size_t i = 0; i < m_types.size(); ++i) {
        const TextPlace &text = m_texts[first + i];
        m_setAsideTexts.push_back(
            text.bytes < 0 ? text
                           : TextPlace::Append(m_setAsideStore,
                                               QByteArrayView(m_textStore.data() + text.at, text.bytes)));
    }
}

std::vector<COleVariant> RowReader::TakeSetAside() {
    if (m_setAsideValues.empty())
        return {};
    std::vector<COleVariant> values =
        WindowRow(m_setAsideValues.data(), m_setAsideTexts.data(), m_setAsideStore.data(), m_types.size())
            .Values();
    m_setAsideValues.clear();
    return values;
}

void RowReader::ReadBatch(const Keyset &keyset, long first, long count, long windowSlot) {
    std::vector<std::pair<std::int64_t, long>> wanted;
    wanted.reserve(size_t(count));
    m_batchStatement.Reset();
    for (long i = 0; i < kReadAhead; ++i) {
        if (i < count) {
            m_batchStatement.BindInt64(int(i) + 1, keyset[size_t(first + i)]);
            wanted.emplace_back(keyset[size_t(first + i)], windowSlot + i);
        } else {
            m_batchStatement.BindNull(int(i) + 1);
        }
    }
    std::sort(wanted.begin(), wanted.end());
    while (m_batchStatement.Step()) {
        CheckDesign(m_batchStatement, 1);
        const std::int64_t rowid = m_batchStatement.ColumnInt64(0);
        const auto slot = std::lower_bound(wanted.begin(), wanted.end(), std::pair(rowid, 0L));
        if (slot != wanted.end() && slot->first == rowid)
            Store(m_batchStatement, 1, slot->second);
    }
    m_batchStatement.Reset();
}

void RowReader::CheckDesign(const SqliteStatement &statement, int extraColumns) {
    if (statement.ColumnCount() == int(m_types.size()) + extraColumns)
        return;
    m_rowStatement.Reset();
    m_batchStatement.Reset();
    throw CDaoException(
        QStringLiteral("The design of the table '%1' has changed; close and reopen the recordset.")
            .arg(m_table),
        daoErrInvalidArgument);
}

void RowReader::Store(const SqliteStatement &statement, int firstColumn, long windowSlot) {
    const size_t first = size_t(windowSlot) * m_types.size();
    for (size_t i = 0; i < m_types.size(); ++i) {
        const SqliteValue stored = statement.Value(int(i) + firstColumn);
        const short type = m_types[i];
        // A text keeps the bytes FieldValue::Read would make its string of; an empty one is read at once,
        // so that it reads back as that would give it.
        const bool text = (type == dbText || type == dbMemo) && stored.Type() != SQLITE_NULL;
        const QByteArrayView bytes = text ? stored.Utf8() : QByteArrayView();
        if (bytes.isEmpty()) {
            m_window[first + i] = FieldValue::Read(stored, type);
            continue;
        }
        m_texts[first + i] = TextPlace::Append(m_textStore, bytes);
    }
    m_found[size_t(windowSlot)] = true;
}

void RowReader::ReadOne(std::int64_t rowid) {
    m_rowStatement.Reset();
    m_rowStatement.BindInt64(1, rowid);
    if (!m_rowStatement.Step())
        return;
    CheckDesign(m_rowStatement, 0);
    Store(m_rowStatement, 0, 0);
    // Reset at once: a statement left on a row would hold the file's read lock.
    m_rowStatement.Reset();
}
