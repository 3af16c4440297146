// What one cell of the record grid holds between operations; the grid's window shows it in a cell
// editor and reads the user's typing back into it.
#pragma once

#include <QString>

struct GridCellState {
    QString text;
    // What the last load put into the cell: a text still equal to it was not edited.
    QString loadedText;
    bool current = false;
    bool highlighted = false;
    bool modified = false;
    bool editable = false;
};

// A scroll bar of the grid: the record bar or the field bar.
struct GridScrollBarState {
    bool present = false;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
};
