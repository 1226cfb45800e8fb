/*
 * Runs the selection sort one flowchart box per call of Step. The shared run values hold the
 * state, i, n and the counters, while j, a and b live in the stepper between calls. Each box does
 * its work on the list and the labels, then leaves through a fixed exit or a decision, which names
 * the lines to draw and the state to go to. Boxes 5 to 10 form the inner loop over j, and boxes 2
 * to 12 the outer loop over i.
 */
#include "selection_stepper.h"

#include "display.h"
#include "selection_table.h"
#include "value_text.h"

#include <QString>

namespace {

// state k executes box k + 1.
enum class State : std::int32_t {
    // The order is fixed: Step lights box state + 1, and First_Pass and Finish serve as the bounds
    // of the valid range.
    First_Pass = 0,  // box 1 "i ← 1"
    Test_Passes,     // box 2 "i > n - 1 ?"  decision 1
    Take_Di,         // box 3 "a ← D( i )"
    First_Rival,     // box 4 "j ← i + 1"
    Test_Rivals,     // box 5 "j > n ? "  decision 2
    Read_Dj,         // box 6 "b ← D( j )"
    Compare,         // box 7 "a ≦ b ?" / "a ≧ b ?"  decision 3
    Write_Dj,        // box 8 "D( j ) ← a"
    Take_B,          // box 9 "a ← b"
    Next_Rival,      // box 10 "j ← j + 1"
    Write_Di,        // box 11 "D( i ) ← a"
    Next_Pass,       // box 12 "i ← i + 1"
    Finish,          // box 13 "End"
};

// Ordinary boxes have one exit.
constexpr Exit<State> From_Box_1 = {{1}, State::Test_Passes};
constexpr Exit<State> From_Box_3 = {{3}, State::First_Rival};
constexpr Exit<State> From_Box_4 = {{4}, State::Test_Rivals};
constexpr Exit<State> From_Box_6 = {{6}, State::Compare};
constexpr Exit<State> From_Box_8 = {{8}, State::Take_B};
constexpr Exit<State> From_Box_9 = {{9}, State::Next_Rival};
// Leads back up to the test of box 5, closing the inner loop.
constexpr Exit<State> From_Box_10 = {{10, 11, 12, 13, 14}, State::Test_Rivals};
constexpr Exit<State> From_Box_11 = {{23}, State::Next_Pass};
// Leads back up to the test of box 2, closing the outer loop.
constexpr Exit<State> From_Box_12 = {{24, 25, 26, 27, 28}, State::Test_Passes};

// The Yes exit comes first, then the No exit; here Yes ends the run.
constexpr Decision<State> Passes_Done = {
    1, {{29, 30, 31, 32}, State::Finish}, {{2}, State::Take_Di}};
constexpr Decision<State> Rivals_Done = {
    2, {{19, 20, 21, 22}, State::Write_Di}, {{5}, State::Read_Dj}};
// Yes jumps over boxes 8 and 9, so a and D(j) both stay as they are.
constexpr Decision<State> Keeps_Best = {
    3, {{15, 16, 17, 18}, State::Next_Rival}, {{7}, State::Write_Dj}};

}  // namespace

void Clear_List2_Selected(Trainer_State& s, int i, int j) {
    s.list2.Clear_Selection();
    s.list2.Select(i - 1);
    s.list2.Select(j - 1);
}

