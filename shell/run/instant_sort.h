#pragma once

#include "trainer_state.h"

#include <cstdint>
#include <vector>

// The two one-click sorts of the list of values, largest first. They work on
// the rows' numbers and write the rows that changed back in one batch; they
// read no order option and change nothing but row texts.

struct Sort_Report {
    std::int64_t writes = 0;  // row writes the algorithm makes
    std::int32_t passes = 0;  // Command1: passes over the list
};

// Bubble sort whose range shrinks to the last exchange.
Sort_Report Command1_Sort(std::vector<double>& values);
// Selection sort, exchanging as it goes.
Sort_Report Command2_Sort(std::vector<double>& values);

// The Click handlers' work on List2.
Sort_Report Command1(Value_List& list);
Sort_Report Command2(Value_List& list);
