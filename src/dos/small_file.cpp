// Small files read whole (see small_file.h), through dos::File, which
// opens regular files only and never waits at the opening.
#include "dos/small_file.h"

namespace dos {

int read_small_file(std::string_view name, std::string& bytes, size_t max_bytes) {
  bytes.clear();
  File file;
  int code = file.open(name, Access::ReadOnly);
  if (code == kFileNotFound) return kFileNotFound;
  if (code != kOk || file.size() < 0 || static_cast<uint64_t>(file.size()) > max_bytes) return kAccessDenied;
  // Read to the end, but never past the cap, whatever the size said.
  char buffer[4096];
  size_t got = 0;
  while ((code = file.read(buffer, sizeof buffer, got)) == kOk && got > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > max_bytes) return kAccessDenied;
  }
  return code == kOk ? kOk : kAccessDenied;
}

}  // namespace dos
