// The open database's table scheme: per table slot the table that plays the slot's role and the size of
// its form, the link map between the tables' fields, the dependency-display selections, and the roles
// found by the tables' "TableID" defaults. The application object owns one (COrdersApp::Scheme).
#pragma once

#include "core/TableLink.h"
#include "core/TableRoles.h"
#include "core/TableSlot.h"
#include "core/TableSlotScheme.h"

#include <QString>

// One dependency-display row: per field index of the dependency table, non-zero when its grid shows
// the field.
using DependencySelection = int[kDependencyCols];

class TableScheme {
public:
    const TableSlot &Slot(int slot) const { return m_TableSlots[slot]; }
    void SetSlot(int slot, const TableSlot &record) { m_TableSlots[slot] = record; }
    // The 16 records in slot order, for a pass over every slot.
    const TableSlot *Slots() const { return m_TableSlots; }
    const QString &TableName(int slot) const { return m_TableSlots[slot].strTableName; }
    void SetTableName(int slot, const QString &name) { m_TableSlots[slot].strTableName = name; }
    void SetFormSize(int slot, int width, int height);
    void SetRowOffset(int slot, int rowOffset) { m_TableSlots[slot].nRowOffset = rowOffset; }
    // Whether each of the eight application slots has its table.
    bool AreTableRolesMapped() const;
    void ClearTableNames();

    // A slot's row of the link map, ("", 0) entries until discovery resets and fills it: entry f is the first
    // link of own field f, entry 20 + f its second.
    const LinkRow &Links(int slot) const { return m_Links[slot]; }
    LinkRow &Links(int slot) { return m_Links[slot]; }

    // A dependency-display row; the dependency setup edits it in place while its dialog runs.
    const DependencySelection &DependencyCols(int row) const { return m_nDependencyCols[row]; }
    DependencySelection &DependencyCols(int row) { return m_nDependencyCols[row]; }

    const TableRoles &Roles() const { return m_TableRoles; }
    TableRoles &Roles() { return m_TableRoles; }

private:
    TableSlot m_TableSlots[kTableSlotCount];
    TableLink m_Links[kTableSlotCount][kLinksPerSlot];
    int m_nDependencyCols[kDependencyRows][kDependencyCols] = {};
    TableRoles m_TableRoles;
};
