#pragma once

#include "layout.h"
#include "stepper.h"

#include <memory>

// One program as everything that starts it sees it: its window table and a
// fresh stepper for each run control that drives that table. Each program
// folder gives one (Swapflow_Program, Pickflow_Program).
struct Program {
    const Program_Table& table;
    std::unique_ptr<Stepper> (*make_stepper)();
};
