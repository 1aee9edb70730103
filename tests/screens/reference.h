// Comparing a screen with its reference in tests/screens/, for the walks of
// the real program and the few shots taken in-process: on a difference, the
// actual picture, a difference picture or the actual text go to
// build/screens/ and the returned text says where.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/png_file.h"

namespace screens {

namespace fs = std::filesystem;

inline const fs::path kReferences = ZANTOR_SCREENS_DIR;
inline const fs::path kOut = fs::path(ZANTOR_BUILD_DIR) / "screens";

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
inline void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The reference dimmed to grey, every differing pixel bright red.
inline RgbImage difference(const RgbImage& reference, const RgbImage& actual) {
  RgbImage d = actual;
  for (size_t i = 0; i < d.argb.size(); ++i) {
    const uint32_t r = reference.argb[i], a = actual.argb[i];
    if (r != a) {
      d.argb[i] = 0xFFFF0000u;
    } else {
      const uint32_t grey = (((r >> 16) & 0xFF) + ((r >> 8) & 0xFF) + (r & 0xFF)) / 6;
      d.argb[i] = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
  }
  return d;
}

// Compares one shot; on a difference writes what a person needs to judge it
// and returns what to say. Empty when it matches.
inline std::string compare_picture(const std::string& name, const std::string& shot_bytes) {
  RgbImage actual, reference;
  std::string error;
  if (!png_file::read(shot_bytes, actual, error))
    return name + ".png: the program's shot can't be read (" + error + ")";
  const fs::path ref_path = kReferences / (name + ".png");
  const fs::path out_path = kOut / (name + ".png");
  const std::string indexed = png_file::write_indexed(actual);
  if (!fs::exists(ref_path)) {
    spit(out_path, indexed);
    return name + ".png: no reference yet; look at " + out_path.string();
  }
  if (!png_file::read(slurp(ref_path), reference, error)) {
    spit(out_path, indexed);
    return name + ".png: the reference can't be read (" + error + "); look at " + out_path.string();
  }
  if (reference.width != actual.width || reference.height != actual.height) {
    spit(out_path, indexed);
    return name + ".png: " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
           " where the reference is " + std::to_string(reference.width) + "x" + std::to_string(reference.height) +
           "; look at " + out_path.string();
  }
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < actual.argb.size(); ++i)
    if (actual.argb[i] != reference.argb[i] && differing++ == 0) first = i;
  if (differing == 0) return "";
  spit(out_path, indexed);
  const fs::path diff_path = kOut / (name + ".diff.png");
  spit(diff_path, png_file::write_indexed(difference(reference, actual)));
  const size_t w = static_cast<size_t>(actual.width);
  return name + ".png: " + std::to_string(differing) + " pixels differ, the first at (" + std::to_string(first % w) +
         ", " + std::to_string(first / w) + "); look at " + out_path.string() + " and " + diff_path.string() +
         " (red: what changed)";
}

inline std::string compare_text(const std::string& name, const std::string& dump) {
  const fs::path ref_path = kReferences / (name + ".txt");
  const fs::path out_path = kOut / (name + ".txt");
  if (fs::exists(ref_path) && slurp(ref_path) == dump) return "";
  spit(out_path, dump);
  if (!fs::exists(ref_path)) return name + ".txt: no reference yet; look at " + out_path.string();
  return name + ".txt differs: diff " + ref_path.string() + " " + out_path.string();
}

// Compares pixels the test rendered itself (0xAARRGGBB, rows top first).
inline std::string compare_pixels(const std::string& name, const std::vector<uint32_t>& argb, int width, int height) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.argb = argb;
  fs::create_directories(kOut);
  return compare_picture(name, png_file::write_indexed(image));
}

// The names of the shots taken in-process (remarks_test.cpp, spin_test.cpp),
// so that the check of unused references knows them.
std::vector<std::string> remark_shots();
std::vector<std::string> spin_shots();
inline std::vector<std::string> in_process_shots() {
  std::vector<std::string> names = remark_shots();
  for (std::string& name : spin_shots()) names.push_back(std::move(name));
  return names;
}

}  // namespace screens
