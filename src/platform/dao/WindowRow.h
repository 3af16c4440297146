// One row of a dynaset's read-ahead window, as the row reader holds it.
#pragma once

#include "platform/dao/COleVariant.h"

#include <QByteArrayView>

#include <cstddef>
#include <vector>

// Where a text of the window stands in its text store; no bytes when the field's value holds it.
struct TextPlace {
    size_t at = 0;
    qsizetype bytes = -1;

    // The place of `text` once put at the end of `store`.
    static TextPlace Append(std::vector<char> &store, QByteArrayView text);
};

// One row of the window as the reader holds it: its texts stay in the bytes they were read as until a
// field is asked for, so that a walk makes no string of a text it passes. The string a field is asked
// for is kept in the window, so that the fields read again from the same row (a grid's cells, the
// record its row shows, its own key) are made strings of once. Valid while the window it stands in is.
class WindowRow {
public:
    WindowRow(COleVariant *values, TextPlace *texts, const char *store, size_t width)
        : m_values(values), m_texts(texts), m_store(store), m_width(width) {}
    COleVariant Value(int column) const;
    std::vector<COleVariant> Values() const;
    // Values() into `into`, in the room it already has.
    void ValuesInto(std::vector<COleVariant> &into) const;

private:
    COleVariant *m_values;
    TextPlace *m_texts;
    const char *m_store;
    size_t m_width;
};
