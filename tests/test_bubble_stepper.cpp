/*
 * Checks the Swapflow stepper, a bubble sort with an exchange flag that runs one flowchart box at
 * a time. Loaded puts values into a fresh trainer through run control; most tests then call the
 * Stepper directly, while the worked trace is replayed by Timer1's ticks. Expected results come
 * from a table of all 35 steps for 3, 1, 2, from rows of fixed numbers, and from Reference_Run,
 * which sorts plain numbers and counts steps by formula. The remaining tests cover edges: lists
 * too short to compare, the user's own selections, an order changed between boxes, and counters
 * near their limits.
 */
#include "bubble_stepper.h"
#include "bubble_table.h"
#include "support.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// Values 3, 1, 2 ascending, all 35 steps.
const Worked_Trace& Ascending_Trace() {
    using enum Name;
    using enum Colour;
    // clang-format off
    static const Worked_Trace trace = {&Swapflow_Program(), {3, 1, 2}, false, {3, 6, 11}, {
        //        box  lines                 fields                                                                                             red labels         D after    selected  blink  lit at once
        /*  1 */ {1,   {1},                  {{Label_fg_v, "0", Light_Blue}},                                                                   {"Label_fg"},      {3, 1, 2}, {},       0,     {}},
        /*  2 */ {2,   {2},                  {{Label_i_v, "1", Light_Blue}, {Label_Di_v, "3", Light_Blue}, {Label_Di_next_v, "1", Light_Blue}}, {"Label_i"},       {3, 1, 2}, {0, 1},   0,     {}},
        /*  3 */ {3,   {3},                  {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "真", Light_Blue}}, {"Label_Q1"},      {3, 1, 2}, {0, 1},   1,     {}},
        /*  4 */ {4,   {4},                  {{Label_a_v, "3", Light_Blue}},                                                                    {"Label_a"},       {3, 1, 2}, {0, 1},   1,     {}},
        /*  5 */ {5,   {5},                  {{Label_b_v, "1", Light_Blue}},                                                                    {"Label_b"},       {3, 1, 2}, {0, 1},   1,     {}},
        /*  6 */ {6,   {6},                  {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}, {Label_Q2_v, "真", Light_Blue}}, {"Label_Q2"},      {3, 1, 2}, {0, 1},   2,     {}},
        /*  7 */ {7,   {7},                  {{Label_Di_v, "1", Light_Blue}},                                                                   {"Label_Di"},      {1, 1, 2}, {0, 1},   2,     {}},
        /*  8 */ {8,   {8},                  {{Label_Di_next_v, "3", Light_Blue}},                                                              {"Label_Di_next"}, {1, 3, 2}, {0, 1},   2,     {}},
        /*  9 */ {9,   {9},                  {{Label_fg_v, "1", Light_Blue}},                                                                   {"Label_fg"},      {1, 3, 2}, {0, 1},   2,     {}},
        /* 10 */ {10,  {10, 11, 12, 13, 14}, {{Label_i_v, "2", Light_Blue}, {Label_Di_v, "3", Light_Blue}, {Label_Di_next_v, "2", Light_Blue}}, {"Label_i"},       {1, 3, 2}, {1, 2},   2,     {}},
        /* 11 */ {3,   {3},                  {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "真", Light_Blue}}, {"Label_Q1"},      {1, 3, 2}, {1, 2},   1,     {}},
        /* 12 */ {4,   {4},                  {{Label_a_v, "3", Light_Blue}},                                                                    {"Label_a"},       {1, 3, 2}, {1, 2},   1,     {}},
        /* 13 */ {5,   {5},                  {{Label_b_v, "2", Light_Blue}},                                                                    {"Label_b"},       {1, 3, 2}, {1, 2},   1,     {}},
        /* 14 */ {6,   {6},                  {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}, {Label_Q2_v, "真", Light_Blue}}, {"Label_Q2"},      {1, 3, 2}, {1, 2},   2,     {}},
        /* 15 */ {7,   {7},                  {{Label_Di_v, "2", Light_Blue}},                                                                   {"Label_Di"},      {1, 2, 2}, {1, 2},   2,     {}},
        /* 16 */ {8,   {8},                  {{Label_Di_next_v, "3", Light_Blue}},                                                              {"Label_Di_next"}, {1, 2, 3}, {1, 2},   2,     {}},
        /* 17 */ {9,   {9},                  {{Label_fg_v, "1", Light_Blue}},                                                                   {"Label_fg"},      {1, 2, 3}, {1, 2},   2,     {}},
        /* 18 */ {10,  {10, 11, 12, 13, 14}, {{Label_i_v, "3", Light_Blue}, {Label_Di_v, "3", Light_Blue}, {Label_Di_next_v, "-", Light_Blue}}, {"Label_i"},       {1, 2, 3}, {2},      2,     {}},
        /* 19 */ {3,   {15, 16, 17, 18},     {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "偽", Light_Blue}}, {"Label_Q1"},      {1, 2, 3}, {2},      -1,    {}},
        /* 20 */ {11,  {19, 20, 21, 22},     {{Label_fg_v, nullptr, Light_Red}, {Label_Q3_v, "偽", Light_Blue}},                                 {"Label_Q3"},      {1, 2, 3}, {2},      -3,    {}},
        /* 21 */ {1,   {1},                  {{Label_fg_v, "0", Light_Blue}},                                                                   {"Label_fg"},      {1, 2, 3}, {2},      -3,    {}},
        /* 22 */ {2,   {2},                  {{Label_i_v, "1", Light_Blue}, {Label_Di_v, "1", Light_Blue}, {Label_Di_next_v, "2", Light_Blue}}, {"Label_i"},       {1, 2, 3}, {0, 1},   -3,    {}},
        /* 23 */ {3,   {3},                  {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "真", Light_Blue}}, {"Label_Q1"},      {1, 2, 3}, {0, 1},   1,     {}},
        /* 24 */ {4,   {4},                  {{Label_a_v, "1", Light_Blue}},                                                                    {"Label_a"},       {1, 2, 3}, {0, 1},   1,     {}},
        /* 25 */ {5,   {5},                  {{Label_b_v, "2", Light_Blue}},                                                                    {"Label_b"},       {1, 2, 3}, {0, 1},   1,     {}},
        /* 26 */ {6,   {23, 24, 25, 26},     {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}, {Label_Q2_v, "偽", Light_Blue}}, {"Label_Q2"},      {1, 2, 3}, {0, 1},   -2,    {}},
        /* 27 */ {10,  {10, 11, 12, 13, 14}, {{Label_i_v, "2", Light_Blue}, {Label_Di_v, "2", Light_Blue}, {Label_Di_next_v, "3", Light_Blue}}, {"Label_i"},       {1, 2, 3}, {1, 2},   -2,    {}},
        /* 28 */ {3,   {3},                  {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "真", Light_Blue}}, {"Label_Q1"},      {1, 2, 3}, {1, 2},   1,     {}},
        /* 29 */ {4,   {4},                  {{Label_a_v, "2", Light_Blue}},                                                                    {"Label_a"},       {1, 2, 3}, {1, 2},   1,     {}},
        /* 30 */ {5,   {5},                  {{Label_b_v, "3", Light_Blue}},                                                                    {"Label_b"},       {1, 2, 3}, {1, 2},   1,     {}},
        /* 31 */ {6,   {23, 24, 25, 26},     {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}, {Label_Q2_v, "偽", Light_Blue}}, {"Label_Q2"},      {1, 2, 3}, {1, 2},   -2,    {}},
        /* 32 */ {10,  {10, 11, 12, 13, 14}, {{Label_i_v, "3", Light_Blue}, {Label_Di_v, "3", Light_Blue}, {Label_Di_next_v, "-", Light_Blue}}, {"Label_i"},       {1, 2, 3}, {2},      -2,    {}},
        /* 33 */ {3,   {15, 16, 17, 18},     {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}, {Label_Q1_v, "偽", Light_Blue}}, {"Label_Q1"},      {1, 2, 3}, {2},      -1,    {}},
        /* 34 */ {11,  {27},                 {{Label_fg_v, nullptr, Light_Red}, {Label_Q3_v, "真", Light_Blue}},                                 {"Label_Q3"},      {1, 2, 3}, {2},      3,     {}},
        /* 35 */ {12,  {},                   {},                                                                                                {},                {1, 2, 3}, {2},      3,     {}},
    }};
    // clang-format on
    return trace;
}

