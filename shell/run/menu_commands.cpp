/*
 * Holds one table that ties each menu command to its caption, shortcut keys, place, enabling test,
 * action and check mark test, and looks up and runs rows of it. A menu can be built from the whole
 * table, while a chosen command goes through Run_Menu_Command, which finds the row, tests it and
 * calls its action. The rows keep no state of their own: the tests read Run_Control each time, and
 * the actions call its methods. Rows without a caption serve only their keys, and rows whose last
 * entry is nullptr have no check mark.
 */
#include "menu_commands.h"

#include "run_control.h"

#include <array>

namespace {

// Makes the row of one fixed pace. Steps is a template argument so that the lambdas capture
// nothing and can become plain function pointers. The caption is marked for translation where the
// row is listed, because Qt's extraction tool reads literals, not parameters.
template <int Steps>
constexpr Menu_Row Pace_Row(Menu_Command command, const char* caption) {
    // The entries go by position. The enabling test and the check mark test have the same
    // signature, so swapping them would still compile. The mark reads Pace() rather than the last
    // row chosen: after Pace_Row<5> has run and a key has changed the pace to 10, the mark is on
    // the row of 10.
    return {command,
            caption,
            {nullptr, nullptr},
            Place::Pace_Menu,
            Run_Kind::At_Once,
            [](const Run_Control&) { return true; },
            [](Run_Control& c, const Menu_Request&) { c.Set_Pace(Steps); },
            [](const Run_Control& c) { return c.Pace() == Steps; }};
}

// Makes the row of one fixed zoom. The key may be nullptr, as for 125, 150 and 200 percent, which
// are reached from the menu without a shortcut.
template <int Percent>
constexpr Menu_Row Zoom_Row(Menu_Command command, const char* caption, const char* key) {
    return {command,
            caption,
            {key, nullptr, nullptr},
            Place::Zoom_Menu,
            Run_Kind::At_Once,
            [](const Run_Control&) { return true; },
            [](Run_Control& c, const Menu_Request&) { c.Set_Zoom(Percent); },
            [](const Run_Control& c) {
                // The percent counts only while fit is off. With fit on and percent at 125, the
                // row of 125 stays unmarked and Zoom_Fit has the mark, so no two zoom rows are
                // marked at once.
                return !c.Current_Zoom().fit && c.Current_Zoom().percent == Percent;
            }};
}

// Makes the row that chooses one prediction level, available whether the mode is on or off.
template <Prediction_Level Level>
constexpr Menu_Row Level_Row(Menu_Command command, const char* caption) {
    return {command,
            caption,
            {nullptr, nullptr},
            Place::Prediction_Menu,
            Run_Kind::At_Once,
            [](const Run_Control&) { return true; },
            [](Run_Control& c, const Menu_Request&) { c.Choose_Prediction_Level(Level); },
            [](const Run_Control& c) {
                // The level alone is not enough, since Prediction_Mode can hold one while it is
                // off. With the mode off and the level at Value, Predict_Off is marked and this
                // row is not.
                return c.Prediction_Mode().On() && c.Prediction_Mode().Level() == Level;
            }};
}

// clang-format off
const std::array<Menu_Row, 33> Commands = {{
    {Menu_Command::Next_Step, QT_TRANSLATE_NOOP("Trainer", "次のステップ"), {"Ctrl+Right", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.State()[Name::cmdNext].enabled; },
     [](Run_Control& c, const Menu_Request&) { c.cmdNext_Click(); }, nullptr},
    {Menu_Command::Back_One, QT_TRANSLATE_NOOP("Trainer", "一つ戻る"), {"Ctrl+Left", "Ctrl+Z"}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Can_Go_Back(); },
     [](Run_Control& c, const Menu_Request&) { c.Back_One(); }, nullptr},
    {Menu_Command::To_Start, QT_TRANSLATE_NOOP("Trainer", "最初に戻る"), {"Ctrl+Home", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Can_Go_To_Start(); },
     [](Run_Control& c, const Menu_Request&) { c.To_Start(); }, nullptr},
    {Menu_Command::To_End, QT_TRANSLATE_NOOP("Trainer", "最後まで進む"), {"Ctrl+End", nullptr}, Place::Menu, Run_Kind::Long,
     [](const Run_Control& c) { return c.Can_Go_To_End(); },
     [](Run_Control& c, const Menu_Request& r) { c.To_End(r.keep_going); }, nullptr},
    {Menu_Command::Go_To_Step, QT_TRANSLATE_NOOP("Trainer", "ステップへ移動…"), {"Ctrl+G", nullptr}, Place::Menu, Run_Kind::Asks_Step,
     [](const Run_Control& c) { return c.Can_Go_To_Step(); },
     [](Run_Control& c, const Menu_Request& r) {
         // Tests whether a step was given, not its value, so a request for step 0 still reaches
         // Go_To_Step.
         if (r.step) {
             c.Go_To_Step(*r.step, r.keep_going);
         } else {
             // A request without a step moves to no step; it only makes the call that comes before
             // a jump. The number has to arrive in a further request, which passes the enabling
             // test again.
             c.Before_Jump();
         }
     },
     nullptr},
    {Menu_Command::Auto_Or_Continue, QT_TRANSLATE_NOOP("Trainer", "自動 / 続行"), {"F5", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control& c) {
         // One key serves both buttons, so either of them being enabled is enough;
         // Auto_Or_Continue picks what to do.
         return c.State()[Name::cmdAuto].enabled || c.State()[Name::cmdPause].enabled;
     },
     [](Run_Control& c, const Menu_Request&) { c.Auto_Or_Continue(); }, nullptr},
    Pace_Row<1>(Menu_Command::Pace_1, QT_TRANSLATE_NOOP("Trainer", "1 ステップ/秒")),
    Pace_Row<2>(Menu_Command::Pace_2, QT_TRANSLATE_NOOP("Trainer", "2 ステップ/秒")),
    Pace_Row<5>(Menu_Command::Pace_5, QT_TRANSLATE_NOOP("Trainer", "5 ステップ/秒")),
    Pace_Row<10>(Menu_Command::Pace_10, QT_TRANSLATE_NOOP("Trainer", "10 ステップ/秒")),
    Pace_Row<20>(Menu_Command::Pace_20, QT_TRANSLATE_NOOP("Trainer", "20 ステップ/秒")),
    Pace_Row<50>(Menu_Command::Pace_50, QT_TRANSLATE_NOOP("Trainer", "50 ステップ/秒")),
    {Menu_Command::Faster, nullptr, {"Ctrl+Up", nullptr}, Place::Pace_Keys, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Pace() < Run_Control::Paces.back(); },
     [](Run_Control& c, const Menu_Request&) { c.Faster(); }, nullptr},
    {Menu_Command::Slower, nullptr, {"Ctrl+Down", nullptr}, Place::Pace_Keys, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Pace() > Run_Control::Paces.front(); },
     [](Run_Control& c, const Menu_Request&) { c.Slower(); }, nullptr},
    // Ctrl+P: on at the level chosen last, and off.
    {Menu_Command::Prediction_Mode, nullptr, {"Ctrl+P", nullptr}, Place::Prediction_Keys, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) { c.Prediction_Click(); }, nullptr},
    Level_Row<Prediction_Level::Decision>(Menu_Command::Predict_Decision, QT_TRANSLATE_NOOP("Trainer", "判定（Yes / No）")),
    Level_Row<Prediction_Level::Next_Box>(Menu_Command::Predict_Next_Box, QT_TRANSLATE_NOOP("Trainer", "次の箱")),
    Level_Row<Prediction_Level::Value>(Menu_Command::Predict_Value, QT_TRANSLATE_NOOP("Trainer", "値")),
    {Menu_Command::Predict_Off, QT_TRANSLATE_NOOP("Trainer", "オフ"), {nullptr, nullptr}, Place::Prediction_Menu, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) { c.Prediction_Off(); },
     [](const Run_Control& c) { return !c.Prediction_Mode().On(); }},
    {Menu_Command::Program_View, QT_TRANSLATE_NOOP("Trainer", "プログラム表示"), {"Ctrl+K", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) { c.Program_View_Click(); },
     [](const Run_Control& c) { return c.Program_View_Shown(); }},
    {Menu_Command::New_Data, QT_TRANSLATE_NOOP("Trainer", "新しいデータ…"), {"Ctrl+N", nullptr}, Place::Menu, Run_Kind::Asks_Data,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request& r) {
         // The data is reached through a pointer, so the name and values must stay alive until the
         // action returns. An empty set of values is still data and goes to Add_Data_Set; only a
         // null pointer means that none was given.
         if (r.data != nullptr) {
             c.Add_Data_Set(r.data->name, r.data->values, r.data->replace);
         } else {
             c.Before_Jump();
         }
     },
     nullptr},
    {Menu_Command::Reset, QT_TRANSLATE_NOOP("Trainer", "リセット"), {"Ctrl+R", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.State()[Name::cmdReset].enabled; },
     [](Run_Control& c, const Menu_Request&) { c.cmdReset_Click(); }, nullptr},
    Zoom_Row<100>(Menu_Command::Zoom_100, QT_TRANSLATE_NOOP("Trainer", "100 %"), "Ctrl+0"),
    Zoom_Row<125>(Menu_Command::Zoom_125, QT_TRANSLATE_NOOP("Trainer", "125 %"), nullptr),
    Zoom_Row<150>(Menu_Command::Zoom_150, QT_TRANSLATE_NOOP("Trainer", "150 %"), nullptr),
    Zoom_Row<200>(Menu_Command::Zoom_200, QT_TRANSLATE_NOOP("Trainer", "200 %"), nullptr),
    {Menu_Command::Zoom_Fit, QT_TRANSLATE_NOOP("Trainer", "画面に合わせる"), {nullptr, nullptr, nullptr}, Place::Zoom_Menu, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) { c.Zoom_To_Fit(); },
     [](const Run_Control& c) { return c.Current_Zoom().fit; }},
    // Ctrl++ is typed with Shift on most keyboards; Ctrl+= is the same key
    // unshifted, and Ctrl+; the key beside it that carries + on a Japanese
    // keyboard.
    {Menu_Command::Zoom_In, nullptr, {"Ctrl++", "Ctrl+=", "Ctrl+;"}, Place::Zoom_Keys, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Can_Zoom_In(); },
     [](Run_Control& c, const Menu_Request&) { c.Zoom_In(); }, nullptr},
    {Menu_Command::Zoom_Out, nullptr, {"Ctrl+-", nullptr, nullptr}, Place::Zoom_Keys, Run_Kind::At_Once,
     [](const Run_Control& c) { return c.Can_Zoom_Out(); },
     [](Run_Control& c, const Menu_Request&) { c.Zoom_Out(); }, nullptr},
    // The language's own name, the same in either language; not kept.
    {Menu_Command::English, "English", {nullptr, nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) {
         // Each run switches to the other language: English gives Japanese, and Japanese gives
         // English. The check mark below follows the language in use.
         c.Set_Language(c.Current_Language() == Language::English ? Language::Japanese
                                                                  : Language::English);
     },
     [](const Run_Control& c) { return c.Current_Language() == Language::English; }},
    {Menu_Command::Previous_Pass, QT_TRANSLATE_NOOP("Trainer", "前のパスへ"), {"Ctrl+PgUp", nullptr}, Place::Menu, Run_Kind::Long,
     [](const Run_Control& c) { return c.Can_Go_To_Previous_Pass(); },
     [](Run_Control& c, const Menu_Request& r) { c.To_Previous_Pass(r.keep_going); }, nullptr},
    {Menu_Command::Next_Pass, QT_TRANSLATE_NOOP("Trainer", "次のパスへ"), {"Ctrl+PgDown", nullptr}, Place::Menu, Run_Kind::Long,
     [](const Run_Control& c) { return c.Can_Go_To_Next_Pass(); },
     [](Run_Control& c, const Menu_Request& r) { c.To_Next_Pass(r.keep_going); }, nullptr},
    // The learning view beside the window, open while checked.
    {Menu_Command::Learning_View, QT_TRANSLATE_NOOP("Trainer", "学習ビュー"), {"Ctrl+L", nullptr}, Place::Menu, Run_Kind::At_Once,
     [](const Run_Control&) { return true; },
     [](Run_Control& c, const Menu_Request&) { c.Show_Learning_View(!c.Learning_View_Shown()); },
     [](const Run_Control& c) { return c.Learning_View_Shown(); }},
}};
// clang-format on

}  // namespace

