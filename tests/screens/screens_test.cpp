// Reference screens: the real program, driven headless by a script into
// every screen state a player can see, each shot compared pixel for pixel
// with its reference PNG in tests/screens/ (text screens also as their
// UTF-8 dump). A missing or differing reference fails, and the actual
// picture, a difference picture and the actual text go to build/screens/,
// where a person looks at them before `make screens-update` takes them in.
// tests/README.md says how to add a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dos/files.h"
#include "screens/reference.h"
#include "screens/walks.h"
#include "support/expected_bytes.h"
#include "support/png_reader.h"
#include "support/run_program.h"

namespace screens {
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }
}  // namespace screens

namespace {

namespace fs = std::filesystem;
using namespace screens;

class Screens : public ::testing::TestWithParam<Walk> {};

TEST_P(Screens, LookAsTheirReferences) {
  const Walk& walk = GetParam();
  TempDir dir;
  for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"}) {
    if (!walk.libraries && std::string(lib) == "FONTLIB2.FGI") continue;
    fs::copy_file(fs::path(ZANTOR_BUILD_DIR) / "data" / lib, dir / lib);
  }
  for (const auto& [name, bytes] : walk.files) dir.write(name, bytes);
  for (const auto& name : walk.read_only) fs::permissions(dir / name, fs::perms::owner_write, fs::perm_options::remove);
  dos::FolderLock held;
  if (walk.folder_locked) {
    ASSERT_EQ(held.acquire(dir.path().string()), dos::kOk);
  }

  // The shots this walk takes, in order; earlier results of them go.
  std::vector<std::string> shots;
  std::istringstream lines(walk.script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("shot ", 0) == 0 || line.rfind("text ", 0) == 0) shots.push_back(line.substr(5));
  fs::create_directories(kOut);
  for (const auto& file : shots) {
    fs::remove(kOut / file);
    fs::remove(kOut / (fs::path(file).stem().string() + ".diff.png"));
  }

  dir.write("input.txt", walk.script);
  std::map<std::string, std::string> env = {{"ZANTOR_SCRIPT", (dir / "input.txt").string()},
                                            {"ZANTOR_CLOCK", "10:00:00.00"}};
  for (const auto& [k, v] : walk.env) env[k] = v;
  ProgramResult result = run_program(ZANTOR_BIN, dir.path(), env);
  SCOPED_TRACE(result.out + result.err);

  std::vector<std::string> problems;
  for (const auto& file : shots) {
    const std::string name = fs::path(file).stem().string();
    if (!fs::exists(dir / file)) {
      problems.push_back(file + ": the program never got to this step (exit code " + std::to_string(result.exit_code) +
                         ")");
      continue;
    }
    std::string problem = fs::path(file).extension() == ".png" ? compare_picture(name, dir.read(file))
                                                               : compare_text(name, dir.read(file));
    if (!problem.empty()) problems.push_back(problem);
  }
  if (!walk.output.empty()) {
    std::string problem = compare_text(walk.output, result.out);
    if (!problem.empty()) problems.push_back(problem);
  }
  if (!problems.empty()) {
    std::string said;
    for (const auto& p : problems) said += "  " + p + "\n";
    ADD_FAILURE() << "Screens of the walk \"" << walk.name << "\" differ from tests/screens:\n"
                  << said << "When every picture above is right, accept them all with: make screens-update";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, Screens, ::testing::ValuesIn(walks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten of the settings font's widest letters (M and W, eight pixels each
// with their spacing) from the name line's x 140 have their ink up to x
// 218. Every pixel the name changes right of its gold tag must lie on the
// plate's face (a colour the face has in that row, under a short name),
// never on its bevel, frame or shadow, nor past it.
TEST(ConfigMenu, ATenLetterNameOfTheWidestLettersStaysOnThePlate) {
  auto shot_with = [](const std::string& name, PngImage& shot) {
    TempDir dir;
    copy_built_libraries(dir.path());
    dir.write("BASIC.WRD", expected::word_record_string("a cat", "a pet"));
    dir.write("input.txt", "click 76 57\ntype " + name + "\nkey Enter\nmove 150 190\nshot shot.png\n");
    ProgramResult r = run_program(ZANTOR_BIN, dir.path(), {{"ZANTOR_SCRIPT", (dir / "input.txt").string()}});
    ASSERT_TRUE(read_stored_png(dir.read("shot.png"), shot)) << r.out << r.err;
  };
  PngImage short_name;
  shot_with("Ann", short_name);
  ASSERT_EQ(short_name.width, 320);
  auto at = [](const PngImage& p, int x, int y) { return p.argb[static_cast<size_t>(y * 320 + x)]; };
  for (const char* name : {"MMMMMMMMMM", "WWWWWWWWWW", "MMMMMWWWWW"}) {
    PngImage shot;
    shot_with(name, shot);
    int changed = 0, off_the_face = 0;
    for (int y = 164; y <= 181; ++y) {
      std::set<uint32_t> face;
      for (int x = 197; x <= 210; ++x) face.insert(at(short_name, x, y));
      for (int x = 197; x <= 235; ++x) {
        if (at(shot, x, y) == at(short_name, x, y)) continue;
        ++changed;
        if (!face.count(at(short_name, x, y))) ++off_the_face;
      }
    }
    EXPECT_GT(changed, 0) << name << " is not shown past its tag";
    EXPECT_EQ(off_the_face, 0) << name << " runs onto the plate's edge";
  }
}

// Runs no program: it reads the scripts as the walks' test does and counts each file name. Two
// steps with one name would share a single reference and a single file in build/screens/.
TEST(ScreenReferences, EachIsShotByAWalkAndNamedOnce) {
  std::map<std::string, int> taken;
  for (const Walk& walk : walks()) {
    std::istringstream lines(walk.script);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("shot ", 0) == 0 || line.rfind("text ", 0) == 0) ++taken[line.substr(5)];
    if (!walk.output.empty()) ++taken[walk.output + ".txt"];
  }
  // These names come without an extension, unlike those cut from the scripts.
  for (const std::string& name : in_process_shots()) ++taken[name + ".png"];
  for (const auto& [file, times] : taken) EXPECT_EQ(times, 1) << file << " is shot by more than one step";
  // Looks for references that nothing shoots. The opposite case, a shot without a reference, is
  // reported by the comparison itself.
  for (const auto& entry : fs::directory_iterator(kReferences)) {
    const std::string file = entry.path().filename().string();
    // The folder also holds the tests' own sources, such as reference.h, which are no references.
    if (entry.path().extension() != ".png" && entry.path().extension() != ".txt") continue;
    EXPECT_TRUE(taken.count(file)) << "tests/screens/" << file << " is shot by no walk: remove it or add its walk";
  }
}

}  // namespace
