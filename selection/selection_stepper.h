#pragma once

#include "stepper.h"

#include <cstdint>

// Pickflow's stepper: selection sort that exchanges as it goes, one
// flowchart box per step. a carries the best value met so far in the pass; a
// value that loses its place is written at once into the slot just read, and
// the winner goes into D(i) when the pass ends. With the values 3, 1, 2
// ascending on a fresh stepper the run begins
//
//   step 1  box 1 "i ← 1"        i = 1, D(i) shows 3, row 0 selected
//   step 2  box 2 "i > n - 1 ?"  1 > 2 fails: line 2 red, No marker 1 lit at once
//   step 3  box 3 "a ← D( i )"   a = 3, only row 0 selected (row j - 1 = -1 is none)
//
// and ends after 31 steps and 3 comparisons with the list 1, 2, 3.
class Selection_Stepper : public Stepper {
public:
    void Step(Trainer_State& s) override;
    Stepper_Values Values() const override { return {{static_cast<double>(j), a, b, 0.0}}; }
    void Set_Values(const Stepper_Values& values) override {
        j = static_cast<std::int32_t>(values.slots[0]);
        a = values.slots[1];
        b = values.slots[2];
    }

    // The flowchart's own variables. j is 0 when the program starts and no
    // load or reset touches it, so a new run's first box 3 sees the last
    // run's j.
    std::int32_t j = 0;
    double a = 0.0;
    double b = 0.0;
};

// Deselects every row of List2 in one call, then selects rows i - 1 and
// j - 1, skipping a row that does not exist.
void Clear_List2_Selected(Trainer_State& s, int i, int j);
