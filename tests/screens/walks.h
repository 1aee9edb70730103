// The walks of the reference screens: each the files a game folder starts
// with and a headless script that takes the program through screens, shot
// at each state (screens_test.cpp compares the shots; the window's
// presented-pixel check replays the same scripts through real X events).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace screens {

struct Walk {
  const char* name;
  std::map<std::string, std::string> files;  // written into the game folder
  std::vector<std::string> read_only;
  std::string script;
  std::map<std::string, std::string> env = {};
  bool libraries = true;
  // A screen the program writes to standard output before its video is up:
  // the output is compared with <output>.txt.
  std::string output = "";
  bool folder_locked = false;  // another game holds the folder
};

std::vector<Walk> walks();

}  // namespace screens
