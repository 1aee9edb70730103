// Speech: the screens said to a player who cannot see them. An aid above
// the game, off unless the player turns it on: it watches the PC (what is
// drawn on which page, the program's polls and keys: kit.h's KitObserver) and
// at each poll says what changed for a person: a new screen or dialog with
// its title, choices and state, the hot spot the pointer enters, the
// messages a screen writes, and what a screen's description reports as
// changed. The backends only deliver the text (kit_speak).
//
// A graphics screen is known by the library entry that drew it (a picture,
// or a sprite over one), and is described once, in a table given to
// Start; text-mode screens need no description: their rows are read as
// they are written. Nothing here draws, reads input or changes game state;
// with speech off nothing is installed and no text is built.
//
// Keys of its own, taken before the program sees them: F8 says the last
// utterance again, F9 says the whole screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Speech {

// The keys speech takes (the PC's extended codes).
constexpr uint8_t Repeat_Key = 66;    // F8
constexpr uint8_t Describe_Key = 67;  // F9

// One text drawn on a graphics page: its first character's graphics
// position (lower left) and the text.
struct Drawn {
  int x, y;
  std::string text;
};

// What speech knows of a graphics screen, found by the entry that drew it.
struct Screen {
  std::string_view entry;  // "MAIN.PCX", "EXIT.SPR"
  // What is said when it appears, and by F9: title, choices and state.
  std::string (*intro)() = nullptr;
  // What changed since the last call (or since intro); "" for nothing.
  // Called at the polls while the screen is up, and once more when it
  // gives way to another.
  std::string (*changes)() = nullptr;
  // A text drawn at (x, y) while the screen is up is said as it appears;
  // null: none is. The screen's own state (the status fields, the board) is
  // said by `intro` and `changes` instead. (A screen without a description
  // says every text drawn on it.)
  bool (*message)(int x, int y) = nullptr;
  // Said when the screen comes back from a dialog or another screen that
  // covered it (its page copied back), before its changes.
  std::string_view back;
  // Its intro reads what is drawn on it (Shown_Texts): only then are its
  // texts kept.
  bool reads_texts = false;
};

// Turns speech on with these descriptions (they must outlive it).
void Start(const std::vector<Screen>& screens);
// Turns it off and forgets everything.
void Stop();

// For the descriptions: the texts drawn on the shown page, oldest first (a
// filled rectangle removes those it covers; kept for a screen that reads
// them and for one without a description), and the choices of the
// hot spots the kit's screen description holds, as "A, B, C".
const std::vector<Drawn>& Shown_Texts();
std::string Choices();
// The picture the shown page was drawn with ("" for none).
std::string_view Shown_Picture();
// Whether a message was drawn at (x, y) since the last poll (it is said
// after the intro).
bool Message_At(int x, int y);
// The character of the last key the program took since the last call (0:
// none), for a screen whose keys can change nothing it could see.
uint8_t Taken_Key();
// Whether a key was taken since the last Taken_Key.
bool Key_Waiting();

// A drawn text as it is best said: blanks run together, letter-spaced
// words closed up, "Y / N" as "Y or N", decoration ("***", "<--") left out.
std::string Spoken(std::string_view drawn);
// One character of the board or a typed field by name: "B", "space",
// "comma", "apostrophe".
std::string Char_Name(char ch);

// Everything back to the start (the one reset calls it).
void Reset();

}  // namespace Speech
