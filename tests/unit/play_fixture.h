// A virtual PC set up for the play screens: a fresh headless machine in
// mode 20 with a mouse, a scratch folder as the current directory holding
// the built picture and font libraries (when the build has made them), a
// word file written as the editor writes it, and a fixed time of day so
// every random draw is the same on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "game/PlayDef.h"
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/headless_pc.h"
#include "support/run_program.h"
#include "support/script.h"
#include "words/Share.h"

// The built data: build/data beside build/tests/unit_tests.
inline std::filesystem::path built_data_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "data";
}

// A phrase as the editor stores it: the text padded with spaces to 80.
inline std::string padded(const std::string& text) {
  return text.size() >= 80 ? text.substr(0, 80) : text + std::string(80 - text.size(), ' ');
}

class PlayPc : public HeadlessPc {
 protected:
  static constexpr int64_t kNoon = 12LL * 60 * 60 * 100;

  void SetUp() override {
    kit::HeadlessOptions options;
    options.start_time_of_day = kNoon;
    start(options);
    dos::set_time_source([] { return kit::machine().time_of_day_hundredths(); });
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    copy_libraries(built_data_dir(), dir_.path());  // a test without them skips itself
    fg_setmode(20);
    fg_mouseini();
    DEF::Handle = fgi_open("PCXLIB2.FGI");
  }
  void TearDown() override {
    if (DEF::Handle) fgi_close(DEF::Handle);
    FGUnit::Free_Font();
    std::filesystem::current_path(old_cwd_);
    dos::set_time_source(nullptr);
    HeadlessPc::TearDown();
  }

  bool have_pictures() const { return std::filesystem::exists(dir_ / "PCXLIB2.FGI"); }
  bool have_fonts() const { return std::filesystem::exists(dir_ / "FONTLIB2.FGI"); }

  // A word file of these phrases (padded as the editor pads them) and hints.
  void word_file(const std::vector<std::string>& phrases, const std::string& name = "BASIC.WRD", bool pad = true) {
    std::string bytes;
    for (size_t k = 0; k < phrases.size(); ++k) {
      bytes += expected::word_record_string(pad ? padded(phrases[k]) : phrases[k], padded("hint " + std::to_string(k)));
    }
    dir_.write(name, bytes);
  }

  // The middle of a letter-grid cell, a button, a zone.
  static std::string at(const Layout::HotSpot& s) { return script::at(s); }
  static std::string click(const Layout::HotSpot& s) { return script::click(s); }
  static std::string click_letter(char ch) {
    for (const auto& c : Layout::Play_Screen::Letter_Grid)
      if (c.ch == ch) return click(c.cell);
    return "";
  }

  // The pointer's track tells which screen is polling.
  int track_top() { return pc().mouse.top; }
  kit::Page page(int n) { return pc().pages[static_cast<size_t>(n)]; }

  TempDir dir_;
  std::filesystem::path old_cwd_;
};
