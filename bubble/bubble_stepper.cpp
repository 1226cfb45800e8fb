/*
 * Runs bubble sort one flowchart box per call, keeping the picture in step with the values. Each
 * call lights the box for the current state, does its work on a, b, fg, the run values and list2,
 * then picks an exit that names the lines to follow and the next state. Boxes 3, 6 and 11 choose
 * between two exits; box 12 ends the run. i counts from 1 while list rows count from 0, so D(i) is
 * row i - 1 and D(i+1) is row i.
 */
#include "bubble_stepper.h"

#include "bubble_table.h"
#include "display.h"
#include "value_text.h"

namespace {

// state k executes box k + 1.
enum class State : std::int32_t {
    // The order is fixed: the state number plus one is the box to light, and the same numbers
    // index the boxes in the table.
    Clear_Flag = 0,   // box 1 "fg ← 0"
    First_Pair,       // box 2 "i ← 1"
    Test_Pairs_Left,  // box 3 "i < n ?"  decision 1
    Read_A,           // box 4 "a ← D(i)"
    Read_B,           // box 5 "b ← D(i+1)"
    Compare,          // box 6 "a > b ?" / "a < b ?"  decision 2
    Write_B,          // box 7 "D(i) ← b"
    Write_A,          // box 8 "D(i+1) ← a"
    Set_Flag,         // box 9 "fg ← 1"
    Next_Pair,        // box 10 "i ← i + 1"
    Test_Flag,        // box 11 "fg = 0 ? "  decision 3
    Finish,           // box 12 "End"
};

// Ordinary boxes have one exit.
constexpr Exit<State> From_Box_1 = {{1}, State::First_Pair};
constexpr Exit<State> From_Box_2 = {{2}, State::Test_Pairs_Left};
constexpr Exit<State> From_Box_4 = {{4}, State::Read_B};
constexpr Exit<State> From_Box_5 = {{5}, State::Compare};
constexpr Exit<State> From_Box_7 = {{7}, State::Write_A};
constexpr Exit<State> From_Box_8 = {{8}, State::Set_Flag};
constexpr Exit<State> From_Box_9 = {{9}, State::Next_Pair};
// The way back to box 3 without passing box 2, so i keeps its value within the pass.
constexpr Exit<State> From_Box_10 = {{10, 11, 12, 13, 14}, State::Test_Pairs_Left};

// The decision's number, which also numbers its Yes and No markers, then the Yes exit and the No
// exit.
constexpr Decision<State> Pairs_Left = {
    1, {{3}, State::Read_A}, {{15, 16, 17, 18}, State::Test_Flag}};
constexpr Decision<State> Out_Of_Order = {
    2, {{6}, State::Write_B}, {{23, 24, 25, 26}, State::Next_Pair}};
// No leads back to box 1, not box 2, so fg is cleared before another pass starts.
constexpr Decision<State> Flag_Clear = {
    3, {{27}, State::Finish}, {{19, 20, 21, 22}, State::Clear_Flag}};

// Only displays the answer; the caller must still pass the same answer to Take_Decision for the
// run to move on.
void Judge(Trainer_State& s, Name label, Name field, bool yes) {
    Set_Text_Colour(s, label, Colour::Red);
    Write_Field(s, field, Judgement_Phrase(yes));
}

}  // namespace

