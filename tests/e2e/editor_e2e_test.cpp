// The word editor through the real program: a word file made from the main
// menu, played, fixed and erased, each run checked by the bytes it leaves;
// a read-only word file that no screen changes; and editing sessions
// killed with SIGKILL at chosen calls of the write path, after which the file holds a whole
// number of records, each as accepted, and nothing accepted before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "dos/files.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

namespace fs = std::filesystem;

using script::click;

// A field as the editor stores it, and a record as the file holds it.
std::string field80(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
std::string record(const std::string& phrase, const std::string& hint) {
  return expected::word_record_string(phrase, hint);
}

const std::string kLeaveGame = "key Esc\nkey y\n";  // the main menu's leave dialog

class Editor : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(copy_built_libraries(dir_.path()), ""); }
  ProgramResult run(const std::string& script) {
    dir_.write("input.txt", script);
    return run_program(ZANTOR_BIN, dir_.path(),
                       {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}});
  }
  bool exists(const std::string& name) { return fs::exists(dir_ / name); }

  TempDir dir_;
};

namespace M = Layout::Main_Menu;
namespace W = Layout::Word_Menu;

TEST_F(Editor, MakePlayFixAndEraseAWordFileFromTheMainMenu) {
  // Edit USER1.WRD, which is missing: add three records.
  ProgramResult added = run(click(M::Edit_User1) + click(W::Add) +
                            "type the quick fox\nkey Enter\ntype an animal\nkey Enter\nkey y\n"
                            "type a blue moon\nkey Enter\nkey Enter\nkey Y\n"
                            "type hello, world!\nkey Enter\nkey F1\nkey n\n" +
                            click(W::Exit) + kLeaveGame);
  EXPECT_EQ(added.exit_code, 0);
  const std::string three = record(field80("the quick fox"), field80("an animal")) +
                            record(field80("a blue moon"), std::string(80, ' ')) +
                            record(field80("hello, world!"), "F1");
  ASSERT_EQ(dir_.read("USER1.WRD"), three);

  // Play with it: the configure menu picks USER1.WRD; one guess, then stop.
  ProgramResult played =
      run(click(M::Play) + "type Ann\nkey Enter\n" + click(Layout::Config_Menu::Word_File_Buttons[1]) +
          click(Layout::Config_Menu::Play) + "key b\nkey Esc\nkey y\nkey x\n" + kLeaveGame);
  EXPECT_EQ(played.exit_code, 0);
  EXPECT_EQ(dir_.read("USER1.WRD"), three);
  EXPECT_TRUE(exists("USER1.SCO"));
  const std::string card = dir_.read("USER1.SCO");

  // Fix record 2; the record after it is shown next.
  ProgramResult fixed = run(click(M::Edit_User1) + click(W::Fix_Edit) +
                            "key Up\nkey F2\ntype a red moon\nkey Enter\ntype night sky\nkey Enter\nkey D\n"
                            "text after_fix.txt\nkey Esc\n" +
                            click(W::Exit) + kLeaveGame);
  EXPECT_EQ(fixed.exit_code, 0);
  EXPECT_EQ(dir_.read("USER1.WRD"), record(field80("the quick fox"), field80("an animal")) +
                                        record(field80("a red moon"), field80("night sky")) +
                                        record(field80("hello, world!"), "F1"));
  EXPECT_NE(dir_.read("after_fix.txt").find("    # 3    "), std::string::npos) << dir_.read("after_fix.txt");

  // Erase it: the word file goes, its score card stays.
  ProgramResult erased = run(click(M::Edit_User1) + click(W::Erase) + click(Layout::Erase_Screen::Erase_Button) +
                             "key y\n" + click(W::Exit) + kLeaveGame);
  EXPECT_EQ(erased.exit_code, 0);
  EXPECT_FALSE(exists("USER1.WRD"));
  EXPECT_EQ(dir_.read("USER1.SCO"), card);
}

