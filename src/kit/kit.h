// The graphics kit the game calls: video modes and pages, drawing, text,
// palette, mouse, keyboard, clock, speaker music, resource libraries,
// pictures and fonts. Plain functions with 16-bit results, arguments in the
// order the game passes them. Every operation works on the one Machine
// (machine.h); none of them touches the host except through the backend.
// Each concern's operations live in the file of its name: video.cpp,
// text.cpp, input.cpp, clock.cpp, speaker.cpp, resources.cpp, fonts.cpp.
//
// Units: pixels of the 320x200 screen (x right, y down), text rows 0-24 and
// columns 0-79, palette components 0-63, clock ticks of 18.2 a second.
// Out-of-range arguments never write outside the machine's memory: drawing
// clips to the screen, page numbers outside the mode's pages are ignored.
// Text arguments (PText) carry their capacity: a count larger than the
// string's storage reads only what is there. Unless said otherwise an
// operation returns 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "resources/pstring.h"

// ---- video modes -----------------------------------------------------------

// Current mode: 3 (80x25 colour text) or 20 (320x200, 256 colours, 4 pages).
int16_t fg_getmode();
// A mode of width x height with at least `pages` pages: 20 for (320, 200, 1..4)
// when the PC has VGA, 3 for (80, 25, 1..8); -1 for anything else.
int16_t fg_bestmode(int16_t width, int16_t height, int16_t pages);
// Sets the mode and resets the kit: active, visual and hidden page 0, colour
// 0, graphics position (0, 0), pan (0, 0). Mode 20 clears its four pages to
// colour 0 and loads the VGA default palette; mode 3 blanks its text pages
// (attribute 7), puts the cursor at (0, 0) and shows it. Other modes: ignored.
int16_t fg_setmode(int16_t mode);
// In the text mode blanks the shown page (attribute 7) and homes the
// cursor; in the graphics mode does nothing.
int16_t fg_reset();
// Text rows: only 25 exists; every value is ignored.
int16_t fg_setlines(int16_t rows);

// ---- pages --------------------------------------------------------------------

// Pages are 0-3 in mode 20, 0-7 in mode 3; other numbers are ignored.
int16_t fg_setpage(int16_t page);   // page that drawing goes to
int16_t fg_setvpage(int16_t page);  // page that is shown
int16_t fg_sethpage(int16_t page);  // source of fg_fadein
int16_t fg_getpage();               // the active page
// Copies a whole page (graphics pages in mode 20, text pages in mode 3);
// nothing when either number is out of range or both are the same.
int16_t fg_copypage(int16_t source, int16_t destination);
// Mode 20: replaces the visual page's content with the hidden page's, shown
// as a pseudo-random dissolve of a fixed short time (animated by the window,
// instant in virtual time; `delay` is not used). Nothing in mode 3 or when
// the hidden page is the visual one.
int16_t fg_fadein(int16_t delay);
// Clears the active page to colour 0 (text mode: blanks, attribute 7).
int16_t fg_erase();
// Shows the visual page from pixel (x, y) at the screen's upper left; the
// columns and rows uncovered at the right and bottom show black. x is
// clipped to 0-319, y to 0-199; page memory is unchanged.
int16_t fg_pan(int16_t x, int16_t y);

// ---- palette, colour, position, drawing ------------------------------------

// Palette entries first..first+count-1, 3 bytes each (red, green, blue,
// 0-63) in `rgb`, which holds 3 * count bytes. They stop at the first entry
// outside 0-255; components above 63 are masked to 6 bits when set.
int16_t fg_getdacs(int16_t first, int16_t count, uint8_t* rgb);
int16_t fg_setdacs(int16_t first, int16_t count, const uint8_t* rgb);
// The drawing colour, a palette index: only its low 8 bits are kept.
int16_t fg_setcolor(int16_t colour);
int16_t fg_getcolor();
// The graphics position, in screen pixels; any value is kept (drawing from
// it clips).
int16_t fg_move(int16_t x, int16_t y);
int16_t fg_getxpos();
int16_t fg_getypos();
// Mode 20: fills the rectangle on the active page, all four edges included,
// clipped to the screen. An empty rectangle (left > right or top > bottom)
// draws nothing. Mode 3: nothing.
int16_t fg_rect(int16_t left, int16_t right, int16_t top, int16_t bottom);
// Mode 20: the rectangle's one-pixel outline on those edges, clipped to the
// screen; empty rectangles draw nothing. Mode 3: nothing.
int16_t fg_box(int16_t left, int16_t right, int16_t top, int16_t bottom);
// Mode 20: `count` characters of the 8x8 code page 437 font, the first
// one's lower left corner at the graphics position, set bits only, in the
// current colour, clipped to the screen; x advances 8 a character and the
// position is left behind the last one. Mode 3: nothing.
int16_t fg_print(PText text, int16_t count);