// Bubble sort with an exchange flag on plain numbers: the steps and
// comparisons the flowchart takes, from the step formula of one pass.
struct Expected_Run {
    int steps = 1;  // the End box
    // How often box 6 runs, which is what compare_count holds in the state.
    int comparisons = 0;
    std::vector<double> sorted;
};

// Works without the stepper, so that an error there cannot hide in the expected numbers. The step
// count is exact from one value up: for 3, 1, 2 ascending the first pass exchanges twice and takes
// 4 + 10 + 6 = 20 steps, the second exchanges nothing and takes 14, and End makes 35, as in the
// worked trace.
Expected_Run Reference_Run(std::vector<double> values, bool descending) {
    Expected_Run run;
    const int n = static_cast<int>(values.size());
    // Starts true so that the first pass runs even for a list already in order; the flowchart too
    // learns that only by making a pass.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        int k = 0;
        // Written as i + 1 < n so that a list of one value, or none, has no pair to read.
        for (int i = 0; i + 1 < n; ++i) {
            // Strict in both orders: equal neighbours stay, and each exchange removes one
            // inversion, so the passes come to an end. If 2, 2 counted as an exchange, the loop
            // would never stop.
            const bool swap = descending ? values[i] < values[i + 1] : values[i] > values[i + 1];
            if (swap) {
                std::swap(values[i], values[i + 1]);
                exchanged = true;
                ++k;
            }
        }
        // Boxes 1 and 2 open a pass, and the last No of box 3 and then box 11 close it: 4 steps.
        // Each pair takes boxes 3, 4, 5, 6 and 10: 5 steps. An exchange adds boxes 7, 8 and 9: 3
        // steps.
        run.steps += 4 + 5 * (n - 1) + 3 * k;
        // A pass always goes over the full list, without leaving out the sorted tail, so every
        // pass compares n - 1 pairs.
        run.comparisons += std::max(n - 1, 0);
    }
    run.sorted = values;
    return run;
}

}  // namespace

