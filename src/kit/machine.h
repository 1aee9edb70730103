// The virtual PC: video (mode, pages, DAC palette, text cells, cursor),
// mouse, keyboard, clock and speaker. All of the PC's state lives in the one
// Machine, and nothing else: what a backend keeps for itself (script pacing,
// a window's click hold) stays in the backend, which learns what it needs
// through backend.h. Nothing here knows the host: input, time and frames go
// through the Backend.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dos/files.h"
#include "kit/backend.h"
#include "kit/bios_font.h"
#include "resources/music.h"

struct KitScreen;
class KitObserver;

namespace kit {

constexpr int kPageBytes = kWidth * kHeight;
constexpr int kGraphicsPages = 4;
constexpr int kTextCols = 80;
constexpr int kTextRows = 25;
constexpr int kTextPages = 8;
constexpr int kKeyBufferSize = 15;  // the BIOS buffer: 16 slots, one kept free
constexpr int kFontSlots = 32;
constexpr int kLibraryHandles = 16;

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
};
using TextPage = std::array<TextCell, kTextCols * kTextRows>;
using Page = std::array<uint8_t, kPageBytes>;
using Dac = std::array<std::array<uint8_t, 3>, 256>;

struct Mouse {
  bool installed = false;  // fg_mouseini found a driver
  bool visible = false;
  int x = 160, y = 100;
  int buttons = 0;
  int left = 0, right = kWidth - 1, top = 0, bottom = kHeight - 1;
  std::array<uint16_t, 32> masks{};
  int hot_x = 0, hot_y = 0;
};

// One open resource library and the entry last found in it.
struct Library {
  dos::File file;
  int64_t entry_start = 0;  // first data byte of the entry last found
  uint32_t entry_length = 0;
};

// One defined font: where its data is and what fgf_define worked out.
struct FontSlot {
  uint8_t* data = nullptr;  // the caller's buffer, start of the font file
  uint16_t size = 0;        // bytes of it that are really there
  uint32_t slot_size = 0;   // 0: the slot is free
  int drop = 0;
};

class Machine final : public Screen {
 public:
  explicit Machine(Backend& backend);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Backend& backend() { return backend_; }

  // ---- the pump: every poll and wait goes through it -------------------
  // Takes the backend's input into the keyboard buffer and the mouse,
  // presents a frame if something visible changed. Returns true if any
  // input arrived.
  bool pump();
  // One input event into the keyboard buffer or the mouse.
  void take(const HostEvent& event);
  // A poll that found nothing new: let the backend wait a little.
  void idle();
  void visible_changed() { backend_.frame_changed(); }
  // Tells the backend what the program did with its input.
  void report(InputUse use) { backend_.input_used(use); }
  // Ends the program as a closed window does: the tune is stopped first.
  [[noreturn]] void quit(int exit_code);
  // The aid watching the PC (kit_observe); null: none.
  KitObserver* observer = nullptr;
  // What a closed window means while the current screen is up (kit_on_close).
  void (*close_action)() = nullptr;
  int close_exit_code = 0;

  // ---- clock ------------------------------------------------------------
  int64_t ticks();  // BIOS ticks since start
  void wait_ticks(int ticks);
  // Hundredths of a second since midnight, from the start time and the clock.
  int64_t time_of_day_hundredths();

  // ---- video ------------------------------------------------------------
  int mode = 3;
  int active_page = 0, visual_page = 0, hidden_page = 0;
  std::array<Page, kGraphicsPages> pages{};
  std::array<TextPage, kTextPages> text_pages{};
  Dac dac{};
  int colour = 0;
  int pos_x = 0, pos_y = 0;
  int pan_x = 0, pan_y = 0;
  int cursor_row = 0, cursor_col = 0;
  uint8_t attribute = 7;
  bool cursor_visible = true;
  uint8_t crt_attribute = 7;  // the console output's own colour
  // fg_fadein: what the visual page showed before, and when the dissolve
  // began (backend time); a window animates from it, a test sees the end.
  std::optional<Page> dissolve_before;
  uint64_t dissolve_start_us = 0;

  void set_mode(int new_mode);
  void set_default_palette();
  Page& active() { return pages[static_cast<size_t>(active_page)]; }
  TextPage& active_text() { return text_pages[static_cast<size_t>(active_page)]; }
  void put_pixel(int x, int y, uint8_t c);  // active page, clipped
  void text_write(const uint8_t* chars, int count);
  void scroll_text_up();

  // ---- keyboard ---------------------------------------------------------
  bool caps_lock = false;
  // Keystrokes waiting, as (character, extended code) pairs.
  std::array<std::pair<uint8_t, uint8_t>, kKeyBufferSize> key_buffer{};
  int key_head = 0, key_count = 0;
  void push_key(const HostKey& key);  // applies Caps Lock (or turns it over); a full buffer drops it
  bool pop_key(uint8_t& ch, uint8_t& ext);
  // The program takes a keystroke (pop_key, reported to the backend).
  bool read_key(uint8_t& ch, uint8_t& ext);
  void clear_keys() { key_head = key_count = 0; }

  // ---- mouse ------------------------------------------------------------
  Mouse mouse;
  void mouse_reset();
  void mouse_move_to(int x, int y);  // within the limits
  void set_default_pointer();

  // ---- the keyboard pointer (keyboard_pointer.cpp) ----------------------
  // An aid above the game: keys that hop the pointer between the described
  // screen's hot spots and press its buttons (kit_keyboard_pointer).
  bool keyboard_pointer = false;
  const KitScreen* described = nullptr;
  // A button the aid pressed: held until the program has read it, then let
  // go at the next pump, as a quick click is.
  enum class AidClick : uint8_t { None, Pressed, Read };
  AidClick aid_click = AidClick::None;
  int aid_button = 0;
  // True when the keyboard pointer took the keystroke, as the program was
  // about to read it (the program never sees it then).
  bool aid_key(uint8_t ch, uint8_t ext);
  // A gamepad's keystroke (backend.h, PadKey): true when it moved or
  // clicked the pointer; false with the PC key it stands for in (ch, ext)
  // otherwise, or when `code` is no pad's.
  bool pad_key(uint8_t code, uint8_t& ch, uint8_t& ext);
  // The aid's click: let go once read (called at every pump).
  void aid_release();

  // ---- speaker ----------------------------------------------------------
  resources::TunePlayer tune;

  // ---- libraries and fonts ---------------------------------------------
  std::array<std::unique_ptr<Library>, kLibraryHandles> libraries{};
  Library* library(int handle);
  std::array<FontSlot, kFontSlots> fonts{};
  int current_font = 0;  // 1-based; 0: none

  // ---- what a person sees (the Screen a backend reads) ------------------
  // See Screen::render; by default the end of a dissolve, blinking text on.
  void render(std::vector<uint32_t>& out, int& width, int& height, double dissolve = 1.0,
              bool blink_on = true) const override;
  const FrameChanges& update(ShownFrame& frame, double dissolve, bool blink_on) const override;
  std::string text_dump() const override;
  bool blinks() const override;
  std::optional<uint64_t> dissolve_began_us() const override;

 private:
  Backend& backend_;
  int64_t start_tod_ = 0;  // hundredths since midnight at start
};

// The one Machine the kit operations work on.
Machine& machine();
// Installs the Machine for a backend (the entry does this once; tests do it
// for each fresh PC). The backend must outlive it.
void install(Backend& backend);
void uninstall();
bool installed();

// Widens a 6-bit DAC component to 8 bits as VGA's DAC does.
inline uint8_t widen6(uint8_t v) {
  v &= 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

}  // namespace kit
