#pragma once

#include "display.h"
#include "trainer_state.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// A stepper's own variables (a, b, fg, j, ...) as plain numbers, so the step
// history can keep them and put them back. Each stepper says which slot holds
// which variable; every 32-bit integer fits a double exactly.
struct Stepper_Values {
    std::array<double, 4> slots{};
    bool operator==(const Stepper_Values&) const = default;
};

// A state machine that executes its program's flowchart one box per step.
// The stepper owns its algorithm's own variables; the values every stepper
// shares (state, n, i, the counters, blink_code) live in Trainer_State.
class Stepper {
public:
    virtual ~Stepper() = default;
    // One step: the step head, then the box that s.run.state names.
    virtual void Step(Trainer_State& s) = 0;

    virtual Stepper_Values Values() const = 0;
    virtual void Set_Values(const Stepper_Values& values) = 0;
};

// The flowchart as data, for a stepper's enum class of states (state k
// executes box k + 1). An exit is the connector path from one box to the
// next: the lines it colours and the state it enters.
template <class State>
struct Exit {
    std::initializer_list<int> lines;
    State next;
};

// A decision box leaves to the right on Yes and down on No.
template <class State>
struct Decision {
    int number;  // the marker pair and the magnitude of blink_code
    Exit<State> yes;
    Exit<State> no;
};

template <class State>
void Go(Trainer_State& s, const Exit<State>& exit) {
    Mark_Path(s, exit.lines);
    s.run.state = static_cast<std::int32_t>(exit.next);
}

template <class State>
void Take_Decision(Trainer_State& s, const Decision<State>& decision, bool yes) {
    Go(s, yes ? decision.yes : decision.no);
    Decide(s, decision.number, yes);
}

// True when s.run.state names a box of the flowchart from First to Last.
template <class State>
bool In_Flowchart(const Trainer_State& s, State first, State last) {
    return s.run.state >= static_cast<std::int32_t>(first) &&
           s.run.state <= static_cast<std::int32_t>(last);
}
