// Chooses and builds the backend from the environment (ZANTOR_BACKEND and
// the headless settings); only the program's entry calls it.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace kit {

// nullptr with `error` set when the chosen backend can't start.
std::unique_ptr<Backend> make_backend_from_environment(std::string& error);

// Reads "HH:MM:SS.hh" (the hundredths optional) into hundredths since
// midnight; false when it isn't such a time.
bool parse_clock(const std::string& text, int64_t& hundredths);

}  // namespace kit
