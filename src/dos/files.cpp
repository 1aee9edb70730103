// Host files behind the DOS services: POSIX calls, result codes, no
// exceptions. Record files are written in place behind a small redo journal
// (see files.h), so what a call wrote survives the program being killed at
// any moment, and a file's links, owner and mode are never disturbed.
#include "dos/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace dos {
namespace {

int code_for_errno(int err, int fallback) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ELOOP:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    default:
      return fallback;
  }
}

bool owner_may_write(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The folder part of a path ("." for a bare name) and the last part.
std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of `bytes` at `offset`; the count written so far in `done`.
int write_all_at(int fd, int64_t offset, const uint8_t* bytes, size_t count, size_t& done) {
  done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return code_for_errno(errno, kDiskWriteError);
    if (n == 0) return kDiskWriteError;
    done += static_cast<size_t>(n);
  }
  return kOk;
}

// Reads up to `count` bytes at `offset`; the count read.
size_t read_at(int fd, int64_t offset, uint8_t* out, size_t count) {
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(fd, out + got, count - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

int flush(int fd) {
  while (::fdatasync(fd) != 0) {
    if (errno != EINTR) return code_for_errno(errno, kDiskWriteError);
  }
  return kOk;
}

// ---- the journal --------------------------------------------------------
//
// One redo record: the magic, the file it belongs to (device, inode and
// birth time, so that a new file under a reused inode is not taken for it),
// the offset and count of the bytes, the bytes, and a checksum over all of
// it. Integers least significant byte first.

constexpr char kMagic[8] = {'Z', 'A', 'N', 'T', 'O', 'R', 'J', '1'};
constexpr size_t kHeader = 8 + 8 + 8 + 8 + 8 + 4;
constexpr size_t kChecksum = 8;

void put64(uint8_t* at, uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t get64(const uint8_t* at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  return v;
}

// FNV-1a, 64 bits: enough to tell a whole journal from a torn one.
uint64_t checksum(const uint8_t* bytes, size_t count) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < count; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::string journal_of(const std::string& path) { return path + ".jnl"; }

#ifdef STATX_INO
FileId id_from(const struct statx& sx) {
  FileId id;
  id.device = (static_cast<uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  id.inode = sx.stx_ino;
  if (sx.stx_mask & STATX_BTIME)
    id.birth = static_cast<uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec;
  return id;
}

FileId id_of(int fd) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &sx) != 0) return {};
  return id_from(sx);
}

FileId id_of_path(const std::string& path) {
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0) return {};
  return id_from(sx);
}
#else
// Hosts without statx (the browser build's file system): device and inode
// only; a file made anew in the same place then counts as the same file.
FileId id_from(const struct stat& st) {
  FileId id;
  id.device = static_cast<uint64_t>(st.st_dev);
  id.inode = static_cast<uint64_t>(st.st_ino);
  return id;
}

FileId id_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return id_from(st);
}

FileId id_of_path(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return id_from(st);
}
#endif

enum class JournalKind { None, Foreign, Torn, Stale, Whole };

struct Journal {
  JournalKind kind = JournalKind::None;
  uint64_t offset = 0;
  std::vector<uint8_t> bytes;
};

// Reads the journal at `journal` without following a link. Only a plain
// file with one link can be ours; one that doesn't begin as ours is
// foreign and left alone. An empty one or a short prefix of the magic is
// what a kill right after its creation leaves, if we made it.
Journal read_journal(const std::string& journal, const FileId& id) {
  Journal j;
  int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    j.kind = errno == ENOENT ? JournalKind::None : JournalKind::Foreign;
    return j;
  }
  struct stat st {};
  constexpr int64_t kLargest = 64 << 20;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > kLargest) {
    ::close(fd);
    j.kind = JournalKind::Foreign;
    return j;
  }
  std::vector<uint8_t> all(static_cast<size_t>(st.st_size));
  size_t got = read_at(fd, 0, all.data(), all.size());
  ::close(fd);
  all.resize(got);
  size_t prefix = std::min(all.size(), sizeof kMagic);
  // (An empty journal has no bytes to compare: memcmp must not see its null data.)
  if (prefix > 0 && std::memcmp(all.data(), kMagic, prefix) != 0) {
    j.kind = JournalKind::Foreign;
    return j;
  }
  if (all.size() < kHeader + kChecksum) {
    // Ours only if we could have made it: our user, our mode.
    bool mine = st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600;
    j.kind = mine ? JournalKind::Torn : JournalKind::Foreign;
    return j;
  }
  uint64_t count = 0;
  for (int i = 0; i < 4; ++i) count |= static_cast<uint64_t>(all[40 + static_cast<size_t>(i)]) << (8 * i);
  if (all.size() != kHeader + count + kChecksum ||
      get64(all.data() + kHeader + count) != checksum(all.data(), kHeader + count)) {
    j.kind = JournalKind::Torn;
    return j;
  }
  if (get64(all.data() + 8) != id.device || get64(all.data() + 16) != id.inode || get64(all.data() + 24) != id.birth) {
    j.kind = JournalKind::Stale;  // of a file that is no longer there
    return j;
  }
  j.kind = JournalKind::Whole;
  j.offset = get64(all.data() + 32);
  j.bytes.assign(all.begin() + kHeader, all.begin() + static_cast<std::ptrdiff_t>(kHeader + count));
  return j;
}

