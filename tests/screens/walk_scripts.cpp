// Writes the reference screens' walks out for tools outside the test
// binary: `walk_scripts DIR` makes DIR/<walk>/ with the walk's files and its
// script as input.txt, and DIR/<walk>.env with its settings (NAME=VALUE
// lines) and the files to make read-only (a line "readonly NAME" each).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "screens/walks.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: walk_scripts DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path out = argv[1];
  for (const screens::Walk& walk : screens::walks()) {
    if (!walk.libraries || walk.folder_locked) continue;
    fs::path dir = out / walk.name;
    fs::create_directories(dir);
    for (const auto& [name, bytes] : walk.files) std::ofstream(dir / name, std::ios::binary) << bytes;
    std::ofstream(dir / "input.txt") << walk.script;
    std::ofstream env(out / (std::string(walk.name) + ".env"));
    for (const auto& [name, value] : walk.env) env << name << "=" << value << "\n";
    for (const auto& name : walk.read_only) env << "readonly " << name << "\n";
  }
  return 0;
}
