// Erase words driven by scripts, over a picture and a font library of the
// test's own: the two buttons on the vertical track, Esc, the yes and no
// zones of the confirmation on its horizontal track, the keys, the texts it
// draws, the palette it puts back, and a file that will not be deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>

#include "resources/writers.h"
#include "shared/FGUnit.h"
#include "shared/Layout.h"
#include "support/expected_bytes.h"
#include "word_screens.h"
#include "words/DoWords.h"

namespace {

namespace L = Layout::Erase_Screen;

constexpr uint8_t kGround = 9;  // the erase picture's only colour

// A font whose every glyph is its character code in columns of ink, so
// that different texts never draw the same pixels.
std::vector<uint8_t> code_font() {
  std::array<expected::Glyph, 96> glyphs{};
  for (int c = 32; c < 128; ++c) {
    auto& g = glyphs[static_cast<size_t>(c - 32)];
    g.width = 8;
    for (int y = 0; y < 8; ++y) {
      std::string row;
      for (int x = 0; x < 8; ++x) row += y < 7 && x < 7 && ((c >> x) & 1) ? '#' : '.';
      g.rows.push_back(row);
    }
  }
  return expected::font(glyphs);
}

std::array<uint8_t, 768> picture_palette() {
  std::array<uint8_t, 768> p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 4 + 40) % 256 & 0xFC);
  return p;
}

class EraseWords : public WordScreen {
 protected:
  void SetUp() override {
    WordScreen::SetUp();
    std::vector<uint8_t> pixels(320 * 200, kGround);
    auto palette = picture_palette();
    const std::vector<uint8_t> palette_bytes(palette.begin(), palette.end());
    write_bytes("PCXLIB2.FGI", expected::library({{"ERASE.PCX", resources::kEntryPcx, 0,
                                                   expected::pcx(pixels, 320, 200, 0, 0, palette_bytes)}}));
    write_bytes("FONTLIB2.FGI", expected::library({{"TRADIT08.FGF", 0, 0, code_font()}}));
    DEF::Handle = fgi_open("PCXLIB2.FGI");
    // The menu's palette, which must come back.
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c)
        menu_palette_[static_cast<size_t>(i * 3 + c)] = static_cast<uint8_t>((i + 17 * c) % 64);
    fg_setdacs(0, 256, menu_palette_.data());
    dir_.write("USER1.WRD", record_bytes("keep", "me"));
    FGUnit::Music = true;
    // Where the menu's erase button leaves it: between the two buttons.
    fg_mousemov(160, 88);
  }
  void TearDown() override {
    fgi_close(DEF::Handle);
    WordScreen::TearDown();
  }
  void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    dir_.write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::array<uint8_t, 768> palette() {
    std::array<uint8_t, 768> p{};
    fg_getdacs(0, 256, p.data());
    return p;
  }
  bool framed(const Layout::HotSpot& s) {
    return pixel(0, s.min_x, s.min_y) == 1 && pixel(0, s.max_x - 1, s.max_y - 1) == 1 &&
           pixel(0, s.min_x + 2, s.min_y + 2) == kGround;
  }
  // "upper", "lower", "" as the frames on the screen show.
  std::string frames() {
    return std::string(framed(L::Erase_Button) ? "upper" : "") + (framed(L::Keep_Button) ? "lower" : "");
  }
  bool asking() { return pc().mouse.top == L::Confirm_Track.top && pc().mouse.bottom == L::Confirm_Track.top; }
  int clicks() {
    int n = 0;
    for (const auto& c : backend().sound_log()) n += c.hz > 1500;
    return n;
  }
  // Whether page 0 shows, in the rectangle, what page 3 (the clean erase
  // screen) shows after `draw` has drawn on it in the screen's font.
  ::testing::AssertionResult drawn_as(const Layout::Rect& r, const std::function<void()>& draw) {
    int16_t old_colour = fg_getcolor();
    fg_copypage(3, 2);
    fg_setpage(2);
    draw();
    fg_setpage(0);
    fg_setcolor(old_colour);
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        if (pixel(0, x, y) != pixel(2, x, y)) return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
  }
  static void print_at(int x, int y, int colour, const std::string& t) {
    fg_setcolor(static_cast<int16_t>(colour));
    fg_move(static_cast<int16_t>(x), static_cast<int16_t>(y));
    fgf_print(std::string_view(t), static_cast<int16_t>(t.size()));
  }

  std::array<uint8_t, 768> menu_palette_{};
};

