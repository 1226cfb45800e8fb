#pragma once

#include "language.h"
#include "stepper.h"
#include "trainer_state.h"

#include <QString>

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

// The sentences the two programs share, each beginning with the box's
// caption. A test the box made, as "10 > 9": while a prediction question is
// open it only asks, else it says the outcome and what follows; yes_source
// and no_source take the caption as %1, the test as %2 and `more` from %3.
Phrase Judged_Sentence(const Step_Facts& f, const QString& test, const char* yes_source,
                       const char* no_source, const QStringList& more = {});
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
