// The recording's text: each kind of line read into what the game takes
// (the expected events written from the format's own words), the buttons
// carried from line to line, lines written the way they are read, and the
// keys named as the script names them.
#include <gtest/gtest.h>

#include "kit/headless/headless_backend.h"
#include "kit/record/recording.h"

namespace {

using kit::HostEvent;
using kit::HostKey;
using kit::record::Line;

const std::string kHeader = "zantor-recording 1\nversion 9.9\nclock 07:05:03.02\nargs N\nmouse no\nvga yes\n";

// A function that returns a value cannot use ASSERT, so a failed parse is reported and the test
// goes on with whatever r holds. Callers therefore assert the number of lines before indexing
// them.
kit::record::Recording read(const std::string& body) {
  kit::record::Recording r;
  std::string error;
  EXPECT_TRUE(kit::record::parse(kHeader + body, "9.9", r, error)) << error;
  return r;
}

TEST(RecordingText, TheHeaderGivesWhatTheRunDependedOn) {
  kit::record::Recording r = read("");
  // The clock is held in hundredths of a second since midnight: 07:05:03.02 is 425 minutes, then
  // 25503 seconds, then 2550302.
  EXPECT_EQ(r.header.start_tod, ((7 * 60 + 5) * 60 + 3) * 100 + 2);
  EXPECT_EQ(r.header.args, std::vector<std::string>{"N"});
  EXPECT_FALSE(r.header.mouse);
  EXPECT_TRUE(r.header.vga);
  // A recording without an end line still parses; ended stays false to tell the two apart.
  EXPECT_FALSE(r.ended);
}

TEST(RecordingText, EachLineIsTheInputOrStepItNames) {
  struct Case {
    const char* line;
    Line::Kind kind;
    HostEvent::Type type;
    uint8_t ch, ext;
    bool shift;
    // For a close line x holds the number after the word, so "close 3" gives 3 and a bare "close"
    // gives 0. The buttons are a mask, left 1 and right 2, so 3 means both.
    int x, y, buttons;
  };
  using K = Line::Kind;
  using T = HostEvent::Type;
  // The lines share the prefix "5 2", which is why the loop can check dt_us and polls against
  // constants. A capital reads as the small letter with shift, and a numeric key is ch:ext with an
  // optional s for shift.
  const Case cases[] = {
      {"5 2 key a", K::Event, T::Key, 'a', 0, false, 0, 0, 0},
      {"5 2 key A", K::Event, T::Key, 'a', 0, true, 0, 0, 0},
      {"5 2 key Esc", K::Event, T::Key, 27, 0, false, 0, 0, 0},
      {"5 2 key F10", K::Event, T::Key, 0, 68, false, 0, 0, 0},
      {"5 2 key 0:15", K::Event, T::Key, 0, 15, false, 0, 0, 0},
      {"5 2 key 1:0:s", K::Event, T::Key, 1, 0, true, 0, 0, 0},
      {"5 2 move 319 199", K::Event, T::MouseMove, 0, 0, false, 319, 199, 0},
      {"5 2 down right", K::Event, T::MouseButton, 0, 0, false, 0, 0, 2},
      {"5 2 buttons 3", K::Event, T::MouseButton, 0, 0, false, 0, 0, 3},
      {"5 2 close", K::Event, T::Quit, 0, 0, false, 0, 0, 0},
      {"5 2 close 3", K::Event, T::Quit, 0, 0, false, 3, 0, 0},
      {"5 2 time", K::Time, T::None, 0, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh recording per case starts with no button held, so "down right" gives 2 whatever case
    // ran before it.
    kit::record::Recording r = read(std::string(c.line) + "\n");
    ASSERT_EQ(r.lines.size(), 1u);
    const Line& l = r.lines[0];
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.dt_us, 5u);
    EXPECT_EQ(l.polls, 2u);
    if (c.kind != K::Event) continue;
    EXPECT_EQ(l.event.type, c.type);
    EXPECT_EQ(l.event.key.ch, c.ch);
    EXPECT_EQ(l.event.key.ext, c.ext);
    EXPECT_EQ(l.event.key.shift, c.shift);
    EXPECT_EQ(l.event.x, c.x);
    if (c.type == T::MouseMove) {
      EXPECT_EQ(l.event.y, c.y);
    }
    EXPECT_EQ(l.event.buttons, c.buttons);
  }
}

TEST(RecordingText, DownAndUpChangeTheButtonsHeldBefore) {
  // The mask goes 0, 1, 3, 2, 0: a press adds its bit, a release takes away only its own.
  kit::record::Recording r = read("0 1 down left\n0 1 down right\n0 1 up left\n0 1 up right\n");
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0].event.buttons, 1);
  EXPECT_EQ(r.lines[1].event.buttons, 3);
  EXPECT_EQ(r.lines[2].event.buttons, 2);
  EXPECT_EQ(r.lines[3].event.buttons, 0);
}

TEST(RecordingText, ShotsAndTheEnd) {
  // The first shot has no options and so shows the defaults. 0.25 is exact in binary, which lets
  // the parsed value be compared with plain equality.
  kit::record::Recording r = read("1 1 shot a.png\n1 1 shot b.png dissolve=0.25 blink=off\n0 0 end 1\n");
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0].shot, "a.png");
  EXPECT_EQ(r.lines[0].dissolve, 1.0);
  EXPECT_TRUE(r.lines[0].blink_on);
  EXPECT_EQ(r.lines[1].dissolve, 0.25);
  EXPECT_FALSE(r.lines[1].blink_on);
  EXPECT_EQ(r.lines[2].kind, Line::Kind::End);
  EXPECT_EQ(r.lines[2].exit_code, 1);
  EXPECT_TRUE(r.ended);
}

