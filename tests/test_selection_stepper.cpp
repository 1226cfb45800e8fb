/*
 * Runs a selection sort flowchart one box at a time and checks what the trainer's state shows:
 * colours, captions, selected rows, step and comparison counts. A Window owns the trainer; Load
 * fills List2, then Step or Run_Counting_No moves the stepper on, and small helpers turn the state
 * into lists that can be compared in one go. Ascending_Trace holds a full worked run, replayed
 * step by step, while the other tests check totals and edge cases. The flowchart's i and j count
 * from 1, but list rows count from 0, and j outlives a load.
 */
#include "selection_stepper.h"
#include "selection_table.h"
#include "support.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using enum Name;

constexpr int Compare_Box = 7;

// Pickflow's trainer, its state and stepper. The stepper lives on across
// loads, as it does in the program.
struct Window {
    // Must stay the first member: s and stepper refer into t, and members are initialised in the
    // order they are declared.
    Trainer t{Pickflow_Program()};
    Trainer_State& s = t.s();
    // static_cast checks nothing at run time, so this relies on Pickflow_Program supplying a
    // Selection_Stepper. The tests need the derived type to read j.
    Selection_Stepper& stepper = static_cast<Selection_Stepper&>(*t.stepper);

    // The leading :: reaches the free function; inside Window the plain name would find only these
    // members.
    void Load(const std::vector<double>& values, bool descending = false) {
        ::Load(t, values, descending);
    }
    // Rows that no data file gives: loaded as that many values, then put in
    // List2 in their place.
    void Load(const QStringList& rows) {
        // Loading zeros first gives the run its n, one value per row; only then are the texts
        // replaced. The round brackets matter, as braces would build a vector from the two numbers
        // instead of repeating 0.0.
        Load(std::vector<double>(static_cast<size_t>(rows.size()), 0.0));
        s.list2.Set_Rows(rows);
    }

    // Steps without asking Finished, so a test can also send a step after End, as short_lists
    // does.
    void Step(int times = 1) {
        for (int k = 0; k < times; ++k) {
            stepper.Step(s);
        }
    }
    bool Finished() const { return !s[cmdNext].enabled; }
};

// White is the resting colour of a box, and the index is the box number itself. Comparing the
// result with a single entry therefore also proves that no other box is coloured.
QStringList Box_Looks(const Trainer_State& s) {
    QStringList looks;
    for (size_t k = 0; k < s.boxes.size(); ++k) {
        if (s.boxes[k].back != Colour::White) {
            looks << QStringLiteral("box %1 %2").arg(k).arg(Word(s.boxes[k].back));
        }
    }
    return looks;
}

// Gives the indexes in rising order, so an expected list has to be written in rising order too.
QList<int> Red_Lines(const Trainer_State& s) {
    QList<int> red;
    for (size_t k = 0; k < s.lines.size(); ++k) {
        if (s.lines[k] == Colour::Red) {
            red << static_cast<int>(k);
        }
    }
    return red;
}

// Markers rest at Button_Face, not White. This sees only what is lit at this moment; an answer can
// be set in blink_code while its marker is still unlit.
QStringList Lit_Markers(const Trainer_State& s) {
    QStringList lit;
    for (int decision = 1; decision <= 3; ++decision) {
        for (const Name marker : {Yes_Marker(decision), No_Marker(decision)}) {
            if (s[marker].back != Colour::Button_Face) {
                lit << Object_Name(s.Table(), marker) + u' ' + Word(s[marker].back);
            }
        }
    }
    return lit;
}

