#pragma once

#include "lesson.h"

// Swapflow's sentence for the step shown, as a teacher would say it:
// "a > b ?：10 > 9 は真 → Yes、D(3) と D(4) を入れ替える".
Phrase Bubble_Explain(const Step_Facts& facts);

// The rows Swapflow's step compared or wrote.
Array_Marks Bubble_Marks(const Step_Facts& facts);
