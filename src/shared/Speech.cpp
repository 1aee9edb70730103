// Speech: the watcher of the PC that decides what is said and when. It
// keeps, for each page, which picture and sprites it shows and the texts
// drawn on it (copied with the page), and at each poll of the program
// compares what is shown with what was said.
#include "shared/Speech.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

#include "kit/kit.h"

namespace Speech {
namespace {

struct Page_View {
  uint32_t serial = 0;  // which drawing of a picture (or clearing) the page shows
  std::string picture;  // the entry drawn from the upper left corner; "" after a clearing
  std::vector<std::string> sprites;
  std::vector<Drawn> texts;
  const Screen* top = nullptr;  // the description of its top sprite that has one, else of its picture
};

bool operator==(const Page_View& a, const Page_View& b) { return a.serial == b.serial && a.sprites == b.sprites; }

// A text written in the text mode at a poll's turn.
struct Text_Write {
  int row;
  std::string text;
  char replaced;  // the character a one-character write covered
};

constexpr int Text_Rows = 25, Text_Columns = 80;

// The character a person sees in a cell of the shown text page: plain
// ASCII whose colour differs from its background, else a blank.
char Seen(int row, int column) {
  uint16_t cell = kit_text_cell(static_cast<int16_t>(row), static_cast<int16_t>(column));
  auto ch = static_cast<uint8_t>(cell & 255);
  auto attr = static_cast<uint8_t>(cell >> 8);
  bool visible = (attr & 15) != ((attr >> 4) & 7);
  return visible && ch >= 32 && ch < 127 ? static_cast<char>(ch) : ' ';
}

// One row of the shown text page as a person reads it.
std::string Row_Text(int row) {
  std::string out;
  for (int c = 0; c < Text_Columns; ++c) out += Seen(row, c);
  return Spoken(out);
}

// Utterances joined into one: a sentence gets its full stop.
void Add(std::string& to, std::string_view part) {
  if (part.empty()) return;
  if (!to.empty()) {
    char last = to.back();
    if (last != '.' && last != '?' && last != '!' && last != ':') to += '.';
    to += ' ';
  }
  to += part;
}

class Listener final : public KitObserver {
 public:
  explicit Listener(const std::vector<Screen>& screens) : screens_(screens) {}

  void shown(int page, std::string_view entry, bool at_origin) override {
    Page_View& v = view(page);
    const Screen* described = find(entry);
    if (at_origin) {
      v = Page_View{++serials_, std::string(entry), {}, {}, described};
    } else {
      v.sprites.emplace_back(entry);
      if (described) v.top = described;
    }
    dirty_ = true;
  }

  void printed(int page, int x, int y, std::string_view text) override {
    Page_View& v = view(page);
    dirty_ = true;
    if (!v.top || v.top->reads_texts) {
      // Drawn again where it stands (a question redrawn each pass): nothing new.
      for (const Drawn& d : v.texts)
        if (d.x == x && d.y == y && d.text == text) return;
      v.texts.push_back(Drawn{x, y, std::string(text)});
    }
    // A text the screen says as a message is kept until the next poll,
    // even if it is wiped before then.
    if (page == visual() && (!v.top || (v.top->message && v.top->message(x, y))))
      pending_.push_back(Drawn{x, y, std::string(text)});
  }

  void filled(int page, int left, int right, int top, int bottom) override {
    auto& texts = view(page).texts;
    if (texts.empty()) return;
    std::erase_if(texts, [&](const Drawn& d) { return left <= d.x && d.x <= right && top <= d.y && d.y <= bottom; });
  }

  void text_writing(int page, int row, int column, std::string_view text) override {
    if (page != visual()) return;
    writes_.push_back(Text_Write{row, std::string(text), Seen(row, column)});
    dirty_ = true;
  }

  void copied(int from, int to) override {
    view(to) = view(from);
    if (to == visual() && mode_ == 3) text_fresh_ = true;
    dirty_ = true;
  }

  void erased(int page) override {
    view(page) = Page_View{++serials_, {}, {}, {}};
    if (page == visual() && mode_ == 3) text_fresh_ = true;
    dirty_ = true;
  }

  void mode_set(int mode) override {
    mode_ = mode;
    for (Page_View& v : pages_) v = Page_View{++serials_, {}, {}, {}};
    text_fresh_ = true;
    writes_.clear();
    pending_.clear();
    dirty_ = true;
  }

  void polled(int mode, int visual_page, int mouse_x, int mouse_y) override {
    if (!dirty_ && mouse_x == mouse_x_ && mouse_y == mouse_y_ && visual_page == visual_) return;
    mode_ = mode;
    visual_ = visual_page;
    bool moved = mouse_x != mouse_x_ || mouse_y != mouse_y_;
    uint32_t intros = intros_;
    catch_up();
    mouse_x_ = mouse_x;
    mouse_y_ = mouse_y;
    if (mode == 20) pointer_poll(moved && intros == intros_);
  }

