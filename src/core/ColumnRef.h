// One column a related table offers for display in its dependency grid: the field's source-field name
// and its index in the table's own field order.
#pragma once

#include <QString>

struct ColumnRef {
    QString strColumnName;
    int nFieldIndex = 0;
};

inline constexpr int kColumnRefCount = 20;