// ---- text mode ----------------------------------------------------------------

// The text cursor, row and column clipped to 0-24 and 0-79.
int16_t fg_locate(int16_t row, int16_t column);
// Attribute = foreground + 16 * background + 128 * blink (each part masked
// to 4, 3 and 1 bits).
int16_t fg_setattr(int16_t foreground, int16_t background, int16_t blink);
// Writes `count` characters on the active text page at the cursor in the
// current attribute, moving the cursor behind them; characters past column
// 79 continue on the next row, and nothing is written past row 24 (the
// cursor then stays on the last cell).
int16_t fg_text(PText text, int16_t count);
int16_t fg_cursor(int16_t state);  // 0 hides the text cursor, anything else shows it

// ---- keyboard -------------------------------------------------------------------

// One keystroke without waiting: an ordinary key gives (code, 0), an extended
// key (0, extended code), nothing waiting (0, 0). Takes new input first.
int16_t fg_intkey(uint8_t& key, uint8_t& aux);
int16_t fg_getkey(uint8_t& key, uint8_t& aux);  // as fg_intkey, waiting for a key
// Empties the keyboard buffer, waits for a key and discards it.
int16_t fg_waitkey();
// The kit's own Caps Lock: 0 off, anything else on. Letters are upper case
// when exactly one of Caps Lock and Shift is in force.
int16_t fg_setcaps(int16_t state);

// ---- mouse -----------------------------------------------------------------------

// Number of buttons (2), or -1 without a mouse driver. Resets the pointer:
// hidden, centred, free over the whole screen, the driver's arrow.
int16_t fg_mouseini();
// Hides the pointer and ends the driver's use: fg_mousepos then reports no
// buttons and fg_mousevis shows nothing until fg_mouseini.
int16_t fg_mousefin();
// 0 hides the pointer, anything else shows it (only with a driver). The
// pointer is drawn over the shown screen, never into page memory.
int16_t fg_mousevis(int16_t state);
// Moves the pointer to (x, y), clipped to the limits.
int16_t fg_mousemov(int16_t x, int16_t y);
// Confines the pointer; equal top and bottom make a line. Arguments are
// ordered and clipped to the screen; the pointer moves inside at once.
int16_t fg_mouselim(int16_t left, int16_t right, int16_t top, int16_t bottom);
// The pointer's position in screen pixels and the buttons held (bit 0 left,
// bit 1 right; 0 without a driver). Takes new input first.
int16_t fg_mousepos(int16_t& x, int16_t& y, int16_t& buttons);
// 16 words of screen mask, then 16 of cursor mask, MSB leftmost; each pixel
// under the pointer becomes (screen AND screen mask) XOR cursor mask, with
// the hot spot at (hot_x, hot_y) of the shape (clipped to -16..31).
int16_t fg_mouseptr(const uint16_t* masks, int16_t hot_x, int16_t hot_y);

// ---- clock and speaker -----------------------------------------------------------

// Waits `ticks` BIOS ticks (none for 0 or less), to the tick boundaries the
// clock counts; keys and mouse changes arriving meanwhile are kept for later.
int16_t fg_waitfor(int16_t ticks);
// BIOS clock ticks since the kit started (18.2 a second, clock.h).
int32_t fg_getclock();
// Starts a music string in the background, played `count` times (negative:
// without end; 0: nothing); ignored while a tune plays. The string's bytes
// are read during playback and must stay unchanged until it ends.
int16_t fg_musicb(PText music, int16_t count);
// 1 while a tune plays, else 0.
int16_t fg_playing();

