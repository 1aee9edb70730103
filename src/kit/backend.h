// The one interface between the virtual PC and the host: time, waiting,
// input events, presenting a frame, and the speaker. The Machine calls it;
// only the backends (headless/, sdl/) implement it, and no host header is
// visible through it.
//
// A backend gets everything it needs from the PC through this header: the
// screen to show (Screen, handed over by `attach`), the tune player (handed
// over by `tune_started`), what the program does with its input
// (`input_used`). It never reaches into the Machine itself, so the Machine
// can change without a backend noticing, and a backend's own policies
// (script pacing, the window's click hold) stay its own.
//
// Threads: every method is called on the program's thread, from inside a kit
// operation. A backend may run its own threads (an audio callback) but never
// calls back into the kit from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/music.h"

namespace kit {

using resources::TunePlayer;
class ShownFrame;     // frame.h
struct FrameChanges;  // frame.h

// The PC's screen in graphics mode; mouse positions are in this space.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Code page 437 character to its Unicode code point: the PC's character set,
// for turning host text into keystrokes and text cells into host text.
extern const char32_t kCp437[256];

// A key as the PC's BIOS reports it, before the kit's Caps Lock is applied:
// `ch` is the character the layout typed (letters in lower case unless Shift
// is held), `ext` the extended code of function and cursor keys.
struct HostKey {
  uint8_t ch = 0;
  uint8_t ext = 0;
  bool shift = false;  // Shift held: inverts the kit's Caps Lock for letters
  // The Caps Lock key itself: it turns the kit's Caps Lock over, as the
  // BIOS did, and is no keystroke. The host's own Caps Lock is never read.
  bool caps_lock = false;
};

// A gamepad's buttons come as keystrokes of their own (ch 0 and one of these
// extended codes, which no PC key has); the kit makes them hops and clicks
// of the pointer where a graphics screen shows it, else the PC keys they
// stand for (the arrows, Enter, Esc, Shift+Tab and Tab for the previous and
// next). Start and Back come as F1 and Esc.
enum PadKey : uint8_t { kPadUp = 0xF0, kPadDown, kPadLeft, kPadRight, kPadA, kPadB, kPadPrevious, kPadNext };

struct HostEvent {
  // Quit: the window was closed (or the script ended); `x` is the exit code,
  // where 0 (a window closed) means the code the screen shown gives a
  // close (kit_on_close), 0 unless it says otherwise.
  enum class Type { None, Key, MouseMove, MouseButton, Quit };
  Type type = Type::None;
  HostKey key;
  // MouseMove: the pointer position in 320x200 screen space (before limits).
  int x = 0;
  int y = 0;
  // MouseButton: the buttons held now, bit 0 left, bit 1 right.
  int buttons = 0;
};

// What the program does with its input, reported by the kit as it happens
// (Backend::input_used).
enum class InputUse {
  // A poll begins (fg_intkey, a turn of fg_getkey, fg_mousepos): the
  // poll_event calls up to the next report are that poll's.
  Poll,
  // fg_intkey, or a turn of fg_getkey's wait, is about to look for a key
  // (reported before its Poll).
  KeyboardPoll,
  // The program took a keystroke from the keyboard buffer.
  KeyTaken,
  // fg_mousepos gave the program the mouse's position and buttons.
  MouseRead,
  // An event from poll_event changed what the program will read of the
  // mouse: its position (within the limits) or its buttons.
  MouseChanged,
};

// What a backend may read of the PC it serves. The Machine implements it and
// attaches itself to its backend for as long as it lives.
class Screen {
 public:
  // The shown screen as 0xAARRGGBB pixels: 320x200 in graphics mode (visual
  // page, pan, palette, pointer), 720x400 in text mode (9x16 cells). Sets
  // the width and height of `out`. `dissolve` is how far a running
  // fg_fadein has got (0 to 1; 1 shows its end); `blink_on` is the phase of
  // blinking text and of the text cursor.
  virtual void render(std::vector<uint32_t>& out, int& width, int& height, double dissolve, bool blink_on) const = 0;
  // Brings `frame` (kept by a window from frame to frame) up to what is
  // shown and says what changed since its last update, so that only that is
  // redrawn; `dissolve` and `blink_on` as for render.
  virtual const FrameChanges& update(ShownFrame& frame, double dissolve, bool blink_on) const = 0;
  // The shown text page as 25 lines of UTF-8.
  virtual std::string text_dump() const = 0;
  // Whether the shown screen changes with the blink phase (text mode with
  // the cursor shown or a blinking cell).
  virtual bool blinks() const = 0;
  // When the dissolve now shown began, in the backend's now_us() time; none
  // when no dissolve was started since the mode was set.
  virtual std::optional<uint64_t> dissolve_began_us() const = 0;

