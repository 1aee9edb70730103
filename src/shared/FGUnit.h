// FGUnit: the program's own layer over the graphics kit. Its state (the
// sound switch, the line editor's buffer, the video modes, the font being
// loaded, the play pointer) and its helpers.
#pragma once

#include <memory>

#include "shared/Types.h"

namespace FGUnit {

extern PArray<Char, 1, 80> Read_Str;
extern Integer Read_Key_Len;
extern Integer Old_Mode;
extern Integer New_Mode;
extern Word Size;
extern std::unique_ptr<uint8_t[]> Buffer;
extern bool Music;
// The pointer of the play screen: 16 words of screen mask, 16 of cursor mask.
extern const PArray<Word, 0, 31> Hollow;

// Checks for a 320x200 mode with four pages, then sets `Mode`; without one,
// says so, waits for a key and ends the program with exit code 1.
void Set_Mode(Integer Mode);
// True when the file can be opened for reading and writing.
bool FileExists(std::string_view Name);
bool FileNotExists(std::string_view Name);
// True when the file's read-only attribute is set.
bool Read_Only(std::string_view Name);

// Everything back to the zero-filled start (the constants stay).
void Reset();

}  // namespace FGUnit
