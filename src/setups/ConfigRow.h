// One row of the column editor's "Config" table: the texts of its nine columns, by column index.
#pragma once

#include <QString>

#include <array>

enum ConfigColumn {
    kColPos = 0,
    kColName,
    kDataType,
    kNumTextChars,
    kGridColWidth,
    kDefValue,
    kValidatnRule,
    kRequired,
    kZeroFldLen,
    kConfigColumnCount
};

using ConfigRow = std::array<QString, kConfigColumnCount>;
