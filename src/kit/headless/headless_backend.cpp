// Virtual time and scripted input. A poll that finds nothing new moves the
// clock on by the idle step, or, while the script holds and nothing else
// can change, straight to the end of the hold; a wait jumps it. Script
// steps are applied one a poll, and only when the program has taken all
// earlier input (ScriptPacing).
#include "kit/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "dos/files.h"
#include "kit/clock.h"
#include "resources/music.h"
#include "resources/png.h"

namespace kit {
namespace {

// One key a script can name. The character and the extended code go into the HostKey unchanged;
// parse_key looks entries up by name, key_name by the two codes.
struct NamedKey {
  const char* name;
  uint8_t ch;
  uint8_t ext;
};

// Order matters where two names share codes: key_name returns the first match, so 13 and 0 come
// back as "Enter" while "Return" is only understood on reading.
constexpr NamedKey kNamedKeys[] = {{"Esc", 27, 0},
                                   {"Enter", 13, 0},
                                   {"Return", 13, 0},
                                   {"Backspace", 8, 0},
                                   {"Tab", 9, 0},
                                   {"Shift+Tab", 0, 15},
                                   {"Space", 32, 0},
                                   {"F1", 0, 59},
                                   {"F2", 0, 60},
                                   {"F3", 0, 61},
                                   {"F4", 0, 62},
                                   {"F5", 0, 63},
                                   {"F6", 0, 64},
                                   {"F7", 0, 65},
                                   {"F8", 0, 66},
                                   {"F9", 0, 67},
                                   {"F10", 0, 68},
                                   {"Up", 0, 72},
                                   {"Down", 0, 80},
                                   {"Left", 0, 75},
                                   {"Right", 0, 77},
                                   {"PgUp", 0, 73},
                                   {"PgDn", 0, 81},
                                   {"Home", 0, 71},
                                   {"End", 0, 79},
                                   {"Insert", 0, 82},
                                   {"Delete", 0, 83},
                                   // A gamepad's buttons (backend.h).
                                   {"PadUp", 0, kPadUp},
                                   {"PadDown", 0, kPadDown},
                                   {"PadLeft", 0, kPadLeft},
                                   {"PadRight", 0, kPadRight},
                                   {"PadA", 0, kPadA},
                                   {"PadB", 0, kPadB},
                                   {"PadPrevious", 0, kPadPrevious},
                                   {"PadNext", 0, kPadNext}};

// Capitals become the lower-case character with the shift flag: 'A' gives 97 shifted, 'a' gives 97
// unshifted. Any other character keeps its own code with no shift, '!' included.
HostKey printable(char c) {
  HostKey k;
  auto u = static_cast<uint8_t>(c);
  if (u >= 'A' && u <= 'Z') {
    k.ch = static_cast<uint8_t>(u - 'A' + 'a');
    k.shift = true;
  } else {
    k.ch = u;
  }
  return k;
}

bool parse_int(std::istringstream& in, int& value) { return static_cast<bool>(in >> value); }

// The result is a bit for the button mask, 1 left and 2 right. A missing word means left, so
// "click 10 20" needs no button name.
int parse_button(const std::string& word, bool& ok) {
  ok = true;
  if (word.empty() || word == "left") return 1;
  if (word == "right") return 2;
  ok = false;
  return 0;
}

// A decimal number of at most three digits, up to 255.
bool parse_byte(std::string_view text, uint8_t& value) {
  // Three digits keep the sum at 999 or less before the range test. Leading zeros pass, so "007"
  // is 7; on failure the caller's value stays as it was.
  if (text.empty() || text.size() > 3) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 255) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

// Tries a single character, then the named keys, then CapsLock, then the numeric form code:ext
// with an optional ":s" for shift. "0:59" is the same key as "F1", and "97:0:s" the same as "A".
// When it returns false, the key may be partly filled and must not be used.
bool parse_key(std::string_view name, HostKey& key) {
  key = HostKey{};
  // Tested first, so "5" is the digit key and ":" the colon itself, not the start of a numeric
  // form.
  if (name.size() == 1) {
    key = printable(name[0]);
    return true;
  }
  for (const auto& k : kNamedKeys) {
    if (name == k.name) {
      key.ch = k.ch;
      key.ext = k.ext;
      return true;
    }
  }
  // The assignment yields true, which is also the result returned.
  if (name == "CapsLock") return key.caps_lock = true;
  size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view rest = name.substr(colon + 1);
  size_t second = rest.find(':');
  if (second != std::string_view::npos) {
    if (rest.substr(second + 1) != "s") return false;
    key.shift = true;
    rest = rest.substr(0, second);
  }
  return parse_byte(name.substr(0, colon), key.ch) && parse_byte(rest, key.ext);
}

// The reverse of parse_key: a printable character if one gives exactly this key, else a table
// name, else the numeric form, which can express the codes and shift of a key that has no name.
std::string key_name(const HostKey& key) {
  if (key.caps_lock) return "CapsLock";
  // Starts at 33, so a space falls through to the table and is written as "Space", which stays
  // visible in a script.
  for (int c = 33; c < 127; ++c) {
    HostKey p = printable(static_cast<char>(c));
    if (p.ch == key.ch && p.ext == key.ext && p.shift == key.shift) return std::string(1, static_cast<char>(c));
  }
  for (const auto& k : kNamedKeys)
    if (k.ch == key.ch && k.ext == key.ext && !key.shift) return k.name;
  // Table names carry no shift, so a shifted F1 is written "0:59:s".
  return std::to_string(key.ch) + ":" + std::to_string(key.ext) + (key.shift ? ":s" : "");
}

// Steps are appended as lines are read and the first bad line ends the reading, so on failure the
// deque still holds the steps before it. load_script therefore parses into a deque of its own.
bool parse_script(const std::string& text, std::deque<ScriptStep>& steps, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // getline removes only the line feed; this drops the carriage return of a CR LF file, which
    // would otherwise end up in the arguments.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Only leading blanks are dropped. Trailing ones stay in the arguments, so "type" can end in
    // spaces.
    std::string rest = line.substr(start);
    size_t space = rest.find(' ');
    std::string verb = rest.substr(0, space);
    std::string args = space == std::string::npos ? "" : rest.substr(space + 1);
    std::istringstream in(args);
    ScriptStep step;
    bool ok = true;
    if (verb == "key") {
      step.kind = ScriptStep::Kind::Key;
      ok = parse_key(args, step.key);
      if (ok) steps.push_back(step);
    } else if (verb == "type") {
      step.kind = ScriptStep::Kind::Type;
      step.text = std::move(args);
      // An empty text must not be queued: apply_next reads a character before it compares the
      // count with the length.
      if (!step.text.empty()) steps.push_back(std::move(step));
    } else if (verb == "move") {
      step.kind = ScriptStep::Kind::Move;
      ok = parse_int(in, step.x) && parse_int(in, step.y);
      if (ok) steps.push_back(step);
    } else if (verb == "down" || verb == "up") {
      step.kind = verb == "down" ? ScriptStep::Kind::Down : ScriptStep::Kind::Up;
      std::string which;
      in >> which;
      step.button = static_cast<uint8_t>(parse_button(which, ok));
      if (ok) steps.push_back(step);
    } else if (verb == "click") {
      std::string which;
      ok = parse_int(in, step.x) && parse_int(in, step.y);
      in >> which;
      // parse_button overwrites its flag, so it gets a separate one here; otherwise a failed
      // coordinate would be forgotten.
      bool button_ok = false;
      step.button = static_cast<uint8_t>(parse_button(which, button_ok));
      ok = ok && button_ok;
      if (ok) {
        // A click is two steps, so that poll_event can hold the release back until the program has
        // seen the press.
        step.kind = ScriptStep::Kind::Press;
        steps.push_back(step);
        step.kind = ScriptStep::Kind::Release;
        steps.push_back(step);
      }
    } else if (verb == "wait") {
      step.kind = ScriptStep::Kind::Wait;
      // A negative count is refused because apply casts it to unsigned, which would make a huge
      // hold.
      ok = parse_int(in, step.ticks) && step.ticks >= 0;
      if (ok) steps.push_back(step);
    } else if (verb == "shot" || verb == "text") {
      // Reading stops at a blank, so a file name in a script cannot contain one.
      step.kind = verb == "shot" ? ScriptStep::Kind::Shot : ScriptStep::Kind::Text;
      in >> step.text;
      ok = !step.text.empty();
      if (ok) steps.push_back(std::move(step));
    } else {
      ok = false;
    }
    if (!ok) {
      error = "script line " + std::to_string(number) + ": cannot read \"" + rest + "\"";
      return false;
    }
  }
  return true;
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {}

HeadlessBackend::~HeadlessBackend() = default;

// Having no script path is a success that adds nothing. A script that can't be read or parsed
// leaves the queued steps untouched.
bool HeadlessBackend::load_script(std::string& error) {
  if (options_.script_path.empty()) return true;
  dos::File file;
  if (file.open(from_start(options_.script_path), dos::Access::ReadOnly) != dos::kOk) {
    error = "cannot open the script " + from_start(options_.script_path);
    return false;
  }
  std::string text;
  char buffer[4096];
  size_t got = 0;
  while (file.read(buffer, sizeof buffer, got) == dos::kOk && got > 0) text.append(buffer, got);
  std::deque<ScriptStep> steps;
  if (!parse_script(text, steps, error)) return false;
  add_steps(std::move(steps));
  return true;
}

void HeadlessBackend::add_steps(std::deque<ScriptStep> steps) {
  for (auto& s : steps) steps_.push_back(std::move(s));
}

// The action is queued behind the steps already waiting and runs from inside poll_event when its
// turn comes.
void HeadlessBackend::add_call(std::function<void()> action) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Call;
  step.action = std::move(action);
  steps_.push_back(std::move(step));
}

// took_input_ gathers what was used since the last poll; each poll moves it to took_last_poll_ and
// starts afresh, so the answer stays available for one poll interval.
void ScriptPacing::note(InputUse use) {
  switch (use) {
    case InputUse::Poll:
      took_last_poll_ = took_input_;
      took_input_ = false;
      break;
    case InputUse::KeyboardPoll:
      // A program that reads only the keyboard would never see the mouse change. After enough
      // keyboard polls it counts as seen, so a waiting release can go ahead.
      if (mouse_unseen_ && ++keyboard_polls_unseen_ > kKeyboardPollsForUnreadMouse) mouse_unseen_ = false;
      break;
    case InputUse::KeyTaken:
      took_input_ = true;
      break;
    case InputUse::MouseRead:
      // Only the first read after a change counts as taking input; rereading an unchanged mouse
      // doesn't.
      if (mouse_unseen_) took_input_ = true;
      mouse_unseen_ = false;
      keyboard_polls_unseen_ = 0;
      break;
    case InputUse::MouseChanged:
      mouse_unseen_ = true;
      break;
  }
}

bool HeadlessBackend::poll_event(HostEvent& event, bool input_pending) {
  // A click's release comes at the next poll or wait once the program has
  // seen the press, as a person's quick click does.
  bool release_due = !steps_.empty() && steps_.front().kind == ScriptStep::Kind::Release && !pacing_.mouse_unseen();
  // A due release skips the busy test, but still waits for the queue to empty and the hold to end.
  // Steps such as Wait or Shot queue no event, so a poll can apply one and still return false.
  if (events_.empty() && (!pacing_.busy(input_pending) || release_due) && now_us_ >= hold_until_us_ && !steps_.empty())
    apply_next();
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  active_ = true;
  return true;
}

void HeadlessBackend::apply_next() {
  // A Type step stays at the front and gives one character a call: "type Hi" takes two calls, and
  // the step is removed with the second.
  ScriptStep& first = steps_.front();
  if (first.kind == ScriptStep::Kind::Type) {
    give_key(printable(first.text[first.typed++]));
    if (first.typed >= first.text.size()) steps_.pop_front();
    return;
  }
  // The step is taken off the queue before it runs, so an action that adds steps can't disturb the
  // one being applied.
  ScriptStep step = std::move(first);
  steps_.pop_front();
  apply(step);
}

void HeadlessBackend::give_key(const HostKey& key) {
  HostEvent e;
  e.type = HostEvent::Type::Key;
  e.key = key;
  events_.push_back(e);
}

void HeadlessBackend::apply(const ScriptStep& step) {
  HostEvent e;
  switch (step.kind) {
    case ScriptStep::Kind::Key:
      give_key(step.key);
      break;
    case ScriptStep::Kind::Type:  // given by apply_next, a character a step
      break;
    case ScriptStep::Kind::Move:
    case ScriptStep::Kind::Press:
      // The move is queued before the button, so the program has the new position when the press
      // arrives.
      e.type = HostEvent::Type::MouseMove;
      e.x = step.x;
      e.y = step.y;
      events_.push_back(e);
      if (step.kind == ScriptStep::Kind::Press) {
        // The event carries all buttons held, not just the new one: pressing right (2) with left
        // (1) down sends 3.
        buttons_ |= step.button;
        e.type = HostEvent::Type::MouseButton;
        e.buttons = buttons_;
        events_.push_back(e);
      }
      break;
    case ScriptStep::Kind::Down:
    case ScriptStep::Kind::Up:
    case ScriptStep::Kind::Release:
      buttons_ = step.kind == ScriptStep::Kind::Down ? (buttons_ | step.button) : (buttons_ & ~step.button);
      e.type = HostEvent::Type::MouseButton;
      e.buttons = buttons_;
      events_.push_back(e);
      break;
    case ScriptStep::Kind::Wait:
      // The hold is counted from this moment, not from a tick boundary: "wait 1" holds for 54926
      // microseconds, one tick rounded up.
      hold_until_us_ = now_us_ + clock::bios_tick_start_us(static_cast<uint64_t>(step.ticks));
      break;
    case ScriptStep::Kind::Shot:
      save_shot(step.text, 1.0, true);
      if (recording_) {
        // The recording gets the bare file name: "out/a.png" is passed on as "a.png".
        size_t slash = step.text.rfind('/');
        recording_->screenshot_taken(slash == std::string::npos ? step.text : step.text.substr(slash + 1), 1.0, true);
      }
      break;
    case ScriptStep::Kind::Text: {
      if (!screen_) break;
      std::string text = screen_->text_dump();
      write_file(step.text, text.data(), text.size());
      break;
    }
    case ScriptStep::Kind::Call:
      if (step.action) step.action();
      break;
  }
}

// Relative names are taken from the start folder, when one is set, and not from whatever folder is
// current by then. Empty and absolute names pass unchanged.
std::string HeadlessBackend::from_start(const std::string& name) const {
  if (name.empty() || options_.start_folder.empty() || std::filesystem::path(name).is_absolute()) return name;
  return (options_.start_folder / name).string();
}

void HeadlessBackend::save_shot(const std::string& name, double dissolve, bool blink_on) {
  if (!screen_) return;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  screen_->render(pixels, w, h, dissolve, blink_on);
  std::vector<uint8_t> png = resources::encode_png(pixels.data(), w, h);
  write_file(name, png.data(), png.size());
}

// A failed write is reported on stderr only, and the run goes on.
void HeadlessBackend::write_file(const std::string& name, const void* bytes, size_t count) {
  std::string path = from_start(name);
  dos::File file;
  if (file.create(path) != dos::kOk || file.write(bytes, count) != dos::kOk)
    std::fprintf(stderr, "zantor: cannot write %s\n", path.c_str());
}

void HeadlessBackend::idle(uint32_t max_us) {
  // While the script holds, a program that polls without doing anything
  // (nothing drawn, slept or sounded, no tune playing whose end it could
  // see) would see nothing new until the hold ends. After a run of such
  // polls, each idle step doubles, up to the end of the hold in whole idle
  // steps, so a long wait costs a few dozen polls and ends at the same
  // virtual moment as polling would have reached.
  bool tune_playing = tune_ && tune_->playing();
  // The test for a nonzero step also protects the division by max_us below.
  bool quiet = !active_ && events_.empty() && now_us_ < hold_until_us_ && !tune_playing && max_us > 0;
  // Cleared at each idle, so anything done between two idles breaks the run of quiet ones.
  active_ = false;
  quiet_idles_ = quiet ? quiet_idles_ + 1 : 0;
  uint64_t step = max_us;
  if (quiet_idles_ > kQuietIdles) {
    // The rest of the hold, rounded up to whole idle steps: with 100000 left and steps of 30000 it
    // is 120000, where plain polling would also stop.
    uint64_t to_end = (hold_until_us_ - now_us_ + max_us - 1) / max_us * max_us;
    // The first long step is already doubled: steps of 1000 go on as 2000, 4000, 8000. The cap
    // keeps the shift count below the 64 bits of the type.
    int doublings = std::min(quiet_idles_ - kQuietIdles, 40);
    step = std::min(to_end, static_cast<uint64_t>(max_us) << doublings);
  }
  advance(step);
  // With the script finished and no event waiting, idle time adds up; once it passes the grace
  // period, a Quit event is queued to end the program.
  if (script_done() && events_.empty()) {
    idle_after_end_us_ += max_us;
    if (idle_after_end_us_ > options_.grace_us) {
      HostEvent quit;
      quit.type = HostEvent::Type::Quit;
      quit.x = 3;
      events_.push_back(quit);
    }
  }
}

// The clock moves first, then the speaker is run up to the music tick of the new time, so a long
// jump still plays every tick due in it.
void HeadlessBackend::advance(uint64_t us) {
  now_us_ += us;
  speaker_.run_to(tune_, clock::music_ticks_at(now_us_));
}

// Only a pointer is kept, and stop_tune doesn't clear it, so the player must outlive later calls
// to idle and advance.
void HeadlessBackend::tune_started(TunePlayer& player) {
  tune_ = &player;
  active_ = true;
}

// A player that isn't playing is left alone, so the speaker is told of a stop only when there was
// one.
void HeadlessBackend::stop_tune(TunePlayer& player) {
  if (!player.playing()) return;
  player.stop();
  speaker_.stopped();
}

void HeadlessBackend::speak(std::string text, bool interrupt) {
  utterances_.push_back({now_us_, std::move(text), interrupt});
}

void HeadlessBackend::shutdown() {
  if (!options_.sound_log.empty()) {
    std::string text = speaker_.text();
    write_file(options_.sound_log, text.data(), text.size());
  }
  if (!options_.speech_log.empty()) {
    // The virtual time in milliseconds, then the text; an utterance that
    // cuts off the one before it is marked with "!".
    std::string text;
    // An utterance at 1500000 microseconds is logged as "1500 Hello", or "1500 ! Hello" when it
    // interrupts.
    for (const auto& u : utterances_) text += std::to_string(u.us / 1000) + (u.interrupt ? " ! " : " ") + u.text + "\n";
    write_file(options_.speech_log, text.data(), text.size());
  }
}

}  // namespace kit
