// Score cards survive a killed program: a child process writes results
// into a card one after another and is killed with SIGKILL at a random
// moment; the card left behind must be exactly one of the cards the
// writes pass through (or, for a card being made, an empty file), never a
// torn or a doubled one. A child killed right
// after Write_Card has returned leaves the new card.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "app/State.h"
#include "dos/files.h"
#include "scores/ScorCard.h"
#include "support/run_program.h"

namespace {

using ScorCard::TCard;

void put16(std::string& bytes, size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

std::string record(const std::string& name, int won, int total) {
  std::string bytes(30, '\0');
  bytes[0] = static_cast<char>(name.size());
  bytes.replace(1, name.size(), name);
  put16(bytes, 11, won);
  put16(bytes, 13, total);
  put16(bytes, 15, 1);
  bytes[17] = 9;
  bytes.replace(18, 9, "BASIC.WRD");
  return bytes;
}

// The card after the first k results of the child's run: result i is
// "P<i>" with i wins, so each new one goes first and pushes the others down.
std::string card_after(int k) {
  std::string bytes;
  for (int place = 1; place <= 6; ++place) {
    int i = k - place + 1;
    bytes += i >= 1 ? record("P" + std::to_string(i), i, i) : record(std::string(ScorCard::Place_Label(place)), 0, 0);
  }
  return bytes;
}

void write_results(int count) {
  TCard* card = TCard::Init();
  for (int i = 1; i <= count; ++i)
    card->Write_Card("P" + std::to_string(i), "BASIC.WRD", 1, static_cast<Integer>(i), static_cast<Integer>(i));
  card->Done();
}

class KilledWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Shared_State();
    ASSERT_TRUE(getcwd(old_cwd_, sizeof old_cwd_));
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(old_cwd_), 0);
    Reset_Shared_State();
  }

  // Forks a child that says when it starts `work`, runs it, says when it
  // is done, then waits to be killed. Returns its pid and the read end.
  pid_t start_child(void (*work)(), int& from_child) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      char go = 'r';
      if (write(fds[1], &go, 1) != 1) _exit(2);
      work();
      char done = 'd';
      if (write(fds[1], &done, 1) != 1) _exit(2);
      for (;;) pause();
    }
    close(fds[1]);
    from_child = fds[0];
    return pid;
  }
  static char next_byte(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : 0;
  }
  // Kills the child and reaps it; true when SIGKILL ended it.
  static bool kill_child(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // What the next start does first: opening the card finishes a write the
  // kill cut short.
  static void next_start() {
    dos::RecordFile card(30);
    card.open("BASIC.SCO");
  }

  // In memory where there is such a folder: flushes cost nothing there, so
  // the kills spread over many more writes in the same time.
  TempDir dir_{std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path()};
  char old_cwd_[4096] = {};
};

TEST_F(KilledWriter, LeavesACardTheWritesPassThroughWhereverItIsKilled) {
  // How long one write takes here, so the kills spread over many writes.
  auto start = std::chrono::steady_clock::now();
  write_results(20);
  auto per_write = (std::chrono::steady_clock::now() - start) / 20;
  std::filesystem::remove(dir_ / "BASIC.SCO");

  std::mt19937 random(7);
  std::set<int> reached;
  int killed_mid_run = 0;
  for (int round = 0; round < 150; ++round) {
    // Half the rounds start with no card at all, half with a cleared one.
    bool no_card = round % 2 == 0;
    if (no_card) std::filesystem::remove(dir_ / "BASIC.SCO");
    else dir_.write("BASIC.SCO", card_after(0));

    int from_child = -1;
    pid_t pid = start_child([] { write_results(30000); }, from_child);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(next_byte(from_child), 'r');
    std::uniform_int_distribution<int64_t> delay(0, 40 * std::chrono::nanoseconds(per_write).count());
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay(random)));
    ASSERT_TRUE(kill_child(pid));
    close(from_child);
    next_start();

    // A card just created holds nothing until its first result is written.
    if (no_card && (!std::filesystem::exists(dir_ / "BASIC.SCO") || std::filesystem::is_empty(dir_ / "BASIC.SCO"))) {
      reached.insert(0);
      continue;
    }
    std::string left = dir_.read("BASIC.SCO");
    ASSERT_EQ(left.size(), 180u) << "round " << round;
    int k = static_cast<uint8_t>(left[11]) | static_cast<uint8_t>(left[12]) << 8;
    ASSERT_EQ(left, card_after(k)) << "round " << round << ", after " << k << " writes";
    reached.insert(k);
    if (k < 30000) ++killed_mid_run;
  }
  // The kills landed inside the run, at many different writes.
  EXPECT_GT(killed_mid_run, 100);
  EXPECT_GT(reached.size(), 20u);

  // A card left by a kill takes the next result as usual.
  dir_.write("BASIC.SCO", card_after(3));
  TCard* card = TCard::Init();
  card->Write_Card("P4", "BASIC.WRD", 1, 4, 4);
  card->Done();
  EXPECT_EQ(dir_.read("BASIC.SCO"), card_after(4));
}

TEST_F(KilledWriter, AResultIsKeptWhenKilledRightAfterWriteCardReturns) {
  for (int round = 0; round < 20; ++round) {
    dir_.write("BASIC.SCO", card_after(round));
    static int next;
    next = round + 1;
    int from_child = -1;
    pid_t pid = start_child(
        [] {
          TCard* card = TCard::Init();
          card->Write_Card("P" + std::to_string(next), "BASIC.WRD", 1, static_cast<Integer>(next),
                           static_cast<Integer>(next));
        },
        from_child);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(next_byte(from_child), 'r');
    ASSERT_EQ(next_byte(from_child), 'd');
    ASSERT_TRUE(kill_child(pid));
    close(from_child);
    // Whole on the disk already, before anything finishes a journal.
    EXPECT_EQ(dir_.read("BASIC.SCO"), card_after(round + 1)) << "round " << round;
  }
}

}  // namespace