  void key_taken(uint8_t key, uint8_t) override {
    taken_ = key;
    dirty_ = true;
  }
  uint8_t take_key() { return std::exchange(taken_, uint8_t{0}); }
  bool key_waiting() const { return taken_ != 0; }

  bool key_pressed(uint8_t key, uint8_t aux) override {
    if (key != 0 || (aux != Repeat_Key && aux != Describe_Key)) return false;
    // What the poll this key came with would say is said first.
    catch_up();
    if (aux == Repeat_Key) {
      if (!last_.empty()) kit_speak(last_, true);
      return true;
    }
    if (aux == Describe_Key) {
      say(mode_ == 3 ? whole_text_screen() : intro_of(top()), true);
      return true;
    }
    return false;
  }

  const std::vector<Drawn>& shown_texts() { return view(visual()).texts; }
  std::string_view shown_picture() { return view(visual()).picture; }
  bool message_at(int x, int y) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Drawn& d) { return d.x == x && d.y == y; });
  }

 private:
  int visual() const { return visual_; }

  void catch_up() {
    if (!dirty_) return;
    dirty_ = false;
    if (mode_ == 3) text_poll();
    else graphics_poll();
  }
  Page_View& view(int page) { return pages_[static_cast<size_t>(std::clamp(page, 0, 7))]; }

  void say(const std::string& text, bool interrupt) {
    if (text.empty()) return;
    last_ = text;
    kit_speak(text, interrupt);
  }

  // The description of what the shown page shows: its top sprite that has
  // one, else its picture's; null for none.
  const Screen* top() { return view(visual()).top; }
  const Screen* find(std::string_view entry) const {
    for (const Screen& s : screens_)
      if (entry == s.entry) return &s;
    return nullptr;
  }

  // A screen without a description says the texts drawn on it.
  std::string intro_of(const Screen* s) {
    if (s && s->intro) return s->intro();
    // Its lines read on as one text, as a person reads them.
    std::string out;
    for (const Drawn& d : view(visual()).texts) out += (out.empty() ? "" : " ") + Spoken(d.text);
    return out;
  }

  void graphics_poll() {
    const Page_View& now = view(visual());
    const std::vector<Drawn>& drawn = pending_;  // kept for the intro to see (Message_At)
    if (now == spoken_) {
      const Screen* s = top();
      std::string out = s && s->changes ? s->changes() : std::string();
      for (const Drawn& d : drawn) Add(out, Spoken(d.text));
      pending_.clear();
      say(out, false);
      return;
    }
    // On the same picture, its own changes come first (a guess's result
    // before the dialog that follows it).
    std::string out;
    if (now.serial == spoken_.serial)
      if (const Screen* base = find(spoken_.picture); base && base->changes) out = base->changes();
    // Back: a screen said before, uncovered again (a dialog taken away, a
    // saved page copied back).
    bool introduced = std::find(introduced_.begin(), introduced_.end(), now.serial) != introduced_.end();
    bool uncovered = now.serial == spoken_.serial
                         ? now.sprites.size() < spoken_.sprites.size() &&
                               std::equal(now.sprites.begin(), now.sprites.end(), spoken_.sprites.begin())
                         : now.sprites.empty();
    bool back = introduced && uncovered;
    const Screen* s = top();
    if (back && s) {
      if (out.empty() && s->changes) out = s->changes();
      if (out.empty()) out = s->back;
    } else {
      Add(out, intro_of(s));
      // The messages it came with (a screen without a description said
      // all its texts already).
      if (s)
        for (const Drawn& d : drawn) Add(out, Spoken(d.text));
      ++intros_;
      introduced_.push_back(now.serial);
      if (introduced_.size() > 8) introduced_.erase(introduced_.begin());
    }
    pending_.clear();
    spoken_ = now;
    say(out, true);
  }

  std::string whole_text_screen() {
    std::string out;
    for (int r = 0; r < Text_Rows; ++r) Add(out, Row_Text(r));
    return out;
  }

  void text_poll() {
    std::vector<Text_Write> writes = std::move(writes_);
    writes_.clear();
    spoken_ = Page_View{};
    if (text_fresh_) {
      text_fresh_ = false;
      say(whole_text_screen(), true);
      return;
    }
    // A typed character is said alone; other writes say the rows they
    // touched, top to bottom, as they now read.
    std::string out;
    if (writes.size() == 1 && writes[0].text.size() == 1) {
      char ch = writes[0].text[0];
      if (ch == ' ' && writes[0].replaced != ' ') out = "Erased " + Char_Name(writes[0].replaced);
      else if (ch >= ' ' && ch < 127) out = Char_Name(ch);
    } else {
      std::array<bool, Text_Rows> touched{};
      for (const Text_Write& w : writes)
        for (size_t r = static_cast<size_t>(w.row); r <= static_cast<size_t>(w.row) + (w.text.size() - 1) / 80; ++r)
          if (r < touched.size()) touched[r] = true;
      for (int r = 0; r < Text_Rows; ++r)
        if (touched[static_cast<size_t>(r)]) Add(out, Row_Text(r));
    }
    say(out, false);
  }

  // The hot spot the pointer is over, said as the pointer enters it (not
  // where a new screen puts it: the screen's intro says enough then).
  void pointer_poll(bool moved) {
    const KitScreen* screen = kit_described_screen();
    if (!moved && screen == spot_screen_) return;
    int spot = -1;
    for (int i = 0; screen && i < screen->count; ++i) {
      const KitHotSpot& h = screen->spots[i];
      if (h.min_x < mouse_x_ && mouse_x_ < h.max_x && h.min_y < mouse_y_ && mouse_y_ < h.max_y) spot = i;
      if (spot >= 0) break;
    }
    bool entered = moved && spot >= 0 && (screen != spot_screen_ || spot != spot_);
    spot_screen_ = screen;
    spot_ = spot;
    if (entered) say(screen->spots[spot].label, false);
  }

  const std::vector<Screen>& screens_;
  std::array<Page_View, 8> pages_{};
  uint32_t serials_ = 0;
  bool dirty_ = true;
  bool text_fresh_ = false;
  std::vector<Drawn> pending_;
  std::vector<Text_Write> writes_;
  Page_View spoken_;
  std::vector<uint32_t> introduced_;
  std::string last_;
  int mouse_x_ = -1, mouse_y_ = -1;
  const KitScreen* spot_screen_ = nullptr;
  int spot_ = -1;
  uint32_t intros_ = 0;  // screens introduced so far
  int mode_ = 3, visual_ = 0;
  uint8_t taken_ = 0;
};

