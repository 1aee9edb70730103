// The screen helpers every screen is built from: the line editor, Wait,
// the text frames, the hot-spot highlight, the file tests and the cues.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "support/headless_pc.h"
#include "support/run_program.h"
#include "words/DoWords.h"

namespace {

// One entry typed into FGUnit::Read_Key and what must come back. The result is 80 long when the
// entry is padded with blanks and 2 long for the bare "F1". In the rows below read_key_len is one
// more than the characters left in the entry: abc gives 4, and abc with one Backspace gives 3.
struct ReadKeyCase {
  const char* name;
  std::string input;
  int len;
  std::string result;  // before the padding blanks
  int result_length;
  int read_key_len;
};

// GoogleTest picks this overload up by its name and prints the case's name in a failure; without
// it the struct would be dumped as raw bytes.
void PrintTo(const ReadKeyCase& c, std::ostream* os) { *os << c.name; }

class ReadKey : public HeadlessPc, public ::testing::WithParamInterface<ReadKeyCase> {};

// The input is queued before the call, because Read_Key does not return until a key ends the
// entry. The text is compared as a prefix, so that the table need not spell out the padding.
TEST_P(ReadKey, ReturnsTheBufferAndTheLength) {
  const ReadKeyCase& c = GetParam();
  fg_setmode(3);
  script(c.input);
  PString<80> got = FGUnit::Read_Key(11, 37, static_cast<Integer>(c.len));
  EXPECT_EQ(got.length(), c.result_length);
  EXPECT_EQ(got.str().substr(0, c.result.size()), c.result);
  // Only an 80-long result has padding to check. The search starts just after the expected text
  // and must meet nothing but blanks: for "abc" it looks at positions 3 to 79.
  if (c.result_length == 80) {
    EXPECT_EQ(got.str().find_first_not_of(' ', c.result.size()), std::string::npos) << got.str();
  }
  EXPECT_EQ(FGUnit::Read_Key_Len, c.read_key_len);
}

// Two more than the 78 characters the AtMost78 row expects back. That row passes a len of 80, so
// it is not len that cuts the entry short.
const std::string k80(80, 'x');

INSTANTIATE_TEST_SUITE_P(
    Entries, ReadKey,
    ::testing::Values(ReadKeyCase{"ThreeLettersThenReturn", "type abc\nkey Enter", 10, "abc", 80, 4},
                      ReadKeyCase{"NothingTyped", "key Enter", 10, "", 80, 1},
                      ReadKeyCase{"AtMost78", "type " + k80 + "\nkey Enter", 80, std::string(78, 'x'), 80, 79},
                      ReadKeyCase{"LenLimitsTheEntry", "type abcdefghijkl\nkey Enter", 10, "abcdefghij", 80, 11},
                      ReadKeyCase{"BackspaceAtTheStartDoesNothing", "key Backspace\ntype ab\nkey Enter", 10, "ab", 80,
                                  3},
                      ReadKeyCase{"BackspaceBlanksTheLast", "type abc\nkey Backspace\nkey Enter", 10, "ab ", 80, 3},
                      ReadKeyCase{"F1IsF1WhateverWasTyped", "type abc\nkey F1", 10, "F1", 2, 4},
                      ReadKeyCase{"AnArrowEndsLikeReturn", "type ab\nkey Up", 10, "ab", 80, 3},
                      ReadKeyCase{"F2EndsLikeReturn", "type ab\nkey F2", 10, "ab", 80, 3},
                      ReadKeyCase{"EscGivesTheEntry", "type Ab!\nkey Esc", 10, "Ab!", 80, 4},
                      ReadKeyCase{"TabIsNotAccepted", "key Tab\ntype a\nkey Enter", 10, "a", 80, 2}));

// A text page is one run of 80-column rows, so row 11, column 37 is cell 11 * 80 + 37 = 917. The c
// went to column 39 and Backspace must have put a blank over it, leaving a and b alone.
TEST_F(HeadlessPc, ReadKeyEchoesAtTheFieldAndBlanksOnBackspace) {
  fg_setmode(3);
  script("type abc\nkey Backspace\nkey Enter");
  FGUnit::Read_Key(11, 37, 10);
  const kit::TextPage& page = pc().text_pages[0];
  EXPECT_EQ(page[11 * 80 + 37].ch, 'a');
  EXPECT_EQ(page[11 * 80 + 38].ch, 'b');
  EXPECT_EQ(page[11 * 80 + 39].ch, ' ');
  EXPECT_TRUE(pc().cursor_visible);
}

// "F1" is the return value only: the shared Read_Str still holds what was typed, with its first
// letter at index 1. The second call gets Enter alone, so any letter left over from the first
// would show among its 80 blanks.
TEST_F(HeadlessPc, ReadKeyAfterF1KeepsTheTypedBufferUntilTheNextEntry) {
  fg_setmode(3);
  script("type abc\nkey F1\nkey Enter");
  EXPECT_EQ(FGUnit::Read_Key(11, 37, 10), "F1");
  EXPECT_EQ(FGUnit::Read_Str[1], 'a');
  PString<80> again = FGUnit::Read_Key(11, 37, 10);  // the entry starts empty again
  EXPECT_EQ(again.str(), std::string(80, ' '));
}

TEST_F(HeadlessPc, WaitTakesAKeyAndLeavesTheSharedReadings) {
  fg_mouseini();
  // Marker values: if Wait stored its own key or button reading in the shared variables, 42 or 7
  // would be gone afterwards.
  DEF::Key = 42;
  DEF::Button = 7;
  script("key q");
  FGUnit::Wait();
  EXPECT_EQ(DEF::Key, 42);
  EXPECT_EQ(DEF::Button, 7);
  uint8_t key = 0, aux = 0;
  // fg_intkey does not wait and gives 0 when no key is pending, so this shows that Wait took the q
  // itself and left nothing for the next reader.
  fg_intkey(key, aux);
  EXPECT_EQ(key, 0);
}

TEST_F(HeadlessPc, WaitReturnsAtOnceWhileAButtonIsHeld) {
  fg_mouseini();
  script("down left");
  int16_t x, y, b;
  // Reading the mouse first makes sure that the button is already down when the timing starts. The
  // script holds no key, so only the held button can end Wait.
  fg_mousepos(x, y, b);
  ASSERT_EQ(b, 1);
  uint64_t before = backend().now_us();
  FGUnit::Wait();
  // In microseconds, so the call has to come back within 5 ms.
  EXPECT_LT(backend().now_us() - before, 5000u);
}

TEST_F(HeadlessPc, TBorderIsShadeBlocksAroundTheScreen) {
  fg_setmode(3);
  FGUnit::T_Border(10);
  const kit::TextPage& page = pc().text_pages[0];
  for (int col = 0; col < 80; ++col) {
    // Character 178 is the dark shade block of the PC's character set. The bottom row is checked
    // for its colour, the top row for its character.
    EXPECT_EQ(page[static_cast<size_t>(col)].ch, 178);
    EXPECT_EQ(page[static_cast<size_t>(24 * 80 + col)].attr, 10);
  }
  for (int row = 1; row < 24; ++row) {
    EXPECT_EQ(page[static_cast<size_t>(row * 80)].ch, 178);
    EXPECT_EQ(page[static_cast<size_t>(row * 80 + 79)].ch, 178);
    EXPECT_EQ(page[static_cast<size_t>(row * 80 + 40)].ch, ' ');
  }
}

TEST_F(HeadlessPc, BorderDrawsTwoPanelsAndLeavesTheMiddle) {
  fg_setmode(3);
  // Text put between the two panels beforehand, at a place that Border must not clear.
  fg_locate(10, 40);
  fg_text("keep", 4);
  DoWords::Border(13);
  const kit::TextPage& page = pc().text_pages[0];
  auto at = [&](int row, int col) { return page[static_cast<size_t>(row * 80 + col)].ch; };
  // The horizontal edges: the upper panel spans rows 0 to 4 and the lower one rows 16 to 24.
  // Columns 0 and 79 are left out here because they hold the corners, checked below.
  for (int row : {0, 4, 16, 24})
    for (int col = 1; col <= 78; ++col) ASSERT_EQ(at(row, col), 205) << row << "," << col;
  for (int row : {1, 2, 3, 17, 23}) {
    EXPECT_EQ(at(row, 0), 186);
    EXPECT_EQ(at(row, 79), 186);
  }
  EXPECT_EQ(at(0, 0), 201);
  EXPECT_EQ(at(16, 0), 201);
  EXPECT_EQ(at(0, 79), 187);
  EXPECT_EQ(at(16, 79), 187);
  EXPECT_EQ(at(4, 0), 200);
  EXPECT_EQ(at(24, 0), 200);
  EXPECT_EQ(at(4, 79), 188);
  EXPECT_EQ(at(24, 79), 188);
  EXPECT_EQ(at(10, 0), ' ');
  EXPECT_EQ(at(10, 40), 'k');
  EXPECT_EQ(page[0].attr, 13);
}

// The box's numbers go in as left, right, top, bottom. With 10 and 48 as its left and top, pixels
// (10, 48) and (11, 49) are colour 0, while (12, 50) inside and (9, 47) outside keep the ground's
// 7.
TEST_F(HeadlessPc, HotBoxIsTwoPixelsInsideAndTheCleanCopyComesBack) {
  fg_setmode(20);
  fg_setcolor(7);
  fg_rect(0, 319, 0, 199);
  // Page 1 gets the picture before any box is drawn; taken later, the copy would contain the box
  // as well.
  fg_copypage(0, 1);
  DEF::CopyYes = true;
  bool box_on = false;
  FGUnit::Draw_Hot_Box(10, 143, 48, 67, box_on);
  // Cleared by hand so that the check further down can only pass if Clear_Hot_Box itself sets
  // CopyYes again.
  DEF::CopyYes = false;
  EXPECT_TRUE(box_on);
  EXPECT_EQ(pixel(0, 10, 48), 0);
  EXPECT_EQ(pixel(0, 143, 67), 0);
  EXPECT_EQ(pixel(0, 11, 49), 0);
  EXPECT_EQ(pixel(0, 142, 66), 0);
  EXPECT_EQ(pixel(0, 12, 50), 7);
  EXPECT_EQ(pixel(0, 9, 47), 7);
  FGUnit::Clear_Hot_Box(box_on);
  EXPECT_FALSE(box_on);
  EXPECT_TRUE(DEF::CopyYes);
  EXPECT_EQ(pixel(0, 10, 48), 7);
}

// FileExists means "there and writable": a file with mode 0444 counts as absent, just like an
// empty name. Read_Only tells the two apart, being true for the protected file and false for one
// that is not there at all.
TEST(FileTests, ReadOnlyAndEmptyNamesCountAsAbsent) {
  TempDir dir;
  dir.write("RO.WRD", "x");
  dir.write("RW.WRD", "x");
  std::string ro = (dir / "RO.WRD").string(), rw = (dir / "RW.WRD").string();
  chmod(ro.c_str(), 0444);
  EXPECT_TRUE(FGUnit::FileExists(rw));
  EXPECT_FALSE(FGUnit::FileNotExists(rw));
  EXPECT_FALSE(FGUnit::FileExists(ro));
  EXPECT_TRUE(FGUnit::FileNotExists(ro));
  EXPECT_TRUE(FGUnit::Read_Only(ro));
  EXPECT_FALSE(FGUnit::Read_Only(rw));
  EXPECT_FALSE(FGUnit::FileExists(""));
  EXPECT_TRUE(FGUnit::FileNotExists(""));
  EXPECT_FALSE(FGUnit::Read_Only((dir / "NONE.WRD").string()));
}

// A tune as the speaker log hears it: each change's music tick (from the
// first) and pitch in hertz as the timer makes it; a rest keeps the
// speaker on at the inaudible 74573 Hz, 0 is the speaker off.
using Heard = std::vector<std::pair<uint64_t, uint32_t>>;
constexpr uint32_t R = 74573;

// One cue run with the music switch set one way. wait_ticks is how long the call itself holds up
// the caller, in fg_getclock ticks; the songs have 0 because they return while the tune still
// plays.
struct CueCase {
  const char* name;
  void (*cue)();
  bool music;
  int wait_ticks;
  Heard heard;  // empty: silent
};

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name << (c.music ? " on" : " off"); }

