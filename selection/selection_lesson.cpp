/*
 * Turns the facts of one selection-sort step into a teaching sentence and into marks for the array
 * picture. Both functions unpack the stepper's saved values into a local Selection_Stepper, then
 * choose by box number, so the case numbers have to match the stepper's boxes. Neither one runs a
 * step or changes the facts it is given.
 */
#include "selection_lesson.h"

#include "selection_stepper.h"
#include "value_text.h"

Phrase Selection_Explain(const Step_Facts& f) {
    // This stepper never steps: Set_Values puts the slots back into j, a and b, so the slot order
    // stays known to Selection_Stepper alone.
    Selection_Stepper v;
    v.Set_Values(f.values);
    const std::int64_t i = f.run.i;
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    switch (f.box) {
        case 1:
            return Becomes_Sentence(f, QStringLiteral("i"), Value_Text(f.run.i));
        // Box 3 raises pass_count, so at box 2 the pass about to start is one higher: after one
        // full pass, the No sentence speaks of pass 2.
        case 2:
            return Judged_Sentence(
                f, Test_Text(f.run.i, ">", f.run.n - 1.0),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は真 → Yes、すべてのパスが終わった"),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は偽 → No、パス %3 で %4 に入る値を選ぶ"),
                {Value_Text(f.run.pass_count + 1.0), Row_Name(i)});
        case 3:
            return Moves_Sentence(f, Row_Name(i), Value_Text(v.a), a);
        case 4:
            return Becomes_Sentence(f, QStringLiteral("j"), Value_Text(v.j));
        // Yes names D(i), where a is about to go; No names D(j), the next value to compare.
        case 5:
            return Judged_Sentence(
                f, Test_Text(v.j, ">", f.run.n),
                QT_TRANSLATE_NOOP("Trainer",
                                  "%1：%2 は真 → Yes、比べ終わったので a を %3 に入れる"),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は偽 → No、%3 と比べる"),
                {Row_Name(f.yes ? i : v.j)});
        case 6:
            return Moves_Sentence(f, Row_Name(v.j), Value_Text(v.b), b);
        case 7:
            return Judged_Sentence(
                f, Test_Text(v.a, f.descending ? "≧" : "≦", v.b),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は真 → Yes、a はそのまま"),
                QT_TRANSLATE_NOOP("Trainer",
                                  "%1：%2 は偽 → No、a を %3 に入れ、b を a にする（交換）"),
                {Row_Name(v.j)});
        case 8:
            return Moves_Sentence(f, a, Value_Text(v.a), Row_Name(v.j));
        case 9:
            return Moves_Sentence(f, b, Value_Text(v.b), a);
        case 10:
            return Becomes_Sentence(f, QStringLiteral("j"), Value_Text(v.j));
        case 11:
            return Moves_Sentence(f, a, Value_Text(v.a), Row_Name(i));
        // i has already moved on while pass_count still numbers the pass just ended: after the
        // first pass, i is 2 and the pass is 1.
        case 12:
            return {QT_TRANSLATE_NOOP("Trainer", "%1：i は %2 になる。パス %3 は終わり"),
                    {f.caption, Value_Text(f.run.i), Value_Text(f.run.pass_count)}};
        case 13:
            return End_Sentence(f);
        default:
            return {};
    }
}

Array_Marks Selection_Marks(const Step_Facts& f) {
    Selection_Stepper v;
    v.Set_Values(f.values);
    Array_Marks marks;
    // a holds a value of the pass from box 3 until box 11 writes it back.
    if (f.box >= 3 && f.box <= 11) {
        marks.held = v.a;
    }
    switch (f.box) {
        case 3:
        case 9:
            marks.held_written = true;
            break;
        case 7:
            // Rows count from 0 and j from 1, so j = 2 marks row 1. The other side of the compare
            // is the held a, not a row, hence the -1.
            marks.compared = {v.j - 1, -1};
            marks.held_compared = true;
            break;
        case 8:
            marks.written = v.j - 1;
            break;
        case 11:
            // Box 12 has not raised i yet, so i still names the slot that box 11 filled.
            marks.written = f.run.i - 1;
            break;
        default:
            break;
    }
    return marks;
}
