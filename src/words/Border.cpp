// The word editor's shared text-screen pieces: the two-panel frame and the
// line of useable characters.
#include "kit/kit.h"
#include "shared/FGUnit.h"
#include "words/DoWords.h"

namespace DoWords {
namespace {

using FGUnit::Put_Char;

const char kUseable[] = " abcdefghijklmnopqrstuvwxyz ! ? & / - ' , .";

}  // namespace

void Border(Integer Colour) {
  fg_setattr(Colour, 0, 0);
  // Stops at columns 1 and 78, leaving 0 and 79 to the corner characters placed last.
  for (Integer Row : {0, 4, 16, 24})
    for (Integer Column = 1; Column <= 78; ++Column) Put_Char(Row, Column, 205);
  // The sides fit between the horizontals, such as rows 1 to 3 between 0 and 4.
  for (Integer Column : {0, 79}) {
    for (Integer Row = 1; Row <= 3; ++Row) Put_Char(Row, Column, 186);
    for (Integer Row = 17; Row <= 23; ++Row) Put_Char(Row, Column, 186);
  }
  for (Integer Row : {0, 16}) {
    Put_Char(Row, 0, 201);
    Put_Char(Row, 79, 187);
  }
  for (Integer Row : {4, 24}) {
    Put_Char(Row, 0, 200);
    Put_Char(Row, 79, 188);
  }
}

// Hiding prints the same text over the same cells in colour 0, so position and length must not
// depend on Shown.
void Useable_Chars(bool Shown) {
  FGUnit::DT(6, 20, Shown ? 15 : 0, 0, Shown ? 1 : 0, "Useable characters:");
  FGUnit::DT(27, 20, Shown ? 14 : 0, 0, 0, kUseable);
}

}  // namespace DoWords
