// Steps of the headless script language that tests write: the pointer to
// the middle of a hot spot, a click there, a shot. The places come from the
// screen's rectangle; where a test is about the rectangle's own numbers it
// writes them out itself.
#pragma once

#include <string>

#include "shared/Layout.h"

namespace script {

// "X Y" of the middle of a hot spot.
inline std::string at(const Layout::HotSpot& s) {
  return std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2);
}
inline std::string move(const Layout::HotSpot& s) { return "move " + at(s) + "\n"; }
inline std::string click(const Layout::HotSpot& s) { return "click " + at(s) + "\n"; }
inline std::string shot(const std::string& name) { return "shot " + name + ".png\n"; }

}  // namespace script
