#pragma once

#include "layout.h"

// Pickflow's window: its controls, the selection-sort flowchart and what the
// step display model covers. Box and line numbers are the stepper's.
const Program_Table& Selection_Table();

// The controls only Pickflow has.
inline constexpr Name Label_j = Program_Name(0);
inline constexpr Name Label_j_v = Program_Name(1);
inline constexpr Name Label_Dj = Program_Name(2);
inline constexpr Name Label_Dj_v = Program_Name(3);
