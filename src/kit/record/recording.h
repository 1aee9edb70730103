// A recording of a session: everything the run depended on (the program's
// version, the time of day at start, the game's arguments, the PC's mouse
// and VGA, the game folder's files as they were) and, in order, every
// input the program took and every time its clock moved on by itself, at
// the very poll where it happened. Text, one item a line, in the words of
// the headless script (key, move, down, up, shot); README "Recording a
// session" documents it.
//
// The lines of the body are "<us> <polls> <step>": the clock moved on by
// <us> microseconds of the host's own waiting since the last line (the
// waits the program asked for replay by themselves), and the step belongs
// to the <polls>-th call of the backend's poll_event since the last line
// (0: the same call). A `time` step stands where the program read a clock
// that had moved on; inputs and shots stand at polls.
//
// This file only reads and writes the text; it never touches the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"

namespace kit::record {

constexpr int kFormat = 1;
constexpr std::string_view kMagic = "zantor-recording";

// A file of the game folder as the recorded run found it at its start.
struct FileEntry {
  std::string name;
  uint64_t size = 0;
  uint64_t hash = 0;      // dos::fnv1a64 of its bytes
  bool embedded = false;  // `bytes` holds it
  std::string bytes;
};

struct Header {
  std::string version;
  int64_t start_tod = 0;  // hundredths of a second since midnight
  std::vector<std::string> args;
  bool mouse = true;
  bool vga = true;
  bool watched = true;  // a person looks at the screen (a window, a page)
  // The aids that take keys in the kit and the game's shared layer: the
  // keyboard pointer (keys to the pointer's moves) and speech (F8, F9).
  bool keyboard_pointer = false;
  bool speech = false;
  std::vector<FileEntry> files;
};

struct Line {
  enum class Kind : uint8_t { Time, Event, Shot, End };
  Kind kind = Kind::Time;
  uint64_t dt_us = 0;
  uint64_t polls = 0;
  HostEvent event;        // Event: a key, a move, the buttons, a close
  std::string shot;       // Shot: the file's name
  double dissolve = 1.0;  // Shot: as the window showed it
  bool blink_on = true;
  int exit_code = 0;  // End
  int number = 0;     // its line in the file, for messages
};

struct Recording {
  Header header;
  std::vector<Line> lines;
  bool ended = false;  // an `end` line closes it (a killed run has none)
};

// The text of the header, the files embedded where `embed` says so.
std::string header_text(const Header& header, bool embed);
// One line of the body, with its newline. `buttons_before` (the buttons
// held before a buttons event) lets a single press or release be written
// as the script's down/up.
std::string line_text(const Line& line, int buttons_before);

// Reads a whole recording. False with `error` saying plainly what is wrong
// and where: not a recording, another format or version (named), a line
// cut short or one that can't be read.
bool parse(std::string_view text, std::string_view program_version, Recording& out, std::string& error);

// The game folder's files a run depends on: the word files (*.WRD), the
// score cards (*.SCO) and the two libraries, any case, with their sizes,
// hashes and bytes.
std::vector<FileEntry> snapshot_folder(const std::string& folder);

// Whether the folder holds exactly the recorded files, byte for byte
// (embedded ones missing are written first when `install` is set). False
// with `error` naming the first file that differs, is missing, or is
// there and was not.
bool check_folder(const std::string& folder, const std::vector<FileEntry>& files, std::string& error);
// Writes the embedded files that are missing from `folder`.
bool install_embedded(const std::string& folder, const std::vector<FileEntry>& files, std::string& error);

}  // namespace kit::record
