// Help: the four two-page help viewers. Each shows its first page, turns
// pages with the mouse buttons or the Down and Up arrows, leaves on Esc or
// past the second page. On return Key is 0 and the pointer is hidden.
#pragma once

namespace Help {

void MainHelp();
void ConfHelp();
void EditHelp();
void PlayHelp();

// What every caller does after a viewer: with the pointer hidden, the clean
// copy of its screen on page 1 dissolves back in over the help picture.
void Back_To_Clean_Copy();

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace Help
