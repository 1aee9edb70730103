// Speech through the real program: scripts played headless with speech on,
// and the speech log read back as a player would hear it, utterance by
// utterance ("! " marks one that cuts off what was being said). The
// utterances are written out here in the game's words; and with speech off
// the program shows, sounds and writes exactly what it does with it on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/run_program.h"
#include "support/script.h"

namespace {

namespace M = Layout::Main_Menu;
namespace C = Layout::Config_Menu;
namespace P = Layout::Play_Screen;
namespace W = Layout::Word_Menu;
using script::click;

// Main menu, a name, the configure menu at level 3, the puzzle.
const std::string kToPuzzle = click(M::Play) + "type pat\nkey Enter\n" + click(C::Level_Buttons[2]) + click(C::Play);

// The main menu's intro: its title and the buttons' labels.
const std::string kMain =
    "! Main menu: Play, Edit BASIC, Edit USER 1, Edit USER 2, Edit USER 3, Edit USER 4, Help, Leave.";

struct Spoken_Case {
  const char* name;
  std::string script;
  std::vector<std::string> said;
};

class Speech : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(copy_built_libraries(dir_.path()), "");
    // One phrase of two words: t and c twice and once, h once, a and e.
    dir_.write("BASIC.WRD", expected::word_record_string("the cat", "a pet"));
  }
  ProgramResult run(const std::string& script, bool speech, const std::string& extra = "") {
    dir_.write("input.txt", script + extra);
    std::map<std::string, std::string> env{{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()},
                                           {"ZANTOR_CLOCK", "12:00:00.00"},
                                           {"ZANTOR_SPEECHLOG", (dir_ / "speech.log").string()},
                                           {"ZANTOR_SOUNDLOG", (dir_ / "sound.log").string()}};
    if (speech) env["ZANTOR_SPEECH"] = "1";
    return run_program(ZANTOR_BIN, dir_.path(), env, {}, 60);
  }
  // The log's utterances without their times.
  std::vector<std::string> said() {
    std::vector<std::string> out;
    std::stringstream log(dir_.read("speech.log"));
    for (std::string line; std::getline(log, line);) {
      size_t blank = line.find(' ');
      EXPECT_NE(blank, std::string::npos) << line;
      EXPECT_EQ(line.find_first_not_of("0123456789"), blank) << "a time first: " << line;
      out.push_back(line.substr(blank + 1));
    }
    return out;
  }
  TempDir dir_;
};