TEST_F(EraseWords, DrawsItsPictureAndNameAndPutsThePaletteBack) {
  dir_.write("ABCDEFGHIJK.WRD", "");
  std::array<uint8_t, 768> during{};
  bool name_ok = false;
  at_next_poll([&] {
    during = palette();
    // Only the first nine characters of the name, in colour 15.
    name_ok = drawn_as({100, 319, 25, 40}, [] {
      fg_setcolor(kGround);
      fg_rect(100, 319, 25, 40);
      print_at(L::File_Name.x, L::File_Name.y, 15, "ABCDEFGHI");
    });
  });
  script("key Esc");
  DoWords::Erase_Words("ABCDEFGHIJK.WRD");
  std::array<uint8_t, 768> from_picture{};
  for (size_t i = 0; i < 768; ++i) from_picture[i] = static_cast<uint8_t>(picture_palette()[i] / 4);
  EXPECT_EQ(during, from_picture);
  EXPECT_TRUE(name_ok);
  EXPECT_EQ(palette(), menu_palette_);
  EXPECT_EQ(pixel(3, 5, 5), kGround);
  EXPECT_EQ(dir_.read("ABCDEFGHIJK.WRD"), "");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ABCDEFGHIJK.WRD"));
}

struct TrackCase {
  const char* name;
  std::string steps;   // on the choice screen
  std::string frames;  // after the steps, if still choosing
  bool still_choosing;
  bool asking;  // the confirmation is up
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class EraseTrack : public EraseWords, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(EraseTrack, ButtonsAndEscByWhereThePointerIs) {
  const TrackCase& c = GetParam();
  bool choosing = false, question = false;
  std::string seen;
  script(c.steps);
  at_next_poll([&] {
    choosing = !asking();
    question = asking();
    seen = frames();
  });
  // Leave from wherever the screen is: no to the question, else Esc off
  // the buttons.
  script("key n\nmove 160 85\nkey Esc");
  DoWords::Erase_Words("USER1.WRD");
  EXPECT_EQ(choosing, c.still_choosing);
  EXPECT_EQ(question, c.asking);
  if (c.still_choosing) {
    EXPECT_EQ(seen, c.frames);
  }
  EXPECT_EQ(dir_.read("USER1.WRD"), record_bytes("keep", "me"));
  EXPECT_EQ(palette(), menu_palette_);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, EraseTrack,
    ::testing::Values(TrackCase{"TopOfTheTrackIsTheUpperButton", "move 160 65", "upper", true, false},
                      TrackCase{"UpperButtonsLastRow", "move 160 74", "upper", true, false},
                      TrackCase{"BetweenTheButtons", "move 160 75", "", true, false},
                      TrackCase{"FrameGoesWhenThePointerLeaves", "move 160 70\nmove 160 95", "", true, false},
                      TrackCase{"LowerButtonsFirstRow", "move 160 96", "lower", true, false},
                      TrackCase{"BottomOfTheTrackIsTheLowerButton", "move 160 120", "lower", true, false},
                      TrackCase{"ThePointerStaysOnItsColumn", "move 20 70", "upper", true, false},
                      TrackCase{"RightClickOnTheUpperButtonOnlyFrames", "click 160 70 right", "upper", true, false},
                      TrackCase{"EscOverTheUpperButtonIsIgnored", "move 160 70\nkey Esc", "upper", true, false},
                      TrackCase{"EscOverTheLowerButtonIsIgnored", "move 160 100\nkey Esc", "lower", true, false},
                      TrackCase{"LeftClickOnTheUpperButtonAsks", "click 160 70", "", false, true},
                      TrackCase{"LeftClickOnTheLowerButtonLeaves", "click 160 100", "", false, false},
                      TrackCase{"EscOffTheButtonsLeaves", "move 160 85\nkey Esc", "", false, false}),
    [](const auto& info) { return info.param.name; });

struct AnswerCase {
  const char* name;
  std::string steps;  // on the question
  bool still_asking;
  bool deleted;
  int clicks;  // for the whole screen, when it has ended on its own
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class EraseAnswer : public EraseWords, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(EraseAnswer, YesAndNoByPointerOrKey) {
  const AnswerCase& c = GetParam();
  bool still = false;
  int clicks_before_leaving = 0;
  script("click 160 70\n" + c.steps);
  at_next_poll([&] {
    still = asking();
    clicks_before_leaving = clicks();
  });
  script("key n");
  DoWords::Erase_Words("USER1.WRD");
  EXPECT_EQ(still, c.still_asking);
  EXPECT_EQ(std::filesystem::exists(dir_ / "USER1.WRD"), !c.deleted);
  // One click for the question however long it stays, one for each answer
  // key, one for deleting and one for leaving.
  if (!c.still_asking) {
    EXPECT_EQ(clicks(), c.clicks);
  }
  if (c.still_asking) {
    EXPECT_EQ(clicks_before_leaving, 1);
  }
  EXPECT_EQ(palette(), menu_palette_);
}

INSTANTIATE_TEST_SUITE_P(
    Confirmation, EraseAnswer,
    ::testing::Values(AnswerCase{"StartOfTheTrack", "click 178 140", true, false, 0},
                      AnswerCase{"LeftOfYes", "click 188 140", true, false, 0},
                      AnswerCase{"FirstOfYes", "click 189 140", false, true, 3},
                      AnswerCase{"LastOfYes", "click 197 140", false, true, 3},
                      AnswerCase{"BetweenYesAndNo", "click 198 140\nclick 202 140", true, false, 0},
                      AnswerCase{"FirstOfNo", "click 203 140", false, false, 2},
                      AnswerCase{"EndOfTheTrackIsNo", "click 230 140", false, false, 2},
                      AnswerCase{"OnlyXCountsNotY", "click 193 100", false, true, 3},
                      AnswerCase{"RightClickOnYesDoesNothing", "click 193 140 right", true, false, 0},
                      AnswerCase{"KeyY", "key Y", false, true, 3}, AnswerCase{"KeyLittleY", "key y", false, true, 3},
                      AnswerCase{"KeyN", "key N", false, false, 3},
                      AnswerCase{"EscDoesNothing", "key Esc\nkey x", true, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(EraseWords, DeletingShowsItsWordAndFiveDots) {
  script("click 160 70\nkey y");
  DoWords::Erase_Words("USER1.WRD");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "USER1.WRD"));
  // The screen has let its font go: the reference takes it again.
  FGUnit::Load_Font("TRADIT08.FGF");
  EXPECT_TRUE(drawn_as(L::Question_Clear, [] {
    fg_setcolor(0);
    fg_rect(L::Question_Clear.left, L::Question_Clear.right, L::Question_Clear.top, L::Question_Clear.bottom);
    print_at(L::Deleting_Text.x, L::Deleting_Text.y, 15, "Deleting");
    for (int16_t x : L::Dot_X) print_at(x, L::Deleting_Text.y, 15, ".");
  }));
  FGUnit::Free_Font();
  EXPECT_FALSE(pc().mouse.visible);
  EXPECT_EQ(palette(), menu_palette_);
}

TEST_F(EraseWords, TheQuestionIsDrawnUnderTheButtons) {
  bool question_ok = false;
  script("click 160 70");
  at_next_poll([&] {
    question_ok =
        drawn_as({102, 319, 130, 143}, [] { print_at(L::Question.x, L::Question.y, 15, "Are you sure Y / N"); });
  });
  script("key n");
  DoWords::Erase_Words("USER1.WRD");
  EXPECT_TRUE(question_ok);
}

TEST_F(EraseWords, AReadOnlyFileIsNotDeleted) {
  dos::set_read_only("USER1.WRD", true);
  script("click 160 70\nkey y\nkey x");
  DoWords::Erase_Words("USER1.WRD");
  EXPECT_EQ(dir_.read("USER1.WRD"), record_bytes("keep", "me"));
}

// A folder the program may not change: the file in it can be opened for
// writing but not deleted. Run in a child process as another user when
// the tests run as root, who may delete anything.
TEST_F(EraseWords, AFileThatWillNotGoIsReportedInWords) {
  ASSERT_EQ(chmod(dir_.path().c_str(), 0555), 0);
  ASSERT_EQ(chmod((dir_ / "USER1.WRD").c_str(), 0666), 0);
  fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    bool reported = false;
    script("click 160 70\nkey y");
    at_next_poll([&] {
      reported = drawn_as(L::Question_Clear, [] {
        fg_setcolor(0);
        fg_rect(L::Question_Clear.left, L::Question_Clear.right, L::Question_Clear.top, L::Question_Clear.bottom);
        print_at(L::Deleting_Text.x, L::Deleting_Text.y, 15, "Could not delete it !");
      });
    });
    script("key x");
    DoWords::Erase_Words("USER1.WRD");
    if (!reported) _exit(11);
    if (!std::filesystem::exists("USER1.WRD")) _exit(12);
    if (palette() != menu_palette_) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(dir_.path().c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no other user, 11: not reported, 12: deleted, 13: palette";
  EXPECT_EQ(dir_.read("USER1.WRD"), record_bytes("keep", "me"));
}

}  // namespace
