// The word editor's two-panel frame.
#include "kit/kit.h"
#include "words/DoWords.h"

namespace DoWords {
namespace {

void Put(Integer Row, Integer Column, Char Ch) {
  fg_locate(Row, Column);
  fg_text(std::string_view(reinterpret_cast<const char*>(&Ch), 1), 1);
}

}  // namespace

void Border(Integer Colour) {
  fg_setattr(Colour, 0, 0);
  for (Integer Row : {0, 4, 16, 24})
    for (Integer Column = 1; Column <= 78; ++Column) Put(Row, Column, 205);
  for (Integer Column : {0, 79}) {
    for (Integer Row = 1; Row <= 3; ++Row) Put(Row, Column, 186);
    for (Integer Row = 17; Row <= 23; ++Row) Put(Row, Column, 186);
  }
  for (Integer Row : {0, 16}) {
    Put(Row, 0, 201);
    Put(Row, 79, 187);
  }
  for (Integer Row : {4, 24}) {
    Put(Row, 0, 200);
    Put(Row, 79, 188);
  }
}

}  // namespace DoWords
