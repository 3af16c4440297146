/*
 * Maps named settings onto the owner's flat int array, where a per-field group is a run indexed by
 * field: the width of field 3 is entry 42 + 3 = 45. Writes go straight into the owner's array.
 */
#include "toolkit/GridColumnSettings.h"

#include "toolkit/GridGeometry.h"

using namespace GridSettings;

// Alone among the readers in testing for a null block.
bool GridColumnSettings::HasHintLine() const {
    return m_pSettings && m_pSettings[kHintLine] != 0;
}

bool GridColumnSettings::IsEditable(int field) const {
    return m_pSettings[kEditable + field] != 0;
}

bool GridColumnSettings::IsLinked(int field) const {
    return FlagInRange(kLinked, field);
}

bool GridColumnSettings::IsUpperCase(int field) const {
    return FlagInRange(kUpperCase, field);
}

// Without the range test, field 20 of the linked flags would read entry 42, the width of field 0.
bool GridColumnSettings::FlagInRange(int first, int field) const {
    return field >= 0 && field < GridGeometry::kMaxFields && m_pSettings[first + field] != 0;
}

bool GridColumnSettings::NoAutoDate() const {
    return m_pSettings[kNoAutoDate] != 0;
}

int GridColumnSettings::Width(int field) const {
    return m_pSettings[kWidth + field];
}

void GridColumnSettings::SetWidth(int field, int width) {
    m_pSettings[kWidth + field] = width;
}

const int *GridColumnSettings::Widths() const {
    return m_pSettings + kWidth;
}

bool GridColumnSettings::IsChanged(int field) const {
    return m_pSettings[kChanged + field] != 0;
}

void GridColumnSettings::SetChanged(int field, bool changed) {
    m_pSettings[kChanged + field] = changed ? 1 : 0;
}
