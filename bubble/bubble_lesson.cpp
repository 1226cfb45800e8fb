/*
 * Turns one executed flowchart step into the teacher's sentence for it and the array rows to mark,
 * both chosen by the box number in the step's facts. The facts describe the state after the step:
 * run.i already holds the value box 2 or box 10 gave it, and a, b and fg come back out of the
 * saved values. Rows are named from 1 in the sentences but marked from 0, so the two functions
 * treat i differently. Neither function changes the run.
 */
#include "bubble_lesson.h"

#include "bubble_stepper.h"
#include "value_text.h"

Phrase Bubble_Explain(const Step_Facts& f) {
    // A scratch stepper that never steps: Set_Values unpacks the slots into a, b and fg, so their
    // slot order stays known to Bubble_Stepper alone.
    Bubble_Stepper v;
    v.Set_Values(f.values);
    const std::int64_t i = f.run.i;
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    switch (f.box) {
        case 1:
            return {QT_TRANSLATE_NOOP("Trainer", "%1：fg を 0 にして、パス %2 を始める"),
                    {f.caption, Value_Text(f.run.pass_count)}};
        case 2:
            return Becomes_Sentence(f, QStringLiteral("i"), Value_Text(f.run.i));
        case 3:
            // When i = n the answer is No, and that sentence has no %3 or %4, so the name of row n
            // + 1 never reaches the text.
            return Judged_Sentence(
                f, Test_Text(f.run.i, "<", f.run.n),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は真 → Yes、%3 と %4 を比べる"),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は偽 → No、このパスの比較は終わり"),
                {Row_Name(i), Row_Name(i + 1)});
        case 4:
            return Moves_Sentence(f, Row_Name(i), Value_Text(v.a), a);
        case 5:
            return Moves_Sentence(f, Row_Name(i + 1), Value_Text(v.b), b);
        case 6:
            return Judged_Sentence(
                f, Test_Text(v.a, f.descending ? "<" : ">", v.b),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は真 → Yes、%3 と %4 を入れ替える"),
                QT_TRANSLATE_NOOP("Trainer", "%1：%2 は偽 → No、入れ替えない"),
                {Row_Name(i), Row_Name(i + 1)});
        case 7:
            // a and b still hold the values read at boxes 4 and 5, so box 8 can name the old D(i)
            // after box 7 has overwritten it.
            return Moves_Sentence(f, b, Value_Text(v.b), Row_Name(i));
        case 8:
            return Moves_Sentence(f, a, Value_Text(v.a), Row_Name(i + 1));
        case 9:
            return {QT_TRANSLATE_NOOP("Trainer", "%1：入れ替えたので fg を 1 にする"), {f.caption}};
        case 10:
            return Becomes_Sentence(f, QStringLiteral("i"), Value_Text(f.run.i));
        case 11:
            return Judged_Sentence(
                f, Test_Text(v.fg, "=", 0),
                QT_TRANSLATE_NOOP("Trainer",
                                  "%1：%2 は真 → Yes、このパスで入れ替えがなかったので"
                                  "ソートは終わり"),
                QT_TRANSLATE_NOOP("Trainer",
                                  "%1：%2 は偽 → No、このパスで入れ替えがあったので"
                                  "次のパスへ"));
        case 12:
            return End_Sentence(f);
        default:
            // Box 0, Start, executes nothing and gets an empty phrase.
            return {};
    }
}

Array_Marks Bubble_Marks(const Step_Facts& f) {
    Array_Marks marks;
    // i counts from 1 and rows from 0: with i = 3 the pair D(3), D(4) is rows 2 and 3. The row is
    // used only for boxes 6 to 8, which run after box 2 has set i to at least 1.
    const int row = f.run.i - 1;
    switch (f.box) {
        case 6:
            marks.compared = {row, row + 1};
            break;
        case 7:
            marks.written = row;
            break;
        case 8:
            marks.written = row + 1;
            break;
        // Other boxes compare or write no row, so the marks stay at their defaults.
        default:
            break;
    }
    return marks;
}
