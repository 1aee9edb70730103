// Config: the configure menu (level, word file, sound, hints, then play).
#pragma once

namespace Config {

void Config_Menu();

}  // namespace Config
