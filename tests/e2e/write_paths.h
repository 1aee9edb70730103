// The write paths of the game and the tool that the fault, kill and
// crash-state tests run: the folder each starts from, what runs (the real
// game with a headless script, or the real tool with arguments), and the
// states each file it writes passes through, first to last. Runs go
// through the tests' shim (support/io_shim.cpp), preloaded, which counts,
// fails, kills at or records the calls that change the folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos/files.h"
#include "shared/Layout.h"
#include "support/run_program.h"

namespace write_path {

namespace fs = std::filesystem;

inline std::string at(const Layout::HotSpot& s) {
  return std::to_string((s.min_x + s.max_x) / 2) + " " + std::to_string((s.min_y + s.max_y) / 2);
}
inline std::string click(const Layout::HotSpot& s) { return "click " + at(s) + "\n"; }
inline std::string field(const std::string& text) {
  return std::string(1, static_cast<char>(text.size())) + text + std::string(80 - text.size(), '\0');
}
inline std::string field80(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
inline std::string record(const std::string& phrase, const std::string& hint) { return field(phrase) + field(hint); }

namespace M = Layout::Main_Menu;
namespace W = Layout::Word_Menu;
// In the sanitizer build the shim is preloaded ahead of the sanitizer's
// runtime, which must then be told not to insist on coming first.
inline const std::string kShimAsanOptions = [] {
  const char* given = std::getenv("ASAN_OPTIONS");
  return std::string(given ? given : "") + (given && *given ? ":" : "") + "verify_asan_link_order=0";
}();
inline const std::string kLeaveGame = "key Esc\nkey y\n";
inline const std::string kMissing = "\x01missing";
// The bytes the unfailed run leaves (a score card: its layout is checked
// elsewhere; here only that it is whole).
inline const std::string kAsRun = "\x01as run";
inline const std::string kAsEarlier = "\x01as the earlier script leaves it";
// Any cleared card: six placeholders of no game ("1RST PLACE".."6TH
// PLACE", 0 won of 0), whatever level and word file they carry.
inline const std::string kCleared = "\x01cleared";

inline bool is_cleared(const std::string& card) {
  static const char* const kLabels[] = {"1RST PLACE", "2ND PLACE", "3RD PLACE", "4TH PLACE", "5TH PLACE", "6TH PLACE"};
  if (card.size() != 180) return false;
  for (size_t p = 0; p < 6; ++p) {
    const std::string r = card.substr(p * 30, 30);
    const std::string label = kLabels[p];
    if (static_cast<size_t>(r[0]) != label.size() || r.substr(1, label.size()) != label) return false;
    if (r.substr(11, 4) != std::string(4, '\0')) return false;  // won, played
  }
  return true;
}

// A write path: the folder it starts from, what runs (the game with a
// script, or the tool with arguments), and the states each watched file
// passes through, first to last.
struct WritePath {
  const char* what = "";
  std::map<std::string, std::string> files{};
  bool game = false;
  std::string script{};
  std::vector<std::string> args{};
  std::map<std::string, std::vector<std::string>> states{};
  // What the screen shows when a state before the last is left, in the
  // text shots the script takes at "@shot" (outside the folder, so they
  // are no calls of the path's); "" where the screen is a picture.
  std::string said{};
  // What the shots show once the editor took the typing (a run stopped
  // before, by a library or a word file that can't be read, saves nothing).
  std::string typed{};
  // The game's settings for the run (a game folder to make, another data
  // folder), as paths below the test's folder.
  std::map<std::string, std::string> env{};
  // The game's own message on standard error says a state before the last.
  bool err_says = false;
  // A state kAsEarlier is what an unfailed run of this script leaves.
  std::string earlier_script{};
  // For the power-cut states: a write of the path's crosses a sector's
  // edge, so that without its journal a cut can tear it.
  bool tears_without_journal = false;
  // Two writes of one file in the path: the second is also run with no
  // room for its journal (it then goes in place, without one).
  bool two_writes = false;
  // Under an injected fault the typing may go to other records than the
  // script means (a word file that could not be opened shows none): the
  // file is then to hold whole records, each one some state of the path
  // holds at that place or another.
  bool faults_move_the_typing = false;
};

inline const std::string kOld = record("old one", "hint one") + record("old two", "hint two") + record("old three", "");
// Two records as the tool and the editor store them: padded with spaces.
inline const std::string kCat = record(field80("the cat sat"), field80("a cat"));
inline const std::string kDog = record(field80("the dog ran"), field80("a dog"));
inline const std::string kTwo = kCat + kDog;
inline const std::string kFive = kTwo + record(field80("a red sun"), field80("hot")) +
                                 record(field80("a green sea"), field80("wet")) +
                                 record(field80("a grey sky"), field80("rain"));

inline std::vector<WritePath> write_paths() {
  const std::string text = "the cat sat | a cat\nthe dog ran | a dog\n";
  const std::string fixed_phrase = record(field80("a new phrase"), "hint one") + kOld.substr(162);
  const std::string fixed = record(field80("a new phrase"), field80("a new hint")) + kOld.substr(162);
  // Each of kOld's three records fixed in turn: F2, the phrase, the hint,
  // D (the next record is shown).
  std::string three_fixed_script = click(M::Edit_User4) + click(W::Fix_Edit);
  std::vector<std::string> three_fixed_states{kOld};
  {
    const std::string old_hints[] = {field("hint one"), field("hint two"), field("")};
    std::string now = kOld;
    for (int k = 0; k < 3; ++k) {
      const std::string phrase = "new phrase " + std::to_string(k), hint = "new hint " + std::to_string(k);
      three_fixed_script +=
          "key F2\ntype " + phrase + "\nkey Enter\n@shot\ntype " + hint + "\nkey Enter\n@shot\nkey D\n";
      now.replace(static_cast<size_t>(k) * 162, 162, field(field80(phrase)) + old_hints[k]);
      three_fixed_states.push_back(now);
      now.replace(static_cast<size_t>(k) * 162, 162, record(field80(phrase), field80(hint)));
      three_fixed_states.push_back(now);
    }
    three_fixed_script += "key Esc\n" + click(W::Exit) + kLeaveGame;
  }
  // A game of USER3.WRD: one guess, then stop; the result is recorded.
  const std::string one_game = click(M::Play) + "type Ann\nkey Enter\n" +
                               click(Layout::Config_Menu::Word_File_Buttons[2]) + click(Layout::Config_Menu::Play) +
                               "key b\nkey Esc\nkey y\nkey x\n" + kLeaveGame;
  // The same, the card then cleared on the final board.
  const std::string game_and_clear = click(M::Play) + "type Ann\nkey Enter\n" +
                                     click(Layout::Config_Menu::Word_File_Buttons[2]) +
                                     click(Layout::Config_Menu::Play) + "key b\nkey Esc\nkey y\n" +
                                     click(Layout::Score_Board::Clear_Zone) + "key x\n" + kLeaveGame;
  // Six places of -1 wins by BOB, so that any game ranks first.
  std::string card;
  for (int place = 1; place <= 6; ++place) {
    std::string r(30, '\0');
    r[0] = 3;
    r.replace(1, 3, "BOB");
    r[11] = r[12] = static_cast<char>(0xFF);
    r[15] = 1;
    card += r;
  }
  return {
      {.what = "ImportIntoANewFile",
       .files = {{"words.txt", text}},
       .args = {"import", "words.txt", "-o", "NEW.WRD"},
       .states = {{"NEW.WRD", {kMissing, "", kTwo}}}},
      {.what = "ImportOverAFile",
       .files = {{"words.txt", text}, {"A.WRD", kOld}},
       .args = {"import", "words.txt", "-o", "A.WRD", "--force"},
       .states = {{"A.WRD", {kOld, kTwo + record("", ""), kTwo}}}},
      {.what = "ImportOverALongerFile",
       .files = {{"words.txt", text + "a red sun | hot\na green sea | wet\na grey sky | rain\n"},
                 {"A.WRD", kOld + kOld + kOld}},
       .args = {"import", "words.txt", "-o", "A.WRD", "--force"},
       .states = {{"A.WRD", {kOld + kOld + kOld, kFive + std::string(4 * 162, '\0'), kFive}}},
       .tears_without_journal = true},
      {.what = "Merge",
       .files = {{"A.WRD", kCat}, {"B.WRD", kDog}},
       .args = {"merge", "A.WRD", "B.WRD", "-o", "C.WRD"},
       .states = {{"C.WRD", {kMissing, "", kTwo}}}},
      {.what = "AFieldFixed",
       .files = {{"USER1.WRD", kOld}},
       .game = true,
       .script = click(M::Edit_User1) + click(W::Fix_Edit) +
                 "key F2\ntype a new phrase\nkey Enter\n@shot\ntype a new hint\nkey Enter\n@shot\nkey D\nkey Esc\n" +
                 click(W::Exit) + kLeaveGame,
       .states = {{"USER1.WRD", {kOld, fixed_phrase, fixed}}},
       .said = "Could not save",
       .typed = "a new phrase",
       .two_writes = true},
      {.what = "ThreeRecordsFixed",
       .files = {{"USER4.WRD", kOld}},
       .game = true,
       .script = three_fixed_script,
       .states = {{"USER4.WRD", three_fixed_states}},
       .said = "Could not save",
       .typed = "new phrase 2",
       .faults_move_the_typing = true},
      {.what = "WordsAdded",
       .game = true,
       .script = click(M::Edit_User2) + click(W::Add) +
                 "type a blue moon\nkey Enter\n@shot\ntype the sky\nkey Enter\n@shot\nkey n\n" + click(W::Exit) +
                 kLeaveGame,
       .states = {{"USER2.WRD",
                   {kMissing, "", record(field80("a blue moon"), ""),
                    record(field80("a blue moon"), field80("the sky"))}}},
       .said = "Could not save",
       .typed = "a blue moon"},
      {.what = "ANewScoreCard",
       .files = {{"USER3.WRD", kTwo}},
       .game = true,
       .script = one_game,
       .states = {{"USER3.SCO", {kMissing, "", kAsRun}}, {"USER3.WRD", {kTwo}}}},
      {.what = "AResultOverAnExistingCard",
       .files = {{"USER3.WRD", kTwo}, {"USER3.SCO", card}},
       .game = true,
       .script = one_game,
       .states = {{"USER3.SCO", {card, kAsRun}}}},
      {.what = "ACardCleared",
       .files = {{"USER3.WRD", kTwo}, {"USER3.SCO", card}},
       .game = true,
       .script = game_and_clear,
       .states = {{"USER3.SCO", {card, kAsEarlier, kCleared}}},
       .earlier_script = one_game},
      // The first start: the game folder made, the libraries and word files
      // copied in from the installed data.
      {.what = "TheGameFolderMadeAndItsLibrariesCopied",
       .files = {{"data/BASIC.WRD", kTwo}},
       .game = true,
       .script = kLeaveGame,
       .states = {{"home/BASIC.WRD", {kMissing, kTwo}},
                  {"home/PCXLIB2.FGI", {kMissing, kAsRun}},
                  {"home/FONTLIB2.FGI", {kMissing, kAsRun}}},
       .env = {{"ZANTOR_HOME", "home"}, {"ZANTOR_DATA", "data"}},
       .err_says = true},
  };
}

// Which state `name` is in, -1 for none of them.
inline int state_of(const fs::path& dir, const std::string& name, const std::vector<std::string>& states) {
  std::string now = kMissing;
  if (fs::exists(dir / name)) {
    std::ifstream in(dir / name, std::ios::binary);
    now.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i] == now || (states[i] == kCleared && is_cleared(now))) return static_cast<int>(i);
  return -1;
}

// The file's bytes, printable, for a failure's message.
// Whether `name` holds only whole 162-byte records, each one that some
// state holds somewhere.
inline bool whole_records_of(const fs::path& dir, const std::string& name, const std::vector<std::string>& states) {
  std::ifstream in(dir / name, std::ios::binary);
  const std::string now((std::istreambuf_iterator<char>(in)), {});
  if (!fs::exists(dir / name) || now.size() % 162 != 0) return false;
  std::set<std::string> known;
  for (const std::string& s : states)
    for (size_t at = 0; at + 162 <= s.size(); at += 162) known.insert(s.substr(at, 162));
  for (size_t at = 0; at < now.size(); at += 162)
    if (!known.count(now.substr(at, 162))) return false;
  return true;
}

inline std::string shown_bytes(const fs::path& file) {
  if (!fs::exists(file)) return "(missing)";
  std::ifstream in(file, std::ios::binary);
  std::string out;
  for (char c; in.get(c);) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) out += c;
    else out += "\\x" + std::string(1, "0123456789abcdef"[u >> 4]) + "0123456789abcdef"[u & 15];
  }
  return out;
}

