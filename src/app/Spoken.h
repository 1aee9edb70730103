// What speech says of each graphics screen (Spoken.cpp): the one table of
// descriptions, handed to the speech layer when the player turns it on.
#pragma once

namespace Spoken {

// Turns speech on for this run.
void Start();

}  // namespace Spoken
