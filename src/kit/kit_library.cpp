// The kit's library and picture operations over the formats in
// src/resources. (Placeholder until the formats land.)
#include "kit/kit.h"
#include "kit/machine.h"

using kit::machine;

// Takes the lowest free slot and returns its index plus one: slot 0 gives handle 1, leaving 0 for
// a full table or a failed open.
int16_t fgi_open(PText name) {
  kit::Machine& m = machine();
  for (int i = 0; i < kit::kLibraryHandles; ++i) {
    if (m.libraries[static_cast<size_t>(i)]) continue;
    auto lib = std::make_unique<kit::Library>();
    // The slot is filled only after this succeeds, so a failure leaves it free.
    if (lib->file.open(name.zero_terminated(), dos::Access::ReadOnly) != dos::kOk) return 0;
    m.libraries[static_cast<size_t>(i)] = std::move(lib);
    return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int16_t fgi_close(int16_t handle) {
  kit::Machine& m = machine();
  // library() gives null for a handle out of range or already closed, so a second close does
  // nothing.
  if (m.library(handle)) m.libraries[static_cast<size_t>(handle - 1)].reset();
  return 0;
}

int32_t fgi_filesize(PText, int16_t) { return -2; }
int16_t fgi_readnext(uint8_t*, uint16_t, int16_t) { return -2; }
int16_t fgi_display(PText, int16_t, int16_t) { return -2; }
int16_t fg_display_pcx(int16_t, int16_t) { return 2; }
int16_t fg_display_prf(int16_t, int16_t, int16_t) { return 0; }
int16_t fg_display_gif(int16_t, int16_t) { return 2; }
