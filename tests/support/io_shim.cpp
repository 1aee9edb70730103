/* Loaded with LD_PRELOAD into the real program or tool by the tests, never
 * shipped: counts the calls that change files inside one folder, and at a
 * chosen one makes it fail or kills the process, or records them all with
 * their bytes, as a power cut's states are built from.
 *
 *   ZANTOR_IO_DIR      the folder (absolute); calls elsewhere are not seen
 *   ZANTOR_IO_FAIL_AT  the Nth counted call fails (from 1), not made
 *   ZANTOR_IO_ERRNO    with this errno (EIO by default)
 *   ZANTOR_IO_KILL_AT  the process is killed with SIGKILL before the Nth
 *   ZANTOR_IO_LOG      every counted call made, one line each, appended:
 *                        <n> <call> <path> [<number>] [<hex bytes>]
 *                      (a failed one as "<n> failed <call> <path>")
 *
 * Counted: open (any flags), write and pwrite, fsync and fdatasync,
 * ftruncate, rename, unlink, mkdir and close, of paths inside the folder
 * and of descriptors opened on them. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// Stands in front of the C library's file calls and passes each on by raw system call, after
// turning its path or descriptor into an absolute path and checking that against one folder. A
// call outside the folder goes straight through. One inside takes the next number, may be failed
// or killed at that number, and is then made and logged with its real result. The table from
// descriptor to path, filled by open and emptied by close, is what lets write, fsync and ftruncate
// be recognised, since they carry no path.
enum { kMaxFds = 4096 };

// Indexed by descriptor: a strdup'd absolute path owned by this table, or NULL for a descriptor
// that isn't watched. Descriptors from 4096 up are never entered, so calls on them pass uncounted.
static char* fd_path[kMaxFds];
static const char* folder;
static size_t folder_len;
// Zero in fail_at or kill_at means that switch is off, as numbering starts at 1.
static long fail_at, kill_at, counted;
static int fail_errno = EIO;
static int log_fd = -1;

// Run from seen_path and seen_fd, so the settings are read at the first intercepted call,
// whichever that is. Later changes to the environment have no effect.
static void setup(void) {
  static int done;
  if (done) return;
  done = 1;
  folder = getenv("ZANTOR_IO_DIR");
  folder_len = folder ? strlen(folder) : 0;
  const char* v;
  if ((v = getenv("ZANTOR_IO_FAIL_AT"))) fail_at = atol(v);
  if ((v = getenv("ZANTOR_IO_KILL_AT"))) kill_at = atol(v);
  if ((v = getenv("ZANTOR_IO_ERRNO"))) fail_errno = atoi(v);
  // Opened by raw system call, so the log gets no entry in fd_path and its own writes are never
  // counted, even if it lies in the watched folder. O_APPEND lets several runs add to one log.
  if ((v = getenv("ZANTOR_IO_LOG")))
    log_fd = (int)syscall(SYS_openat, AT_FDCWD, v, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

/* The absolute form of `path` (relative to the working folder or to a
 * descriptor's folder), into `out`. */
static void absolute(int dirfd, const char* path, char* out, size_t size) {
  // Textual only: leading "./" is dropped and "." becomes the base folder, but ".." and symbolic
  // links stay as written. With base /t/g, "./a" gives /t/g/a and "." gives /t/g.
  if (path[0] == '/') {
    snprintf(out, size, "%s", path);
    return;
  }
  char base[PATH_MAX] = "";
  if (dirfd != AT_FDCWD && dirfd >= 0 && dirfd < kMaxFds && fd_path[dirfd]) {
    snprintf(base, sizeof base, "%s", fd_path[dirfd]);
  } else if (!getcwd(base, sizeof base)) {
    base[0] = 0;
  }
  const char* rest = path;
  while (rest[0] == '.' && rest[1] == '/') rest += 2;
  if (strcmp(rest, ".") == 0) rest = "";
  snprintf(out, size, "%s%s%s", base, rest[0] ? "/" : "", rest);
}