TEST(RecordingText, LinesAreWrittenAsTheyAreRead) {
  // Only spellings the writer itself chooses can stand here. For example, "buttons 1" yields the
  // same mask as "down left" but would come back as the latter.
  const char* lines[] = {"0 1 key a",     "12 3 key A", "0 1 key Enter", "0 1 key 0:94",   "7 0 move 3 4",
                         "0 1 down left", "0 1 time",   "9 9 close",     "1 2 shot x.png", "1 2 shot y.png blink=off",
                         "0 0 end 0"};
  for (const char* text : lines) {
    SCOPED_TRACE(text);
    kit::record::Recording r = read(std::string(text) + "\n");
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(kit::record::line_text(r.lines[0], 0), std::string(text) + "\n");
  }
}

TEST(RecordingText, WhatCantBeReadIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {kHeader + "0 1 key\n", "line 7: cannot read"},
      {kHeader + "0 1 move 10\n", "line 7: cannot read"},
      {kHeader + "0 1 move -1 10\n", "line 7: cannot read"},
      {kHeader + "0 1 down middle\n", "line 7: cannot read"},
      {kHeader + "0 1 buttons 4\n", "line 7: cannot read"},
      {kHeader + "x 1 key a\n", "line 7: cannot read"},
      {kHeader + "0 1 shot ../x.png\n", "line 7: cannot read"},
      {kHeader + "0 1 shot x.png dissolve=2\n", "line 7: cannot read"},
      {kHeader + "0 1 jump\n", "line 7: cannot read"},
      {kHeader + "0 1 key a", "line 7: cut short"},
      {kHeader + "0 0 end 0\n0 1 key a\n", "line 8: a line after the end"},
      {kHeader + "colour red\n", "line 7: cannot read"},
      {"zantor-recording 1\nclock 07:05:03.02\n0 1 key a\n", "no version or clock"},
      {"zantor-recording 1\nversion 1.0\n", "made by ZANTOR 1.0; this is ZANTOR 9.9"},
      {"zantor-recording 2\n", "recording format 2"},
      {"zantor-recording 1\nversion 9.9\nclock 25:00:00.00\n", "line 3: cannot read"},
      {"zantor-recording 1\nversion 9.9\nclock 07:05:03.02\nfile A.WRD 3 00\n", "line 4: cannot read"},
      {"zantor-recording 1\nversion 9.9\nclock 07:05:03.02\nembed A.WRD AAAA\n", "no file line before it"},
      {"zantor-recording 1\nversion 9.9\nclock 07:05:03.02\nfile A.WRD 3 0000000000000000\nembed A.WRD A$AA\n",
       "is not base64"},
      {"key a\n", "not a ZANTOR recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kit::record::Recording r;
    std::string error;
    EXPECT_FALSE(kit::record::parse(c.text, "9.9", r, error));
    // Only a part of the message is compared, so the wording around it may change.
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

TEST(RecordingText, AnEmbeddedFileComesBackByteForByte) {
  kit::record::Header h;
  h.version = "9.9";
  kit::record::FileEntry f;
  f.name = "MY WORDS.WRD";  // a blank in a name is kept
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  f.bytes = std::string("\x00\x01\xff\x80zz", 6);
  f.size = f.bytes.size();
  // FNV-1a of the six bytes, worked out by hand from the offset basis and prime.
  uint64_t hash = 14695981039346656037ull;
  // The bytes must be taken as unsigned: a signed 0xff would widen to 64 set bits and spoil the
  // hash. The product wraps modulo 2^64, as FNV-1a needs.
  for (unsigned char c : f.bytes) hash = (hash ^ c) * 1099511628211ull;
  f.hash = hash;
  h.files.push_back(f);
  std::string text = kit::record::header_text(h, true);
  // Blanks separate the fields of a line, so the one in the name is written as %20 to keep the
  // name a single field.
  EXPECT_NE(text.find("file MY%20WORDS.WRD 6 "), std::string::npos) << text;
  kit::record::Recording r;
  std::string error;
  ASSERT_TRUE(kit::record::parse(text, "9.9", r, error)) << error;
  ASSERT_EQ(r.header.files.size(), 1u);
  EXPECT_TRUE(r.header.files[0].embedded);
  EXPECT_EQ(r.header.files[0].name, "MY WORDS.WRD");
  EXPECT_EQ(r.header.files[0].bytes, f.bytes);
}

TEST(ScriptKeys, EveryKeystrokeHasANameThatReadsBack) {
  // The last two keys differ only in caps lock, so their names must differ too. Likewise '1' with
  // shift is not the same key as '!' without it.
  const HostKey keys[] = {{'a', 0, false}, {'a', 0, true}, {'!', 0, false}, {27, 0, false}, {0, 59, false},
                          {0, 15, false},  {'1', 0, true}, {200, 0, false}, {0, 0, false},  {0, 0, false, true}};
  for (const HostKey& k : keys) {
    std::string name = kit::key_name(k);
    SCOPED_TRACE(name);
    HostKey back;
    ASSERT_TRUE(kit::parse_key(name, back));
    EXPECT_EQ(back.ch, k.ch);
    EXPECT_EQ(back.ext, k.ext);
    EXPECT_EQ(back.shift, k.shift);
    EXPECT_EQ(back.caps_lock, k.caps_lock);
  }
  HostKey k;
  // 256 does not fit the 8-bit ch; cut down to a byte it would pass for 0:0.
  EXPECT_FALSE(kit::parse_key("256:0", k));
  EXPECT_FALSE(kit::parse_key("1:2:x", k));
  EXPECT_FALSE(kit::parse_key("NoSuchKey", k));
}

}  // namespace
