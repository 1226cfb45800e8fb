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

// The Click handler of a control, or nullptr when it answers none.
constexpr Handler Click_Handler(Name name) {
    for (const Click_Row& row : Click_Handlers) {
        if (row.name == name) {
            return row.handler;
        }
    }
    return nullptr;
}
