// The program's entry: the settings (options, environment, settings file),
// --help, --version and --where, the player's game folder locked, made
// ready and entered,
// the backend chosen, the virtual PC installed on it, and the game run.
#include <cstdio>
#include <optional>
#include <vector>

#include "app/Main.h"
#include "app/Spoken.h"
#include "app/game_folder.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "kit/select/select_backend.h"
#include "settings/settings.h"

namespace {

// A setting the program can't use: said, and exit code 2.
int refuse(const std::string& error) {
  std::fprintf(stderr, "zantor: %s\n", error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  settings::Environment env = settings::host_environment();
  fs::path config = settings::config_folder(env);
  settings::Settings s;
  std::string error;
  if (!s.load(argc, argv, env, config.empty() ? fs::path() : config / "zantor.conf", error)) return refuse(error);
  for (const std::string& what : s.ignored()) std::fprintf(stderr, "zantor: %s; ignored\n", what.c_str());
  if (s.request() == settings::Settings::Request::Version) {
    std::printf("zantor %s\n", ZANTOR_VERSION);
    return 0;
  }

  // A recording to play back is checked whole before anything starts.
  std::optional<kit::record::Recording> replay;
  if (s.is_set(settings::Setting::Play)) {
    replay = kit::load_recording(s, ZANTOR_VERSION, error);
    if (!replay) return refuse(error);
  }
  // The game sees only its own arguments (the sound switch), as it did; a
  // replay those of the recorded run, and its aids in the kit.
  kit::record::Header session;
  session.version = ZANTOR_VERSION;
  session.args = replay ? replay->header.args : s.arguments();
  session.keyboard_pointer = replay ? replay->header.keyboard_pointer : s.boolean(settings::Setting::KeyboardPointer);
  session.speech = replay ? replay->header.speech : s.boolean(settings::Setting::Speech);

  fs::path home = app::game_folder(s, env, error);
  if (s.request() == settings::Settings::Request::Help) {
    std::fputs(settings::help_text("zantor").c_str(), stdout);
    if (!home.empty()) std::printf("\nThe game folder: %s\n", home.string().c_str());
    return 0;
  }
  if (home.empty()) return refuse(error);
  if (s.request() == settings::Settings::Request::Where) {
    std::printf("%s\n", home.string().c_str());
    return 0;
  }
  fs::path data;
  if (!app::find_data(s, app::program_path(argv[0]), data, error)) return refuse(error);
  bool made = false;
  if (!app::make_game_folder(home, "zantor", made, error)) return refuse(error);
  // The lock first: a second game copies nothing into the first one's
  // folder; Main::Run's Folder_Check refuses it. A recording's own files go
  // in before the first word files would.
  if (Main::Hold_Folder(home.string()) == dos::kOk) {
    if (replay && !kit::record::install_embedded(home.string(), replay->header.files, error)) return refuse(error);
    app::refresh_game_folder(home, data, made);
  }
  std::error_code ec;
  const fs::path started_in = fs::current_path(ec);
  fs::current_path(home, ec);
  if (ec) return refuse("cannot enter the game folder " + home.string() + ": " + ec.message());
  if (replay && !kit::record::check_folder(".", replay->header.files, error))
    return refuse("the recording can't be replayed here: " + error);

  std::unique_ptr<kit::Backend> backend =
      kit::make_backend(s, config.empty() ? fs::path() : config / "window.state", started_in, error);
  if (!backend) return refuse(error);
  backend = kit::wrap_session(std::move(backend), s, std::move(replay), session, error);
  if (!backend) return refuse(error);
  kit::install(*backend);
  kit_keyboard_pointer(session.keyboard_pointer);
  // Off unless the player turns it on: then nothing watches the PC.
  if (session.speech) Spoken::Start();
  std::vector<char*> game_argv{argv[0]};
  for (const std::string& a : session.args) game_argv.push_back(const_cast<char*>(a.c_str()));
  dos::set_command_line(static_cast<int>(game_argv.size()), game_argv.data());
  dos::set_time_source([] { return kit::machine().time_of_day_hundredths(); });
  Main::Run();
}
