// Which fields a row of the grid shows after a column move at its left or right edge: the first field
// in view and the current column, before the one-column step the caller then makes.
#pragma once

struct GridColumnShift {
    enum Direction { Right = 0, Left = 1 };

    struct Input {
        int firstField;     // F, the field in visible column 0
        int lastVisibleCol; // L
        int fieldCount;     // N
        int fitCols;
        int col; // the current column
        bool pageLeft = false;
        bool pageRight = false;
        bool thumbTrack = false;
    };
    struct Result {
        int firstField;
        int col;
        bool relayout;     // the columns are laid out again
        bool keepsCurrent; // ... with col as the current column (else without one)
    };

    static Result Compute(Direction direction, const Input &in);
};
