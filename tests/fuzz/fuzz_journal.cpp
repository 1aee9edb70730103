// Fuzzes a record file's next start: arbitrary bytes at the file's name and
// at its journal's ("<name>.jnl", made ours: mode 0600), opened for writing
// (which applies or drops the journal) and, from the same bytes, for
// reading only (which reads a whole journal as applied). Byte 0 picks the
// record size (a card's 30, a word file's 162, or 4), whether the file may
// hold at most 4 records, and whether the journal is made to name this
// very file (its inode and birth time, which no input can know) and to end
// in a right checksum, so that the fuzzing reaches the journals that are
// applied; bytes 1-2 how many of the rest are the file.
//
// What must hold: the file after the open is the file before with at most
// one run of whole records replaced or appended, within the records the
// file allows, and those bytes came from the journal; the reading view is
// exactly the whole records of the file the writing open left.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/files.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::is_directory("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) + "/fuzzj-XXXXXX";
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return dir;
}

void put(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string get(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The journal's layout: magic (8), a field (8), inode (8), birth (8),
// offset (8), count (4), the bytes, an FNV-1a checksum (8).
void name_the_file(std::string& journal, const std::filesystem::path& file) {
  if (journal.size() < 32) return;
  struct statx sx {};
  if (statx(AT_FDCWD, file.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0) return;
  uint64_t birth =
      (sx.stx_mask & STATX_BTIME) ? static_cast<uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec : 0;
  for (int i = 0; i < 8; ++i) {
    journal[16 + i] = static_cast<char>(sx.stx_ino >> (8 * i));
    journal[24 + i] = static_cast<char>(birth >> (8 * i));
  }
}

void end_in_its_checksum(std::string& journal) {
  if (journal.size() < 44) return;
  uint64_t count = 0;
  for (int i = 0; i < 4; ++i) count |= static_cast<uint64_t>(static_cast<uint8_t>(journal[40 + i])) << (8 * i);
  if (journal.size() < 44 + count + 8) return;
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < 44 + count; ++i) {
    h ^= static_cast<uint8_t>(journal[i]);
    h *= 1099511628211ull;
  }
  for (int i = 0; i < 8; ++i) journal[44 + count + i] = static_cast<char>(h >> (8 * i));
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const size_t kSizes[] = {30, 162, 4};
  const size_t record = kSizes[data[0] % 3];
  const int32_t most = (data[0] & 4) ? 4 : INT32_MAX;
  const size_t file_bytes = std::min<size_t>(size - 3, data[1] | data[2] << 8);
  const std::string before(reinterpret_cast<const char*>(data) + 3, file_bytes);
  std::string journal(reinterpret_cast<const char*>(data) + 3 + file_bytes, size - 3 - file_bytes);

  const std::filesystem::path file = folder() / "F.DAT", jnl = folder() / "F.DAT.jnl";
  put(file, before);
  if (data[0] & 8) name_the_file(journal, file);
  if (data[0] & 16) end_in_its_checksum(journal);
  put(jnl, journal);
  chmod(jnl.c_str(), 0600);

  // Reading only first: nothing on the disk may change.
  std::string seen;
  {
    dos::RecordFile reader(record, most);
    check(reader.open(file.string(), dos::Access::ReadOnly) == dos::kOk);
    std::string one(record, '\0');
    for (int32_t r = 0; r < reader.records(); ++r) {
      check(reader.read(r, one.data()) == dos::kOk);
      seen += one;
    }
  }
  check(get(file) == before && get(jnl) == journal);

  {
    dos::RecordFile writer(record, most);
    check(writer.open(file.string()) == dos::kOk);
  }
  const std::string after = get(file);
  check(seen == after.substr(0, after.size() / record * record));
  if (after == before) return 0;

  // One run of whole records, from the first changed record to the last.
  check(after.size() >= before.size());
  size_t first = 0;
  while (first < before.size() && before[first] == after[first]) ++first;
  size_t last = after.size();
  if (after.size() == before.size())
    while (last > first && before[last - 1] == after[last - 1]) --last;
  const size_t from = first / record * record;
  const size_t to =
      std::max(after.size() > before.size() ? after.size() : (last + record - 1) / record * record, from + record);
  check(to <= after.size() && (to - from) % record == 0);
  check(after.size() == before.size() || after.size() == to);
  check(most == INT32_MAX || after.size() <= static_cast<size_t>(most) * record);
  check(from <= before.size() / record * record);
  // What was written came from the journal, which is gone.
  check(journal.find(after.substr(from, to - from)) != std::string::npos);
  check(!std::filesystem::exists(jnl));
  return 0;
}
