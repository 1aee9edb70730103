// The host keyboard as the PC's: the key table (keys without a character,
// the window's own keys), typed text to code page 437, the kit's Caps Lock
// over the host's, and the typematic repeat.
#include <gtest/gtest.h>

#include "kit/headless/headless_backend.h"
#include "kit/machine.h"
#include "kit/sdl/keyboard.h"

namespace {

using kit::HostKey;
using kit::sdl::KeyPress;
using kit::sdl::map_key_press;
using kit::sdl::map_text;
using kit::sdl::WindowCommand;

// Each row expects either a character in ch or an extended code in ext, with the other at 0, the
// way the PC's keyboard buffer tells the two kinds of keystroke apart.
struct PressCase {
  const char* name;
  SDL_Keycode sym;
  uint16_t mod;
  uint8_t ch, ext;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure; without it the
// struct would be printed as raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// The parameterised tests run under the name Keys/KeyTable, so the plain TEST further down can use
// the suite name KeyTable without a clash.
class KeyTable : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyTable, GivesThePcsKeystroke) {
  const PressCase& c = GetParam();
  KeyPress p = map_key_press(c.sym, c.mod);
  // Stops the test here, since the keystroke below means something only when the press gave one.
  ASSERT_TRUE(p.has_key);
  EXPECT_EQ(p.command, WindowCommand::None);
  EXPECT_EQ(p.key.ch, c.ch);
  EXPECT_EQ(p.key.ext, c.ext);
}

// Modifiers move a function key to another range of codes: F1 is 59 and F4 59 + 3 = 62, while
// Shift+F1 is 84. Shift leaves the arrows alone, so Shift+Up is still 72. With Num Lock off the
// keypad gives the codes of the cursor keys: 8 is Up's 72, 3 is PgDn's 81, the point is Delete's
// 83. Ctrl with a letter gives the letter's place in the alphabet, A 1 and Z 26. Left and right
// modifiers both appear, because SDL gives them separate bits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(PressCase{"Enter", SDLK_RETURN, 0, 13, 0}, PressCase{"KeypadEnter", SDLK_KP_ENTER, 0, 13, 0},
                      PressCase{"Esc", SDLK_ESCAPE, 0, 27, 0}, PressCase{"Backspace", SDLK_BACKSPACE, 0, 8, 0},
                      PressCase{"Tab", SDLK_TAB, 0, 9, 0}, PressCase{"ShiftTab", SDLK_TAB, KMOD_LSHIFT, 0, 15},
                      PressCase{"F1", SDLK_F1, 0, 0, 59}, PressCase{"F4", SDLK_F4, 0, 0, 62},
                      PressCase{"F10", SDLK_F10, 0, 0, 68}, PressCase{"ShiftF1", SDLK_F1, KMOD_RSHIFT, 0, 84},
                      PressCase{"CtrlF2", SDLK_F2, KMOD_LCTRL, 0, 95}, PressCase{"AltF3", SDLK_F3, KMOD_LALT, 0, 106},
                      PressCase{"Up", SDLK_UP, 0, 0, 72}, PressCase{"Down", SDLK_DOWN, 0, 0, 80},
                      PressCase{"Left", SDLK_LEFT, 0, 0, 75}, PressCase{"Right", SDLK_RIGHT, 0, 0, 77},
                      PressCase{"PgUp", SDLK_PAGEUP, 0, 0, 73}, PressCase{"PgDn", SDLK_PAGEDOWN, 0, 0, 81},
                      PressCase{"Home", SDLK_HOME, 0, 0, 71}, PressCase{"End", SDLK_END, 0, 0, 79},
                      PressCase{"Insert", SDLK_INSERT, 0, 0, 82}, PressCase{"Delete", SDLK_DELETE, 0, 0, 83},
                      PressCase{"ShiftUp", SDLK_UP, KMOD_LSHIFT, 0, 72},
                      PressCase{"Keypad8WithoutNumLock", SDLK_KP_8, 0, 0, 72},
                      PressCase{"Keypad3WithoutNumLock", SDLK_KP_3, 0, 0, 81},
                      PressCase{"KeypadPointWithoutNumLock", SDLK_KP_PERIOD, 0, 0, 83},
                      PressCase{"CtrlA", SDLK_a, KMOD_LCTRL, 1, 0}, PressCase{"CtrlZ", SDLK_z, KMOD_RCTRL, 26, 0}),
    [](const auto& info) { return info.param.name; });

