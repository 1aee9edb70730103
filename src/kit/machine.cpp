// The Machine's state changes: modes, pixels, text cells, the keyboard
// buffer, the mouse, the clock and the pump that feeds them from the backend.
#include "kit/machine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "dos/clock.h"
#include "kit/clock.h"

namespace kit {
namespace {

Machine* g_machine = nullptr;

// The mouse driver's own arrow: screen mask then cursor mask.
constexpr std::array<uint16_t, 32> kArrow = {
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
    0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F,
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};

// VGA's default palette for the first 16 entries (the text colours); the
// rest follow the BIOS's mode 13h table: 16 greys, then hue rings.
void vga_default_palette(Dac& dac) {
  static const uint8_t base[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) dac[i][c] = base[i][c];
  static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) dac[16 + i] = {greys[i], greys[i], greys[i]};
  // Nine rings of 24 hues: three intensities by three saturations.
  static const uint8_t levels[3][5] = {{0, 16, 31, 47, 63}, {28, 35, 45, 54, 63}, {45, 49, 54, 58, 63}};
  static const uint8_t scale[3] = {63, 28, 16};
  int entry = 32;
  for (int ring = 0; ring < 9; ++ring) {
    int sat = ring % 3;
    int bright = ring / 3;
    const uint8_t* l = levels[sat];
    // The 24 steps around the hue circle, as (r, g, b) level indices.
    static const int steps[24][3] = {
        {4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 0, 3}, {4, 0, 4}, {3, 0, 4}, {2, 0, 4}, {1, 0, 4},
        {0, 0, 4}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4}, {0, 4, 4}, {0, 4, 3}, {0, 4, 2}, {0, 4, 1},
        {0, 4, 0}, {1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {4, 4, 0}, {4, 3, 0}, {4, 2, 0}, {4, 1, 0}};
    for (const auto& s : steps) {
      if (entry > 247) break;
      for (int c = 0; c < 3; ++c) {
        int v = l[s[c]] * scale[bright] / 63;
        dac[static_cast<size_t>(entry)][static_cast<size_t>(c)] = static_cast<uint8_t>(v);
      }
      ++entry;
    }
  }
  for (; entry < 256; ++entry) dac[static_cast<size_t>(entry)] = {0, 0, 0};
}

}  // namespace

Machine::Machine(Backend& backend) : backend_(backend) {
  int64_t tod = backend_.start_time_of_day();
  start_tod_ = tod >= 0 ? tod : dos::host_time_of_day();
  set_default_palette();
  set_default_pointer();
  backend_.attach(this);
}

Machine::~Machine() { backend_.attach(nullptr); }

Machine& machine() {
  if (!g_machine) {
    std::fputs("zantor: the kit was used before a backend was installed\n", stderr);
    std::abort();
  }
  return *g_machine;
}

void install(Backend& backend) {
  delete g_machine;
  g_machine = new Machine(backend);
}

void uninstall() {
  delete g_machine;
  g_machine = nullptr;
}

bool installed() { return g_machine != nullptr; }

// ---- pump --------------------------------------------------------------------

bool Machine::pump() {
  bool any = false;
  HostEvent e;
  report(InputUse::Poll);
  for (;;) {
    if (!backend_.poll_event(e, key_count > 0)) break;
    any = true;
    take(e);
  }
  return any;
}

void Machine::take(const HostEvent& e) {
  switch (e.type) {
    case HostEvent::Type::Key:
      push_key(e.key);
      break;
    case HostEvent::Type::MouseMove: {
      int old_x = mouse.x, old_y = mouse.y;
      mouse.x = std::clamp(e.x, mouse.left, mouse.right);
      mouse.y = std::clamp(e.y, mouse.top, mouse.bottom);
      if (mouse.x != old_x || mouse.y != old_y) {
        report(InputUse::MouseChanged);
        if (mouse.visible) visible_changed();
      }
      break;
    }
    case HostEvent::Type::MouseButton:
      if (mouse.buttons != (e.buttons & 3)) report(InputUse::MouseChanged);
      mouse.buttons = e.buttons & 3;
      break;
    case HostEvent::Type::Quit:
      quit(e.x);
    case HostEvent::Type::None:
      break;
  }
}

void Machine::idle() { backend_.idle(1000); }

void Machine::quit(int exit_code) {
  backend_.stop_tune(tune);
  backend_.shutdown();
  std::fflush(stdout);
  std::exit(exit_code);
}

// ---- clock -------------------------------------------------------------------

int64_t Machine::ticks() { return static_cast<int64_t>(clock::bios_ticks_at(backend_.now_us())); }