class Cues : public HeadlessPc, public ::testing::WithParamInterface<CueCase> {};

TEST_P(Cues, SoundTheirTunesOnlyWithMusicButAlwaysWait) {
  const CueCase& c = GetParam();
  FGUnit::Music = c.music;
  int32_t start = fg_getclock();
  c.cue();
  // Measured before the wait below, which would otherwise be counted as the cue's own.
  EXPECT_EQ(fg_getclock() - start, c.wait_ticks);
  fg_waitfor(40);  // let any tune finish
  // Ticks are counted from the first change, so the moment at which the cue began does not matter.
  // With an empty log the loop body never runs, and front() is not called on nothing.
  Heard heard;
  for (const auto& change : backend().sound_log())
    heard.emplace_back(change.tick - backend().sound_log().front().tick, change.hz);
  EXPECT_EQ(heard, c.heard);
  // A cue must leave the switch as it found it. This matters most for Wrong_Sound_Always, which is
  // heard although the switch is off.
  EXPECT_EQ(FGUnit::Music, c.music);
}

// The tunes worked out from the cues' music strings: at T255 a note of L64
// lasts one music tick, of L15 four and of L10 six, every one sounding
// whole; C of octave 0 is 33 Hz, of octave 4 523 Hz, of octave 6 2093 Hz,
// A of octave 1 110 Hz (the A of 440 Hz is in octave 3).
const Heard kKeyClick{{0, 2093}, {1, 0}};                                        // "T255 O6 L64 C$"
const Heard kWrongKey{{0, 33}, {6, 0}};                                          // "T255 O0 L10 C$"
const Heard kWrongSound{{0, 33}, {6, R}, {12, 33}, {18, R}, {24, 33}, {30, 0}};  // "... L10 CPCPC$"
// Every note lasts six ticks. A longer rest is still one entry, since only changes of pitch are
// listed: the rests from 6 to 18 and from 84 to 96 last twelve ticks, the others six.
const Heard kWonSong{{0, 523},   {6, R},    {18, 587},   {24, R},   {30, 659},   {36, R},   {42, 523},
                     {48, R},    {54, 523}, {60, R},     {66, 494}, {72, R},     {78, 523}, {84, R},
                     {96, 2093}, {102, R},  {108, 2093}, {114, R},  {120, 2093}, {126, 0}};
