// The small screens shown around the word files when one can't be used.
#pragma once

#include <string_view>

namespace Edit {

// Shows that FileName does not exist ("NOFILE.PCX" with the name on it),
// waits for a click or a character key, then puts page 1 back on the
// screen and the pointer back on the word-file menu's track.
void No_File(std::string_view FileName);

// The read-only warning: "FLOPPY.PCX", shaken five times, then a wait for
// a key or a button. Leaves the pointer hidden.
void Warning();

}  // namespace Edit
