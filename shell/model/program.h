#pragma once

#include "layout.h"
#include "listing.h"
#include "stepper.h"

#include <memory>

// One program as everything that starts it sees it: its window table, a
// fresh stepper for each run control that drives that table, and its
// flowchart written out as a program text. Each program folder gives one
// (Swapflow_Program, Pickflow_Program).
struct Program {
    const Program_Table& table;
    std::unique_ptr<Stepper> (*make_stepper)();
    const Listing_Table& listing;
};
