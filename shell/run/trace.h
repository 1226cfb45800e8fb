#pragma once

#include "run_control.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <memory>
#include <vector>

// A run traced without a window: the data set is loaded as Combo1 would
// load it on a fresh start-up, then the stepper runs from step 1 to its End
// step, and each step becomes one tab-separated line of what the window
// would show after it. With the values 3, 1, 2 in Swapflow, ascending:
//
//   step compares box caption   Label_a_v ... Label_n_v ... written  selected path decision
//   6    1        6   a > b ?   3         ... 3         ...          0,1      6    Yes
//   7    1        7   D(i) ← b  3         ... 3         ... 0:     1 0,1      7    -
//   8    1        8   D(i+1) ← a 3        ... 3         ... 1:     3 0,1      8    -
//
// Columns, found by their header names: step, compares, box (k of the lit
// Label2(k)), caption (that box's caption); one per value and judgement field
// of the program's table, named by its control; written (each row the step
// wrote, as index:text, joined by ","), selected (the selected rows), path
// (the red lines Line1(k)), decision (Yes, No, or - for no decision), pass
// (the number of the pass begun last, 0 before the first) and explanation
// (the learning view's sentence for the step).
//
// Only the current step is held, so a trace of any length runs in the memory
// of its list.
class Trace_Run {
public:
    Trace_Run(const Program_Table& table, Stepper& stepper);

    // Loads the data set at `path` (its own bytes, which need not be valid
    // text) as the data folder reads its files, and sets the order; the run
    // speaks `language`. Empty when loaded; else the sentence the status
    // line shows for it, naming the file as the data folder shows names.
    QString Load(const QByteArray& path, bool descending, Language language = Language::Japanese);

    // The first line, ending in "\n".
    QByteArray Header() const;
    // Runs one step and writes its line, ending in "\n", into `line`.
    // False, leaving `line` alone, once the End step has run.
    bool Next_Line(QByteArray& line);

    // The window's state after the last step; only after Load. What is
    // changed in it between two steps the next step reads, as in a window.
    const Trainer_State& State() const { return control_->State(); }
    Trainer_State& State() { return control_->State(); }

    // Runs one step without writing it; false once the End step has run.
    bool Step();
    const Run_Control& Control() const { return *control_; }

private:
    const Program_Table& table_;
    Stepper& stepper_;
    std::unique_ptr<Run_Control> control_;
    std::vector<QString> field_names_;
    QString written_;
    QString text_;
};

// The whole trace of `path` on `out` (UTF-8); the status sentence on `err`
// when the file cannot be read. Judgement words and the sentence are in
// `language`. The exit code: 0, or 1 when the file cannot be read or the
// trace cannot be written.
int Write_Trace(const Program_Table& table, Stepper& stepper, const QByteArray& path,
                bool descending, std::FILE* out, std::FILE* err,
                Language language = Language::Japanese);

// The pass record of the whole run of `path` on `out` as tab-separated text
// (pass_record.h), with Write_Trace's errors and exit codes.
int Write_Passes(const Program_Table& table, Stepper& stepper, const QByteArray& path,
                 bool descending, std::FILE* out, std::FILE* err,
                 Language language = Language::Japanese);
