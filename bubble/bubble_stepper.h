#pragma once

#include "stepper.h"

#include <cstdint>

// Swapflow's stepper: bubble sort with an exchange flag, one flowchart box
// per step. With the values 3, 1, 2 ascending the run begins
//
//   step 1  box 1 "fg ← 0"     fg = 0, line 1 red
//   step 2  box 2 "i ← 1"      i = 1, D(i) = 3, D(i+1) = 1, rows 0 and 1 selected
//   step 3  box 3 "i < n ?"    1 < 3 holds: Yes, line 3 red, Yes marker 1 blinks
//
// and ends after 35 steps and 4 comparisons with the list 1, 2, 3. With i
// counting from 1, box 3's i < n visits every pair D(i), D(i+1).
class Bubble_Stepper : public Stepper {
public:
    void Step(Trainer_State& s) override;
    Stepper_Values Values() const override { return {{a, b, static_cast<double>(fg), 0.0}}; }
    void Set_Values(const Stepper_Values& values) override {
        a = values.slots[0];
        b = values.slots[1];
        fg = static_cast<std::int32_t>(values.slots[2]);
    }

    // The flowchart's own variables; a run leaves them for the next.
    double a = 0.0;
    double b = 0.0;
    std::int32_t fg = 0;
};
