// The SDL backend's own handling of host events, with SDL's dummy video
// and audio drivers (no display needed): keys and text as the kit receives
// them, the host's repeat replaced by the PC's, the window's own keys kept
// from the game, clicks never lost, the pointer mapped, a closed window
// ending with exit code 0, and frames presented only when something
// changed.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/sdl/window_backend.h"

namespace {

using kit::HostEvent;
using kit::sdl::WindowBackend;

class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A folder of this run's own: suites of other build trees may run beside it.
    shots_ = std::filesystem::temp_directory_path() /
             ("zantor-backend-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(shots_);
    setenv("XDG_PICTURES_DIR", shots_.c_str(), 1);
    std::string error;
    backend_ = WindowBackend::create(kit::sdl::BackendOptions{}, error);
    ASSERT_TRUE(backend_) << error;
    kit::install(*backend_);
    window_ = backend_->window_id();
  }
  void TearDown() override {
    kit::uninstall();
    backend_.reset();
    std::filesystem::remove_all(shots_);
  }

  void key_down(SDL_Keycode sym, uint16_t mod = 0, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void key_up(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.windowID = window_;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&e);
  }
  void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window_;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  void typed(SDL_Keycode sym, const char* utf8, uint16_t mod = 0) {
    key_down(sym, mod);
    text(utf8);
    key_up(sym);
  }
  void button(uint8_t which, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_;
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  // The keystrokes the kit has now, as (character, extended code).
  std::vector<std::pair<int, int>> keys() {
    std::vector<std::pair<int, int>> got;
    for (;;) {
      uint8_t ch = 0, ext = 0;
      fg_intkey(ch, ext);
      if (!ch && !ext) return got;
      got.emplace_back(ch, ext);
    }
  }
  int window_w() {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_), &w, &h);
    return w;
  }
  int window_h() {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_), &w, &h);
    return h;
  }

  std::unique_ptr<WindowBackend> backend_;
  uint32_t window_ = 0;
  std::filesystem::path shots_;
};

TEST_F(Backend, KeysAndTextArriveAsThePcsKeystrokes) {
  fg_setcaps(0);
  typed(SDLK_a, "A", KMOD_LSHIFT);
  typed(SDLK_a, "A", KMOD_CAPS);  // the host's Caps Lock: the kit's is off
  typed(SDLK_SLASH, "?", KMOD_LSHIFT);
  key_down(SDLK_F1);
  key_down(SDLK_PAGEDOWN);
  key_down(SDLK_RETURN);
  key_down(SDLK_ESCAPE);
  EXPECT_EQ(keys(),
            (std::vector<std::pair<int, int>>{{'A', 0}, {'a', 0}, {'?', 0}, {0, 59}, {0, 81}, {13, 0}, {27, 0}}));
}

TEST_F(Backend, TheWindowsOwnKeysNeverReachTheGame) {
  fg_setmode(20);
  key_down(SDLK_F11);
  key_down(SDLK_F11);
  key_down(SDLK_RETURN, KMOD_LALT);
  key_down(SDLK_RETURN, KMOD_LALT);
  key_down(SDLK_m, KMOD_LCTRL);
  key_down(SDLK_m, KMOD_LCTRL);
  key_down(SDLK_F12);
  typed(SDLK_b, "b");
  EXPECT_EQ(keys(), (std::vector<std::pair<int, int>>{{'b', 0}}));
  backend_->finish_chores();  // the shot is written off the game's thread
  EXPECT_TRUE(std::filesystem::exists(shots_ / "zantor" / "zantor-0001.png"));
}

TEST_F(Backend, TheHostsRepeatIsReplacedByThePcsTypematic) {
  key_down(SDLK_x);
  text("x");
  for (int i = 0; i < 5; ++i) {
    key_down(SDLK_x, 0, true);  // the host repeating fast
    text("x");
  }
  EXPECT_EQ(keys().size(), 1u);
  // 0.6 s: past the PC's half-second delay, one or two repeats (10.9 a
  // second), kept in the keyboard buffer while the game waits; a third if
  // a busy machine made the wait run late, never the host's many.
  fg_waitfor(11);
  kit::Machine& m = kit::machine();
  EXPECT_GE(m.key_count, 1);
  EXPECT_LE(m.key_count, 3);
  uint8_t ch = 0, ext = 0;
  ASSERT_TRUE(m.pop_key(ch, ext));
  EXPECT_EQ(ch, 'x');
  m.clear_keys();
  key_up(SDLK_x);
  fg_waitfor(11);
  EXPECT_EQ(m.key_count, 0) << "a key let go doesn't repeat";
}

