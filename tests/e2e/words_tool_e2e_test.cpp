// zantor-words as a person runs it: the real tool on real files in a
// scratch folder, and the real game through the headless backend, so that
// a file the tool writes is the one Add words writes and the game plays.
// Expected bytes are built here, field by field, as the editor stores them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dos/files.h"
#include "shared/Layout.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// In a child about to run the tool: the scratch folder is the game folder,
// so the game's own names (USER1.WRD ...) are the files in it, and no
// settings file of the machine's user applies.
void in_game_folder(const fs::path& dir) {
  // The 1 makes setenv replace a value already inherited from the tester's own environment. The
  // callers run this between fork and exec, so the change stays in the child and the test process
  // keeps its own settings.
  setenv("ZANTOR_HOME", dir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
}

// What one finished run left behind. The -1 stands until finish_tool fills the code in; no exit
// status equals it, since those run from 0 to 255.
struct ToolResult {
  int exit_code = -1;
  std::string out, err;
};

// A field as the editor stores typed text (length 80, padded with spaces),
// a field of another length with zero bytes behind it, and a record.
std::string field80(const std::string& text) {
  // The result is 81 bytes: the length byte 0x50, which is 80, then the text filled up with
  // spaces. "the cat" gives that byte, 7 letters and 73 spaces, so its real length is not
  // recorded. The text must not pass 80 characters, or the unsigned count of spaces wraps round to
  // a huge number.
  return std::string(1, '\x50') + text + std::string(80 - text.size(), ' ');
}
std::string short_field(const std::string& text) {
  // Here the length byte is the text's own size, as opposed to the fixed 80 of field80: "F1" gives
  // 0x02, the two characters and 78 zero bytes, again 81 in all. An empty text gives 81 zero
  // bytes.
  return std::string(1, static_cast<char>(text.size())) + text + std::string(80 - text.size(), '\0');
}
// Two 81-byte fields make a record of 162 bytes. The phrase's length byte is at offset 0 and the
// hint's at offset 81; tests that damage or cut a record count on these offsets.
std::string typed(const std::string& phrase, const std::string& hint) { return field80(phrase) + field80(hint); }

// A score-card record: name, won, played, level (16-bit, low byte first), word file.
std::string card_record(const std::string& name, int won, int played, int level, const std::string& file) {
  // The record comes to 30 bytes: a length byte and 10 for the name, three numbers of 2 bytes, a
  // length byte and 12 for the file. "USER1.WRD" has 9 characters, so 3 zero bytes follow it. A
  // name over 10 or a file over 12 characters breaks the count.
  std::string r(1, static_cast<char>(name.size()));
  r += name + std::string(10 - name.size(), '\0');
  for (int n : {won, played, level}) {
    // Two bytes per number, whatever its size: 5 is stored as 05 00, and 300 would be 2C 01. Bits
    // above the sixteenth are cut off.
    r += static_cast<char>(n & 0xFF);
    r += static_cast<char>((n >> 8) & 0xFF);
  }
  r += static_cast<char>(file.size());
  return r + file + std::string(12 - file.size(), '\0');
}

// Runs the real tool and the real game as child processes in one scratch folder. GoogleTest builds
// a new fixture object for each test, so files pass between the runs inside a test but not from
// one test to the next.
class WordsTool : public ::testing::Test {
 protected:
  // The tool in the scratch folder; standard input from `input` when given.
  ToolResult tool(const std::vector<std::string>& args, const std::string& input = "") {
    // The file is written even for empty input, because start_tool opens it by name in the child.
    // A run that reads standard input then meets the end of the file at once instead of waiting on
    // the tester's terminal.
    dir_.write(".stdin", input);
    return finish_tool(start_tool(args, ""), "");
  }
  // Several runs of the tool at once, each with streams of its own (no
  // input): for runs that each wait out the tool's wait for a held folder.
  std::vector<ToolResult> tools_at_once(const std::vector<std::vector<std::string>>& runs) {
    // Written once, before the first start: the runs share the file, but each child opens it for
    // itself and so has a read position of its own.
    dir_.write(".stdin", "");
    std::vector<pid_t> pids;
    // The whole batch is started before the first wait, so the runs' waiting times overlap instead
    // of adding up. The index serves as the tag, which keeps .stdout0 and .stdout1 apart and lets
    // the second loop return the results in the order of `runs`.
    for (size_t k = 0; k < runs.size(); ++k) pids.push_back(start_tool(runs[k], std::to_string(k)));
    std::vector<ToolResult> results;
    for (size_t k = 0; k < runs.size(); ++k) results.push_back(finish_tool(pids[k], std::to_string(k)));
    return results;
  }
  // The tool started with its output in .stdout and .stderr, each name
  // followed by `tag`.
  pid_t start_tool(const std::vector<std::string>& args, const std::string& tag) {
    pid_t pid = fork();
    if (pid == 0) {
      // The child leaves through _exit, so it neither runs the test program's exit handlers nor
      // flushes output buffers copied by the fork. 126 marks a folder that could not be entered,
      // 127 further down a tool that could not be started.
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      in_game_folder(dir_.path());
      // The names are relative, so these opens have to come after the chdir to land in the scratch
      // folder. O_TRUNC clears what an earlier run with the same tag wrote; without it a shorter
      // output would keep the old one's tail.
      int in = open(".stdin", O_RDONLY), out = open((".stdout" + tag).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
          err = open((".stderr" + tag).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      // By convention the first argument is the program's own path, and execv needs a null pointer
      // behind the last. The pointers lead into `args`, which stays alive in the child until execv
      // replaces the process.
      std::vector<char*> argv{const_cast<char*>(ZANTOR_WORDS_BIN)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(ZANTOR_WORDS_BIN, argv.data());
      _exit(127);
    }
    return pid;
  }
  ToolResult finish_tool(pid_t pid, const std::string& tag) {
    int status = 0;
    // The wait comes before the reads below, so the output files are complete when they are read.
    waitpid(pid, &status, 0);
    ToolResult r;
    // A run ended by a signal is given 128 plus the signal's number, as shells do: an abort,
    // signal 6 on Linux, reads as 134. A crash therefore can't pass for one of the tool's own
    // codes 0, 1 and 2.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = dir_.read(".stdout" + tag);
    r.err = dir_.read(".stderr" + tag);
    return r;
  }
  // The real game in the folder, with the libraries it needs and a script.
  ProgramResult game(const std::string& script) {
    // Copied only where absent, since a plain fs::copy_file fails when the target exists. That
    // lets one test call game() more than once, or put a library of its own there first.
    for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"})
      if (!exists(lib)) fs::copy_file(fs::path(ZANTOR_BUILD_DIR) / "data" / lib, dir_ / lib);
    dir_.write("input.txt", script);
    return run_program(ZANTOR_BIN, dir_.path(),
                       {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()}, {"ZANTOR_CLOCK", "10:00:00.00"}});
  }
  bool exists(const std::string& name) { return fs::exists(dir_ / name); }

  // The game folder of the runs. It also receives the captured streams (.stdin, .stdout, .stderr),
  // so a test that looks through the folder has to pick out the names it means.
  TempDir dir_;
};

// One script line that clicks the middle of a menu's spot, rounded down: edges 10 and 21 give 15.
// The closing newline lets the callers join such lines into a script with plain +.
std::string click(const Layout::HotSpot& s) {
  return "click " + std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2) + "\n";
}
const std::string kLeaveGame = "key Esc\nkey y\n";  // the main menu's leave dialog

// ---- exit codes and messages --------------------------------------------

struct ToolCase {
  const char* what;
  std::vector<std::string> args;
  int exit_code;
  const char* out;  // part of standard output expected
  const char* err;  // part of standard error expected
};
// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// ToolCase. A failing case is then shown by its description instead of a dump of its bytes.
void PrintTo(const ToolCase& r, std::ostream* os) { *os << r.what; }

// WithParamInterface supplies only GetParam(). TestWithParam would bring in ::testing::Test a
// second time beside the one WordsTool already has, and the base would be ambiguous.
class ToolRuns : public WordsTool, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolRuns, ExitWithTheirCodeAndSayWhy) {
  // The same set of files is laid out for each case, and the case's arguments pick from it. A
  // changed line here can shift the positions and counts that several expected messages quote.
  dir_.write("clean.txt", "# a comment\nthe cat | A pet\n");
  dir_.write("cat.txt", "The Cat | A pet\n");
  dir_.write("bad.txt", "the cat | A pet\ncaf\xC3\xA9 | A drink\n");
  // The three escaped bytes are the UTF-8 form of U+2019. A hex escape takes in as many hex digits
  // as follow it, so this works because 's' is not one; a letter from a to f there would be
  // swallowed into the last byte.
  dir_.write("curly.txt", "it\xE2\x80\x99s late | A curly apostrophe from a word processor\n");
  dir_.write("USER1.WRD", typed("the cat", "A pet"));
  dir_.write("notes.txt", "# phrases to come\n\n");
  dir_.write("EMPTY.WRD", "");
  dir_.write("ONE.WRD", "x");
  dir_.write("CARD.SCO", card_record("ANN", 1, 2, 3, "USER1.WRD"));
  fs::create_directory(dir_ / "folder");
  const std::string before = dir_.read("USER1.WRD");

  const ToolCase& c = GetParam();
  // A case whose arguments are empty runs the tool with nothing but its own name, which is how "no
  // command" is reached.
  ToolResult r = tool(c.args);
  EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
  // find("") succeeds at position 0, so a case with an empty `out` or `err` says nothing about
  // that stream; it does not claim the stream is silent. Tests that need silence compare the whole
  // text.
  EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  // Nothing refused is written.
  if (c.exit_code != 0) {
    // NEW.WRD is the output name the refused imports and the refused merge use, and USER1.WRD is
    // the file the other refusals aim at. The forced import also writes NEW.WRD, but it ends with
    // 0 and so does not come here.
    EXPECT_FALSE(exists("NEW.WRD"));
    EXPECT_EQ(dir_.read("USER1.WRD"), before);
  }
}

// In these cases 0 means done, also when --force kept going over problems; 1 means that the
// records themselves were found wanting; 2 means that the command line or a file it names can't be
// used. The "./" before USER1.WRD keeps the name short in the messages, as the bare name is
// reported with the game folder's full path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolRuns,
    testing::Values(
        ToolCase{"clean text", {"check", "clean.txt"}, 0, "clean.txt: 1 record, no problems\n", ""},
        ToolCase{"clean word file", {"check", "./USER1.WRD"}, 0, "./USER1.WRD: 1 record, no problems\n", ""},
        ToolCase{
            "a capital", {"check", "cat.txt"}, 1, "cat.txt:1:1: \"The Cat\": the capital 'T' can never be guessed", ""},
        ToolCase{"text that cannot be stored",
                 {"check", "bad.txt"},
                 1,
                 "bad.txt:2:4: '\xC3\xA9' (U+00E9) cannot be stored",
                 ""},
        ToolCase{"a curly apostrophe, and what to type instead",
                 {"check", "curly.txt"},
                 1,
                 "curly.txt:1:3: '\xE2\x80\x99' (U+2019) cannot be stored: the game types and shows printable ASCII "
                 "only; type ' instead\n",
                 ""},
        ToolCase{"capitals, and the option that makes them small",
                 {"check", "cat.txt"},
                 1,
                 "cat.txt: 1 record, 1 problem (import --lower makes the phrases' capitals small letters)\n",
                 ""},
        ToolCase{"text without a record",
                 {"check", "notes.txt"},
                 1,
                 "notes.txt: no records: the game has nothing to play",
                 ""},
        ToolCase{
            "an empty word file", {"check", "EMPTY.WRD"}, 1, "EMPTY.WRD: no records: the game has nothing to play", ""},
        ToolCase{"a word file of one byte",
                 {"check", "ONE.WRD"},
                 1,
                 "ONE.WRD: 1 byte is no whole number of 162-byte records; the last 1 byte is skipped",
                 ""},
        ToolCase{"import of no records",
                 {"import", "notes.txt", "-o", "NEW.WRD"},
                 1,
                 "",
                 "notes.txt: no records: the game has nothing to play\nzantor-words: NEW.WRD: nothing written"},
        ToolCase{"import of no records, forced",
                 {"import", "--force", "notes.txt", "-o", "NEW.WRD"},
                 0,
                 "NEW.WRD: 0 records written, 1 problem\n",
                 "warning: notes.txt: no records: the game has nothing to play"},
        ToolCase{"a missing file among good ones", {"check", "clean.txt", "gone.txt"}, 2, "", "gone.txt: no such file"},
        ToolCase{"a folder", {"check", "folder"}, 2, "", "folder: is a folder, not a file"},
        ToolCase{"a missing word file", {"list", "GONE.WRD"}, 2, "", "GONE.WRD: no such file"},
        ToolCase{"a missing card", {"scores", "GONE.SCO"}, 2, "", "GONE.SCO: no such file"},
        ToolCase{"import refused",
                 {"import", "cat.txt", "-o", "NEW.WRD"},
                 1,
                 "",
                 "NEW.WRD: nothing written: 1 problem (--force keeps the records anyway; --lower makes the "
                 "phrases' capitals small letters)\n"},
        ToolCase{"import of text that cannot be stored",
                 {"import", "bad.txt", "-o", "NEW.WRD"},
                 1,
                 "",
                 "bad.txt:2:4: '\xC3\xA9' (U+00E9) cannot be stored: the game types and shows printable ASCII only\n"
                 "zantor-words: NEW.WRD: nothing written: 1 problem (--force keeps the 1 record that can be stored)\n"},
        ToolCase{"import of text that cannot be stored, forced: the line left out",
                 {"import", "--force", "bad.txt", "-o", "FORCED.WRD"},
                 0,
                 "FORCED.WRD: 1 record written, 1 problem, 1 line left out\n",
                 "zantor-words: warning: bad.txt:2:4: '\xC3\xA9' (U+00E9) cannot be stored: the game types and shows "
                 "printable ASCII only; the line is left out\n"},
        ToolCase{"import over a folder", {"import", "clean.txt", "-o", "folder"}, 2, "", "folder: cannot be written"},
        ToolCase{"no command", {}, 2, "", "no command given"},
        ToolCase{"unknown command", {"show", "USER1.WRD"}, 2, "", "unknown command 'show'"},
        ToolCase{"unknown option", {"list", "--all", "USER1.WRD"}, 2, "", "unknown option '--all'"},
        ToolCase{
            "option of another command", {"check", "--json", "USER1.WRD"}, 2, "", "--json goes with list and scores"},
        ToolCase{"import without -o", {"import", "clean.txt"}, 2, "", "import takes one text file and -o FILE.WRD"},
        ToolCase{"merge of one file", {"merge", "USER1.WRD", "-o", "NEW.WRD"}, 2, "", "merge takes two or more"},
        ToolCase{"merge into an input",
                 {"merge", "USER1.WRD", "USER1.WRD", "-o", "USER1.WRD"},
                 2,
                 "",
                 "is also one of the files merged"},
        ToolCase{"export over the word file",
                 {"export", "USER1.WRD", "-o", "./USER1.WRD"},
                 2,
                 "",
                 "is the word file itself"},
        ToolCase{"help", {"--help"}, 0, "Usage: zantor-words COMMAND", ""},
        ToolCase{"version", {"--version"}, 0, "zantor-words ", ""}));

