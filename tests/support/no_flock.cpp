// A file system that refuses locks, as some network shares do: preloaded
// into the real program by tests (LD_PRELOAD), every flock fails with
// ENOLCK.
#include <cerrno>

extern "C" int flock(int, int) {
  errno = ENOLCK;
  return -1;
}
