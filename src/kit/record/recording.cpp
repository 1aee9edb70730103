// The recording's text, both ways, and the game folder's files it names
// (see recording.h).
#include "kit/record/recording.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/files.h"
#include "kit/headless/headless_backend.h"

namespace kit::record {
namespace {

constexpr uint64_t kMaxNumber = 1000000000000000ull;  // 10^15: more than any run's microseconds

// ---- words -------------------------------------------------------------------

// Names and arguments as one word each: %XX for a blank, '%' and control bytes.
std::string escape(std::string_view text) {
  // Blanks must not survive here, because split cuts a line at them: "A B" becomes "A%20B". '%'
  // itself is escaped too, so that unescape can take each '%' it meets as the start of a code.
  std::string out;
  for (char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the test for 32 or
    // less; as unsigned it goes through unchanged.
    auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u == '%' || u == 127) {
      // Room for '%', two digits and the closing zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Takes either case and gives -1 for anything else, so callers have to test the sign before they
// use the value.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The inverse of escape. On false, `out` may already hold the part decoded before the bad code.
bool unescape(std::string_view word, std::string& out) {
  out.clear();
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out += word[i];
      continue;
    }
    // Both digits must lie inside the word: "%2" stops here (0 + 2 >= 2), while "%20" goes on (2 <
    // 3).
    if (i + 2 >= word.size()) return false;
    int hi = hex_digit(word[i + 1]), lo = hex_digit(word[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    // Skips the two digits; the loop's own step skips the '%'.
    i += 2;
  }
  return true;
}

// The words are views into `line`, so they last only as long as the text behind it. A run of
// blanks counts as one separator, so no word is empty.
std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Blanks at the end of the line leave i at start, and then there is no word to add.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Digits alone, with no sign and no blanks; leading zeros are allowed, which parse_clock needs for
// "07". `value` is written on success only.
bool number(std::string_view text, uint64_t max, uint64_t& value) {
  // Sixteen digits at most keep the sum below 10^16, far inside 64 bits, so the multiplication
  // below can't overflow before `max` is tested.
  if (text.empty() || text.size() > 16) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > max) return false;
  value = v;
  return true;
}

// Both ends of the range are included. The size is read without its sign and held to 2^30, so the
// signed value fits an int; a lone "-" leaves an empty text, which number refuses.
bool int_in(std::string_view text, int lo, int hi, int& value) {
  uint64_t v = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (!number(negative ? text.substr(1) : text, 1u << 30, v)) return false;
  int64_t s = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  if (s < lo || s > hi) return false;
  value = static_cast<int>(s);
  return true;
}

// Padded with zeros to a fixed sixteen digits, the one length parse_hex64 accepts.
std::string hex64(uint64_t v) {
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
  return out;
}

bool parse_hex64(std::string_view text, uint64_t& value) {
  // Sixteen digits of four bits fill the 64 bits exactly, so the length test also rules out
  // overflow.
  if (text.size() != 16) return false;
  uint64_t v = 0;
  for (char c : text) {
    int d = hex_digit(c);
    if (d < 0) return false;
    v = v * 16 + static_cast<uint64_t>(d);
  }
  value = v;
  return true;
}

// ---- base64, for the embedded files -----------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each, and '=' fills in for bytes past the end.
// "A" (0x41) gives v = 0x410000, whose top two groups are both 16, 'Q', so the text is "QQ==".
std::string base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Through uint8_t first: a negative char would extend its sign over the other bytes of v.
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Undoes base64 four characters at a time. "QQ==" builds v = 0x410000 again, and its two pads mean
// that just the top byte, 0x41, is written. The text's length must be a multiple of four.
bool unbase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + static_cast<size_t>(k)];
      // strchr also finds the string's closing zero, so a zero character has to be ruled out
      // before the search.
      const char* at = c ? std::strchr(kBase64, c) : nullptr;
      // Padding may stand only in the last group, as its third or fourth character. It still
      // shifts v, so the bytes below are taken from the same places whatever the padding.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      // Once a '=' was seen, nothing but another '=' may follow in the group: "QQ=A" is refused.
      if (!at || pad) return false;
      v = (v << 6) | static_cast<uint32_t>(at - kBase64);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return true;
}

// ---- the clock at start ---------------------------------------------------------

std::string clock_text(int64_t hundredths) {
  // An hour is 360000 hundredths and a minute 6000. For 4530050 that gives 12 hours, 755 % 60 = 35
  // minutes, 45300 % 60 = 0 seconds and 50 hundredths: "12:35:00.50".
  char out[64];
  auto h = hundredths / 360000, m = hundredths / 6000 % 60, s = hundredths / 100 % 60, hh = hundredths % 100;
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(h), static_cast<long long>(m),
                static_cast<long long>(s), static_cast<long long>(hh));
  return out;
}

