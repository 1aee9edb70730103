// The kit's speaker operations: a tune started in the background on the
// Machine's player, which the backend advances (backend.h), and whether one
// plays.
#include "kit/kit.h"

#include "kit/machine.h"

using kit::Machine;
using kit::machine;

int16_t fg_musicb(PText music, int16_t count) {
  Machine& m = machine();
  if (count == 0 || m.backend().tune_busy(m.tune)) return 0;
  if (m.tune.start(music, count)) m.backend().tune_started(m.tune);
  return 0;
}

int16_t fg_playing() { return machine().tune.playing() ? 1 : 0; }
