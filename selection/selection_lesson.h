#pragma once

#include "lesson.h"

// Pickflow's sentence for the step shown, as a teacher would say it:
// "a ≦ b ?：10 ≦ 9 は偽 → No、a を D(2) に入れ、b を a にする（交換）".
Phrase Selection_Explain(const Step_Facts& facts);

// The rows Pickflow's step compared or wrote, and a while a pass runs.
Array_Marks Selection_Marks(const Step_Facts& facts);