void Machine::wait_ticks(int count) {
  if (count <= 0) return;
  uint64_t target = clock::bios_ticks_at(backend_.now_us()) + static_cast<uint64_t>(count);
  for (;;) {
    HostEvent e;
    // Input that arrives while waiting is kept for later, as the BIOS did.
    while (backend_.poll_event(e, true)) take(e);
    uint64_t here = backend_.now_us();
    uint64_t now = clock::bios_ticks_at(here);
    if (now >= target) return;
    // Sleep to the next tick boundary.
    backend_.sleep_us(clock::bios_tick_start_us(now + 1) - here);
  }
}

int64_t Machine::time_of_day_hundredths() {
  return start_tod_ + static_cast<int64_t>(backend_.now_us() / 10000);
}

// ---- video -------------------------------------------------------------------

void Machine::set_default_palette() { vga_default_palette(dac); }

void Machine::set_mode(int new_mode) {
  if (new_mode != 3 && new_mode != 20) return;
  mode = new_mode;
  active_page = visual_page = hidden_page = 0;
  colour = 0;
  pos_x = pos_y = 0;
  pan_x = pan_y = 0;
  dissolve_before.reset();
  if (mode == 20) {
    for (auto& p : pages) p.fill(0);
    set_default_palette();
  } else {
    for (auto& p : text_pages) p.fill(TextCell{});
    cursor_row = cursor_col = 0;
    cursor_visible = true;
    attribute = 7;
  }
  visible_changed();
}

void Machine::put_pixel(int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  active()[static_cast<size_t>(y * kWidth + x)] = c;
}

void Machine::scroll_text_up() {
  TextPage& page = text_pages[static_cast<size_t>(visual_page)];
  std::copy(page.begin() + kTextCols, page.end(), page.begin());
  std::fill(page.end() - kTextCols, page.end(), TextCell{' ', crt_attribute});
}

void Machine::text_write(const uint8_t* chars, int count) {
  TextPage& page = active_text();
  for (int i = 0; i < count; ++i) {
    if (cursor_row >= kTextRows) break;
    page[static_cast<size_t>(cursor_row * kTextCols + cursor_col)] = TextCell{chars[i], attribute};
    if (++cursor_col >= kTextCols) {
      cursor_col = 0;
      ++cursor_row;
    }
  }
  // The cursor stays on the screen after writing the last cell.
  if (cursor_row >= kTextRows) {
    cursor_row = kTextRows - 1;
    cursor_col = kTextCols - 1;
  }
  if (active_page == visual_page) visible_changed();
}

// ---- keyboard ----------------------------------------------------------------

void Machine::push_key(const HostKey& key) {
  if (key_count >= kKeyBufferSize) return;  // the BIOS beeps and drops it
  uint8_t ch = key.ch;
  if (ch < 128 && std::isalpha(ch)) {
    bool upper = caps_lock != key.shift;
    ch = static_cast<uint8_t>(upper ? std::toupper(ch) : std::tolower(ch));
  }
  int tail = (key_head + key_count) % kKeyBufferSize;
  key_buffer[static_cast<size_t>(tail)] = {ch, ch ? uint8_t(0) : key.ext};
  ++key_count;
}

bool Machine::read_key(uint8_t& ch, uint8_t& ext) {
  if (!pop_key(ch, ext)) return false;
  report(InputUse::KeyTaken);
  return true;
}

bool Machine::pop_key(uint8_t& ch, uint8_t& ext) {
  if (key_count == 0) return false;
  auto [c, e] = key_buffer[static_cast<size_t>(key_head)];
  ch = c;
  ext = e;
  key_head = (key_head + 1) % kKeyBufferSize;
  --key_count;
  return true;
}

// ---- mouse -------------------------------------------------------------------

void Machine::set_default_pointer() {
  mouse.masks = kArrow;
  mouse.hot_x = 0;
  mouse.hot_y = 0;
}

void Machine::mouse_reset() {
  mouse.visible = false;
  mouse.left = 0;
  mouse.right = kWidth - 1;
  mouse.top = 0;
  mouse.bottom = kHeight - 1;
  mouse.buttons = 0;
  set_default_pointer();
  mouse_move_to(kWidth / 2, kHeight / 2);
}

void Machine::mouse_move_to(int x, int y) {
  mouse.x = std::clamp(x, mouse.left, mouse.right);
  mouse.y = std::clamp(y, mouse.top, mouse.bottom);
  backend_.pointer_moved(mouse.x, mouse.y);
  if (mouse.visible) visible_changed();
}

Library* Machine::library(int handle) {
  if (handle < 1 || handle > kLibraryHandles) return nullptr;
  return libraries[static_cast<size_t>(handle - 1)].get();
}

}  // namespace kit
