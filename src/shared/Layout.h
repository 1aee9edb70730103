// Layout: every rectangle and text place of the graphics screens, in one
// table. The screens test their hot spots and draw their texts from it; the
// picture programs in assets/pictures draw their buttons, labels and plates
// from the same numbers, so the art and what the game tests cannot drift.
//
// Three kinds of numbers, each with its own meaning:
//   HotSpot  a click area tested strictly on all four sides: {6, 65, 25, 38}
//            is hit when 6 < X < 65 and 25 < Y < 38 (x 7 to 64, y 26 to 37).
//            Draw_Hot_Box frames it on these same four numbers.
//   Rect     a rectangle as fg_rect and fg_box take it, every edge included.
//   Point    a graphics position: a text's left edge on its baseline, or a
//            sprite's lower left corner.
// Pointer tracks (fg_mouselim) are Rects; equal top and bottom make a line.
//
// The words the pictures show are here too, where speech says them: the
// picture programs draw these same strings.
//
// Nothing here draws or tests anything; it only names the numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Layout {

struct HotSpot {
  int16_t min_x, max_x, min_y, max_y;
  constexpr bool contains(int x, int y) const { return min_x < x && x < max_x && min_y < y && y < max_y; }
};

struct Rect {
  int16_t left, right, top, bottom;
  constexpr bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

struct Point {
  int16_t x, y;
};

// ---- main menu ("MAIN.PCX") ---------------------------------------------
namespace Main_Menu {

constexpr Rect Pointer_Track{10, 308, 48, 179};
constexpr Point Pointer_Start{160, 103};

constexpr HotSpot Play{10, 143, 48, 67};
constexpr HotSpot Edit_Basic{10, 143, 86, 105};
constexpr HotSpot Edit_User1{10, 143, 123, 142};
constexpr HotSpot Edit_User2{10, 143, 160, 179};
constexpr HotSpot Edit_User3{175, 308, 48, 67};
constexpr HotSpot Edit_User4{175, 308, 86, 105};
constexpr HotSpot Help{175, 308, 123, 142};
constexpr HotSpot Leave{175, 308, 160, 179};
// In the order the menu tests them.
constexpr std::array<HotSpot, 8> Hot_Spots{Play,       Edit_Basic, Edit_User1, Edit_User2,
                                           Edit_User3, Edit_User4, Help,       Leave};

// The leave dialog, drawn by the menu over the picture: a filled box in
// colour 4 inside three frames (13, 14, 0 from the inside out).
constexpr Rect Leave_Box{123, 196, 95, 111};
constexpr std::array<Rect, 3> Leave_Frames{Rect{122, 197, 94, 112}, Rect{121, 198, 93, 113}, Rect{120, 199, 92, 114}};
constexpr Point Leave_Text{128, 105};  // "LEAVE Y / N ?" in BLOCK05, colour 15
constexpr Rect Leave_Track{158, 182, 103, 103};
constexpr Point Leave_Pointer_Start{158, 103};
constexpr HotSpot Leave_Yes{158, 173, 95, 111};
constexpr HotSpot Leave_No{173, 196, 95, 111};
// Where the pointer goes when the dialog is left with No: clicked, the
// menu's track; typed n, a wider track that holds until the menu is redrawn.
constexpr Point Leave_Back_Pointer{160, 60};
constexpr Rect Leave_Typed_No_Track{20, 300, 50, 192};

// The no-word-files screen: three frames (colours 38, 40, 42) and four
// lines of text on the erased page.
constexpr std::array<Rect, 3> No_Words_Frames{Rect{20, 300, 20, 180}, Rect{21, 299, 21, 179}, Rect{22, 298, 22, 178}};
constexpr std::array<Point, 4> No_Words_Lines{Point{90, 55}, Point{88, 85}, Point{86, 115}, Point{88, 145}};
constexpr Rect No_Words_Track{20, 300, 20, 180};

}  // namespace Main_Menu

// ---- configure menu ("CONFIG.PCX") --------------------------------------
namespace Config_Menu {

constexpr Rect Pointer_Track{0, 320, 0, 200};

constexpr std::array<HotSpot, 8> Level_Buttons{
    HotSpot{6, 65, 25, 38},   HotSpot{6, 65, 45, 58},   HotSpot{6, 65, 65, 78},   HotSpot{6, 65, 85, 98},
    HotSpot{6, 65, 105, 118}, HotSpot{6, 65, 125, 138}, HotSpot{6, 65, 145, 158}, HotSpot{6, 65, 165, 178}};
// BASIC.WRD, then USER1.WRD to USER4.WRD.
constexpr std::array<HotSpot, 5> Word_File_Buttons{HotSpot{83, 142, 25, 38}, HotSpot{83, 142, 45, 58},
                                                   HotSpot{83, 142, 65, 78}, HotSpot{83, 142, 85, 98},
                                                   HotSpot{83, 142, 105, 118}};
constexpr HotSpot Sound_On{159, 218, 25, 38};
constexpr HotSpot Sound_Off{159, 218, 45, 58};
constexpr HotSpot Hints_On{159, 218, 85, 98};
constexpr HotSpot Hints_Off{159, 218, 105, 118};
constexpr HotSpot Help{235, 312, 5, 38};
constexpr HotSpot Play{235, 312, 45, 78};
constexpr HotSpot Quit{235, 312, 85, 118};
// All twenty in the order the menu tests them.
constexpr std::array<HotSpot, 20> Hot_Spots{Level_Buttons[0],
                                            Level_Buttons[1],
                                            Level_Buttons[2],
                                            Level_Buttons[3],
                                            Level_Buttons[4],
                                            Level_Buttons[5],
                                            Level_Buttons[6],
                                            Level_Buttons[7],
                                            Word_File_Buttons[0],
                                            Word_File_Buttons[1],
                                            Word_File_Buttons[2],
                                            Word_File_Buttons[3],
                                            Word_File_Buttons[4],
                                            Sound_On,
                                            Sound_Off,
                                            Hints_On,
                                            Hints_Off,
                                            Help,
                                            Play,
                                            Quit};

// The five settings lines, drawn in colour 0 in CLASIC08.
constexpr Point Level_Line{140, 137};
constexpr Point Word_File_Line{140, 147};
constexpr Point Sound_Line{140, 157};
constexpr Point Hints_Line{140, 167};
constexpr Point Player_Line{140, 177};
constexpr std::array<Point, 5> Settings_Lines{Level_Line, Word_File_Line, Sound_Line, Hints_Line, Player_Line};
// The picture's label of each settings line.
constexpr std::array<std::string_view, 5> Settings_Labels{"Level", "Word file", "Sound", "Hints", "Player"};

// The two teasing zones, tested after the hot spots: the zone, then the
// box the menu fills in colour 11, its frame in colour 1 and its text in 0.
struct Tease {
  HotSpot zone;
  Rect box;
  Rect frame;
  Point text;
};
constexpr Tease Fresh_Tease{{220, 235, 151, 178}, {234, 302, 153, 163}, {233, 303, 152, 164}, {244, 161}};  // "FRESH !"
constexpr Tease Name_Tease{
    {140, 195, 170, 178}, {140, 257, 160, 168}, {139, 257, 159, 169}, {143, 167}};  // "LIKE YOUR NAME ?"
constexpr std::array<Tease, 2> Teases{Fresh_Tease, Name_Tease};

}  // namespace Config_Menu

// ---- play screen ("PLAYGAM5.PCX") and its sprites ------------------------
namespace Play_Screen {

constexpr Rect Pointer_Track{14, 303, 141, 179};
constexpr Point Pointer_Start{160, 167};

// Buttons, in the order the play loop tests them.
constexpr HotSpot Squares_Button{163, 307, 175, 183};
constexpr HotSpot Help_Button{217, 253, 156, 162};
constexpr HotSpot Vowel_Button{10, 146, 176, 182};
constexpr HotSpot Exit_Button{271, 308, 156, 162};

// The labels drawn over the picture when the screen is drawn: "$" and
// "Turns left:" in colour 32; the word file's first 9 characters in colour 0.
constexpr Point Dollar_Label{7, 11};
constexpr Point Turns_Label{220, 11};
constexpr Point Word_File_Name{132, 194};

// The status fields: cleared to colour 0, then drawn.
struct Status_Field {
  Rect clear;
  Point text;
};
constexpr Status_Field Money{{14, 50, 5, 14}, {17, 11}};          // colour 14
constexpr Status_Field Turns_Left{{296, 315, 5, 14}, {297, 11}};  // colour 10
constexpr Status_Field Free_Spins{{167, 180, 5, 14}, {167, 11}};  // colour 9
constexpr Rect Free_Spins_Band{89, 181, 5, 14};                   // cleared when no free spin is held
constexpr Point Free_Spins_Label{90, 11};                         // "Free spins:" in colour 32
constexpr Rect Free_Vowel_Band{130, 200, 19, 29};                 // cleared when no free vowel is held
constexpr Point Free_Vowel_Label{132, 27};                        // "Free Vowel" in colour 14
constexpr Status_Field Won{{41, 80, 19, 29}, {42, 27}};           // colour 15
constexpr Status_Field Lost{{287, 315, 19, 29}, {288, 27}};       // colour 15
constexpr std::array<Rect, 7> Cleared_Fields{Money.clear,     Turns_Left.clear, Free_Spins.clear, Free_Spins_Band,
                                             Free_Vowel_Band, Won.clear,        Lost.clear};

// The board: characters on an 8-pixel grid, in colour 15.
constexpr int16_t Board_First_X = 12;  // a line's first character
constexpr int16_t Board_Break_X = 4;   // where a breaking space is placed
constexpr int16_t Board_Pitch = 8;
constexpr std::array<int16_t, 6> Board_Baselines{45, 60, 75, 90, 105, 120};
constexpr int16_t Underscore_Drop = 2;  // underscores stand this far below the baseline

// Refusal messages in colour 12, then wiped with colour 0.
constexpr Point Squares_Message{9, 115};
constexpr Point Vowel_Message{25, 115};
constexpr Point All_Vowels_Message{60, 115};
constexpr Rect Squares_Message_Clear{5, 315, 100, 117};
constexpr Rect Vowel_Message_Clear{20, 315, 100, 117};

// A word file with nothing to play: two lines in the kit's 8x8 font in
// colour 12, on a band of the board cleared to colour 0.
constexpr Rect No_Phrase_Band{5, 315, 60, 100};
constexpr Point No_Phrase_Line{12, 75};    // "This word file has no phrase to play."
constexpr Point No_Phrase_Prompt{76, 90};  // "Press a key or click."

// The letter grid: one cell per character of Alphabet3, and the point of its
// strike mark ("-" drawn in colour 0 at the point and 2 and 4 rows lower).
struct Grid_Cell {
  char ch;
  HotSpot cell;
  Point mark;
};
constexpr std::array<int16_t, 3> Strike_Offsets{0, 2, 4};
constexpr std::array<Grid_Cell, 28> Letter_Grid{{
    {'b', {13, 20, 140, 145}, {13, 142}},    {'c', {29, 37, 140, 145}, {31, 142}},
    {'d', {47, 55, 140, 145}, {49, 142}},    {'f', {65, 72, 140, 145}, {67, 142}},
    {'g', {83, 91, 140, 145}, {85, 142}},    {'h', {101, 109, 140, 145}, {103, 142}},
    {'j', {118, 129, 140, 145}, {121, 142}}, {'k', {137, 146, 140, 145}, {139, 142}},
    {'l', {155, 163, 140, 145}, {157, 142}}, {'m', {173, 182, 140, 145}, {175, 142}},
    {'n', {191, 200, 140, 145}, {193, 142}}, {'p', {209, 217, 140, 145}, {211, 142}},
    {'q', {227, 235, 140, 145}, {229, 142}}, {'r', {245, 253, 140, 145}, {247, 142}},
    {'s', {262, 272, 140, 145}, {265, 142}}, {'t', {281, 289, 140, 145}, {283, 142}},
    {'v', {299, 304, 140, 145}, {301, 142}}, {'w', {13, 20, 155, 163}, {13, 159}},
    {'x', {29, 37, 155, 163}, {31, 159}},    {'z', {47, 55, 155, 163}, {49, 159}},
    {'!', {64, 74, 155, 163}, {67, 159}},    {'?', {82, 92, 155, 163}, {85, 159}},
    {'&', {101, 111, 155, 163}, {103, 159}}, {'/', {119, 128, 155, 163}, {121, 159}},
    {'-', {137, 144, 155, 163}, {139, 159}}, {'\'', {154, 161, 155, 163}, {157, 159}},
    {',', {172, 181, 155, 163}, {175, 161}}, {'.', {190, 200, 155, 163}, {193, 161}},
}};

// The help overlay ("HELP.SPR", lower left corner here): its title and
// lines of a key and what it does (a line without a key is a remark).
constexpr Point Help_Sprite_At{111, 112};
constexpr std::string_view Help_Title = "PLAY KEYS";
struct Key_Line {
  std::string_view key, what;
};
constexpr std::array<Key_Line, 6> Help_Lines{{{"F1", "help pages"},
                                              {"F2", "the hint"},
                                              {"F3", "peek"},
                                              {"F4", "score card"},
                                              {"", "(F2, F3: with hints on)"},
                                              {"", "A key or click: back"}}};

// The exit dialog ("EXIT.SPR"): the pointer runs along a line between the
// two answers.
constexpr Point Exit_Sprite_At{103, 105};
constexpr Rect Exit_Track{162, 184, 94, 94};
constexpr HotSpot Exit_Yes{161, 167, 92, 96};
constexpr HotSpot Exit_No{178, 185, 92, 96};
constexpr std::array<std::string_view, 2> Exit_Lines{"END THIS GAME", "SURE ?"};

// The next-puzzle dialog ("LEAVE.SPR").
constexpr Point Leave_Sprite_At{90, 105};
constexpr Rect Leave_Track{180, 202, 93, 93};
constexpr HotSpot Leave_Yes{179, 184, 91, 95};
constexpr HotSpot Leave_No{195, 203, 91, 95};
constexpr std::array<std::string_view, 2> Leave_Lines{"PUZZLE OVER", "ANOTHER ONE ?"};

// The vowel panel: "VOWELS.SPR" and "ESCHELP.SPR" (lower left corners),
// the six cells and the points where an "X" (fg_print, colour 0) crosses a
// vowel out.
constexpr Point Vowels_Sprite_At{96, 128};
constexpr Point Esc_Help_Sprite_At{96, 90};
constexpr Rect Vowel_Track{114, 204, 112, 112};
constexpr std::string_view Vowels_Title = "PICK A VOWEL";
constexpr std::array<std::string_view, 2> Esc_Help_Lines{"$10 each, or free with", "a bonus. Esc: no vowel"};
struct Vowel_Cell {
  char ch;
  HotSpot cell;
  Point cross;
};
constexpr std::array<Vowel_Cell, 6> Vowel_Cells{{
    {'a', {113, 119, 110, 114}, {111, 116}},
    {'e', {128, 137, 110, 114}, {129, 116}},
    {'i', {146, 154, 110, 114}, {148, 116}},
    {'o', {163, 173, 110, 114}, {165, 116}},
    {'u', {181, 191, 110, 114}, {183, 116}},
    {'y', {199, 205, 110, 114}, {201, 116}},
}};

}  // namespace Play_Screen

// ---- bonus squares ("SPIN.PCX") -----------------------------------------
namespace Squares {

constexpr HotSpot Spin_Button{110, 157, 140, 160};
constexpr HotSpot Done_Button{157, 206, 140, 160};
constexpr Rect Track_Before_Spin{110, 206, 149, 149};
constexpr Rect Track_After_Spin{167, 206, 149, 149};

// Square r (0 to 15, row by row from the top left) lies in column r mod 4
// and row r div 4; its highlight is drawn in colour 15 on this rectangle
// and 1 pixel inside it.
constexpr std::array<std::array<int16_t, 2>, 4> Column_X{{{39, 96}, {98, 156}, {158, 216}, {218, 276}}};
constexpr std::array<std::array<int16_t, 2>, 4> Row_Y{{{15, 41}, {43, 69}, {71, 97}, {99, 125}}};
constexpr Rect Square(int r) {
  return Rect{Column_X[static_cast<size_t>(r % 4)][0], Column_X[static_cast<size_t>(r % 4)][1],
              Row_Y[static_cast<size_t>(r / 4)][0], Row_Y[static_cast<size_t>(r / 4)][1]};
}

// What each square gives, as the picture shows it and the spin applies it.
enum class Prize : uint8_t {
  Extra_Turn,  // Turns_Left + 1
  Plus_10,     // Money + 10
  Plus_20,     // Money + 20
  Plus_50,     // Money + 50
  Free_Vowel,  // Free_Vowel := true
  Free_Spin,   // Free_Spins + 1
  Lose_Turn,   // Turns_Left - 1
  Back_To_10,  // Money := 10
};
constexpr std::array<Prize, 16> Square_Prizes{
    Prize::Extra_Turn, Prize::Plus_20,    Prize::Free_Vowel, Prize::Lose_Turn,  Prize::Lose_Turn, Prize::Plus_10,
    Prize::Lose_Turn,  Prize::Plus_20,    Prize::Plus_20,    Prize::Extra_Turn, Prize::Plus_10,   Prize::Plus_50,
    Prize::Lose_Turn,  Prize::Back_To_10, Prize::Free_Spin,  Prize::Lose_Turn};
// The two lines a square of each prize shows ("" for none).
struct Prize_Lines {
  std::string_view top, bottom;
};
constexpr Prize_Lines Prize_Label(Prize p) {
  switch (p) {
    case Prize::Extra_Turn:
      return {"EXTRA", "TURN"};
    case Prize::Plus_10:
      return {"+$10", ""};
    case Prize::Plus_20:
      return {"+$20", ""};
    case Prize::Plus_50:
      return {"+$50", ""};
    case Prize::Free_Vowel:
      return {"FREE", "VOWEL"};
    case Prize::Free_Spin:
      return {"FREE", "SPIN"};
    case Prize::Lose_Turn:
      return {"LOSE A", "TURN"};
    case Prize::Back_To_10:
      return {"BACK", "TO $10"};
  }
  return {"", ""};
}

}  // namespace Squares

// ---- hint and peek ("HINT.PCX", "PEEK.PCX") -----------------------------
namespace Hint_Peek {

// The hint: lines of 8-pixel characters in colour 15, broken at a space
// once x reaches Hint_Break_At; later lines start at the board's break x.
constexpr Point Hint_Start{12, 65};
constexpr int16_t Hint_Break_At = 250;
constexpr std::array<int16_t, 4> Hint_Baselines{65, 80, 95, 110};
// The peek uses the board's layout (Play_Screen::Board_*).
// The lines under each: a title, a remark and the way back.
constexpr std::array<std::string_view, 3> Hint_Lines{
    "A LITTLE HELP WITH THE PHRASE", "Hints are free and change nothing.", "Press any key or click to go back."};
constexpr std::array<std::string_view, 3> Peek_Lines{"THE WHOLE PHRASE", "Shh! The board stays as it was.",
                                                     "Press any key or click to go back."};

}  // namespace Hint_Peek

// ---- score board ("SCORCARD.PCX") ---------------------------------------
namespace Score_Board {

// Six rows; each item of a row is drawn at its column's x on the row's y.
constexpr std::array<int16_t, 6> Row_Y{92, 108, 124, 140, 156, 172};
constexpr std::array<uint8_t, 6> Row_Colours{15, 14, 5, 1, 4, 9};
constexpr int16_t Name_X = 20;
constexpr int16_t Won_X = 110;
constexpr int16_t Played_X = 165;
constexpr int16_t Level_X = 220;
constexpr int16_t File_X = 260;
constexpr std::array<int16_t, 5> Column_X{Name_X, Won_X, Played_X, Level_X, File_X};

// The pointer is held on the line y 189, so only x is tested.
constexpr Rect Pointer_Track{15, 305, 189, 189};
constexpr HotSpot Clear_Zone{15, 70, 188, 190};
constexpr HotSpot Leave_Zone{260, 306, 188, 190};
// A failed save is said over the subtitle, in the 8x8 font.
constexpr Rect Fault_Band{8, 311, 39, 51};
constexpr int16_t Fault_Baseline = 49;

}  // namespace Score_Board

// ---- word-file menu ("EDIT.PCX"), missing file ("NOFILE.PCX") ------------
namespace Word_Menu {

constexpr Rect Pointer_Track{95, 226, 48, 185};
constexpr Point Pointer_Start{158, 74};

constexpr HotSpot Add{95, 226, 48, 69};
constexpr HotSpot Erase{95, 226, 77, 98};
constexpr HotSpot Fix_Edit{95, 226, 106, 127};
constexpr HotSpot Help{95, 226, 135, 156};
constexpr HotSpot Exit{95, 226, 164, 185};
constexpr std::array<HotSpot, 5> Hot_Spots{Add, Erase, Fix_Edit, Help, Exit};

constexpr Point File_Name{126, 26};          // CLASIC12, colour 0
constexpr Point Missing_File_Name{125, 36};  // on "NOFILE.PCX", CLASIC12, colour 0
constexpr Rect No_File_Track{0, 319, 0, 199};
// The words of "NOFILE.PCX" ("" is a blank line) and of the read-only
// warning ("FLOPPY.PCX").
constexpr std::string_view No_File_Title = "FILE NOT FOUND";
constexpr std::array<std::string_view, 5> No_File_Lines{
    "This word file does not exist yet, or its", "read-only mark is set, so it can't be used.", "",
    "To make it, choose its EDIT button on the", "main menu and add some words."};
constexpr std::string_view No_File_Prompt = "PRESS A KEY OR CLICK";
constexpr std::string_view Read_Only_Title = "READ-ONLY FILE";
constexpr std::array<std::string_view, 5> Read_Only_Lines{"This word file's read-only", "mark is set: its words",
                                                          "can't be added to or fixed,", "and the game passes it by.",
                                                          "Press a key or click."};

}  // namespace Word_Menu

// ---- erase words ("ERASE.PCX") ------------------------------------------
namespace Erase_Screen {

constexpr Point File_Name{129, 35};  // TRADIT08, colour 15, first 9 characters
constexpr Rect Choice_Track{160, 160, 65, 105};
// Each button's highlight is fg_box in colour 1 on this rectangle and 1
// pixel inside it.
constexpr HotSpot Erase_Button{100, 220, 60, 75};
constexpr HotSpot Keep_Button{100, 220, 95, 110};

// The confirmation: "Are you sure Y / N" in colour 15, the pointer on the
// line y 140, answered by x alone.
constexpr Point Question{110, 140};
constexpr Rect Confirm_Track{178, 213, 140, 140};
constexpr HotSpot Confirm_Yes{188, 198, 139, 141};
constexpr HotSpot Confirm_No{202, 214, 139, 141};
constexpr Rect Question_Clear{102, 218, 132, 143};  // colour 0
constexpr Point Deleting_Text{105, 140};
constexpr std::array<int16_t, 5> Dot_X{160, 165, 170, 175, 180};
// The picture's title and its lines of advice.
constexpr std::string_view Title = "ERASE A WORD FILE";
constexpr std::array<std::string_view, 3> Lines{"Erasing deletes every phrase of the file.",
                                                "Its score card stays. Esc keeps the file.",
                                                "Then answer its question with Y or N."};

}  // namespace Erase_Screen

}  // namespace Layout
