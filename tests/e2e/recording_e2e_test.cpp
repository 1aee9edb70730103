// Recording a session and playing it back, through the real program: a
// session played from a script with the recording on, replayed on the
// headless PC in a copy of the folder it started in, gives the same shots,
// sound log, files and exit code; a recording cut short plays up to its
// last input; and recordings that can't be replayed faithfully (files that
// differ, another version, a cut or hand-edited line) are refused with
// exit code 2 before the game starts. The window's own recordings are
// played under Xvfb by tests/sdl/record_sessions.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string at(const Layout::HotSpot& s) {
  return std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2);
}

// A game: the name by keys, the configure menu's PLAY by the mouse, one
// puzzle won by clicking the letter grid, one lost by keys, the score
// board and out; shots along the way.
std::string game_script() {
  std::string s = "click " + at(Layout::Main_Menu::Play) + "\nwait 5\nshot menu.png\ntype Ann\nkey Enter\nclick " +
                  at(Layout::Config_Menu::Play) + "\nwait 10\nshot puzzle.png\n";
  for (const auto& cell : Layout::Play_Screen::Letter_Grid)
    if (cell.ch == 'b' || cell.ch == 'c') s += "click " + at(cell.cell) + "\n";
  s += "wait 30\nshot won.png\nkey y\ntype dfghj\nwait 30\nshot lost.png\nkey n\nwait 20\nshot board.png\n"
       "key x\nkey Esc\nkey y\n";
  return s;
}

const std::vector<std::string> kShots = {"menu.png", "puzzle.png", "won.png", "lost.png", "board.png"};

class RecordingProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const TempDir* d : {&played_, &replayed_}) {
      for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"})
        fs::copy_file(fs::path(ZANTOR_BUILD_DIR) / "data" / lib, d->path() / lib);
      // One phrase, so that the game is the same whatever the draw.
      d->write("BASIC.WRD", expected::word_record_string("bb cc" + std::string(75, ' '), "two pairs"));
    }
  }
  ProgramResult record(const std::string& script) {
    played_.write("input.txt", script);
    return run_program(ZANTOR_BIN, played_.path(),
                       {{"ZANTOR_SCRIPT", (played_ / "input.txt").string()},
                        {"ZANTOR_CLOCK", "21:07:33.41"},
                        {"ZANTOR_SOUNDLOG", (played_ / "sound.txt").string()},
                        {"ZANTOR_RECORD", recording().string()}},
                       {}, 60);
  }
  ProgramResult replay() {
    return run_program(ZANTOR_BIN, replayed_.path(),
                       {{"ZANTOR_PLAY", recording().string()}, {"ZANTOR_SOUNDLOG", (replayed_ / "sound.txt").string()}},
                       {}, 60);
  }
  fs::path recording() const { return store_ / "session.txt"; }
  std::string recording_text() const { return store_.read("session.txt"); }
  void set_recording_text(const std::string& text) const { store_.write("session.txt", text); }

  TempDir played_, replayed_, store_;
};

