// Config: the configure menu (level, word file, sound, hints, then play).
#pragma once

#include <string_view>

#include "shared/Types.h"

namespace Config {

// Runs the menu until the player goes back, or until the game it started
// is over. Every call starts with level 5 and hints on; the word file and
// the sound setting carry over.
void Config_Menu();

// The game the play spot starts: PlayGame::Play_Now. Tests that look at the
// menu alone put a stand-in here.
extern void (*Start_Game)(Integer Level, std::string_view Words, bool Hints);

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace Config
