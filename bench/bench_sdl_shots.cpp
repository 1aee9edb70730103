// Writing a screenshot: the PNG encoder with its own deflate on the real
// main menu (the headless program's shot of it, 320x200, as F12 saves it)
// and on the same menu as a 1280x960 window shows it (--shots shown, sharp
// scaling: thousands of colours, true colour), beside zlib's compress2 at
// levels 6 and 9 on the same encoder's raw rows as the peer. Counters give
// the bytes written.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sdl/scaler.h"
#include "resources/deflate.h"
#include "resources/png.h"
#include "support/png_file.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;
};

// The main menu as the program shows it, shot by the headless program.
const Frame& menu() {
  static const Frame frame = [] {
    Frame f;
    fs::path dir = fs::temp_directory_path() / "zantor-bench-shots";
    fs::create_directories(dir);
    for (const char* lib : {"PCXLIB2.FGI", "FONTLIB2.FGI"})
      fs::copy_file(fs::path(ZANTOR_BUILD_DIR) / "data" / lib, dir / lib, fs::copy_options::overwrite_existing);
    std::ofstream(dir / "s.txt") << "shot menu.png\n";
    std::string cmd = "cd '" + dir.string() + "' && ZANTOR_BACKEND=headless ZANTOR_HOME=. ZANTOR_DATA=. " +
                      "XDG_CONFIG_HOME=./c ZANTOR_SCRIPT=s.txt '" + ZANTOR_BIN + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) < 0) std::abort();
    std::ifstream in(dir / "menu.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    RgbImage image;
    std::string error;
    if (!png_file::read(bytes.str(), image, error)) {
      std::fprintf(stderr, "bench_sdl_shots: no menu shot: %s\n", error.c_str());
      std::abort();
    }
    f.w = image.width;
    f.h = image.height;
    f.argb = image.argb;
    fs::remove_all(dir);
    return f;
  }();
  return frame;
}

const Frame& shown() {
  static const Frame frame = [] {
    Frame f;
    f.w = 1280;
    f.h = 960;
    f.argb.resize(size_t(f.w) * size_t(f.h));
    kit::sdl::Scaler scaler;
    scaler.configure(menu().w, menu().h, f.w, f.h, kit::sdl::ScaleMode::Sharp);
    scaler.scale(menu().argb.data(), f.argb.data(), f.w, kit::sdl::Rect{0, 0, menu().w, menu().h});
    return f;
  }();
  return frame;
}

const Frame& frame(int which) { return which == 0 ? menu() : shown(); }

void BM_EncodePng(benchmark::State& state) {
  const Frame& f = frame(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> png = resources::encode_png(f.argb.data(), f.w, f.h);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(state.range(0) == 0 ? "menu 320x200" : "menu shown 1280x960");
}
BENCHMARK(BM_EncodePng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The rows as the encoder deflates them: the IDAT's inflated bytes.
std::vector<uint8_t> raw_rows(const Frame& f) {
  std::vector<uint8_t> png = resources::encode_png(f.argb.data(), f.w, f.h), z;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t len = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT")
      z.insert(z.end(), png.begin() + long(at) + 8, png.begin() + long(at) + 8 + long(len));
    at += 12 + len;
  }
  std::vector<uint8_t> raw(size_t(f.w) * size_t(f.h) * 3 + size_t(f.h));
  uLongf n = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &n, z.data(), static_cast<uLong>(z.size())) != Z_OK) std::abort();
  raw.resize(n);
  return raw;
}

void BM_Deflate(benchmark::State& state) {
  std::vector<uint8_t> raw = raw_rows(frame(static_cast<int>(state.range(0))));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> z = resources::zlib_compress(raw.data(), raw.size());
    bytes = z.size();
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Deflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ZlibPeer(benchmark::State& state) {
  std::vector<uint8_t> raw = raw_rows(frame(static_cast<int>(state.range(0))));
  std::vector<uint8_t> z(compressBound(static_cast<uLong>(raw.size())));
  uLongf n = 0;
  for (auto _ : state) {
    n = static_cast<uLongf>(z.size());
    compress2(z.data(), &n, raw.data(), static_cast<uLong>(raw.size()), static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["bytes"] = static_cast<double>(n);
}
BENCHMARK(BM_ZlibPeer)->Args({0, 6})->Args({0, 9})->Args({1, 6})->Args({1, 9})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
