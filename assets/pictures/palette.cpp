// The one palette of every picture: the VGA defaults where the game draws
// with fixed indices, then the art's twelve ramps.
#include "art.h"

namespace art {
namespace {

struct Rgb {
  double r, g, b;
};

// Dark, middle and light anchor of each ramp (6-bit components); the 16
// tones run through the three.
constexpr std::array<std::array<Rgb, 3>, kRamps> kAnchors{{
    {{{1, 0, 6}, {10, 6, 28}, {30, 26, 52}}},      // Night: the stage backdrop
    {{{0, 4, 22}, {6, 26, 56}, {46, 58, 63}}},     // Azure
    {{{10, 0, 20}, {34, 10, 50}, {56, 46, 63}}},   // Violet
    {{{20, 0, 12}, {54, 12, 40}, {63, 46, 60}}},   // Rose
    {{{18, 0, 0}, {54, 8, 6}, {63, 42, 36}}},      // Scarlet
    {{{22, 6, 0}, {62, 30, 2}, {63, 54, 36}}},     // Amber
    {{{18, 10, 0}, {56, 42, 4}, {63, 63, 44}}},    // Gold
    {{{0, 12, 2}, {8, 44, 12}, {44, 63, 40}}},     // Leaf
    {{{0, 12, 16}, {2, 40, 46}, {42, 63, 62}}},    // Lagoon
    {{{12, 6, 2}, {36, 21, 8}, {58, 46, 30}}},     // Wood
    {{{30, 28, 24}, {52, 49, 40}, {63, 63, 58}}},  // Cream: the plates dark text stands on
    {{{6, 8, 12}, {28, 32, 40}, {57, 59, 63}}},    // Steel
}};

// VGA's mode 13h start-up palette for entries 0-55: the sixteen text
// colours, sixteen greys and the first ring of 24 hues.
void vga_defaults(Palette& p) {
  static const uint8_t text[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  static const uint8_t level[5] = {0, 16, 31, 47, 63};
  static const int hue[24][3] = {{4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 0, 3}, {4, 0, 4}, {3, 0, 4},
                                 {2, 0, 4}, {1, 0, 4}, {0, 0, 4}, {0, 1, 4}, {0, 2, 4}, {0, 3, 4},
                                 {0, 4, 4}, {0, 4, 3}, {0, 4, 2}, {0, 4, 1}, {0, 4, 0}, {1, 4, 0},
                                 {2, 4, 0}, {3, 4, 0}, {4, 4, 0}, {4, 3, 0}, {4, 2, 0}, {4, 1, 0}};
  for (int i = 0; i < 16; ++i) p[i] = {text[i][0], text[i][1], text[i][2]};
  for (int i = 0; i < 16; ++i) p[16 + i] = {greys[i], greys[i], greys[i]};
  for (int i = 0; i < 24; ++i) p[32 + i] = {level[hue[i][0]], level[hue[i][1]], level[hue[i][2]]};
}

uint8_t component(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 63 ? 63 : v + 0.5); }

Palette build() {
  Palette p{};
  vga_defaults(p);
  for (int r = 0; r < kRamps; ++r) {
    const auto& a = kAnchors[static_cast<size_t>(r)];
    for (int s = 0; s < 16; ++s) {
      double t = s / 15.0;
      const Rgb& lo = t < 0.5 ? a[0] : a[1];
      const Rgb& hi = t < 0.5 ? a[1] : a[2];
      double u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
      p[tone(static_cast<Ramp>(r), s)] = {component(lo.r + (hi.r - lo.r) * u), component(lo.g + (hi.g - lo.g) * u),
                                          component(lo.b + (hi.b - lo.b) * u)};
    }
  }
  // 248-255 stay black.
  return p;
}

}  // namespace

const Palette& palette() {
  static const Palette p = build();
  return p;
}

}  // namespace art
