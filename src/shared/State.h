// The whole shared state back to the program's zero-filled start, for tests.
#pragma once

void Reset_Shared_State();
