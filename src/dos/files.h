// The DOS services the game relies on: host files opened, created, read,
// written, sized, closed and deleted, with result codes and no exceptions;
// the read-only attribute; the lock of a game folder; the command line.
// This is the only place that touches host files.
//
// Names are looked up as DOS did, without regard to case: "BASIC.WRD"
// finds a hand-copied "basic.wrd" when no file of the exact name is there.
//
// The game's own files (word files, score cards) are files of records,
// changed only through RecordFile::write: in place, in the file itself (so
// its mode, owner, hard links and a symlink's target stay as they are), and
// safe against the program being killed at any moment. See RecordFile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Result codes, as DOS's IOResult and its extended errors gave them.
enum : int {
  kOk = 0,
  kUnsupported = 1,  // the file system can't do it (a folder that can't be locked)
  kFileNotFound = 2,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kLockViolation = 33,  // another program holds the lock
  kDiskFull = 39,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
};

enum class Access { ReadOnly, ReadWrite };

// Which file a record file is: a journal names it, so that it is never
// applied to another file that took the name (or the inode) since. Not the
// device: the same disk comes back under another number in another port.
struct FileId {
  uint64_t inode = 0, birth = 0;  // birth: ns, 0 where unknown
};

// The name as the host spells it: `name` itself when something of that
// name exists (exact spelling first), else the one entry of its folder that
// matches it ignoring the case of ASCII letters (the first in byte order if
// several do), else `name` unchanged. Only the last part of a path folds.
std::string find_name(std::string_view name);

// The names of the regular files in `folder`, in byte order; none when it
// can't be read.
std::vector<std::string> file_names(std::string_view folder);

// The whole of a file into `bytes`; false when it can't be opened or read.
bool read_whole(std::string_view name, std::string& bytes);

// FNV-1a, 64 bits: a quick fingerprint of bytes (not against tampering).
uint64_t fnv1a64(const void* bytes, size_t count);

// One host file, for reading or for writing new files whole (screenshots,
// text dumps). Moves, never copies; closes itself when destroyed.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file. ReadWrite fails (kAccessDenied) on a file whose
  // owner write bit is clear, even where the host would allow it (root).
  int open(std::string_view name, Access access);
  // Creates the file, or truncates an existing one, for writing.
  int create(std::string_view name);
  int close();
  bool is_open() const { return fd_ >= 0; }

  // Reads up to `count` bytes; `got` is how many arrived (0 at the end).
  int read(void* buffer, size_t count, size_t& got);
  // Writes all `count` bytes, or reports kDiskFull / kDiskWriteError.
  int write(const void* buffer, size_t count);
  int seek(int64_t offset);  // from the start
  int64_t position() const;  // -1 when not open
  int64_t size() const;      // -1 when not open

 private:
  int fd_ = -1;
};

