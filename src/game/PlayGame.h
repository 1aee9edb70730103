// PlayGame: the play loop, a series of puzzles with one word file, one
// level and one hints setting.
#pragma once

#include <string_view>

#include "shared/Types.h"

namespace PlayGame {
void Play_Now(Integer Level, std::string_view Words, bool Hints);
// Back to the program's start, for tests (the one reset calls it).
void Reset();
}  // namespace PlayGame
