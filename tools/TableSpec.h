// One table of the shipped schema: its fields in order, its indexes, and the role number that its
// TableID field announces (none for the security tables).
#pragma once

#include "FieldSpec.h"

#include "platform/dao/CDaoIndexInfo.h"

#include <QString>

#include <vector>

struct TableSpec {
    static constexpr int kNoRole = -1;

    QString name;
    int tableId = kNoRole;
    std::vector<FieldSpec> fields;
    std::vector<CDaoIndexInfo> indexes;

    const FieldSpec *FindField(const QString &fieldName) const;
};
