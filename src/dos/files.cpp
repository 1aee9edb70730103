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
// One redo record: the magic, a field kept at 0 (it held the device, which
// a disk changes when it comes back in another port), the file it belongs
// to (inode and birth time, so that a new file under a reused inode is not
// taken for it), the offset and count of the bytes, the bytes, and a
// checksum over all of it. Integers least significant byte first. A record
// that has been written to its file is marked done by zeroing its magic.

constexpr char kMagic[8] = {'Z', 'A', 'N', 'T', 'O', 'R', 'J', '1'};
constexpr uint8_t kDone[sizeof kMagic] = {};  // over the magic: the record is done
constexpr size_t kHeader = 8 + 8 + 8 + 8 + 8 + 4;
constexpr size_t kChecksum = 8;
// No write of ours is larger: a whole word file of the most records.
constexpr uint64_t kLargestRecord = 64u << 20;

void put64(uint8_t* at, uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t get64(const uint8_t* at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  return v;
}

// Enough to tell a whole journal from a torn one.
uint64_t checksum(const uint8_t* bytes, size_t count) { return fnv1a64(bytes, count); }

std::string journal_of(const std::string& path) { return path + ".jnl"; }

#ifdef STATX_INO
FileId id_from(const struct statx& sx) {
  FileId id;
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
// Hosts without statx (the browser build's file system): the inode only;
// a file made anew in the same place then counts as the same file.
FileId id_from(const struct stat& st) {
  FileId id;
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

// None: nothing of that name. Foreign: not ours to apply or remove.
// Dropped: ours, and never to be applied (torn, done, of another file, or
// not a write we could have made). Whole: to be applied.
enum class JournalKind { None, Foreign, Dropped, Whole };

struct Journal {
  JournalKind kind = JournalKind::None;
  uint64_t offset = 0;
  std::vector<uint8_t> bytes;
};

// What the file of a journal allows a write to be: whole records, no gap
// past its end, no more records than its format holds.
struct RecordShape {
  size_t record_size;
  int32_t max_records;
  int64_t size;  // the file's size now
};

RecordShape shape_of(int fd, size_t record_size, int32_t max_records) {
  struct stat st {};
  int64_t size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  return {record_size, max_records, size};
}

// A journal can be ours only if we could have made it: a plain file of one
// link (never followed through a link), the running user's, mode 0600.
bool could_be_ours(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600;
}

// Reads the journal at `journal` for the file `id`: the header first, so a
// large stray file costs a few bytes, then the bytes it announces.
Journal read_journal(const std::string& journal, const FileId& id, const RecordShape& shape) {
  Journal j;
  int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    j.kind = errno == ENOENT ? JournalKind::None : JournalKind::Foreign;
    return j;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !could_be_ours(st)) {
    ::close(fd);
    j.kind = JournalKind::Foreign;
    return j;
  }
  j.kind = JournalKind::Dropped;
  uint8_t header[kHeader];
  if (read_at(fd, 0, header, kHeader) != kHeader || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    ::close(fd);
    return j;  // torn before its header was whole, or done
  }
  uint64_t offset = get64(header + 32);
  uint64_t count = 0;
  for (int i = 0; i < 4; ++i) count |= static_cast<uint64_t>(header[40 + i]) << (8 * i);
  const uint64_t record = shape.record_size;
  const uint64_t whole_end = static_cast<uint64_t>(shape.size) / record * record;
  bool fits = count > 0 && count <= kLargestRecord && offset % record == 0 && count % record == 0 &&
              offset <= whole_end && (offset + count) / record <= static_cast<uint64_t>(shape.max_records) &&
              static_cast<uint64_t>(st.st_size) >= kHeader + count + kChecksum;
  if (!fits || get64(header + 16) != id.inode || get64(header + 24) != id.birth) {
    ::close(fd);
    return j;
  }
  std::vector<uint8_t> all(kHeader + count + kChecksum);
  std::memcpy(all.data(), header, kHeader);
  size_t rest = all.size() - kHeader;
  bool read_whole = read_at(fd, kHeader, all.data() + kHeader, rest) == rest;
  ::close(fd);
  if (!read_whole || get64(all.data() + kHeader + count) != checksum(all.data(), kHeader + count)) return j;
  j.kind = JournalKind::Whole;
  j.offset = offset;
  j.bytes.assign(all.begin() + kHeader, all.begin() + static_cast<std::ptrdiff_t>(kHeader + count));
  return j;
}

// Removes a journal of ours that can't be applied to the file now at
// `path` (any, when there is no such file); a foreign file stays.
void drop_journal_of(const std::string& path) {
  const std::string journal = journal_of(path);
  const RecordShape none{1, 0, 0};  // no write fits it: every journal of ours is dropped
  if (read_journal(journal, id_of_path(path), none).kind == JournalKind::Dropped) ::unlink(journal.c_str());
}

int flush_folder_of(const std::string& path) {
  int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return code_for_errno(errno, kDiskWriteError);
  int rc = ::fsync(dir) == 0 ? kOk : code_for_errno(errno, kDiskWriteError);
  ::close(dir);
  return rc;
}

}  // namespace

uint64_t fnv1a64(const void* bytes, size_t count) {
  const auto* b = static_cast<const uint8_t*>(bytes);
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < count; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<std::string> file_names(std::string_view folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(std::string(folder).c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string path = std::string(folder) + "/" + entry->d_name;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool read_whole(std::string_view name, std::string& bytes) {
  File file;
  if (file.open(name, Access::ReadOnly) != kOk) return false;
  bytes.clear();
  char buffer[65536];
  size_t got = 0;
  int code = kOk;
  while ((code = file.read(buffer, sizeof buffer, got)) == kOk && got > 0) bytes.append(buffer, got);
  return code == kOk;
}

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
  int rc = writable_ ? recover() : look_ahead();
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
  flush_folder_of(path);
  return kOk;
}

int RecordFile::close() {
  // Done with for good: marked so on the disk, then its name removed (if it
  // is still ours: the folder may have been changed meanwhile).
  retire_journal();
  if (journal_fd_ >= 0) {
    struct stat held {};
    struct stat named {};
    bool same = ::fstat(journal_fd_, &held) == 0 && ::lstat(journal_.c_str(), &named) == 0 &&
                held.st_ino == named.st_ino && held.st_dev == named.st_dev;
    ::close(journal_fd_);
    journal_fd_ = -1;
    if (same) ::unlink(journal_.c_str());
  }
  journal_live_ = false;
  pending_offset_ = 0;
  pending_.clear();
  if (fd_ < 0) return kFileNotOpen;
  ::close(fd_);
  fd_ = -1;
  return kOk;
}

int64_t RecordFile::whole_size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  int64_t end = st.st_size / static_cast<int64_t>(record_size_) * static_cast<int64_t>(record_size_);
  int64_t pending_end = pending_offset_ + static_cast<int64_t>(pending_.size());
  return pending_.empty() ? end : std::max(end, pending_end);
}

int32_t RecordFile::records() const {
  int64_t size = whole_size();
  if (size < 0) return -1;
  int64_t whole = size / static_cast<int64_t>(record_size_);
  return whole > INT32_MAX ? INT32_MAX : static_cast<int32_t>(whole);
}

int RecordFile::read(int32_t record, void* out) const {
  if (fd_ < 0) return kFileNotOpen;
  if (record < 0) return kDiskReadError;
  int64_t at = static_cast<int64_t>(record) * static_cast<int64_t>(record_size_);
  int64_t in_pending = at - pending_offset_;
  if (!pending_.empty() && in_pending >= 0 && in_pending < static_cast<int64_t>(pending_.size())) {
    std::memcpy(out, pending_.data() + in_pending, record_size_);
    return kOk;
  }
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
  // The journal covers the bytes the cut removes: replayed after it, it
  // would bring them back. So it is done with, on the disk, first.
  if (int rc = retire_journal(); rc != kOk) return rc;
  while (::ftruncate(fd_, length) != 0) {
    if (errno != EINTR) return code_for_errno(errno, kDiskWriteError);
  }
  return flush(fd_);
}

int RecordFile::look_ahead() {
  Journal j = read_journal(journal_, id_, shape_of(fd_, record_size_, max_records_));
  if (j.kind == JournalKind::Whole) {
    pending_offset_ = static_cast<int64_t>(j.offset);
    pending_ = std::move(j.bytes);
  }
  return kOk;
}

int RecordFile::recover() {
  Journal j = read_journal(journal_, id_, shape_of(fd_, record_size_, max_records_));
  switch (j.kind) {
    case JournalKind::None:
    case JournalKind::Foreign:
      return kOk;
    case JournalKind::Dropped:
      // Never to be applied, so its removal needs no flush.
      ::unlink(journal_.c_str());
      return kOk;
    case JournalKind::Whole:
      break;
  }
  // The write the killed program began, done again from the start.
  size_t done = 0;
  int rc = write_all_at(fd_, static_cast<int64_t>(j.offset), j.bytes.data(), j.bytes.size(), done);
  if (rc == kOk) rc = flush(fd_);
  if (rc != kOk) return rc;  // the journal stays for the next open
  // Gone on the disk before anything it does not cover changes the file.
  if (::unlink(journal_.c_str()) == 0 && flush_folder_of(path_) == kOk) return kOk;
  // A folder that no longer takes the removal: the record marked done.
  int fd = ::open(journal_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && could_be_ours(st)) {
    journal_fd_ = fd;
  } else if (fd >= 0) {
    ::close(fd);
  }
  journal_live_ = true;
  return retire_journal();
}

int RecordFile::retire_journal() {
  if (!journal_live_) return kOk;
  if (journal_fd_ >= 0) {
    size_t done = 0;
    if (write_all_at(journal_fd_, 0, kDone, sizeof kDone, done) == kOk && flush(journal_fd_) == kOk) {
      journal_live_ = false;
      return kOk;
    }
    ::close(journal_fd_);
    journal_fd_ = -1;
  }
  // It can't be marked: then its name goes, and that on the disk.
  if (::unlink(journal_.c_str()) != 0 && errno != ENOENT) return code_for_errno(errno, kDiskWriteError);
  int rc = flush_folder_of(path_);
  if (rc == kOk) journal_live_ = false;
  return rc;
}

RecordFile::Logged RecordFile::write_journal(int64_t offset, const void* bytes, size_t count) {
  if (count > kLargestRecord || (journal_live_ && journal_fd_ < 0)) {
    // Too large for a journal (no write of the game's is), or a journal we
    // could not retire: the write may go in place once it is retired.
    return retire_journal() == kOk ? Logged::No : Logged::Refused;
  }
  if (journal_fd_ < 0) {
    int fd = ::open(journal_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Logged::No;  // a folder we may not write, or the name is taken
    // Exactly the mode a journal of ours has, whatever the umask.
    ::fchmod(fd, 0600);
    journal_fd_ = fd;
    // Its name must be on the disk before the file is touched.
    if (flush_folder_of(path_) != kOk) {
      journal_live_ = true;  // nothing whole in it, but its fate is unknown
      return retire_journal() == kOk ? Logged::No : Logged::Refused;
    }
  }
  std::vector<uint8_t> record(kHeader + count + kChecksum);
  std::memcpy(record.data(), kMagic, sizeof kMagic);
  put64(record.data() + 8, 0);
  put64(record.data() + 16, id_.inode);
  put64(record.data() + 24, id_.birth);
  put64(record.data() + 32, static_cast<uint64_t>(offset));
  for (int i = 0; i < 4; ++i) record[40 + static_cast<size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
  std::memcpy(record.data() + kHeader, bytes, count);
  put64(record.data() + kHeader + count, checksum(record.data(), kHeader + count));
  // Over the last record, in the same file: once this one is flushed, the
  // last can no longer be applied.
  journal_live_ = true;
  size_t done = 0;
  if (write_all_at(journal_fd_, 0, record.data(), record.size(), done) == kOk && flush(journal_fd_) == kOk)
    return Logged::Yes;
  // A disk too full for it: the write goes on without one, once whatever
  // part of this record reached the disk can no longer be applied.
  return retire_journal() == kOk ? Logged::No : Logged::Refused;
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

  Logged logged = write_journal(offset, bytes, count);
  if (logged == Logged::Refused) return kDiskWriteError;
  size_t done = 0;
  int rc = write_all_at(fd_, offset, in, count, done);
  if (rc == kOk) rc = flush(fd_);
  if (rc == kOk) {
    if (logged == Logged::Yes) {
      // Done: marked so at once, for a kill; on the disk before anything
      // it does not cover changes the file (the next record, a cut, a
      // write without one, the close).
      size_t marked = 0;
      write_all_at(journal_fd_, 0, kDone, sizeof kDone, marked);
    }
    return kOk;
  }

  // Failed: the file as it was. The journal would redo the write, so it is
  // done with first; then the old bytes go back and any growth is cut off.
  retire_journal();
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
    ::close(fd);
    return err == EWOULDBLOCK ? kLockViolation : kUnsupported;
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