static int inside(const char* abs) {
  // The character after the prefix must end the path or be a slash: with folder /t/g, /t/g and
  // /t/g/a match but /t/gx doesn't. The folder must therefore be given without a trailing slash.
  return folder_len > 0 && strncmp(abs, folder, folder_len) == 0 && (abs[folder_len] == '/' || abs[folder_len] == 0);
}

static void say(const char* text, size_t n) {
  if (log_fd >= 0) syscall(SYS_write, log_fd, text, n);
}

// A negative `number` is left out of the line, while 0 is printed, so a truncation to nothing
// still shows its length. `bytes` are written only for a call that succeeded.
static void log_call(const char* call, const char* path, long long number, const void* bytes, size_t count, int ok) {
  if (log_fd < 0) return;
  char head[PATH_MAX * 2 + 96];
  int n = snprintf(head, sizeof head, "%ld %s%s %s", counted, ok ? "" : "failed ", call, path);
  if (n < 0 || (size_t)n >= sizeof head) return;
  if (number >= 0) n += snprintf(head + n, sizeof head - (size_t)n, " %lld", number);
  say(head, (size_t)n);
  if (bytes && ok) {
    static const char hex[] = "0123456789abcdef";
    char chunk[1024];
    size_t at = 0;
    chunk[at++] = ' ';
    for (size_t i = 0; i < count; ++i) {
      unsigned char b = (static_cast<const unsigned char*>(bytes))[i];
      chunk[at++] = hex[b >> 4];
      chunk[at++] = hex[b & 15];
      // Flushes while a whole pair still fits. The leading space makes the first chunk 1023
      // characters, later ones 1022, so each full chunk carries 511 bytes.
      if (at + 2 >= sizeof chunk) {
        say(chunk, at);
        at = 0;
      }
    }
    say(chunk, at);
  }
  say("\n", 1);
}

/* Called before a counted call: 1 when it is to fail. Kills at its turn. */
static int next_call(void) {
  ++counted;
  // Comes before both the call and its log line: with kill_at 3, the log ends at call 2. SIGKILL
  // can't be handled, so no exit handler runs and no buffered output is flushed. It wins over a
  // failure set for the same number.
  if (kill_at > 0 && counted == kill_at) kill(getpid(), SIGKILL);
  return fail_at > 0 && counted == fail_at;
}

// `abs` must hold PATH_MAX bytes; it is filled even when the answer is 0, except for a null path.
static int seen_path(int dirfd, const char* path, char* abs) {
  setup();
  if (!path) return 0;
  absolute(dirfd, path, abs, PATH_MAX);
  return inside(abs);
}

// The returned path still belongs to fd_path; callers must not free it.
static const char* seen_fd(int fd) {
  setup();
  return fd >= 0 && fd < kMaxFds ? fd_path[fd] : NULL;
}

static int track_open(int fd, const char* abs, int flags) {
  if (fd >= 0 && fd < kMaxFds) {
    free(fd_path[fd]);
    fd_path[fd] = strdup(abs);
  }
  // Names the log entry by what the open may do to the file: O_CREAT with O_EXCL is "create", with
  // O_TRUNC "create-trunc". An open failed on purpose never gets here and is logged as plain
  // "open".
  log_call((flags & O_CREAT)   ? ((flags & O_EXCL)    ? "create"
                                  : (flags & O_TRUNC) ? "create-trunc"
                                                      : "open-create")
           : (flags & O_TRUNC) ? "open-trunc"
                               : "open",
           abs, -1, NULL, 0, fd >= 0);
  return fd;
}

static int do_openat(int dirfd, const char* path, int flags, mode_t mode) {
  char abs[PATH_MAX];
  if (!seen_path(dirfd, path, abs)) return (int)syscall(SYS_openat, dirfd, path, flags, mode);
  if (next_call()) {
    log_call("open", abs, -1, NULL, 0, 0);
    errno = fail_errno;
    return -1;
  }
  return track_open((int)syscall(SYS_openat, dirfd, path, flags, mode), abs, flags);
}

