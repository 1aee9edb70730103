// The builder's preview: PNGs of every picture and sprite, decoded from the
// built libraries by the game's own format readers, and a debug view of
// each screen with the game's texts drawn in its fonts at their places and
// its hot spots, cleared fields and pointer tracks outlined (from
// shared/Layout.h), enlarged three times.
#pragma once

#include <string>
#include <vector>

#include "art.h"

namespace resbuild {

// Reads PCXLIB2.FGI and FONTLIB2.FGI from `data_dir` and writes the PNGs
// into `out_dir`. `written` counts the files.
bool write_previews(const std::string& data_dir, const std::string& out_dir, const std::vector<art::Entry>& entries,
                    int& written, std::string& error);

}  // namespace resbuild
