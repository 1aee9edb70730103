// The walks of the reference screens (see walks.h).
#include "screens/walks.h"

#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "support/script.h"

namespace screens {
namespace {

// ---- the places the scripts click -----------------------------------------

using script::at;
using script::click;
using script::move;
using script::shot;
// A text screen: the picture and the dump.
std::string text_shot(const std::string& name) { return "text " + name + ".txt\nshot " + name + ".png\n"; }
// Turns a letter into the click on its cell of the play screen's grid. The match is exact, and a
// letter without a cell gives an empty string, so the script runs on without that click.
std::string grid(char letter) {
  for (const auto& c : Layout::Play_Screen::Letter_Grid)
    if (c.ch == letter) return click(c.cell);
  return "";
}
// Searches as grid does, but over the vowel cells; the play walk uses it right after clicking
// P::Vowel_Button.
std::string vowel(char letter) {
  for (const auto& c : Layout::Play_Screen::Vowel_Cells)
    if (c.ch == letter) return click(c.cell);
  return "";
}

namespace M = Layout::Main_Menu;
namespace C = Layout::Config_Menu;
namespace P = Layout::Play_Screen;
namespace S = Layout::Squares;
namespace W = Layout::Word_Menu;
namespace E = Layout::Erase_Screen;

// ---- the files a walk starts with -------------------------------------------

std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Two records back to back, each phrase and hint filled with spaces to 80 characters: "the lazy
// dog" has 12, so it gains 68. A text passed to padded must not exceed 80, because the subtraction
// is unsigned and would wrap.
std::string word_file() {
  return expected::word_record_string(padded("the lazy dog"), padded("asleep in the sun")) +
         expected::word_record_string(padded("a stitch in time"), padded("saves nine"));
}

// Builds a score file of six records with nothing between them. Ann, the name the walks type,
// already has a row here.
std::string full_card() {
  struct Row {
    const char* name;
    int won, played, level;
  };
  // Rows stand in falling order of games won, from 9 to 1, and no two share a level.
  const Row rows[] = {{"Ann", 9, 10, 5}, {"Bob", 7, 9, 3}, {"Cleo", 5, 8, 8},
                      {"Dan", 3, 7, 1},  {"Eve", 2, 6, 2}, {"Fay", 1, 5, 4}};
  std::string card;
  for (const Row& r : rows) {
    std::string name = r.name;
    // Names are fixed at 10 characters: "Ann" gains seven spaces, and a longer name would be cut.
    name.resize(10, ' ');
    expected::Bytes b = expected::score_record(name, r.won, r.played, r.level, "BASIC.WRD");
    card.append(b.begin(), b.end());
  }
  return card;
}

// ---- the walks ----------------------------------------------------------------

// Into the configure menu as "Ann".
const std::string kToConfig = click(M::Play) + "type Ann\nkey Enter\n";
// From the configure menu into a puzzle (level 5, hints on).
const std::string kToPlay = kToConfig + click(C::Play);

}  // namespace

// Builds the whole list anew on each call. Shot and output names must be unique across all walks,
// since EachIsShotByAWalkAndNamedOnce counts them. A walk's name also becomes a test name, so it
// may hold letters, digits and underscores only.
std::vector<Walk> walks() {
  std::vector<Walk> all;
  const std::map<std::string, std::string> basic = {{"BASIC.WRD", word_file()}};

  std::string main_menu = shot("main_menu");
  // Paired by index with M::Hot_Spots, so the order must follow that table and there must be a
  // name for each spot; a swap would file pictures under the wrong reference.
  const char* spot_names[] = {"play",       "edit_basic", "edit_user1", "edit_user2",
                              "edit_user3", "edit_user4", "help",       "leave"};
  for (size_t i = 0; i < M::Hot_Spots.size(); ++i)
    // Off every spot first, so the frame moves to the next.
    main_menu += "move 160 103\n" + move(M::Hot_Spots[i]) + shot(std::string("main_menu_") + spot_names[i]);
  // The dialog is brought up twice, by the click and by Esc. The n between them closes the first,
  // so the second shot shows what Esc did.
  main_menu += click(M::Leave) + shot("leave_dialog") + "key n\n" + "key Esc\n" + shot("leave_dialog_by_esc");
  all.push_back({"main_menu", basic, {}, main_menu});

  all.push_back({"main_help",
                 basic,
                 {},
                 click(M::Help) + shot("help_main_1") + "key Down\n" + shot("help_main_2") + "key Down\n" +
                     shot("main_menu_after_help")});

  // With no files given, the folder holds no word file when Play is clicked.
  all.push_back({"no_word_files", {}, {}, click(M::Play) + shot("no_word_files")});

  // One spot of each kind with its frame, from a point on no spot.
  std::string config_frames;
  // Takes both ends of the level and word file rows; indexes start at 0, so Level_Buttons[7] is
  // level 8 and Word_File_Buttons[4] is user4.
  const std::pair<const char*, Layout::HotSpot> config_spots[] = {{"level_1", C::Level_Buttons[0]},
                                                                  {"level_8", C::Level_Buttons[7]},
                                                                  {"basic", C::Word_File_Buttons[0]},
                                                                  {"user4", C::Word_File_Buttons[4]},
                                                                  {"sound_on", C::Sound_On},
                                                                  {"hints_off", C::Hints_Off},
                                                                  {"help", C::Help},
                                                                  {"play", C::Play},
                                                                  {"quit", C::Quit}};
  for (const auto& [name, spot] : config_spots)
    config_frames += "move 150 190\n" + move(spot) + shot(std::string("config_menu_") + name);
  all.push_back({"config_menu",
                 basic,
                 {},
                 click(M::Play) + text_shot("name_menu") + "type Ann\n" + text_shot("name_menu_typed") + "key Enter\n" +
                     shot("config_menu") + config_frames + click(C::Level_Buttons[2]) + click(C::Sound_Off) +
                     click(C::Hints_Off) + click(C::Word_File_Buttons[3]) + "move 150 190\n" +
                     shot("config_menu_settings") + click(C::Help) + shot("help_config_1") + "key Down\n" +
                     shot("help_config_2") + "key Down\n" + shot("config_menu_after_help")});

  // The longest name of the widest letters stays on the settings plate.
  all.push_back({"config_menu_long_name",
                 basic,
                 {},
                 click(M::Play) + "type MMMMMWWWWW\nkey Enter\nmove 150 190\n" + shot("config_menu_long_name")});

  // One continuous game, so each step relies on the screen the last one left. Key x closes the
  // hint, the peek and the overlay before the next step, and n at the exit dialog keeps the puzzle
  // going for the squares. The score file is there from the start so that the board is full when
  // the game ends.
  all.push_back({"play",
                 {{"BASIC.WRD", word_file()}, {"BASIC.SCO", full_card()}},
                 {},
                 kToPlay + shot("play_start") + "key b\nkey t\n" + grid('z') + click(P::Vowel_Button) +
                     shot("vowel_panel") + vowel('e') + shot("play_mid_puzzle") + "key F2\n" + shot("hint") +
                     "key x\n" + "key F3\n" + shot("peek") + "key x\n" + click(P::Help_Button) +
                     shot("play_help_overlay") + "key x\n" + "key F1\n" + shot("help_play_1") + "key Down\n" +
                     shot("help_play_2") + "key Down\n" + click(P::Exit_Button) + shot("exit_dialog") + "key n\n" +
                     click(P::Squares_Button) + shot("squares") + click(S::Spin_Button) + shot("squares_after_spin") +
                     click(S::Done_Button) + "type cfjk\n" + shot("next_puzzle_dialog") + "key n\n" +
                     shot("score_board_full") + "click 40 189\n" + shot("score_board_cleared")});

  std::string word_frames;
  // Paired by index with W::Hot_Spots, under the same rule as the main menu's names.
  const char* word_spot_names[] = {"add", "erase", "fix_edit", "help", "exit"};
  for (size_t i = 0; i < W::Hot_Spots.size(); ++i)
    word_frames += "move 100 160\n" + move(W::Hot_Spots[i]) + shot(std::string("word_menu_") + word_spot_names[i]);
  // Adding a phrase comes before the fix and erase shots in the same run, so changing what is
  // typed here can change those later pictures too. The erase question is answered with n.
  all.push_back({"word_menu",
                 basic,
                 {},
                 click(M::Edit_Basic) + shot("word_menu") + word_frames + click(W::Help) + shot("help_edit_1") +
                     "key Down\n" + shot("help_edit_2") + "key Down\n" + click(W::Add) + text_shot("add_words") +
                     "type a new phrase\nkey Enter\ntype its hint\nkey Enter\n" + text_shot("add_words_more") +
                     "key n\n" + click(W::Fix_Edit) + text_shot("fix_edit") + "key Esc\n" + click(W::Erase) +
                     shot("erase_words") + move(E::Keep_Button) + shot("erase_words_keep") + click(E::Erase_Button) +
                     shot("erase_confirm") + "key n\n"});

  // The file must be listed in both places: the test writes the files first and then takes the
  // write permission from those named read-only.
  all.push_back(
      {"read_only", {{"USER1.WRD", word_file()}}, {"USER1.WRD"}, click(M::Edit_User1) + shot("read_only_warning")});

  // The folder has BASIC.WRD but no USER2.WRD, which is the file this walk goes to edit.
  all.push_back({"missing_file", basic, {}, click(M::Edit_User2) + click(W::Fix_Edit) + shot("missing_file")});

  // Has no steps and so no shots; what the program prints is compared with missing_library.txt
  // instead. The false leaves out FONTLIB2.FGI alone, while PCXLIB2.FGI is still copied.
  all.push_back({"no_library", basic, {}, "", {}, false, "missing_library"});
  // These settings are applied after the test's own, so a walk could also replace the fixed clock.
  all.push_back({"no_vga", basic, {}, text_shot("no_vga"), {{"ZANTOR_NOVGA", "1"}}});
  all.push_back({"no_mouse", basic, {}, text_shot("no_mouse"), {{"ZANTOR_NOMOUSE", "1"}}});
  // The last true makes the test hold the folder's lock while the program runs. The true and empty
  // string before it only restate the usual values to reach that field.
  all.push_back({"already_running", basic, {}, text_shot("already_running"), {}, true, "", true});
  return all;
}

}  // namespace screens
