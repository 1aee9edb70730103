// FGUnit: the program's own layer over the graphics kit. Its state (the
// sound switch, the line editor's buffer, the video modes, the font being
// loaded, the play pointer) and its helpers.
#pragma once

#include <memory>

#include "shared/Layout.h"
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

// Proportional text in the current font at (X, Y) in Colour (graphics mode).
void DG(Integer X, Integer Y, Integer Colour, std::string_view Text);
// Text at (Row, Column) with the attribute Foreground + 16 Background + 128 Blink.
void DT(Integer Column, Integer Row, Integer Foreground, Integer Background, Integer Blink, std::string_view Text);
// One character at (Row, Column) of the active text page in the current
// attribute; the cursor is left behind it.
void Put_Char(Integer Row, Integer Column, Char Ch);
// A frame of shade blocks (178) around the whole text screen.
void T_Border(Integer Colour);
// Waits for a key or a mouse button; the key is taken, Key/Aux/Button stay.
void Wait();
// The line editor at (Row, Column) for up to Len characters (78 at most):
// "F1" when F1 ended it, else the whole 80-character buffer.
PString<80> Read_Key(Integer Row, Integer Column, Integer Len);

// A picture of the open picture library (DEF::Handle) drawn from the
// screen's upper left corner, with its own palette.
void Show_Picture(std::string_view Entry);
// A sprite of the open picture library with its lower left corner at At.
void Show_Sprite(const Layout::Point& At, std::string_view Entry);
// Confines the pointer to a track of the layout table (a line when its top
// and bottom are equal), and moves it to a place of the table.
void Limit_Pointer(const Layout::Rect& Track);
void Move_Pointer(const Layout::Point& To);
// Both: the pointer confined to Track, then moved to Start on it.
void Limit_Pointer(const Layout::Rect& Track, const Layout::Point& Start);

// The menu hot-spot highlight: a black frame two pixels thick along the
// inside of the rectangle. Each menu keeps its own Box_On.
void Draw_Hot_Box(Integer MinX, Integer MaxX, Integer MinY, Integer MaxY, bool& Box_On);
// Puts the menu's clean copy (page 1) back when the screen isn't clean.
void Clear_Hot_Box(bool& Box_On);

// Loads a font entry of "FONTLIB2.FGI" and makes it the current font; the
// library stays open until Free_Font. Returns the library's handle.
Integer Load_Font(std::string_view Entry);
// Ends the font's use in the kit, releases its memory, closes the library.
void Free_Font();

// The sound cues: each plays its tune when Music is on, then waits its
// ticks whether or not it sounded.
void Key_Click();
void Wrong_Sound();
void Wrong_Key();
void Won_Song();
void Lost_Song();
void Happy();
// Wrong_Sound heard even with the sound off (the configure menu's refusal).
void Wrong_Sound_Always();

// Everything back to the zero-filled start (the constants stay).
void Reset();
// The helpers' own part of it: no font remembered as loaded.
void Reset_Helpers();

}  // namespace FGUnit
