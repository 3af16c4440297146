// The label a setup dialog shows for a column name: Unit_Price reads Unit-Price, Qty_Per_ reads Qty<Per>.
#pragma once

#include <QString>

QString MakeColumnLabel(QString name);
