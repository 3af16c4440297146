/*
 * Texts go into a shared byte store by offset, and a field's string is built from those bytes only
 * when Value first asks for it.
 */
#include "platform/dao/WindowRow.h"

TextPlace TextPlace::Append(std::vector<char> &store, QByteArrayView text) {
    // An offset, unlike a pointer, stays right when a later insert reallocates the store.
    const TextPlace place{store.size(), text.size()};
    store.insert(store.end(), text.begin(), text.end());
    return place;
}

COleVariant WindowRow::Value(int column) const {
    TextPlace &text = m_texts[column];
    // Zero bytes is a text too, an empty one; only a negative count says that m_values already
    // holds the field.
    if (text.bytes >= 0) {
        m_values[column] = COleVariant::FromString(QString::fromUtf8(m_store + text.at, text.bytes));
        text.bytes = -1;
    }
    return m_values[column];
}

std::vector<COleVariant> WindowRow::Values() const {
    std::vector<COleVariant> values;
    ValuesInto(values);
    return values;
}

void WindowRow::ValuesInto(std::vector<COleVariant> &into) const {
    into.resize(m_width);
    for (size_t i = 0; i < m_width; ++i)
        into[i] = Value(int(i));
}
