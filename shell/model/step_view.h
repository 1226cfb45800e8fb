#pragma once

#include "stepper.h"
#include "trainer_state.h"

#include <array>
#include <vector>

// What a user sees of the window after a step, the rows of the lists aside,
// and what the next step reads besides them: every element, box and line,
// the common run values, whether the status line and a decision marker
// blink, the rows selected in List2, and the stepper's own values. The step
// history keeps one per checkpoint; prediction mode keeps the two halves of
// the step it asks about. Timer1 is not part of it: auto-stepping is the
// user's, not a step's.
struct Step_View {
    std::array<Element, Name_Count> elements;
    std::vector<Element> boxes;
    std::vector<Colour> lines;
    Run_Values run;
    Stepper_Values stepper;     // left as it is by View_Of, which has no stepper
    bool status_blink = false;  // Timer2 running
    bool marker_blink = false;  // Timer3 running
    std::vector<int> selection;

    bool operator==(const Step_View&) const = default;
};

// The view of s now; its stepper values are the caller's to fill in.
Step_View View_Of(const Trainer_State& s);
