// What speech says of each graphics screen, described once here, at the top
// of the program where every screen's state can be seen: a screen is found
// by the library entry that draws it, its intro is said when it appears
// (and by F9), its changes at the polls while it is up. The words are the
// game's own: the labels and lines of the pictures from Layout, the texts
// the screens draw, the state the game keeps. Nothing here draws or
// changes any state.
#include "app/Spoken.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayDef.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/Layout.h"
#include "shared/Speech.h"

namespace Spoken {
namespace {

using Speech::Spoken;

// Zero is said as "No", so an empty board reads "No words."; below 0 or above 20 the number comes
// out in digits, which also keeps the index inside the table.
std::string Number_Word(int n) {
  static const char* const Words[] = {"No",       "One",     "Two",     "Three",     "Four",     "Five",     "Six",
                                      "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
                                      "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
  return n >= 0 && n <= 20 ? Words[n] : std::to_string(n);
}

// The name of the nth word of a phrase: "First word", ..., "Word 16".
std::string Word_Name(int n) {
  // The empty entry at 0 lets n index the table directly; 0 itself fails the range test and is
  // never looked up.
  static const char* const Words[] = {"",        "First",      "Second",     "Third",    "Fourth", "Fifth",
                                      "Sixth",   "Seventh",    "Eighth",     "Ninth",    "Tenth",  "Eleventh",
                                      "Twelfth", "Thirteenth", "Fourteenth", "Fifteenth"};
  return n >= 1 && n <= 15 ? std::string(Words[n]) + " word" : "Word " + std::to_string(n);
}

// Parts of one sentence, said with commas between them.
std::string Join(const std::vector<std::string>& parts, std::string_view between = ", ") {
  std::string out;
  for (const std::string& p : parts) {
    // An empty part is dropped together with its separator: "a", "" and "b" give "a, b".
    if (p.empty()) continue;
    if (!out.empty()) out += between;
    out += p;
  }
  return out;
}

// Both 1 and -1 take the singular; 0 gives "0 dollars".
std::string Dollars(int n) { return std::to_string(n) + (n == 1 || n == -1 ? " dollar" : " dollars"); }
std::string Count_Of(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// ---- the play screen --------------------------------------------------------------

bool Shown_On_Board(Char Ch) {
  // Used_Letters is filled from slot 1 and Letter_End is one past the last letter; 34 caps the
  // scan whatever Letter_End holds.
  for (int K = 1; K < DEF::Letter_End && K <= 34; ++K)
    if (DEF::Used_Letters[K] == Ch) return true;
  // Picked_Vowel counts from 1 and Vowel_Cells from 0, hence the N + 1.
  for (size_t N = 0; N < Layout::Play_Screen::Vowel_Cells.size(); ++N)
    if (DEF::Picked_Vowel[static_cast<Integer>(N + 1)] == 1 && Layout::Play_Screen::Vowel_Cells[N].ch == Ch)
      return true;
  return false;
}

// The board as a person reads it: how many words, then each word as its
// found letters and blanks.
std::string Board() {
  std::vector<std::string> Words;
  bool In_Word = false;
  // With 9 letters and 2 spaces, positions 1 to 11 are read and nothing stored after them is said.
  Integer N = static_cast<Integer>(PlayDef::Letter_Count + DEF::Spaces);
  for (Integer I = 1; I <= N; ++I) {
    Char Ch = PlayDef::Phrase_Char(DEF::The_Phrase, I);
    if (Ch == DEF::SPACE) {
      // A space only closes the word and the next letter opens one, so several spaces in a row add
      // no empty word to the count.
      In_Word = false;
      continue;
    }
    if (In_Word) Words.back() += ", ";
    else Words.emplace_back();
    In_Word = true;
    // "bee" with only its E found becomes "blank" and then the name of E twice.
    Words.back() += Shown_On_Board(Ch) ? Speech::Char_Name(static_cast<char>(Ch)) : "blank";
  }
  int Count = static_cast<int>(Words.size());
  std::string Out = Number_Word(Count) + (Count == 1 ? " word." : " words.");
  for (int W = 0; W < Count; ++W)
    Out +=
        (Count == 1 ? std::string(" The word: ") : " " + Word_Name(W + 1) + ": ") + Words[static_cast<size_t>(W)] + ".";
  return Out;
}

// A guessing key already used in this puzzle: the game only beeps.
bool Guessed_Before(Char Key) {
  // Searches the guessed letters only, not Picked_Vowel as Shown_On_Board also does.
  for (int K = 1; K < DEF::Letter_End && K <= 34; ++K)
    if (DEF::Used_Letters[K] == Key) return true;
  return false;
}

// A snapshot of the values speech follows, compared with the last one to find what changed. Used
// holds Letter_End, so when it has grown the newest letter is at Used - 1.
struct Play_State {
  Integer Money, Turns, Misses, Found, Won, Lost, Free_Spins, Used;
  bool Free_Vowel;
  std::array<bool, 6> Vowels;
};

Play_State Now() {
  // The values stand in the order of the struct's fields. Several share one type, so two swapped
  // by mistake would still compile and be said under each other's names.
  Play_State S{PlayDef::Money, PlayDef::Turns_Left, PlayDef::Misses, PlayDef::Letters_Found, DEF::Won,
               DEF::Lost,      PlayDef::Free_Spins, DEF::Letter_End, DEF::Free_Vowel,        {}};
  for (int N = 0; N < 6; ++N) S.Vowels[static_cast<size_t>(N)] = DEF::Picked_Vowel[static_cast<Integer>(N + 1)] == 1;
  return S;
}

// The state as last told to the player. The play screen and the bonus squares share it: each intro
// sets it and each poll moves it on, so a prize told on the squares is not news to the next
// comparison.
Play_State Said{};

// Money, turns and misses are said even at zero, the bonuses only when there are some: "5 dollars,
// 3 turns left, 1 miss, a free vowel. Won 2, lost 0."
std::string Status() {
  std::vector<std::string> Parts{Dollars(PlayDef::Money), Count_Of(PlayDef::Turns_Left, "turn left", "turns left"),
                                 Count_Of(PlayDef::Misses, "miss", "misses")};
  if (PlayDef::Free_Spins > 0) Parts.push_back(Count_Of(PlayDef::Free_Spins, "free spin", "free spins"));
  if (DEF::Free_Vowel) Parts.push_back("a free vowel");
  return Join(Parts) + ". Won " + std::to_string(DEF::Won) + ", lost " + std::to_string(DEF::Lost) + ".";
}

// One more part of a sentence, after a comma.
void Part(std::string& Out, std::string_view P) {
  if (!Out.empty()) Out += ", ";
  Out += P;
}

// The money, turns and bonuses that changed, said after what changed them.
void Status_Changes(const Play_State& S, std::string& Out) {
  // Compares S with Said, so callers must run this before they store S there. A free vowel is told
  // when it is gained, not when it is used up.
  if (S.Turns != Said.Turns) Part(Out, Count_Of(S.Turns, "turn left", "turns left"));
  if (S.Money != Said.Money) Part(Out, Dollars(S.Money));
  if (S.Free_Spins != Said.Free_Spins) Part(Out, Count_Of(S.Free_Spins, "free spin", "free spins"));
  if (S.Free_Vowel && !Said.Free_Vowel) Part(Out, "a free vowel");
}

// Play_Changes returns early on equality, so a field added to Play_State must be compared here
// too, or a change in it alone would go unnoticed.
bool operator==(const Play_State& A, const Play_State& B) {
  return A.Money == B.Money && A.Turns == B.Turns && A.Misses == B.Misses && A.Found == B.Found && A.Won == B.Won &&
         A.Lost == B.Lost && A.Free_Spins == B.Free_Spins && A.Used == B.Used && A.Free_Vowel == B.Free_Vowel &&
         A.Vowels == B.Vowels;
}

// Works out what happened by comparing the state now with Said, not by being told. A waiting key
// gets past the early return even when the state is the same, because a repeated guess changes
// nothing that could be compared.
std::string Play_Changes() {
  Play_State S = Now();
  // Most polls find nothing new: nothing is built for them.
  if (S == Said && !Speech::Key_Waiting()) return {};
  std::string out;
  // A guess or a bought vowel: the character and what it found.
  Char Guessed = 0;
  // Slots start at 1, so Used must be at least 2 before there is a letter to read: Used 5 reads
  // slot 4. A Used that fell, as when the list starts over, is no guess.
  if (S.Used > Said.Used && S.Used >= 2) Guessed = DEF::Used_Letters[static_cast<Integer>(S.Used - 1)];
  for (size_t N = 0; N < 6 && !Guessed; ++N)
    if (S.Vowels[N] && !Said.Vowels[N]) Guessed = static_cast<Char>(Layout::Play_Screen::Vowel_Cells[N].ch);
  if (Guessed) {
    // The hits are the growth of Letters_Found since the last poll: from 3 to 5 says "2 found", no
    // growth says "not there".
    int Hits = S.Found - Said.Found;
    out = Speech::Char_Name(static_cast<char>(Guessed)) + ": " +
          (Hits > 0 ? std::to_string(Hits) + " found" : std::string("not there"));
  } else if (Char Key = Speech::Taken_Key(); Key && Guessed_Before(Key)) {
    // Reached only when no new letter or vowel was seen. A letter just accepted is already in
    // Used_Letters, so without that order it would be called already guessed.
    out = Speech::Char_Name(static_cast<char>(Key)) + ": already guessed";
  }
  Status_Changes(S, out);
  if (!out.empty()) out += ".";
  // The changes above were closed with a full stop, so this is a sentence of its own, with a space
  // before it only if something precedes it.
  if (S.Won > Said.Won) out += std::string(out.empty() ? "" : " ") + "Solved! " + Spoken(DEF::The_Phrase.view()) + ".";
  if (S.Lost > Said.Lost) out += std::string(out.empty() ? "" : " ") + "Puzzle lost.";
  if (S.Won != Said.Won || S.Lost != Said.Lost)
    out += " Won " + std::to_string(S.Won) + ", lost " + std::to_string(S.Lost) + ".";
  // Stored last, since every comparison above needs the old values; without it the same change
  // would be said again at the next poll.
  Said = S;
  return out;
}

std::string Play_Intro() {
  // Taken before anything is said, so that the next poll reports only what changes after the
  // intro.
  Said = Now();
  // A word file with nothing to play: its message follows.
  namespace L = Layout::Play_Screen;
  if (Speech::Message_At(L::No_Phrase_Line.x, L::No_Phrase_Line.y)) return "Play screen.";
  // Total counts the puzzles already played, so after 3 this one is "Puzzle 4".
  return "Puzzle " + std::to_string(DEF::Total + 1) + ". " + Board() + " " + Status();
}

bool Play_Message(int X, int Y) {
  namespace L = Layout::Play_Screen;
  // A message is known by its exact position, not its wording; text drawn anywhere else on this
  // screen is not one.
  for (const Layout::Point& P :
       {L::Squares_Message, L::Vowel_Message, L::All_Vowels_Message, L::No_Phrase_Line, L::No_Phrase_Prompt})
    if (P.x == X && P.y == Y) return true;
  return false;
}

std::string Dialog(const std::array<std::string_view, 2>& Lines) {
  return Spoken(Lines[0]) + ". " + Spoken(Lines[1]) + " Y or N.";
}

std::string Exit_Intro() {
  // The dialog's lines are fixed, so the sentence is built at the first call and kept.
  static const std::string Said_Once = Dialog(Layout::Play_Screen::Exit_Lines);
  return Said_Once;
}
std::string Leave_Intro() {
  static const std::string Said_Once = Dialog(Layout::Play_Screen::Leave_Lines);
  return Said_Once;
}

std::string Vowels_Intro() {
  namespace L = Layout::Play_Screen;
  // Lists what can still be bought, by Vowel_Bought; the board goes by Picked_Vowel instead.
  std::vector<std::string> Left;
  for (size_t N = 0; N < L::Vowel_Cells.size(); ++N)
    if (!PlayDef::Vowel_Bought[static_cast<Integer>(N + 1)]) Left.push_back(Speech::Char_Name(L::Vowel_Cells[N].ch));
  // Title and price come from fixed lines and are built once, while the vowels left and the free
  // vowel are looked up at each call.
  static const std::string Title = Spoken(L::Vowels_Title) + ": ";
  static const std::string Price = Spoken(L::Esc_Help_Lines[0]) + " " + Spoken(L::Esc_Help_Lines[1]);
  return Title + Join(Left) + ". " + (DEF::Free_Vowel ? std::string("This one is free.") : Price);
}

std::string Help_Overlay_Intro() {
  namespace L = Layout::Play_Screen;
  std::vector<std::string> Lines;
  // A line without a key is said by its text alone, so no stray space comes before it.
  for (const L::Key_Line& K : L::Help_Lines)
    Lines.push_back(K.key.empty() ? std::string(K.what) : std::string(K.key) + " " + std::string(K.what));
  return Spoken(L::Help_Title) + ": " + Join(Lines, ". ");
}

// ---- the bonus squares --------------------------------------------------------------

std::string Prize_Name(Layout::Squares::Prize P) {
  auto Lines = Layout::Squares::Prize_Label(P);
  std::string Words = Spoken(std::string(Lines.top) + " " + std::string(Lines.bottom));
  // "+$10" and "$10" as they are said.
  std::string out;
  for (size_t I = 0; I < Words.size(); ++I) {
    if (Words[I] == '+') {
      out += "plus ";
    } else if (Words[I] == '$') {
      // Takes the digits after the sign as the amount, up to the end of the text if nothing
      // follows: "+$10" becomes "plus 10 dollars".
      size_t End = Words.find_first_not_of("0123456789", I + 1);
      if (End == std::string::npos) End = Words.size();
      out += Words.substr(I + 1, End - I - 1) + " dollars";
      I = End - 1;
    } else {
      out += Words[I];
    }
  }
  return out;
}

std::string Squares_Intro() {
  // Play_Changes and Squares_Changes compare with the same Said, so it is brought up to date here,
  // before a prize can change the money.
  Said = Now();
  namespace S = Layout::Squares;
  std::string out = "Bonus squares, " + Dollars(PlayDef::Money) + ".";
  // The sixteen prizes are stored row by row: the second square of the third row is 2 * 4 + 1,
  // index 9.
  for (int Row = 0; Row < 4; ++Row) {
    std::vector<std::string> Prizes;
    for (int Col = 0; Col < 4; ++Col)
      Prizes.push_back(Prize_Name(S::Square_Prizes[static_cast<size_t>(Row * 4 + Col)]));
    out += " Row " + std::to_string(Row + 1) + ": " + Join(Prizes) + ".";
  }
  return out;
}

// Tells only money, turns and bonuses, but stores the whole state, so other differences seen here
// are not announced later.
std::string Squares_Changes() {
  Play_State S = Now();
  std::string Out;
  Status_Changes(S, Out);
  Said = S;
  return Out.empty() ? Out : Out + ".";
}

// ---- hint, peek, score board -------------------------------------------------------

// A picture's lines said one after the other ("" is a blank line).
template <size_t N>
std::string Lines(const std::array<std::string_view, N>& Of) {
  std::vector<std::string> Said_Lines;
  for (std::string_view L : Of) Said_Lines.push_back(Spoken(L));
  // Join drops the lines that are empty, so a blank line leaves no double space.
  return Join(Said_Lines, " ");
}

std::string Hint_Intro() {
  namespace H = Layout::Hint_Peek;
  return "Hint: " + Spoken(DEF::WordR.HintsR.view()) + ". " + Spoken(H::Hint_Lines[2]);
}

std::string Peek_Intro() {
  // Read from the word record itself. The length again comes from letters plus spaces, which
  // leaves out the blanks that pad the phrase in the record.
  std::string Phrase;
  Integer N = static_cast<Integer>(PlayDef::Letter_Count + DEF::Spaces);
  for (Integer I = 1; I <= N; ++I) Phrase += static_cast<char>(PlayDef::Phrase_Char(DEF::WordR.WordsR, I));
  return "Peek: " + Spoken(Phrase) + ". " + Spoken(Layout::Hint_Peek::Peek_Lines[2]);
}

// The rows are read back from the texts on the screen, matched by exact column and baseline, so
// the board must be drawn before this is called.
std::string Score_Board_Intro() {
  namespace L = Layout::Score_Board;
  std::string out;
  if (PlayDef::Stop_Game)
    out = "Game over: won " + std::to_string(DEF::Won) + " of " + Count_Of(DEF::Total, "puzzle", "puzzles") + ". ";
  out += "Score board:";
  for (size_t Row = 0; Row < L::Row_Y.size(); ++Row) {
    std::vector<std::string> Items;
    for (int16_t X : L::Column_X)
      for (const Speech::Drawn& D : Speech::Shown_Texts())
        if (D.y == L::Row_Y[Row] && D.x == X) Items.push_back(D.text);
    // A row is said only if each column gave one text; the fixed indexes below rely on that.
    if (Items.size() != L::Column_X.size()) continue;
    std::string Place = std::to_string(Row + 1);
    // A row whose name column still shows its place label has no player in it.
    if (Items[0] == ScorCard::Place_Label(static_cast<int>(Row + 1))) {
      out += " " + Place + ": empty.";
      continue;
    }
    out += " " + Place + ": " + Spoken(Items[0]) + ", won " + Items[1] + ", played " + Items[2] + ", level " +
           Items[3] + ", " + Items[4] + ".";
  }
  return out + " Any key: back.";
}

// Any text on the fault baseline counts, whatever its X.
bool Score_Board_Message(int, int Y) { return Y == Layout::Score_Board::Fault_Baseline; }

// ---- the menus -------------------------------------------------------------------------

std::string Menu(std::string_view Title) {
  std::string Choices = Speech::Choices();
  return std::string(Title) + (Choices.empty() ? "." : ": " + Choices + ".");
}

std::string Main_Intro() { return Menu("Main menu"); }

// The leave dialog's question is drawn over the picture.
bool Every_Text(int, int) { return true; }

// Gives the first text drawn at exactly this point, or an empty string when there is none.
std::string Text_At(const Layout::Point& At) {
  for (const Speech::Drawn& D : Speech::Shown_Texts())
    if (D.x == At.x && D.y == At.y) return D.text;
  return {};
}

// The Configure menu's counterpart of Said: set by the intro, moved on at each poll.
std::array<std::string, 5> Summary_Said;

std::array<std::string, 5> Summary() {
  namespace C = Layout::Config_Menu;
  std::array<std::string, 5> Items;
  for (size_t I = 0; I < Items.size(); ++I)
    Items[I] = std::string(C::Settings_Labels[I]) + " " + Spoken(Text_At(C::Settings_Lines[I]));
  return Items;
}

std::string Config_Intro() {
  Summary_Said = Summary();
  std::vector<std::string> Items(Summary_Said.begin(), Summary_Said.end());
  return Menu("Configure menu") + " " + Join(Items) + ".";
}

// Says only the lines that differ, each with its label, so one changed setting does not repeat all
// five.
std::string Config_Changes() {
  std::array<std::string, 5> Now_Said = Summary();
  std::vector<std::string> Changed;
  for (size_t I = 0; I < Now_Said.size(); ++I)
    if (Now_Said[I] != Summary_Said[I]) Changed.push_back(Now_Said[I]);
  Summary_Said = Now_Said;
  return Changed.empty() ? std::string() : Join(Changed) + ".";
}

bool Config_Message(int X, int Y) {
  for (const auto& T : Layout::Config_Menu::Teases)
    if (T.text.x == X && T.text.y == Y) return true;
  return false;
}

std::string Word_Menu_Intro() { return Menu("Word file menu, " + Text_At(Layout::Word_Menu::File_Name)); }

std::string No_File_Intro() {
  namespace W = Layout::Word_Menu;
  return Spoken(W::No_File_Title) + ": " + Text_At(W::Missing_File_Name) + ". " + Lines(W::No_File_Lines) + " " +
         Spoken(W::No_File_Prompt) + ".";
}

std::string Read_Only_Intro() {
  namespace W = Layout::Word_Menu;
  return Spoken(W::Read_Only_Title) + ". " + Lines(W::Read_Only_Lines);
}

std::string Erase_Intro() {
  namespace E = Layout::Erase_Screen;
  return Menu(Spoken(E::Title) + ", " + Text_At(E::File_Name)) + " " + Lines(E::Lines);
}

bool Erase_Message(int X, int Y) {
  // Everything but the file name is a message; the intro already says the name.
  return !(X == Layout::Erase_Screen::File_Name.x && Y == Layout::Erase_Screen::File_Name.y);
}

bool Word_Menu_Message(int X, int Y) {
  return !(X == Layout::Word_Menu::File_Name.x && Y == Layout::Word_Menu::File_Name.y);
}

// ---- the help pages ---------------------------------------------------------------

// Each page's text as its picture was drawn from it: the title, then the
// body lines (a blank line between paragraphs).
struct Help_Text {
  std::string_view entry, text;
};
// A page added to help_texts.inc reaches both the search in Help_Intro and the table in Screens
// with no other change.
constexpr Help_Text Help_Texts[] = {
#include "help_texts.inc"
};

// The help page shown, said from its text.
std::string Help_Intro() {
  // One function serves all help pages, so it finds its page by the picture now shown.
  for (const Help_Text& H : Help_Texts) {
    if (H.entry != Speech::Shown_Picture()) continue;
    std::string out;
    size_t At = 0;
    while (At < H.text.size()) {
      // The last line may have no newline: find then gives npos and min turns it into the text's
      // size, after which At passes the end and the loop stops.
      size_t End = std::min(H.text.find('\n', At), H.text.size());
      std::string Line = Spoken(H.text.substr(At, End - At));
      At = End + 1;
      if (Line.empty()) continue;
      out += out.empty() ? "Help, " + Line + ":" : " " + Line;  // the title first
    }
    return out;
  }
  return "Help.";
}

const std::vector<Speech::Screen>& Screens() {
  // Each row gives the entry, the intro, the changes and the message test; nullptr means the
  // screen has none. The rows marked true are those whose intro reads drawn texts back through
  // Text_At or Shown_Texts.
  static const std::vector<Speech::Screen> Table = {
      {"MAIN.PCX", Main_Intro, nullptr, Every_Text, "Main menu."},
      {"CONFIG.PCX", Config_Intro, Config_Changes, Config_Message, "Configure menu.", true},
      {"PLAYGAM5.PCX", Play_Intro, Play_Changes, Play_Message, "Back to the puzzle."},
      {"EXIT.SPR", Exit_Intro, nullptr, nullptr, ""},
      {"LEAVE.SPR", Leave_Intro, nullptr, nullptr, ""},
      {"VOWELS.SPR", Vowels_Intro, nullptr, nullptr, ""},
      {"HELP.SPR", Help_Overlay_Intro, nullptr, nullptr, ""},
      {"SPIN.PCX", Squares_Intro, Squares_Changes, nullptr, ""},
      {"HINT.PCX", Hint_Intro, nullptr, nullptr, ""},
      {"PEEK.PCX", Peek_Intro, nullptr, nullptr, ""},
      {"SCORCARD.PCX", Score_Board_Intro, nullptr, Score_Board_Message, "", true},
      {"EDIT.PCX", Word_Menu_Intro, nullptr, Word_Menu_Message, "Word file menu.", true},
      {"NOFILE.PCX", No_File_Intro, nullptr, nullptr, "", true},
      {"FLOPPY.PCX", Read_Only_Intro, nullptr, nullptr, ""},
      {"ERASE.PCX", Erase_Intro, nullptr, Erase_Message, "", true},
  };
  // Built once, at the first call, and static, so the reference returned stays valid for the whole
  // run.
  static const std::vector<Speech::Screen> With_Help = [] {
    std::vector<Speech::Screen> All = Table;
    for (const Help_Text& H : Help_Texts) All.push_back({H.entry, Help_Intro, nullptr, nullptr, "", false});
    return All;
  }();
  return With_Help;
}

}  // namespace

void Start() { Speech::Start(Screens()); }

}  // namespace Spoken
