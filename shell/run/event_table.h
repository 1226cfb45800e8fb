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
// without Ctrl, Alt or Meta: Y for Yes, N for No, Escape for no answer.
struct Question_Key_Row {
    Qt::Key key;
    Handler handler;
};

inline constexpr auto Question_Keys = std::to_array<Question_Key_Row>({
    {Qt::Key_Y, &Run_Control::Answer_Yes},
    {Qt::Key_N, &Run_Control::Answer_No},
    {Qt::Key_Escape, &Run_Control::Escape_Key},
});

constexpr Handler Question_Key_Handler(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return nullptr;
    }
    for (const Question_Key_Row& row : Question_Keys) {
        if (row.key == key) {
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