class Test_Bubble_Stepper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in this order and takes a slot ending in _data as the rows of
    // the slot with the same name, so each pair must be renamed together.
    void worked_trace_data();
    void worked_trace();
    void the_end_box_is_final();
    void whole_runs_data();
    void whole_runs();
    void random_lists_follow_the_step_formula();
    void short_lists_do_not_fail_data();
    void short_lists_do_not_fail();
    void a_step_keeps_the_users_other_selections();
    void compare_reads_the_order_afresh();
    void counters_go_on_past_32_bits();
};

void Test_Bubble_Stepper::worked_trace_data() {
    // Each step is a row of its own, so a failure names the step and its box, and later steps are
    // still checked.
    Add_Trace_Rows(Ascending_Trace());
}

void Test_Bubble_Stepper::worked_trace() {
    QFETCH(int, step);
    // Replay starts a fresh trainer for every row, so no row depends on an earlier one. Both sides
    // are lists of lines in the same order, and a mismatch points at the first element that looks
    // different.
    QCOMPARE(Replay(Ascending_Trace(), step), Expected_Looks(Ascending_Trace(), step));
}

// The End box is final: a further step lights End again and changes
// nothing else.
void Test_Bubble_Stepper::the_end_box_is_final() {
    const std::unique_ptr<Trainer> t =
        Loaded(Swapflow_Program(), std::vector<double>{3, 1, 2}, false);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    // Run_To_End stops when End disables cmdNext; the extra step below therefore has to call the
    // stepper itself.
    QCOMPARE(Run_To_End(stepper, s), 35);
    const QStringList at_end = Looks(s);
    stepper.Step(s);
    // The state is one less than the box that runs next, so 11 means that box 12, End, would run
    // again.
    QCOMPARE(s.run.state, 11);
    QCOMPARE(s.boxes[12].back, Colour::Green);
    QStringList expected = at_end;
    // The step counter is the one line allowed to differ; everything else Looks collects has to be
    // the same as before.
    expected.replaceInStrings(QStringLiteral("Label3 '35'"), QStringLiteral("Label3 '36'"));
    QCOMPARE(Looks(s), expected);
}

