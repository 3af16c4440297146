// One table of the shipped schema: its fields in order, its indexes, and the role number that its
// TableID field announces (none for the security tables).
#pragma once

#include "FieldDesign.h"

#include "platform/dao/CDaoIndexInfo.h"

#include <QString>

#include <vector>

struct TableDesign {
    static constexpr int kNoRole = -1;

    QString name;
    int tableId = kNoRole;
    std::vector<FieldDesign> fields;
    std::vector<CDaoIndexInfo> indexes;

    const FieldDesign *FindField(const QString &fieldName) const;
};