// A file of fixed-size records, opened for reading and writing: the size
// counts whole records only, and a trailing partial record is neither
// counted nor read.
//
// write() changes the bytes it is given in place and nothing else. Before
// the file is touched the new bytes, their place and a checksum go to a
// journal beside it ("<name>.jnl") and are flushed; once the file itself is
// flushed the record is marked done. The journal is made at the first write
// (O_EXCL | O_NOFOLLOW, mode 0600: never through a planted link, never over
// a file that is not ours), kept for the writes that follow, each record
// over the last, and removed by close(). A record is on the disk as done
// before anything it does not cover changes the file (a write without a
// journal, a cut), so it is never applied over a newer change.
//
// open() finishes the write a killed program left in a whole journal and
// drops one of ours that is torn or done, so the file holds either the old
// bytes or the new. A journal is applied only where it is ours (a regular
// file of one link, the running user's, mode 0600), of this very file, and
// whole records the file's format allows; anything else at that name is
// left alone, and the bytes are then written in place without a journal, as
// they are where one can't be made (a folder the player may not write, a
// disk too full for it). A write that fails puts back what it changed and
// reports the code; the file is then as it was.
//
// Cost: a handful of system calls and two flushes a write, whatever the
// size of the file. Nothing reads the whole file, nor the whole of a large
// file at the journal's name.
class RecordFile {
 public:
  // `max_records`: the most a file of this kind holds, so that a journal
  // that would make it larger is not one of ours.
  explicit RecordFile(size_t record_size, int32_t max_records = INT32_MAX)
      : record_size_(record_size), max_records_(max_records) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file for reading and writing (kAccessDenied for a
  // read-only one), finishing or dropping a journal a killed write left.
  // ReadOnly is for tools that only look: nothing on the disk is touched
  // then, a whole journal a killed write left is read as if applied, and
  // write() fails.
  int open(std::string_view name, Access access = Access::ReadWrite);
  // Creates a new empty file (mode 0644 less the umask) and flushes its
  // folder, so the new name survives a power cut. Never replaces anything:
  // a file, a link or a dangling symlink of that name gives kAccessDenied.
  int create(std::string_view name);
  // Closes the file and removes its journal.
  int close();
  bool is_open() const { return fd_ >= 0; }

  int32_t records() const;  // whole records; -1 when not open
  // Record `record` (from 0) into `out` (record_size bytes); kDiskReadError
  // when the file holds no whole record there.
  int read(int32_t record, void* out) const;
  // Writes `count` bytes at byte `offset` (at most the file's size: a write
  // may append but never leaves a gap), kill-safe as described above. The
  // bytes are on the disk when it returns kOk. kAccessDenied when the
  // read-only attribute was set since the file was opened; kDiskFull when
  // there is no room; kDiskWriteError for other failures.
  int write(int64_t offset, const void* bytes, size_t count);
  // Cuts the file to its first `records` records, in place (links, owner
  // and mode kept). For tools that rewrite a whole file: they write the new
  // records over the old, then cut what is left of the old.
  int cut(int32_t records);
  size_t record_size() const { return record_size_; }

 private:
  enum class Logged { Yes, No, Refused };
  int recover();
  int look_ahead();
  int retire_journal();
  Logged write_journal(int64_t offset, const void* bytes, size_t count);
  int64_t whole_size() const;

  size_t record_size_;
  int32_t max_records_;
  int fd_ = -1;
  int journal_fd_ = -1;        // the journal kept open between writes
  bool journal_live_ = false;  // it may hold a record not yet done on the disk
  FileId id_;
  bool writable_ = false;
  std::string path_, journal_;
  // Read-only: the whole journal a killed write left, read as applied.
  int64_t pending_offset_ = 0;
  std::vector<uint8_t> pending_;
};

// True when the file can be opened for reading and writing (which a file
// whose read-only attribute is set cannot).
bool can_open_read_write(std::string_view name);
// The read-only attribute: the owner write bit is clear. False when the
// attributes can't be read (a missing file).
bool read_only(std::string_view name);
// Sets or clears the read-only attribute.
int set_read_only(std::string_view name, bool on);
// Deletes the file, and a journal of it left by a killed program.
int erase(std::string_view name);
// Replaces a whole file that the program alone owns (the libraries it
// installs, its settings) so that a kill at any moment leaves the old
// content or the new: written beside it as "<name>.new" (made with O_EXCL |
// O_NOFOLLOW; a stray one of ours from a kill is removed first, anything
// else of that name stays and the call fails), flushed, renamed over it,
// and the folder flushed. Not for the player's files: a rename replaces
// links and owner (the game's record files use RecordFile::write).
int replace_atomically(std::string_view name, const void* bytes, size_t count);
// The size of the file in bytes, -1 when it can't be read.
int64_t file_size(std::string_view name);

// The lock of a game folder: one program at a time may hold it, so two
// games in one folder never write its files at once. Held until release()
// or the end of the process; nothing is created in the folder.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // kOk, kLockViolation when another program holds it, kUnsupported when
  // the folder's file system refuses locks (some network shares do: then
  // nobody can tell whether another program plays there), or the code of
  // the failure to open the folder.
  int acquire(std::string_view folder);
  void release();

 private:
  int fd_ = -1;
};

// The command line: arguments 1..n of the program.
void set_command_line(int argc, char** argv);
int param_count();
std::string param_str(int index);  // "" when there is no such argument

}  // namespace dos
