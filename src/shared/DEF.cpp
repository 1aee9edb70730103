// DEF's variables and constants, and the byte layout of WordRec.
#include "shared/DEF.h"

#include <cstring>

// The hint starts at offset 81, right after the phrase's length byte and 80 characters, which
// gives 2 x 81 = 162 bytes. Characters past the current length are written too.
void WordRec::encode(uint8_t out[kBytes]) const {
  std::memcpy(out, WordsR.data(), 81);
  std::memcpy(out + 81, HintsR.data(), 81);
}

void WordRec::decode(const uint8_t in[kBytes]) {
  // The bytes are copied as stored; a length byte beyond 80 is cut to it.
  std::memcpy(WordsR.data(), in, 81);
  std::memcpy(HintsR.data(), in + 81, 81);
  // Set after the copy, which has just overwritten the length byte: a stored 200 becomes 80.
  WordsR.set_length(in[0]);
  HintsR.set_length(in[81]);
}

namespace DEF {

WordRec WordR;
dos::RecordFile WordFile(WordRec::kBytes, WordRec::kMaxRecords);
Integer ULines;
Integer Total;
Integer Won;
Integer Lost;
Integer Handle;
Integer Font_Handle;
Byte Key;
Byte Aux;
Integer Button;
Integer X;
Integer Y;
Integer I;
Integer J;
bool CopyYes;
Integer Level;
PString<15> Words;
PString<80> The_Phrase;
bool Hints;
PString<10> Name;
std::vector<bool> Save;
PArray<Integer, 1, 6> Picked_Vowel;
// Wider than 16 bits because the count can reach 32767 + 1 = 32768.
int32_t Store;
bool Found;
Char Temp;
bool No_Letter;
Integer Letter_End;
PArray<Char, 1, 34> Used_Letters;
Integer Spaces;
bool Free_Vowel;
Integer Vowel_Times;
Integer Slot;
bool Quit_Help;
Integer Test;

const PString<60> Alphabet("AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz!?&/-',.");

// Filled from index 1, so b is at 1, z at 20 and the signs at 21 to 28. The letter y is left out
// along with a, e, i, o and u.
const PArray<Byte, 1, 28> Alphabet3 = [] {
  PArray<Byte, 1, 28> set;
  const char* chars = "bcdfghjklmnpqrstvwxz!?&/-',.";
  for (int i = 1; i <= 28; ++i) set[i] = static_cast<Byte>(chars[i - 1]);
  return set;
}();

// A variable added above needs its line here too, or its value carries over into the next test.
void Reset() {
  WordR = WordRec{};
  WordFile.close();
  ULines = Total = Won = Lost = Handle = Font_Handle = 0;
  Key = Aux = 0;
  Button = X = Y = I = J = 0;
  CopyYes = false;
  Level = 0;
  Words = "";
  The_Phrase = "";
  Hints = false;
  Name = "";
  // Leaves no flags at all, so Save must be sized again before one is indexed.
  Save.clear();
  Picked_Vowel.fill(0);
  Store = 0;
  Found = false;
  Temp = 0;
  No_Letter = false;
  Letter_End = 0;
  Used_Letters.fill(0);
  Spaces = 0;
  Free_Vowel = false;
  Vowel_Times = 0;
  Slot = 0;
  Quit_Help = false;
  Test = 0;
}

}  // namespace DEF
