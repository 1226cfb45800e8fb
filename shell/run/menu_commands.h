#pragma once

#include "new_data.h"
#include "step_history.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>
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
    Previous_Pass,
    Next_Pass,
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
    Predict_Decision,
    Predict_Next_Box,
    Predict_Value,
    Predict_Off,
    Program_View,
    Learning_View,
    New_Data,
    Reset,
    Zoom_100,
    Zoom_125,
    Zoom_150,
    Zoom_200,
    Zoom_Fit,
    Zoom_In,
    Zoom_Out,
    English,
};

// Where a command's entry goes.
enum class Place : std::uint8_t {
    Menu,             // an entry of the menu itself
    Pace_Menu,        // an entry of the 速さ submenu
    Pace_Keys,        // no entry: its shortcut is shown beside 速さ
    Prediction_Menu,  // an entry of the 予想モード submenu
    Prediction_Keys,  // no entry: its shortcut is shown beside 予想モード
    Zoom_Menu,        // an entry of the 表示の大きさ submenu
    Zoom_Keys,        // no entry: its shortcut is shown beside 表示の大きさ
};

// How the window runs a command.
enum class Run_Kind : std::uint8_t {
    At_Once,    // runs, and the window shows what it did
    Long,       // may take long: a progress dialog can stop it at the step reached
    Asks_Step,  // pauses, asks for a step number, then goes there as a long command
    Asks_Data,  // pauses, asks for a new data set, then writes and chooses it
};

// What a command runs with besides run control: the step the user asked for
// (ステップへ移動… without one only pauses, as before its dialog asks) and
// the progress callback of a long command.
struct Menu_Request {
    std::optional<std::int64_t> step;
    Progress keep_going;
    // The set 新しいデータ… writes; without one it only pauses.
    const New_Data_Set* data = nullptr;
};

struct Menu_Row {
    Menu_Command command;
    const char* caption;  // UTF-8, marked for translation; the menu entry
    // Key sequences in Qt's portable text; the first is the main one.
    const char* keys[3];
    Place place;
    Run_Kind kind;
    // Whether the command can run now; a disabled entry does nothing.
    bool (*enabled)(const Run_Control&);
    void (*run)(Run_Control&, const Menu_Request&);
    bool (*checked)(const Run_Control&);  // nullptr: the entry is not checkable
};

// The caption of the submenu that holds the paces.
inline constexpr char Pace_Menu_Caption[] = QT_TRANSLATE_NOOP("Trainer", "速さ");
// The caption of the submenu that holds the prediction levels.
inline constexpr char Prediction_Menu_Caption[] = QT_TRANSLATE_NOOP("Trainer", "予想モード");
// The caption of the submenu that holds the sizes.
inline constexpr char Zoom_Menu_Caption[] = QT_TRANSLATE_NOOP("Trainer", "表示の大きさ");

std::span<const Menu_Row> Menu_Table();
const Menu_Row& Menu_Row_Of(Menu_Command command);

bool Menu_Command_Enabled(const Run_Control& control, Menu_Command command);
// Runs a command when its row enables it, and only then: the one place a
// command's enabled check is made. False when it was disabled.
bool Run_Menu_Command(Run_Control& control, Menu_Command command, const Menu_Request& request = {});