struct CommandCase {
  const char* name;
  SDL_Keycode sym;
  uint16_t mod;
  WindowCommand command;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class WindowKeys : public ::testing::TestWithParam<CommandCase> {};

TEST_P(WindowKeys, AreCommandsThatNeverReachTheGame) {
  KeyPress p = map_key_press(GetParam().sym, GetParam().mod);
  EXPECT_EQ(p.command, GetParam().command);
  // A window key must give neither a keystroke now nor a promise of text later, as either one
  // would reach the game. This holds for the None rows too: those presses do nothing at all.
  EXPECT_FALSE(p.has_key);
  EXPECT_FALSE(p.makes_text);
}

// The modifier decides for Enter, which without Alt is the keystroke 13 in the table above. Ctrl+M
// has to be picked out before the rule for control letters, which would make M, the 13th letter,
// the same 13 as Enter.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeys,
    ::testing::Values(CommandCase{"F11", SDLK_F11, 0, WindowCommand::ToggleFullscreen},
                      CommandCase{"AltEnter", SDLK_RETURN, KMOD_LALT, WindowCommand::ToggleFullscreen},
                      CommandCase{"AltKeypadEnter", SDLK_KP_ENTER, KMOD_RALT, WindowCommand::ToggleFullscreen},
                      CommandCase{"F12", SDLK_F12, 0, WindowCommand::Screenshot},
                      CommandCase{"ShiftF12", SDLK_F12, KMOD_LSHIFT, WindowCommand::Screenshot},
                      CommandCase{"CtrlM", SDLK_m, KMOD_LCTRL, WindowCommand::ToggleMute},
                      CommandCase{"ShiftAlone", SDLK_LSHIFT, KMOD_LSHIFT, WindowCommand::None},
                      CommandCase{"Keypad5WithoutNumLock", SDLK_KP_5, 0, WindowCommand::None}),
    [](const auto& info) { return info.param.name; });

// With makes_text the press itself carries no character; it comes with SDL's text event, which
// already follows the host's layout.
TEST(KeyTable, KeysThatTypeWaitForTheirText) {
  for (SDL_Keycode sym : {SDLK_a, SDLK_SLASH, SDLK_QUOTE, SDLK_7, SDLK_SPACE, SDLK_KP_PLUS, SDLK_KP_MULTIPLY})
    EXPECT_TRUE(map_key_press(sym, 0).makes_text) << sym;
  // A key of a non-English layout: its keycode is the character it types.
  EXPECT_TRUE(map_key_press(0xE9, 0).makes_text);
  // The same key without Num Lock is the extended code 72. If it gave a keystroke here as well,
  // one press would both move and type an 8.
  EXPECT_TRUE(map_key_press(SDLK_KP_8, KMOD_NUM).makes_text);
  EXPECT_FALSE(map_key_press(SDLK_KP_8, KMOD_NUM).has_key);
}

// The expected bytes are in code page 437; an empty list means the text types nothing.
struct TextCase {
  const char* name;
  const char* utf8;
  bool shift;
  std::vector<uint8_t> chars;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Text, BecomesCodePage437Keystrokes) {
  const TextCase& c = GetParam();
  std::vector<HostKey> keys = map_text(c.utf8, c.shift);
  // The loop indexes the expected bytes by the keys received, so a difference in length has to end
  // the test first.
  ASSERT_EQ(keys.size(), c.chars.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].ch, c.chars[i]) << i;
    EXPECT_EQ(keys[i].ext, 0) << i;
    EXPECT_EQ(keys[i].shift, c.shift) << i;
  }
}

