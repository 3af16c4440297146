// The one-choice rule of the setup dialogs' table check boxes: exactly one box is ticked at all times,
// and clearing the ticked box moves the choice to the first one.
#pragma once

namespace TableChoice {

inline constexpr int kBoxes = 16;

// After a click left box k ticked or not: the boxes' states and the caller's flags, written at once.
void Click(int k, bool nowChecked, int checked[kBoxes], int choice[kBoxes]);
// The first set flag (kBoxes when none is).
int Chosen(const int choice[kBoxes]);

} // namespace TableChoice
