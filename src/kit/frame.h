// The shown screen kept as 32-bit pixels and brought up to date by what
// changed: a window redraws, scales and sends only that. Graphics mode is
// compared pixel by pixel on the 8-bit page as shown (pan and dissolve
// applied), with the palette entries that changed and the pointer's old
// and new places; text mode cell by cell, each cell with its blink phase,
// the cursor and the pointer's inverted cell. Nothing here is PC state:
// the Machine is only read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

class Machine;

struct FrameRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const FrameRect&) const = default;
};

// What one update changed, in frame pixels. `rects` don't overlap and hold
// every changed pixel. `scattered`, when not empty, lists the only pixels
// that changed (as y * width + x, rising): few, spread over the rectangles
// (a dissolve's step), worth redrawing one by one.
struct FrameChanges {
  std::vector<FrameRect> rects;
  std::vector<uint32_t> scattered;
  bool all = false;  // the whole frame (a new mode, or the first frame)
};

class ShownFrame {
 public:
  // Brings the pixels up to what `m` shows; `dissolve` and `blink_on` as
  // Machine::render takes them.
  const FrameChanges& update(const Machine& m, double dissolve = 1.0, bool blink_on = true);
  // The next update redraws everything.
  void invalidate() { valid_ = false; }

  const uint32_t* pixels() const { return pixels_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Pointer {
    bool drawn = false;
    int x = 0, y = 0;  // upper left
    std::array<uint16_t, 32> masks{};
    bool operator==(const Pointer&) const = default;
  };
  struct Marks;
  // The dissolve's pixels ranked from..to, when it only moved on.
  struct DissolveStep {
    int from = -1, to = -1;
  };

  // Graphics, in four steps: the page as shown (pan and dissolve applied),
  // the pixels that changed marked, the rectangles' pixels (or only the
  // listed ones) widened, the pointer drawn over them.
  void update_graphics(const Machine& m, double dissolve);
  const uint8_t* page_as_shown(const Machine& m, double dissolve, DissolveStep& step);
  void mark_changes(const uint8_t* now, const DissolveStep& step, const std::array<uint32_t, 256>& colours,
                    const Pointer& pointer, Marks& marks);
  void widen_changes(const uint8_t* now, const std::array<uint32_t, 256>& colours, Marks& marks);
  void update_text(const Machine& m, bool blink_on);
  // Rectangles from bands of rows, each band's changed columns as one span;
  // neighbouring bands with the same span become one rectangle.
  void add_band(int y, int h, int x0, int x1);

  bool valid_ = false;
  int mode_ = -1;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
  FrameChanges changes_;

  // Graphics: the page as last shown, its colours, the pointer drawn.
  std::vector<uint8_t> shown_, composed_, mask_;
  // A dissolve under way: the two pages it was composed of, and how far.
  std::vector<uint8_t> dissolve_from_, dissolve_to_;
  int dissolve_cutoff_ = -1;
  std::array<uint32_t, 256> colours_{};
  Pointer pointer_;

  // Text: each cell as last drawn (character, attribute, and what was
  // over it: cursor line, pointer, blink phase).
  std::vector<uint32_t> cells_;
};

// The indices of a page's set flags (each 0 or 1, one a pixel), rising,
// into `out`, which must have room for kListSlack entries more than are set
// (they may be written over).
constexpr size_t kListSlack = 16;
void list_flags(const uint8_t* flags, uint32_t* out);
// The same, a word of flags at a time (what the fast way must equal).
void list_flags_plain(const uint8_t* flags, uint32_t* out);

// The 8-bit pixels through the colour table: `n` pixels.
void widen(const uint8_t* src, uint32_t* dst, int n, const uint32_t* colours);
// The same, one pixel at a time (what the fast ways must equal).
void widen_plain(const uint8_t* src, uint32_t* dst, int n, const uint32_t* colours);

}  // namespace kit