// Two UTF-8 bytes become one code page byte: C3 A9 is 0x82. The euro sign has no place in the page
// and is dropped. In the broken text, C3 needs a continuation byte but meets 'a', so C3 is skipped
// and 'a' kept; FF can't occur in UTF-8. That literal is in two pieces because 'a' is a hex digit
// and would be read as part of the \xC3 escape.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Text,
    ::testing::Values(TextCase{"QuestionMark", "?", true, {'?'}}, TextCase{"Ampersand", "&", false, {'&'}},
                      TextCase{"Slash", "/", false, {'/'}}, TextCase{"Apostrophe", "'", false, {'\''}},
                      TextCase{"Space", " ", false, {' '}}, TextCase{"Digit", "7", false, {'7'}},
                      // Letters go in lower case; Shift travels beside them.
                      TextCase{"Lower", "a", false, {'a'}}, TextCase{"ShiftedLetter", "A", true, {'a'}},
                      TextCase{"HostCapsLockLetter", "Q", false, {'q'}},
                      TextCase{"AccentedLetter", "\xC3\xA9", false, {0x82}},
                      TextCase{"Pound", "\xC2\xA3", false, {0x9C}},
                      TextCase{"NotInCodePage", "\xE2\x82\xAC", false, {}},
                      TextCase{"SeveralAtOnce", "ab?", false, {'a', 'b', '?'}},
                      TextCase{"BrokenUtf8Skipped",
                               "\xC3"
                               "a\xFF",
                               false,
                               {'a'}},
                      TextCase{"ControlCharacterDropped", "\x01", false, {}}),
    [](const auto& info) { return info.param.name; });

