#include "app/State.h"

#include "app/Main.h"
#include "config/Config.h"
#include "dos/clock.h"
#include "game/PlayDef.h"
#include "game/PlayGame.h"
#include "scores/ScorCard.h"
#include "shared/DEF.h"
#include "shared/FGUnit.h"
#include "shared/Help.h"
#include "shared/Speech.h"
#include "words/DoWords.h"
#include "words/Edit.h"
#include "words/Share.h"

void Reset_Shared_State() {
  // The play loop first: it gives back a score card it still holds.
  PlayGame::Reset();
  PlayDef::Reset();
  ScorCard::Reset();
  Share::Reset();
  DoWords::Reset();
  Edit::Reset();
  Config::Reset();
  Main::Reset();
  Help::Reset();
  Speech::Reset();
  DEF::Reset();
  FGUnit::Reset();
  dos::reset_clock();
}
