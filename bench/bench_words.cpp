// The word tool's costs: importing a whole word file through the game's
// kill-safe record write against its floor (the same bytes written and
// flushed plainly), and checking and reading text of the shipped size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zantor-words/checks.h"
#include "zantor-words/text_form.h"
#include "zantor-words/word_io.h"

namespace {

// A scratch folder for the benchmark's files.
const std::string& scratch() {
  // The static is filled on the first call, so each later call returns the same folder. mkdtemp
  // writes the chosen name over the six X's in place, which is why the pattern is a writable local
  // string.
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zantor-bench-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return dir;
}

std::vector<WordRec> records(int count) {
  std::vector<WordRec> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Three base-26 digits, the fastest changing last: i = 27 gives "abb", i = 700 gives "bay".
    // The endings start again at "aaa" when i reaches 17576 (26 * 26 * 26), so the larger run
    // holds repeated phrases.
    std::string letters{static_cast<char>('a' + i / 676 % 26), static_cast<char>('a' + i / 26 % 26),
                        static_cast<char>('a' + i % 26)};
    out[static_cast<size_t>(i)].WordsR = words_tool::padded_field("the phrase " + letters);
    out[static_cast<size_t>(i)].HintsR = words_tool::padded_field("A hint for it");
  }
  return out;
}

void BM_ImportWordFile(benchmark::State& state) {
  const auto in = records(static_cast<int>(state.range(0)));
  const std::string name = scratch() + "/IMPORT.WRD";
  for (auto _ : state) {
    words_tool::FileError error;
    if (!words_tool::write_word_file(name, in, false, error)) state.SkipWithError(error.message.c_str());
  }
  // Items are records, so this rate can be compared directly with the plain write's.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportWordFile)->Arg(300)->Arg(32767)->Unit(benchmark::kMillisecond);

// The floor: the same bytes in one plain write and a flush.
void BM_PlainWriteAndFlush(benchmark::State& state) {
  const auto in = records(static_cast<int>(state.range(0)));
  std::vector<uint8_t> bytes(in.size() * WordRec::kBytes);
  // Encoding is finished before the loop, so the floor times only open, write, flush and close.
  // Record i starts at byte i * kBytes.
  for (size_t i = 0; i < in.size(); ++i) in[i].encode(bytes.data() + i * WordRec::kBytes);
  const std::string name = scratch() + "/PLAIN.WRD";
  for (auto _ : state) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The tests run left to right, so nothing is written to a failed descriptor, and a short write
    // counts as a failure.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("plain write failed");
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainWriteAndFlush)->Arg(300)->Arg(32767)->Unit(benchmark::kMillisecond);

std::string basic_text() {
  std::ifstream in(std::string(ZANTOR_ASSETS) + "/words/BASIC.txt", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_ParseShippedText(benchmark::State& state) {
  // The file is read before the loop, to keep disk time out of the parse figure.
  const std::string text = basic_text();
  std::vector<words_tool::TextRecord> out;
  std::vector<words_tool::TextError> errors;
  for (auto _ : state) {
    words_tool::parse_text(text, out, errors);
    // Keeps the compiler from dropping a parse whose result is otherwise unused.
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_ParseShippedText)->Unit(benchmark::kMicrosecond);

void BM_CheckRecord(benchmark::State& state) {
  std::vector<words_tool::TextRecord> in;
  std::vector<words_tool::TextError> errors;
  words_tool::parse_text(basic_text(), in, errors);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(words_tool::check_record(in[i].record));
    // Walks the records in a ring, so the time is an average over the shipped words and not one
    // record's cost. Three records would be taken as 0, 1, 2, 0.
    i = (i + 1) % in.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckRecord);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Must follow the runs, which write here. If a filter ran neither file benchmark, this call
  // makes the folder and removes it at once.
  std::filesystem::remove_all(scratch());
  return 0;
}
