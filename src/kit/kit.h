// The graphics kit the game calls: video modes and pages, drawing, text,
// palette, mouse, keyboard, clock, speaker music, resource libraries,
// pictures and fonts. Plain functions with 16-bit results, arguments in the
// order the game passes them. Every operation works on the one Machine
// (machine.h); none of them touches the host except through the backend.
//
// Units: pixels of the 320x200 screen (x right, y down), text rows 0-24 and
// columns 0-79, palette components 0-63, clock ticks of 18.2 a second.
// Out-of-range arguments never write outside the machine's memory: drawing
// clips to the screen, page numbers outside 0-3 are ignored.
#pragma once

#include <cstdint>

#include "kit/pstring.h"

// ---- video modes -----------------------------------------------------------

// Current mode: 3 (80x25 colour text) or 20 (320x200, 256 colours, 4 pages).
int16_t fg_getmode();
// A mode of width x height with at least `pages` pages: 20 for (320, 200, 1..4)
// when the PC has VGA, else -1. Text 80x25 asks give 3.
int16_t fg_bestmode(int16_t width, int16_t height, int16_t pages);
// Sets the mode and resets the kit: active, visual and hidden page 0, colour
// 0, graphics position (0, 0), pan (0, 0). Mode 20 clears its four pages to
// colour 0 and loads the VGA default palette; mode 3 blanks its text pages
// (attribute 7), puts the cursor at (0, 0) and shows it. Other modes: ignored.
int16_t fg_setmode(int16_t mode);
// In a text mode clears the screen (attribute 7) and homes the cursor.
int16_t fg_reset();
// Text rows: only 25 exists; other values are ignored.
int16_t fg_setlines(int16_t rows);

// ---- pages --------------------------------------------------------------------

int16_t fg_setpage(int16_t page);   // page that drawing goes to
int16_t fg_setvpage(int16_t page);  // page that is shown
int16_t fg_sethpage(int16_t page);  // source of fg_fadein
int16_t fg_getpage();               // the active page
// Copies a whole page (graphics pages in mode 20, text pages in mode 3).
int16_t fg_copypage(int16_t source, int16_t destination);
// Replaces the visual page's content with the hidden page's, shown as a
// pseudo-random dissolve (animated by the window, instant in virtual time).
int16_t fg_fadein(int16_t delay);
// Clears the active page to colour 0 (text mode: blanks, attribute 7).
int16_t fg_erase();
// Shows the visual page from pixel (x, y) at the screen's upper left; the
// rows uncovered at the bottom show black.
int16_t fg_pan(int16_t x, int16_t y);

// ---- palette, colour, position, drawing ------------------------------------

// Palette entries first..first+count-1, 3 bytes each (0-63); entries past 255
// are not touched, components above 63 are masked to 6 bits.
int16_t fg_getdacs(int16_t first, int16_t count, uint8_t* rgb);
int16_t fg_setdacs(int16_t first, int16_t count, const uint8_t* rgb);
int16_t fg_setcolor(int16_t colour);
int16_t fg_getcolor();
int16_t fg_move(int16_t x, int16_t y);
int16_t fg_getxpos();
int16_t fg_getypos();
// Fills the rectangle, all four edges included, clipped to the screen. An
// empty rectangle (left > right or top > bottom) draws nothing.
int16_t fg_rect(int16_t left, int16_t right, int16_t top, int16_t bottom);
// The rectangle's one-pixel outline on those edges, clipped to the screen.
int16_t fg_box(int16_t left, int16_t right, int16_t top, int16_t bottom);
// `count` characters of the 8x8 font, lower left corner at the graphics
// position, set bits only, in the current colour; x advances 8 a character.
int16_t fg_print(PText text, int16_t count);

// ---- text mode ----------------------------------------------------------------

int16_t fg_locate(int16_t row, int16_t column);
// Attribute = foreground + 16 * background + 128 * blink (each part masked).
int16_t fg_setattr(int16_t foreground, int16_t background, int16_t blink);
// Writes characters at the cursor in the current attribute, moving the cursor
// behind them; characters past column 79 continue on the next row, and
// nothing is written past row 24.
int16_t fg_text(PText text, int16_t count);
int16_t fg_cursor(int16_t state);  // 0 hides, 1 shows

