// The word-file menu. (Until it is built: a call that returns at once.)
#include "words/Edit.h"

namespace Edit {

void Edit_Menu(std::string_view) {}

}  // namespace Edit
