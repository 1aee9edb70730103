// The game's files through the real program, as players and strangers meet
// them: a word file and its score card keep their mode, owner, hard links
// and symlink targets through an add, a fix and a recorded game, also run
// as an unprivileged user in a folder that user may not write; planted
// links at the journal's name are never followed; a full disk is said on
// the screen and leaves the files as they were; a second game in the same
// folder is refused; a huge sparse word file is refused at once; records
// past a card's sixth stay when a result is ranked in and go when the card
// is cleared; names are found without regard to case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "dos/files.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/png_reader.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

namespace fs = std::filesystem;
namespace M = Layout::Main_Menu;
namespace W = Layout::Word_Menu;
namespace C = Layout::Config_Menu;

using script::click;

std::string field80(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
std::string record(const std::string& phrase, const std::string& hint) {
  return expected::word_record_string(phrase, hint);
}

// A score-card record: name, won, played 0, level 1, no word file.
std::string place(const std::string& name, int won) {
  std::string bytes(30, '\0');
  bytes[0] = static_cast<char>(name.size());
  bytes.replace(1, name.size(), name);
  bytes[11] = static_cast<char>(won & 0xFF);
  bytes[12] = static_cast<char>((won >> 8) & 0xFF);
  bytes[15] = 1;
  return bytes;
}
// Six places of -1 wins, so that a game of no win ranks first.
std::string low_card() {
  std::string card;
  for (int p = 1; p <= 6; ++p) card += place("LOW" + std::to_string(p), -1);
  return card;
}
std::string name_at(const std::string& card, int place_number) {
  size_t at = static_cast<size_t>(place_number - 1) * 30;
  std::string name = card.substr(at + 1, static_cast<uint8_t>(card[at]));
  return name.substr(0, name.find_last_not_of(' ') + 1);  // the name menu pads it
}

const std::string kOld =
    record("old one", "hint one") + record("old two", "hint two") + record("old three", "hint three");
const std::string kLeaveGame = "key Esc\nkey y\n";

std::string add_script(const Layout::HotSpot& file_button, const std::string& steps_after_hint = "") {
  return click(file_button) + click(W::Add) + "type added phrase\nkey Enter\ntype added hint\nkey Enter\n" +
         steps_after_hint + "key n\n" + click(W::Exit);
}
std::string fix_first_script(const Layout::HotSpot& file_button) {
  return click(file_button) + click(W::Fix_Edit) +
         "key F2\ntype fixed phrase\nkey Enter\ntype fixed hint\nkey Enter\nkey D\nkey Esc\n" + click(W::Exit);
}
// One game with the word file of configure button `button`: a guess, then
// stop; the final board is left with a key.
std::string game_script(int button, const std::string& on_board = "") {
  return click(M::Play) + "type Ann\nkey Enter\n" + click(C::Word_File_Buttons[static_cast<size_t>(button)]) +
         click(C::Play) + "key b\nkey Esc\nkey y\n" + on_board + "key x\n";
}

const std::string kAfterAddAndFix = record(field80("fixed phrase"), field80("fixed hint")) + kOld.substr(162) +
                                    record(field80("added phrase"), field80("added hint"));

// Light red pixels (the kit's colour 12) inside `r` of a 320x200 shot.
int red_pixels(const PngImage& shot, const Layout::Rect& r) {
  int red = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      uint32_t p = shot.argb[static_cast<size_t>(y * shot.width + x)];
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120) ++red;
    }
  return red;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override { put_libraries(dir_.path()); }
  static void put_libraries(const fs::path& into) { ASSERT_EQ(copy_built_libraries(into), ""); }
  // The program in `folder` with the script; as the user nobody when asked.
  // The script is kept apart from the folder, which may be full.
  ProgramResult run_in(const fs::path& folder, const std::string& script, bool as_nobody = false) {
    fs::path input = scripts_ / ("input" + std::to_string(++runs_) + ".txt");
    std::ofstream(input) << script;
    chmod(scripts_.path().c_str(), 0755);
    std::map<std::string, std::string> env{{"ZANTOR_SCRIPT", input.string()}, {"ZANTOR_CLOCK", "10:00:00.00"}};
    if (!as_nobody) return run_program(ZANTOR_BIN, folder, env);
    return run_program("/usr/bin/setpriv", folder, env,
                       {"--reuid=nobody", "--regid=nogroup", "--clear-groups", ZANTOR_BIN});
  }
  ProgramResult run(const std::string& script, bool as_nobody = false) {
    return run_in(dir_.path(), script, as_nobody);
  }

  TempDir dir_, scripts_;
  int runs_ = 0;
};

