// resbuild: builds the game's picture and font libraries from assets/.
//
//   resbuild [--assets DIR] [--out DIR]            writes DIR/PCXLIB2.FGI and
//                                                   DIR/FONTLIB2.FGI
//   resbuild --icons DIR     writes only the desktop icons, DIR/zantor-N.png
//       for N = 16, 32, 48, 64, 128, 256
//   resbuild --window-icon FILE  writes the window's icon, the 64-pixel one,
//       as C++ source
//   resbuild [--assets DIR] [--out DIR] --preview P  also writes P/*.png: every
//       picture and sprite as the game's readers decode them from the built
//       libraries, and a debug view of each screen with its hot spots, text
//       places, cleared fields and pointer tracks outlined
//   resbuild ... --faces FILE   also lists every face the pictures draw (see
//       build.h, faces_text), for the tests that hold them to the hot spots
//
// The defaults are the source tree's assets/ and the build's data/ folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "art.h"
#include "build.h"
#include "preview.h"
#include "resources/png.h"

#ifndef ZANTOR_ASSETS_DIR
#define ZANTOR_ASSETS_DIR "assets"
#endif
#ifndef ZANTOR_DATA_DIR
#define ZANTOR_DATA_DIR "data"
#endif

namespace {

bool write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Written beside and renamed, so a build that stops halfway never leaves
  // a cut library for the game to find.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

int usage() {
  std::fprintf(stderr,
               "usage: resbuild [--assets DIR] [--out DIR] [--preview DIR] [--faces FILE] | --icons DIR | "
               "--window-icon FILE\n");
  return 2;
}

// The icon at `size` through the pictures' own palette, clear where the art
// left it clear: size * size pixels 0xAARRGGBB.
std::vector<uint32_t> icon_argb(int size) {
  const art::Palette& pal = art::palette();
  art::Image im = art::draw_icon(size);
  std::vector<uint32_t> argb(im.pixels.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    uint8_t c = im.pixels[i];
    auto wide = [](uint8_t v) { return static_cast<uint32_t>(v * 255 / 63); };
    argb[i] = c == art::kIconClear ? 0u : 0xFF000000u | wide(pal[c][0]) << 16 | wide(pal[c][1]) << 8 | wide(pal[c][2]);
  }
  return argb;
}

// The window's own icon as C++ (src/kit/sdl/window_icon.h declares it), the
// same 64-pixel icon the desktop entry's 64x64 PNG holds.
int write_window_icon(const std::filesystem::path& file) {
  constexpr int kSize = 64;
  std::vector<uint32_t> argb = icon_argb(kSize);
  std::string out =
      "// Written by resbuild --window-icon from assets/pictures/icon.cpp.\n"
      "#include \"kit/sdl/window_icon.h\"\n\nnamespace kit::sdl {\n\nconst uint32_t kWindowIcon[kWindowIconSize * "
      "kWindowIconSize] = {\n";
  char word[16];
  for (size_t i = 0; i < argb.size(); ++i) {
    std::snprintf(word, sizeof word, "0x%08X,%c", argb[i], i % 8 == 7 ? '\n' : ' ');
    out += word;
  }
  out += "};\n\n}  // namespace kit::sdl\n";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!write_file(file, std::vector<uint8_t>(out.begin(), out.end()))) {
    std::fprintf(stderr, "resbuild: can't write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}

int write_icons(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::vector<uint32_t> argb = icon_argb(size);
    std::vector<uint8_t> png = resources::encode_png_rgba(argb.data(), size, size);
    if (!write_file(dir / ("zantor-" + std::to_string(size) + ".png"), png)) {
      std::fprintf(stderr, "resbuild: can't write the icons in %s\n", dir.string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = ZANTOR_ASSETS_DIR, out = ZANTOR_DATA_DIR, preview, faces;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--icons" && i + 1 < argc) {
      return write_icons(argv[i + 1]);
    } else if (a == "--window-icon" && i + 1 < argc) {
      return write_window_icon(argv[i + 1]);
    } else if ((a == "--assets" || a == "--out" || a == "--preview" || a == "--faces") && i + 1 < argc) {
      (a == "--assets" ? assets : a == "--out" ? out : a == "--preview" ? preview : faces) = argv[++i];
    } else if (a == "--quiet") {
      quiet = true;
    } else {
      return usage();
    }
  }
  auto started = std::chrono::steady_clock::now();

  resbuild::Sources sources;
  std::string error;
  std::vector<std::string> warnings;
  if (!resbuild::load_sources(assets, sources, error, warnings)) {
    std::fprintf(stderr, "resbuild: %s\n", error.c_str());
    return 1;
  }
  for (const auto& w : warnings) std::fprintf(stderr, "resbuild: warning: %s\n", w.c_str());

  std::vector<art::Entry> entries = art::draw_all(sources.art_fonts, sources.help);
  std::filesystem::path dir(out);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<uint8_t> pictures = resbuild::picture_library(entries);
  std::vector<uint8_t> fonts = resbuild::font_library(sources);
  if (!write_file(dir / "PCXLIB2.FGI", pictures) || !write_file(dir / "FONTLIB2.FGI", fonts)) {
    std::fprintf(stderr, "resbuild: can't write the libraries in %s\n", dir.string().c_str());
    return 1;
  }
  if (!faces.empty()) {
    std::string list = resbuild::faces_text(entries);
    std::filesystem::path path(faces);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!write_file(path, std::vector<uint8_t>(list.begin(), list.end()))) {
      std::fprintf(stderr, "resbuild: can't write %s\n", faces.c_str());
      return 1;
    }
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (!quiet)
    std::printf("resbuild: %zu pictures and sprites (%zu bytes), %zu fonts (%zu bytes) in %.0f ms\n", entries.size(),
                pictures.size(), sources.fonts.size(), fonts.size(), ms);

  if (!preview.empty()) {
    int written = 0;
    if (!resbuild::write_previews(dir.string(), preview, entries, written, error)) {
      std::fprintf(stderr, "resbuild: preview: %s\n", error.c_str());
      return 1;
    }
    std::printf("resbuild: %d preview images in %s\n", written, preview.c_str());
  }
  return 0;
}
