// The cost of the game's writes: one field (a 162-byte record, as
// Share::Write_Word writes it) into word files of 1 KB, 1 MB and 100 MB,
// and one result ranked into a score card, each through the kill-safe
// in-place write of dos::RecordFile; beside them the peer, a plain pwrite
// and fsync of the same bytes with no journal. The files are on the disk
// of the temporary folder (TMPDIR), where a flush really goes to the disk.
//
// What to read: WriteField/104857600 over WriteField/1024 should stay near
// 1 (the cost follows what is written, not the file), and WriteField over
// PlainPwriteFsync is the price of the journal kept beside the file (two
// flushes against one); JournalMadeEachWrite is the journal as it was
// before, made and removed at every write, for comparison. OpenWordFile/1
// against OpenWordFile/0: the cost of a stray 64 MiB file at the journal's
// name (its header alone is read).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/files.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "support/run_program.h"
#include "words/Share.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kRecord = WordRec::kBytes;

// A word file of about `bytes` bytes of whole records, written for real
// (not sparse), once per size.
fs::path word_file(const TempDir& dir, int64_t bytes) {
  fs::path name = dir / ("W" + std::to_string(bytes) + ".WRD");
  if (fs::exists(name)) return name;
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string chunk(static_cast<size_t>(kRecord) * 1024, 'w');
  int64_t records = std::max<int64_t>(1, bytes / kRecord);
  for (int64_t done = 0; done < records;) {
    int64_t n = std::min<int64_t>(1024, records - done);
    if (write(fd, chunk.data(), static_cast<size_t>(n * kRecord)) != n * kRecord) break;
    done += n;
  }
  fsync(fd);
  close(fd);
  return name;
}

const TempDir& folder() {
  static TempDir dir;
  return dir;
}

void WriteField(benchmark::State& state) {
  fs::path name = word_file(folder(), state.range(0));
  dos::RecordFile file(kRecord);
  if (file.open(name.string()) != dos::kOk) {
    state.SkipWithError("cannot open the word file");
    return;
  }
  const int32_t middle = file.records() / 2;
  uint8_t bytes[kRecord];
  int n = 0;
  for (auto _ : state) {
    WordRec r;
    r.WordsR = "field number " + std::to_string(++n);
    r.encode(bytes);
    if (file.write(int64_t{middle} * kRecord, bytes, sizeof bytes) != dos::kOk) state.SkipWithError("write failed");
  }
  state.SetLabel(std::to_string(file.records()) + " records");
}
BENCHMARK(WriteField)->Arg(1024)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMicrosecond);

// The game's own call, Share::Write_Word, on the 1 MB file.
void WriteWord(benchmark::State& state) {
  fs::path name = word_file(folder(), 1 << 20);
  if (!Share::Open_Word_File(name.string())) {
    state.SkipWithError("cannot open the word file");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    DEF::WordR.WordsR = "phrase number " + std::to_string(++n);
    if (!Share::Write_Word(Share::Word_Count() / 2)) state.SkipWithError("write failed");
  }
  Share::Close_Word_File();
}
BENCHMARK(WriteWord)->Unit(benchmark::kMicrosecond);

// The peer: the same bytes at the same place with pwrite and fsync, no
// journal, nothing to survive a kill in the middle of a page.
void PlainPwriteFsync(benchmark::State& state) {
  fs::path name = word_file(folder(), 1 << 20);
  int fd = open(name.c_str(), O_RDWR);
  uint8_t bytes[kRecord] = {};
  const off_t middle = static_cast<off_t>((fs::file_size(name) / kRecord / 2) * kRecord);
  int n = 0;
  for (auto _ : state) {
    bytes[1] = static_cast<uint8_t>(++n);
    if (pwrite(fd, bytes, sizeof bytes, middle) != kRecord || fsync(fd) != 0) state.SkipWithError("write failed");
  }
  close(fd);
}
BENCHMARK(PlainPwriteFsync)->Unit(benchmark::kMicrosecond);

// The journal as it was first written: made at every write (O_EXCL), its
// record flushed with its folder, the file written and flushed, the
// journal removed; the same system calls, here without the rest of
// RecordFile, so the two can be set side by side.
void JournalMadeEachWrite(benchmark::State& state) {
  fs::path name = word_file(folder(), 1 << 20);
  const std::string journal = name.string() + ".jnl";
  int fd = open(name.c_str(), O_RDWR);
  int dir = open(folder().path().c_str(), O_RDONLY | O_DIRECTORY);
  uint8_t bytes[kRecord] = {};
  uint8_t record[44 + kRecord + 8] = {'Z', 'A', 'N', 'T', 'O', 'R', 'J', '1'};
  const off_t middle = static_cast<off_t>((fs::file_size(name) / kRecord / 2) * kRecord);
  int n = 0;
  for (auto _ : state) {
    bytes[1] = static_cast<uint8_t>(++n);
    record[50] = bytes[1];
    int j = open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    bool ok = j >= 0 && pwrite(j, record, sizeof record, 0) == static_cast<ssize_t>(sizeof record) &&
              fdatasync(j) == 0 && close(j) == 0 && fsync(dir) == 0 &&
              pwrite(fd, bytes, sizeof bytes, middle) == kRecord && fdatasync(fd) == 0 && unlink(journal.c_str()) == 0;
    if (!ok) state.SkipWithError("write failed");
  }
  close(dir);
  close(fd);
}
BENCHMARK(JournalMadeEachWrite)->Unit(benchmark::kMicrosecond);

// Opening a word file for writing, as Fix and edit does at each record;
// with range 1, a stray 64 MiB file of someone else's at the journal's name.
void OpenWordFile(benchmark::State& state) {
  fs::path name = word_file(folder(), 1 << 20);
  const fs::path stray = name.string() + ".jnl";
  if (state.range(0) == 1) {
    int fd = open(stray.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string chunk(1 << 20, 'x');
    for (int i = 0; i < 64; ++i)
      if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
    close(fd);
  }
  for (auto _ : state) {
    dos::RecordFile file(kRecord, WordRec::kMaxRecords);
    if (file.open(name.string()) != dos::kOk) state.SkipWithError("cannot open the word file");
  }
  fs::remove(stray);
}
BENCHMARK(OpenWordFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One result ranked into BASIC.SCO: read the six places, rank, write them.
void RankResult(benchmark::State& state) {
  TempDir dir;
  fs::path old = fs::current_path();
  fs::current_path(dir.path());
  ScorCard::PCard card = ScorCard::TCard::Init();
  Integer won = 0;
  for (auto _ : state) {
    ++won;  // always better than the first place, so the whole card moves
    card->Write_Card("ANN", "BASIC.WRD", 3, won, won);
  }
  card->Done();
  fs::current_path(old);
}
BENCHMARK(RankResult)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