TEST_F(Backend, AClickWhosePressAndReleaseArriveTogetherIsSeen) {
  ASSERT_GE(fg_mouseini(), 0);
  button(SDL_BUTTON_LEFT, true, window_w() / 2, window_h() / 2);
  button(SDL_BUTTON_LEFT, false, window_w() / 2, window_h() / 2);
  button(SDL_BUTTON_RIGHT, true, 0, 0);
  button(SDL_BUTTON_RIGHT, false, 0, 0);
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, 160);
  EXPECT_EQ(y, 100);
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 0);
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  fg_mousepos(x, y, b);
  EXPECT_EQ(b, 0);
}

// The pointer through the letterbox, at the picture's four edges and just
// beyond them, in a window wider than 4:3 and one taller. The picture is
// the largest 4:3 rectangle, centred: 800x600 at x 100 in 1000x600, 700x525
// at y 187 in 700x900 (its half pixel left above). Over a bar the pointer
// stands at the picture's nearest edge.
struct Placed {
  const char* where;
  int window_w, window_h;
  int wx, wy;  // in the window
  int x, y;    // on the 320x200 screen
};
void PrintTo(const Placed& c, std::ostream* os) { *os << c.where; }

class PointerThroughTheBackend : public Backend, public ::testing::WithParamInterface<Placed> {};

TEST_P(PointerThroughTheBackend, LandsOnTheScreenPixelUnderIt) {
  const Placed& c = GetParam();
  ASSERT_GE(fg_mouseini(), 0);
  SDL_SetWindowSize(SDL_GetWindowFromID(window_), c.window_w, c.window_h);
  ASSERT_EQ(window_w(), c.window_w);
  ASSERT_EQ(window_h(), c.window_h);
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);  // the resize taken
  motion(c.wx, c.wy);
  fg_mousepos(x, y, b);
  EXPECT_EQ(x, c.x);
  EXPECT_EQ(y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PointerThroughTheBackend,
    ::testing::Values(
        Placed{"WideLeftEdge", 1000, 600, 100, 300, 0, 100}, Placed{"WideLeftBar", 1000, 600, 99, 300, 0, 100},
        Placed{"WideRightEdge", 1000, 600, 899, 300, 319, 100}, Placed{"WideRightBar", 1000, 600, 900, 300, 319, 100},
        Placed{"WideTopEdge", 1000, 600, 500, 0, 160, 0}, Placed{"WideBottomEdge", 1000, 600, 500, 599, 160, 199},
        Placed{"WideSecondColumn", 1000, 600, 103, 3, 1, 1}, Placed{"TallTopEdge", 700, 900, 350, 187, 160, 0},
        Placed{"TallTopBar", 700, 900, 350, 186, 160, 0},
        // Rows are 2.625 window pixels: 189 is still row 0, 190 row 1.
        Placed{"TallFirstRowEnd", 700, 900, 350, 189, 160, 0}, Placed{"TallSecondRow", 700, 900, 350, 190, 160, 1},
        Placed{"TallBottomEdge", 700, 900, 350, 711, 160, 199}, Placed{"TallBottomBar", 700, 900, 350, 712, 160, 199},
        Placed{"TallLeftEdge", 700, 900, 0, 450, 0, 100}, Placed{"TallRightEdge", 700, 900, 699, 450, 319, 100}),
    [](const auto& info) { return std::string(info.param.where); });

// The desktop cursor is never moved by the program, and over the picture it
// shows exactly while it is beyond the pointer's limits, where the game's
// pointer waits at their edge; they join again when it comes back. In a
// 1000x600 window the picture is 800x600 at x 100: screen pixel (x, y) is
// under window point (101 + 2.5 x, 1 + 3 y).
struct CursorCase {
  const char* where;
  int wx, wy;         // the desktop cursor, in the window
  int x, y;           // the game's pointer then
  bool cursor_shown;  // the desktop cursor
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.where; }

class DesktopCursor : public Backend, public ::testing::WithParamInterface<std::vector<CursorCase>> {};

TEST_P(DesktopCursor, ShowsBeyondTheLimitsAndIsNeverWarped) {
  ASSERT_GE(fg_mouseini(), 0);
  SDL_SetWindowSize(SDL_GetWindowFromID(window_), 1000, 600);
  fg_mouselim(100, 219, 50, 149);
  fg_mousevis(1);
  int16_t x = 0, y = 0, b = 0;
  fg_mousepos(x, y, b);  // the resize taken
  int host_x = 0, host_y = 0;
  SDL_GetMouseState(&host_x, &host_y);
  for (const CursorCase& c : GetParam()) {
    SCOPED_TRACE(c.where);
    motion(c.wx, c.wy);
    fg_mousepos(x, y, b);
    fg_mousepos(x, y, b);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, c.cursor_shown);
  }
  // The kit's own move leaves the desktop cursor where it was, too.
  fg_mousemov(200, 140);
  fg_mousepos(x, y, b);
  int now_x = 0, now_y = 0;
  SDL_GetMouseState(&now_x, &now_y);
  EXPECT_EQ(now_x, host_x);
  EXPECT_EQ(now_y, host_y);
}

