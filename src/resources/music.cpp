// Placeholder player until the music strings land: plays nothing.
#include "resources/music.h"

namespace resources {

int note_frequency(int, int) { return 0; }
bool TunePlayer::start(PText, int) { return false; }
void TunePlayer::tick() {}
void TunePlayer::stop() { playing_.store(false, std::memory_order_release); }
uint32_t TunePlayer::frequency() const { return 0; }

}  // namespace resources
