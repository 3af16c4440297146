/*
 * Changes and checks the slot records of the table scheme.
 */
#include "core/TableScheme.h"

#include <algorithm>

void TableScheme::SetFormSize(int slot, int width, int height) {
    m_TableSlots[slot].nFormWidth = width;
    m_TableSlots[slot].nFormHeight = height;
}

bool TableScheme::AreTableRolesMapped() const {
    return std::none_of(m_TableSlots, m_TableSlots + kAppTableCount,
                        [](const TableSlot &slot) { return slot.strTableName.isEmpty(); });
}

// Clears all 16 slots, so AreTableRolesMapped turns false and the next MapTableRoles scans again.
void TableScheme::ClearTableNames() {
    for (TableSlot &slot : m_TableSlots)
        slot.strTableName.clear();
}