// Values 3, 1, 2 ascending on a fresh stepper (j = 0), all 31 steps.
const Worked_Trace& Ascending_Trace() {
    using enum Colour;
    const QList<int> box_10_to_5 = {10, 11, 12, 13, 14};
    // The way back from box 12 to box 2, for the next pass. In the table, blink is the decision's
    // number, positive for Yes and negative for No, and it stays until the next decision: steps 7
    // to 10 all hold -3. Selected rows are i - 1 and j - 1 where they exist, so step 19, with i =
    // 2 and j still 4, marks only row 1.
    const QList<int> box_12_to_2 = {24, 25, 26, 27, 28};
    // clang-format off
    static const Worked_Trace trace = {&Pickflow_Program(), {3, 1, 2}, false, {2, 5, Compare_Box}, {
        //        box  lines             fields                                                              red labels    D after    selected  blink  lit at once
        /*  1 */ {1,   {1},              {{Label_i_v, "1", Light_Blue}, {Label_Di_v, "3", Light_Blue}},      {"Label_i"},  {3, 1, 2}, {0},      0,     {}},
        /*  2 */ {2,   {2},              {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}}, {},           {3, 1, 2}, {0},      -1,    "Label_No1"},
        /*  3 */ {3,   {3},              {{Label_a_v, "3", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},   {"Label_a"},  {3, 1, 2}, {0},      -1,    {}},
        /*  4 */ {4,   {4},              {{Label_j_v, "2", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},   {"Label_j"},  {3, 1, 2}, {0},      -1,    {}},
        /*  5 */ {5,   {5},              {{Label_n_v, nullptr, Light_Red}, {Label_j_v, nullptr, Light_Red}}, {},           {3, 1, 2}, {0},      -2,    {}},
        /*  6 */ {6,   {6},              {{Label_b_v, "1", Light_Blue}, {Label_j_v, nullptr, Light_Blue}},   {"Label_b"},  {3, 1, 2}, {0, 1},   -2,    {}},
        /*  7 */ {7,   {7},              {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}}, {},           {3, 1, 2}, {0, 1},   -3,    {}},
        /*  8 */ {8,   {8},              {{Label_Dj_v, "3", Light_Blue}},                                    {"Label_Dj"}, {3, 3, 2}, {0, 1},   -3,    {}},
        /*  9 */ {9,   {9},              {{Label_a_v, "1", Light_Blue}, {Label_b_v, nullptr, Light_Blue}},   {"Label_a"},  {3, 3, 2}, {0, 1},   -3,    {}},
        /* 10 */ {10,  box_10_to_5,      {{Label_j_v, "3", Light_Blue}},                                     {"Label_j"},  {3, 3, 2}, {0, 1},   -3,    {}},
        /* 11 */ {5,   {5},              {{Label_n_v, nullptr, Light_Red}, {Label_j_v, nullptr, Light_Red}}, {},           {3, 3, 2}, {0, 1},   -2,    {}},
        /* 12 */ {6,   {6},              {{Label_b_v, "2", Light_Blue}, {Label_j_v, nullptr, Light_Blue}},   {"Label_b"},  {3, 3, 2}, {0, 2},   -2,    {}},
        /* 13 */ {7,   {15, 16, 17, 18}, {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}}, {},           {3, 3, 2}, {0, 2},   3,     {}},
        /* 14 */ {10,  box_10_to_5,      {{Label_j_v, "4", Light_Blue}},                                     {"Label_j"},  {3, 3, 2}, {0, 2},   3,     {}},
        /* 15 */ {5,   {19, 20, 21, 22}, {{Label_n_v, nullptr, Light_Red}, {Label_j_v, nullptr, Light_Red}}, {},           {3, 3, 2}, {0, 2},   2,     {}},
        /* 16 */ {11,  {23},             {{Label_Di_v, "1", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},  {"Label_Di"}, {1, 3, 2}, {0},      2,     {}},
        /* 17 */ {12,  box_12_to_2,      {{Label_i_v, "2", Light_Blue}},                                     {"Label_i"},  {1, 3, 2}, {0},      2,     {}},
        /* 18 */ {2,   {2},              {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}}, {},           {1, 3, 2}, {0},      -1,    "Label_No1"},
        /* 19 */ {3,   {3},              {{Label_a_v, "3", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},   {"Label_a"},  {1, 3, 2}, {1},      -1,    {}},
        /* 20 */ {4,   {4},              {{Label_j_v, "3", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},   {"Label_j"},  {1, 3, 2}, {1},      -1,    {}},
        /* 21 */ {5,   {5},              {{Label_n_v, nullptr, Light_Red}, {Label_j_v, nullptr, Light_Red}}, {},           {1, 3, 2}, {1},      -2,    {}},
        /* 22 */ {6,   {6},              {{Label_b_v, "2", Light_Blue}, {Label_j_v, nullptr, Light_Blue}},   {"Label_b"},  {1, 3, 2}, {1, 2},   -2,    {}},
        /* 23 */ {7,   {7},              {{Label_a_v, nullptr, Light_Red}, {Label_b_v, nullptr, Light_Red}}, {},           {1, 3, 2}, {1, 2},   -3,    {}},
        /* 24 */ {8,   {8},              {{Label_Dj_v, "3", Light_Blue}},                                    {"Label_Dj"}, {1, 3, 3}, {1, 2},   -3,    {}},
        /* 25 */ {9,   {9},              {{Label_a_v, "2", Light_Blue}, {Label_b_v, nullptr, Light_Blue}},   {"Label_a"},  {1, 3, 3}, {1, 2},   -3,    {}},
        /* 26 */ {10,  box_10_to_5,      {{Label_j_v, "4", Light_Blue}},                                     {"Label_j"},  {1, 3, 3}, {1, 2},   -3,    {}},
        /* 27 */ {5,   {19, 20, 21, 22}, {{Label_n_v, nullptr, Light_Red}, {Label_j_v, nullptr, Light_Red}}, {},           {1, 3, 3}, {1, 2},   2,     {}},
        /* 28 */ {11,  {23},             {{Label_Di_v, "2", Light_Blue}, {Label_i_v, nullptr, Light_Blue}},  {"Label_Di"}, {1, 2, 3}, {1},      2,     {}},
        /* 29 */ {12,  box_12_to_2,      {{Label_i_v, "3", Light_Blue}},                                     {"Label_i"},  {1, 2, 3}, {1},      2,     {}},
        /* 30 */ {2,   {29, 30, 31, 32}, {{Label_n_v, nullptr, Light_Red}, {Label_i_v, nullptr, Light_Red}}, {},           {1, 2, 3}, {1},      1,     {}},
        /* 31 */ {13, {},               {},                                                        {},           {1, 2, 3}, {1},      1,     {}},
    }};
    // clang-format on
    return trace;
}

// Counts the No answers at the compare box of a run to the end; after_each
// sees whether the step compared.
struct Run_Result {
    int steps = 0;
    // Each No sends the run through boxes 8 and 9, so it adds exactly two steps.
    int no_answers = 0;
};

// The limit caps the run, so a stepper that never reaches End fails a test instead of hanging it.
// The run goes on from the current state, so a test may take some steps first.
Run_Result Run_Counting_No(Window& w, int limit,
                           const std::function<void(bool compared)>& after_each = {}) {
    Run_Result result;
    result.steps = Run_To_End(w.stepper, w.s, limit, [&](int box) {
        const bool compared = box == Compare_Box;
        // The box has to be checked as well as the code, since -3 remains through boxes 8, 9 and
        // 10. Without that check the No at step 7 of the worked trace would be counted four times.
        if (compared && w.s.run.blink_code == -3) {
            ++result.no_answers;
        }
        // Calling an empty std::function throws, and callers that need only the totals pass none.
        if (after_each) {
            after_each(compared);
        }
    });
    return result;
}

}  // namespace