TEST_F(WordsTool, ReadOnlyWordFilesAreListedButNeverWritten) {
  const std::string kept = typed("read only", "Kept");
  dir_.write("USER2.WRD", kept);
  // Asserted rather than expected: if the mark did not take, the imports below would be free to
  // write, and their failures would point at the wrong cause.
  ASSERT_EQ(dos::set_read_only((dir_ / "USER2.WRD").string(), true), 0);
  dir_.write("more.txt", "one more | Refused\n");
  for (const auto& args : {std::vector<std::string>{"import", "more.txt", "-o", "USER2.WRD"},
                           std::vector<std::string>{"import", "--append", "more.txt", "-o", "USER2.WRD"}}) {
    // Both ways of writing are tried, because replacing a file and adding to it could each miss
    // the mark on their own.
    ToolResult r = tool(args);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("USER2.WRD: is read-only; nothing was written"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir_.read("USER2.WRD"), kept);
  EXPECT_EQ(tool({"list", "USER2.WRD"}).out, "read only | Kept\n");
}

TEST_F(WordsTool, NothingIsWrittenWhileTheGameHoldsItsFolder) {
  const std::string kept = typed("the cat", "A pet");
  dir_.write("USER1.WRD", kept);
  dir_.write("more.txt", "the dog | Barks\n");
  {
    // The braces around this block end the lock's life. The import behind them has to succeed,
    // which shows that the refusals came from the lock and not from the files or the arguments.
    dos::FolderLock game;  // as the game holds its folder while it runs
    ASSERT_EQ(game.acquire(dir_.path().string()), dos::kOk);
    // At once: each waits a while for the folder before it gives up.
    for (const ToolResult& r : tools_at_once({{"import", "--append", "more.txt", "-o", "USER1.WRD"},
                                              {"merge", "USER1.WRD", "USER1.WRD", "-o", "USER2.WRD"}})) {
      EXPECT_EQ(r.exit_code, 2);
      EXPECT_NE(r.err.find("ZANTOR is running in this folder; nothing was written"), std::string::npos) << r.err;
    }
    EXPECT_EQ(dir_.read("USER1.WRD"), kept);
    EXPECT_FALSE(exists("USER2.WRD"));
    // Reading is fine meanwhile.
    EXPECT_EQ(tool({"list", "USER1.WRD"}).out, "the cat | A pet\n");
  }
  EXPECT_EQ(tool({"import", "--append", "more.txt", "-o", "USER1.WRD"}).exit_code, 0);
  EXPECT_EQ(dir_.read("USER1.WRD"), kept + typed("the dog", "Barks"));
}

// The lock is the real file's folder's: a link elsewhere to a running
// game's word file is not written through.
TEST_F(WordsTool, ALinkToARunningGamesWordFileIsNotWrittenThrough) {
  // A second folder, apart from the fixture's. The tool's own game folder stays free, so a refusal
  // can only come from the folder the link leads to.
  TempDir game_folder;
  const std::string kept = typed("the cat", "A pet");
  game_folder.write("BASIC.WRD", kept);
  ASSERT_EQ(copy_built_libraries(game_folder.path()), "");
  // The game has to be holding its folder before the tool starts, hence the assertion on holding()
  // below. Otherwise an import could slip in early and succeed. The script given here is the one
  // that later lets finish() see a normal exit with 0.
  HeldGame game(ZANTOR_BIN, game_folder.path(), {}, kLeaveGame);
  ASSERT_TRUE(game.holding());
  fs::create_directory(dir_ / "other");
  fs::create_symlink(game_folder / "BASIC.WRD", dir_ / "other/B.WRD");
  dir_.write("more.txt", "the dog | Barks\n");
  for (const ToolResult& r : tools_at_once(
           {{"import", "more.txt", "-o", "other/B.WRD"}, {"import", "--append", "more.txt", "-o", "other/B.WRD"}})) {
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("ZANTOR is running in this folder; nothing was written"), std::string::npos) << r.err;
  }
  // The refusals' text alone would not show that the file stayed whole, so its bytes are compared
  // while the game still runs.
  EXPECT_EQ(game_folder.read("BASIC.WRD"), kept);
  EXPECT_EQ(game.finish(), 0);
}