void Test_Bubble_Stepper::whole_runs_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("comparisons");
    QTest::addColumn<std::vector<double>>("sorted");
    // Descending, only 1 and 2 change places: 17 steps with the exchange, 14 for the pass without
    // one, and End give 32, with two comparisons in each pass.
    QTest::newRow("3 1 2 descending")
        << std::vector<double>{3, 1, 2} << true << 32 << 4 << std::vector<double>{3, 2, 1};
    // One pass is enough: 4 + 5 * 4 steps and End make 25.
    QTest::newRow("already in order") << std::vector<double>{1, 2, 3, 4, 5} << false << 25 << 4
                                      << std::vector<double>{1, 2, 3, 4, 5};
    // A test that took equal values as out of order would exchange them on every pass and never
    // reach End.
    QTest::newRow("equal values never exchange")
        << std::vector<double>{2, 2} << false << 10 << 1 << std::vector<double>{2, 2};
    // Two exchanges as for 3, 1, 2, hence the same 35 steps; 2.4 and 2.5 would be taken as equal
    // if they were cut to whole numbers.
    QTest::newRow("fractions keep their value")
        << std::vector<double>{2.5, 1, 2.4} << false << 35 << 4 << std::vector<double>{1, 2.4, 2.5};
    QTest::newRow("negative values keep their sign")
        << std::vector<double>{-1, -7, 3} << false << 32 << 4 << std::vector<double>{-7, -1, 3};
    // One exchange, then a pass without any: 12 + 9 + 1 = 22 steps. Cut to whole numbers, 1 and 2
    // would still be ordered, but rounded to 2 and 2 they would not be exchanged.
    QTest::newRow("1.5 and 2 are not equal")
        << std::vector<double>{2, 1.5} << false << 22 << 2 << std::vector<double>{1.5, 2};
}

void Test_Bubble_Stepper::whole_runs() {
    QFETCH(std::vector<double>, values);
    QFETCH(bool, descending);
    QFETCH(int, steps);
    QFETCH(int, comparisons);
    QFETCH(std::vector<double>, sorted);
    const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), values, descending);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    QCOMPARE(Run_To_End(stepper, s), steps);
    QCOMPARE(s.run.compare_count, comparisons);
    // Compares the numbers read back from the rows; the next check compares the padded text
    // itself, so the format of a row counts as well.
    QCOMPARE(Values_Of(s.list2), sorted);
    QCOMPARE(s.list2.Rows(), Rows_Of(sorted));
}

void Test_Bubble_Stepper::random_lists_follow_the_step_formula() {
    // The fixed seed gives the same lists on every run, so the round in a failure message can be
    // repeated.
    QRandomGenerator random(20261222);
    for (int round = 0; round < 200; ++round) {
        // From 1 to 40 values; the step formula of Reference_Run needs at least one.
        const int n = 1 + static_cast<int>(random.bounded(40));
        const bool descending = random.bounded(2) == 1;
        std::vector<double> values;
        for (int k = 0; k < n; ++k) {
            // Whole numbers from -20 to 20, about a quarter of them raised by a half. The narrow
            // range makes equal values likely, and the halves would expose a comparison of whole
            // numbers.
            const int whole = static_cast<int>(random.bounded(41)) - 20;
            values.push_back(random.bounded(4) == 0 ? whole + 0.5 : whole);
        }
        const Expected_Run expected = Reference_Run(values, descending);
        const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), values, descending);
        Trainer_State& s = t->s();
        Stepper& stepper = *t->stepper;
        const QByteArray what = "round " + QByteArray::number(round);
        // Has to come first: it is the call that runs the sort, and the checks after it read the
        // state it leaves.
        QVERIFY2(Run_To_End(stepper, s) == expected.steps, what);
        QVERIFY2(s.run.compare_count == expected.comparisons, what);
        QVERIFY2(Values_Of(s.list2) == expected.sorted, what);
        // Checks the reference itself, so that the stepper and the formula cannot agree on a wrong
        // order. Equal neighbours count as sorted.
        QVERIFY2(std::is_sorted(expected.sorted.begin(), expected.sorted.end(),
                                [&](double x, double y) { return descending ? x > y : x < y; }),
                 what);
    }
}

void Test_Bubble_Stepper::short_lists_do_not_fail_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QString>("di");
    QTest::addColumn<std::vector<int>>("selected");
    // Box 2 sets i to 1: without values there is no row to show or select, with one value there is
    // a D(i) but no neighbour after it.
    QTest::newRow("empty") << std::vector<double>{} << "-" << std::vector<int>{};
    QTest::newRow("one value") << std::vector<double>{4} << "4" << std::vector<int>{0};
}

