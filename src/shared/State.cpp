/*
 * Clears the shared state between tests by resetting DEF, then FGUnit.
 */
#include "shared/State.h"

#include "shared/DEF.h"
#include "shared/FGUnit.h"

void Reset_Shared_State() {
  DEF::Reset();
  FGUnit::Reset();
}
