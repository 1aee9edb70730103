// Edit: the word-file menu for one word file.
#pragma once

#include <string_view>

namespace Edit {

void Edit_Menu(std::string_view FileName);

}  // namespace Edit
