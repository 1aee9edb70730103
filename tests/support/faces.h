// The faces the picture programs list in build/art/faces.txt (see
// tools/resbuild/build.h): every button, key, tile and answer letter as
// drawn, for tests that hold them to the hot spots or click on them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shared/Layout.h"

struct DrawnFace {
  std::string entry, id;
  Layout::Rect rect{};
  bool glyph = false;
  int label = -1;
  bool label_centred_y = true;
  std::vector<int> edge;
};

// The list; a line that does not parse is returned in `bad`.
inline std::vector<DrawnFace> read_faces(const std::string& path, std::vector<std::string>& bad) {
  std::ifstream in(path);
  std::vector<DrawnFace> faces;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
    DrawnFace f;
    int left = 0, right = -1, top = 0, bottom = -1;
    if (fields.size() != 7 || !(std::istringstream(fields[2]) >> left >> right >> top >> bottom)) {
      bad.push_back(line);
      continue;
    }
    f.entry = fields[0];
    f.id = fields[1];
    f.rect = Layout::Rect{static_cast<int16_t>(left), static_cast<int16_t>(right), static_cast<int16_t>(top),
                          static_cast<int16_t>(bottom)};
    f.glyph = fields[3] == "glyph";
    f.label = std::atoi(fields[4].c_str());
    f.label_centred_y = fields[5] == "1";
    std::istringstream e(fields[6]);
    for (int c; e >> c;) f.edge.push_back(c);
    faces.push_back(f);
  }
  return faces;
}

inline std::string faces_file() { return std::string(ZANTOR_BUILD_DIR) + "/art/faces.txt"; }