void Test_Bubble_Stepper::short_lists_do_not_fail() {
    QFETCH(std::vector<double>, values);
    QFETCH(QString, di);
    QFETCH(std::vector<int>, selected);
    const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), values, false);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    stepper.Step(s);
    stepper.Step(s);  // box 2 "i ← 1"
    QCOMPARE(s[Name::Label_Di_v].caption, di);
    QCOMPARE(s[Label_Di_next_v].caption, QStringLiteral("-"));
    // Rows count from 0 while i counts from 1, so the single value is selected as row 0.
    QCOMPARE(s.list2.Selected_Rows(), selected);
    stepper.Step(s);  // box 3 answers No at once
    QCOMPARE(s[Name::Label_Q1_v].caption, QStringLiteral("偽"));
    // After the No only box 11, which finds no exchange, and End are left; with the three steps
    // above that makes the 5 shown in Label3.
    QCOMPARE(Run_To_End(stepper, s), 2);
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("5"));
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("0"));  // never compared
    QCOMPARE(Values_Of(s.list2), values);
}

void Test_Bubble_Stepper::a_step_keeps_the_users_other_selections() {
    // Falling from 32767 to 1, so that in ascending order the very first pair has to be exchanged.
    std::vector<double> values(32767);
    for (int k = 0; k < 32767; ++k) {
        values[k] = 32767 - k;
    }
    const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), values, false);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    // Row 100 stands for a selection away from the pair being compared, row 32766 for the last
    // row, which box 2 clears.
    s.list2.Select(100);
    s.list2.Select(32766);
    stepper.Step(s);
    stepper.Step(s);  // box 2: deselects the last row only, selects rows 0 and 1
    QCOMPARE(s.list2.Selected_Rows(), (std::vector<int>{0, 1, 100}));
    for (int k = 0; k < 8; ++k) {
        stepper.Step(s);  // up to box 10: the pair moves one row down
    }
    // Box 10 has raised i from 1 to 2: the selected pair goes from rows 0 and 1 to rows 1 and 2,
    // and row 100 stays selected.
    QCOMPARE(s.run.i, 2);
    QCOMPARE(s.list2.Selected_Rows(), (std::vector<int>{1, 2, 100}));
    // Boxes 7 and 8 have exchanged the first pair, 32767 and 32766, without disturbing the
    // selection.
    QCOMPARE(s.list2.Row(0), Pad_Value(32766, Row_Width));
    QCOMPARE(s.list2.Row(1), Pad_Value(32767, Row_Width));
}

void Test_Bubble_Stepper::compare_reads_the_order_afresh() {
    const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), std::vector<double>{1, 2}, false);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    // Boxes 1 to 5: a is now 1 and b is 2, and box 6 with the comparison comes next.
    for (int k = 0; k < 5; ++k) {
        stepper.Step(s);
    }
    // Set in the state directly, without the options' click handlers, so only a stepper that looks
    // at the options at the comparison itself can notice the change.
    s[Name::Option1].checked = false;
    s[Name::Option2].checked = true;
    stepper.Step(s);  // box 6 with descending chosen: 1 < 2 holds
    QCOMPARE(s[Name::Label_Q2_v].caption, QStringLiteral("真"));
    // Yes at box 6 gives 2; with the order the values were loaded in, 1 > 2 would fail and give
    // -2.
    QCOMPARE(s.run.blink_code, 2);
}

// Counters beyond 32 bits go on, shown whole; the last one is its largest
// value, where it stays.
void Test_Bubble_Stepper::counters_go_on_past_32_bits() {
    constexpr std::int64_t largest_32 = std::numeric_limits<std::int32_t>::max();
    const std::unique_ptr<Trainer> t = Loaded(Swapflow_Program(), std::vector<double>{2, 1}, false);
    Trainer_State& s = t->s();
    Stepper& stepper = *t->stepper;
    // Both counters start near the 32-bit limit, so that they cross it within a few steps.
    s.run.step_count = largest_32 - 1;
    s.run.compare_count = largest_32;
    // Six steps end with the first comparison at box 6: the step counter goes from 2147483646 to
    // 2147483652, the compare counter up by one to 2147483648.
    for (int k = 0; k < 6; ++k) {
        stepper.Step(s);
    }
    QCOMPARE(s.run.step_count, largest_32 + 5);
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("2147483652"));
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("2147483648"));

    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    s.run.step_count = largest - 1;
    // The first step reaches the largest value, and the second must leave it there, since adding
    // one more would overflow a signed 64-bit number.
    stepper.Step(s);
    stepper.Step(s);
    QCOMPARE(s.run.step_count, largest);
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("9223372036854775807"));
}

// Runs the tests without a GUI application: they read colours and captions from the state, not
// from a window. The .moc include has to follow the class, because Q_OBJECT is used in a source
// file.
QTEST_GUILESS_MAIN(Test_Bubble_Stepper)
#include "test_bubble_stepper.moc"
