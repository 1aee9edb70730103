// Host files behind the DOS services: POSIX calls, result codes, no
// exceptions. Writes go straight to the file with write(2), so what a call
// wrote survives the program being killed right after it returns.
#include "dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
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
      return kAccessDenied;
    default:
      return fallback;
  }
}

bool owner_may_write(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

}  // namespace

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

int File::open(std::string_view name, Access access) {
  close();
  if (name.empty()) return kFileNotFound;
  std::string path(name);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return code_for_errno(errno, kFileNotFound);
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  // The read-only attribute is the owner write bit, checked explicitly:
  // run as root, the open below would succeed on such a file.
  if (access == Access::ReadWrite && !owner_may_write(st)) return kAccessDenied;
  int flags = (access == Access::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0) return code_for_errno(errno, kAccessDenied);
  fd_ = fd;
  return kOk;
}

int File::create(std::string_view name) {
  close();
  if (name.empty()) return kFileNotFound;
  std::string path(name);
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !owner_may_write(st)) return kAccessDenied;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    if (n < 0) {
      if (errno == EINTR) continue;
      return kDiskWriteError;
    }
    done += static_cast<size_t>(n);
  }
  return kOk;
}

int File::seek(int64_t offset) {
  if (fd_ < 0) return kFileNotOpen;
  if (offset < 0 || ::lseek(fd_, offset, SEEK_SET) < 0) return kDiskReadError;
  return kOk;
}

int File::seek_relative(int64_t offset) {
  if (fd_ < 0) return kFileNotOpen;
  off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0 || here + offset < 0) return kDiskReadError;
  if (::lseek(fd_, here + offset, SEEK_SET) < 0) return kDiskReadError;
  return kOk;
}

int64_t File::position() const {
  if (fd_ < 0) return -1;
  return ::lseek(fd_, 0, SEEK_CUR);
}

int64_t File::size() const {
  if (fd_ < 0) return -1;
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

int File::truncate(int64_t length) {
  if (fd_ < 0) return kFileNotOpen;
  if (length < 0 || ::ftruncate(fd_, length) != 0) return kDiskWriteError;
  return kOk;
}

int32_t RecordFile::records() const {
  int64_t bytes = file_.size();
  if (bytes < 0) return -1;
  int64_t whole = bytes / static_cast<int64_t>(record_size_);
  return whole > INT32_MAX ? INT32_MAX : static_cast<int32_t>(whole);
}

int RecordFile::seek(int32_t record) {
  if (record < 0) return kDiskReadError;
  return file_.seek(static_cast<int64_t>(record) * static_cast<int64_t>(record_size_));
}

int RecordFile::read(void* record) {
  size_t got = 0;
  int64_t start = file_.position();
  int rc = file_.read(record, record_size_, got);
  if (rc != kOk) return rc;
  if (got != record_size_) {
    // A trailing partial record is not a record: leave the file where it was.
    if (start >= 0) file_.seek(start);
    return kDiskReadError;
  }
  return kOk;
}

int RecordFile::write(const void* record) { return file_.write(record, record_size_); }

bool can_open_read_write(std::string_view name) {
  File f;
  return f.open(name, Access::ReadWrite) == kOk;
}

bool read_only(std::string_view name) {
  if (name.empty()) return false;
  struct stat st{};
  if (::stat(std::string(name).c_str(), &st) != 0) return false;
  return !owner_may_write(st);
}

int set_read_only(std::string_view name, bool on) {
  std::string path(name);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return code_for_errno(errno, kFileNotFound);
  mode_t mode = st.st_mode & 07777;
  mode = on ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(path.c_str(), mode) != 0) return code_for_errno(errno, kAccessDenied);
  return kOk;
}

int erase(std::string_view name) {
  if (name.empty()) return kFileNotFound;
  if (::unlink(std::string(name).c_str()) != 0) return code_for_errno(errno, kAccessDenied);
  return kOk;
}

int replace_atomically(std::string_view name, const void* bytes, size_t count) {
  if (name.empty()) return kFileNotFound;
  std::string path(name);
  std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return code_for_errno(errno, kAccessDenied);
  const auto* in = static_cast<const uint8_t*>(bytes);
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return kDiskWriteError;
    }
    done += static_cast<size_t>(n);
  }
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return kDiskWriteError;
  }
  return kOk;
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
