// The search values and sort choices of one grid of a table view, edited in place by the Search
// Options and Sort Options dialogs and turned into WHERE and ORDER BY text by the view.
#pragma once

#include <QString>
#include <array>

struct SearchSortBlock {
    static constexpr int kColumns = 20;

    std::array<QString, kColumns> names;  // source-field names in grid column order; empty: no column
    std::array<QString, kColumns> values; // search values; packed numbers in date columns; empty: none
    std::array<int, kColumns> sizes{};    // DAO field sizes
    std::array<int, kColumns> types{};    // DAO field types
    std::array<bool, kColumns> sortChecked{};
    std::array<int, kColumns> sortSequence{}; // the number of the column's tick, 0 when not ticked
    bool ascending = true;
};
