#pragma once

#include <QtGlobal>

#include <cstdint>
#include <span>

class Run_Control;

// The commands of the window's one context menu, each with its shortcuts.
// The window builds the menu and the shortcuts from Menu_Table() alone, so
// a new command is one row here (and its handler in the run layer).
enum class Menu_Command : std::uint8_t {
    Next_Step,
    Back_One,
    To_Start,
    To_End,
    Go_To_Step,
    Auto_Or_Continue,
    Pace_1,
    Pace_2,
    Pace_5,
    Pace_10,
    Pace_20,
    Pace_50,
    Faster,
    Slower,
    Prediction_Mode,
    Reset,
    English,
};

// Where a command's entry goes.
enum class Place : std::uint8_t {
    Menu,       // an entry of the menu itself
    Pace_Menu,  // an entry of the 速さ submenu
    Pace_Keys,  // no entry: its shortcut is shown beside 速さ
};

struct Menu_Row {
    Menu_Command command;
    const char* caption;  // UTF-8, marked for translation; the menu entry
    // Key sequences in Qt's portable text; the first is the main one.
    const char* keys[2];
    Place place;
    bool (*enabled)(const Run_Control&);
    void (*run)(Run_Control&);
    bool (*checked)(const Run_Control&);  // nullptr: the entry is not checkable
};

// The caption of the submenu that holds the paces.
inline constexpr char Pace_Menu_Caption[] = QT_TRANSLATE_NOOP("Trainer", "速さ");

std::span<const Menu_Row> Menu_Table();
const Menu_Row& Menu_Row_Of(Menu_Command command);

// A command whose entry is disabled does nothing.
bool Menu_Command_Enabled(const Run_Control& control, Menu_Command command);
void Run_Menu_Command(Run_Control& control, Menu_Command command);
