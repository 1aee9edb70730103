// The configure menu. (Until it is built: a call that returns at once.)
#include "config/Config.h"

namespace Config {

void Config_Menu() {}

}  // namespace Config
