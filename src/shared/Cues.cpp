// The six sound cues. The tunes are constants: the player reads them while
// they play.
#include "kit/kit.h"
#include "shared/FGUnit.h"

namespace FGUnit {
namespace {

void Cue(const char* Tune, Integer Ticks) {
  if (Music) fg_musicb(Tune, 1);
  if (Ticks > 0) fg_waitfor(Ticks);
}

}  // namespace

void Key_Click() { Cue("T255 O6 L64 C$", 2); }
void Wrong_Sound() { Cue("T255 O0 L10 CPCPC$", 1); }
void Wrong_Key() { Cue("T255 O0 L10 C$", 1); }
void Won_Song() { Cue("T255 O4 L10 CPPDPEPCPC O3 PB O4 PC O6 PPCPCPC$", 0); }
void Lost_Song() { Cue("T255 O1 L10 APAPAP DDDDDDDDD$", 0); }
void Happy() { Cue("T255 06 L15  CDEFGAB O5 CCCCCC$", 0); }

void Wrong_Sound_Always() {
  bool Was = Music;
  Music = true;
  Wrong_Sound();
  Music = Was;
}

}  // namespace FGUnit
