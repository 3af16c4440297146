#include "toolkit/GridColumnShift.h"

namespace {

GridColumnShift::Result Unchanged(const GridColumnShift::Input &in) {
    return {in.firstField, in.col, false, true};
}

GridColumnShift::Result ShiftLeft(const GridColumnShift::Input &in) {
    const int F = in.firstField, L = in.lastVisibleCol, N = in.fieldCount;
    if (in.col > 0) {
        if (!in.pageLeft)
            return Unchanged(in);
        return {F, 1, true, true};
    }
    if (F == 0 && !in.thumbTrack) // wrap: the last fields come into view for the previous record
        return {N - (L + 1), in.col, true, false};
    int firstField, col;
    if (F >= L) {
        firstField = F - L;
        col = in.thumbTrack ? L - 1 : L; // the current field stays current in the last column
    } else {
        col = F;
        firstField = 0;
    }
    if (in.pageLeft)
        col = 1;
    return {firstField, col, true, true};
}

int RightStep(const GridColumnShift::Input &in) {
    const int reach = in.firstField + in.lastVisibleCol;
    const int last = in.fieldCount - 1;
    if (in.pageRight && reach + in.fitCols - 1 < last)
        return in.fitCols - 1;
    if (in.thumbTrack)
        return 1;
    for (int step = 5; step >= 2; --step)
        if (reach + step < last)
            return step;
    return 1;
}

GridColumnShift::Result ShiftRight(const GridColumnShift::Input &in) {
    const int F = in.firstField, L = in.lastVisibleCol, N = in.fieldCount;
    if (in.col < L) {
        if (!in.pageRight)
            return Unchanged(in);
        return {F, L - 1, true, true};
    }
    if (F + L >= N - 1) // wrap: the first fields come back for the next record
        return {0, in.col, true, false};
    const int step = RightStep(in);
    if (in.pageRight)
        return {F + step, L - 1, true, true};
    if (in.col > step)
        return {F + step, in.col - step, true, true};
    if (F + L + 2 < N - 1)
        return {F + L, 0, true, true}; // the current field becomes the first visible
    // Too few fields left for a whole screen: shift by the step that still fits.
    const int col = in.col - step < 0 ? 0 : in.col - step;
    return {F + step, col, true, true};
}

} // namespace

GridColumnShift::Result GridColumnShift::Compute(Direction direction, const Input &in) {
    return direction == Left ? ShiftLeft(in) : ShiftRight(in);
}