TEST_F(Speech, EachScreenSaysItsTitleChoicesStateAndWhatChanges) {
  const std::string kNameMenu =
      "! NAME MENU. Enter your name: End. Up to 10 characters. Press RETURN key when done. BACKSPACE key erases "
      "previous character entered. If you don't enter a name then press ESC. ZANTOR. Version 0.1.0 for today's PCs";
  const std::string kConfigMenu =
      "! Configure menu: Level 1, Level 2, Level 3, Level 4, Level 5, Level 6, Level 7, Level 8, Word file BASIC, "
      "Word file USER 1, Word file USER 2, Word file USER 3, Word file USER 4, Sound on, Sound off, Hints on, Hints "
      "off, Help, Play, Back.";
  const std::string kConfig = kConfigMenu + " Level 5, Word file BASIC.WRD, Sound YES, Hints YES, Player pat.";
  const std::string kPuzzle =
      "! Puzzle 1. Two words. First word: blank, blank, blank. Second word: blank, blank, blank. 0 dollars, 3 turns "
      "left, 0 misses. Won 0, lost 0.";
  const std::string kVowels = "PICK A VOWEL: A, E, I, O, U, Y. $10 each, or free with a bonus. Esc: no vowel";
  const std::string kMainHelp =
      "! Help, MAIN MENU: PLAY starts a game. Type your name, then pick the settings and press PLAY. The game takes "
      "the first word file there is: BASIC, ADVCD, USER1 to USER4. EDIT BASIC and EDIT USER 1 to 4 open the "
      "word-file menu for that file: add new puzzles, fix them or erase them. HELP or F1 shows these pages. LEAVE, "
      "Esc or the right button asks LEAVE Y or N? Press y or click Y to quit, press n or click N to stay. Click or "
      "Down: next page Esc: leave";
  const std::vector<Spoken_Case> cases = {
      {"the main menu's leave dialog, answered no, then yes",
       "key Esc\nkey n\nkey Esc\nkey y\n",
       {kMain, "LEAVE Y or N?", "LEAVE Y or N?"}},
      {"the main menu's help pages, forward and back, said from their texts",
       "key F1\nkey Down\nkey Up\nkey Esc\nkey Esc\nkey y\n",
       {kMain, kMainHelp,
        "! Help, THE GAME: Find the hidden phrase, one letter at a time. Each new letter found pays $10. A letter "
        "that is not there costs you a turn. Vowels are bought for $10. The level (1 to 8) is the turns you start "
        "with and the misses that lose. BASIC and the USER files each keep a score card of the six best games. Esc "
        "quits at once while the pointer is on a button. Right click or Up: back Click or Down: done Esc: leave",
        kMainHelp, "! Main menu.", "LEAVE Y or N?"}},
      {"the name typed, a character erased; the configure menu's level; F9 the whole menu",
       click(M::Play) + "type pa\nkey Backspace\ntype t\nkey Enter\n" + click(C::Level_Buttons[2]) +
           "key F9\nmove 100 190\nkey Esc\nkey Esc\nkey y\n",
       {kMain, kNameMenu, "P", "A", "Erased A", "T",
        kConfigMenu + " Level 5, Word file BASIC.WRD, Sound YES, Hints YES, Player pt.", "Level 3", "Level 3.",
        kConfigMenu + " Level 3, Word file BASIC.WRD, Sound YES, Hints YES, Player pt.", kMain, "LEAVE Y or N?"}},
      {"guesses found, missed and repeated; a vowel bought; F8 says the last again",
       kToPuzzle + "key t\nkey x\nkey t\n" + click(P::Vowel_Button) + "key a\nkey F8\nkey Esc\nkey y\nkey z\n",
       {kMain,
        kNameMenu,
        "P",
        "A",
        "T",
        kConfig,
        "Level 3",
        "Level 3.",
        "Play",
        kPuzzle,
        "T: 2 found, 10 dollars.",
        "X: not there, 2 turns left.",
        "T: already guessed.",
        "Buy a vowel, 10 dollars",
        "! " + kVowels,
        "! A: 1 found, 0 dollars.",
        "! A: 1 found, 0 dollars.",
        "! END THIS GAME. SURE? Y or N.",
        "! Game over: won 0 of 0 puzzles. Score board: 1: pat, won 0, played 0, level 3, BASIC. 2: empty. 3: empty. "
        "4: empty. 5: empty. 6: empty. Any key: back.",
        kMain}},
      {"the hint and the peek, and back to the puzzle each time",
       kToPuzzle + "key F2\nkey z\nkey F3\nkey z\nkey Esc\nkey n\n",
       {kMain, kNameMenu, "P", "A", "T", kConfig, "Level 3", "Level 3.", "Play", kPuzzle,
        "! Hint: a pet. Press any key or click to go back.", "! Back to the puzzle.",
        "! Peek: the cat. Press any key or click to go back.", "! Back to the puzzle.",
        "! END THIS GAME. SURE? Y or N.", "! Back to the puzzle."}},
      {"a puzzle solved with a bought vowel last, the next-puzzle dialog, the score board",
       kToPuzzle + "key t\nkey h\nkey c\n" + click(P::Vowel_Button) + "key a\n" + click(P::Vowel_Button) +
           "key e\nkey n\nkey z\n",
       {kMain,
        kNameMenu,
        "P",
        "A",
        "T",
        kConfig,
        "Level 3",
        "Level 3.",
        "Play",
        kPuzzle,
        "T: 2 found, 10 dollars.",
        "H: 1 found, 20 dollars.",
        "C: 1 found, 30 dollars.",
        "Buy a vowel, 10 dollars",
        "! " + kVowels,
        "! A: 1 found, 20 dollars.",
        "Buy a vowel, 10 dollars",
        "! PICK A VOWEL: E, I, O, U, Y. $10 each, or free with a bonus. Esc: no vowel",
        "! E: 1 found, 10 dollars. Solved! the cat. Won 1, lost 0. PUZZLE OVER. ANOTHER ONE? Y or N.",
        "! Game over: won 1 of 1 puzzle. Score board: 1: pat, won 1, played 1, level 3, BASIC. 2: empty. 3: empty. "
        "4: empty. 5: empty. 6: empty. Any key: back.",
        kMain}},
  };
  for (const Spoken_Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_ / "BASIC.SCO");
    ProgramResult r = run(c.script, true);
    EXPECT_EQ(said(), c.said) << dir_.read("speech.log");
  }
}

