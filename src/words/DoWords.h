// DoWords: the word editor's screens and their frame: Add words and Fix and
// edit on the 80x25 text screen, Erase words on the graphics screen.
#pragma once

#include <string_view>

#include "shared/Types.h"

namespace DoWords {

// The double-line frame of two panels, rows 0 to 4 and 16 to 24; rows 5 to
// 15 are not touched.
void Border(Integer Colour);

// The line of characters the phrases may hold, on row 20: shown (its label
// blinking) while a phrase is typed, written over in black for the hint.
void Useable_Chars(bool Shown);

// After a field is written: a failed write is said on row 15 (between the
// fields and the lower panel, covering nothing) in light red, from the
// reason Share gives; a write that worked clears the line.
void Save_Note(bool Saved);

// Appends records to the word file, creating it when it is missing: one
// phrase and one hint a screen, each written the moment it is entered,
// until the player answers N. Returns in the graphics mode.
void Add_Words(std::string_view FileName);

// Deletes the whole word file after a confirmation, on its own picture and
// font; the palette it found comes back before it returns.
void Erase_Words(std::string_view FileName);

// Pages through the records and rewrites the one shown in place. Returns
// in the graphics mode when the player presses Esc.
void Fix_Edit(std::string_view FileName);

// The browse position of Fix_Edit, kept between its steps.
extern Integer Rec_Count;  // records found by the last Get_Record
extern Integer Next_Rec;   // the record (from 0) Get_Record shows next
extern Integer Shown_Rec;  // the record on the screen, which an edit rewrites
extern bool Went_Back;     // the previous-record key just wrapped to the last one

// Loads record Next_Rec into WordR as Shown_Rec and moves Next_Rec on: to
// the following record, to 0 after the last one.
void Get_Record(std::string_view FileName);

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace DoWords
