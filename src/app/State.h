// The one reset: every module's state back to the program's zero-filled
// start, for tests. A module that keeps state between calls adds its own
// Reset here.
#pragma once

void Reset_Shared_State();