std::unique_ptr<Listener> g_listener;

}  // namespace

void Start(const std::vector<Screen>& screens) {
  Stop();
  g_listener = std::make_unique<Listener>(screens);
  kit_observe(g_listener.get());
}

void Stop() {
  if (g_listener) kit_observe(nullptr);
  g_listener.reset();
}

std::string_view Shown_Picture() { return g_listener ? g_listener->shown_picture() : std::string_view(); }

bool Message_At(int x, int y) { return g_listener && g_listener->message_at(x, y); }

const std::vector<Drawn>& Shown_Texts() {
  static const std::vector<Drawn> none;
  return g_listener ? g_listener->shown_texts() : none;
}

std::string Choices() {
  const KitScreen* screen = kit_described_screen();
  std::string out;
  for (int i = 0; screen && i < screen->count; ++i) {
    if (!out.empty()) out += ", ";
    out += screen->spots[i].label;
  }
  return out;
}

uint8_t Taken_Key() { return g_listener ? g_listener->take_key() : 0; }

bool Key_Waiting() { return g_listener && g_listener->key_waiting(); }

namespace {

bool Single_Letter(std::string_view w) { return w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0])); }
bool Has_Letter(std::string_view w) {
  return std::any_of(w.begin(), w.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
bool Decoration(std::string_view w) {
  return w.find_first_not_of('*') == std::string_view::npos || w == "<--" || w == "-->";
}

// The next word of `text` from `at` that is no decoration, and the blanks
// before it; empty at the end.
std::string_view Next_Word(std::string_view text, size_t& at, size_t& blanks) {
  for (;;) {
    blanks = 0;
    while (at < text.size() && text[at] == ' ') ++at, ++blanks;
    size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    std::string_view word = text.substr(start, at - start);
    if (word.empty() || !Decoration(word)) return word;
  }
}

}  // namespace

std::string Spoken(std::string_view drawn) {
  std::string out;
  out.reserve(drawn.size());
  size_t at = 0, blanks = 0, next_blanks = 0;
  std::string_view previous;
  std::string_view word = Next_Word(drawn, at, blanks);
  while (!word.empty()) {
    std::string_view next = Next_Word(drawn, at, next_blanks);
    if (out.empty()) out = word;
    else if (Single_Letter(word) && Single_Letter(previous) && blanks == 1) out += word;  // "N A M E": "NAME"
    else if (word == "/" && Has_Letter(previous) && Has_Letter(next)) out += " or";       // "Y / N"
    else if (word.find_first_not_of(".?!,") == std::string_view::npos) out += word;       // "BACK . . ."
    else out.append(" ").append(word);
    previous = word;
    word = next;
    blanks = next_blanks;
  }
  return out;
}

std::string Char_Name(char ch) {
  switch (ch) {
    case ' ':
      return "space";
    case '!':
      return "exclamation mark";
    case '?':
      return "question mark";
    case '&':
      return "ampersand";
    case '/':
      return "slash";
    case '-':
      return "hyphen";
    case '\'':
      return "apostrophe";
    case ',':
      return "comma";
    case '.':
      return "full stop";
    default:
      break;
  }
  if (ch >= 'a' && ch <= 'z') return std::string(1, static_cast<char>(ch - 'a' + 'A'));
  if (ch >= 'A' && ch <= 'Z') return "capital " + std::string(1, ch);
  return std::string(1, ch);
}

void Reset() { Stop(); }

}  // namespace Speech
