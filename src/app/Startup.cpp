// Startup and shutdown: the library check, the graphics mode, the mouse
// check, the sound switch, the picture library open for the whole run, the
// main menu, and the way back to the mode the program found.
#include "app/Main.h"

#include <string>

#include "app/game_folder.h"
#include "dos/files.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/Extras.h"
#include "shared/FGUnit.h"

namespace Main {
namespace {

// The library names end in a zero byte, as the library operations read them.
const PString<13> FontLib(std::string_view("FONTLIB2.FGI\0", 13));
const PString<13> PictureLib(std::string_view("PCXLIB2.FGI\0", 12));

// The name without its zero byte, for the file tests and the messages.
std::string_view plain(const PString<13>& name) {
  std::string_view v = name.view();
  return v.substr(0, v.find('\0'));
}

// A failure screen stays up until a key or the window's closing, so that a
// player who started the game from a launcher sees it; either way the
// program ends with exit code 1.
[[noreturn]] void Wait_And_Fail() {
  kit_on_close(nullptr, 1);
  fg_waitkey();
  fg_reset();
  kit_exit(1);
}

}  // namespace

void No_File_Screen(std::string_view Name) {
  crt_clrscr();
  crt_writeln();
  crt_textcolor(12);
  crt_writeln(std::string(Name) + " does not exist.  This program needs this file to run.");
  crt_writeln();
  // The game ends here at once. A window would close before anyone could
  // read it, so a watched screen stays with a prompt of the window's own:
  // written on the screen alone, never to standard output, whose text is
  // the game's message and nothing more.
  if (!kit_watched()) kit_exit(1);
  constexpr std::string_view Prompt = "                Press any key to EXIT...";
  fg_setattr(15, 0, 0);
  fg_text(Prompt, static_cast<int16_t>(Prompt.size()));
  Wait_And_Fail();
}

void Running_Screen() {
  crt_clrscr();
  crt_writeln();
  crt_textcolor(12);
  crt_writeln("ZANTOR is already running in this folder: one game at a time.");
  crt_writeln();
  crt_textcolor(15);
  crt_writeln("                Press any key to EXIT...");
  Wait_And_Fail();
}

void No_Lock_Screen() {
  crt_clrscr();
  crt_writeln();
  crt_textcolor(12);
  crt_writeln("ZANTOR cannot lock this folder (its file system refuses locks), so it");
  crt_writeln("cannot keep a second game out: start it with --home on a local folder.");
  crt_writeln();
  crt_textcolor(15);
  crt_writeln("                Press any key to EXIT...");
  Wait_And_Fail();
}

namespace {
// Held until the program ends.
dos::FolderLock Folder_Lock;
int Folder_Lock_Code = -1;  // not taken yet
}  // namespace

int Hold_Folder(std::string_view Folder) { return Folder_Lock_Code = Folder_Lock.acquire(Folder); }

void Folder_Check() {
  if (Folder_Lock_Code < 0) Hold_Folder(".");
  if (Folder_Lock_Code == dos::kLockViolation) Running_Screen();
  if (Folder_Lock_Code == dos::kUnsupported) No_Lock_Screen();
}

namespace {
// A library that is there but no library (random bytes, cut short) counts
// as missing too: trusted, it would show black screens without a word.
bool Missing(std::string_view Name) {
  return Extras::FileNotExists(Name) || !app::is_library(std::filesystem::path(Name));
}
}  // namespace

void File_Check() {
  if (Missing(plain(FontLib))) No_File_Screen(plain(FontLib));
  if (Missing(plain(PictureLib))) No_File_Screen(plain(PictureLib));
}

void MouseChk() {
  if (fg_mouseini() >= 0) return;
  FGUnit::Set_Mode(FGUnit::Old_Mode);
  crt_textcolor(12);
  crt_writeln();
  crt_writeln("This program requires a MOUSE, there is no mouse loaded.");
  crt_writeln();
  crt_writeln("Check the CONFIG.SYS to see if the MOUSE DRIVER is loaded.");
  crt_writeln();
  crt_textcolor(15);
  crt_writeln("                Press any key to EXIT...");
  Wait_And_Fail();
}

void DoStartup() {
  if (dos::param_count() >= 1) {
    std::string first = dos::param_str(1);
    if (first == "N" || first == "n") FGUnit::Music = false;
  }
}

void Run() {
  FGUnit::Music = false;
  Folder_Check();
  File_Check();
  FGUnit::Music = true;
  FGUnit::Set_Mode(20);
  MouseChk();
  fg_setcaps(0);
  DoStartup();
  DEF::Handle = fgi_open(PictureLib);
  Init_Main();
  Do_Main();

  fgi_close(DEF::Handle);
  fg_mousefin();
  fg_setmode(FGUnit::Old_Mode);
  fg_reset();
  kit_exit(0);
}

}  // namespace Main
