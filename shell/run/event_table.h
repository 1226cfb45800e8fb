#pragma once

#include "run_control.h"

#include <array>

// The events a trainer window answers and the handler each one runs. The
// window wires each control of its table to the handler named here; a
// control without a row answers no event.
using Handler = void (Run_Control::*)();

struct Click_Row {
    Name name;
    Handler handler;
};

inline constexpr auto Click_Handlers = std::to_array<Click_Row>({
    {Name::cmdNext, &Run_Control::cmdNext_Click},
    {Name::cmdAuto, &Run_Control::cmdAuto_Click},
    {Name::cmdPause, &Run_Control::cmdPause_Click},
    {Name::cmdReset, &Run_Control::cmdReset_Click},
    {Name::cmdReset_Data, &Run_Control::cmdReset_Data_Click},
    {Name::Folder_Button, &Run_Control::Folder_Button_Click},
    {Name::Command1, &Run_Control::Command1_Click},
    {Name::Command2, &Run_Control::Command2_Click},
    {Name::Option1, &Run_Control::Option1_Click},
    {Name::Option2, &Run_Control::Option2_Click},
});

// Timer1, Timer2 and Timer3, in this order.
inline constexpr std::array<Handler, 3> Tick_Handlers = {
    &Run_Control::Timer1_Tick, &Run_Control::Timer2_Tick, &Run_Control::Timer3_Tick};

// The keys that answer prediction mode's question while it is open, typed
// without Ctrl, Alt or Meta, each for the questions of one kind: Y for Yes
// and N for No; the arrow keys move the frame over the boxes and Return (or
// the keypad's Enter) chooses the box in it; Backspace takes back a typed
// character and Return answers with the value typed; Escape goes on without
// answering any of them. The digits, signs and points typed for a value are
// text, not keys of this table.
struct Question_Key_Row {
    Qt::Key key;
    Question_Kind kind;  // None: every kind
    Handler handler;
};

inline constexpr auto Question_Keys = std::to_array<Question_Key_Row>({
    {Qt::Key_Y, Question_Kind::Decision, &Run_Control::Answer_Yes},
    {Qt::Key_N, Question_Kind::Decision, &Run_Control::Answer_No},
    {Qt::Key_Up, Question_Kind::Next_Box, &Run_Control::Frame_Back},
    {Qt::Key_Left, Question_Kind::Next_Box, &Run_Control::Frame_Back},
    {Qt::Key_Down, Question_Kind::Next_Box, &Run_Control::Frame_On},
    {Qt::Key_Right, Question_Kind::Next_Box, &Run_Control::Frame_On},
    {Qt::Key_Return, Question_Kind::Next_Box, &Run_Control::Choose_Framed_Box},
    {Qt::Key_Enter, Question_Kind::Next_Box, &Run_Control::Choose_Framed_Box},
    {Qt::Key_Backspace, Question_Kind::Value, &Run_Control::Erase_Answer},
    {Qt::Key_Return, Question_Kind::Value, &Run_Control::Enter_Answer},
    {Qt::Key_Enter, Question_Kind::Value, &Run_Control::Enter_Answer},
    {Qt::Key_Escape, Question_Kind::None, &Run_Control::Escape_Key},
});

constexpr Handler Question_Key_Handler(Question_Kind asked, int key,
                                       Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return nullptr;
    }
    for (const Question_Key_Row& row : Question_Keys) {
        if (row.key == key && (row.kind == asked || row.kind == Question_Kind::None)) {
            return row.handler;
        }
    }
    return nullptr;
}

// The Click handler of a control, or nullptr when it answers none.
constexpr Handler Click_Handler(Name name) {
    for (const Click_Row& row : Click_Handlers) {
        if (row.name == name) {
            return row.handler;
        }
    }
    return nullptr;
}
