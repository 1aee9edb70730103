// Placeholder until the window lands.
#include "kit/sdl/sdl_backend.h"

namespace kit {

std::unique_ptr<Backend> make_sdl_backend(int64_t, std::string& error) {
  error = "the SDL window is not built yet; run with ZANTOR_BACKEND=headless";
  return nullptr;
}

}  // namespace kit
