// Picture decoding and library lookup, against the peers in the same run:
// our PCX and GIF decode-and-draw from memory, SDL2_image's PCX and GIF
// loaders and giflib's DGifSlurp on the same bytes, and a memcpy of one
// 64,000-byte page as the floor. Three 320x200 pictures made here: flat (a
// gradient by rows with 2% noise), typical (a diagonal gradient with 10%
// random pixels) and noisy (every pixel random). Before timing, every
// decoder's pixels are checked against the original. After the run the
// ratios to the peers are printed.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kit/headless/headless_backend.h"
#include "kit/kit.h"
#include "kit/machine.h"
#include "resources/byte_source.h"
#include "resources/canvas.h"
#include "resources/gif.h"
#include "resources/library.h"
#include "resources/pcx.h"
#include "resources/writers.h"

#if ZANTOR_BENCH_PEERS
#include <SDL.h>
#include <SDL_image.h>
#include <gif_lib.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kW = 320, kH = 200;

// The same picture three times: raw palette indices, one byte a pixel, and the PCX and GIF files
// encoded from them.
struct Picture {
  const char* name;
  Bytes pixels, pcx, gif;
};

Bytes make_pixels(int kind) {
  // A fixed seed for each kind gives the same pixels on every run, so timings from different runs
  // are of the same data.
  std::mt19937 rng(1234 + static_cast<unsigned>(kind));
  Bytes p(kW * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      uint8_t v = 0;
      switch (kind) {
        case 0:  // flat: a gradient by rows, 2% noise
          // One draw decides whether the pixel is noise and a second gives its value. The gradient
          // needs no clamp: the last row gives 199 * 256 / 200 = 254.
          v = rng() % 100 < 2 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>(y * 256 / kH);
          break;
        case 1:  // typical: a diagonal gradient, 10% random pixels
          // The far corner gives (319 + 199) * 256 / 520 = 255, the top of the byte's range.
          v = rng() % 100 < 10 ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>((x + y) * 256 / (kW + kH));
          break;
        default:  // noisy
          v = static_cast<uint8_t>(rng());
      }
      p[static_cast<size_t>(y * kW + x)] = v;
    }
  }
  return p;
}

std::vector<Picture>& pictures() {
  // Built on the first call and kept for the whole run. main makes that call through
  // check_decoders, so the encoding falls outside every timed loop, and the list is not changed
  // afterwards, so references into it stay good.
  static std::vector<Picture> all = [] {
    Bytes palette(768);
    // The cast wraps: i = 154 gives 256, stored as 0. The colours only need to be varied, as the
    // checks compare palette indices and not colours.
    for (int i = 0; i < 768; ++i) palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 5 / 3);
    std::vector<Picture> out;
    const char* names[3] = {"flat", "typical", "noisy"};
    for (int kind = 0; kind < 3; ++kind) {
      Picture pic{names[kind], make_pixels(kind), {}, {}};
      pic.pcx = resources::encode_pcx(pic.pixels.data(), kW, kH, 0, 0, palette.data());
      resources::GifImage image;
      // GifImage is given bare pointers into pic and palette, so both must stay in place until
      // encode_gif returns; pic is moved into the list only after that.
      image.pixels = pic.pixels.data();
      image.width = kW;
      image.height = kH;
      image.global_palette = palette.data();
      pic.gif = resources::encode_gif(image);
      out.push_back(std::move(pic));
    }
    return out;
  }();
  return all;
}

// One page and a palette to draw on.
struct Screen {
  Bytes pixels = Bytes(kW * kH, 0);
  uint8_t dac[256][3] = {};
  resources::Canvas canvas;
  Screen() {
    // The canvas points into this object's own pixels and dac. A copied Screen would still draw on
    // the page of the one it was copied from, so hand it on by reference.
    canvas.pixels = pixels.data();
    canvas.dac = dac;
  }
};

