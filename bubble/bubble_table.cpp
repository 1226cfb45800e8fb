#include "bubble_table.h"

#include "bubble_lesson.h"
#include "spoken_names.h"
#include "trainer_state.h"

#include <array>

namespace {

using enum Name;
using enum Kind;
using enum Colour;
using enum Align;
using enum Face;

// Rows follow the window's own tables: left column, right column, variable
// display, status line, decision markers, then the controls placed outside
// the client area. Option buttons are placed inside Frame1.
// clang-format off
constexpr auto controls = std::to_array<Control_Row>({
    // name          object name       kind       left    top  width height  caption                                                 font                      back         text         border align
    {Folder_Button,  "cmdOpen_Folder", Button,    {  480,   480, 1455,  975}, QT_TRANSLATE_NOOP("Trainer", "データフォルダを開く")},
    {Label1,         "Label1",         Label,     {  480,  1800, 1215,  255}, QT_TRANSLATE_NOOP("Trainer", "データの選択："),         {},                       Button_Face, Button_Text, false, Right},
    {Combo1,         "Combo1",         Combo,     {  480,  2040, 1455,  300}, "Combo1"},
    {List2,          "List2",          List,      {  480,  2520, 1455, 6945}, "",                                                     {Fixed, 20.25}},

    {Frame1,         "Frame1",         Frame,     { 9240,   600, 3495,  855}, ""},
    {Option1,        "Option1",        Option,    {  480,   360,  975,  255}, QT_TRANSLATE_NOOP("Trainer", "昇順"),                   {Proportional, 14.25}},
    {Option2,        "Option2",        Option,    { 1920,   360, 1095,  255}, QT_TRANSLATE_NOOP("Trainer", "降順"),                   {Proportional, 14.25}},
    {Label6,         "Label6",         Label,     { 9240,  1920, 1935,  495}, QT_TRANSLATE_NOOP("Trainer", "比較回数："),             {Proportional, 20.25}},
    {Label7,         "Label7",         Label,     {11160,  1920, 1575,  495}, "Label7",                                               {Proportional, 20.25},    White,       Button_Text, true,  Centre},
    {cmdNext,        "cmdNext",        Button,    { 9720,  6960, 1335,  615}, QT_TRANSLATE_NOOP("Trainer", "次のステップ")},
    {Label3,         "Label3",         Label,     {11160,  6960, 1575,  615}, "0",                                                    {Proportional, 26.25},    White,       Button_Text, true,  Centre},
    {cmdAuto,        "cmdAuto",        Button,    { 9720,  7800, 1695,  615}, QT_TRANSLATE_NOOP("Trainer", "自動")},
    {cmdPause,       "cmdPause",       Button,    {11400,  7800, 1335,  615}, QT_TRANSLATE_NOOP("Trainer", "一時停止")},
    {cmdReset,       "cmdReset",       Button,    { 9720,  8520, 3015,  615}, QT_TRANSLATE_NOOP("Trainer", "リセット")},

    {Label_n,         "Label_n",         Label,   {10320,  3000, 1215,  315}, "n = ",                                                 {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_n_v,       "Label_n_v",       Label,   {11640,  3000, 1095,  315}, "-",                                                    {Proportional, 12},       Light_Blue,  Button_Text, true,  Centre},
    {Label_fg,        "Label_fg",        Label,   {10320,  3480, 1215,  315}, "fg = ",                                                {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_fg_v,      "Label_fg_v",      Label,   {11640,  3480, 1095,  315}, "-",                                                    {Proportional, 12},       White,       Button_Text, true,  Centre},
    {Label_i,         "Label_i",         Label,   {10440,  3960, 1095,  315}, "i = ",                                                 {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_i_v,       "Label_i_v",       Label,   {11640,  3960, 1095,  315}, "-",                                                    {Proportional, 12},       White,       Button_Text, true,  Centre},
    {Label_a,         "Label_a",         Label,   {10440,  4440, 1095,  315}, "a = ",                                                 {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_a_v,       "Label_a_v",       Label,   {11640,  4440, 1095,  315}, "-",                                                    {Proportional, 12},       Light_Red,   Button_Text, true,  Centre},
    {Label_b,         "Label_b",         Label,   {10440,  4920, 1095,  315}, "b = ",                                                 {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_b_v,       "Label_b_v",       Label,   {11640,  4920, 1095,  315}, "-",                                                    {Proportional, 12},       White,       Button_Text, true,  Centre},
    {Label_Di,        "Label_Di",        Label,   {10080,  5400, 1455,  315}, "D(i) = ",                                              {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_Di_v,      "Label_Di_v",      Label,   {11640,  5400, 1095,  315}, "-",                                                    {Proportional, 12},       White,       Button_Text, true,  Centre},
    {Label_Di_next,   "Label_Di_next",   Label,   {10440,  5880, 1095,  315}, "D(i+1) = ",                                            {Proportional, 12, true}, Button_Face, Button_Text, false, Right},
    {Label_Di_next_v, "Label_Di_next_v", Label,   {11640,  5880, 1095,  315}, "-",                                                    {Proportional, 12},       White,       Button_Text, true,  Centre},

    // Start-up widens the status line to the client width.
    {Label4,         "Label4",         Label,     {    0, 10080,14775,  375}, "Label4",                                               {Proportional, 12},       Status_Back, Button_Text, true,  Centre},

    {Label_Yes1,     "Label_Yes1",     Label,     { 5880,  3000,  375,  255}, "Yes",                                                  {},                       Button_Face, Button_Text, true,  Centre},
    {Label_No1,      "Label_No1",      Label,     { 6840,  2400,  375,  255}, "No",                                                   {},                       Button_Face, Button_Text, true,  Centre},
    {Label_Yes2,     "Label_Yes2",     Label,     { 5880,  4680,  375,  255}, "Yes",                                                  {},                       Button_Face, Button_Text, true,  Centre},
    {Label_No2,      "Label_No2",      Label,     { 6720,  4080,  375,  255}, "No",                                                   {},                       Button_Face, Button_Text, true,  Centre},
    {Label_Yes3,     "Label_Yes3",     Label,     { 5880,  8400,  375,  255}, "Yes",                                                  {},                       Button_Face, Button_Text, true,  Centre},
    {Label_No3,      "Label_No3",      Label,     { 4440,  7800,  375,  255}, "No",                                                   {},                       Button_Face, Button_Text, true,  Centre},

    // Outside the client area: the user never sees them.
    {cmdReset_Data,  "cmdReset_Data",  Button,    {14400,  1440, 2055,  495}, QT_TRANSLATE_NOOP("Trainer", "既存データのリセット")},
    {List1,          "List1",          List,      { 2520, 10920, 1455,  420}, ""},
    {File1,          "File1",          File_List, { 9960, 10680, 1695,  810}, ""},
    {Command1,       "Command1",       Button,    { 5760, 10920, 1815,  495}, "Command1"},
    {Command2,       "Command2",       Button,    { 7920, 10800, 1815,  495}, "Command2"},
    {Label_Q1,       "Label_Q1",       Label,     { 5280, 11760, 1815,  255}, QT_TRANSLATE_NOOP("Trainer", "i < n ? の判定 = "),      {Proportional, 9, true},  Button_Face, Button_Text, false, Right},
    {Label_Q1_v,     "Label_Q1_v",     Label,     { 7080, 11760, 1095,  255}, QT_TRANSLATE_NOOP("Trainer", "未定"),                   {},                       White,       Button_Text, true,  Centre},
    {Label_Q2,       "Label_Q2",       Label,     { 5280, 12120, 1695,  255}, QT_TRANSLATE_NOOP("Trainer", "a < b ? の判定 = "),      {Proportional, 9, true},  Button_Face, Button_Text, false, Right},
    {Label_Q2_v,     "Label_Q2_v",     Label,     { 7080, 12120, 1095,  255}, QT_TRANSLATE_NOOP("Trainer", "未定"),                   {},                       White,       Button_Text, true,  Centre},
    {Label_Q3,       "Label_Q3",       Label,     { 5400, 12480, 1575,  255}, QT_TRANSLATE_NOOP("Trainer", "fg = 0 ? の判定 = "),     {Proportional, 9, true},  Button_Face, Button_Text, false, Right},
    {Label_Q3_v,     "Label_Q3_v",     Label,     { 7080, 12480, 1095,  255}, QT_TRANSLATE_NOOP("Trainer", "未定"),                   {},                       White,       Button_Text, true,  Centre},
});

// Label2(k): every box at left 4920, 1725 x 255, bordered, centred.
constexpr auto boxes = std::to_array<Box_Row>({
    // top   caption        back
    {  600, "Start",       Green},        //  0
    { 1440, "fg ← 0",      White},        //  1
    { 1920, "i ← 1",       Button_Face},  //  2
    { 2640, "i < n ?",     Button_Face},  //  3
    { 3360, "a ← D(i)",    Button_Face},  //  4
    { 3840, "b ← D(i+1)",  Button_Face},  //  5
    { 4320, "a < b ?",     Button_Face},  //  6 compare box
    { 5160, "D(i) ← b",    Button_Face},  //  7
    { 5640, "D(i+1) ← a",  Button_Face},  //  8
    { 6120, "fg ← 1",      Button_Face},  //  9
    { 6840, "i ← i + 1",   Button_Face},  // 10
    { 8040, "fg = 0 ? ",   Button_Face},  // 11
    { 8880, "End",         Button_Face},  // 12
});

// Line1(k); lines without a colour of their own start black.
constexpr auto lines = std::to_array<Line_Row>({
    //  x1     y1     x2     y2   colour
    {5880,   840, 5880, 1440, Red},         //  0
    {5760,  1680, 5760, 2040, Black},       //  1
    {5880,  2160, 5880, 2640, Black},       //  2
    {5760,  2880, 5760, 3480, Black},       //  3
    {5760,  3480, 5760, 3840, Black},       //  4
    {5760,  3960, 5760, 4320, Black},       //  5
    {5760,  4560, 5760, 5280, Black},       //  6
    {5760,  5280, 5760, 5760, Black},       //  7
    {5760,  5760, 5760, 6240, Black},       //  8
    {5640,  6240, 5640, 6960, Black},       //  9
    {5760,  6960, 5760, 7320, Black},       // 10
    {4440,  7320, 5760, 7320, Black},       // 11
    {4440,  2400, 4440, 7320, Black},       // 12
    {4440,  2400, 5640, 2400, Black},       // 13
    {5640,  2400, 5640, 2640, Black},       // 14
    {6600,  2760, 8040, 2760, Black},       // 15
    {8040,  2760, 8040, 7680, Black},       // 16
    {5760,  7680, 8040, 7680, Black},       // 17
    {5760,  7680, 5760, 8160, Black},       // 18
    {3720,  8160, 4920, 8160, Black},       // 19
    {3720,  1200, 3720, 8160, Grey},        // 20
    {3720,  1200, 5640, 1200, Light_Grey},  // 21
    {5640,  1200, 5640, 1440, Grey},        // 22
    {6480,  4440, 7440, 4440, Black},       // 23
    {7440,  4440, 7440, 6600, Black},       // 24
    {5880,  6600, 7440, 6600, Black},       // 25
    {5880,  6600, 5880, 6840, Black},       // 26
    {5760,  8280, 5760, 9000, Grey},        // 27
});
// clang-format on

constexpr auto tab_order = std::to_array(
    {cmdNext, cmdAuto, cmdPause, cmdReset, cmdReset_Data, Combo1, Option1, Option2, Folder_Button});

// Clear_All_Labels blackens these, in this order.
constexpr auto name_labels = std::to_array(
    {Label_a, Label_b, Label_Di, Label_Di_next, Label_fg, Label_i, Label_n, Label_Q1, Label_Q2,
     Label_Q3, Label_Yes1, Label_Yes2, Label_Yes3, Label_No1, Label_No2, Label_No3});

// Clear_All_Lines whitens and Reset_All_Labels writes these, in this order.
constexpr auto value_fields =
    std::to_array({Label_a_v, Label_b_v, Label_Di_v, Label_Di_next_v, Label_fg_v, Label_i_v,
                   Label_n_v, Label_Q1_v, Label_Q2_v, Label_Q3_v});

// List2 shows the values and toggles a row per click; List1 keeps the raw
// numbers out of sight.
constexpr auto lists = std::to_array<List_Row>({
    {List2, &Trainer_State::list2, true},
    {List1, &Trainer_State::list1, false},
});

// Positions of the two option buttons count from the corner of Frame1, not of the window. Option1
// at 480, 360 in a frame at 9240, 600 appears at 9720, 960; Option2 at 1920 ends at 1920 + 1095 =
// 3015, inside the frame's width of 3495. Without its pair here Option1's numbers would be taken
// from the window's corner, which puts it across the top of Folder_Button at 480, 480. A control
// moved into or out of the frame needs both this list and its coordinates changed.
constexpr auto placed_in = std::to_array<Placed_In_Row>({{Option1, Frame1}, {Option2, Frame1}});

// A screen reader names Combo1 by Label1, and each value and judgement field
// by its name label and value.
constexpr auto named_by = std::to_array<Named_By_Row>({
    {Combo1, Label1},
    {Label_n_v, Label_n},
    {Label_fg_v, Label_fg},
    {Label_i_v, Label_i},
    {Label_a_v, Label_a},
    {Label_b_v, Label_b},
    {Label_Di_v, Label_Di},
    {Label_Di_next_v, Label_Di_next},
    {Label_Q1_v, Label_Q1},
    {Label_Q2_v, Label_Q2},
    {Label_Q3_v, Label_Q3},
});

// Stops the build if the control table repeats a name. The tables above and the stepper refer to
// controls by name alone, so a second row with the same name would leave it unclear which control
// is meant. Only the control table is passed in: a name used in the tab order, the label lists or
// the assignments but absent from the controls is not caught here.
static_assert(Names_Unique(controls));

// clang-format off
constexpr auto assignments = std::to_array<Assignment_Row>({
    // box field          target indexed index field offset
    { 1, Label_fg_v,      "fg"},
    { 2, Label_i_v,       "i"},
    { 4, Label_a_v,       "a"},
    { 5, Label_b_v,       "b"},
    { 7, Label_Di_v,      "D", true, Label_i_v, 0},
    { 8, Label_Di_next_v, "D", true, Label_i_v, 1},
    { 9, Label_fg_v,      "fg"},
    {10, Label_i_v,       "i"},
});
// clang-format on

constexpr Program_Table table = {
    .window_caption = QT_TRANSLATE_NOOP("Trainer", "バブルソート"),
    .client_width = 13305,
    .client_height = 10515,
    .controls = controls,
    .box_left = 4920,
    .box_width = 1725,
    .box_height = 255,
    .boxes = boxes,
    .lines = lines,
    .tab_order = tab_order,
    .lists = lists,
    .placed_in = placed_in,
    .named_by = named_by,
    .spoken_names = Shell_Spoken_Names,
    .name_labels = name_labels,
    .value_fields = value_fields,
    .compare_box = 6,
    .ascending_caption = "a > b ?",
    .descending_caption = "a < b ?",
    .assignments = assignments,
    .program_name = "Swapflow",
    .summary = "Steps through bubble sort with an exchange flag on its flowchart, one box a step.",
    .lesson = {11, Settled_Side::Back, &Bubble_Explain, &Bubble_Marks, false},
    .icon_mark = Icon_Mark::Triangle_Down,
};

}  // namespace

// Every call returns the same constant table, which lives as long as the program, so the reference
// may be kept. Several of its parts must agree when one is edited. compare_box is an index into
// boxes, and its caption depends on the sort direction: "a > b ?" ascending, "a < b ?" descending.
// An indexed assignment takes its subscript from a value field plus an offset: with i = 3, box 7
// writes D(3) and box 8, with offset 1, writes D(4). Inserting a box or line renumbers those after
// it, so the stepper, lesson and listing must follow.
const Program_Table& Bubble_Table() {
    return table;
}