// A player who cannot see the screen, with the keyboard pointer and speech
// alone: a name, a level and the word file chosen, the hint read, a puzzle
// played to its end, the score board, and a phrase added in the editor.
// The log alone tells the puzzle, each guess's result, the money and the
// final score.
TEST_F(Speech, AWholeGameAndAnAddedPhraseByKeyboardAlone) {
  auto keys = [](const std::string& k, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "key " + k + "\n";
    return out;
  };
  // Tab hops from button to button in each screen's order, Shift+Tab back,
  // the arrows to the nearest one that way, Space clicks.
  const std::string script = keys("Tab", 1) + "key Space\ntype pat\nkey Enter\n" +  // Play; the name
                             keys("Tab", 3) + "key Space\n" +                       // Level 3
                             keys("Tab", 6) + "key Space\n" +                       // Word file BASIC
                             keys("Tab", 10) + "key Space\n" +                      // Play
                             "key F2\nkey x\nkey t\nkey h\nkey c\n" +               // the hint; guesses
                             "key Down\nkey Shift+Tab\nkey Space\nkey a\n" +        // a vowel bought
                             "key Down\nkey Shift+Tab\nkey Space\nkey e\n" +        // the last one
                             "key n\nkey x\n" +                                     // no next puzzle; the board
                             keys("Tab", 3) + "key Space\n" +                       // Edit USER 1
                             keys("Tab", 1) + "key Space\n" +                       // Add words
                             "type the dog\nkey Enter\ntype a pet\nkey Enter\nkey n\n" +
                             "key Shift+Tab\nkey Space\nkey Esc\nkey y\n";  // Exit; leave the game
  dir_.write("input.txt", script);
  ProgramResult r = run_program(ZANTOR_BIN, dir_.path(),
                                {{"ZANTOR_SCRIPT", (dir_ / "input.txt").string()},
                                 {"ZANTOR_CLOCK", "12:00:00.00"},
                                 {"ZANTOR_SPEECH", "1"},
                                 {"ZANTOR_KEYBOARD_POINTER", "1"},
                                 {"ZANTOR_SPEECHLOG", (dir_ / "speech.log").string()}},
                                {}, 60);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::vector<std::string> told = {
      kMain,
      "Play",
      "Level 3.",
      "Word file BASIC",
      "Play",
      "! Puzzle 1. Two words. First word: blank, blank, blank. Second word: blank, blank, blank. 0 dollars, 3 turns "
      "left, 0 misses. Won 0, lost 0.",
      "! Hint: a pet. Press any key or click to go back.",
      "! Back to the puzzle.",
      "T: 2 found, 10 dollars.",
      "H: 1 found, 20 dollars.",
      "C: 1 found, 30 dollars.",
      "Buy a vowel, 10 dollars",
      "! PICK A VOWEL: A, E, I, O, U, Y. $10 each, or free with a bonus. Esc: no vowel",
      "! A: 1 found, 20 dollars.",
      "! E: 1 found, 10 dollars. Solved! the cat. Won 1, lost 0. PUZZLE OVER. ANOTHER ONE? Y or N.",
      "! Game over: won 1 of 1 puzzle. Score board: 1: pat, won 1, played 1, level 3, BASIC. 2: empty. 3: empty. "
      "4: empty. 5: empty. 6: empty. Any key: back.",
      "Edit USER 1",
      "! Word file menu, USER1.WRD: Add words, Erase words, Fix and edit, Help, Exit.",
      "Add words",
      "T",
      "H",
      "E",
      "space",
      "D",
      "O",
      "G",
      "Enter HINT below: (1) Now type a HINT or sentence in ANY STYLE.",
      "A",
      "space",
      "P",
      "E",
      "T",
      "Another (Y)es or (N)o or (C)hange. (1) Then press \"Y\" for more, \"N\" to quit, or \"C\" to change.",
      "Exit",
      kMain,
      "LEAVE Y or N?",
  };
  // Each in its turn, with what else is said (every button passed) between.
  std::vector<std::string> log = said();
  size_t at = 0;
  for (const std::string& line : told) {
    auto found = std::find(log.begin() + static_cast<std::ptrdiff_t>(at), log.end(), line);
    ASSERT_NE(found, log.end()) << "not said after utterance " << at << ": " << line << "\n" << dir_.read("speech.log");
    at = static_cast<size_t>(found - log.begin()) + 1;
  }
  EXPECT_EQ(dir_.read("USER1.WRD"), expected::word_record_string(std::string("the dog") + std::string(73, ' '),
                                                                 std::string("a pet") + std::string(75, ' ')));
}