TEST_F(Editor, NoScreenChangesAReadOnlyWordFile) {
  const std::string kept = record("read", "only") + record("and", "kept");
  dir_.write("USER2.WRD", kept);
  ASSERT_EQ(dos::set_read_only((dir_ / "USER2.WRD").string(), true), 0);
  // The warning on entry; add (nothing stored) and the warning again; fix
  // and erase show the missing-file screen.
  ProgramResult r = run(click(M::Edit_User2) + "key x\n" + click(W::Add) +
                        "type new\nkey Enter\ntype one\nkey Enter\nkey y\ntype two\nkey Enter\nkey Enter\nkey n\n"
                        "key x\n" +
                        click(W::Fix_Edit) + "key x\n" + click(W::Erase) + "key x\n" + click(W::Exit) + kLeaveGame);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(dir_.read("USER2.WRD"), kept);
  EXPECT_TRUE(dos::read_only((dir_ / "USER2.WRD").string()));
}

// A word file's bytes are shown as code page 437 glyphs on the text screen,
// and never reach the terminal as control codes: a record can't retitle,
// clear or ring the player's terminal.
TEST_F(Editor, FixAndEditShowsControlBytesAsGlyphsAndKeepsThemFromTheTerminal) {
  dir_.write("USER3.WRD", record("\x1b]0;owned\x07\rgone\x1b[2J", "tab\there\nnext \x82t\xe9"));
  ProgramResult r =
      run(click(M::Edit_User3) + click(W::Fix_Edit) + "text fix.txt\nkey Esc\n" + click(W::Exit) + kLeaveGame);
  EXPECT_EQ(r.exit_code, 0);
  for (unsigned char c : r.out)
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "byte " << int(c) << " reached standard output";
  EXPECT_NE(r.out.find("?]0;owned??gone?[2J\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tab?here?next ?t?\n"), std::string::npos) << r.out;
  std::string screen = dir_.read("fix.txt");
  EXPECT_NE(screen.find("\u2190]0;owned\u2022\u266agone\u2190[2J"), std::string::npos) << screen;
  EXPECT_NE(screen.find("tab\u25cbhere\u25d9next \u00e9t\u0398"), std::string::npos) << screen;
}

// ---- killed at any moment ---------------------------------------------------
//
// The kill points are chosen, not raced for: a first run under strace lists
// every call of the write path the session makes; each killed run then has
// strace stop the program with SIGKILL as it enters one of them (the Nth
// call of that name), every one or every other one of the list, so every
// run kills at the same places whatever the machine's load.

// The calls that change a record file, its journal or their folder, and so
// the places where a kill decides what is kept.
constexpr const char* kWriteCalls = "pwrite64,pwritev,fdatasync,fsync,ftruncate,unlink,unlinkat,rename,renameat2";

struct KillPoint {
  std::string call;  // empty: traced into the trace file, not killed
  int nth = 0;
};

