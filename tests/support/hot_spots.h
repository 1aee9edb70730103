// Every hot spot of every graphics screen, written out from the game's own
// rules (the strict rectangles MinX < X < MaxX, MinY < Y < MaxY the screens
// test), not taken from shared/Layout.h: tests hold the program's numbers
// against these. Lines the pointer is held on keep the line's y inside
// their span (a confirmation on y = 140 is 139 < Y < 141).
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace expected {

struct Spot {
  std::string_view screen, name;
  int min_x, max_x, min_y, max_y;
};
inline void PrintTo(const Spot& s, std::ostream* os) {
  *os << s.screen << ": " << s.name << " " << s.min_x << " < X < " << s.max_x << ", " << s.min_y << " < Y < "
      << s.max_y;
}

inline const std::vector<Spot>& hot_spots() {
  static const std::vector<Spot> spots = {
      // the main menu and its leave dialog
      {"main menu", "Play", 10, 143, 48, 67},
      {"main menu", "Edit BASIC.WRD", 10, 143, 86, 105},
      {"main menu", "Edit USER1.WRD", 10, 143, 123, 142},
      {"main menu", "Edit USER2.WRD", 10, 143, 160, 179},
      {"main menu", "Edit USER3.WRD", 175, 308, 48, 67},
      {"main menu", "Edit USER4.WRD", 175, 308, 86, 105},
      {"main menu", "Help", 175, 308, 123, 142},
      {"main menu", "Leave", 175, 308, 160, 179},
      {"leave dialog", "Y", 158, 173, 95, 111},
      {"leave dialog", "N", 173, 196, 95, 111},
      // the configure menu
      {"configure menu", "level 1", 6, 65, 25, 38},
      {"configure menu", "level 2", 6, 65, 45, 58},
      {"configure menu", "level 3", 6, 65, 65, 78},
      {"configure menu", "level 4", 6, 65, 85, 98},
      {"configure menu", "level 5", 6, 65, 105, 118},
      {"configure menu", "level 6", 6, 65, 125, 138},
      {"configure menu", "level 7", 6, 65, 145, 158},
      {"configure menu", "level 8", 6, 65, 165, 178},
      {"configure menu", "basic words", 83, 142, 25, 38},
      {"configure menu", "user file 1", 83, 142, 45, 58},
      {"configure menu", "user file 2", 83, 142, 65, 78},
      {"configure menu", "user file 3", 83, 142, 85, 98},
      {"configure menu", "user file 4", 83, 142, 105, 118},
      {"configure menu", "sound on", 159, 218, 25, 38},
      {"configure menu", "sound off", 159, 218, 45, 58},
      {"configure menu", "hints on", 159, 218, 85, 98},
      {"configure menu", "hints off", 159, 218, 105, 118},
      {"configure menu", "help", 235, 312, 5, 38},
      {"configure menu", "play", 235, 312, 45, 78},
      {"configure menu", "quit", 235, 312, 85, 118},
      {"configure menu", "fresh zone", 220, 235, 151, 178},
      {"configure menu", "name zone", 140, 195, 170, 178},
      // the play screen's buttons and dialogs
      {"play screen", "squares button", 163, 307, 175, 183},
      {"play screen", "help button", 217, 253, 156, 162},
      {"play screen", "vowel button", 10, 146, 176, 182},
      {"play screen", "exit button", 271, 308, 156, 162},
      {"exit dialog", "Y", 161, 167, 92, 96},
      {"exit dialog", "N", 178, 185, 92, 96},
      {"next-puzzle dialog", "Y", 179, 184, 91, 95},
      {"next-puzzle dialog", "N", 195, 203, 91, 95},
      // the letter grid, in its order
      {"letter grid", "b", 13, 20, 140, 145},
      {"letter grid", "c", 29, 37, 140, 145},
      {"letter grid", "d", 47, 55, 140, 145},
      {"letter grid", "f", 65, 72, 140, 145},
      {"letter grid", "g", 83, 91, 140, 145},
      {"letter grid", "h", 101, 109, 140, 145},
      {"letter grid", "j", 118, 129, 140, 145},
      {"letter grid", "k", 137, 146, 140, 145},
      {"letter grid", "l", 155, 163, 140, 145},
      {"letter grid", "m", 173, 182, 140, 145},
      {"letter grid", "n", 191, 200, 140, 145},
      {"letter grid", "p", 209, 217, 140, 145},
      {"letter grid", "q", 227, 235, 140, 145},
      {"letter grid", "r", 245, 253, 140, 145},
      {"letter grid", "s", 262, 272, 140, 145},
      {"letter grid", "t", 281, 289, 140, 145},
      {"letter grid", "v", 299, 304, 140, 145},
      {"letter grid", "w", 13, 20, 155, 163},
      {"letter grid", "x", 29, 37, 155, 163},
      {"letter grid", "z", 47, 55, 155, 163},
      {"letter grid", "!", 64, 74, 155, 163},
      {"letter grid", "?", 82, 92, 155, 163},
      {"letter grid", "&", 101, 111, 155, 163},
      {"letter grid", "/", 119, 128, 155, 163},
      {"letter grid", "-", 137, 144, 155, 163},
      {"letter grid", "'", 154, 161, 155, 163},
      {"letter grid", ",", 172, 181, 155, 163},
      {"letter grid", ".", 190, 200, 155, 163},
      // the vowel panel
      {"vowel panel", "a", 113, 119, 110, 114},
      {"vowel panel", "e", 128, 137, 110, 114},
      {"vowel panel", "i", 146, 154, 110, 114},
      {"vowel panel", "o", 163, 173, 110, 114},
      {"vowel panel", "u", 181, 191, 110, 114},
      {"vowel panel", "y", 199, 205, 110, 114},
      // the bonus squares
      {"bonus squares", "spin", 110, 157, 140, 160},
      {"bonus squares", "done", 157, 206, 140, 160},
      // the score board, on the line y = 189
      {"score board", "clear", 15, 70, 188, 190},
      {"score board", "leave", 260, 306, 188, 190},
      // the word-file menu
      {"word-file menu", "add", 95, 226, 48, 69},
      {"word-file menu", "erase", 95, 226, 77, 98},
      {"word-file menu", "fix and edit", 95, 226, 106, 127},
      {"word-file menu", "help", 95, 226, 135, 156},
      {"word-file menu", "exit", 95, 226, 164, 185},
      // the erase screen and its confirmation, on the line y = 140
      {"erase screen", "erase", 100, 220, 60, 75},
      {"erase screen", "keep", 100, 220, 95, 110},
      {"erase confirmation", "Y", 188, 198, 139, 141},
      {"erase confirmation", "N", 202, 214, 139, 141},
  };
  return spots;
}

}  // namespace expected
