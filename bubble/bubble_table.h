#pragma once

#include "layout.h"

// Swapflow's window: its controls, the bubble-sort flowchart and what the
// step display model covers. Box and line numbers are the stepper's.
const Program_Table& Bubble_Table();
