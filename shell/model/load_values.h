#pragma once

#include "trainer_state.h"

#include <vector>

// Puts a data set's values into the window the way choosing the set does:
// highlights cleared, the Start box green and line 0 red, the step counter
// and the run's position back to 0, List1 holding each value's number text
// and List2 its row, n shown, stepping enabled and the status line quiet.
// The compare counter and the order stay as they are.
void Load_Values(Trainer_State& s, const std::vector<double>& values);