// Removes a journal of ours (torn, stale or done); a foreign file stays.
void drop_journal_of(const std::string& path) {
  Journal j = read_journal(journal_of(path), id_of_path(path));
  if (j.kind != JournalKind::None && j.kind != JournalKind::Foreign) ::unlink(journal_of(path).c_str());
}

}  // namespace

std::string find_name(std::string_view name) {
  std::string path(name);
  if (path.empty()) return path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return path;
  std::string folder = folder_of(path);
  size_t slash = path.rfind('/');
  std::string_view last =
      slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return path;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (!ascii_equal_ignoring_case(candidate, last)) continue;
    if (best.empty() || candidate < best) best = candidate;
  }
  ::closedir(dir);
  if (best.empty()) return path;
  return slash == std::string::npos ? best : path.substr(0, slash + 1) + best;
}

// ---- File -----------------------------------------------------------------

File::~File() { close(); }

File::File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

namespace {

// Opens an existing regular file; the descriptor or -code.
int open_existing(const std::string& path, Access access) {
  if (path.empty()) return -kFileNotFound;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -code_for_errno(errno, kFileNotFound);
  if (!S_ISREG(st.st_mode)) return -kAccessDenied;
  // The read-only attribute is the owner write bit, checked explicitly:
  // run as root, the open below would succeed on such a file.
  if (access == Access::ReadWrite && !owner_may_write(st)) return -kAccessDenied;
  int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return -code_for_errno(errno, kAccessDenied);
  // Only now is it known to be the regular file it was (not swapped meanwhile).
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -kAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

int File::open(std::string_view name, Access access) {
  close();
  int fd = open_existing(find_name(name), access);
  if (fd < 0) return -fd;
  fd_ = fd;
  return kOk;
}

int File::create(std::string_view name) {
  close();
  if (name.empty()) return kFileNotFound;
  std::string path = find_name(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !owner_may_write(st)) return kAccessDenied;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return code_for_errno(errno, kAccessDenied);
  fd_ = fd;
  return kOk;
}

int File::close() {
  if (fd_ < 0) return kFileNotOpen;
  ::close(fd_);
  fd_ = -1;
  return kOk;
}

int File::read(void* buffer, size_t count, size_t& got) {
  got = 0;
  if (fd_ < 0) return kFileNotOpen;
  auto* out = static_cast<uint8_t*>(buffer);
  while (got < count) {
    ssize_t n = ::read(fd_, out + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kDiskReadError;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return kOk;
}

int File::write(const void* buffer, size_t count) {
  if (fd_ < 0) return kFileNotOpen;
  const auto* in = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? code_for_errno(errno, kDiskWriteError) : kDiskWriteError;
    done += static_cast<size_t>(n);
  }
  return kOk;
}

int File::seek(int64_t offset) {
  if (fd_ < 0) return kFileNotOpen;
  if (offset < 0 || ::lseek(fd_, offset, SEEK_SET) < 0) return kDiskReadError;
  return kOk;
}

int64_t File::position() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t File::size() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

// ---- RecordFile -------------------------------------------------------------

RecordFile::~RecordFile() { close(); }

int RecordFile::open(std::string_view name, Access access) {
  close();
  std::string path = find_name(name);
  int fd = open_existing(path, access);
  if (fd < 0) return -fd;
  fd_ = fd;
  id_ = id_of(fd);
  path_ = path;
  journal_ = journal_of(path);
  writable_ = access == Access::ReadWrite;
  if (!writable_) return kOk;
  int rc = recover();
  if (rc != kOk) close();
  return rc;
}

int RecordFile::create(std::string_view name) {
  close();
  if (name.empty()) return kFileNotFound;
  std::string path = find_name(name);
  // O_EXCL: nothing of that name is replaced, and no link is followed.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return code_for_errno(errno, kAccessDenied);
  fd_ = fd;
  id_ = id_of(fd);
  path_ = path;
  journal_ = journal_of(path);
  writable_ = true;
  // A journal of a file of this name that is gone can't be this file's.
  drop_journal_of(path);
  flush_folder();
  return kOk;
}

int RecordFile::close() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
  if (fd_ < 0) return kFileNotOpen;
  ::close(fd_);
  fd_ = -1;
  return kOk;
}

int32_t RecordFile::records() const {
  if (fd_ < 0) return -1;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return -1;
  int64_t whole = st.st_size / static_cast<int64_t>(record_size_);
  return whole > INT32_MAX ? INT32_MAX : static_cast<int32_t>(whole);
}

int RecordFile::read(int32_t record, void* out) const {
  if (fd_ < 0) return kFileNotOpen;
  if (record < 0) return kDiskReadError;
  int64_t at = static_cast<int64_t>(record) * static_cast<int64_t>(record_size_);
  size_t got = read_at(fd_, at, static_cast<uint8_t*>(out), record_size_);
  return got == record_size_ ? kOk : kDiskReadError;
}

int RecordFile::cut(int32_t records) {
  if (fd_ < 0) return kFileNotOpen;
  if (!writable_) return kAccessDenied;
  if (records < 0) return kDiskWriteError;
  int64_t length = static_cast<int64_t>(records) * static_cast<int64_t>(record_size_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return kDiskWriteError;
  if (!owner_may_write(st)) return kAccessDenied;
  if (length >= st.st_size) return kOk;
  while (::ftruncate(fd_, length) != 0) {
    if (errno != EINTR) return code_for_errno(errno, kDiskWriteError);
  }
  return flush(fd_);
}

void RecordFile::flush_folder() {
  // Opened once for as long as the file is open: a write then costs one call.
  if (folder_fd_ < 0) folder_fd_ = ::open(folder_of(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ >= 0) ::fsync(folder_fd_);
}

int RecordFile::recover() {
  Journal j = read_journal(journal_, id_);
  switch (j.kind) {
    case JournalKind::None:
    case JournalKind::Foreign:
      return kOk;
    case JournalKind::Torn:
    case JournalKind::Stale:
      // The write it was for never began (torn), or its file is gone.
      ::unlink(journal_.c_str());
      return kOk;
    case JournalKind::Whole:
      break;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return kDiskReadError;
  if (j.offset > static_cast<uint64_t>(st.st_size)) {
    ::unlink(journal_.c_str());  // can't be a write of ours: it would leave a gap
    return kOk;
  }
  // The write the killed program began, done again from the start.
  size_t done = 0;
  int rc = write_all_at(fd_, static_cast<int64_t>(j.offset), j.bytes.data(), j.bytes.size(), done);
  if (rc == kOk) rc = flush(fd_);
  if (rc != kOk) return rc;  // the journal stays for the next open
  ::unlink(journal_.c_str());
  return kOk;
}

bool RecordFile::write_journal(int64_t offset, const void* bytes, size_t count) {
  if (count > UINT32_MAX) return false;
  int fd = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // a folder we may not write, or the name is taken
  std::vector<uint8_t> record(kHeader + count + kChecksum);
  std::memcpy(record.data(), kMagic, sizeof kMagic);
  put64(record.data() + 8, id_.device);
  put64(record.data() + 16, id_.inode);
  put64(record.data() + 24, id_.birth);
  put64(record.data() + 32, static_cast<uint64_t>(offset));
  for (int i = 0; i < 4; ++i) record[40 + static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
  std::memcpy(record.data() + kHeader, bytes, count);
  put64(record.data() + kHeader + count, checksum(record.data(), kHeader + count));
  size_t done = 0;
  bool ok = write_all_at(fd, 0, record.data(), record.size(), done) == kOk && flush(fd) == kOk;
  ::close(fd);
  if (!ok) {
    ::unlink(journal_.c_str());  // a disk too full for it: the write goes on without one
    return false;
  }
  // The journal's name must be on the disk before the file is touched.
  flush_folder();
  return true;
}

int RecordFile::write(int64_t offset, const void* bytes, size_t count) {
  if (fd_ < 0) return kFileNotOpen;
  if (!writable_) return kAccessDenied;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return kDiskWriteError;
  // The attribute may have been set since the file was opened.
  if (!owner_may_write(st)) return kAccessDenied;
  if (offset < 0 || offset > st.st_size) return kDiskWriteError;
  if (count == 0) return kOk;
  const auto* in = static_cast<const uint8_t*>(bytes);

  // What the write covers now, to put back if it fails half way.
  size_t old_count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), st.st_size - offset));
  std::vector<uint8_t> old(old_count);
  if (read_at(fd_, offset, old.data(), old_count) != old_count) return kDiskReadError;

  bool journaled = write_journal(offset, bytes, count);
  size_t done = 0;
  int rc = write_all_at(fd_, offset, in, count, done);
  if (rc == kOk) rc = flush(fd_);
  if (journaled) ::unlink(journal_.c_str());
  if (rc == kOk) return kOk;

  // Failed: the file as it was, the old bytes back and any growth cut off.
  size_t restored = 0;
  write_all_at(fd_, offset, old.data(), std::min(done, old_count), restored);
  if (offset + static_cast<int64_t>(count) > st.st_size) {
    while (::ftruncate(fd_, st.st_size) != 0 && errno == EINTR) {
    }
  }
  flush(fd_);
  return rc;
}

// ---- names, attributes, locks ---------------------------------------------

bool can_open_read_write(std::string_view name) {
  File f;
  return f.open(name, Access::ReadWrite) == kOk;
}

bool read_only(std::string_view name) {
  if (name.empty()) return false;
  struct stat st {};
  if (::stat(find_name(name).c_str(), &st) != 0) return false;
  return !owner_may_write(st);
}

int set_read_only(std::string_view name, bool on) {
  std::string path = find_name(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return code_for_errno(errno, kFileNotFound);
  mode_t mode = st.st_mode & 07777;
  mode = on ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return code_for_errno(errno, kAccessDenied);
  return kOk;
}

int erase(std::string_view name) {
  if (name.empty()) return kFileNotFound;
  std::string path = find_name(name);
  drop_journal_of(path);
  if (::unlink(path.c_str()) != 0) return code_for_errno(errno, kAccessDenied);
  return kOk;
}

int64_t file_size(std::string_view name) {
  if (name.empty()) return -1;
  struct stat st {};
  if (::stat(find_name(name).c_str(), &st) != 0) return -1;
  return st.st_size;
}

int replace_atomically(std::string_view name, const void* bytes, size_t count) {
  if (name.empty()) return kFileNotFound;
  std::string path = find_name(name);
  std::string temp = path + ".new";
  int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST) {
    // A stray of ours is a plain file of our user with one link; a link or
    // someone else's file is never touched.
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid()) {
      ::unlink(temp.c_str());
      fd = ::open(temp.c_str(), flags, 0644);
    }
  }
  if (fd < 0) return code_for_errno(errno, kAccessDenied);
  size_t done = 0;
  int rc = write_all_at(fd, 0, static_cast<const uint8_t*>(bytes), count, done);
  if (rc == kOk) rc = flush(fd);
  ::close(fd);
  if (rc == kOk && ::rename(temp.c_str(), path.c_str()) != 0) rc = code_for_errno(errno, kDiskWriteError);
  if (rc != kOk) {
    ::unlink(temp.c_str());
    return rc;
  }
  int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return kOk;
}

int FolderLock::acquire(std::string_view folder) {
  release();
  std::string path = folder.empty() ? std::string(".") : std::string(folder);
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return code_for_errno(errno, kFileNotFound);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno;
    if (err == EWOULDBLOCK) {
      ::close(fd);
      return kLockViolation;
    }
    break;  // no locks on this file system: go on without one
  }
  fd_ = fd;
  return kOk;
}

void FolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

namespace {
std::vector<std::string>& arguments() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

void set_command_line(int argc, char** argv) {
  arguments().clear();
  for (int i = 1; i < argc; ++i) arguments().emplace_back(argv[i]);
}

int param_count() { return static_cast<int>(arguments().size()); }

std::string param_str(int index) {
  if (index < 1 || index > param_count()) return {};
  return arguments()[static_cast<size_t>(index - 1)];
}

}  // namespace dos
