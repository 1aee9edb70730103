// FGUnit's screen, text and input helpers: proportional and text-mode text,
// the text frames, pictures and sprites, the pointer's tracks, waiting, the
// line editor, the menu highlight and fonts.
#include <algorithm>

#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Spots.h"

namespace FGUnit {
namespace {

// The line editor's accepted characters: the capitals, a blank, the small
// letters; then the back quote, the digits 1 to 9 and 0, and the signs.
const PString<53> Text_Chars("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
const PString<42> Sign_Chars("`1234567890-=\\~!@#$%^&*()_+|[]{};':\",./<>?");

bool In_Set(std::string_view set, Char Ch) {
  return Ch != 0 && set.find(static_cast<char>(Ch)) != std::string_view::npos;
}

// The font loaded last: its library handle and its number in the kit.
Integer Lib_Handle = 0;
Integer Font_Number = 0;

}  // namespace

void Put_Char(Integer Row, Integer Column, Char Ch) {
  fg_locate(Row, Column);
  fg_text(std::string_view(reinterpret_cast<const char*>(&Ch), 1), 1);
}

void Show_Picture(std::string_view Entry) { Show_Sprite(Layout::Point{0, 0}, Entry); }

void Show_Sprite(const Layout::Point& At, std::string_view Entry) {
  fg_move(At.x, At.y);
  fgi_display(Entry, 0, DEF::Handle);
}

void Limit_Pointer(const Layout::Rect& Track) {
  fg_mouselim(Track.left, Track.right, Track.top, Track.bottom);
  // The track tells which screen is up, for the aids above the game.
  kit_describe_screen(Spots::For_Track(Track));
}

void Move_Pointer(const Layout::Point& To) { fg_mousemov(To.x, To.y); }

void Limit_Pointer(const Layout::Rect& Track, const Layout::Point& Start) {
  Limit_Pointer(Track);
  Move_Pointer(Start);
}

void DG(Integer X, Integer Y, Integer Colour, std::string_view Text) {
  fg_setcolor(Colour);
  fg_move(X, Y);
  fgf_print(Text, static_cast<int16_t>(Text.size()));
}

void DT(Integer Column, Integer Row, Integer Foreground, Integer Background, Integer Blink, std::string_view Text) {
  fg_locate(Row, Column);
  fg_setattr(Foreground, Background, Blink);
  fg_text(Text, static_cast<int16_t>(Text.size()));
}

void T_Border(Integer Colour) {
  fg_setattr(Colour, 0, 0);
  for (Integer Column = 0; Column <= 79; ++Column) {
    Put_Char(0, Column, 178);
    Put_Char(24, Column, 178);
  }
  for (Integer Row = 1; Row <= 23; ++Row) {
    Put_Char(Row, 0, 178);
    Put_Char(Row, 79, 178);
  }
}

void Wait() {
  Byte Ch = 0, Ext = 0;
  Integer Mx = 0, My = 0, Mb = 0;
  do {
    fg_intkey(Ch, Ext);
    fg_mousepos(Mx, My, Mb);
  } while (Ch == 0 && Ext == 0 && Mb == 0);
}

PString<80> Read_Key(Integer Row, Integer Column, Integer Len) {
  for (Integer I = 1; I <= std::min<Integer>(Len, 80); ++I) Read_Str[I] = ' ';
  if (Len > 78) Len = 78;
  const Integer Start = Column;
  Integer Pos = 1;
  fg_cursor(1);
  fg_locate(Row, Column);
  Byte Ch = 0, Ext = 0;
  do {
    fg_intkey(Ch, Ext);
    if (Ch == 8 && Column > Start) {
      --Column;
      --Pos;
      Read_Str[Pos] = ' ';
      fg_locate(Row, Column);
      fg_text(" ", 1);
      fg_locate(Row, Column);
    }
    if ((In_Set(Text_Chars.view(), Ch) || In_Set(Sign_Chars.view(), Ch)) && Column < Start + Len) {
      fg_text(std::string_view(reinterpret_cast<const char*>(&Ch), 1), 1);
      Read_Str[Pos] = Ch;
      ++Column;
      ++Pos;
    }
  } while (Ext == 0 && Ch != 27 && Ch != 13);
  Read_Key_Len = Pos;
  if (Ext == DEF::F1) return PString<80>("F1");
  PString<80> Result(std::string_view(reinterpret_cast<const char*>(Read_Str.begin()), 80));
  Read_Str.fill(' ');
  return Result;
}

void Draw_Hot_Box(Integer MinX, Integer MaxX, Integer MinY, Integer MaxY, bool& Box_On) {
  fg_setcolor(0);
  fg_mousevis(0);
  fg_box(MinX, MaxX, MinY, MaxY);
  fg_box(MinX + 1, MaxX - 1, MinY + 1, MaxY - 1);
  fg_mousevis(1);
  Box_On = true;
}

void Clear_Hot_Box(bool& Box_On) {
  if (DEF::CopyYes) return;
  fg_mousevis(0);
  fg_copypage(1, 0);
  fg_mousevis(1);
  DEF::CopyYes = true;
  Box_On = false;
}

Integer Load_Font(std::string_view Entry) {
  Lib_Handle = fgi_open("FONTLIB2.FGI");
  int32_t Length = fgi_filesize(Entry, Lib_Handle);
  // A font file is smaller than 64 KB; anything else is not loaded.
  Size = Length > 0 && Length < 65536 ? static_cast<Word>(Length) : 0;
  Buffer = std::make_unique<uint8_t[]>(Size ? Size : 1);
  Font_Number = 0;
  if (Size && fgi_readnext(Buffer.get(), Size, Lib_Handle) == 0) Font_Number = fgf_define(Buffer.get(), Size);
  return Lib_Handle;
}

void Free_Font() {
  // The kit stops using the font before its memory goes.
  if (Font_Number) fgf_release(Font_Number);
  Font_Number = 0;
  Buffer.reset();
  Size = 0;
  if (Lib_Handle) fgi_close(Lib_Handle);
  Lib_Handle = 0;
}

void Reset_Helpers() { Lib_Handle = Font_Number = 0; }

}  // namespace FGUnit
