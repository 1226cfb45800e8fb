#pragma once

#include "menu_commands.h"
#include "run_control.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// The window's one context menu and the shortcuts it shows, built from
// Menu_Table(). Each entry's action carries its shortcuts as a window
// shortcut, so a focused control that wants the key (Ctrl+Left in Combo1's
// text part moves by word) keeps it, by Qt's shortcut-override rules.
//
// 最後まで進む and ステップへ移動… that take longer than half a second show
// a progress dialog with a cancel button; the window paints nothing until
// they end.
class Command_Menu : public QObject {
public:
    struct Hooks {
        std::function<void()> sync;          // brings the window up to date
        std::function<void(bool)> set_busy;  // no timer tick runs while busy
    };

    Command_Menu(QWidget* window, Run_Control& control, Hooks hooks);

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
    void Go_To_Step();
    void Run_Long(const std::function<void(const Progress&)>& work);

    QWidget* window_;
    Run_Control& control_;
    Hooks hooks_;
    QMenu* menu_ = nullptr;
    QMenu* pace_menu_ = nullptr;
    Language shown_language_ = Language::Japanese;
    std::vector<std::pair<Menu_Command, QAction*>> actions_;
};
