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
        ASSERT_GE(state_of(dir_.path(), name, states), 0) << where << name << " changed by the next start";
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

}  // namespace
