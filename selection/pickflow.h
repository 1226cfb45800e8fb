#pragma once

#include "program.h"

// Pickflow: its window table with the selection-sort stepper.
const Program& Pickflow_Program();
