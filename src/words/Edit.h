// Edit: the word-file menu for one word file ("EDIT.PCX"): add records,
// erase the file, fix and edit records, the editor's help, back.
#pragma once

#include <string_view>

namespace Edit {

// Runs the menu until the player leaves it; returns with Key and Button 0.
void Edit_Menu(std::string_view FileName);

// Draws the menu with FileName on it and keeps the clean copy on page 1;
// shows the read-only warning first when the file carries that attribute.
void Draw_Edit_Menu(std::string_view FileName);
// Puts the clean copy from page 1 back on the screen.
void Restore_Edit_Menu();

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace Edit