TEST_F(RecordingProgram, AReplayGivesTheRecordedRunsShotsSoundAndFiles) {
  ProgramResult played = record(game_script());
  ASSERT_EQ(played.exit_code, 0) << played.err;
  ProgramResult replayed = replay();
  ASSERT_EQ(replayed.exit_code, 0) << replayed.err;
  for (const std::string& shot : kShots) {
    ASSERT_FALSE(played_.read(shot).empty()) << shot;
    EXPECT_EQ(replayed_.read(shot), played_.read(shot)) << shot;
  }
  EXPECT_FALSE(played_.read("sound.txt").empty());
  EXPECT_EQ(replayed_.read("sound.txt"), played_.read("sound.txt"));
  ASSERT_FALSE(played_.read("BASIC.SCO").empty());
  EXPECT_EQ(replayed_.read("BASIC.SCO"), played_.read("BASIC.SCO"));
  EXPECT_EQ(replayed_.read("BASIC.WRD"), played_.read("BASIC.WRD"));
  // The recording names what the run depended on.
  std::string text = recording_text();
  EXPECT_NE(text.find("\nclock 21:07:33.41\n"), std::string::npos);
  EXPECT_NE(text.find("\nfile BASIC.WRD 162 "), std::string::npos);
  EXPECT_NE(text.find(" shot won.png\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), " end 0\n");
}

TEST_F(RecordingProgram, AnAidInTheKitIsTurnedOnInTheReplayAsInTheRun) {
  // The keyboard pointer: Tab hops to a button, Space presses it.
  played_.write("input.txt", "key Tab\nkey Tab\nshot hop.png\nkey Space\nwait 10\nshot pressed.png\n");
  ProgramResult played = run_program(ZANTOR_BIN, played_.path(),
                                     {{"ZANTOR_SCRIPT", (played_ / "input.txt").string()},
                                      {"ZANTOR_KEYBOARD_POINTER", "yes"},
                                      {"ZANTOR_RECORD", recording().string()}},
                                     {}, 60);
  ASSERT_EQ(played.exit_code, 3) << played.err;
  EXPECT_NE(recording_text().find("\nkeyboard-pointer yes\n"), std::string::npos);
  ProgramResult replayed = replay();  // the setting not given here
  EXPECT_EQ(replayed.exit_code, 3) << replayed.err;
  for (const char* shot : {"hop.png", "pressed.png"}) {
    ASSERT_FALSE(played_.read(shot).empty()) << shot;
    EXPECT_EQ(replayed_.read(shot), played_.read(shot)) << shot;
  }
  EXPECT_NE(played_.read("hop.png"), played_.read("pressed.png"));
}

TEST_F(RecordingProgram, ARecordingCutShortPlaysUpToItsLastInput) {
  ASSERT_EQ(record(game_script()).exit_code, 0);
  // As a kill leaves it: whole lines up to the shot of the puzzle won.
  std::string text = recording_text();
  size_t won = text.find(" shot won.png\n");
  ASSERT_NE(won, std::string::npos);
  set_recording_text(text.substr(0, text.find('\n', won) + 1));
  ProgramResult replayed = replay();
  EXPECT_EQ(replayed.exit_code, 3) << replayed.err;
  EXPECT_NE(replayed.err.find("the recorded run was cut short"), std::string::npos) << replayed.err;
  for (const char* shot : {"menu.png", "puzzle.png", "won.png"}) EXPECT_EQ(replayed_.read(shot), played_.read(shot));
  EXPECT_FALSE(fs::exists(replayed_ / "lost.png"));
  // Killed in the middle of the game: nothing of it on the card.
  EXPECT_FALSE(fs::exists(replayed_ / "BASIC.SCO"));
}

TEST_F(RecordingProgram, ARecordingThatCantBeReplayedFaithfullyIsRefused) {
  ASSERT_EQ(record(game_script()).exit_code, 0);
  const std::string good = recording_text();
  // The recording with the line holding `part` put as `with`.
  auto with_line = [&](const std::string& part, const std::string& with) {
    size_t found = good.find(part);
    size_t start = good.rfind('\n', found) + 1;
    return good.substr(0, start) + with + good.substr(good.find('\n', found));
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a changed word file",
       [&] { replayed_.write("BASIC.WRD", expected::word_record_string("dd ff" + std::string(75, ' '), "two")); },
       "BASIC.WRD in "},
      {"a missing word file", [&] { fs::remove(replayed_ / "BASIC.WRD"); }, "BASIC.WRD is missing from"},
      {"a score card the recorded run did not find", [&] { replayed_.write("BASIC.SCO", std::string(180, '\0')); },
       "BASIC.SCO is in"},
      {"another version", [&] { set_recording_text(with_line("\nversion ", "version 0.0.7")); },
       "made by ZANTOR 0.0.7"},
      {"another format", [&] { set_recording_text("zantor-recording 9" + good.substr(good.find('\n'))); },
       "recording format 9"},
      {"a line cut short", [&] { set_recording_text(good.substr(0, good.size() - 3)); }, "cut short"},
      {"a malformed line", [&] { set_recording_text(with_line(" key A\n", "0 1 key NoSuchKey")); }, "cannot read"},
      {"a line out of range", [&] { set_recording_text(with_line(" key A\n", "0 1 move 320 10")); }, "cannot read"},
      {"an embedded file edited by hand",
       [&] {
         set_recording_text(with_line("\nfile BASIC.WRD", "file BASIC.WRD 162 0123456789abcdef\nembed BASIC.WRD AAAA"));
       },
       "the embedded BASIC.WRD"},
      {"not a recording", [&] { set_recording_text("key a\n"); }, "not a ZANTOR recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string word_file = replayed_.read("BASIC.WRD");
    c.change();
    ProgramResult replayed = replay();
    EXPECT_EQ(replayed.exit_code, 2);
    EXPECT_NE(replayed.err.find(c.said), std::string::npos) << replayed.err;
    // Refused before the game started: nothing shown, nothing written.
    EXPECT_FALSE(fs::exists(replayed_ / "menu.png"));
    EXPECT_EQ(replayed.out, "");
    // Put back as it was for the next case.
    set_recording_text(good);
    fs::remove(replayed_ / "BASIC.SCO");
    replayed_.write("BASIC.WRD", word_file);
  }
}

TEST_F(RecordingProgram, AReplayThatEndsOtherwiseThanTheRecordingSaysSo) {
  ASSERT_EQ(record(game_script()).exit_code, 0);
  std::string text = recording_text();
  set_recording_text(text.substr(0, text.size() - 2) + "1\n");  // "end 0" made "end 1"
  ProgramResult replayed = replay();
  EXPECT_EQ(replayed.exit_code, 2);
  EXPECT_NE(replayed.err.find("went another way than the recording"), std::string::npos) << replayed.err;
}

TEST_F(RecordingProgram, FilesPutIntoTheRecordingReplayInAnEmptyFolder) {
  played_.write("USER1.WRD", expected::word_record_string("ee ff" + std::string(75, ' '), "mine"));
  played_.write("input.txt", game_script());
  ProgramResult played = run_program(ZANTOR_BIN, played_.path(),
                                     {{"ZANTOR_SCRIPT", (played_ / "input.txt").string()},
                                      {"ZANTOR_RECORD", recording().string()},
                                      {"ZANTOR_RECORD_FILES", "yes"}},
                                     {}, 60);
  ASSERT_EQ(played.exit_code, 0) << played.err;
  // A folder with nothing but the libraries: the recording brings the word files.
  fs::remove(replayed_ / "BASIC.WRD");
  ProgramResult replayed = replay();
  ASSERT_EQ(replayed.exit_code, 0) << replayed.err;
  EXPECT_EQ(replayed_.read("USER1.WRD"), played_.read("USER1.WRD"));
  EXPECT_EQ(replayed_.read("BASIC.SCO"), played_.read("BASIC.SCO"));
  for (const std::string& shot : kShots) EXPECT_EQ(replayed_.read(shot), played_.read(shot)) << shot;
}

}  // namespace
