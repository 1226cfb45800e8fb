#pragma once

#include "language.h"
#include "stepper.h"
#include "trainer_state.h"

#include <QString>

#include <array>
#include <optional>

// The step just taken, as a program's sentence for it reads it: the box that
// ran, the values after it and, for a decision, its outcome.
struct Step_Facts {
    int box = 0;      // k of the lit box Label2(k)
    QString caption;  // that box's caption, trimmed
    Run_Values run;   // after the step (before it while a question is open)
    Stepper_Values values;
    bool descending = false;
    bool asking = false;  // a prediction question about this step is open
    bool yes = false;     // a decision's outcome; meaningless while asking
};

// The rows of D (counting from 0) the step compared and wrote, and the
// value the program holds aside in a, for the learning view's picture.
struct Array_Marks {
    std::array<int, 2> compared = {-1, -1};
    int written = -1;
    std::optional<double> held;  // Pickflow's a while a pass runs
    bool held_compared = false;
    bool held_written = false;
};

// The sentences the two programs share, each beginning with the box's
// caption. A test the box made, as "10 > 9": while a prediction question is
// open it only asks, else it says the outcome and what follows; yes_source
// and no_source take the caption as %1, the test as %2 and `more` from %3.
Phrase Judged_Sentence(const Step_Facts& f, const QString& test, const char* yes_source,
                       const char* no_source, const QStringList& more = {});
// Whether a sentence only asks, saying no outcome.
bool Asks_Only(const Phrase& sentence);
// "i ← i + 1：i は 4 になる".
Phrase Becomes_Sentence(const Step_Facts& f, const QString& variable, const QString& value);
// "a ← D(i)：D(3) の値 10 を a に入れる", and the same from a variable.
Phrase Moves_Sentence(const Step_Facts& f, const QString& from, const QString& value,
                      const QString& to);
// The End box: the totals of the run.
Phrase End_Sentence(const Step_Facts& f);

// "D(3)".
QString Row_Name(std::int64_t index);
// "10 > 9".
QString Test_Text(double left, const char* relation, double right);