// Qt Test runs each slot ending in _data first and then its partner once per row. Each test
// function makes its own trainer, so no j or selection leaks from one row to the next.
class Test_Selection_Stepper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ascending_trace_data();
    void ascending_trace();
    void descending_trace();
    void short_lists_data();
    void short_lists();
    void random_lists_data();
    void random_lists();
    void lists_in_order_data();
    void lists_in_order();
    void odd_rows_data();
    void odd_rows();
    void second_run_keeps_j_data();
    void second_run_keeps_j();
    void user_selection_survives_other_steps();
    void clear_keeps_only_rows_i_and_j_data();
    void clear_keeps_only_rows_i_and_j();
    void state_outside_the_flowchart_does_nothing();
};

void Test_Selection_Stepper::ascending_trace_data() {
    // Supplies the step column that ascending_trace fetches.
    Add_Trace_Rows(Ascending_Trace());
}

// Replays 3, 1, 2 ascending on a fresh stepper up to one step and checks
// everything the user sees after it.
void Test_Selection_Stepper::ascending_trace() {
    QFETCH(int, step);
    QCOMPARE(Replay(Ascending_Trace(), step), Expected_Looks(Ascending_Trace(), step));
}

// Descending keeps the larger value in a; the compared fields stay light blue.
void Test_Selection_Stepper::descending_trace() {
    Window w;
    w.Load(std::vector<double>{3, 1, 2}, true);
    QStringList compared_looks;
    const Run_Result result = Run_Counting_No(w, 100, [&](bool compared) {
        if (compared) {
            compared_looks << Box_Looks(w.s).join(u',') + u' ' + Word(w.s[Label_a_v].back) + u' ' +
                                  Word(w.s[Label_b_v].back);
        }
    });
    // Three values need 3 * 2 / 2 = 3 comparisons, each leaving the same look. In the ascending
    // trace both fields turn light red at this box.
    QCOMPARE(compared_looks, QStringList(3, QStringLiteral("box 7 green light blue light blue")));
    // 3 against 1 and 3 against 2 answer Yes, then 1 against 2 answers No. That single No gives 27
    // + 2 = 29 steps, two fewer than the ascending run with its two.
    QCOMPARE(result.steps, 29);
    QCOMPARE(result.no_answers, 1);
    QCOMPARE(w.s.list2.Rows(), Rows_Of({3, 2, 1}));
    QCOMPARE(w.s[Label3].caption, QStringLiteral("29"));
    QCOMPARE(w.s[Label7].caption, QStringLiteral("3"));
    QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box 13 green")});
    QCOMPARE(w.s[Label4].caption, Finished);
}