INSTANTIATE_TEST_SUITE_P(Moves, DesktopCursor,
                         ::testing::Values(std::vector<CursorCase>{{"within", 501, 301, 160, 100, false},
                                                                   {"beyond the top", 501, 31, 160, 50, true},
                                                                   {"beyond the top left", 151, 31, 100, 50, true},
                                                                   {"back within", 501, 301, 160, 100, false}},
                                           std::vector<CursorCase>{
                                               {"beyond the right", 801, 301, 219, 100, true},
                                               {"beyond the bottom", 501, 580, 160, 149, true},
                                               {"over the left bar", 50, 301, 100, 100, true},
                                               {"back on the limit's edge", 351, 151, 100, 50, false}}),
                         [](const auto& info) { return "walk" + std::to_string(info.index); });

// A gamepad through SDL's game controller API, as a virtual controller
// plugged in, used and pulled out while the game runs: each button and
// stick push reaches the kit as the key it stands for on a text screen
// (the kit's own tests hold its hops and clicks on a graphics screen).
class Gamepad : public Backend {
 protected:
  // SDL gives a pad's events to a window with the focus only; the test's
  // hidden window never has it.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Backend::SetUp();
  }
  // The keys the pad's events put into the PC's keyboard buffer, after one
  // pump of the host: the game's way (fg_intkey) waits on an empty poll for
  // the PC's next clock tick, a twentieth of a second each time.
  std::vector<std::pair<int, int>> keys() {
    kit::Machine& m = kit::machine();
    m.pump();
    std::vector<std::pair<int, int>> got;
    for (uint8_t ch = 0, ext = 0; m.read_key(ch, ext);) got.emplace_back(ch, ext);
    return got;
  }
  // Keys the kit has within a few pumps of the host.
  std::vector<std::pair<int, int>> keys_soon() {
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < 50 && got.empty(); ++i) {
      SDL_Delay(2);
      got = keys();
    }
    return got;
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      SDL_Delay(2);
      keys();
    }
  }
  int attach() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    settle();  // the backend opens it
    return index;
  }
};

TEST_F(Gamepad, ButtonsAndStickAreThePcKeysAndPadsComeAndGo) {
  EXPECT_EQ(backend_->gamepads_open(), 0);
  int index = attach();
  ASSERT_GE(index, 0) << SDL_GetError();
  EXPECT_EQ(backend_->gamepads_open(), 1);
  SDL_Joystick* j = SDL_JoystickOpen(index);
  ASSERT_TRUE(j) << SDL_GetError();
  struct Press {
    int button;
    std::pair<int, int> key;
  };
  for (Press p :
       {Press{SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 72}}, Press{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, 80}},
        Press{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {0, 75}}, Press{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {0, 77}},
        Press{SDL_CONTROLLER_BUTTON_A, {13, 0}}, Press{SDL_CONTROLLER_BUTTON_B, {27, 0}},
        Press{SDL_CONTROLLER_BUTTON_START, {0, 59}}, Press{SDL_CONTROLLER_BUTTON_BACK, {27, 0}},
        Press{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {0, 15}}, Press{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {9, 0}}}) {
    SCOPED_TRACE(p.button);
    SDL_JoystickSetVirtualButton(j, p.button, 1);
    EXPECT_EQ(keys_soon(), (std::vector<std::pair<int, int>>{p.key}));
    SDL_JoystickSetVirtualButton(j, p.button, 0);
    settle();
    EXPECT_TRUE(keys().empty()) << "a release made a key";
  }
  // The stick: once a push, not again while held nor for a small wobble;
  // again after it came back to the middle.
  struct Stick {
    int axis, value;
    std::vector<std::pair<int, int>> keys;
  };
  for (Stick st : {Stick{SDL_CONTROLLER_AXIS_LEFTX, -30000, {{0, 75}}}, Stick{SDL_CONTROLLER_AXIS_LEFTX, -20000, {}},
                   Stick{SDL_CONTROLLER_AXIS_LEFTX, -10000, {}}, Stick{SDL_CONTROLLER_AXIS_LEFTX, -30000, {}},
                   Stick{SDL_CONTROLLER_AXIS_LEFTX, 0, {}}, Stick{SDL_CONTROLLER_AXIS_LEFTX, 30000, {{0, 77}}},
                   Stick{SDL_CONTROLLER_AXIS_LEFTX, 0, {}}, Stick{SDL_CONTROLLER_AXIS_LEFTY, 30000, {{0, 80}}},
                   Stick{SDL_CONTROLLER_AXIS_LEFTY, -30000, {{0, 72}}}, Stick{SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
                   Stick{SDL_CONTROLLER_AXIS_RIGHTX, 30000, {}}}) {
    SCOPED_TRACE(std::to_string(st.axis) + " at " + std::to_string(st.value));
    SDL_JoystickSetVirtualAxis(j, st.axis, static_cast<int16_t>(st.value));
    EXPECT_EQ(st.keys.empty() ? (settle(), keys()) : keys_soon(), st.keys);
  }
  SDL_JoystickClose(j);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  settle();
  EXPECT_EQ(backend_->gamepads_open(), 0);
  // Plugged in again, it works again.
  index = attach();
  EXPECT_EQ(backend_->gamepads_open(), 1);
  j = SDL_JoystickOpen(index);
  ASSERT_TRUE(j);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(keys_soon(), (std::vector<std::pair<int, int>>{{13, 0}}));
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
  settle();
}

