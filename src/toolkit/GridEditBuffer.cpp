/*
 * Holds the pending texts of one record's edit. A field's changed flag in the settings block, not
 * its text, says whether the text counts. Typed values and defaults take the same path, and a
 * default also leaves a copy by which an unaltered one can be recognised later.
 */
#include "toolkit/GridEditBuffer.h"

namespace {
const QString kNull = QStringLiteral("NULL");
} // namespace

GridEditBuffer::GridEditBuffer(GridColumnSettings settings) : m_settings(settings) {
    for (QString &value : m_strValues)
        value = kNull;
}

void GridEditBuffer::SetPendingValue(int field, const QString &text) {
    m_strValues[field] = text;
    m_settings.SetChanged(field, true);
}

bool GridEditBuffer::HasAnyPending(int fieldCount) const {
    for (int field = 0; field < fieldCount; ++field)
        if (HasPendingValue(field))
            return true;
    return false;
}

void GridEditBuffer::Clear(int fieldCount) {
    for (int field = 0; field < fieldCount; ++field)
        m_settings.SetChanged(field, false);
    // Texts and defaults are reset for the whole array, but flags from fieldCount on keep their
    // state in the owner's settings.
    for (QString &value : m_strValues)
        value = kNull;
    for (std::optional<QString> &value : m_strDefaults)
        value.reset();
}

void GridEditBuffer::SetDefault(int field, const QString &value) {
    SetPendingValue(field, value);
    m_strDefaults[field] = value;
}

void GridEditBuffer::DropDefault(int field) {
    m_strDefaults[field].reset();
}

bool GridEditBuffer::DiffersFromDefault(int field) const {
    // An empty optional is unequal to every text, so a pending value on a field without a default
    // counts as differing.
    return HasPendingValue(field) && m_strDefaults[field] != m_strValues[field];
}

void GridEditBuffer::TakeEditStart(std::int64_t bookmark, std::vector<COleVariant> values) {
    m_editStartValues = std::move(values);
    m_nEditStartBookmark = bookmark;
}

void GridEditBuffer::DropEditStart() {
    m_editStartValues.clear();
    m_nEditStartBookmark = -1;
}

void GridEditBuffer::RebaseEditStart(std::vector<COleVariant> values) {
    m_editStartValues = std::move(values);
}
