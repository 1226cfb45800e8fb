#pragma once

#include "language.h"

#include <QString>

#include <cstdint>

// The palette. Every colour the trainers write is one of these words; the
// window maps them to screen colours in one place (Button_Face and
// Button_Text follow the system palette).
enum class Colour : std::uint8_t {
    White,        // (255, 255, 255)
    Green,        // (0, 255, 0)
    Grey,         // (128, 128, 128)
    Red,          // (255, 0, 0)
    Black,        // (0, 0, 0)
    Light_Blue,   // (192, 192, 255)
    Light_Red,    // (255, 128, 128)
    Button_Face,  // the system's button face
    Button_Text,  // the system's button text
    Status_Back,  // (255, 224, 192), the status line
    Light_Grey,   // (192, 192, 192)
};

// Every single control both windows have, by its own name. Boxes (Label2)
// and lines (Line1) are arrays and live apart. Folder_Button is the button
// that opens the data folder; each program's table gives its object name.
// A control that only one program has takes a program slot (below), named
// in that program's own table header.
// clang-format off
enum class Name : std::uint8_t {
    Label_n, Label_n_v,
    Label_fg, Label_fg_v,
    Label_i, Label_i_v,
    Label_a, Label_a_v,
    Label_b, Label_b_v,
    Label_Di, Label_Di_v,
    Label_Q1, Label_Q1_v,
    Label_Q2, Label_Q2_v,
    Label_Q3, Label_Q3_v,
    Label_Yes1, Label_Yes2, Label_Yes3,
    Label_No1, Label_No2, Label_No3,
    Label1, Label3, Label4, Label6, Label7,
    cmdNext, cmdAuto, cmdPause, cmdReset, cmdReset_Data, Folder_Button,
    Command1, Command2,
    Frame1, Option1, Option2,
    Combo1, List1, List2, File1,
};
// clang-format on
inline constexpr int Shell_Name_Count = static_cast<int>(Name::File1) + 1;

// The slots for a program's own controls. Each program names its slots as
// constants, so a misspelt name still fails to build and the shell cannot
// name them at all; the two programs reuse the same slots.
inline constexpr int Program_Name_Slots = 4;
inline constexpr int Name_Count = Shell_Name_Count + Program_Name_Slots;

consteval Name Program_Name(int slot) {
    if (slot < 0 || slot >= Program_Name_Slots) {
        throw "a program has only Program_Name_Slots names of its own";
    }
    return static_cast<Name>(Shell_Name_Count + slot);
}

// What the trainer drives of one control. Labels use caption and colours,
// buttons caption and enabled, option buttons checked, Combo1 its edit text
// as caption. A caption said in the user's language keeps its phrase, so a
// change of language can say it again.
struct Element {
    QString caption;
    Colour back = Colour::Button_Face;
    Colour text = Colour::Button_Text;
    bool enabled = true;
    bool checked = false;
    Phrase phrase = {};

    bool operator==(const Element&) const = default;
};