struct Kept {
  const char* name;
  bool as_nobody;
  std::function<void(const TempDir&)> prepare;  // USER1.WRD and USER1.SCO are there
  std::function<void(const TempDir&)> check;
};

void PrintTo(const Kept& c, std::ostream* os) { *os << c.name; }

struct stat stat_of(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st;
}

class WhatAFileIs : public Files, public ::testing::WithParamInterface<Kept> {};

TEST_P(WhatAFileIs, StaysThroughAnAddAFixAndARecordedGame) {
  const Kept& c = GetParam();
  dir_.write("USER1.WRD", kOld);
  dir_.write("USER1.SCO", low_card());
  c.prepare(dir_);
  ProgramResult r =
      run(add_script(M::Edit_User1) + fix_first_script(M::Edit_User1) + game_script(1) + kLeaveGame, c.as_nobody);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_EQ(dir_.read("USER1.WRD"), kAfterAddAndFix);
  std::string card = dir_.read("USER1.SCO");
  ASSERT_EQ(card.size(), 180u);
  EXPECT_EQ(name_at(card, 1), "Ann");
  EXPECT_EQ(name_at(card, 2), "LOW2");  // no win: not moved, only covered
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "USER1.WRD.jnl")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "USER1.SCO.jnl")));
  c.check(dir_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhatAFileIs,
    ::testing::Values(Kept{"Mode0600", false,
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO"}) chmod((d / f).c_str(), 0600);
                           },
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO"})
                               EXPECT_EQ(stat_of(d / f).st_mode & 07777, 0600u) << f;
                           }},
                      Kept{"AnotherOwner", false,
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO"})
                               ASSERT_EQ(chown((d / f).c_str(), 65534, 65534), 0);
                           },
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO"})
                               EXPECT_EQ(stat_of(d / f).st_uid, 65534u) << f;
                           }},
                      Kept{"HardLinks", false,
                           [](const TempDir& d) {
                             fs::create_hard_link(d / "USER1.WRD", d / "KEPT.WRD");
                             fs::create_hard_link(d / "USER1.SCO", d / "KEPT.SCO");
                           },
                           [](const TempDir& d) {
                             EXPECT_EQ(d.read("KEPT.WRD"), kAfterAddAndFix);
                             EXPECT_EQ(d.read("KEPT.SCO"), d.read("USER1.SCO"));
                             EXPECT_EQ(stat_of(d / "USER1.WRD").st_nlink, 2u);
                           }},
                      Kept{"SymlinkedFiles", false,
                           [](const TempDir& d) {
                             fs::create_directory(d / "real");
                             for (const char* f : {"USER1.WRD", "USER1.SCO"}) {
                               fs::rename(d / f, d / "real" / f);
                               fs::create_symlink(d / "real" / f, d / f);
                             }
                           },
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO"}) EXPECT_TRUE(fs::is_symlink(d / f)) << f;
                             EXPECT_EQ(d.read("real/USER1.WRD"), kAfterAddAndFix);
                           }},
                      Kept{"AFolderTheUnprivilegedPlayerCannotWrite", true,
                           [](const TempDir& d) {
                             // The libraries too: the startup check opens them for writing.
                             for (const char* f : {"USER1.WRD", "USER1.SCO", "PCXLIB2.FGI", "FONTLIB2.FGI"})
                               chmod((d / f).c_str(), 0666);
                             chmod(d.path().c_str(), 0555);
                           },
                           [](const TempDir& d) {
                             EXPECT_EQ(stat_of(d / "USER1.WRD").st_uid, 0u);
                             chmod(d.path().c_str(), 0700);
                           }},
                      Kept{"FilesOfTheUnprivilegedPlayer", true,
                           [](const TempDir& d) {
                             for (const char* f : {"USER1.WRD", "USER1.SCO", "PCXLIB2.FGI", "FONTLIB2.FGI"})
                               chown((d / f).c_str(), 65534, 65534);
                             chown(d.path().c_str(), 65534, 65534);
                           },
                           [](const TempDir& d) { EXPECT_EQ(stat_of(d / "USER1.WRD").st_uid, 65534u); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A symlink or a hard link planted at a journal's name is never written
// through; the game's writes go on and the link and its target stay.
TEST_F(Files, LinksPlantedAtTheJournalsNamesAreLeftAlone) {
  const std::string precious = "a file the game must never write";
  struct Plant {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& target)> make;
  };
  const Plant plants[] = {
      {"symlink", [](const fs::path& at, const fs::path& target) { fs::create_symlink(target, at); }},
      {"hard link", [](const fs::path& at, const fs::path& target) { fs::create_hard_link(target, at); }},
  };
  for (const Plant& p : plants) {
    TempDir dir;
    put_libraries(dir.path());
    dir.write("USER1.WRD", kOld);
    dir.write("USER1.SCO", low_card());
    fs::create_directory(dir / "elsewhere");
    for (const char* side : {"USER1.WRD.jnl", "USER1.SCO.jnl"}) {
      fs::path target = dir / "elsewhere" / side;
      std::ofstream(target) << precious;
      chmod(target.c_str(), 0444);
      p.make(dir / side, target);
    }
    ProgramResult r =
        run_in(dir.path(), add_script(M::Edit_User1) + fix_first_script(M::Edit_User1) + game_script(1) + kLeaveGame);
    ASSERT_EQ(r.exit_code, 0) << p.name;
    EXPECT_EQ(dir.read("USER1.WRD"), kAfterAddAndFix) << p.name;
    EXPECT_EQ(name_at(dir.read("USER1.SCO"), 1), "Ann") << p.name;
    for (const char* side : {"USER1.WRD.jnl", "USER1.SCO.jnl"}) {
      EXPECT_EQ(dir.read(std::string("elsewhere/") + side), precious) << p.name << " " << side;
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir / side))) << p.name << " " << side;
    }
  }
}