void Selection_Stepper::Step(Trainer_State& s) {
    Step_Head(s);
    Run_Values& r = s.run;
    if (!In_Flowchart(s, State::First_Pass, State::Finish)) {
        return;
    }
    Light_Box(s, r.state + 1);
    switch (static_cast<State>(r.state)) {
        case State::First_Pass: {
            r.i = 1;
            Assign(s, Name::Label_i, Name::Label_i_v, Value_Text(r.i));
            // An empty list has no row 0: D(i) shows "-" and nothing is selected.
            Write_Field(s, Name::Label_Di_v, Row_Value_Text_Or_Dash(s.list2, 0));
            // Deselecting has to come first: in a list of one row the last row is also row 0, and
            // the other order would leave it unselected.
            s.list2.Deselect(s.list2.Count() - 1);
            s.list2.Select(r.i - 1);
            Go(s, From_Box_1);
            break;
        }
        case State::Test_Passes: {
            Set_Back(s, Name::Label_n_v, Colour::Light_Red);
            Set_Back(s, Name::Label_i_v, Colour::Light_Red);
            // Stopping at n - 1 is enough, since the last pass leaves D(n) in place as well. With
            // n = 1 the test 1 > 0 is true at once and no pass runs.
            const bool yes = r.i > r.n - 1;
            // This marker shows lit from the step on; the first tick dims it.
            if (!yes) {
                Set_Back(s, No_Marker(Passes_Done.number), Colour::Light_Red);
            }
            Take_Decision(s, Passes_Done, yes);
            break;
        }
        case State::Take_Di:
            // A pass runs from here to box 12.
            Count_Up(r.pass_count);
            // j is set only in the next box, so here it is left from the pass before. With three
            // rows it is 4 by then, and row 3 does not exist, so only row i - 1 is selected.
            Clear_List2_Selected(s, r.i, j);
            // A row without a number gives 0 to compute with, while the label shows a dash.
            a = Row_Value_Or_Zero(s.list2, r.i - 1);
            Assign(s, Name::Label_a, Name::Label_a_v, Row_Value_Text_Or_Dash(s.list2, r.i - 1));
            Set_Back(s, Name::Label_i_v, Colour::Light_Blue);
            Go(s, From_Box_3);
            break;
        case State::First_Rival:
            // Box 2 let the pass start only with i at most n - 1, so j is at most n and each pass
            // makes at least one comparison.
            j = r.i + 1;
            Assign(s, Label_j, Label_j_v, Value_Text(j));
            Set_Back(s, Name::Label_i_v, Colour::Light_Blue);
            Go(s, From_Box_4);
            break;
        case State::Test_Rivals:
            Set_Back(s, Name::Label_n_v, Colour::Light_Red);
            Set_Back(s, Label_j_v, Colour::Light_Red);
            Take_Decision(s, Rivals_Done, j > r.n);
            break;
        case State::Read_Dj:
            Clear_List2_Selected(s, r.i, j);
            b = Row_Value_Or_Zero(s.list2, j - 1);
            Assign(s, Name::Label_b, Name::Label_b_v, Row_Value_Text_Or_Dash(s.list2, j - 1));
            Set_Back(s, Label_j_v, Colour::Light_Blue);
            Go(s, From_Box_6);
            break;
        case State::Compare: {
            Set_Back(s, Name::Label_a_v, Colour::Light_Blue);
            Set_Back(s, Name::Label_b_v, Colour::Light_Blue);
            // Counted whatever the answer. Pass i compares n - i times, so three values give 2 + 1
            // = 3.
            Count_Up(r.compare_count);
            s[Name::Label7].caption = Count_Text(r.compare_count);
            bool yes = false;
            if (s.Descending()) {
                // Equal values keep a, which spares a needless exchange; a = 3 against b = 5
                // answers No and goes on to box 8.
                yes = a >= b;
            } else {
                // Only the ascending compare marks the fields as read.
                Set_Back(s, Name::Label_a_v, Colour::Light_Red);
                Set_Back(s, Name::Label_b_v, Colour::Light_Red);
                yes = a <= b;
            }
            Take_Decision(s, Keeps_Best, yes);
            break;
        }
        case State::Write_Dj:
            Count_Up(r.exchange_count);
            Clear_List2_Selected(s, r.i, j);
            // The old D(j) is safe in b, so it can be overwritten. With 3, 1, 2 the list now reads
            // 3, 3, 2: the winner 1 is missing from it until box 11. The run must not be cut short
            // between these boxes if the list is to keep its values.
            s.list2.Set_Row(j - 1, Pad_Value(a, Row_Width));
            Assign(s, Label_Dj, Label_Dj_v, Value_Text(a));
            Go(s, From_Box_8);
            break;
        case State::Take_B:
            Clear_List2_Selected(s, r.i, j);
            // Has to follow box 8, which still needed the old a for D(j).
            a = b;
            Assign(s, Name::Label_a, Name::Label_a_v, Value_Text(a));
            Set_Back(s, Name::Label_b_v, Colour::Light_Blue);
            Go(s, From_Box_9);
            break;
        case State::Next_Rival:
            ++j;
            Assign(s, Label_j, Label_j_v, Value_Text(j));
            Go(s, From_Box_10);
            break;
        case State::Write_Di:
            Clear_List2_Selected(s, r.i, j);
            // Until now D(i) kept the value it had when the pass began; 3, 3, 2 becomes 1, 3, 2.
            // The write happens even if a never changed, and it does not raise exchange_count,
            // which counts box 8 alone.
            s.list2.Set_Row(r.i - 1, Pad_Value(a, Row_Width));
            Assign(s, Name::Label_Di, Name::Label_Di_v, Value_Text(a));
            Set_Back(s, Name::Label_i_v, Colour::Light_Blue);
            Go(s, From_Box_11);
            break;
        case State::Next_Pass:
            // pass_count stays as it is; box 3 raises it once the next pass really starts.
            ++r.i;
            Assign(s, Name::Label_i, Name::Label_i_v, Value_Text(r.i));
            Go(s, From_Box_12);
            break;
        case State::Finish:
            Finish_Run(s);
            break;
    }
}
