#include "platform/dao/WindowRow.h"

COleVariant WindowRow::Value(int column) const {
    const TextPlace &text = m_texts[column];
    if (text.bytes < 0)
        return m_values[column];
    return COleVariant::FromString(QString::fromUtf8(m_store + text.at, text.bytes));
}

std::vector<COleVariant> WindowRow::Values() const {
    std::vector<COleVariant> values;
    values.reserve(m_width);
    for (size_t i = 0; i < m_width; ++i)
        values.push_back(Value(int(i)));
    return values;
}