// The closing 73 Hz note runs from tick 36 to 90, nine times as long as the six-tick notes before
// it.
const Heard kLostSong{{0, 110}, {6, R}, {12, 110}, {18, R}, {24, 110}, {30, R}, {36, 73}, {90, 0}};
// "06" is no octave command: the scale starts at the default octave 4.
const Heard kHappy{{0, 523}, {4, 587}, {8, 659}, {12, 698}, {16, 784}, {20, 880}, {24, 988}, {28, 1047}, {52, 0}};

// The rows come in pairs, music on and off, with the same wait in both, so switching the music off
// does not change the pace. The On or Off suffix keeps the two test names of a pair different, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, Cues,
    ::testing::Values(CueCase{"KeyClick", FGUnit::Key_Click, true, 2, kKeyClick},
                      CueCase{"KeyClick", FGUnit::Key_Click, false, 2, {}},
                      CueCase{"WrongSound", FGUnit::Wrong_Sound, true, 1, kWrongSound},
                      CueCase{"WrongSound", FGUnit::Wrong_Sound, false, 1, {}},
                      CueCase{"WrongKey", FGUnit::Wrong_Key, true, 1, kWrongKey},
                      CueCase{"WrongKey", FGUnit::Wrong_Key, false, 1, {}},
                      CueCase{"WonSong", FGUnit::Won_Song, true, 0, kWonSong},
                      CueCase{"WonSong", FGUnit::Won_Song, false, 0, {}},
                      CueCase{"LostSong", FGUnit::Lost_Song, true, 0, kLostSong},
                      CueCase{"LostSong", FGUnit::Lost_Song, false, 0, {}},
                      CueCase{"Happy", FGUnit::Happy, true, 0, kHappy}, CueCase{"Happy", FGUnit::Happy, false, 0, {}},
                      CueCase{"WrongSoundAlways", FGUnit::Wrong_Sound_Always, false, 1, kWrongSound}),
    [](const auto& info) { return std::string(info.param.name) + (info.param.music ? "On" : "Off"); });

TEST_F(HeadlessPc, OfTwoWrongKeysInARowOnlyTheFirstIsHeard) {
  FGUnit::Music = true;
  FGUnit::Wrong_Key();
  FGUnit::Wrong_Key();
  fg_waitfor(40);
  int notes = 0;
  // A sounded Wrong_Key has a single change to 33 Hz, so the count of those changes is the number
  // of cues heard.
  for (const auto& change : backend().sound_log()) notes += change.hz == 33;
  EXPECT_EQ(notes, 1);
}

}  // namespace