// The bonus squares say every square's prize, row by row, with the money
// held, as their picture shows them.
TEST_F(Speech, TheBonusSquaresSayTheirPrizes) {
  run(kToPuzzle + "key t\n" + click(P::Squares_Button) + "key Esc\nkey Esc\nkey y\n", true);
  std::vector<std::string> log = said();
  const std::string kSquares =
      "! Bonus squares, 10 dollars. Row 1: EXTRA TURN, plus 20 dollars, FREE VOWEL, LOSE A TURN. Row 2: LOSE A TURN, "
      "plus 10 dollars, LOSE A TURN, plus 20 dollars. Row 3: plus 20 dollars, EXTRA TURN, plus 10 dollars, plus 50 "
      "dollars. Row 4: LOSE A TURN, BACK TO 10 dollars, FREE SPIN, LOSE A TURN.";
  // Left without a spin: nothing paid, back to the puzzle.
  auto at = std::find(log.begin(), log.end(), kSquares);
  ASSERT_NE(at, log.end()) << dir_.read("speech.log");
  ASSERT_NE(at + 1, log.end());
  EXPECT_EQ(*(at + 1), "! Back to the puzzle.");
}

// A phrase of sixteen words: each is named, the ones past the fifteenth by
// number.
TEST_F(Speech, EveryWordOfALongPhraseIsNamed) {
  dir_.write("BASIC.WRD", expected::word_record_string("b c d f g h j k l m n p q r s t", "letters"));
  run(kToPuzzle + "key Esc\nkey y\nkey z\n", true);
  std::vector<std::string> log = said();
  const std::string kPuzzle =
      "! Puzzle 1. Sixteen words. First word: blank. Second word: blank. Third word: blank. Fourth word: blank. "
      "Fifth word: blank. Sixth word: blank. Seventh word: blank. Eighth word: blank. Ninth word: blank. Tenth "
      "word: blank. Eleventh word: blank. Twelfth word: blank. Thirteenth word: blank. Fourteenth word: blank. "
      "Fifteenth word: blank. Word 16: blank. 0 dollars, 3 turns left, 0 misses. Won 0, lost 0.";
  EXPECT_NE(std::find(log.begin(), log.end(), kPuzzle), log.end()) << dir_.read("speech.log");
}

// Nothing to play: no word file at all, then a word file without a phrase;
// each screen says its lines, and the way back.
TEST_F(Speech, NothingToPlayIsSaid) {
  std::filesystem::remove(dir_ / "BASIC.WRD");
  run(click(M::Play) + "key x\nmove 160 103\nkey Esc\nkey y\n", true);
  EXPECT_EQ(said(), (std::vector<std::string>{kMain,
                                              "! THERE ARE NO WORD FILES. YOU MUST CREATE AT LEAST 1 BEFORE THE GAME "
                                              "CAN PLAY. PRESS ANY KEY TO GO BACK...",
                                              "! Main menu.", "LEAVE Y or N?"}))
      << dir_.read("speech.log");
  dir_.write("BASIC.WRD", expected::word_record_string("blank", ""));
  run(kToPuzzle + "key x\n", true);
  std::vector<std::string> log = said();
  EXPECT_NE(
      std::find(log.begin(), log.end(), "! Play screen. This word file has no phrase to play. Press a key or click."),
      log.end())
      << dir_.read("speech.log");
}

