// The resource builder's work: read the sources in assets/ (font glyph
// grids, help texts), have the picture programs draw every picture and
// sprite, and put them into the game's two library files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art.h"
#include "fontc/font_source.h"

namespace resbuild {

// The font library's entries, in library order.
inline const std::vector<std::string> kFontNames = {"BLOCK05", "CLASIC08", "CLASIC12", "TRADIT08"};

// The help pages and the text file of each (assets/help/<stem>.txt).
struct Help_Page {
  const char* entry;
  const char* stem;
};
inline const std::vector<Help_Page> kHelpPages = {
    {"MAINHLP.PCX", "mainhlp"}, {"MAINHLP2.PCX", "mainhlp2"}, {"CONFHLP.PCX", "confhlp"}, {"CONFHLP2.PCX", "confhlp2"},
    {"EDITHLP.PCX", "edithlp"}, {"EDITHLP2.PCX", "edithlp2"}, {"PLAYHLP.PCX", "playhlp"}, {"PLAYHLP2.PCX", "playhlp2"}};

struct Sources {
  std::vector<std::unique_ptr<fontc::FontSource>> fonts;  // in kFontNames order
  art::Fonts art_fonts;
  art::Help_Texts help;
};

// Reads the four fonts and the eight help texts under `assets`. A missing
// or broken font is an error; a help text that is missing is reported in
// `warnings` and its page drawn with a notice instead.
bool load_sources(const std::string& assets, Sources& sources, std::string& error, std::vector<std::string>& warnings);

// Parses a help text: the first line is the title, the rest body lines.
art::Help_Text parse_help_text(const std::string& text);

// The library files' bytes.
std::vector<uint8_t> picture_library(const std::vector<art::Entry>& entries);
std::vector<uint8_t> font_library(const Sources& sources);

// The faces the pictures draw, one a line, fields split by tabs:
//   entry  id  left right top bottom  plate|glyph  label  centred-y  edge colours
// `label` is the label's colour or -1; `centred-y` 1 or 0; the edge colours
// are a plate's rim or a letter's ink, separated by blanks.
std::string faces_text(const std::vector<art::Entry>& entries);

// Whether a sprite goes as packed runs (type 3: every colour below 16).
bool packs(const art::Image& image);

}  // namespace resbuild
