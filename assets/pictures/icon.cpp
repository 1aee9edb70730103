// The program's icon for the desktop: a letter tile of the board, lit in
// the marquee's gold, with a big Z and (where there is room) the row of
// underscores a phrase starts as. Drawn afresh at every size rather than
// scaled, so the small ones stay crisp: the bulbs appear from 48 pixels,
// the underscores from 32.
#include <algorithm>

#include "art.h"

namespace art {
namespace {

bool in_rounded(int x, int y, int left, int top, int right, int bottom, int radius) {
  if (x < left || x > right || y < top || y > bottom) return false;
  int cx = x < left + radius ? left + radius : x > right - radius ? right - radius : x;
  int cy = y < top + radius ? top + radius : y > bottom - radius ? bottom - radius : y;
  int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

// The Z: top bar, bottom bar, and the diagonal between them, t thick.
bool in_z(int x, int y, int left, int top, int right, int bottom, int t) {
  if (x < left || x > right || y < top || y > bottom) return false;
  if (y < top + t || y > bottom - t) return true;
  double f = static_cast<double>(y - (top + t)) / std::max(1, (bottom - t) - (top + t));
  double cx = right - f * (right - left);
  return x >= cx - t * 0.65 && x <= cx + t * 0.65;
}

}  // namespace

Image draw_icon(int size) {
  const int s = size;
  Image im(s, s, kIconClear);
  const int m = std::max(0, s / 32);
  const int radius = std::max(2, s / 6);
  const int rim = std::max(1, s / 40);
  Image face(s, s, kIconClear);
  gradient(face, Rect{0, static_cast<int16_t>(s - 1), 0, static_cast<int16_t>(s - 1)}, Azure, 11, 3);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      if (!in_rounded(x, y, m, m, s - 1 - m, s - 1 - m, radius)) continue;
      bool inner = in_rounded(x, y, m + rim, m + rim, s - 1 - m - rim, s - 1 - m - rim, radius - rim);
      bool lit = in_rounded(x, y, m + rim, m + rim, s - 1 - m - rim, s - 1 - m - rim, radius - rim) &&
                 !in_rounded(x, y, m + 2 * rim, m + 2 * rim, s - 1 - m, s - 1 - m, radius - rim);
      im.put(x, y, !inner ? tone(Night, 1) : lit ? tone(Azure, 14) : face.at(x, y));
    }
  if (s >= 48) {
    // Marquee bulbs round the tile's edge, lit and unlit in turn.
    int inset = m + 3 * rim + s / 24;
    int step = s / 8;
    int r = std::max(1, s / 64);
    auto bulb = [&](int x, int y, bool on) {
      disc(im, x, y, r, on ? tone(Gold, 14) : tone(Amber, 7));
      if (on) im.put(x, y, White);
    };
    int i = 0;
    for (int p = inset + step; p <= s - 1 - inset - step / 2; p += step, ++i) {
      bulb(p, inset, i % 2 == 0);
      bulb(s - 1 - p, s - 1 - inset, i % 2 == 0);
      bulb(s - 1 - inset, p, i % 2 == 1);
      bulb(inset, s - 1 - p, i % 2 == 1);
    }
  }
  const bool dashes = s >= 32;
  const int left = s * 27 / 100, right = s - 1 - s * 27 / 100;
  const int top = s * (dashes ? 20 : 22) / 100, bottom = s * (dashes ? 64 : 77) / 100;
  const int t = std::max(2, s / 9);
  const int drop = std::max(1, s / 40);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      if (in_z(x, y, left, top, right, bottom, t)) {
        // Gold from light at the top to deep at the foot.
        double f = static_cast<double>(y - top) / std::max(1, bottom - top);
        im.put(x, y, tone(Gold, static_cast<int>(15 - f * 7)));
      } else if (in_z(x - drop, y - drop, left, top, right, bottom, t)) {
        im.put(x, y, tone(Night, 0));
      }
    }
  if (dashes) {
    const int w = s * 15 / 100, gap = s * 5 / 100, h = std::max(1, s / 22);
    const int y = s * 76 / 100;
    int x = (s - (3 * w + 2 * gap)) / 2;
    for (int i = 0; i < 3; ++i, x += w + gap)
      fill(im,
           Rect{static_cast<int16_t>(x), static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y),
                static_cast<int16_t>(y + h - 1)},
           tone(Cream, 14));
  }
  return im;
}

}  // namespace art
