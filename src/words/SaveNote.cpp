// The editor's line for a field that could not be saved: the player must
// never take a failed write for a stored one.
#include <string>

#include "shared/FGUnit.h"
#include "words/DoWords.h"
#include "words/Share.h"

namespace DoWords {

void Save_Note(bool Saved) {
  constexpr Integer Row = 15;
  FGUnit::DT(1, Row, 0, 0, 0, std::string(78, ' '));
  if (Saved) return;
  std::string_view Text = Share::Save_Fault_Text(Share::Save_Fault());
  auto Column = static_cast<Integer>((80 - static_cast<int>(Text.size())) / 2);
  FGUnit::DT(Column, Row, 12, 0, 0, Text);
}

}  // namespace DoWords
