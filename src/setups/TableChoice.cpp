/*
 * Turns one click into a full rewrite of both arrays, so the two cannot disagree.
 */
#include "setups/TableChoice.h"

void TableChoice::Click(int k, bool nowChecked, int checked[kBoxes], int choice[kBoxes]) {
    // Unticking a box, even box 0, selects box 0.
    const int chosen = nowChecked ? k : 0;
    for (int i = 0; i < kBoxes; ++i) {
        checked[i] = i == chosen ? 1 : 0;
        choice[i] = checked[i];
    }
}

int TableChoice::Chosen(const int choice[kBoxes]) {
    for (int i = 0; i < kBoxes; ++i)
        if (choice[i] != 0)
            return i;
    return kBoxes;
}