// A disk with no room: the add is said not saved and leaves the word file
// byte for byte as it was, a fix (which needs no room) is stored, and the
// game's result is said not saved on the score board.
TEST_F(Files, AFullDiskIsSaidOnTheScreenAndChangesNothing) {
  TempDir outer;
  fs::path small = outer / "small";
  fs::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    fs::path at;
    ~Unmount() { umount(at.c_str()); }
  } unmount{small};
  put_libraries(small);
  // 25 records and a partial one: 4096 bytes, so an append needs a new page.
  std::string words = kOld;
  for (int k = 3; k < 25; ++k) words += record("old " + std::to_string(k), "hint");
  words += std::string(4096 - words.size(), 'p');
  std::ofstream(small / "USER1.WRD", std::ios::binary) << words;
  {
    std::ofstream filler(small / "FILLER", std::ios::binary);
    std::string chunk(4096, 'f');
    for (int i = 0; i < 256 && filler; ++i) filler << chunk;
  }
  ProgramResult r = run_in(small, add_script(M::Edit_User1, "text " + (outer / "add.txt").string() + "\n") +
                                      game_script(1, "shot " + (outer / "board.png").string() + "\n") +
                                      fix_first_script(M::Edit_User1) + kLeaveGame);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The add: said on row 15 of the text screen, nothing stored.
  std::vector<std::string> rows;
  std::stringstream text(outer.read("add.txt"));
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  ASSERT_GT(rows.size(), 15u);
  EXPECT_NE(rows[15].find("Could not save: the disk is full."), std::string::npos) << outer.read("add.txt");
  // The game: no card, and the board says so in light red over its subtitle.
  EXPECT_FALSE(fs::exists(small / "USER1.SCO"));
  PngImage board;
  ASSERT_TRUE(read_stored_png(outer.read("board.png"), board));
  EXPECT_GT(red_pixels(board, Layout::Score_Board::Fault_Band), 100);
  // The fix came last and went in; before it the file was as it had been.
  std::ifstream in(small / "USER1.WRD", std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, record(field80("fixed phrase"), field80("fixed hint")) + words.substr(162));
}

