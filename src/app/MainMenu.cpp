// The main menu. (Until the menu is built: calls that return at once.)
#include "app/Main.h"

namespace Main {

void Init_Main() {}
void Do_Main() {}

}  // namespace Main
