// One field a dependency table offers for display in its grid, as the order-processing documents list
// them: the field's source-field name and its index in the table's own field order.
#pragma once

#include <QString>

struct DependencyColumn {
    QString strColumnName;
    int nFieldIndex = 0;
};

inline constexpr int kDependencyColumnCount = 20;