 protected:
  ~Screen() = default;
};

// What a recording of the run hears from the backend it records: the
// window's own keys that concern it. Implemented by the recorder
// (record/recorder.h), which hands itself to the backend it wraps.
class RecordingHooks {
 public:
  // The backend saved the shown screen (F12) as the file `name`, rendered
  // with `dissolve` and `blink_on` as Screen::render takes them. Called from
  // within poll_event, at its start, so that a replay can take the same
  // picture at the same poll.
  virtual void screenshot_taken(const std::string& name, double dissolve, bool blink_on) = 0;
  // Saves the recording so far, with the files it depends on, as one file
  // in `folder`; its path, or "" with `error` set.
  virtual std::string save_report(const std::string& folder, std::string& error) = 0;

 protected:
  ~RecordingHooks() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The Machine attaches its screen when it is made and detaches it (null)
  // when it goes; a backend reads the screen only in between.
  virtual void attach(const Screen* /*screen*/) {}

  // Monotonic time in microseconds since the backend started. Called by
  // every clock operation and at each turn of a wait; must be cheap.
  virtual uint64_t now_us() = 0;
  // The next input event, if one is waiting; called by the kit's pump in a
  // loop until it returns false, at every poll of the program and at every
  // turn of a wait (fg_waitfor). `input_pending` tells that the program has
  // keystrokes it has not read, or is waiting rather than polling (what
  // arrives then is kept for later); a backend that paces its input on the
  // program holds back while it is true. A Quit event ends the program
  // there. May do the backend's own periodic work (presenting a frame due).
  virtual bool poll_event(HostEvent& event, bool input_pending) = 0;
  // Called when a poll found nothing new: let the host rest until the next
  // event. `max_us` is the longest a poll-driven program should wait; a
  // backend may wait longer when nothing can change before its next wake-up
  // (the SDL window wakes for events, the next clock tick, a frame due). The
  // headless backend advances its virtual clock instead.
  virtual void idle(uint32_t max_us) = 0;
  // Lets `us` microseconds pass (fg_waitfor sleeps to each clock tick with
  // it): real sleeping, or virtual time. Input arriving meanwhile is left
  // for the next poll_event.
  virtual void sleep_us(uint64_t us) = 0;
  // Something visible changed: the backend presents a frame when it likes
  // (at the latest on its next idle), reading the attached screen.
  virtual void frame_changed() = 0;
  // What the program did with its input (see InputUse). The default ignores
  // it; a backend must not call the kit from here.
  virtual void input_used(InputUse /*use*/) {}
  // A tune was started on the player (fg_musicb): the backend advances it at
  // music ticks (72.83 a second, clock.h) until its playing flag drops, and
  // sounds its speaker. The player outlives the backend's use of it.
  virtual void tune_started(TunePlayer& player) = 0;
  // Stops the player at once, safely against the side that advances it
  // (fg_hush, and before the program ends).
  virtual void stop_tune(TunePlayer& player) = 0;
  // Whether a tune still plays, so that fg_musicb leaves it be. A recording
  // answers from the clock the game sees rather than the audio device's,
  // so that a replay decides the same.
  virtual bool tune_busy(const TunePlayer& player) { return player.playing(); }
  // The program ends with `exit_code` (called just before shutdown).
  virtual void ending(int /*exit_code*/) {}
  // A recording wrapped round this backend: the window tells it of its own
  // keys (F12, Ctrl+F12). Null: none.
  virtual void set_recording(RecordingHooks* /*hooks*/) {}
  // The program is ending (kit_exit, or a Quit event): stop the speaker and
  // write what the backend keeps. Called just before exit; a second call
  // does nothing more.
  virtual void shutdown() = 0;
  // The kit held the host pointer move it was just given within the
  // limits, at (x, y), as a PC's mouse driver kept its position within
  // them: the host pointer has gone beyond them. Called (or not) right after
  // poll_event gave the move, and only while the game shows its pointer.
  // A backend never moves the host pointer for it (nor for the kit's own
  // moves): it may show the host cursor, so the player sees both.
  virtual void pointer_held(int /*x*/, int /*y*/) {}
  // Where the PC lacks things: the headless backend can take them away.
  // Asked by fg_mouseini and fg_bestmode.
  virtual bool has_mouse() const { return true; }
  // Whether a person looks at the screen (a window, a page). A headless
  // run's screen is read by its script alone, so nothing needs to stay up
  // there for someone to read it.
  virtual bool watched() const { return true; }
  virtual bool has_vga() const { return true; }
  // The time of day at start, in hundredths of a second since midnight;
  // negative: the host's local time. Asked once, when the Machine is made.
  virtual int64_t start_time_of_day() const { return -1; }
  // A text to say to the player (kit_speak); `interrupt` stops what is
  // being said first. Called only while speech is on; the default says
  // nothing.
  virtual void speak(std::string /*text*/, bool /*interrupt*/) {}
};

}  // namespace kit
