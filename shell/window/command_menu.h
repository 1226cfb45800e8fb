#pragma once

#include "menu_commands.h"
#include "run_control.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class Trainer_Window;

// The window's one context menu and the shortcuts it shows, built from
// Menu_Table(). Each entry's action carries its shortcuts as a window
// shortcut, so a focused control that wants the key (Ctrl+Left in Combo1's
// text part moves by word) keeps it, by Qt's shortcut-override rules.
//
// A chosen entry or a pressed shortcut goes through the window's Dispatch
// like every other input; the command table's row says whether it runs and
// how. 最後まで進む and ステップへ移動… that take longer than half a second
// show a progress dialog with a cancel button; List2 paints nothing until
// they end.
class Command_Menu : public QObject {
public:
    Command_Menu(Trainer_Window& window, const Run_Control& control);

    QMenu* Menu() const { return menu_; }
    QAction* Action(Menu_Command command) const;
    // Enables and checks every entry as run control says; after every event.
    void Update();
    // Shows the menu at a point of the screen and runs the entry chosen.
    void Show(const QPoint& global);
    void Trigger(Menu_Command command);

private:
    // Every entry's text in run control's language, with its keys.
    void Say_Texts();
    // Pauses, asks for the step and goes there.
    void Ask_Step(Menu_Command command);
    // Pauses, asks for a new data set and writes and chooses it.
    void Ask_Data(Menu_Command command);
    // Runs the command as a long input, with the progress dialog.
    void Run_Long(Menu_Command command, std::optional<std::int64_t> step = std::nullopt);

    Trainer_Window& window_;
    const Run_Control& control_;
    QMenu* menu_ = nullptr;
    // A submenu of entries, with the keys shown beside its caption.
    struct Submenu {
        Place entries;
        Place keys;
        const char* caption;      // UTF-8, marked for translation
        const char* object_name;  // Latin-1
        QMenu* menu = nullptr;
        QActionGroup* group = nullptr;
    };
    std::array<Submenu, 3> submenus_{};
    Language shown_language_ = Language::Japanese;
    std::vector<std::pair<Menu_Command, QAction*>> actions_;
};
