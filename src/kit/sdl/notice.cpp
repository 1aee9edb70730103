// The window's notices (see notice.h).
#include "kit/sdl/notice.h"

#include <algorithm>
#include <cstdint>

#include "kit/bios_font.h"
#include "kit/sdl/scaler.h"

namespace kit::sdl {

void Notice::show(std::string text, uint64_t now) {
  text_ = std::move(text);
  shown_us_ = now;
  active_ = !text_.empty();
}

int Notice::level(uint64_t now) const {
  if (!active_ || now < shown_us_) return active_ ? kFadeSteps : 0;
  uint64_t age = now - shown_us_;
  if (age < kHoldUs) return kFadeSteps;
  if (age >= kHoldUs + kFadeUs) return 0;
  // Levels kFadeSteps - 1 down to 1, each an equal share of the fade.
  return kFadeSteps - 1 - static_cast<int>((age - kHoldUs) * (kFadeSteps - 1) / kFadeUs);
}

uint64_t Notice::next_change_us(uint64_t now) const {
  if (level(now) == 0) return UINT64_MAX;
  uint64_t age = now >= shown_us_ ? now - shown_us_ : 0;
  if (age < kHoldUs) return shown_us_ + kHoldUs;
  uint64_t step = (age - kHoldUs) * (kFadeSteps - 1) / kFadeUs + 1;
  return shown_us_ + kHoldUs + (step * kFadeUs + kFadeSteps - 2) / (kFadeSteps - 1);
}

FrameRect Notice::draw(uint32_t* frame, int w, int h, int level) const {
  if (level <= 0 || text_.empty() || w <= 0 || h <= 0) return {};
  // The 8x8 font on the 320x200 screen, the 8x16 one on the text screen's
  // 720x400, so that it looks the same size in the picture.
  const bool tall = h >= 400;
  const int glyph_h = tall ? 16 : 8, pad = tall ? 6 : 3, margin = tall ? 8 : 4;
  const int room = (w - 2 * margin - 2 * pad) / 8;
  const int chars = std::min<int>(static_cast<int>(text_.size()), std::max(room, 0));
  FrameRect r{margin, margin, chars * 8 + 2 * pad, glyph_h + 2 * pad};
  r.w = std::min(r.w, w - r.x);
  r.h = std::min(r.h, h - r.y);
  if (r.w <= 0 || r.h <= 0) return {};
  // A dark box three quarters opaque, the text white, both fading.
  const uint32_t box = static_cast<uint32_t>(192 * level / kFadeSteps);
  const uint32_t ink = static_cast<uint32_t>(256 * level / kFadeSteps);
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* row = frame + static_cast<ptrdiff_t>(y) * w;
    for (int x = r.x; x < r.x + r.w; ++x) row[x] = blend(row[x], 0xFF000000u, box);
  }
  for (int i = 0; i < chars; ++i) {
    const auto c = static_cast<uint8_t>(text_[static_cast<size_t>(i)]);
    const uint8_t* glyph = tall ? kVgaFont8x16[c] : kBiosFont8x8[c];
    for (int gy = 0; gy < glyph_h; ++gy) {
      int y = r.y + pad + gy;
      if (y >= r.y + r.h) break;
      for (int gx = 0; gx < 8; ++gx) {
        int x = r.x + pad + i * 8 + gx;
        if (x >= r.x + r.w || !(glyph[gy] & (0x80 >> gx))) continue;
        uint32_t& p = frame[static_cast<ptrdiff_t>(y) * w + x];
        p = ink >= 256 ? 0xFFFFFFFFu : blend(p, 0xFFFFFFFFu, ink);
      }
    }
  }
  return r;
}

}  // namespace kit::sdl