void Test_Selection_Stepper::short_lists_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QString>("di");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("one value") << std::vector<double>{2.5} << QStringLiteral("2.5")
                               << QList<int>{0};
    // No row 0 to show or select; the run still reaches End.
    QTest::newRow("empty list") << std::vector<double>{} << QStringLiteral("-") << QList<int>{};
}

// Box 1, box 2 answering Yes, End: three steps, no comparison, no row written.
void Test_Selection_Stepper::short_lists() {
    QFETCH(std::vector<double>, values);
    QFETCH(QString, di);
    QFETCH(QList<int>, selected);
    Window w;
    w.Load(values);

    w.Step();
    QCOMPARE(w.s[Label_Di_v].caption, di);
    QCOMPARE(w.s[Label_Di_v].back, Colour::Light_Blue);
    QCOMPARE(Selected(w.s.list2), selected);

    // With one value i equals n, and with none i = 1 is already beyond n = 0. Both must answer
    // Yes, so the test at box 2 has to cover more than equality.
    w.Step();
    QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box 2 green")});
    QCOMPARE(Red_Lines(w.s), (QList<int>{29, 30, 31, 32}));
    QCOMPARE(w.s.run.blink_code, 1);
    // A Yes here lights no marker in the step itself, whereas a No at box 2 lights Label_No1 at
    // once.
    QCOMPARE(Lit_Markers(w.s), QStringList{});

    w.Step();
    QVERIFY(w.Finished());
    QCOMPARE(w.s[Label3].caption, QStringLiteral("3"));
    QCOMPARE(w.s[Label7].caption, QStringLiteral("0"));
    QCOMPARE(w.s.list2.Rows(), Rows_Of(values));

    // Should a step still come, End runs again and the state stays.
    w.Step();
    // State numbers and box numbers differ: End is box 13 but state 12.
    QCOMPARE(w.s.run.state, 12);
    QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box 13 green")});
    QCOMPARE(Red_Lines(w.s), QList<int>{});
    QCOMPARE(w.s.list2.Rows(), Rows_Of(values));
}

void Test_Selection_Stepper::random_lists_data() {
    QTest::addColumn<bool>("descending");
    QTest::addColumn<quint32>("seed");
    // Both directions use the same seed and so sort the same lists, and a failure can be repeated.
    // The u suffix is needed because the streamed type must match the quint32 column.
    QTest::newRow("ascending") << false << 20240611u;
    QTest::newRow("descending") << true << 20240611u;
    QTest::newRow("ascending, other lists") << false << 7u;
    QTest::newRow("descending, other lists") << true << 7u;
}