void Bubble_Stepper::Step(Trainer_State& s) {
    Step_Head(s);
    Run_Values& r = s.run;
    // Outside the flowchart's states nothing below runs. This also keeps the cast in the switch
    // within the enumerators.
    if (!In_Flowchart(s, State::Clear_Flag, State::Finish)) {
        return;
    }
    Light_Box(s, r.state + 1);
    switch (static_cast<State>(r.state)) {
        case State::Clear_Flag:
            // A pass runs from here to box 11.
            Count_Up(r.pass_count);
            // Clearing fg at the start of each pass lets box 11 see this pass's exchanges alone;
            // an fg left at 1 would make the passes go on for ever.
            fg = 0;
            Assign(s, Name::Label_fg, Name::Label_fg_v, Value_Text(fg));
            Go(s, From_Box_1);
            break;
        case State::First_Pair:
            Set_Text_Colour(s, Name::Label_i, Colour::Red);
            Write_Field(s, Name::Label_i_v, QStringLiteral("1"));
            r.i = 1;
            Write_Field(s, Name::Label_Di_v, Row_Value_Text_Or_Dash(s.list2, 0));
            Write_Field(s, Label_Di_next_v, Row_Value_Text_Or_Dash(s.list2, 1));
            // The previous pass ends with the last row still selected. It must be deselected
            // before the new pair is selected: with two values the last row is row 1, and the
            // other order would undo its selection.
            s.list2.Deselect(s.list2.Count() - 1);
            s.list2.Select(0);
            s.list2.Select(1);
            Go(s, From_Box_2);
            break;
        case State::Test_Pairs_Left: {
            Set_Back(s, Name::Label_n_v, Colour::Light_Red);
            Set_Back(s, Name::Label_i_v, Colour::Light_Red);
            // Stops at i = n - 1, the last i with a right-hand neighbour. A single value gives 1 <
            // 1, No, and goes straight to box 11.
            const bool yes = r.i < r.n;
            Judge(s, Name::Label_Q1, Name::Label_Q1_v, yes);
            Take_Decision(s, Pairs_Left, yes);
            break;
        }
        case State::Read_A:
            a = Row_Value_Or_Zero(s.list2, r.i - 1);
            Assign(s, Name::Label_a, Name::Label_a_v, Value_Text(a));
            Go(s, From_Box_4);
            break;
        case State::Read_B:
            b = Row_Value_Or_Zero(s.list2, r.i);
            Assign(s, Name::Label_b, Name::Label_b_v, Value_Text(b));
            Go(s, From_Box_5);
            break;
        case State::Compare: {
            Set_Back(s, Name::Label_a_v, Colour::Light_Red);
            Set_Back(s, Name::Label_b_v, Colour::Light_Red);
            Count_Up(r.compare_count);
            s[Name::Label7].caption = Count_Text(r.compare_count);
            // Strict in both directions. Exchanging equal values would set fg in every pass, so a
            // list such as 2, 2 would never finish.
            const bool yes = s.Descending() ? a < b : a > b;
            Judge(s, Name::Label_Q2, Name::Label_Q2_v, yes);
            Take_Decision(s, Out_Of_Order, yes);
            break;
        }
        case State::Write_B:
            // An exchange takes two writes but is counted once, here.
            Count_Up(r.exchange_count);
            // Overwrites D(i), whose old value survives only in a until box 8 writes it to D(i+1).
            s.list2.Set_Row(r.i - 1, Pad_Value(b, Row_Width));
            Assign(s, Name::Label_Di, Name::Label_Di_v, Value_Text(b));
            Go(s, From_Box_7);
            break;
        case State::Write_A:
            s.list2.Set_Row(r.i, Pad_Value(a, Row_Width));
            Assign(s, Label_Di_next, Label_Di_next_v, Value_Text(a));
            Go(s, From_Box_8);
            break;
        case State::Set_Flag:
            fg = 1;
            Assign(s, Name::Label_fg, Name::Label_fg_v, Value_Text(fg));
            Go(s, From_Box_9);
            break;
        case State::Next_Pair:
            ++r.i;
            Assign(s, Name::Label_i, Name::Label_i_v, Value_Text(r.i));
            Write_Field(s, Name::Label_Di_v, Row_Value_Text_Or_Dash(s.list2, r.i - 1));
            // When i reaches n, row i is one past the last value, so this read has to cope with a
            // row that does not exist.
            Write_Field(s, Label_Di_next_v, Row_Value_Text_Or_Dash(s.list2, r.i));
            // i has already moved on, so the old pair was rows i - 2 and i - 1. Going from i = 1
            // to 2 drops row 0 and selects rows 1 and 2; row 1 belongs to both pairs.
            s.list2.Deselect(r.i - 2);
            s.list2.Select(r.i - 1);
            s.list2.Select(r.i);
            Go(s, From_Box_10);
            break;
        case State::Test_Flag: {
            Set_Back(s, Name::Label_fg_v, Colour::Light_Red);
            // The run ends only after a whole pass without an exchange. 3, 1, 2 is in order after
            // the first pass, but a second is needed to find that out.
            const bool yes = fg == 0;
            Judge(s, Name::Label_Q3, Name::Label_Q3_v, yes);
            Take_Decision(s, Flag_Clear, yes);
            break;
        }
        case State::Finish:
            Finish_Run(s);
            break;
    }
}