// ---- fonts -----------------------------------------------------------------------

// Makes the font file at `data` (`size` bytes, read from the font library)
// the current font; rearranges its glyphs in place. Returns the font number
// (1-32), or 0 when the registry is full or the data is not a font.
int16_t fgf_define(uint8_t* data, uint16_t size);
// Ends a font's use: after it, no text is drawn from its memory and its
// registry slot is free again. If it was the current font, none is current.
// Numbers outside 1-32 are ignored.
int16_t fgf_release(int16_t font);
// Mode 20: draws `count` characters (at most 128) in the current font and
// colour on the active page from the graphics position, leaving x behind
// the text; code 127 takes the next character as the new colour. Nothing
// without a current font or in mode 3.
int16_t fgf_print(PText text, int16_t count);

// ---- resource libraries and pictures ------------------------------------------

// Opens the library file `name` (up to its first zero byte) for reading.
// Returns its handle, 1-16, or 0 when the file can't be opened or all 16
// handles are in use.
int16_t fgi_open(PText name);
// Finds `entry` in the library (names compared upper-cased) and leaves the
// library standing at its first data byte, so fgi_readnext reads it. Returns
// the entry's data length in bytes, -1 for a handle that is not open or a
// library that can't be read from its start, -2 when no such entry is there.
int32_t fgi_filesize(PText entry, int16_t handle);
// Reads the next `count` bytes from where the library stands into `buffer`
// (which holds `count` bytes). Returns 0 when all were read, -2 when the
// file ended first (the bytes that were there are in `buffer`), -1 for a
// handle that is not open, no buffer or a failed read.
int16_t fgi_readnext(uint8_t* buffer, uint16_t count, int16_t handle);
// Finds `entry` and draws it on the active page by its type: PCX and GIF
// pictures at the screen's upper left, with their palette, pixel-run images
// at the graphics position. `flags`: bit 0 keeps the palette, bit 1 places a
// PCX or GIF picture at the graphics position. Returns 0 when drawn, -1 and
// -2 as fgi_filesize, -3 for an entry that is not a picture or a picture its
// routine refused. Mode 3 draws nothing but checks the picture just the same.
int16_t fgi_display(PText entry, int16_t flags, int16_t handle);
// Closes the library; a handle that is not open is ignored.
int16_t fgi_close(int16_t handle);
// The picture routines behind fgi_display. Each reads within the entry last
// found in the library (by fgi_filesize or fgi_display) or, when none was,
// from where the library stands to its end, and draws as fgi_display does.
// PCX and GIF return 0 when drawn, 2 when refused (nothing drawn, the
// palette unchanged) or for a handle that is not open. A pixel-run image is
// `width` pixels wide, `packed` (non-zero) when its runs are packed, drawn
// with its lower left corner at the graphics position; it returns 0.
int16_t fg_display_pcx(int16_t handle, int16_t flags);
int16_t fg_display_prf(int16_t handle, int16_t width, int16_t packed);
int16_t fg_display_gif(int16_t handle, int16_t flags);

// ---- console text (the program's plain text output) -----------------------------

// Writes at the text cursor of the shown text page in the console's own
// colour (attribute 7 until crt_textcolor), wrapping at column 80 and
// scrolling at row 25. Every byte is a character cell, control codes
// included (shown as their code page 437 glyphs); only crt_writeln ends a
// line. What is written is mirrored to standard output with every byte
// that isn't printable ASCII replaced by '?', so no text can send a
// terminal its control codes.
void crt_write(std::string_view text);
void crt_writeln(std::string_view text = {});
// The console's foreground colour 0-15, plus 16 for blinking.
void crt_textcolor(int colour);
// Blanks the shown text page in the console's colour and homes the cursor.
void crt_clrscr();

// Ends the program with an exit code: a playing tune is stopped and the
// backend shut down first.
[[noreturn]] void kit_exit(int code);

// True when a person looks at the screen (the window, the browser page);
// false in a headless run.
bool kit_watched();

