// The kit's clock operations over the tick arithmetic of clock.h: the BIOS
// tick count, waiting tick by tick with input kept for later, and the time
// of day the DOS clock reads.
#include "kit/kit.h"

#include "kit/clock.h"
#include "kit/machine.h"

using kit::Machine;
using kit::machine;

namespace kit {

int64_t Machine::ticks() { return static_cast<int64_t>(clock::bios_ticks_at(backend_.now_us())); }

void Machine::wait_ticks(int count) {
  if (count <= 0) return;
  uint64_t target = clock::bios_ticks_at(backend_.now_us()) + static_cast<uint64_t>(count);
  for (;;) {
    HostEvent e;
    // Input that arrives while waiting is kept for later, as the BIOS did.
    while (backend_.poll_event(e, true)) take(e);
    uint64_t here = backend_.now_us();
    uint64_t now = clock::bios_ticks_at(here);
    if (now >= target) return;
    // Sleep to the next tick boundary.
    backend_.sleep_us(clock::bios_tick_start_us(now + 1) - here);
  }
}

int64_t Machine::time_of_day_hundredths() { return start_tod_ + static_cast<int64_t>(backend_.now_us() / 10000); }

}  // namespace kit

int16_t fg_waitfor(int16_t ticks) {
  machine().wait_ticks(ticks);
  return 0;
}

int32_t fg_getclock() { return static_cast<int32_t>(machine().ticks()); }