bool ours_pcx(const Bytes& file, Screen& s) {
  // A new source for every call starts the reading afresh; its small cost is part of our timing.
  resources::MemorySource source(file.data(), file.size());
  return resources::display_pcx(source, {0, static_cast<int64_t>(file.size())}, 0, s.canvas) == 0;
}
bool ours_gif(const Bytes& file, Screen& s) {
  resources::MemorySource source(file.data(), file.size());
  return resources::display_gif(source, {0, static_cast<int64_t>(file.size())}, 0, s.canvas) == 0;
}

#if ZANTOR_BENCH_PEERS
SDL_Surface* sdl_load(const Bytes& file, bool gif) {
  // SDL reads straight from the vector without copying it, so file must outlive the load. These
  // two loaders leave the stream open, hence the close here. The caller owns the surface, which is
  // null when loading failed.
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* surface = gif ? IMG_LoadGIF_RW(rw) : IMG_LoadPCX_RW(rw);
  SDL_RWclose(rw);
  return surface;
}

struct GifMemory {
  const Bytes* file;
  size_t pos;
};
int gif_read(GifFileType* g, GifByteType* out, int n) {
  auto* m = static_cast<GifMemory*>(g->UserData);
  // Near the end the count is cut to what is left: with 10 bytes remaining, a request for 16
  // copies 10, and the next one returns 0, which giflib takes as the end of its input.
  size_t k = std::min(static_cast<size_t>(n), m->file->size() - m->pos);
  std::memcpy(out, m->file->data() + m->pos, k);
  m->pos += k;
  return static_cast<int>(k);
}
// DGifSlurp's raster, or empty when giflib refused the file.
Bytes giflib_decode(const Bytes& file) {
  GifMemory memory{&file, 0};
  int error = 0;
  GifFileType* g = DGifOpen(&memory, gif_read, &error);
  Bytes out;
  // The tests run in order, so a null g never reaches DGifSlurp and the first image is touched
  // only when there is one. Its raster holds one palette index per byte, and is copied because
  // closing the file frees it.
  if (g && DGifSlurp(g) == GIF_OK && g->ImageCount > 0) {
    const SavedImage& image = g->SavedImages[0];
    out.assign(image.RasterBits, image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
  }
  if (g) DGifCloseFile(g, &error);
  return out;
}

bool same_pixels(SDL_Surface* s, const Bytes& pixels) {
  // Only an 8-bit surface can be compared, since its bytes are palette indices like the
  // original's.
  if (!s || s->w != kW || s->h != kH || s->format->BytesPerPixel != 1) return false;
  for (int y = 0; y < kH; ++y) {
    // Row by row, because SDL may pad its rows: pitch can be larger than the width.
    if (std::memcmp(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels.data() + y * kW, kW) != 0) return false;
  }
  return true;
}
#endif

// Every decoder gives back the original pixels, or the comparison is void.
bool check_decoders() {
  bool ok = true;
  for (const Picture& pic : pictures()) {
    // Two screens, both starting at zero, so a GIF decode that drew nothing can't pass on the
    // pixels the PCX decode left behind.
    Screen a, b;
    ok &= ours_pcx(pic.pcx, a) && a.pixels == pic.pixels;
    ok &= ours_gif(pic.gif, b) && b.pixels == pic.pixels;
#if ZANTOR_BENCH_PEERS
    SDL_Surface* p = sdl_load(pic.pcx, false);
    SDL_Surface* g = sdl_load(pic.gif, true);
    ok &= same_pixels(p, pic.pixels) && same_pixels(g, pic.pixels);
    // SDL_FreeSurface accepts null, so a failed load needs no test here.
    SDL_FreeSurface(p);
    SDL_FreeSurface(g);
    ok &= giflib_decode(pic.gif) == pic.pixels;
#endif
    if (!ok) std::fprintf(stderr, "decoders disagree on the %s picture\n", pic.name);
  }
  return ok;
}

void BM_Memcpy(benchmark::State& state) {
  Bytes from(kW * kH, 7), to(kW * kH);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Nothing reads the copy, so without these two calls the compiler could drop the memcpy and
    // time an empty loop.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_OursPcx(benchmark::State& state, int kind) {
  const Picture& pic = pictures()[static_cast<size_t>(kind)];
  // The page is allocated once, outside the loop, and drawn over on every pass. Results are not
  // looked at here because main has already compared this decoder's pixels with the original.
  Screen s;
  for (auto _ : state) {
    ours_pcx(pic.pcx, s);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

void BM_OursGif(benchmark::State& state, int kind) {
  const Picture& pic = pictures()[static_cast<size_t>(kind)];
  Screen s;
  for (auto _ : state) {
    ours_gif(pic.gif, s);
    benchmark::DoNotOptimize(s.pixels.data());
  }
}

#if ZANTOR_BENCH_PEERS
void BM_SdlImage(benchmark::State& state, int kind, bool gif) {
  const Picture& pic = pictures()[static_cast<size_t>(kind)];
  for (auto _ : state) {
    // The loader returns a new surface each time, so the peer's figure includes allocating and
    // freeing it, while ours draws on a page that already exists. Keep this in mind when reading
    // the ratios.
    SDL_Surface* s = sdl_load(gif ? pic.gif : pic.pcx, gif);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}

void BM_Giflib(benchmark::State& state, int kind) {
  const Picture& pic = pictures()[static_cast<size_t>(kind)];
  for (auto _ : state) {
    // Set up again on every pass, because the last one left pos at the end of the data. Opening
    // and closing are timed too, as giflib allocates its image anew for each file.
    GifMemory memory{&pic.gif, 0};
    int error = 0;
    GifFileType* g = DGifOpen(&memory, gif_read, &error);
    DGifSlurp(g);
    benchmark::DoNotOptimize(g->SavedImages);
    DGifCloseFile(g, &error);
  }
}
#endif

// A library of 40 entries of a few kilobytes each; the last one is asked for.
Bytes forty_entries() {
  std::vector<resources::LibraryEntry> entries;
  for (int i = 0; i < 40; ++i) {
    // Contents grow from 3000 bytes for PICTURE0 to 6900 for PICTURE39.
    entries.push_back({"PICTURE" + std::to_string(i) + ".PCX", resources::kEntryPcx, 0, Bytes(3000 + 100 * i, 1)});
  }
  return resources::write_library(entries);
}

void BM_LookupMemory(benchmark::State& state) {
  Bytes library = forty_entries();
  resources::MemorySource source(library.data(), library.size());
  resources::FoundEntry found;
  for (auto _ : state) {
    int r = resources::find_entry(source, static_cast<int64_t>(library.size()), "picture39.pcx", found);
    benchmark::DoNotOptimize(r);
  }
}

void BM_LookupFile(benchmark::State& state) {
  kit::HeadlessBackend backend{kit::HeadlessOptions{}};
  kit::install(backend);
  std::filesystem::path path = std::filesystem::temp_directory_path() / "zantor-bench-lookup.fgi";
  Bytes library = forty_entries();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before fgi_open reads it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(library.data()), static_cast<std::streamsize>(library.size()));
  std::string name = path.string();
  // Opened once, outside the loop, so what is timed is the lookup through an open handle.
  int16_t handle = fgi_open(PText(std::string_view(name)));
  for (auto _ : state) {
    int32_t size = fgi_filesize("PICTURE39.PCX", handle);
    benchmark::DoNotOptimize(size);
  }
  fgi_close(handle);
  kit::uninstall();
  std::filesystem::remove(path);
}

// Keeps each benchmark's time per iteration for the ratios at the end: the
// fastest of its repetitions (--benchmark_repetitions), the same rule for
// ours and the peers, so a busy moment of a shared machine counts for
// neither.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the library also reports means, medians and the like as runs; they are
      // not measurements and would spoil the minimum.
      if (run.run_type != Run::RT_Iteration) continue;
      double t = run.GetAdjustedRealTime();
      // emplace leaves an existing entry alone, so a first time is stored and a later one only
      // lowers it: 12.0 and then 11.5 keeps 11.5. The figure is in the benchmark's own unit,
      // microseconds for all those registered in main.
      auto [it, fresh] = times.emplace(run.benchmark_name(), t);
      if (!fresh) it->second = std::min(it->second, t);
    }
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

void print_ratios(const std::map<std::string, double>& t) {
  auto get = [&t](const std::string& name) {
    // A benchmark left out by a filter gives 0, and the tests below then skip its row, which also
    // keeps zero out of the divisions. The names must match those registered in main letter for
    // letter.
    auto it = t.find(name);
    return it == t.end() ? 0.0 : it->second;
  };
  std::printf("\nRatios (time of ours / time of the peer; goal in brackets)\n");
  for (const Picture& pic : pictures()) {
    std::string n = pic.name;
    double pcx = get("pcx/ours/" + n), sdl_pcx = get("pcx/sdl2_image/" + n);
    double gif = get("gif/ours/" + n), giflib = get("gif/giflib/" + n), sdl_gif = get("gif/sdl2_image/" + n);
    if (pcx > 0 && sdl_pcx > 0) {
      // The goals are only printed beside the ratio; missing one does not change the exit code.
      std::printf("%-8s PCX ours %7.1f us  SDL2_image %7.1f us: %.3f [<= %.2f]\n", pic.name, pcx, sdl_pcx,
                  pcx / sdl_pcx, n == "flat" ? 0.5 : 0.25);
    }
    if (gif > 0 && giflib > 0 && sdl_gif > 0) {
      std::printf("%-8s GIF ours %7.1f us  giflib %7.1f us: %.3f [<= %.1f]  SDL2_image %7.1f us: %.3f [<= 0.5]\n",
                  pic.name, gif, giflib, gif / giflib, n == "noisy" ? 0.5 : 1.0, sdl_gif, gif / sdl_gif);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that no time is taken from a decoder that gives wrong pixels, and so that the
  // pictures exist before the registrations use their names.
  if (!check_decoders()) return 1;
  benchmark::RegisterBenchmark("memcpy_64000", BM_Memcpy)->Unit(benchmark::kMicrosecond);
  for (int kind = 0; kind < 3; ++kind) {
    std::string n = pictures()[static_cast<size_t>(kind)].name;
    benchmark::RegisterBenchmark(("pcx/ours/" + n).c_str(), BM_OursPcx, kind)->Unit(benchmark::kMicrosecond);
#if ZANTOR_BENCH_PEERS
    benchmark::RegisterBenchmark(("pcx/sdl2_image/" + n).c_str(), BM_SdlImage, kind, false)
        ->Unit(benchmark::kMicrosecond);
#endif
    benchmark::RegisterBenchmark(("gif/ours/" + n).c_str(), BM_OursGif, kind)->Unit(benchmark::kMicrosecond);
#if ZANTOR_BENCH_PEERS
    benchmark::RegisterBenchmark(("gif/giflib/" + n).c_str(), BM_Giflib, kind)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("gif/sdl2_image/" + n).c_str(), BM_SdlImage, kind, true)
        ->Unit(benchmark::kMicrosecond);
#endif
  }
  benchmark::RegisterBenchmark("lookup_last_of_40/memory", BM_LookupMemory)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("lookup_last_of_40/fgi_filesize", BM_LookupFile)->Unit(benchmark::kMicrosecond);

  benchmark::Initialize(&argc, argv);
  // Passed in place of the default console reporter, and kept here in main because its times are
  // read after the run.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
#if ZANTOR_BENCH_PEERS
  print_ratios(reporter.times);
#endif
  return 0;
}
