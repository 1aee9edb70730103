// FGUnit's state and the helpers the startup needs.
#include "shared/FGUnit.h"

#include "dos/files.h"
#include "kit/kit.h"

namespace FGUnit {

// Blank from the start, as after every entry: a first entry shorter than
// the buffer never returns zero bytes past its length.
PArray<Char, 1, 80> Read_Str = [] {
  PArray<Char, 1, 80> blanks;
  blanks.fill(' ');
  return blanks;
}();
Integer Read_Key_Len;
Integer Old_Mode;
Integer New_Mode;
Word Size;
std::unique_ptr<uint8_t[]> Buffer;
bool Music;

const PArray<Word, 0, 31> Hollow = [] {
  PArray<Word, 0, 31> shape;
  const Word masks[32] = {0xE03F, 0xEFBF, 0xEFBF, 0x0F87, 0x7FF7, 0x7FF7, 0x7FF7, 0x7FF7, 0x7FF7, 0x0F87, 0xEFBF,
                          0xEFBF, 0xE03F, 0xFFFF, 0xFFFF, 0xFFFF, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
                          0x0200, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000};
  for (int i = 0; i < 32; ++i) shape[i] = masks[i];
  return shape;
}();

void Set_Mode(Integer Mode) {
  Old_Mode = fg_getmode();
  New_Mode = fg_bestmode(320, 200, 4);
  if (New_Mode < 0) {
    crt_writeln("This program requires 320x200 VGA. Press any key...");
    kit_on_close(nullptr, 1);  // a closed window is a failure all the same
    fg_waitkey();
    fg_reset();
    fg_setmode(Old_Mode);
    kit_exit(1);
  }
  fg_setmode(Mode);
}

bool FileExists(std::string_view Name) {
  // Opened for reading and writing, as every file of the game is: a file
  // that is read-only counts as absent.
  return !Name.empty() && dos::can_open_read_write(Name);
}

bool FileNotExists(std::string_view Name) { return !FileExists(Name); }

bool Read_Only(std::string_view Name) { return dos::read_only(Name); }

void Reset() {
  Read_Str.fill(' ');
  Read_Key_Len = 0;
  Old_Mode = New_Mode = 0;
  Size = 0;
  Buffer.reset();
  Music = false;
  Reset_Helpers();
}

}  // namespace FGUnit