// Any list ends sorted as numbers, with the same values, after the number of
// steps and comparisons the flowchart implies. Values are quarters from -100
// to 100, so fractions, signs and repeats all occur.
void Test_Selection_Stepper::random_lists() {
    QFETCH(bool, descending);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // One Window serves all 40 lists, so later ones start with the j that an earlier run left
    // behind. The totals below must hold all the same.
    Window w;
    for (int list = 0; list < 40; ++list) {
        // The upper bound is exclusive, so n runs from 1 to 40.
        const int n = random.bounded(1, 41);
        std::vector<double> values;
        for (int k = 0; k < n; ++k) {
            // Whole numbers from -400 to 400 divided by 4 are exact in binary, so the values can
            // be compared with == after the sort.
            values.push_back(random.bounded(-400, 401) / 4.0);
        }
        w.Load(values, descending);

        QStringList judged;
        // The longest possible run, 40 values with a No at all 780 comparisons, takes 3 + 234 +
        // 3120 + 1560 = 4917 steps, well within the limit.
        const Run_Result result = Run_Counting_No(w, 10000, [&](bool) {
            // These fields must keep "-" throughout a run of this program; the list collects any
            // that change, at any step.
            for (const Name field : {Label_Q1_v, Label_Q2_v, Label_Q3_v, Label_fg_v}) {
                if (w.s[field].caption != u'-') {
                    judged << Object_Name(w.s.Table(), field) + u' ' + w.s[field].caption;
                }
            }
        });
        QVERIFY(w.Finished());
        QCOMPARE(judged, QStringList{});
        const int s = result.no_answers;
        // Box 1, the last box 2 and End make 3. Each of the n - 1 passes adds boxes 2, 3, 4, 11,
        // 12 and the final box 5. Each of the n(n - 1)/2 comparisons adds boxes 5, 6, 7 and 10,
        // and each No adds 8 and 9. For 3, 1, 2 ascending: 3 + 12 + 12 + 4 = 31.
        QCOMPARE(result.steps, 3 + 6 * (n - 1) + 2 * n * (n - 1) + 2 * s);
        QCOMPARE(w.s.run.compare_count, n * (n - 1) / 2);

        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end());
        if (descending) {
            std::reverse(expected.begin(), expected.end());
        }
        QCOMPARE(Values_Of(w.s.list2), expected);
        // Comparing the texts as well shows that rows written back have the same form as loaded
        // ones.
        QCOMPARE(w.s.list2.Rows(), Rows_Of(expected));
    }
}

void Test_Selection_Stepper::lists_in_order_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<bool>("descending");
    QTest::newRow("equal, ascending") << std::vector<double>{2, 2, 2} << false;
    QTest::newRow("equal, descending") << std::vector<double>{2, 2, 2} << true;
    QTest::newRow("ascending with a tie") << std::vector<double>{-1, 0.5, 0.5, 3} << false;
    QTest::newRow("descending with a tie") << std::vector<double>{3, 0.5, 0.5, -1} << true;
}

// Equal values answer Yes in both orders, so a list already in order is
// never written at box 8 and takes the fewest steps.
void Test_Selection_Stepper::lists_in_order() {
    QFETCH(std::vector<double>, values);
    QFETCH(bool, descending);
    Window w;
    w.Load(values, descending);
    int writes = 0;
    // A green box 8 means that the step just made was box 8. Box 11 still writes a back in every
    // pass, but here that is the value already in the row.
    const Run_Result result = Run_Counting_No(
        w, 1000, [&](bool) { writes += w.s.boxes[8].back == Colour::Green ? 1 : 0; });
    const int n = static_cast<int>(values.size());
    QCOMPARE(result.no_answers, 0);
    QCOMPARE(writes, 0);
    QCOMPARE(result.steps, 3 + 6 * (n - 1) + 2 * n * (n - 1));
    QCOMPARE(w.s.list2.Rows(), Rows_Of(values));
}

