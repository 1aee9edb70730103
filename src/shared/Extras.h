// Extras: the file tests the startup check uses; the same ones as FGUnit's.
#pragma once

#include "shared/FGUnit.h"

namespace Extras {

using FGUnit::FileExists;
using FGUnit::FileNotExists;

}  // namespace Extras
