// A backend wrapped round another (a recording's, a playback's): what it
// passes through unchanged, and the screen as the inner backend sees it,
// whose clock started before the game's: the same screen, its dissolve's
// start in the inner backend's time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend.h"

namespace kit::record {

class ShiftedScreen final : public Screen {
 public:
  void set(const Screen* screen, uint64_t shift_us) {
    screen_ = screen;
    shift_us_ = shift_us;
  }
  void set_shift(uint64_t shift_us) { shift_us_ = shift_us; }
  const Screen* get() { return screen_ ? this : nullptr; }

  void render(std::vector<uint32_t>& out, int& width, int& height, double dissolve, bool blink_on) const override {
    screen_->render(out, width, height, dissolve, blink_on);
  }
  const FrameChanges& update(ShownFrame& frame, double dissolve, bool blink_on) const override {
    return screen_->update(frame, dissolve, blink_on);
  }
  std::string text_dump() const override { return screen_->text_dump(); }
  bool blinks() const override { return screen_->blinks(); }
  std::optional<uint64_t> dissolve_began_us() const override {
    std::optional<uint64_t> began = screen_->dissolve_began_us();
    if (began) *began += shift_us_;
    return began;
  }

 private:
  const Screen* screen_ = nullptr;
  uint64_t shift_us_ = 0;
};

class WrappedBackend : public Backend {
 public:
  explicit WrappedBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)), origin_us_(inner_->now_us()) {}

  void attach(const Screen* screen) override {
    shifted_.set(screen, origin_us_);
    inner_->attach(shifted_.get());
  }
  void frame_changed() override { inner_->frame_changed(); }
  void input_used(InputUse use) override { inner_->input_used(use); }
  void shutdown() override { inner_->shutdown(); }
  void pointer_held(int x, int y) override { inner_->pointer_held(x, y); }
  void speak(std::string text, bool interrupt) override { inner_->speak(std::move(text), interrupt); }

  Backend& inner() { return *inner_; }

 protected:
  std::unique_ptr<Backend> inner_;
  // The inner backend's time when the game's clock was 0.
  uint64_t origin_us_;
  ShiftedScreen shifted_;
};

}  // namespace kit::record