TEST_F(Backend, AClosedWindowEndsTheProgramWithExitCodeZero) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  HostEvent e;
  ASSERT_TRUE(backend_->poll_event(e, false));
  EXPECT_EQ(e.type, HostEvent::Type::Quit);
  EXPECT_EQ(e.x, 0);
}

TEST_F(Backend, FramesArePresentedOnlyWhenSomethingChanged) {
  fg_setmode(20);
  uint8_t ch = 0, ext = 0;
  fg_intkey(ch, ext);
  uint64_t first = backend_->frames_presented();
  EXPECT_GE(first, 1u);
  for (int i = 0; i < 5; ++i) fg_intkey(ch, ext);
  EXPECT_EQ(backend_->frames_presented(), first) << "nothing changed";
  fg_setcolor(4);
  fg_rect(0, 10, 0, 10);
  fg_waitfor(1);
  EXPECT_EQ(backend_->frames_presented(), first + 1);
  // Changes within one refresh share one frame: polls don't wait here.
  HostEvent e;
  for (int i = 0; i < 3; ++i) {
    fg_setcolor(static_cast<int16_t>(5 + i));
    fg_rect(0, 10, 0, 10);
    backend_->poll_event(e, false);
  }
  EXPECT_LE(backend_->frames_presented(), first + 2);
}

}  // namespace

// The window's sound log holds what the headless PC logs for the same
// tune: the same frequencies, each as many music ticks after the one
// before (the window's first tick is when its device began).
TEST(WindowSound, TheLogHoldsTheHeadlessPcsChangesForTheSameTune) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const char* tune = "T200 O3 L16 C E G P16 O4 C$";
  auto relative = [](const std::string& log) {
    std::vector<std::pair<long, std::string>> changes;
    std::istringstream lines(log);
    long tick = 0, first = -1;
    std::string hz;
    while (lines >> tick >> hz) {
      if (first < 0) first = tick;
      changes.emplace_back(tick - first, hz);
    }
    return changes;
  };
  // A folder of this run's own: suites of other build trees may run beside it.
  auto dir = std::filesystem::temp_directory_path() / ("zantor-window-sound-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  kit::HeadlessOptions headless_options;
  headless_options.sound_log = (dir / "headless.log").string();
  {
    kit::HeadlessBackend headless(headless_options);
    kit::install(headless);
    fg_musicb(tune, 1);
    while (fg_playing()) fg_waitfor(1);
    kit::uninstall();
    headless.shutdown();
  }
  kit::sdl::BackendOptions options;
  options.sound_log = (dir / "window.log").string();
  std::string error;
  auto window = WindowBackend::create(options, error);
  ASSERT_TRUE(window) << error;
  kit::install(*window);
  fg_musicb(tune, 1);
  while (fg_playing()) fg_waitfor(1);
  kit::uninstall();
  window->shutdown();
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<std::pair<long, std::string>> want = relative(read(dir / "headless.log"));
  // C4, E4, G4 (rounded hertz), the pause's inaudible 1193180 / 16 Hz and C5,
  // a sixteenth each: at 200 quarters a minute 0.075 s, 5 of the 72.83 Hz ticks.
  ASSERT_EQ(want, (std::vector<std::pair<long, std::string>>{
                      {0, "262"}, {5, "330"}, {10, "392"}, {15, "74573"}, {20, "523"}, {25, "off"}}));
  EXPECT_EQ(relative(read(dir / "window.log")), want);
  std::filesystem::remove_all(dir);
}