// A macro because va_start has to run in the variadic function itself. The mode is read only when
// the flags call for one, as otherwise the caller passed none.
#define MODE_ARG                         \
  mode_t mode = 0;                       \
  if (flags & (O_CREAT | O_TMPFILE)) {   \
    va_list ap;                          \
    va_start(ap, flags);                 \
    mode = (mode_t)va_arg(ap, unsigned); \
    va_end(ap);                          \
  }

extern "C" {

int open(const char* path, int flags, ...) {
  MODE_ARG
  return do_openat(AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  MODE_ARG
  return do_openat(AT_FDCWD, path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
  MODE_ARG
  return do_openat(dirfd, path, flags, mode);
}
int openat64(int dirfd, const char* path, int flags, ...) {
  MODE_ARG
  return do_openat(dirfd, path, flags, mode);
}
// The C library's fortified headers turn a two-argument open into these, so they need catching
// too; there is no mode to pass on.
int __open_2(const char* path, int flags) { return do_openat(AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return do_openat(AT_FDCWD, path, flags, 0); }
int creat(const char* path, mode_t mode) { return do_openat(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode); }

static ssize_t do_write(int fd, const void* bytes, size_t count, off_t offset, int positioned) {
  const char* path = seen_fd(fd);
  if (!path) {
    return positioned ? (ssize_t)syscall(SYS_pwrite64, fd, bytes, count, offset)
                      : (ssize_t)syscall(SYS_write, fd, bytes, count);
  }
  if (next_call()) {
    log_call(positioned ? "pwrite" : "write", path, -1, NULL, 0, 0);
    errno = fail_errno;
    return -1;
  }
  // Read before writing, because the write moves the position. Plain writes can then be logged as
  // pwrite with an offset: two 4-byte writes to a new file appear at 0 and 4.
  off_t at = positioned ? offset : lseek(fd, 0, SEEK_CUR);
  ssize_t n = positioned ? (ssize_t)syscall(SYS_pwrite64, fd, bytes, count, offset)
                         : (ssize_t)syscall(SYS_write, fd, bytes, count);
  // Logs the bytes really written, not those asked for: a write of 100 that returns 40 records 40.
  log_call("pwrite", path, (long long)at, bytes, n > 0 ? (size_t)n : 0, n >= 0);
  return n;
}

ssize_t write(int fd, const void* bytes, size_t count) { return do_write(fd, bytes, count, 0, 0); }
ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) { return do_write(fd, bytes, count, offset, 1); }
ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
  return do_write(fd, bytes, count, offset, 1);
}

// `arg` below zero means the call takes only the descriptor, as with fsync; ftruncate passes its
// length there.
static int fd_call(int fd, const char* call, long sysno, long long arg) {
  const char* path = seen_fd(fd);
  if (!path) return arg >= 0 ? (int)syscall(sysno, fd, arg) : (int)syscall(sysno, fd);
  if (next_call()) {
    log_call(call, path, -1, NULL, 0, 0);
    errno = fail_errno;
    return -1;
  }
  int rc = arg >= 0 ? (int)syscall(sysno, fd, arg) : (int)syscall(sysno, fd);
  log_call(call, path, arg, NULL, 0, rc == 0);
  return rc;
}

int fsync(int fd) { return fd_call(fd, "fsync", SYS_fsync, -1); }
int fdatasync(int fd) { return fd_call(fd, "fdatasync", SYS_fdatasync, -1); }
int ftruncate(int fd, off_t length) { return fd_call(fd, "ftruncate", SYS_ftruncate, (long long)length); }
int ftruncate64(int fd, off_t length) { return fd_call(fd, "ftruncate", SYS_ftruncate, (long long)length); }

int close(int fd) {
  const char* path = seen_fd(fd);
  if (!path) return (int)syscall(SYS_close, fd);
  int fail = next_call();
  // The entry is cleared before the descriptor is released, as the number can be reused at once.
  // The path is held for the log line and freed after it.
  char* held = fd_path[fd];
  fd_path[fd] = NULL;
  // Closed either way, as the host does even when it reports an error.
  int rc = (int)syscall(SYS_close, fd);
  log_call("close", held, -1, NULL, 0, !fail && rc == 0);
  free(held);
  if (fail) {
    errno = fail_errno;
    return -1;
  }
  return rc;
}

// `run` makes the real call, and `arg` carries its flags or mode, so unlink, rmdir and mkdir share
// one path for counting, failing and logging.
static int path_call(int dirfd, const char* path, const char* call, int (*run)(int, const char*, long), long arg) {
  char abs[PATH_MAX];
  if (!seen_path(dirfd, path, abs)) return run(dirfd, path, arg);
  if (next_call()) {
    log_call(call, abs, -1, NULL, 0, 0);
    errno = fail_errno;
    return -1;
  }
  int rc = run(dirfd, path, arg);
  log_call(call, abs, -1, NULL, 0, rc == 0);
  return rc;
}

static int run_unlink(int dirfd, const char* path, long flags) {
  return (int)syscall(SYS_unlinkat, dirfd, path, (int)flags);
}
static int run_mkdir(int dirfd, const char* path, long mode) {
  return (int)syscall(SYS_mkdirat, dirfd, path, (mode_t)mode);
}

int unlink(const char* path) { return path_call(AT_FDCWD, path, "unlink", run_unlink, 0); }
int unlinkat(int dirfd, const char* path, int flags) {
  return path_call(dirfd, path, (flags & AT_REMOVEDIR) ? "rmdir" : "unlink", run_unlink, flags);
}
int rmdir(const char* path) { return path_call(AT_FDCWD, path, "rmdir", run_unlink, AT_REMOVEDIR); }
int mkdir(const char* path, mode_t mode) { return path_call(AT_FDCWD, path, "mkdir", run_mkdir, mode); }
int mkdirat(int dirfd, const char* path, mode_t mode) { return path_call(dirfd, path, "mkdir", run_mkdir, mode); }

static int do_rename(int olddir, const char* from, int newdir, const char* to, unsigned flags) {
  char a[PATH_MAX], b[PATH_MAX];
  int seen = seen_path(olddir, from, a);
  // seen_path stands first so that it runs even when the source already matched; otherwise `b`
  // would be logged unfilled. A rename counts once if either end is in the folder.
  seen = seen_path(newdir, to, b) || seen;
  if (!seen) return (int)syscall(SYS_renameat2, olddir, from, newdir, to, flags);
  if (next_call()) {
    log_call("rename", a, -1, NULL, 0, 0);
    errno = fail_errno;
    return -1;
  }
  int rc = (int)syscall(SYS_renameat2, olddir, from, newdir, to, flags);
  // log_call takes a single path, so a successful rename writes its own line with both. A failed
  // one names only the source.
  if (rc == 0 && log_fd >= 0) {
    char line[PATH_MAX * 2 + 64];
    int n = snprintf(line, sizeof line, "%ld rename %s %s\n", counted, a, b);
    if (n > 0 && (size_t)n < sizeof line) say(line, (size_t)n);
  } else {
    log_call("rename", a, -1, NULL, 0, 0);
  }
  return rc;
}

int rename(const char* from, const char* to) { return do_rename(AT_FDCWD, from, AT_FDCWD, to, 0); }
int renameat(int od, const char* from, int nd, const char* to) { return do_rename(od, from, nd, to, 0); }
int renameat2(int od, const char* from, int nd, const char* to, unsigned flags) {
  return do_rename(od, from, nd, to, flags);
}

}  // extern "C"
