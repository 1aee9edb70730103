// Every write path of the real program and tool, failed and killed at every
// call that changes a file in the game folder, as SQLite's tests do it: the
// folder's calls are counted once (support/io_shim.cpp, preloaded), then
// each run makes the Nth fail with EIO, ENOSPC, EDQUOT or EROFS, or kills
// the process before it. After each, every file the path writes holds one
// of the states the path passes through, never anything between; a state
// before the last is said (on the screen, or by the tool's exit code and
// message); no stray file is left once the next start has run; and a kill
// at a later call never leaves an earlier state.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "e2e/write_paths.h"

namespace {

using namespace write_path;
using IoFaults = WritePathTest;

TEST_P(IoFaults, EachCallFailingLeavesAStateOfThePathAndSaysSo) {
  const WritePath& p = GetParam();
  const long calls = count_calls();
  ASSERT_GT(calls, 5);
  fresh();
  const std::set<std::string> before = names();
  int failed_runs = 0, said_runs = 0;
  for (long n = 1; n <= calls; ++n) {
    for (int err : {EIO, ENOSPC, EDQUOT, EROFS}) {
      fresh();
      ProgramResult r = run({{"ZANTOR_IO_FAIL_AT", std::to_string(n)}, {"ZANTOR_IO_ERRNO", std::to_string(err)}});
      const std::string where =
          std::string(p.what) + ": call " + std::to_string(n) + " failing with " + strerrorname_np(err) + "\n" + r.err;
      ASSERT_LT(r.exit_code, 128) << where;  // never a crash
      bool short_of_last = false;
      for (const auto& [name, states] : states_) {
        int s = state_of(dir_.path(), name, states);
        // Whole records where the typing went elsewhere: what it saved is
        // not held against the script's order.
        if (s < 0 && p.faults_move_the_typing && whole_records_of(dir_.path(), name, states)) continue;
        ASSERT_GE(s, 0) << where << name << " holds no state of the path: " << shown_bytes(dir_ / name);
        short_of_last = short_of_last || s + 1 < static_cast<int>(states.size());
      }
      if (short_of_last) {
        ++failed_runs;
        // Nothing is shown as saved that is not.
        if (p.game && !p.said.empty()) {
          // A run stopped before its save (a library that can't be read)
          // shows no editor at all; one that reached it says so.
          if (shown(p.typed)) {
            EXPECT_TRUE(shown(p.said)) << where;
            ++said_runs;
          }
        } else if (p.err_says) {
          EXPECT_FALSE(r.err.empty()) << where;
          ++said_runs;
        } else if (!p.game) {
          EXPECT_NE(r.exit_code, 0) << where;
          EXPECT_FALSE(r.err.empty()) << where;
          ++said_runs;
        }
      }
      next_start();
      for (const auto& [name, states] : states_)
        ASSERT_TRUE(state_of(dir_.path(), name, states) >= 0 ||
                    (p.faults_move_the_typing && whole_records_of(dir_.path(), name, states)))
            << where << name << " changed by the next start";
      std::set<std::string> left = names();
      for (const auto& [name, states] : states_)
        for (fs::path part = name; !part.empty(); part = part.parent_path()) left.erase(part.string());
      for (const std::string& name : before) left.erase(name);
      left.erase(".config");
      EXPECT_TRUE(left.empty()) << where << "a stray file: " << *left.begin();
    }
  }
  std::cout << p.what << ": " << calls << " calls, " << calls * 4 << " failed runs, " << failed_runs
            << " left a state before the last, " << said_runs << " of them said\n";
  EXPECT_GT(failed_runs, 0);
}

TEST_P(IoFaults, AKillBeforeEachCallLeavesAStateNoEarlierThanTheLast) {
  const WritePath& p = GetParam();
  const long calls = count_calls();
  std::map<std::string, int> last;
  std::set<int> reached;
  for (long n = 1; n <= calls + 1; ++n) {
    fresh();
    ProgramResult r = run({{"ZANTOR_IO_KILL_AT", std::to_string(n)}});
    if (n <= calls) {
      ASSERT_EQ(r.exit_code, 128 + SIGKILL) << p.what << ": call " << n;
    }
    next_start();
    for (const auto& [name, states] : states_) {
      int s = state_of(dir_.path(), name, states);
      ASSERT_GE(s, 0) << p.what << ": killed before call " << n << ", " << name << " holds no state of the path";
      EXPECT_GE(s, last[name]) << p.what << ": killed before call " << n << ", " << name
                               << " went back to an earlier state";
      last[name] = s;
      reached.insert(s);
    }
  }
  for (const auto& [name, states] : states_) EXPECT_EQ(last[name], static_cast<int>(states.size()) - 1);
  std::cout << p.what << ": " << calls << " kills, " << reached.size() << " states reached\n";
}

INSTANTIATE_TEST_SUITE_P(WritePaths, IoFaults, ::testing::ValuesIn(write_paths()),
                         [](const auto& info) { return std::string(info.param.what); });

// The tools that only read see an import a kill cut short as the game's next
// start will finish it: killed after its journal was flushed and before the
// file was touched, the word file on the disk still holds the old records,
// and list, check and merge all see the new ones.
TEST(ReadingTools, SeeAnImportAKillCutShortAsItWillBeFinished) {
  TempDir dir;
  const std::string old = kOld + kOld + kOld;
  dir.write("words.txt",
            "the cat sat | a cat\nthe dog ran | a dog\na red sun | hot\na green sea | wet\n"
            "a grey sky | rain\n");
  dir.write("B.WRD", record(field80("a last one"), field80("the end")));
  auto import = [&](const std::map<std::string, std::string>& io) {
    dir.write("A.WRD", old);
    std::map<std::string, std::string> env = io;
    env["LD_PRELOAD"] = ZANTOR_IO_SHIM;
    env["ASAN_OPTIONS"] = kShimAsanOptions;
    env["ZANTOR_IO_DIR"] = dir.path().string();
    return run_program(ZANTOR_WORDS_BIN, dir.path(), env, {"import", "words.txt", "-o", "A.WRD", "--force"});
  };
  // The call that first writes the word file itself.
  const fs::path log = dir.path().string() + ".log";
  ASSERT_EQ(import({{"ZANTOR_IO_LOG", log.string()}}).exit_code, 0);
  std::ifstream in(log);
  long at = 0;
  for (std::string line; std::getline(in, line) && at == 0;)
    if (line.find(" pwrite " + (dir / "A.WRD").string() + " ") != std::string::npos) at = std::stol(line);
  fs::remove(log);
  ASSERT_GT(at, 0);
  ASSERT_EQ(import({{"ZANTOR_IO_KILL_AT", std::to_string(at)}}).exit_code, 128 + SIGKILL);
  ASSERT_EQ(dir.read("A.WRD"), old) << "the kill came before the file was written";

  ProgramResult list = run_program(ZANTOR_WORDS_BIN, dir.path(), {}, {"list", "A.WRD"});
  EXPECT_EQ(list.exit_code, 0) << list.err;
  EXPECT_NE(list.out.find("a grey sky"), std::string::npos) << list.out;
  EXPECT_EQ(list.out.find("old one"), std::string::npos) << list.out;
  ProgramResult check = run_program(ZANTOR_WORDS_BIN, dir.path(), {}, {"check", "A.WRD"});
  EXPECT_EQ(check.err.find("old"), std::string::npos) << check.err;
  ProgramResult merged = run_program(ZANTOR_WORDS_BIN, dir.path(), {}, {"merge", "A.WRD", "B.WRD", "-o", "C.WRD"});
  EXPECT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(dir.read("C.WRD").substr(0, kFive.size()), kFive);
  // Reading changed nothing: the journal is there for the next start.
  EXPECT_EQ(dir.read("A.WRD"), old);
  EXPECT_TRUE(fs::exists(dir / "A.WRD.jnl"));
  // The merge is the one of the file as the next start finishes it.
  {
    dos::RecordFile next_start(162);
    ASSERT_EQ(next_start.open((dir / "A.WRD").string()), dos::kOk);
  }
  ASSERT_EQ(dir.read("A.WRD").substr(0, kFive.size()), kFive);
  ASSERT_EQ(run_program(ZANTOR_WORDS_BIN, dir.path(), {}, {"merge", "A.WRD", "B.WRD", "-o", "D.WRD"}).exit_code, 0);
  EXPECT_EQ(dir.read("C.WRD"), dir.read("D.WRD"));
}

}  // namespace
