// The read-only warning: "FLOPPY.PCX", shaken five times, until a key or a
// button. The pointer stays hidden; the word-file menu shows it again.
#include "kit/kit.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "words/Warnings.h"

namespace Edit {

void Warning() {
  fg_mousevis(0);
  fg_move(0, 0);
  fgi_display("FLOPPY.PCX", 0, DEF::Handle);
  // The picture jumps up three rows and back, a clock tick each way.
  for (int Shake = 0; Shake < 5; ++Shake) {
    fg_pan(0, 3);
    fg_waitfor(1);
    fg_pan(0, 0);
    fg_waitfor(1);
  }
  FGUnit::Wait();
  FGUnit::Key_Click();
}

}  // namespace Edit