// The text screens are read as they are written: the prompt, each typed
// character, and every message, the failed save too, the rows a change
// touched top to bottom; the read-only warning comes first.
TEST_F(Speech, AReadOnlyWordFileIsWarnedAndItsFailedSaveIsSaid) {
  dir_.write("USER2.WRD", expected::word_record_string("read", "only"));
  ASSERT_EQ(chmod((dir_ / "USER2.WRD").c_str(), 0444), 0);
  ProgramResult r = run(click(M::Edit_User2) + "key x\n" + click(W::Add) + "type ab\nkey Enter\n", true);
  const std::string kAdd =
      "Add-Words Phrase Menu. USER2.WRD. Word #: 1. Enter PHRASE below: (1) Type in PHRASE. LOWER CASE ONLY! (2) Then "
      "press (RETURN) key when correct. Useable characters: abcdefghijklmnopqrstuvwxyz!? & / - ',. While typing the "
      "phrase, BackSpace erases mistakes.";
  EXPECT_EQ(said(),
            (std::vector<std::string>{
                kMain,
                "! READ-ONLY FILE. This word file's read-only mark is set: its words can't be added to or fixed, "
                "and the game passes it by. Press a key or click.",
                "! Word file menu, USER2.WRD: Add words, Erase words, Fix and edit, Help, Exit.",
                "! " + kAdd,
                "A",
                "B",
                "Enter HINT below: Could not save: the file may not be written. (1) Now type a HINT or sentence "
                "in ANY STYLE.",
            }))
      << dir_.read("speech.log");
}

// Fix and edit says the record shown, and the next one after PgDn; the
// erase screen's question, drawn again at every pass, is said once.
TEST_F(Speech, TheEditorsRecordsAndTheEraseQuestionAreSaid) {
  dir_.write("USER1.WRD",
             expected::word_record_string("one two", "first") + expected::word_record_string("three", "second"));
  namespace E = Layout::Erase_Screen;
  run(click(M::Edit_User1) + click(W::Fix_Edit) + "key PgDn\nkey Esc\n" + click(W::Erase) + click(E::Erase_Button) +
          "key n\nkey Esc\nkey Esc\nkey y\n",
      true);
  const std::string kWordMenu = "! Word file menu, USER1.WRD: Add words, Erase words, Fix and edit, Help, Exit.";
  EXPECT_EQ(said(), (std::vector<std::string>{
                        kMain, kWordMenu, "Fix and edit",
                        "! Fix & Edit Phrase Menu. USER1.WRD. # 1. one two. first. Total words: 2. (F2)to Edit Phrase "
                        "and Hint ESC to EXIT (Pg) or (Arrows) to Move",
                        "# 2. three. second. Total words: 2", kWordMenu, "Erase words",
                        "! ERASE A WORD FILE, USER1.WRD: Erase the word file, Keep it. Erasing deletes every phrase of "
                        "the file. Its score card stays. Esc keeps the file. Then answer its question with Y or N.",
                        "Erase the word file", "Are you sure Y or N", "! Word file menu.", kMain, "LEAVE Y or N?"}))
      << dir_.read("speech.log");
}

// Speech changes nothing the game does: the same script shows the same
// screens, sounds the same and writes the same files with it off, and off
// says nothing at all.
TEST_F(Speech, OffOrOnTheGameShowsSoundsAndWritesTheSame) {
  const std::string kScript = kToPuzzle + script::shot("play") + "key t\nkey x\n" + click(P::Vowel_Button) +
                              script::shot("vowels") + "key a\nkey F2\n" + script::shot("hint") +
                              "key z\nkey Esc\nkey y\n" + script::shot("board") + "key z\nkey Esc\nkey y\n";
  struct Run {
    std::string sound, card, shots;
  };
  auto play = [&](bool speech) {
    std::filesystem::remove(dir_ / "BASIC.SCO");
    ProgramResult r = run(kScript, speech);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    Run out{dir_.read("sound.log"), dir_.read("BASIC.SCO"), ""};
    for (const char* shot : {"play.png", "vowels.png", "hint.png", "board.png"}) out.shots += dir_.read(shot);
    return out;
  };
  Run off = play(false);
  EXPECT_EQ(dir_.read("speech.log"), "");
  Run on = play(true);
  EXPECT_NE(dir_.read("speech.log"), "");
  EXPECT_FALSE(off.sound.empty());
  EXPECT_EQ(off.sound, on.sound);
  EXPECT_FALSE(off.card.empty());
  EXPECT_EQ(off.card, on.card);
  EXPECT_FALSE(off.shots.empty());
  EXPECT_EQ(off.shots, on.shots);
}

}  // namespace