// One game at a time in a folder: a second one is refused at once with
// exit code 1 and a message, and what the first adds is all there, unmixed.
TEST_F(Files, ASecondGameInTheSameFolderIsRefused) {
  dos::FolderLock held;
  ASSERT_EQ(held.acquire(dir_.path().string()), dos::kOk);
  ProgramResult refused = run(add_script(M::Edit_User1) + kLeaveGame);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.out.find("ZANTOR is already running in this folder"), std::string::npos) << refused.out;
  EXPECT_FALSE(fs::exists(dir_ / "USER1.WRD"));
  held.release();

  // Two started together, each adding its own records to USER2.WRD.
  auto adds = [](const std::string& who) {
    std::string s = click(M::Edit_User2) + click(W::Add);
    for (int k = 0; k < 30; ++k)
      s += "type " + who + " phrase " + std::to_string(k) + "\nkey Enter\ntype " + who + " hint " + std::to_string(k) +
           "\nkey Enter\n" + (k < 29 ? "key y\n" : "key n\n");
    return s + click(W::Exit) + kLeaveGame;
  };
  auto records_of = [](const std::string& who) {
    std::string bytes;
    for (int k = 0; k < 30; ++k)
      bytes += record(field80(who + " phrase " + std::to_string(k)), field80(who + " hint " + std::to_string(k)));
    return bytes;
  };
  dir_.write("a.txt", adds("a"));
  dir_.write("b.txt", adds("b"));
  auto start = [this](const char* script) {
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.path().c_str()) != 0) _exit(126);
      setenv("ZANTOR_BACKEND", "headless", 1);
      setenv("ZANTOR_HOME", dir_.path().c_str(), 1);
      setenv("ZANTOR_DATA", dir_.path().c_str(), 1);
      setenv("ZANTOR_SCRIPT", (dir_ / script).c_str(), 1);
      setenv("ZANTOR_CLOCK", "10:00:00.00", 1);
      freopen("/dev/null", "w", stdout);
      execl(ZANTOR_BIN, ZANTOR_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  };
  pid_t a = start("a.txt"), b = start("b.txt");
  int status_a = 0, status_b = 0;
  waitpid(a, &status_a, 0);
  waitpid(b, &status_b, 0);
  ASSERT_TRUE(WIFEXITED(status_a) && WIFEXITED(status_b));
  int code_a = WEXITSTATUS(status_a), code_b = WEXITSTATUS(status_b);
  EXPECT_TRUE((code_a == 0 || code_a == 1) && (code_b == 0 || code_b == 1) && (code_a == 0 || code_b == 0))
      << code_a << " " << code_b;
  std::string expected = code_a == 0 && code_b == 0 ? "" : code_a == 0 ? records_of("a") : records_of("b");
  std::string file = dir_.read("USER2.WRD");
  if (code_a == 0 && code_b == 0)  // one after the other
    EXPECT_TRUE(file == records_of("a") + records_of("b") || file == records_of("b") + records_of("a"));
  else EXPECT_EQ(file, expected);
}

// The lock comes first: a second game is refused before it copies anything
// into the running game's folder (here a stale library, which a game that
// holds the folder replaces).
TEST(GameFolderLock, ASecondGameIsRefusedBeforeItTouchesTheFolder) {
  TempDir dir;
  const fs::path data = fs::path(ZANTOR_BUILD_DIR) / "data";
  const std::map<std::string, std::string> env{{"ZANTOR_DATA", data.string()}, {"ZANTOR_CLOCK", "10:00:00.00"}};
  HeldGame first(ZANTOR_BIN, dir.path(), env, kLeaveGame);
  ASSERT_TRUE(first.holding());
  dir.write("FONTLIB2.FGI", "a stale library");
  fs::last_write_time(dir / "FONTLIB2.FGI", fs::last_write_time(data / "FONTLIB2.FGI") - std::chrono::hours(1));

  dir.write("key.txt", "key x\n");  // the refusal waits for a key
  std::map<std::string, std::string> second_env = env;
  second_env["ZANTOR_SCRIPT"] = (dir / "key.txt").string();
  ProgramResult second = run_program(ZANTOR_BIN, dir.path(), second_env);
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_NE(second.out.find("ZANTOR is already running in this folder: one game at a time."), std::string::npos)
      << second.out;
  EXPECT_EQ(dir.read("FONTLIB2.FGI"), "a stale library");
  first.finish();
}