bool parse_clock(std::string_view text, int64_t& hundredths) {
  // The length is tested first, which makes the fixed places read after it valid.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return false;
  uint64_t h = 0, m = 0, s = 0, hh = 0;
  if (!number(text.substr(0, 2), 23, h) || !number(text.substr(3, 2), 59, m) || !number(text.substr(6, 2), 59, s) ||
      !number(text.substr(9, 2), 99, hh))
    return false;
  // Back to hundredths since midnight: "12:35:00.50" is ((12 * 60 + 35) * 60 + 0) * 100 + 50 =
  // 4530050. With the limits above, the largest result is 8639999.
  hundredths = static_cast<int64_t>(((h * 60 + m) * 60 + s) * 100 + hh);
  return true;
}

// Expects exactly one bit, 1 or 2; line_text calls it only when a single button changed.
std::string button_name(int bit) { return bit == 1 ? "left" : "right"; }

// Only `name` is raised to capitals, and only its ASCII letters, so `suffix` must be given in
// capitals or it won't match.
bool ends_with_ignoring_case(std::string_view name, std::string_view suffix) {
  // Without this the subtraction below would wrap round for a name shorter than the suffix.
  if (name.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char a = name[name.size() - suffix.size() + i], b = suffix[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

// The libraries come with the program: checked, never embedded.
bool is_library(std::string_view name) {
  // Equal lengths turn the suffix test into a test of the whole name, so "MYPCXLIB2.FGI" is not
  // taken for a library.
  for (std::string_view library : {"PCXLIB2.FGI", "FONTLIB2.FGI"})
    if (name.size() == library.size() && ends_with_ignoring_case(name, library)) return true;
  return false;
}

bool is_game_file(std::string_view name) {
  // The two .JNL endings are spelled out because such a name no longer ends in .WRD or .SCO; a
  // .JNL file of another kind is not counted.
  for (std::string_view suffix : {".WRD", ".SCO", ".WRD.JNL", ".SCO.JNL"})
    if (ends_with_ignoring_case(name, suffix)) return true;
  return is_library(name);
}

// The header's yes/no line `w` names, if it is one.
bool* switch_of(Header& h, const std::vector<std::string_view>& w) {
  // Refusing other values here lets parse set the flag from a bare comparison with "yes". A null
  // result sends the line on to parse's later branches.
  if (w.size() != 2 || (w[1] != "yes" && w[1] != "no")) return nullptr;
  if (w[0] == "mouse") return &h.mouse;
  if (w[0] == "vga") return &h.vga;
  if (w[0] == "watched") return &h.watched;
  if (w[0] == "keyboard-pointer") return &h.keyboard_pointer;
  if (w[0] == "speech") return &h.speech;
  return nullptr;
}

// ---- one line of the body -----------------------------------------------------------

// The step of a body line (after its two numbers); `buttons` is what is
// held before it and after it.
bool parse_step(const std::vector<std::string_view>& w, Line& line, int& buttons) {
  // Needs at least three words, which parse checks before the call. `buttons` is carried from line
  // to line by parse, since a press or release names one button while the event holds the state of
  // both.
  std::string_view verb = w[2];
  size_t n = w.size() - 3;
  HostEvent& e = line.event;
  // The default for the input verbs; time, shot and end replace it.
  line.kind = Line::Kind::Event;
  if (verb == "time" && n == 0) {
    line.kind = Line::Kind::Time;
    return true;
  }
  if (verb == "key" && n == 1) {
    e.type = HostEvent::Type::Key;
    return parse_key(w[3], e.key);
  }
  if (verb == "move" && n == 2) {
    e.type = HostEvent::Type::MouseMove;
    return int_in(w[3], 0, kWidth - 1, e.x) && int_in(w[4], 0, kHeight - 1, e.y);
  }
  if ((verb == "down" || verb == "up") && n == 1) {
    int bit = w[3] == "left" ? 1 : w[3] == "right" ? 2 : 0;
    if (bit == 0) return false;
    // With left held (1), "down right" gives 1 | 2 = 3, and "up left" after that gives 3 & ~1 = 2.
    buttons = verb == "down" ? (buttons | bit) : (buttons & ~bit);
    e.type = HostEvent::Type::MouseButton;
    e.buttons = buttons;
    return true;
  }
  if (verb == "buttons" && n == 1) {
    // The whole state at once, for a change that isn't a single press or release. It replaces what
    // earlier lines had built up.
    if (!int_in(w[3], 0, 3, buttons)) return false;
    e.type = HostEvent::Type::MouseButton;
    e.buttons = buttons;
    return true;
  }
  if (verb == "close" && n <= 1) {
    e.type = HostEvent::Type::Quit;
    // The optional number travels in the event's x, where line_text looks for it; line_text leaves
    // it out when it is 0.
    return n == 0 || int_in(w[3], 0, 255, e.x);
  }
  if (verb == "shot" && n >= 1 && n <= 3) {
    line.kind = Line::Kind::Shot;
    // The slash is looked for after the decoding, so one written as %2F is refused as well.
    if (!unescape(w[3], line.shot) || line.shot.empty() || line.shot.find('/') != std::string::npos) return false;
    // The options may come in either order; one left out keeps the value a new Line starts with,
    // dissolve 1.0 and blink on.
    for (size_t i = 4; i < w.size(); ++i) {
      std::string_view opt = w[i];
      if (opt == "blink=off") {
        line.blink_on = false;
      } else if (opt.rfind("dissolve=", 0) == 0) {
        // strtod needs a closing zero, which a view into the middle of a line doesn't have.
        std::string v(opt.substr(9));
        char* end = nullptr;
        line.dissolve = v.empty() ? -1.0 : std::strtod(v.c_str(), &end);
        // All of the text must have been read as the number. The range test is written as a
        // negation so that "nan", which fails both comparisons, is refused too. For an empty value
        // `end` is still null, and that differs from the end of v.
        if (end != v.c_str() + v.size() || !(line.dissolve >= 0.0 && line.dissolve <= 1.0)) return false;
      } else {
        return false;
      }
    }
    return true;
  }
  if (verb == "end" && n == 1) {
    line.kind = Line::Kind::End;
    return int_in(w[3], 0, 255, line.exit_code);
  }
  return false;
}

}  // namespace

// ---- writing ------------------------------------------------------------------------------

std::string header_text(const Header& h, bool embed) {
  // The order matters to parse: the format comes on the first line, and an embed line has to
  // follow the file line it belongs to.
  std::string out = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  out += "version " + escape(h.version) + "\n";
  out += "clock " + clock_text(h.start_tod) + "\n";
  out += "args";
  for (const std::string& a : h.args) out += " " + escape(a);
  out += "\n";
  out += std::string("mouse ") + (h.mouse ? "yes" : "no") + "\n";
  out += std::string("vga ") + (h.vga ? "yes" : "no") + "\n";
  out += std::string("watched ") + (h.watched ? "yes" : "no") + "\n";
  out += std::string("keyboard-pointer ") + (h.keyboard_pointer ? "yes" : "no") + "\n";
  out += std::string("speech ") + (h.speech ? "yes" : "no") + "\n";
  for (const FileEntry& f : h.files) {
    out += "file " + escape(f.name) + " " + std::to_string(f.size) + " " + hex64(f.hash) + "\n";
    // The bytes come from the entry whether or not its `embedded` flag is set; that flag is for
    // entries read back by parse.
    if (embed && !is_library(f.name)) out += "embed " + escape(f.name) + " " + base64(f.bytes) + "\n";
  }
  return out;
}

std::string line_text(const Line& line, int buttons_before) {
  std::string out = std::to_string(line.dt_us) + " " + std::to_string(line.polls) + " ";
  const HostEvent& e = line.event;
  switch (line.kind) {
    case Line::Kind::Time:
      out += "time";
      break;
    case Line::Kind::Shot: {
      out += "shot " + escape(line.shot);
      // A finished dissolve is the default on reading and needs no word.
      if (line.dissolve < 1.0) {
        // Seventeen digits give the same double back.
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", line.dissolve);
        out += " dissolve=" + std::string(text);
      }
      if (!line.blink_on) out += " blink=off";
      break;
    }
    case Line::Kind::End:
      out += "end " + std::to_string(line.exit_code);
      break;
    case Line::Kind::Event:
      switch (e.type) {
        case HostEvent::Type::Key:
          out += "key " + key_name(e.key);
          break;
        case HostEvent::Type::MouseMove:
          out += "move " + std::to_string(e.x) + " " + std::to_string(e.y);
          break;
        case HostEvent::Type::MouseButton: {
          // The bits that differ from before. From 1 to 3 the result is 2, written "down right";
          // from 3 to 0 it is 3, and from 1 to 1 it is 0, and neither names a single button, so
          // the whole state is written instead.
          int changed = (e.buttons ^ buttons_before) & 3;
          if (changed == 1 || changed == 2)
            out += std::string(e.buttons & changed ? "down " : "up ") + button_name(changed);
          else out += "buttons " + std::to_string(e.buttons & 3);
          break;
        }
        case HostEvent::Type::Quit:
          out += e.x == 0 ? std::string("close") : "close " + std::to_string(e.x);
          break;
        case HostEvent::Type::None:
          // An event of no type still carries its clock step and poll count; written as time, the
          // line keeps both.
          out += "time";
          break;
      }
      break;
  }
  return out + "\n";
}

// ---- reading ------------------------------------------------------------------------------

bool parse(std::string_view text, std::string_view program_version, Recording& out, std::string& error) {
  // Starts from an empty recording. When parse fails later, `out` keeps what was read up to that
  // point, so it is of use only after true.
  out = Recording{};
  auto fail = [&](int number, const std::string& why) {
    error = "recording line " + std::to_string(number) + ": " + why;
    return false;
  };
  if (text.substr(0, kMagic.size()) != kMagic) {
    error = "this is not a ZANTOR recording (it does not begin with \"" + std::string(kMagic) + "\")";
    return false;
  }
  bool version_seen = false, clock_seen = false, body = false;
  int buttons = 0;
  int line_no = 0;
  size_t at = 0;
  while (at < text.size()) {
    ++line_no;
    size_t nl = text.find('\n', at);
    // A line counts only with its newline, so a last line that was half written is refused rather
    // than read as a shorter one.
    if (nl == std::string_view::npos) return fail(line_no, "cut short (the recording ends in the middle of this line)");
    std::string_view raw = text.substr(at, nl - at);
    // Moved on before the `continue`s below, which would otherwise read the same line for ever.
    at = nl + 1;
    // Accepts a file whose line ends were turned into CR LF.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Empty lines and # lines are skipped but still counted, so the numbers in messages match the
    // file.
    if (raw.empty() || raw[0] == '#') continue;
    std::vector<std::string_view> w = split(raw);
    std::string shown(raw.substr(0, 60));
    if (line_no == 1) {
      uint64_t format = 0;
      // The test at the top looked at the beginning of the text only; here the first word must be
      // the whole magic and a number must follow it.
      if (w.size() != 2 || w[0] != kMagic || !number(w[1], 1000000, format))
        return fail(line_no, "cannot read \"" + shown + "\"");
      if (format != kFormat)
        return fail(line_no, "recording format " + std::string(w[1]) + " is not one this ZANTOR (" +
                                 std::string(program_version) + ") can replay");
      continue;
    }
    if (!body && w[0] == "version" && w.size() == 2) {
      std::string v;
      if (!unescape(w[1], v)) return fail(line_no, "cannot read \"" + shown + "\"");
      // Has to be the very same text; a near version is refused too.
      if (v != program_version)
        return fail(line_no, "this recording was made by ZANTOR " + v + "; this is ZANTOR " +
                                 std::string(program_version) + ", which replays only its own");
      out.header.version = v;
      version_seen = true;
    } else if (!body && w[0] == "clock" && w.size() == 2) {
      if (!parse_clock(w[1], out.header.start_tod)) return fail(line_no, "cannot read \"" + shown + "\"");
      clock_seen = true;
    } else if (!body && w[0] == "args") {
      for (size_t i = 1; i < w.size(); ++i) {
        std::string a;
        if (!unescape(w[i], a)) return fail(line_no, "cannot read \"" + shown + "\"");
        out.header.args.push_back(a);
      }
    } else if (bool* flag = body ? nullptr : switch_of(out.header, w)) {
      *flag = w[1] == "yes";
    } else if (!body && w[0] == "file" && w.size() == 4) {
      FileEntry f;
      if (!unescape(w[1], f.name) || f.name.empty() || f.name.find('/') != std::string::npos ||
          !number(w[2], kMaxNumber, f.size) || !parse_hex64(w[3], f.hash))
        return fail(line_no, "cannot read \"" + shown + "\"");
      out.header.files.push_back(std::move(f));
    } else if (!body && w[0] == "embed" && w.size() == 3) {
      std::string name;
      if (!unescape(w[1], name)) return fail(line_no, "cannot read \"" + shown + "\"");
      auto it = std::find_if(out.header.files.begin(), out.header.files.end(),
                             [&](const FileEntry& f) { return f.name == name; });
      // Refuses a second embed line for the same file as well as one without a file line before
      // it.
      if (it == out.header.files.end() || it->embedded)
        return fail(line_no, "the embedded " + name + " has no file line before it");
      if (!unbase64(w[2], it->bytes)) return fail(line_no, "the embedded " + name + " is not base64");
      // Size and hash both come from the file line, so damage to the base64 text shows here,
      // before install_embedded can write the bytes out.
      if (it->bytes.size() != it->size || dos::fnv1a64(it->bytes.data(), it->bytes.size()) != it->hash)
        return fail(line_no, "the embedded " + name + " is not the file its file line names (changed by hand?)");
      it->embedded = true;
    } else if (!w.empty() && w[0][0] >= '0' && w[0][0] <= '9') {
      if (!version_seen || !clock_seen) return fail(line_no, "the recording's header has no version or clock line");
      if (out.ended) return fail(line_no, "a line after the end");
      // From here on the header's words are no longer recognised: each header branch asks for
      // !body, so such a line ends in the error at the bottom.
      body = true;
      Line line;
      line.number = line_no;
      // The word count must be tested first, as the calls after it read the first three words.
      if (w.size() < 3 || !number(w[0], kMaxNumber, line.dt_us) || !number(w[1], kMaxNumber, line.polls) ||
          !parse_step(w, line, buttons))
        return fail(line_no, "cannot read \"" + shown + "\"");
      if (line.kind == Line::Kind::End) out.ended = true;
      out.lines.push_back(std::move(line));
    } else {
      return fail(line_no, "cannot read \"" + shown + "\"");
    }
  }
  // The same test as at the first body line, for a recording that has none. A missing end line is
  // no error: `ended` just stays false.
  if (!version_seen || !clock_seen) {
    error = "the recording's header has no version or clock line";
    return false;
  }
  return true;
}

// ---- the game folder ------------------------------------------------------------------------

std::vector<FileEntry> snapshot_folder(const std::string& folder) {
  std::vector<FileEntry> files;
  for (const std::string& name : dos::file_names(folder)) {
    if (!is_game_file(name)) continue;
    FileEntry f;
    f.name = name;
    // A file that can't be read is left out, so check_folder will call it missing if the recording
    // names it.
    if (!dos::read_whole(folder + "/" + name, f.bytes)) continue;
    f.size = f.bytes.size();
    f.hash = dos::fnv1a64(f.bytes.data(), f.bytes.size());
    files.push_back(std::move(f));
  }
  return files;
}

bool install_embedded(const std::string& folder, const std::vector<FileEntry>& files, std::string& error) {
  // Listed once, before anything is written. A file already there under the same name is left
  // alone even if its bytes differ; telling that is check_folder's part.
  std::vector<std::string> present = dos::file_names(folder);
  for (const FileEntry& f : files) {
    if (!f.embedded || std::find(present.begin(), present.end(), f.name) != present.end()) continue;
    dos::File out;
    std::string path = folder + "/" + f.name;
    // The write is tried only once the file could be created. The first failure ends the loop, and
    // files written before it stay in the folder.
    if (out.create(path) != dos::kOk || out.write(f.bytes.data(), f.bytes.size()) != dos::kOk) {
      error = "cannot write the recording's " + f.name + " into " + folder;
      return false;
    }
  }
  return true;
}

bool check_folder(const std::string& folder, const std::vector<FileEntry>& files, std::string& error) {
  // Compared in both directions: first each recorded file against the folder, then each file of
  // the folder against the recording. Files that is_game_file doesn't accept aren't in the
  // snapshot, so extra ones of other kinds pass unnoticed.
  std::vector<FileEntry> now = snapshot_folder(folder);
  for (const FileEntry& f : files) {
    // Names are compared exactly, so a file whose name changed case counts as missing.
    auto it = std::find_if(now.begin(), now.end(), [&](const FileEntry& n) { return n.name == f.name; });
    if (it == now.end()) {
      error = f.name + " is missing from " + folder + " (the recording needs it, " + std::to_string(f.size) +
              " bytes, hash " + hex64(f.hash) + ")";
      return false;
    }
    if (it->size != f.size || it->hash != f.hash) {
      error = f.name + " in " + folder + " is not the one recorded: it has " + std::to_string(it->size) +
              " bytes, hash " + hex64(it->hash) + "; the recording needs " + std::to_string(f.size) + " bytes, hash " +
              hex64(f.hash);
      return false;
    }
  }
  for (const FileEntry& n : now) {
    auto it = std::find_if(files.begin(), files.end(), [&](const FileEntry& f) { return f.name == n.name; });
    if (it == files.end()) {
      error = n.name + " is in " + folder + " but was not there when the recording was made";
      return false;
    }
  }
  return true;
}

}  // namespace kit::record