// Without --lower the capitals in such a text are problems that stop the import. With it "The Cat
// SAT" is stored as "the cat sat" and counted as having no problems, while the hint "A Pet at
// Rest" keeps its capitals.
TEST_F(WordsTool, LowerTurnsThePhrasesCapitalsIntoSmallLettersAndLeavesTheHints) {
  dir_.write("caps.txt", "The Cat SAT | A Pet at Rest\n");
  ToolResult r = tool({"import", "--lower", "caps.txt", "-o", "CAPS.WRD"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "CAPS.WRD: 1 record written, no problems\n");
  EXPECT_EQ(dir_.read("CAPS.WRD"), typed("the cat sat", "A Pet at Rest"));
}

// A refused import says every problem and then how many, all on one stream,
// and what --force would keep.
TEST_F(WordsTool, ARefusedImportListsItsProblemsAndCountsThemOnOneStream) {
  dir_.write("mixed.txt",
             "good morning | Fine\n"
             "route 66 | A road\n"
             "caf\xC3\xA9 au lait | A drink\n"
             "good morning | Again\n");
  ToolResult r = tool({"import", "mixed.txt", "-o", "MIXED.WRD"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "mixed.txt:2:7: \"route 66\": the digit '6' can never be guessed\n"
            "mixed.txt:3:4: '\xC3\xA9' (U+00E9) cannot be stored: the game types and shows printable ASCII only\n"
            "mixed.txt:4:1: \"good morning\": the phrase is there twice (first on line 1)\n"
            "zantor-words: MIXED.WRD: nothing written: 3 problems (--force keeps the 3 records that can be stored)\n");
  EXPECT_FALSE(exists("MIXED.WRD"));
}

TEST_F(WordsTool, NamesAreFoundWithoutRegardToCaseAsTheGameFindsThem) {
  dir_.write("user1.wrd", typed("the cat", "A pet"));  // copied by hand, in lower case
  dir_.write("more.txt", "the dog | Barks\n");
  EXPECT_EQ(tool({"list", "USER1.WRD"}).out, "the cat | A pet\n");
  ToolResult r = tool({"import", "--append", "more.txt", "-o", "USER1.WRD"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> word_files;  // no second file next to it
  // Both spellings of the ending are collected, so a second file made under the name as typed
  // would show up beside user1.wrd and break the comparison below.
  for (const auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().extension() == ".wrd" || e.path().extension() == ".WRD") word_files.push_back(e.path().filename());
  EXPECT_EQ(word_files, std::vector<std::string>{"user1.wrd"});
  EXPECT_EQ(dir_.read("user1.wrd"), typed("the cat", "A pet") + typed("the dog", "Barks"));
}

TEST_F(WordsTool, TheShippedWordFilesAndTheirSourcesAreClean) {
  const std::string data = std::string(ZANTOR_BUILD_DIR) + "/data/";
  const std::string assets = std::string(ZANTOR_ASSETS) + "/words/";
  // The records each holds, counted apart: lines that are neither blank nor comments.
  auto records_in = [](const std::string& text_file) {
    // A line counts unless it is empty, holds spaces alone or has '#' as its first character after
    // any spaces. A source that can't be opened counts as 0 records, and the comparison with the
    // tool's output then fails.
    std::ifstream in(text_file);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] != '#') ++n;
    // The plural is fixed here, while the tool writes "1 record" for a single one, so this wording
    // fits word lists of any other length.
    return std::to_string(n) + " records, no problems\n";
  };
  ToolResult r =
      tool({"check", "--strict", data + "BASIC.WRD", data + "ADVCD.WRD", assets + "BASIC.txt", assets + "ADVCD.txt"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  // The expected count for each .WRD file is taken from its text source. The comparison therefore
  // also fails when a built word file has lost or gained records against the text it belongs to.
  EXPECT_EQ(r.out, data + "BASIC.WRD: " + records_in(assets + "BASIC.txt") + data + "ADVCD.WRD: " +
                       records_in(assets + "ADVCD.txt") + assets + "BASIC.txt: " + records_in(assets + "BASIC.txt") +
                       assets + "ADVCD.txt: " + records_in(assets + "ADVCD.txt"));
}

// ---- text in, text out ---------------------------------------------------

const std::string kMyText =
    "# Our family's words\n"
    "\n"
    "the cat sat on the mat | A pet at rest\n"
    "rock & roll, now! | Music | loud\n"
    "  what's up?   |   Said in greeting, 100% casual  \n"
    "# no hint: the editor's Return\n"
    "a blue moon |\n";
// The same records as list prints them.
const std::string kMyList =
    "the cat sat on the mat | A pet at rest\n"
    "rock & roll, now! | Music | loud\n"
    "what's up? | Said in greeting, 100% casual\n"
    "a blue moon | \n";

TEST_F(WordsTool, ImportThenListGivesTheTextBack) {
  dir_.write("my.txt", kMyText);
  ToolResult imported = tool({"import", "my.txt", "-o", "USER1.WRD"});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  // The game's own name is the file in the game folder, said in full.
  EXPECT_EQ(imported.out, (dir_ / "USER1.WRD").string() + ": 4 records written, no problems, 3 warnings\n");
  // Where the text form stores less than typing the line into Add words would.
  EXPECT_EQ(
      imported.err,
      "zantor-words: warning: my.txt:4:27: a second '|': the phrase ends at the first, so this one is part of "
      "the hint\n"
      "zantor-words: warning: my.txt:5:1: the blanks before the phrase are dropped (Add words would store them)\n"
      "zantor-words: warning: my.txt:5:18: the blanks before the hint are dropped (Add words would store them)\n");
  // The record is split at the first '|', so "Music | loud" is one hint. The last record's missing
  // hint is still a full field: the length byte 80 and 80 spaces, not a length of zero.
  EXPECT_EQ(dir_.read("USER1.WRD"),
            typed("the cat sat on the mat", "A pet at rest") + typed("rock & roll, now!", "Music | loud") +
                typed("what's up?", "Said in greeting, 100% casual") + typed("a blue moon", ""));
  EXPECT_EQ(tool({"list", "USER1.WRD"}).out, kMyList);
  EXPECT_EQ(tool({"list", "-n", "USER1.WRD"}).out,
            "1  the cat sat on the mat | A pet at rest\n2  rock & roll, now! | Music | loud\n"
            "3  what's up? | Said in greeting, 100% casual\n4  a blue moon | \n");
  EXPECT_EQ(tool({"list", "--json", "USER1.WRD"}).out,
            "[\n {\"number\": 1, \"phrase\": \"the cat sat on the mat\", \"hint\": \"A pet at rest\"},\n"
            " {\"number\": 2, \"phrase\": \"rock & roll, now!\", \"hint\": \"Music | loud\"},\n"
            " {\"number\": 3, \"phrase\": \"what's up?\", \"hint\": \"Said in greeting, 100% casual\"},\n"
            " {\"number\": 4, \"phrase\": \"a blue moon\", \"hint\": \"\"}\n]\n");
  ASSERT_EQ(tool({"export", "USER1.WRD", "-o", "out.txt"}).exit_code, 0);
  // The export is held to the same text as the list, so the two commands can't drift apart in how
  // they write a record. The comments, the blank line and the extra blanks of the original text
  // are gone, since the word file has no place for them.
  EXPECT_EQ(dir_.read("out.txt"), kMyList);

  // The list imports again into the same bytes, from standard input too.
  ASSERT_EQ(tool({"import", "-", "-o", "AGAIN.WRD"}, kMyList).exit_code, 0);
  EXPECT_EQ(dir_.read("AGAIN.WRD"), dir_.read("USER1.WRD"));
}

TEST_F(WordsTool, AppendAddsBehindAndRefusesWhatTheFileHolds) {
  // The file has 162 + 7 = 169 bytes, that is one whole record and 7 bytes over. The new record
  // has to start at offset 162, giving 324 bytes; behind the leftover it would start at 169 and be
  // misread.
  dir_.write("USER3.WRD", typed("the cat", "A pet") + "partial");  // a cut-off record behind
  dir_.write("more.txt", "the dog | Barks\n");
  ToolResult appended = tool({"import", "--append", "more.txt", "-o", "USER3.WRD"});
  ASSERT_EQ(appended.exit_code, 0) << appended.err;
  EXPECT_NE(appended.err.find("the last 7 bytes are skipped"), std::string::npos) << appended.err;
  // As the editor appends: the partial record is written over.
  EXPECT_EQ(dir_.read("USER3.WRD"), typed("the cat", "A pet") + typed("the dog", "Barks"));

  dir_.write("again.txt", "a new one | Fine\nthe cat | Again\n");
  ToolResult refused = tool({"import", "--append", "again.txt", "-o", "USER3.WRD"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("again.txt:2:1: \"the cat\": the phrase is there twice (first as record 1)\n"
                             "zantor-words: " +
                             (dir_ / "USER3.WRD").string() + ": nothing written: 1 problem"),
            std::string::npos)
      << refused.err;
  // With --force the same finding turns into a warning and the duplicate is stored, behind the
  // records already there and in the order of the text.
  ToolResult forced = tool({"import", "--append", "--force", "again.txt", "-o", "USER3.WRD"});
  EXPECT_EQ(forced.exit_code, 0);
  EXPECT_NE(forced.err.find("warning: again.txt:2:1: \"the cat\": the phrase is there twice"), std::string::npos)
      << forced.err;
  EXPECT_EQ(dir_.read("USER3.WRD"), typed("the cat", "A pet") + typed("the dog", "Barks") + typed("a new one", "Fine") +
                                        typed("the cat", "Again"));
  // Without --append the file holds the text's records only.
  ASSERT_EQ(tool({"import", "more.txt", "-o", "USER3.WRD"}).exit_code, 0);
  EXPECT_EQ(dir_.read("USER3.WRD"), typed("the dog", "Barks"));
}

TEST_F(WordsTool, ReplacingAWordFileKeepsItsLinkAndModeAndLeavesNothingBeside) {
  fs::create_directory(dir_ / "shared");
  // The old file has two records and the new one has one, so an overwrite that failed to shorten
  // the file would leave "old two" behind and be seen.
  dir_.write("shared/USER1.WRD", typed("old one", "Replaced") + typed("old two", "Replaced"));
  // Read and write for the owner alone is narrower than what a newly created file usually gets. A
  // replacement file that did not take over the old one's mode would therefore differ in the check
  // below.
  fs::permissions(dir_ / "shared/USER1.WRD", fs::perms::owner_read | fs::perms::owner_write);
  // The target is relative and counts from the folder the link is in. Writing by way of the link
  // has to change shared/USER1.WRD and leave the link a link, rather than put a plain file in its
  // place.
  fs::create_symlink("shared/USER1.WRD", dir_ / "USER1.WRD");
  dir_.write("new.txt", "the new one | Fresh\n");
  ToolResult r = tool({"import", "new.txt", "-o", "USER1.WRD"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir_ / "USER1.WRD"));
  EXPECT_EQ(dir_.read("shared/USER1.WRD"), typed("the new one", "Fresh"));
  EXPECT_EQ(fs::status(dir_ / "shared/USER1.WRD").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The whole folder is listed rather than one name tested, so a leftover work file is found
  // whatever it is called.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ / "shared")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"USER1.WRD"});
}

TEST_F(WordsTool, ChecksReportEveryRecordWithItsLineOrNumber) {
  dir_.write("mixed.txt",
             "good morning | Fine\n"
             "route 66 | A road\n"
             "# comment\n"
             "supercalifragilistic fun | A song\n"
             "good morning | Again\n");
  ToolResult text = tool({"check", "mixed.txt"});
  EXPECT_EQ(text.exit_code, 1);
  EXPECT_EQ(text.out,
            "mixed.txt:2:7: \"route 66\": the digit '6' can never be guessed\n"
            "mixed.txt:4:1: \"supercalifragilistic fun\": the word \"supercalifragilistic\" has 20 characters; the "
            "board takes 15\n"
            "mixed.txt:5:1: \"good morning\": the phrase is there twice (first on line 1)\n"
            "mixed.txt: 4 records, 3 problems\n");

  // A word file: placeholders, an empty phrase, a capital, a length byte past 80, a partial record.
  std::string bad_length = typed("fine words", "Hint");
  // Offset 81 is the hint's length byte, behind the phrase's 81 bytes. The cast is there because
  // 200 does not fit a signed char. The text behind it is untouched, so the hint still reads as
  // "Hint" once the length is taken as 80.
  bad_length[81] = static_cast<char>(200);
  dir_.write("USER4.WRD", typed("fine words", "Hint") + short_field("blank") + short_field("Nothing") +
                              short_field("") + short_field("") + typed("Big Cat", "Roar") + bad_length + "xyz");
  ToolResult file = tool({"check", "./USER4.WRD"});
  EXPECT_EQ(file.exit_code, 1);
  // Five records of 162 bytes and the 3 bytes of "xyz" make the 813. Records 2, 3 and 4 have one
  // problem each, record 5 has two (its length byte and its repeated phrase), and the leftover
  // bytes are the sixth.
  EXPECT_EQ(file.out,
            "./USER4.WRD record 2: \"blank\": \"blank\" is the placeholder the game never plays\n"
            "./USER4.WRD record 3: \"\": the phrase is empty: the game never plays this record\n"
            "./USER4.WRD record 4, phrase position 1: \"Big Cat\": the capital 'B' can never be guessed: the game "
            "takes lower case only\n"
            "./USER4.WRD record 5: the hint's length byte is 200, past 80; read as 80, as the game reads it\n"
            "./USER4.WRD record 5: \"fine words\": the phrase is there twice (first as record 1)\n"
            "./USER4.WRD: 813 bytes are no whole number of 162-byte records; the last 3 bytes are skipped, as the "
            "game skips them\n"
            "./USER4.WRD: 5 records, 6 problems\n");
  // The game reads it all the same, and so does list.
  ToolResult listed = tool({"list", "./USER4.WRD"});
  EXPECT_EQ(listed.exit_code, 0);
  EXPECT_EQ(listed.out, "fine words | Hint\nblank | Nothing\n | \nBig Cat | Roar\nfine words | Hint\n");
  EXPECT_NE(listed.err.find("warning: ./USER4.WRD record 5: the hint's length byte is 200"), std::string::npos);
}

TEST_F(WordsTool, AnImportKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
  // Phrases of letters only ("new phrase aab" ...), so the checks pass them.
  auto letters = [](int i) {
    // Counts in base 26 with the last letter moving fastest: 0 is "aaa", 27 is "abb", 2999 is
    // "elj". The first letter has no wrap, so the results stay lower-case letters, and distinct,
    // for numbers below 26 * 26 * 26 = 17576.
    return std::string{static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                       static_cast<char>('a' + i % 26)};
  };
  std::string old_file, new_text, new_records;
  for (int i = 0; i < 3000; ++i) old_file += typed("old phrase " + letters(i), "Old");
  for (int i = 0; i < 1000; ++i) {
    new_text += "new phrase " + letters(i) + " | New\n";
    new_records += typed("new phrase " + letters(i), "New");
  }
  // The third state allowed after a kill: the 1000 new records are in place and the other 2000 are
  // zeroed but not yet cut off. It is as long as the old file, 486000 bytes.
  const std::string emptied = new_records + std::string(2000 * 162, '\0');
  dir_.write("new.txt", new_text);
  std::set<std::string> seen;
  // From before the start to after the end, finer where the writing is.
  std::vector<int> delays{0, 500, 1000};
  // Each step is half as long again: 2000, 3000, 4500 and so on up to 259476 microseconds, the
  // last value under the limit. With the three fixed ones that makes 16 kills.
  for (int d = 2000; d <= 300000; d = d * 3 / 2) delays.push_back(d);
  for (int delay_us : delays) {
    // The old file is put back for each round, so a round does not depend on how the one before
    // ended.
    dir_.write("USER1.WRD", old_file);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      in_game_folder(dir_.path());
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // execl takes a variable number of arguments, so the end mark has to be passed as a char
      // pointer; a bare nullptr has another type.
      execl(ZANTOR_WORDS_BIN, ZANTOR_WORDS_BIN, "import", "new.txt", "-o", "USER1.WRD", static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(static_cast<useconds_t>(delay_us));
    // The kill comes before the wait on purpose. Until waitpid collects the child its number is
    // not given to another process, so this can't hit a stranger even if the import has ended
    // already. After the wait nothing is writing any more and the file can be opened.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // The next open finishes or drops what the kill left, as the game's does.
    {
      dos::RecordFile file(162);
      ASSERT_EQ(file.open((dir_ / "USER1.WRD").string()), dos::kOk);
    }
    const std::string now = dir_.read("USER1.WRD");
    // The whole file is compared with the three allowed contents. Anything else, such as a mixture
    // of old and new records, gives the empty string, and the check below fails with the delay and
    // the size.
    const char* state = now == old_file      ? "old"
                        : now == emptied     ? "new, emptied behind"
                        : now == new_records ? "new"
                                             : "";
    EXPECT_STRNE(state, "") << "killed after " << delay_us << " us: " << now.size() << " bytes";
    seen.insert(state);
  }
  // The kills fell before, inside and after the import.
  EXPECT_TRUE(seen.count("old"));
  // This needs at least one run to finish, or be finished by the reopening, within the longest
  // delay of about a quarter of a second. On a very slow machine it could fail without a damaged
  // file. The half-way state is not demanded, as no delay is sure to hit it.
  EXPECT_TRUE(seen.count("new"));
}

// ---- merge and scores ----------------------------------------------------

TEST_F(WordsTool, MergeKeepsRecordsAsStoredAndDropsDuplicates) {
  // Duplicates are judged by the phrase alone: "the dog" from B goes although its hint differs,
  // and "the cat" goes although its twin is in the same file. The first one met stays. Five
  // records go in, two are dropped and three are written.
  dir_.write("A.WRD", typed("the cat", "A pet") + typed("the dog", "Barks") + typed("the cat", "Twice in A"));
  dir_.write("B.WRD", typed("the dog", "Another hint") + short_field("a fish") + short_field("F1"));
  ToolResult merged = tool({"merge", "A.WRD", "B.WRD", "-o", "C.WRD"});
  ASSERT_EQ(merged.exit_code, 0) << merged.err;
  EXPECT_EQ(merged.out, "C.WRD: 3 records written, 2 duplicates dropped\n");
  EXPECT_EQ(merged.err,
            "zantor-words: dropped A.WRD record 3: \"the cat\" is A.WRD record 1\n"
            "zantor-words: dropped B.WRD record 1: \"the dog\" is A.WRD record 2\n");
  // The fish record keeps its short length bytes and zero padding. A merge that rebuilt its
  // records in the editor's form would have made them 80 and spaces.
  EXPECT_EQ(dir_.read("C.WRD"),
            typed("the cat", "A pet") + typed("the dog", "Barks") + short_field("a fish") + short_field("F1"));
}

// A merge whose result the game would refuse writes nothing at all.
TEST_F(WordsTool, AMergeTooLargeForTheGameLeavesNoFile) {
  // Four letters with the first moving fastest: 0 is "aaaa" and 27 is "bbaa". They don't repeat
  // below 26 to the fourth, 456976, well past the 40000 used here.
  auto letters = [](int i) {
    std::string w;
    for (int k = 0; k < 4; ++k, i /= 26) w += static_cast<char>('a' + i % 26);
    return w;
  };
  std::string a, b;
  for (int i = 0; i < 20000; ++i) {
    a += typed("phrase " + letters(i), "");
    // The offset keeps B's phrases apart from A's. Otherwise duplicates would be dropped and the
    // merged file would hold 20000 records, which is under the limit of 32767, as each input is by
    // itself.
    b += typed("phrase " + letters(20000 + i), "");
  }
  dir_.write("A.WRD", a);
  dir_.write("B.WRD", b);
  ToolResult r = tool({"merge", "A.WRD", "B.WRD", "-o", "C.WRD"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("C.WRD: nothing written: the merged file would hold 40000 records; the game refuses a word "
                       "file of more than 32767 records"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(exists("C.WRD"));
}

TEST_F(WordsTool, ScoresShowsTheSixPlacesAsTheBoardDoes) {
  const std::string full = card_record("Ann", 4, 6, 5, "BASIC.WRD") + card_record("Bob", 2, 2, 3, "BASIC.WRD") +
                           card_record("3RD PLACE", 0, 0, 3, "BASIC.WRD") +
                           card_record("4TH PLACE", 0, 0, 3, "BASIC.WRD") +
                           card_record("5TH PLACE", 0, 0, 3, "BASIC.WRD") + card_record("Zo\x89", 0, 0, 3, "BASIC.WRD");
  dir_.write("BASIC.SCO", full);
  ToolResult table = tool({"scores", "BASIC.SCO"});
  EXPECT_EQ(table.exit_code, 0);
  EXPECT_EQ(table.err, "");
  // The name stored with byte 0x89, an e with two dots in the DOS code page 437, is printed as the
  // two UTF-8 bytes C3 AB. The column is filled by characters shown and not by bytes, so that row
  // lines up with "Ann".
  EXPECT_EQ(table.out,
            "Place  Name          Won  Played  Level  Word file\n"
            "    1  Ann             4       6      5  BASIC.WRD\n"
            "    2  Bob             2       2      3  BASIC.WRD\n"
            "    3  3RD PLACE       0       0      3  BASIC.WRD\n"
            "    4  4TH PLACE       0       0      3  BASIC.WRD\n"
            "    5  5TH PLACE       0       0      3  BASIC.WRD\n"
            "    6  Zo\xC3\xAB             0       0      3  BASIC.WRD\n");

  // A short card: the places it lacks read as placeholders carrying the
  // level and word file of the place above.
  dir_.write("USER1.SCO", card_record("Cy", 1, 3, 2, "USER1.WRD") + card_record("Di", 1, 1, 7, "USER1.WRD"));
  // Places 3 to 6 are missing here. They take level 7 and USER1.WRD from place 2, the last one
  // stored, and not level 2 from place 1. The JSON marks them with "placeholder": true, so a
  // reader need not judge by the name.
  ToolResult json = tool({"scores", "--json", "USER1.SCO"});
  EXPECT_EQ(json.exit_code, 0);
  EXPECT_NE(json.err.find("USER1.SCO: the card holds 2 of its 6 places"), std::string::npos) << json.err;
  EXPECT_EQ(json.out,
            "[\n"
            " {\"place\": 1, \"name\": \"Cy\", \"won\": 1, \"played\": 3, \"level\": 2, \"word_file\": \"USER1.WRD\", "
            "\"placeholder\": false},\n"
            " {\"place\": 2, \"name\": \"Di\", \"won\": 1, \"played\": 1, \"level\": 7, \"word_file\": \"USER1.WRD\", "
            "\"placeholder\": false},\n"
            " {\"place\": 3, \"name\": \"3RD PLACE\", \"won\": 0, \"played\": 0, \"level\": 7, \"word_file\": "
            "\"USER1.WRD\", \"placeholder\": true},\n"
            " {\"place\": 4, \"name\": \"4TH PLACE\", \"won\": 0, \"played\": 0, \"level\": 7, \"word_file\": "
            "\"USER1.WRD\", \"placeholder\": true},\n"
            " {\"place\": 5, \"name\": \"5TH PLACE\", \"won\": 0, \"played\": 0, \"level\": 7, \"word_file\": "
            "\"USER1.WRD\", \"placeholder\": true},\n"
            " {\"place\": 6, \"name\": \"6TH PLACE\", \"won\": 0, \"played\": 0, \"level\": 7, \"word_file\": "
            "\"USER1.WRD\", \"placeholder\": true}\n"
            "]\n");
}

struct CardCase {
  const char* what;
  std::string bytes;
  const char* warning;
};
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.what; }

class CardWarnings : public WordsTool, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardWarnings, SayWhatTheBoardWouldSkipOrCut) {
  dir_.write("USER2.SCO", GetParam().bytes);
  ToolResult r = tool({"scores", "USER2.SCO"});
  // An odd card is still a success: the remark goes to standard error, and the table and the exit
  // code are those of a good card.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find(GetParam().warning), std::string::npos) << r.err;
  // The six places are shown all the same.
  EXPECT_NE(r.out.find("\n    6  "), std::string::npos) << r.out;
}

const std::string kPlace = card_record("Ann", 1, 1, 1, "USER2.WRD");
std::string long_name() {
  std::string r = kPlace;
  // Only the length byte is changed, so the record keeps its 30 bytes and the card its layout.
  // Read as 10, the name field still holds "Ann" and zero bytes.
  r[0] = static_cast<char>(200);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardWarnings,
    testing::Values(CardCase{"empty card", "", "the card holds 0 of its 6 places"},
                    CardCase{"seven records", kPlace + kPlace + kPlace + kPlace + kPlace + kPlace + kPlace,
                             "the card holds 7 records; the score board shows the first 6"},
                    CardCase{"a partial record", kPlace + kPlace + kPlace + kPlace + kPlace + kPlace + "abc",
                             "the last 3 bytes are no whole 30-byte record"},
                    CardCase{"a name's length byte past 10", long_name(),
                             "USER2.SCO place 1: the name's length byte is 200, past 10; read as 10"}));

// ---- the tool and the game -----------------------------------------------

namespace M = Layout::Main_Menu;
namespace W = Layout::Word_Menu;

TEST_F(WordsTool, ImportWritesTheBytesAddWordsWrites) {
  struct Typed {
    std::string phrase, hint;
  };
  // The samples hold characters that could upset the text form, such as a '#' in the middle of a
  // hint, which must not start a comment there, and an empty hint. They do without '|' in the
  // phrases, since the first one on a line ends the phrase.
  const Typed records[] = {
      {"the quick fox", "an animal"},
      {"rock & roll, now! / don't stop - ok?", "Said at 7 o'clock; #1 of the day's [words]."},
      {"a blue moon", ""},  // Return alone: the hint is all padding
      {std::string(78, 'x'), std::string(78, 'Y')},
  };
  std::string script = click(M::Edit_User1) + click(W::Add);
  std::string text = "# typed in the editor\n";
  // One list feeds both sides: the keys for the editor and the lines for the import. In the editor
  // Enter closes the phrase and then the hint, and the question that follows is answered with y
  // while records remain and n after the last. An empty hint has no "type" line, just its Enter.
  for (size_t i = 0; i < std::size(records); ++i) {
    script += "type " + records[i].phrase + "\nkey Enter\n";
    if (!records[i].hint.empty()) script += "type " + records[i].hint + "\n";
    script += i + 1 < std::size(records) ? "key Enter\nkey y\n" : "key Enter\nkey n\n";
    text += records[i].phrase + " | " + records[i].hint + "\n";
  }
  // Both files hold a record and a cut-off one behind it at the start.
  const std::string before = typed("already there", "Kept") + "partial";
  // Both start with the same 169 bytes, so the editor and the tool have the same leftover to deal
  // with and the finished files can be compared byte for byte.
  dir_.write("USER1.WRD", before);
  dir_.write("USER2.WRD", before);
  ProgramResult added = game(script + click(W::Exit) + kLeaveGame);
  ASSERT_EQ(added.exit_code, 0);
  dir_.write("typed.txt", text);
  // Forced: the 78 x's make a word too long for the board.
  ToolResult appended = tool({"import", "--append", "--force", "typed.txt", "-o", "USER2.WRD"});
  ASSERT_EQ(appended.exit_code, 0) << appended.err;
  // Four typed records and the one already there make 810 bytes. Checking the size first shows
  // that the script really reached the editor and stored its records; the comparison then has a
  // sound model to hold the tool's file against.
  ASSERT_EQ(dir_.read("USER1.WRD").size(), (std::size(records) + 1) * 162);
  EXPECT_EQ(dir_.read("USER2.WRD"), dir_.read("USER1.WRD"));
  // A new file from the same text holds the same records without the first.
  ASSERT_EQ(tool({"import", "--force", "typed.txt", "-o", "USER3.WRD"}).exit_code, 0);
  EXPECT_EQ(dir_.read("USER3.WRD"), dir_.read("USER1.WRD").substr(162));
}

TEST_F(WordsTool, TheGamePlaysAnImportedFile) {
  // Two phrases, both won by guessing b and c, whichever is drawn.
  const std::string my = "# Our puzzles\n\nbb cc | Two pairs\ncb bc | Mixed pairs\n";
  // Both phrases are made of b and c alone, so the same two keys win either one. The script thus
  // works without knowing which phrase the game draws first.
  dir_.write("my.txt", my);
  ASSERT_EQ(tool({"import", "my.txt", "-o", "USER1.WRD"}).exit_code, 0);
  EXPECT_EQ(tool({"list", "USER1.WRD"}).out, "bb cc | Two pairs\ncb bc | Mixed pairs\n");

  // USER1.WRD is the only word file, so the game plays it: won, then stop.
  ProgramResult played = game(click(M::Play) + "type Ann\nkey Enter\n" + click(Layout::Config_Menu::Play) +
                              "key b\nkey c\nkey y\nkey b\nkey c\nkey n\nkey x\nkey Esc\nkey y\n");
  // The keys win with b and c, ask for another round with y, win again and stop with n. The
  // remaining keys lead back out through the menu, and an exit code of 0 shows that the script's
  // steps matched the screens.
  ASSERT_EQ(played.exit_code, 0);
  ToolResult card = tool({"scores", "USER1.SCO"});
  EXPECT_EQ(card.exit_code, 0);
  // Two rounds won out of two played give the 2 and 2. The script picks no level, so the 5 is the
  // one the game took by itself. The card is USER1.SCO, named after the word file that was played.
  EXPECT_NE(card.out.find("    1  Ann             2       2      5  USER1.WRD\n"), std::string::npos) << card.out;
  // The name as typed, without the padding the name entry stores behind it.
  ToolResult json = tool({"scores", "--json", "USER1.SCO"});
  EXPECT_NE(json.out.find("{\"place\": 1, \"name\": \"Ann\", \"won\": 2, \"played\": 2, \"level\": 5, "
                          "\"word_file\": \"USER1.WRD\", \"placeholder\": false}"),
            std::string::npos)
      << json.out;
}

}  // namespace
