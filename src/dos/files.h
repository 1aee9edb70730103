// The DOS services the game relies on: host files opened, created, read,
// written, positioned, sized, closed and deleted, with result codes and no
// exceptions; the read-only attribute; the command line. Every write reaches
// the file before the call returns, so a killed program loses nothing that
// was written. This is the only place that touches host files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// Result codes, as DOS's IOResult gave them.
enum : int {
  kOk = 0,
  kFileNotFound = 2,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
};

enum class Access { ReadOnly, ReadWrite };

// One host file. Moves, never copies; closes itself when destroyed.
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
  // Creates the file, or truncates an existing one, for reading and writing.
  int create(std::string_view name);
  int close();
  bool is_open() const { return fd_ >= 0; }

  // Reads up to `count` bytes; `got` is how many arrived (0 at the end).
  int read(void* buffer, size_t count, size_t& got);
  // Writes all `count` bytes, or reports kDiskWriteError.
  int write(const void* buffer, size_t count);
  int seek(int64_t offset);           // from the start
  int seek_relative(int64_t offset);  // from where the file stands
  int64_t position() const;           // -1 when not open
  int64_t size() const;               // -1 when not open
  int truncate(int64_t length);

 private:
  int fd_ = -1;
};

// A file of fixed-size records, as a typed file of records is used: the
// size counts whole records only, and a trailing partial record is neither
// counted nor read.
class RecordFile {
 public:
  explicit RecordFile(size_t record_size) : record_size_(record_size) {}
  // Read-write, as the game opens its files; ReadOnly for tools that only look.
  int open(std::string_view name, Access access = Access::ReadWrite) { return file_.open(name, access); }
  int create(std::string_view name) { return file_.create(name); }
  int close() { return file_.close(); }
  bool is_open() const { return file_.is_open(); }

  int32_t records() const;      // whole records in the file; -1 when not open
  int seek(int32_t record);     // position before record `record` (0-based)
  int read(void* record);       // one whole record, else kDiskReadError
  int write(const void* record);
  size_t record_size() const { return record_size_; }

 private:
  size_t record_size_;
  File file_;
};

// True when the file can be opened for reading and writing (which a file
// whose read-only attribute is set cannot).
bool can_open_read_write(std::string_view name);
// The read-only attribute: the owner write bit is clear. False when the
// attributes can't be read (a missing file).
bool read_only(std::string_view name);
// Sets or clears the read-only attribute.
int set_read_only(std::string_view name, bool on);
int erase(std::string_view name);
// Replaces the whole file with `bytes` so that a kill at any moment leaves
// either the old content or the new, never a mix: written beside it,
// flushed, then renamed over it.
int replace_atomically(std::string_view name, const void* bytes, size_t count);

// The command line: arguments 1..n of the program.
void set_command_line(int argc, char** argv);
int param_count();
std::string param_str(int index);  // "" when there is no such argument

}  // namespace dos