inline void PrintTo(const WritePath& p, std::ostream* os) { *os << p.what; }

class WritePathTest : public ::testing::TestWithParam<WritePath> {
 protected:
  // A fresh folder as the path starts from.
  void fresh() {
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    const WritePath& p = GetParam();
    const fs::path data = p.env.count("ZANTOR_DATA") ? dir_ / p.env.at("ZANTOR_DATA") : dir_.path();
    fs::create_directories(data);
    if (p.game)
      for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"})
        fs::copy_file(fs::path(ZANTOR_BUILD_DIR) / "data" / lib, data / lib);
    for (const auto& [name, bytes] : p.files) dir_.write(name, bytes);
    fs::remove_all(shots_.path());
    fs::create_directory(shots_.path());
    std::string script = p.script;
    int shot = 0;
    for (size_t at; (at = script.find("@shot")) != std::string::npos;)
      script.replace(at, 5, "text " + (shots_ / ("shot" + std::to_string(++shot) + ".txt")).string());
    if (p.game) dir_.write("input.txt", script);
  }
  std::set<std::string> names() const {
    std::set<std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
      all.insert(fs::relative(entry.path(), dir_.path()).string());
    return all;
  }
  // The path run once with the shim's settings `io`.
  ProgramResult run(std::map<std::string, std::string> io) {
    const WritePath& p = GetParam();
    io["LD_PRELOAD"] = ZANTOR_IO_SHIM;
    io["ASAN_OPTIONS"] = kShimAsanOptions;
    io["ZANTOR_IO_DIR"] = dir_.path().string();
    if (p.game) {
      io["ZANTOR_SCRIPT"] = (dir_ / "input.txt").string();
      io["ZANTOR_CLOCK"] = "10:00:00.00";
      for (const auto& [name, below] : p.env) io[name] = (dir_ / below).string();
      return run_program(ZANTOR_BIN, dir_.path(), io, {}, 60);
    }
    return run_program(ZANTOR_WORDS_BIN, dir_.path(), io, p.args, 60);
  }
  // What the next start does first with each watched file: open it for
  // writing, which finishes or drops what a journal holds.
  void next_start() {
    for (const auto& [name, states] : states_) {
      dos::RecordFile file(name.find(".SCO") != std::string::npos ? 30 : 162);
      if (fs::exists(dir_ / name)) file.open((dir_ / name).string());
    }
  }
  // What the files in the folder hold now, by name below it.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path()))
      if (entry.is_regular_file())
        all[fs::relative(entry.path(), dir_.path()).string()] =
            dir_.read(fs::relative(entry.path(), dir_.path()).string());
    return all;
  }
  // The counted calls of one unfailed run.
  long count_calls() { return static_cast<long>(unfailed_calls().size()); }
  // One unfailed run with `io` as well: the calls it made, as the shim
  // records them; the states resolved from what it left.
  std::vector<std::string> unfailed_calls(std::map<std::string, std::string> io = {}) {
    std::string earlier;
    if (!GetParam().earlier_script.empty()) {
      fresh();
      dir_.write("input.txt", GetParam().earlier_script);
      EXPECT_EQ(run({}).exit_code, 0);
      earlier = dir_.read(GetParam().states.begin()->first);
    }
    fresh();
    fs::path log = dir_.path().parent_path() / (dir_.path().filename().string() + ".log");
    fs::remove(log);
    io["ZANTOR_IO_LOG"] = log.string();
    ProgramResult r = run(io);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    states_ = GetParam().states;
    for (auto& [name, states] : states_) {
      for (std::string& s : states)
        if (s == kAsRun) s = dir_.read(name);
        else if (s == kAsEarlier) s = earlier;
      EXPECT_EQ(state_of(dir_.path(), name, states), static_cast<int>(states.size()) - 1) << name;
    }
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(log);
    return lines;
  }

  // Whether a text shot of this run shows `text`.
  bool shown(const std::string& text) const {
    for (const auto& entry : fs::directory_iterator(shots_.path())) {
      std::ifstream in(entry.path());
      std::string screen((std::istreambuf_iterator<char>(in)), {});
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempDir dir_, shots_;
  std::map<std::string, std::vector<std::string>> states_;  // as the unfailed run left them
};

}  // namespace write_path
