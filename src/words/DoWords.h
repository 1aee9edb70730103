// DoWords: the word editor's text-mode screens and their frame.
#pragma once

#include "shared/Types.h"

namespace DoWords {

// The double-line frame of two panels, rows 0 to 4 and 16 to 24; rows 5 to
// 15 are not touched.
void Border(Integer Colour);

}  // namespace DoWords
