#pragma once

#include "trainer_state.h"

// A state machine that executes its program's flowchart one box per step.
// The stepper owns its algorithm's own variables; the values every stepper
// shares (state, n, i, the counters, blink_code) live in Trainer_State.
class Stepper {
public:
    virtual ~Stepper() = default;
    // One step: the step head, then the box that s.run.state names.
    virtual void Step(Trainer_State& s) = 0;
};