void Test_Selection_Stepper::odd_rows_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("step");
    QTest::addColumn<Name>("field");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("sorted");
    // 2.5 against -7 answers No, so the first eight steps visit boxes 1 to 8 in order and the step
    // number equals the box number.
    const QStringList odd = Rows_Of({2.5, -7, 2.25});
    const QStringList odd_sorted = Rows_Of({-7, 2.25, 2.5});
    QTest::newRow("fraction read at box 3") << odd << 3 << Label_a_v << "2.5" << odd_sorted;
    QTest::newRow("negative read at box 6") << odd << 6 << Label_b_v << "-7" << odd_sorted;
    QTest::newRow("fraction written back at box 8")
        << odd << 8 << Label_Dj_v << "2.5" << odd_sorted;
    // A row without a number cannot come from a data file; should one occur
    // it reads as 0 and its field shows "-".
    const QStringList no_number_first = {QStringLiteral("  oops"), Pad_Value(1, Row_Width)};
    // 0 against 1 answers Yes, so box 8 never touches the first row. The text still becomes a
    // proper 0, because box 11 writes a back.
    const QStringList no_number_first_sorted = Rows_Of({0, 1});
    QTest::newRow("no number at box 1")
        << no_number_first << 1 << Label_Di_v << "-" << no_number_first_sorted;
    QTest::newRow("no number at box 3")
        << no_number_first << 3 << Label_a_v << "-" << no_number_first_sorted;
    // The middle row reads as 0, so 5 moves into its place at box 8 and 0 goes to the first row.
    // The second pass then swaps 5 and 2, giving 0, 2, 5.
    const QStringList no_number_second = {Pad_Value(5, Row_Width), QStringLiteral("   abc"),
                                          Pad_Value(2, Row_Width)};
    QTest::newRow("no number at box 6")
        << no_number_second << 6 << Label_b_v << "-" << Rows_Of({0, 2, 5});
}

void Test_Selection_Stepper::odd_rows() {
    QFETCH(QStringList, rows);
    QFETCH(int, step);
    QFETCH(Name, field);
    QFETCH(QString, caption);
    QFETCH(QStringList, sorted);
    Window w;
    w.Load(rows);
    w.Step(step);
    QCOMPARE(w.s[field].caption, caption);
    QCOMPARE(w.s[field].back, Colour::Light_Blue);
    // Carries on from the step just checked, without a new load.
    Run_Counting_No(w, 1000);
    QVERIFY(w.Finished());
    QCOMPARE(w.s.list2.Rows(), sorted);
}

void Test_Selection_Stepper::second_run_keeps_j_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QList<int>>("selected");
    // The first run on three values leaves j = 4.
    QTest::newRow("row j - 1 exists") << std::vector<double>{9, 8, 7, 6, 5} << QList<int>{0, 3};
    // Row 3 does not exist in a list of two, so only row i - 1 = 0 is selected.
    QTest::newRow("row j - 1 beyond the list") << std::vector<double>{9, 8} << QList<int>{0};
}

// j is never reset: box 3 of the next run's first pass still selects row
// j - 1 of the last run; from box 4 on j is current again.
void Test_Selection_Stepper::second_run_keeps_j() {
    QFETCH(std::vector<double>, values);
    QFETCH(QList<int>, selected);
    Window w;
    w.Load(std::vector<double>{3, 1, 2});
    Run_Counting_No(w, 100);
    // In the last pass i = 2 and j starts at 3; box 10 then raises it to n + 1 = 4, which ends the
    // loop at box 5.
    QCOMPARE(w.stepper.j, 4);

    w.Load(values);
    w.Step(3);
    QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box 3 green")});
    QCOMPARE(Selected(w.s.list2), selected);
    // Loading resets the field that shows j, although the stepper still holds 4.
    QCOMPARE(w.s[Label_j_v].caption, QStringLiteral("-"));
    // Boxes 4, 5 and 6: box 4 sets j to 2, so row 1 replaces the old row.
    w.Step(3);
    QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box 6 green")});
    QCOMPARE(Selected(w.s.list2), (QList<int>{0, 1}));
}