// Where the folder's file system refuses locks (a network share can), no
// game can be kept out, so the game refuses to play there rather than
// guess; so does zantor-words for a file there.
TEST(GameFolderLock, AFolderThatCannotBeLockedIsRefused) {
  TempDir dir;
  const fs::path data = fs::path(ZANTOR_BUILD_DIR) / "data";
  // flock fails with ENOLCK in the program, as on such a share.
  const std::map<std::string, std::string> no_locks{
      {"LD_PRELOAD", ZANTOR_NO_FLOCK},
      {"ASAN_OPTIONS", "halt_on_error=1:abort_on_error=1:verify_asan_link_order=0"},
      {"ZANTOR_DATA", data.string()},
      {"ZANTOR_SCRIPT", (dir / "key.txt").string()}};
  dir.write("key.txt", "key x\n");  // the refusal waits for a key
  ProgramResult game = run_program(ZANTOR_BIN, dir.path(), no_locks);
  EXPECT_EQ(game.exit_code, 1);
  EXPECT_NE(game.out.find("ZANTOR cannot lock this folder (its file system refuses locks)"), std::string::npos)
      << game.out;

  dir.write("my.txt", "the cat | A pet\n");
  ProgramResult tool = run_program(ZANTOR_WORDS_BIN, dir.path(), no_locks, {"import", "my.txt", "-o", "MY.WRD"});
  EXPECT_EQ(tool.exit_code, 2);
  EXPECT_NE(tool.err.find("cannot be locked (its file system refuses locks)"), std::string::npos) << tool.err;
  EXPECT_FALSE(fs::exists(dir / "MY.WRD"));
}

// A 40 GB sparse word file is refused before anything is read: the play
// screen and Fix and edit say it is too large; nothing is written.
TEST_F(Files, AHugeSparseWordFileIsRefusedAtOnce) {
  for (const char* name : {"BASIC.WRD", "USER1.WRD"}) {
    int fd = open((dir_ / name).c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 40LL << 30), 0);
    close(fd);
  }
  // Play: the message, answered by a key, leads back to the main menu.
  ProgramResult r =
      run(click(M::Play) + "type Ann\nkey Enter\n" + click(C::Word_File_Buttons[0]) + click(C::Play) + "shot " +
          (dir_ / "play.png").string() + "\nkey b\n" + click(M::Edit_User1) + click(W::Fix_Edit) + "text " +
          (dir_ / "fix.txt").string() + "\nkey F2\nkey Esc\n" + click(W::Exit) + kLeaveGame);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(dir_.read("fix.txt").find("This word file is too large to edit."), std::string::npos)
      << dir_.read("fix.txt");
  // Its count of whole 162-byte records, not the none that were read.
  EXPECT_NE(dir_.read("fix.txt").find("Total words: " + std::to_string((40LL << 30) / 162) + " "), std::string::npos)
      << dir_.read("fix.txt");
  // The play screen's message: red text in its band.
  PngImage play;
  ASSERT_TRUE(read_stored_png(dir_.read("play.png"), play));
  EXPECT_GT(red_pixels(play, Layout::Play_Screen::No_Phrase_Band), 200);
  for (const char* name : {"BASIC.WRD", "USER1.WRD"}) EXPECT_EQ(fs::file_size(dir_ / name), 40ULL << 30);
  EXPECT_FALSE(fs::exists(dir_ / "BASIC.SCO"));
}

TEST_F(Files, ACardKeepsItsRecordsPastTheSixth) {
  dir_.write("BASIC.WRD", record("a cat", "a pet") + record("a dog", "a pet too"));
  const std::string seventh = place("SEVENTH", 50);
  dir_.write("BASIC.SCO", low_card() + seventh);
  ProgramResult r = run(game_script(0) + kLeaveGame);
  ASSERT_EQ(r.exit_code, 0);
  std::string card = dir_.read("BASIC.SCO");
  ASSERT_EQ(card.size(), 210u);
  EXPECT_EQ(name_at(card, 1), "Ann");
  EXPECT_EQ(name_at(card, 6), "LOW6");
  EXPECT_EQ(card.substr(180), seventh);
}

