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
// field is asked for, so that a walk makes a string of each text once, when it is read, and keeps none.
// Valid while the window it stands in is.
class WindowRow {
public:
    WindowRow(const COleVariant *values, const TextPlace *texts, const char *store, size_t width)
        : m_values(values), m_texts(texts), m_store(store), m_width(width) {}
    COleVariant Value(int column) const;
    std::vector<COleVariant> Values() const;
    // Values() into `into`, in the room it already has.
    void ValuesInto(std::vector<COleVariant> &into) const;

private:
    const COleVariant *m_values;
    const TextPlace *m_texts;
    const char *m_store;
    size_t m_width;
};
