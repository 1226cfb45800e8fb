#pragma once

#include "program.h"

// Swapflow: its window table with the bubble-sort stepper.
const Program& Swapflow_Program();
