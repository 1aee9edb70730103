// ZANTOR_BACKEND=headless|sdl|web picks the backend; the SDL window is the
// default wherever it was built, the browser in the browser build. The
// headless PC takes ZANTOR_SCRIPT, ZANTOR_NOMOUSE, ZANTOR_NOVGA and
// ZANTOR_SOUNDLOG; all take ZANTOR_CLOCK.
#include "kit/select/select_backend.h"

#include "dos/clock.h"
#include "dos/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/record/player.h"
#include "kit/record/recorder.h"
#ifdef ZANTOR_HAVE_SDL
#include "kit/sdl/sdl_backend.h"
#endif
#ifdef ZANTOR_HAVE_WEB
#include "kit/web/web_backend.h"
#endif

namespace kit {

using settings::Setting;

// Each backend built in is tried by name in turn, and the first match returns. A name that matches
// none reaches the error at the end, so a backend left out of this build is reported just like a
// misspelt one.
std::unique_ptr<Backend> make_backend(const settings::Settings& s, const std::filesystem::path& window_state,
                                      const std::filesystem::path& start_folder, std::string& error) {
#if defined(ZANTOR_HAVE_WEB)
  std::string which = s.text(Setting::Backend, "web");
#elif defined(ZANTOR_HAVE_SDL)
  std::string which = s.text(Setting::Backend, "sdl");
#else
  std::string which = s.text(Setting::Backend, "headless");
#endif
  // -1 stands for no clock given. The headless branch replaces it with the host's time of day,
  // while the SDL branch passes it on as it is.
  int64_t start_tod = s.clock(Setting::Clock, -1);
  if (which == "headless") {
    HeadlessOptions options;
    options.start_folder = start_folder;
    options.script_path = s.text(Setting::Script);
    options.sound_log = s.text(Setting::SoundLog);
    options.speech_log = s.text(Setting::SpeechLog);
    options.no_mouse = s.boolean(Setting::NoMouse);
    options.no_vga = s.boolean(Setting::NoVga);
    options.start_time_of_day = start_tod >= 0 ? start_tod : dos::host_time_of_day();
    auto backend = std::make_unique<HeadlessBackend>(options);
    // The script is loaded before the backend is handed out, so one that fails to load gives
    // nullptr with the error from load_script, and the half-made backend is freed here.
    if (!backend->load_script(error)) return nullptr;
    return backend;
  }
#ifdef ZANTOR_HAVE_SDL
  if (which == "sdl") return make_sdl_backend(s, start_tod, window_state, error);
#else
  (void)window_state;
#endif
#ifdef ZANTOR_HAVE_WEB
  if (which == "web") return web::make_web_backend();
#endif
  error = "ZANTOR_BACKEND \"" + which + "\" is not built into this program";
  return nullptr;
}

// Settings that clash with a replay are refused before the file is touched, so that error wins
// even when the recording can't be read either.
std::optional<record::Recording> load_recording(const settings::Settings& s, const std::string& version,
                                                std::string& error) {
  std::string path = s.text(Setting::Play);
  if (s.is_set(Setting::Script)) {
    error = "ZANTOR_SCRIPT and --play can't be used together: a replay takes its input from the recording";
    return std::nullopt;
  }
  if (s.is_set(Setting::Record)) {
    error = "--record and --play can't be used together";
    return std::nullopt;
  }
  std::string text;
  if (!dos::read_whole(path, text)) {
    error = "cannot read the recording " + path;
    return std::nullopt;
  }
  record::Recording recording;
  if (!record::parse(text, version, recording, error)) {
    // The parser's message is already in `error`; the path is put in front of it.
    error = path + ": " + error;
    return std::nullopt;
  }
  return recording;
}

// Takes ownership of `backend` in each case: it is moved into the player or the recorder, or
// handed straight back.
std::unique_ptr<Backend> wrap_session(std::unique_ptr<Backend> backend, const settings::Settings& s,
                                      std::optional<record::Recording> replay, const record::Header& session,
                                      std::string& error) {
  // Taken before the move below empties `backend`. The object itself stays where it is, so the
  // pointer holds as long as the player keeps the backend.
  auto* headless = dynamic_cast<HeadlessBackend*>(backend.get());
  // A replay comes first: with one given, the Record setting isn't looked at.
  if (replay) {
    record::PlayerOptions options;
    options.demo = headless == nullptr;
    options.hand_over = s.boolean(Setting::PlayHandOver);
    return std::make_unique<record::Player>(std::move(backend), headless, std::move(*replay), options);
  }
  if (!s.is_set(Setting::Record)) return backend;
  record::RecorderOptions options;
  options.path = s.text(Setting::Record);
  options.embed = s.boolean(Setting::RecordFiles);
  // The headless PC keeps its own log; a window's comes from the recording.
  if (!headless) options.sound_log = s.text(Setting::SoundLog);
  options.header = session;
  options.folder = ".";
  // When create gives null, the caller gets nullptr and no longer has the backend, which was moved
  // in.
  std::unique_ptr<record::Recorder> recorder = record::Recorder::create(std::move(backend), options, error);
  return recorder;
}

}  // namespace kit
