// A whole game played with the keyboard pointer on and no mouse, as the
// steps a player's keys make: from the main menu through the name, the
// configure menu (level 8), a puzzle of "bad fig" won with two vowels
// bought, the next-puzzle dialog's No and the score board, back to the main
// menu and out by its leave dialog. The headless script and the window's
// real key events are both written from these steps.
#pragma once

#include <string>
#include <vector>

struct KeyStep {
  enum class Kind { Key, Type, Pause };
  Kind kind;
  std::string what;  // Key: a script key name ("Tab", "Shift+Tab"); Type: text
};

inline const std::string kKeyboardGamePhrase = "bad fig";

inline std::vector<KeyStep> keyboard_game() {
  using K = KeyStep::Kind;
  std::vector<KeyStep> s;
  auto key = [&](const std::string& k, int n = 1) {
    for (int i = 0; i < n; ++i) s.push_back({K::Key, k});
  };
  auto pause = [&] { s.push_back({K::Pause, ""}); };
  key("Tab");  // Play
  key("Space");
  pause();
  s.push_back({K::Type, "Ann"});
  key("Enter");
  pause();
  key("Tab");  // level 1
  key("Down", 7);
  key("Space");
  key("Tab", 11);  // PLAY
  key("Space");
  pause();
  s.push_back({K::Type, "bdfg"});
  key("Shift+Tab", 2);  // buy a vowel
  key("Space");
  pause();
  key("Space");  // the panel opens on A
  pause();
  key("Shift+Tab", 2);
  key("Space");
  pause();
  key("Tab", 2);  // I
  key("Space");
  pause();
  key("Right");  // the next-puzzle dialog opens on Yes
  key("Space");
  pause();
  key("Shift+Tab");  // the score board's LEAVE
  key("Space");
  pause();
  key("Shift+Tab");  // the main menu's LEAVE
  key("Space");
  pause();
  key("Tab");  // Y
  key("Space");
  return s;
}

// The same game by a gamepad's buttons alone (the headless script's names):
// the shoulders for Tab and Shift+Tab, the d-pad for the arrows, A for
// Space, and for the name the grid of letters can't type: A (Enter) takes a
// random name.
inline std::string gamepad_game_script() {
  std::string out;
  for (const KeyStep& k : keyboard_game()) {
    if (k.kind == KeyStep::Kind::Pause) out += "wait 18\n";
    if (k.kind == KeyStep::Kind::Type && k.what == "bdfg") {
      // From the pointer's start: b, then d, f and g along the grid, then
      // back from g (fifth) past the grid's start to the vowel button.
      out += "key PadNext\nkey PadA\nkey PadNext\nkey PadNext\nkey PadA\nkey PadNext\nkey PadA\n";
      out += "key PadNext\nkey PadA\n";
      for (int i = 0; i < 4; ++i) out += "key PadPrevious\n";
      continue;
    }
    if (k.kind != KeyStep::Kind::Key) continue;
    const std::string& w = k.what;
    out += "key " +
           std::string(w == "Tab"                     ? "PadNext"
                       : w == "Shift+Tab"             ? "PadPrevious"
                       : w == "Space" || w == "Enter" ? "PadA"
                                                      : "Pad" + w) +
           "\n";
  }
  return out;
}

// As a headless script: each pause lets a few clock ticks pass.
inline std::string keyboard_game_script() {
  std::string out;
  for (const KeyStep& k : keyboard_game()) {
    if (k.kind == KeyStep::Kind::Key) out += "key " + k.what + "\n";
    if (k.kind == KeyStep::Kind::Type) out += "type " + k.what + "\n";
    if (k.kind == KeyStep::Kind::Pause) out += "wait 18\n";
  }
  return out;
}
