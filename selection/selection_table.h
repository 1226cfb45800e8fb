#pragma once

#include "layout.h"

// Pickflow's window: its controls, the selection-sort flowchart and what the
// step display model covers. Box and line numbers are the stepper's.
const Program_Table& Selection_Table();