// The list allows multiple selection. Box 1 deselects only the last row;
// boxes 3, 6, 8, 9 and 11 rebuild the selection; every other step leaves the
// user's clicks alone.
void Test_Selection_Stepper::user_selection_survives_other_steps() {
    struct Moment {
        QList<int> clicks;  // rows the user selects before the step
        int box;
        QList<int> selected;
    };
    // clang-format off
    const std::vector<Moment> moments = {
        {{2, 4}, 1,  {0, 2}},  // only the last row loses its mark
        {{3},    2,  {0, 2, 3}},
        {{},     3,  {0}},
        {{3},    4,  {0, 3}},
        {{4},    5,  {0, 3, 4}},
        {{},     6,  {0, 1}},
        {{2},    7,  {0, 1, 2}},
        {{3},    8,  {0, 1}},
        {{4},    9,  {0, 1}},
        {{4},    10, {0, 1, 4}},
        {{2},    5,  {0, 1, 2, 4}},
    };
    // clang-format on
    Window w;
    // 5 against 1 answers No, which takes the run through boxes 8 and 9. The selection carries
    // over from one moment to the next, so each expected list builds on the one before.
    w.Load(std::vector<double>{5, 1, 4, 2, 3});
    for (const Moment& moment : moments) {
        for (const int row : moment.clicks) {
            w.s.list2.Select(row);
        }
        w.Step();
        QCOMPARE(Box_Looks(w.s), QStringList{QStringLiteral("box %1 green").arg(moment.box)});
        QCOMPARE(Selected(w.s.list2), moment.selected);
    }
}

void Test_Selection_Stepper::clear_keeps_only_rows_i_and_j_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("first rows") << 1 << 2 << QList<int>{0, 1};
    QTest::newRow("far apart") << 100 << 32767 << QList<int>{99, 32766};
    QTest::newRow("same row") << 5 << 5 << QList<int>{4};
    // With 32767 rows the last index is 32766, so j = 32768 is the first value that points past
    // the end.
    QTest::newRow("j beyond the list") << 32767 << 32768 << QList<int>{32766};
    QTest::newRow("i before the list") << 0 << 3 << QList<int>{2};
    QTest::newRow("neither exists") << 0 << 40000 << QList<int>{};
}

// The longest list with every row and a scatter of single rows selected by the
// user: one clear leaves only the two rows of the step.
void Test_Selection_Stepper::clear_keeps_only_rows_i_and_j() {
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QList<int>, selected);
    std::vector<double> values;
    for (int k = 0; k < 32767; ++k) {
        values.push_back(k % 100);
    }
    Window w;
    w.Load(values);
    QItemSelectionModel& selection = *w.s.list2.Selection();
    QAbstractItemModel& model = *w.s.list2.Model();
    // Select adds to the selection without clearing it, and marks rows 0 to 20000 as one range.
    selection.select(QItemSelection(model.index(0, 0), model.index(20000, 0)),
                     QItemSelectionModel::Select);
    // Every seventh row, 1824 in all, leaves the selection in many pieces. Row 32766 is not among
    // them, so the cases that expect it show that the clear also selects its two rows rather than
    // merely sparing them.
    for (int row = 20001; row < 32767; row += 7) {
        w.s.list2.Select(row);
    }
    Clear_List2_Selected(w.s, i, j);
    QCOMPARE(Selected(w.s.list2), selected);
}

void Test_Selection_Stepper::state_outside_the_flowchart_does_nothing() {
    Window w;
    w.Load(std::vector<double>{3, 1, 2});
    // One past End's state 12. The step is still counted in Label3, but no box or line is
    // coloured, the state stays and cmdNext remains enabled.
    w.s.run.state = 13;
    w.Step();
    QCOMPARE(w.s[Label3].caption, QStringLiteral("1"));
    QCOMPARE(Box_Looks(w.s), QStringList{});
    QCOMPARE(Red_Lines(w.s), QList<int>{});
    QCOMPARE(w.s.run.state, 13);
    QVERIFY(!w.Finished());
}

// Runs with a core application only, so no display is needed. The moc file is included after the
// class because Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(Test_Selection_Stepper)
#include "test_selection_stepper.moc"
