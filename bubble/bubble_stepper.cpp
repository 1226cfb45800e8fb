#include "bubble_stepper.h"

#include "display.h"
#include "value_text.h"

namespace {

// state k executes box k + 1.
enum State : std::int32_t {
    Clear_Flag = 0,   // box 1 "fg ← 0"
    First_Pair,       // box 2 "i ← 1"
    Test_Pairs_Left,  // box 3 "i < n-1 ?"  decision 1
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

// The value text of a row, or "-" for a row that does not exist.
QString Row_Field(const Trainer_State& s, int row) {
    return Row_Value_Text(s.list2.Row(row)).value_or(QStringLiteral("-"));
}

double Row_Number(const Trainer_State& s, int row) {
    return Row_Value(s.list2.Row(row)).value_or(0.0);
}

void Judge(Trainer_State& s, Name label, Name field, bool yes) {
    Set_Text_Colour(s, label, Colour::Red);
    Write_Field(s, field, yes ? QStringLiteral("真") : QStringLiteral("偽"));
}

}  // namespace

void Bubble_Stepper::Step(Trainer_State& s) {
    Step_Head(s);
    Run_Values& r = s.run;
    Light_Box(s, r.state + 1);
    switch (r.state) {
        case Clear_Flag:
            fg = 0;
            Assign(s, Name::Label_fg, Name::Label_fg_v, Value_Text(fg));
            Mark_Path(s, {1});
            r.state = First_Pair;
            break;
        case First_Pair:
            Set_Text_Colour(s, Name::Label_i, Colour::Red);
            Write_Field(s, Name::Label_i_v, QStringLiteral("1"));
            r.i = 1;
            Write_Field(s, Name::Label_Di_v, Row_Field(s, 0));
            Write_Field(s, Name::Label_Di_next_v, Row_Field(s, 1));
            s.list2.Deselect(s.list2.Count() - 1);
            s.list2.Select(0);
            s.list2.Select(1);
            Mark_Path(s, {2});
            r.state = Test_Pairs_Left;
            break;
        case Test_Pairs_Left: {
            Set_Back(s, Name::Label_n_v, Colour::Light_Red);
            Set_Back(s, Name::Label_i_v, Colour::Light_Red);
            const bool yes = r.i < r.n;
            Judge(s, Name::Label_Q1, Name::Label_Q1_v, yes);
            if (yes) {
                Mark_Path(s, {3});
                r.state = Read_A;
            } else {
                Mark_Path(s, {15, 16, 17, 18});
                r.state = Test_Flag;
            }
            Decide(s, 1, yes);
            break;
        }
        case Read_A:
            a = Row_Number(s, r.i - 1);
            Assign(s, Name::Label_a, Name::Label_a_v, Value_Text(a));
            Mark_Path(s, {4});
            r.state = Read_B;
            break;
        case Read_B:
            b = Row_Number(s, r.i);
            Assign(s, Name::Label_b, Name::Label_b_v, Value_Text(b));
            Mark_Path(s, {5});
            r.state = Compare;
            break;
        case Compare: {
            Set_Back(s, Name::Label_a_v, Colour::Light_Red);
            Set_Back(s, Name::Label_b_v, Colour::Light_Red);
            Count_Up(r.compare_count);
            s[Name::Label7].caption = Value_Text(r.compare_count);
            const bool yes = s.Descending() ? a < b : a > b;
            Judge(s, Name::Label_Q2, Name::Label_Q2_v, yes);
            if (yes) {
                Mark_Path(s, {6});
                r.state = Write_B;
            } else {
                Mark_Path(s, {23, 24, 25, 26});
                r.state = Next_Pair;
            }
            Decide(s, 2, yes);
            break;
        }
        case Write_B:
            s.list2.Set_Row(r.i - 1, Pad_Value(b, Row_Width));
            Assign(s, Name::Label_Di, Name::Label_Di_v, Value_Text(b));
            Mark_Path(s, {7});
            r.state = Write_A;
            break;
        case Write_A:
            s.list2.Set_Row(r.i, Pad_Value(a, Row_Width));
            Assign(s, Name::Label_Di_next, Name::Label_Di_next_v, Value_Text(a));
            Mark_Path(s, {8});
            r.state = Set_Flag;
            break;
        case Set_Flag:
            fg = 1;
            Assign(s, Name::Label_fg, Name::Label_fg_v, Value_Text(fg));
            Mark_Path(s, {9});
            r.state = Next_Pair;
            break;
        case Next_Pair:
            ++r.i;
            Assign(s, Name::Label_i, Name::Label_i_v, Value_Text(r.i));
            Write_Field(s, Name::Label_Di_v, Row_Field(s, r.i - 1));
            Write_Field(s, Name::Label_Di_next_v, Row_Field(s, r.i));
            s.list2.Deselect(r.i - 2);
            s.list2.Select(r.i - 1);
            s.list2.Select(r.i);
            Mark_Path(s, {10, 11, 12, 13, 14});
            r.state = Test_Pairs_Left;
            break;
        case Test_Flag: {
            Set_Back(s, Name::Label_fg_v, Colour::Light_Red);
            const bool yes = fg == 0;
            Judge(s, Name::Label_Q3, Name::Label_Q3_v, yes);
            if (yes) {
                Mark_Path(s, {27});
                r.state = Finish;
            } else {
                Mark_Path(s, {19, 20, 21, 22});
                r.state = Clear_Flag;
            }
            Decide(s, 3, yes);
            break;
        }
        case Finish:
            Finish_Run(s);
            break;
        default:
            break;
    }
}
