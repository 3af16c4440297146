// The grid's edit of one record: a pending value per field with its changed flag, the defaults a new
// record started with, and the record as it stood when the edit began. The changed flags stay in the
// owner's settings block, where the owners read them.
#pragma once

#include "platform/dao/COleVariant.h"
#include "toolkit/GridColumnSettings.h"
#include "toolkit/GridGeometry.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class GridEditBuffer {
public:
    explicit GridEditBuffer(GridColumnSettings settings);

    // The changed flag: any text, "NULL" too, may have been typed, so the text alone cannot tell.
    bool HasPendingValue(int field) const { return m_settings.IsChanged(field); }
    // "NULL" when the field has none pending.
    const QString &PendingValue(int field) const { return m_strValues[field]; }
    void SetPendingValue(int field, const QString &text);
    bool HasAnyPending(int fieldCount) const;
    // Every pending value and default of the first fieldCount fields goes.
    void Clear(int fieldCount);

    // A default a new record starts with is pending like a typed value, and still told apart from one.
    void SetDefault(int field, const QString &value);
    void DropDefault(int field);
    bool DiffersFromDefault(int field) const;

    // The record as it stood when the edit began, what the save checks the file against: the grid reads
    // rows again as it pages, so the recordset's own copy may already hold another writer's change.
    // The record is known by its key, wherever other users' deletions move it.
    void TakeEditStart(std::int64_t bookmark, std::vector<COleVariant> values);
    void DropEditStart();
    // What the user has now seen stored becomes the start, of the same record.
    void RebaseEditStart(std::vector<COleVariant> values);
    bool EditStartedOn(std::int64_t bookmark) const { return m_nEditStartBookmark == bookmark; }
    const std::vector<COleVariant> &EditStartValues() const { return m_editStartValues; }

private:
    GridColumnSettings m_settings;
    QString m_strValues[GridGeometry::kMaxFields];
    std::optional<QString> m_strDefaults[GridGeometry::kMaxFields];
    std::vector<COleVariant> m_editStartValues;
    std::int64_t m_nEditStartBookmark = -1;
};