// The span refers to the table itself, which lives as long as the program, so rows may be kept by
// reference. The table's size is written out: a row added without raising 33 does not compile, and
// one removed without lowering it leaves an empty row at the end of the span.
std::span<const Menu_Row> Menu_Table() {
    return Commands;
}

// Searches by command, so the rows may stand in any order and need not follow the enum. If a
// command had two rows, the first would be used.
const Menu_Row& Menu_Row_Of(Menu_Command command) {
    for (const Menu_Row& row : Commands) {
        if (row.command == command) {
            return row;
        }
    }
    // A command without a row gets the first one, Next_Step, so the reference is valid for any
    // value. A new Menu_Command therefore needs its own row, or it is enabled and run as
    // Next_Step.
    return Commands.front();
}

// Gives the same answer that Run_Menu_Command acts on, for the state at this moment; it has to be
// asked again after the state changes.
bool Menu_Command_Enabled(const Run_Control& control, Menu_Command command) {
    return Menu_Row_Of(command).enabled(control);
}

// Gives false when the command is disabled and nothing ran. True says that the action was called,
// not that it moved the run: Go_To_Step without a step also gives true.
bool Run_Menu_Command(Run_Control& control, Menu_Command command, const Menu_Request& request) {
    const Menu_Row& row = Menu_Row_Of(command);
    // Tested here again because a key can arrive after the state has changed since a menu was last
    // updated. At the highest pace, for example, Faster stops here and the pace stays as it is.
    if (!row.enabled(control)) {
        return false;
    }
    // The request goes to every action, but only the Long and asking rows read it: the Long ones
    // and Go_To_Step take keep_going, and New_Data takes data.
    row.run(control, request);
    return true;
}
