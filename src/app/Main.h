// Main: the program's entry and exit, the main menu and the name entry.
#pragma once

#include <string_view>

namespace Main {

// The program: startup checks, the main menu, shutdown. Never returns; it
// ends through the exit code.
[[noreturn]] void Run();

// Takes the lock of the game folder for the whole run, before anything is
// copied into it; the result is Folder_Check's to act on.
int Hold_Folder(std::string_view Folder);
// Returns only when this program holds the game folder's lock (taken here,
// on the current folder, when Hold_Folder was not called): a second game in
// the same folder (Running_Screen), or a folder whose file system refuses
// locks (No_Lock_Screen), is refused with exit code 1, so two never write
// one file at once.
void Folder_Check();
// Says that another game holds the folder, as the other failure screens do:
// in text mode until a key or the window's closing, then exit code 1.
// Wherever the lock is refused, this is the screen (the kit must be up).
[[noreturn]] void Running_Screen();
// Says that the folder can't be locked, so that no second game can be kept
// out, in the same way; exit code 1.
[[noreturn]] void No_Lock_Screen();
// Returns only when both resource libraries exist.
void File_Check();
// Says that a needed file is missing and ends with exit code 1.
[[noreturn]] void No_File_Screen(std::string_view Name);
// Returns only when a mouse driver answers.
void MouseChk();
// Reads the command line: the first argument "N" or "n" turns sound off.
void DoStartup();

// The main menu: draws it, then runs it until the player leaves.
void Init_Main();
void Do_Main();
// Says that no word file exists yet, shakes, waits for a key or a button.
void No_Word_Files();

// The text-mode name menu before each game: sets Name, drawing one of fifty
// names at random when the entry holds no letter.
void Name_Menu();
bool Name_Has_Letter();
void Random_Name();

// Back to the program's start, for tests (the one reset calls it).
void Reset();

}  // namespace Main
