// Help: the four two-page help viewers. Each shows its first page, turns
// pages with the mouse buttons or the Down and Up arrows, leaves on Esc or
// past the second page. On return Key is 0 and the pointer is hidden.
#pragma once

namespace Help {

void MainHelp();
void ConfHelp();
void EditHelp();
void PlayHelp();

}  // namespace Help
