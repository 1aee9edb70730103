// DEF: the game state that more than one screen needs, the two character
// sets and the key codes. Every variable is one global instance; all start
// zero-filled, as the program's variable area does (Reset gives tests that
// start again).
#pragma once

#include <vector>

#include "dos/files.h"
#include "shared/Types.h"

// One record of a word file: a phrase and its hint.
struct WordRec {
  PString<80> WordsR;
  PString<80> HintsR;

  static constexpr int kBytes = 162;
  // The most a word file holds: record numbers are 16-bit.
  static constexpr int32_t kMaxRecords = 32767;
  // The file layout: each field as its length byte and 80 character bytes.
  void encode(uint8_t out[kBytes]) const;
  void decode(const uint8_t in[kBytes]);
};

namespace DEF {

extern WordRec WordR;
extern dos::RecordFile WordFile;
extern Integer ULines;
extern Integer Total;
extern Integer Won;
extern Integer Lost;
extern Integer Handle;
extern Integer Font_Handle;
extern Byte Key;
extern Byte Aux;
extern Integer Button;
extern Integer X;
extern Integer Y;
extern Integer I;
extern Integer J;
extern bool CopyYes;
extern Integer Level;
extern PString<15> Words;
extern PString<80> The_Phrase;
extern bool Hints;
extern PString<10> Name;
// The records of the word file played in the current cycle through it, one
// flag per record number, for a file of any size; Store is the next place
// to fill, the number played plus one.
extern std::vector<bool> Save;
extern PArray<Integer, 1, 6> Picked_Vowel;
extern int32_t Store;
extern bool Found;
extern Char Temp;
extern bool No_Letter;
extern Integer Letter_End;
extern PArray<Char, 1, 34> Used_Letters;
extern Integer Spaces;
extern bool Free_Vowel;
extern Integer Vowel_Times;
extern Integer Slot;
extern bool Quit_Help;
extern Integer Test;

// The 26 letters as upper/lower pairs, then 8 signs.
extern const PString<60> Alphabet;
// The 20 lower-case consonants, then the same 8 signs: the guessing keys.
extern const PArray<Byte, 1, 28> Alphabet3;

constexpr Byte ESC = 27;
constexpr Byte RETURN = 13;
constexpr Byte SPACE = 32;
constexpr Byte BigY = 89;
constexpr Byte Lity = 121;
constexpr Byte BigN = 78;
constexpr Byte Litn = 110;
constexpr Byte F1 = 59;
constexpr Byte F2 = 60;
constexpr Byte F3 = 61;
constexpr Byte F4 = 62;
constexpr Byte UPARROW = 72;
constexpr Byte DOWNARROW = 80;
constexpr Byte PGUP = 73;
constexpr Byte PGDN = 81;

// Everything back to the zero-filled start (the constants stay).
void Reset();

}  // namespace DEF
