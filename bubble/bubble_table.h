#pragma once

#include "layout.h"

// Swapflow's window: its controls, the bubble-sort flowchart and what the
// step display model covers. Box and line numbers are the stepper's.
const Program_Table& Bubble_Table();

// The controls only Swapflow has.
inline constexpr Name Label_Di_next = Program_Name(0);
inline constexpr Name Label_Di_next_v = Program_Name(1);