// The program started in the folder with the script under strace, as the
// unprivileged user nobody when asked. Returns its wait status.
int run_traced(const fs::path& dir, const fs::path& script, bool as_nobody, const KillPoint& kill_at,
               const fs::path& trace) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("ZANTOR_BACKEND", "headless", 1);
    setenv("ZANTOR_HOME", dir.c_str(), 1);  // plays in the folder as it is
    setenv("ZANTOR_DATA", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
    setenv("ZANTOR_SCRIPT", script.c_str(), 1);
    setenv("ZANTOR_CLOCK", "10:00:00.00", 1);
    // LeakSanitizer cannot run under a tracer; the sanitizer build's other
    // checks still do.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0").c_str(), 1);
    const std::string calls = "trace=" + (kill_at.call.empty() ? std::string(kWriteCalls) : kill_at.call);
    const std::string inject = "inject=" + kill_at.call + ":signal=KILL:when=" + std::to_string(kill_at.nth);
    std::vector<const char*> argv{"strace", "-f", "-qq", "-o", trace.c_str(), "-e", calls.c_str()};
    if (!kill_at.call.empty()) {
      argv.push_back("-e");
      argv.push_back(inject.c_str());
    }
    if (as_nobody)
      for (const char* a : {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"})
        argv.push_back(a);
    argv.push_back(ZANTOR_BIN);
    argv.push_back(nullptr);
    execv("/usr/bin/strace", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Every call of a trace in order, each as the Nth of its name.
std::vector<KillPoint> calls_of(const std::string& trace) {
  std::vector<KillPoint> calls;
  std::map<std::string, int> seen;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // "PID name(args) = result"; a call another process cut in two ends
    // in a "<... name resumed>" line, which is no new call.
    const size_t name_at = line.find_first_not_of(' ', line.find(' '));
    const size_t paren = line.find('(');
    if (name_at == std::string::npos || paren == std::string::npos || paren < name_at) continue;
    const std::string name = line.substr(name_at, paren - name_at);
    if (name.empty() || name.find_first_of(" <+-") != std::string::npos) continue;
    calls.push_back({name, ++seen[name]});
  }
  return calls;
}

// The word file's contents in the order an editing session makes them;
// any other content is a torn or lost record.
class Session {
 public:
  explicit Session(std::vector<std::string> states) : states_(std::move(states)) {}
  static constexpr int kUnknown = -1;
  int state_of(const TempDir& dir, const std::string& name) const {
    std::string bytes = fs::exists(dir / name) ? dir.read(name) : kMissing;
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i] == bytes) return static_cast<int>(i);
    return kUnknown;
  }
  int last() const { return static_cast<int>(states_.size()) - 1; }
  static inline const std::string kMissing = "(no file)";

 private:
  std::vector<std::string> states_;
};

// What the program's next start does before it reads the file: opening it
// finishes a write the kill cut short. As the same player: a journal is
// finished only by its own user's game.
void next_start(const TempDir& dir, const std::string& name, bool as_nobody) {
  pid_t pid = fork();
  if (pid == 0) {
    if (as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    dos::RecordFile file(162);
    _exit(file.open((dir / name).string()) == dos::kOk ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

// Kills the session at chosen calls spread over all of its write path; each
// kill must leave a state of the session, and a later kill never an earlier
// state than a kill before it (what one kill found kept, no later kill may
// lose).
void kill_at_many_moments(TempDir& dir, const std::string& name, const std::string& before, const Session& session,
                          bool as_nobody = false) {
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  auto reset = [&] {
    if (before == Session::kMissing) fs::remove(dir / name);
    else dir.write(name, before);
  };
  reset();
  int status = run_traced(dir.path(), dir / "input.txt", as_nobody, {}, dir / "trace.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(session.state_of(dir, name), session.last()) << "the session unkilled ends in its last state";
  const std::vector<KillPoint> calls = calls_of(dir.read("trace.txt"));
  ASSERT_GT(calls.size(), 10u) << "the trace lists too few calls to spread the kills over";

  // Every call, or every other one in a longer session: a write's calls
  // alternate, so each step of a write is killed in some record.
  const size_t step = (calls.size() + 95) / 96;
  std::set<int> states_left;
  int highest = -1;
  for (size_t k = 0; k < calls.size(); k += step) {
    reset();
    const KillPoint& at = calls[k];
    status = run_traced(dir.path(), dir / "input.txt", as_nobody, at, dir / "killed.txt");
    const std::string where = at.call + " number " + std::to_string(at.nth);
    ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 128 + SIGKILL) << where << ": not killed, " << status;
    next_start(dir, name, as_nobody);
    const int after = session.state_of(dir, name);
    ASSERT_NE(after, Session::kUnknown) << "killed at " << where << ": the file is not one the session makes";
    EXPECT_GE(after, highest) << "killed at " << where << ": something an earlier kill kept was lost";
    highest = std::max(highest, after);
    states_left.insert(after);
  }
  // The kills fell all through the session, not only before or after it.
  EXPECT_GE(states_left.size(), 5u);
}

TEST_F(Editor, AddingWordsKilledAtAnyMomentKeepsEveryAcceptedField) {
  constexpr int kRecords = 16;
  std::string script = click(M::Edit_User3) + click(W::Add);
  std::vector<std::string> states{Session::kMissing, ""};
  std::string file, last_hint;
  for (int k = 0; k < kRecords; ++k) {
    std::string phrase = "phrase number " + std::to_string(k), hint = "the hint of " + std::to_string(k);
    script +=
        "type " + phrase + "\nkey Enter\ntype " + hint + "\nkey Enter\n" + (k + 1 < kRecords ? "key y\n" : "key n\n");
    // The phrase is written with the hint the record buffer still holds.
    states.push_back(file + record(field80(phrase), last_hint));
    file += record(field80(phrase), field80(hint));
    states.push_back(file);
    last_hint = field80(hint);
  }
  dir_.write("input.txt", script + click(W::Exit) + kLeaveGame);
  kill_at_many_moments(dir_, "USER3.WRD", Session::kMissing, Session(states));
}

// Each of sixteen records fixed in turn (F2, the phrase, the hint, D),
// killed at many moments.
void fix_sixteen_killed(TempDir& dir, bool as_nobody) {
  constexpr int kRecords = 16;
  std::vector<std::pair<std::string, std::string>> records;
  std::string before;
  for (int k = 0; k < kRecords; ++k) {
    records.emplace_back("old phrase " + std::to_string(k), "old hint " + std::to_string(k));
    before += record(records.back().first, records.back().second);
  }
  auto file_of = [&] {
    std::string f;
    for (const auto& [p, h] : records) f += record(p, h);
    return f;
  };
  // Each record in turn: F2, the phrase, the hint, D; the next is shown.
  std::string script = click(M::Edit_User4) + click(W::Fix_Edit);
  std::vector<std::string> states{before};
  for (int k = 0; k < kRecords; ++k) {
    std::string phrase = "new phrase " + std::to_string(k), hint = "new hint " + std::to_string(k);
    script += "key F2\ntype " + phrase + "\nkey Enter\ntype " + hint + "\nkey Enter\nkey D\n";
    records[static_cast<size_t>(k)].first = field80(phrase);
    states.push_back(file_of());
    records[static_cast<size_t>(k)].second = field80(hint);
    states.push_back(file_of());
  }
  dir.write("input.txt", script + "key Esc\n" + click(W::Exit) + kLeaveGame);
  kill_at_many_moments(dir, "USER4.WRD", before, Session(states), as_nobody);
}

TEST_F(Editor, FixingWordsKilledAtAnyMomentKeepsEveryAcceptedField) { fix_sixteen_killed(dir_, false); }

// The same, run by an unprivileged user whose word file is a symlink into
// a folder of its own: the journal beside the link still guards each write.
TEST_F(Editor, FixingASymlinkedWordFileAsAnUnprivilegedUserKilledAtAnyMoment) {
  fs::create_directory(dir_ / "mine");
  dir_.write("mine/USER4.WRD", "");
  fs::create_symlink(dir_ / "mine" / "USER4.WRD", dir_ / "USER4.WRD");
  for (const fs::path& p :
       {dir_.path(), dir_ / "mine", dir_ / "mine" / "USER4.WRD", dir_ / "PCXLIB2.FGI", dir_ / "FONTLIB2.FGI"})
    ASSERT_EQ(lchown(p.c_str(), 65534, 65534), 0) << p;
  fix_sixteen_killed(dir_, true);
  EXPECT_TRUE(fs::is_symlink(dir_ / "USER4.WRD"));
  struct stat st {};
  stat((dir_ / "USER4.WRD").c_str(), &st);
  EXPECT_EQ(st.st_uid, 65534u);
}

}  // namespace