TEST(Text, ShortcutModifiersTypeNothing) {
  EXPECT_TRUE(kit::sdl::text_is_shortcut(KMOD_LCTRL));
  EXPECT_TRUE(kit::sdl::text_is_shortcut(KMOD_LALT));
  EXPECT_FALSE(kit::sdl::text_is_shortcut(KMOD_RALT));  // AltGr types
  // Some hosts report AltGr as left Ctrl with right Alt, so right Alt has to outweigh the Ctrl
  // that would alone mark a shortcut.
  EXPECT_FALSE(kit::sdl::text_is_shortcut(KMOD_LCTRL | KMOD_RALT));
  EXPECT_FALSE(kit::sdl::text_is_shortcut(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
}

// Through the Machine: the kit's Caps Lock, not the host's, gives the case.
struct CapsCase {
  int caps;
  const char* utf8;
  bool shift;
  uint8_t expected;
};

// These cases have no name and their tests are numbered, so the text printed here is what
// identifies a failing one.
void PrintTo(const CapsCase& c, std::ostream* os) {
  *os << "caps " << c.caps << " text " << c.utf8 << (c.shift ? " shift" : "");
}

class CapsLock : public ::testing::TestWithParam<CapsCase> {
 protected:
  void SetUp() override { kit::install(backend_); }
  void TearDown() override { kit::uninstall(); }
  kit::HeadlessBackend backend_{kit::HeadlessOptions{}};
};

TEST_P(CapsLock, TheKitsStateXorShiftGivesCapitals) {
  const CapsCase& c = GetParam();
  kit::Machine& m = kit::machine();
  m.caps_lock = c.caps != 0;
  // map_text gives lower case with Shift beside it, and the Machine settles the case by the time
  // the key is popped. "A" with Shift and Caps Lock on goes in as 'a' with shift set; the two
  // cancel out and 'a' comes back.
  for (const HostKey& k : map_text(c.utf8, c.shift)) m.push_key(k);
  uint8_t ch = 0, ext = 0;
  ASSERT_TRUE(m.pop_key(ch, ext));
  EXPECT_EQ(ch, c.expected);
  EXPECT_EQ(ext, 0);
}

// Caps Lock changes letters a to z but not '!' or '7', and the accented letter stays 0x82 although
// the code page has a capital for it.
INSTANTIATE_TEST_SUITE_P(Cases, CapsLock,
                         ::testing::Values(CapsCase{0, "a", false, 'a'}, CapsCase{0, "A", true, 'A'},
                                           // The host's Caps Lock is on: SDL types "A" without Shift.
                                           CapsCase{0, "A", false, 'a'}, CapsCase{0, "a", true, 'A'},
                                           CapsCase{1, "a", false, 'A'}, CapsCase{1, "A", true, 'a'},
                                           CapsCase{1, "!", true, '!'}, CapsCase{1, "7", false, '7'},
                                           CapsCase{1, "\xC3\xA9", false, 0x82}));

TEST(CapsLockExtended, ExtendedKeysKeepTheirCode) {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  kit::install(backend);
  kit::machine().caps_lock = true;
  kit::machine().push_key(map_key_press(SDLK_F1, KMOD_LSHIFT).key);
  // ch starts at 9 so that the 0 expected below must have been written by pop_key.
  uint8_t ch = 9, ext = 0;
  ASSERT_TRUE(kit::machine().pop_key(ch, ext));
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(ext, 84);
  kit::uninstall();
}

// The Caps Lock key turns the kit's Caps Lock over, as the BIOS did, and
// puts nothing in the keyboard buffer.
TEST(CapsLockKey, TurnsTheKitsCapsLockOver) {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  kit::install(backend);
  KeyPress press = map_key_press(SDLK_CAPSLOCK, 0);
  // Caps Lock goes to the Machine as a key, though it types nothing, because the Machine holds the
  // state it turns over.
  ASSERT_TRUE(press.has_key);
  EXPECT_EQ(press.command, WindowCommand::None);
  kit::Machine& m = kit::machine();
  std::string typed;
  for (int presses = 0; presses < 3; ++presses) {
    m.push_key(press.key);
    // Each round turns the state over, then types one 'a': on, off, on gives "AaA". The loop
    // empties the buffer, so a keystroke left by Caps Lock itself would add a character and fail
    // the comparison.
    m.push_key(kit::sdl::map_text("a", false).at(0));
    uint8_t ch = 0, ext = 0;
    while (m.pop_key(ch, ext)) typed += static_cast<char>(ch);
  }
  EXPECT_EQ(typed, "AaA");
  kit::uninstall();
}

// The tests hand in the time in microseconds, so they check exact limits without waiting. The
// fixture has the same name as the class it tests, hence the full qualification.
class Typematic : public ::testing::Test {
 protected:
  kit::sdl::Typematic repeat_;
  HostKey key_{'a', 0, false};
  HostKey got_;
  static constexpr uint64_t kDelay = kit::sdl::Typematic::kDelayUs;
  static constexpr uint64_t kPeriod = kit::sdl::Typematic::kPeriodUs;
};

TEST_F(Typematic, RepeatsAfterHalfASecondThenTenTimesASecond) {
  // The 4 identifies the physical key, and release takes the same number.
  repeat_.press(4, key_, 1000);
  EXPECT_FALSE(repeat_.take(1000 + kDelay - 1, got_));
  EXPECT_TRUE(repeat_.take(1000 + kDelay, got_));
  EXPECT_EQ(got_.ch, 'a');
  EXPECT_FALSE(repeat_.take(1000 + kDelay + kPeriod - 1, got_));
  EXPECT_TRUE(repeat_.take(1000 + kDelay + kPeriod, got_));
  int count = 0;
  // The first time tried is the one whose repeat was just taken, so it adds nothing. At 10.9 a
  // second repeats are about 92 ms apart: the tenth comes near 917 ms, the eleventh after the
  // second is over.
  for (uint64_t t = 1000 + kDelay + kPeriod; t <= 1000 + kDelay + kPeriod + 1000000; t += 1000)
    count += repeat_.take(t, got_);
  EXPECT_EQ(count, 10);  // 10.9 a second
}

TEST_F(Typematic, StopsWhenTheKeyIsLetGoAndOnlyTheLastKeyRepeats) {
  repeat_.press(4, key_, 0);
  // The second press takes over the repeat and starts the delay afresh from its own time.
  repeat_.press(5, HostKey{0, 72, false}, 100000);
  repeat_.release(4);  // the first key: no longer the one repeating
  ASSERT_TRUE(repeat_.take(100000 + kDelay, got_));
  EXPECT_EQ(got_.ext, 72);
  repeat_.release(5);
  EXPECT_FALSE(repeat_.active());
  EXPECT_FALSE(repeat_.take(10000000, got_));
}

TEST_F(Typematic, AProgramThatFellBehindGetsOneRepeatNotABurst) {
  repeat_.press(4, key_, 0);
  int count = 0;
  while (repeat_.take(5000000, got_)) ++count;
  EXPECT_EQ(count, 1);
  // The next repeat is counted from the late take, not from when the missed one was due.
  EXPECT_EQ(repeat_.next_us(), 5000000 + kPeriod);
}

}  // namespace