// What closing the window means from now on. By default the program ends
// at once with exit code 0. `action`, when given, runs first, once, in the
// poll or wait that saw the window close; it may only write files (no
// drawing, no input). `exit_code` takes the place of the 0. A headless
// script that runs out closes the same way but ends with its own code, 3.
void kit_on_close(void (*action)(), int exit_code = 0);

// ---- aids above the game --------------------------------------------------------

// A screen's description for the aids (the keyboard pointer, gamepads,
// speech): its name and its hot spots, each tested as the screen tests it
// (hit when min_x < X < max_x and min_y < Y < max_y) and named for a person.
// The description is the program's, in static storage; the kit only keeps
// the pointer to it. The game's screens still read a pointer, buttons and
// keys and never see the aids.
struct KitHotSpot {
  int16_t min_x, max_x, min_y, max_y;
  const char* label;  // "Play", "Level 3", "Buy a vowel, 10 dollars"
};
struct KitScreen {
  const char* name;  // "main menu", "exit dialog"
  const KitHotSpot* spots;
  int count;
};

// The screen shown from now on (null: none described). The pointer's
// limits are the screen's own: the aids never take the pointer past them.
void kit_describe_screen(const KitScreen* screen);
// The screen described last; null when none was.
const KitScreen* kit_described_screen();

// The keyboard pointer, off unless turned on. While a described graphics
// screen shows the pointer: Tab and Shift+Tab move it to the next and the
// previous hot spot in the description's order, the arrow keys to the
// nearest hot spot that way, Space presses and releases the left button,
// Backspace the right; the program receives none of these keys then. Where
// no hot spot can be reached a hop key is an ordinary key.
void kit_keyboard_pointer(bool on);

// What an aid above the game (speech) learns of the PC as the program uses
// it: what is drawn on which page, pages copied and cleared, the program's
// polls and the keys it takes, and the host's keys before they reach the
// keyboard buffer. The kit calls an observer only while one is installed,
// so with none the PC behaves and costs exactly as without.
//
// Every call comes on the program's thread from inside a kit operation,
// after the operation changed the PC (text_writing: before). An observer
// may read the text screen (kit_text_cell) and speak (kit_speak) but must
// not call any other kit operation.
class KitObserver {
 public:
  // A library entry drawn on `page`: a picture from the upper left corner
  // (`at_origin`), or a sprite at the graphics position.
  virtual void shown(int page, std::string_view entry, bool at_origin) = 0;
  // Text drawn in the graphics mode (fg_print, fgf_print) from (x, y).
  virtual void printed(int page, int x, int y, std::string_view text) = 0;
  // A rectangle filled (fg_rect), clipped to the screen.
  virtual void filled(int page, int left, int right, int top, int bottom) = 0;
  // Text mode: `text` is about to be written at (row, column) of `page`.
  virtual void text_writing(int page, int row, int column, std::string_view text) = 0;
  // A whole page copied (fg_copypage; fg_fadein from the hidden page to the
  // visual one), a page cleared (fg_erase), the mode set (every page cleared).
  virtual void copied(int from, int to) = 0;
  virtual void erased(int page) = 0;
  virtual void mode_set(int mode) = 0;
  // The program looks for input (fg_intkey, a turn of fg_getkey's wait,
  // fg_mousepos), after the new input was taken: the mode, the shown page
  // and where the pointer is.
  virtual void polled(int mode, int visual_page, int mouse_x, int mouse_y) = 0;
  // The program took a keystroke from the keyboard buffer.
  virtual void key_taken(uint8_t key, uint8_t aux) = 0;
  // A host key on its way to the keyboard buffer (character, extended
  // code); true keeps it from the program (a key of the aid itself).
  virtual bool key_pressed(uint8_t key, uint8_t aux) = 0;

 protected:
  ~KitObserver() = default;
};

// Installs the observer; null removes it.
void kit_observe(KitObserver* observer);
// The shown text page's cell at (row, column): its character in the low
// byte, its attribute in the high one; 0 outside the screen.
uint16_t kit_text_cell(int16_t row, int16_t column);
// Hands a text to the backend to be said to the player: a speech
// synthesiser in the window, a live region in the browser, a log headless.
// `interrupt` stops what is being said first (the screen changed).
void kit_speak(std::string_view text, bool interrupt);