// Caps Lock pressed on the name menu gives the name in capitals, as a PC's
// keyboard did; the configure menu turns it off again, so the guess is a
// small letter (a capital would be no guess and the phrase not won).
TEST_F(Files, CapsLockOnTheNameMenuGivesCapitals) {
  dir_.write("BASIC.WRD", record("b", "one letter"));
  ProgramResult r = run(click(M::Play) + "key CapsLock\ntype ann\nkey Enter\n" + click(C::Word_File_Buttons[0]) +
                        click(C::Play) + "key b\nwait 200\nkey n\nkey x\n" + kLeaveGame);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  std::string card = dir_.read("BASIC.SCO");
  ASSERT_EQ(card.size(), 180u);
  EXPECT_EQ(name_at(card, 1), "ANN");
  EXPECT_EQ(card[11], 1) << "the puzzle was not won";
}

// Clearing deletes the card's place as a new card would be: six
// placeholders, 180 bytes, whatever the card held past its sixth record.
TEST_F(Files, ClearingACardLeavesSixPlaceholdersAlone) {
  dir_.write("BASIC.WRD", record("a cat", "a pet") + record("a dog", "a pet too"));
  struct Case {
    const char* name;
    std::string tail;
  };
  const Case cases[] = {{"SixRecords", ""},
                        {"ASeventhRecord", place("SEVENTH", 50)},
                        {"ACutOffTail", std::string("\x05TAI", 4)},
                        {"ManyRecords", low_card() + low_card()}};
  // The sixth row shown before the clearing is LOW6 (level 1, no word file):
  // the game of no win took the first place over a -1.
  std::string cleared;
  const char* labels[] = {"1RST PLACE", "2ND PLACE", "3RD PLACE", "4TH PLACE", "5TH PLACE", "6TH PLACE"};
  for (const char* label : labels) {
    expected::Bytes b = expected::score_record(label, 0, 0, 1, "");
    cleared.append(b.begin(), b.end());
  }
  for (const Case& c : cases) {
    dir_.write("BASIC.SCO", low_card() + c.tail);
    ProgramResult r = run(game_script(0, click(Layout::Score_Board::Clear_Zone)) + kLeaveGame);
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out << r.err;
    EXPECT_EQ(dir_.read("BASIC.SCO"), cleared) << c.name;
    EXPECT_FALSE(fs::exists(dir_ / "BASIC.SCO.jnl")) << c.name;
  }
}

// Names as DOS found them: a hand-copied "basic.wrd" and "basic.sco" are
// the game's BASIC.WRD and BASIC.SCO; with both spellings, the exact wins.
TEST_F(Files, NamesAreFoundWithoutRegardToCase) {
  const std::string words = record("a cat", "a pet") + record("a dog", "a pet too");
  dir_.write("basic.wrd", words);
  dir_.write("basic.sco", low_card());
  dir_.write("User1.Wrd", kOld);
  ProgramResult r = run(game_script(0) + fix_first_script(M::Edit_User1) + kLeaveGame);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(name_at(dir_.read("basic.sco"), 1), "Ann");
  EXPECT_FALSE(fs::exists(dir_ / "BASIC.SCO"));
  EXPECT_EQ(dir_.read("User1.Wrd").substr(0, 162), record(field80("fixed phrase"), field80("fixed hint")));
  EXPECT_FALSE(fs::exists(dir_ / "USER1.WRD"));

  dir_.write("BASIC.SCO", low_card());
  ProgramResult again = run(game_script(0) + kLeaveGame);
  ASSERT_EQ(again.exit_code, 0);
  EXPECT_EQ(name_at(dir_.read("BASIC.SCO"), 1), "Ann");
  EXPECT_EQ(name_at(dir_.read("basic.sco"), 1), "Ann");  // from the first run only
  EXPECT_EQ(dir_.read("basic.sco").substr(30), low_card().substr(30));
}

}  // namespace