// ---- keyboard -------------------------------------------------------------------

// One keystroke without waiting: an ordinary key gives (code, 0), an extended
// key (0, extended code), nothing waiting (0, 0).
int16_t fg_intkey(uint8_t& key, uint8_t& aux);
int16_t fg_getkey(uint8_t& key, uint8_t& aux);  // as fg_intkey, waiting
int16_t fg_waitkey();  // empties the buffer, waits for a key, discards it
// The kit's own Caps Lock: 0 off, 1 on. Letters are upper case when exactly
// one of Caps Lock and Shift is in force.
int16_t fg_setcaps(int16_t state);

// ---- mouse -----------------------------------------------------------------------

// Number of buttons (2), or -1 without a mouse driver. Resets the pointer:
// hidden, centred, free over the whole screen, the driver's arrow.
int16_t fg_mouseini();
int16_t fg_mousefin();
int16_t fg_mousevis(int16_t state);
int16_t fg_mousemov(int16_t x, int16_t y);  // pointer to (x, y), within the limits
// Confines the pointer; equal top and bottom make a line. Arguments are
// ordered and clipped to the screen.
int16_t fg_mouselim(int16_t left, int16_t right, int16_t top, int16_t bottom);
int16_t fg_mousepos(int16_t& x, int16_t& y, int16_t& buttons);
// 16 words of screen mask, then 16 of cursor mask, MSB leftmost; each pixel
// under the pointer becomes (screen AND screen mask) XOR cursor mask, with
// the hot spot at (hot_x, hot_y) of the shape. Never drawn into page memory.
int16_t fg_mouseptr(const uint16_t* masks, int16_t hot_x, int16_t hot_y);

// ---- clock and speaker -----------------------------------------------------------

int16_t fg_waitfor(int16_t ticks);
// BIOS clock ticks since start (18.2 a second), as the clock counts them.
int32_t fg_getclock();
// Starts a tune in the background; ignored while one plays. The string's
// bytes are read during playback and must stay unchanged until it ends.
int16_t fg_musicb(PText music, int16_t count);
// Stops a playing tune at once (the speaker goes silent).
int16_t fg_hush();
// 1 while a tune plays.
int16_t fg_playing();

// ---- fonts -----------------------------------------------------------------------

// Makes the font file at `data` (`size` bytes, read from the font library)
// the current font; rearranges its glyphs in place. Returns the font number
// (1-32), or 0 when the registry is full or the data is not a font.
int16_t fgf_define(uint8_t* data, uint16_t size);
// Ends a font's use: after it, no text is drawn from its memory and its
// registry slot is free again. If it was the current font, none is current.
int16_t fgf_release(int16_t font);
// Draws `count` characters in the current font and colour from the graphics
// position, leaving the position behind the text.
int16_t fgf_print(PText text, int16_t count);

// ---- resource libraries and pictures ------------------------------------------

// Handle of the library opened for reading, 0 when it can't be opened.
int16_t fgi_open(PText name);
int32_t fgi_filesize(PText entry, int16_t handle);
int16_t fgi_readnext(uint8_t* buffer, uint16_t count, int16_t handle);
int16_t fgi_display(PText entry, int16_t flags, int16_t handle);
int16_t fgi_close(int16_t handle);
// The picture routines behind fgi_display, for a handle standing at the
// picture's first byte of an entry `length` bytes long.
int16_t fg_display_pcx(int16_t handle, int16_t flags);
int16_t fg_display_prf(int16_t handle, int16_t width, int16_t packed);
int16_t fg_display_gif(int16_t handle, int16_t flags);

// ---- console text (the program's plain text output) -----------------------------

// Writes at the text cursor in the console's own colour (attribute 7 until
// crt_textcolor), wrapping at column 80 and scrolling at row 25; every
// character written is mirrored to the terminal's standard output.
void crt_write(std::string_view text);
void crt_writeln(std::string_view text = {});
void crt_textcolor(int colour);
void crt_clrscr();

// Ends the program with an exit code: a playing tune is stopped and the
// backend shut down first.
[[noreturn]] void kit_exit(int code);
