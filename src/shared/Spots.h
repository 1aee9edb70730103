// Spots: every graphics screen's hot spots with a label for each, in one
// table made from the Layout numbers, for the aids above the game (the
// keyboard pointer, gamepads, speech). A screen is known by the pointer
// track it sets, so Limit_Pointer describes it to the kit and no screen
// does anything of its own for the aids.
//
// The order of a screen's spots is the order Tab visits them: as a person
// reads the screen, column by column where its buttons stand in columns.
#pragma once

#include <span>

#include "kit/kit.h"
#include "shared/Layout.h"

namespace Spots {

struct Described {
  Layout::Rect track;
  KitScreen screen;
};

// Every described screen state, each with the track that marks it.
std::span<const Described> All();
// The screen whose track this is; null for a track no screen is known by.
const KitScreen* For_Track(const Layout::Rect& Track);

}  // namespace Spots
