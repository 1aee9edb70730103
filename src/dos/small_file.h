// The program's own small files read whole (the settings file, the window
// state): only a regular file, opened without waiting and read up to a cap,
// so that a FIFO, a device or a link to /dev/zero put where the file should
// be neither stalls the start nor fills the memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dos/files.h"  // the result codes

namespace dos {

// The files read this way are a few hundred bytes; anything past this is
// no file of ours.
inline constexpr size_t kSmallFileMax = 64 * 1024;

// kOk with the file's bytes; kFileNotFound when nothing of that name is
// there (so the defaults stand); kAccessDenied for anything else in its
// place: no regular file, a file larger than `max_bytes`, or one that
// can't be read.
int read_small_file(std::string_view name, std::string& bytes, size_t max_bytes = kSmallFileMax);

}  // namespace dos
