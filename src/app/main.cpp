// The program's entry: picks the backend from the environment, installs
// the virtual PC on it, and runs the game.
#include <cstdio>

#include "app/Main.h"
#include "dos/clock.h"
#include "dos/files.h"
#include "kit/machine.h"
#include "kit/select/select_backend.h"

int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<kit::Backend> backend = kit::make_backend_from_environment(error);
  if (!backend) {
    std::fprintf(stderr, "zantor: %s\n", error.c_str());
    return 2;
  }
  kit::install(*backend);
  dos::set_command_line(argc, argv);
  dos::set_time_source([] { return kit::machine().time_of_day_hundredths(); });
  Main::Run();
}
