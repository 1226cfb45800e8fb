/*
 * Turns each row of the command table into an action with its shortcuts, places the entries in the
 * context menu or one of its submenus, and runs what is triggered. The actions are built once;
 * later calls refresh only their texts and their enabled and checked states. Trigger picks a path
 * by the row's kind, and each path reaches run control for writing only inside the window's
 * Dispatch. The two paths that ask dispatch their command once first, and open a dialog only if
 * that run returns true.
 */
#include "command_menu.h"

#include "go_to_dialog.h"
#include "new_data_dialog.h"
#include "trainer_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenu>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace {

// The clock is read only when progress is reported, so the dialog appears at the first report from
// 500 ms on, and a command that ends sooner shows none.
constexpr qint64 Progress_After_Ms = 500;
// The done fraction is scaled to whole steps of the bar: 0.25 becomes 250.
constexpr int Progress_Steps = 1000;

// Null slots of the row are skipped. A row without keys gives an empty string, which Say_Texts
// tests so as to leave out the tab.
QString Keys_Text(const Menu_Row& row) {
    QStringList keys;
    for (const char* key : row.keys) {
        if (key != nullptr) {
            keys.append(QKeySequence(QString::fromLatin1(key)).toString(QKeySequence::NativeText));
        }
    }
    return keys.join(QStringLiteral(", "));
}

}  // namespace

Command_Menu::Command_Menu(Trainer_Window& window_widget, const Run_Control& control)
    : QObject(&window_widget), window_(window_widget), control_(control) {
    QWidget* window = &window_widget;
    menu_ = new QMenu(window);
    menu_->setObjectName(QStringLiteral("Command_Menu"));
    submenus_ = {{
        {Place::Pace_Menu, Place::Pace_Keys, Pace_Menu_Caption, "Pace_Menu"},
        {Place::Prediction_Menu, Place::Prediction_Keys, Prediction_Menu_Caption,
         "Prediction_Menu"},
        {Place::Zoom_Menu, Place::Zoom_Keys, Zoom_Menu_Caption, "Zoom_Menu"},
    }};
    for (const Menu_Row& row : Menu_Table()) {
        auto* action = new QAction(window);
        QList<QKeySequence> shortcuts;
        for (const char* key : row.keys) {
            if (key != nullptr) {
                shortcuts.append(QKeySequence(QString::fromLatin1(key)));
            }
        }
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        if (row.caption != nullptr) {
            // Named by its source, the same in either language.
            action->setObjectName(QString::fromUtf8(row.caption));
        }
        action->setCheckable(row.checked != nullptr);
        // The window itself holds the action too, so its shortcut works while the menu is closed
        // and also for rows that have no entry in any menu.
        window->addAction(action);
        if (row.place == Place::Menu) {
            menu_->addAction(action);
        }
        for (Submenu& submenu : submenus_) {
            if (row.place != submenu.entries) {
                continue;
            }
            // The submenu stands where its first entry comes in the table.
            if (submenu.menu == nullptr) {
                submenu.menu = menu_->addMenu(QString::fromUtf8(submenu.caption));
                submenu.menu->setObjectName(QString::fromLatin1(submenu.object_name));
                // An action group is exclusive by default: checking one checkable entry of the
                // submenu unchecks the one checked before.
                submenu.group = new QActionGroup(submenu.menu);
            }
            submenu.group->addAction(action);
            submenu.menu->addAction(action);
        }
        const Menu_Command command = row.command;
        connect(action, &QAction::triggered, this, [this, command] { Trigger(command); });
        actions_.emplace_back(command, action);
    }
    // Say_Texts comes first because it sets shown_language_; Update then finds the language
    // unchanged and does not write the texts twice.
    Say_Texts();
    Update();
}

void Command_Menu::Say_Texts() {
    const Trainer_State& s = control_.State();
    shown_language_ = s.Current_Language();
    for (const auto& [command, action] : actions_) {
        const Menu_Row& row = Menu_Row_Of(command);
        if (row.caption == nullptr) {
            continue;
        }
        const QString caption = s.Text({row.caption});
        const QString keys = Keys_Text(row);
        // A tab puts the keys beside the entry, all of them, not only the
        // first.
        action->setText(keys.isEmpty() ? caption : caption + u'\t' + keys);
    }
    // A submenu shows the main keys of the commands that have no entry of
    // their own beside its caption.
    for (const Submenu& submenu : submenus_) {
        if (submenu.menu == nullptr) {
            continue;
        }
        QStringList keys;
        for (const Menu_Row& row : Menu_Table()) {
            // Only the first key of each row counts here, joined by slashes, while an entry's own
            // text lists all of its keys.
            if (row.place == submenu.keys && row.keys[0] != nullptr) {
                keys.append(QKeySequence(QString::fromLatin1(row.keys[0]))
                                .toString(QKeySequence::NativeText));
            }
        }
        const QString caption = s.Text({submenu.caption});
        submenu.menu->menuAction()->setText(
            keys.isEmpty() ? caption : caption + u'\t' + keys.join(QStringLiteral(" / ")));
    }
}

// Null for a command that has no row in the table.
QAction* Command_Menu::Action(Menu_Command command) const {
    for (const auto& [at, action] : actions_) {
        if (at == command) {
            return action;
        }
    }
    return nullptr;
}

// Setting the checked state emits toggled, not triggered, so a refresh runs no command.
void Command_Menu::Update() {
    if (shown_language_ != control_.State().Current_Language()) {
        Say_Texts();
    }
    for (const auto& [command, action] : actions_) {
        const Menu_Row& row = Menu_Row_Of(command);
        action->setEnabled(row.enabled(control_));
        if (row.checked != nullptr) {
            action->setChecked(row.checked(control_));
        }
    }
}

// Blocks until the menu closes. The chosen entry runs through its triggered signal, so the action
// that exec returns is not needed.
void Command_Menu::Show(const QPoint& global) {
    Update();
    menu_->exec(global);
}

void Command_Menu::Trigger(Menu_Command command) {
    switch (Menu_Row_Of(command).kind) {
        case Run_Kind::At_Once:
            window_.Dispatch(
                [command](Run_Control& control) { Run_Menu_Command(control, command); });
            break;
        case Run_Kind::Long:
            Run_Long(command);
            break;
        case Run_Kind::Asks_Step:
            Ask_Step(command);
            break;
        case Run_Kind::Asks_Data:
            Ask_Data(command);
            break;
    }
}

void Command_Menu::Ask_Step(Menu_Command command) {
    // Auto-stepping stops while the dialog asks.
    bool asking = false;
    // The flag is read straight after this call, which relies on Dispatch having run the function
    // before it returns.
    window_.Dispatch(
        [command, &asking](Run_Control& control) { asking = Run_Menu_Command(control, command); });
    if (!asking) {
        return;
    }
    Go_To_Dialog dialog(&window_, control_.State(), control_.Go_To_Range(),
                        control_.History().Position());
    if (dialog.exec() != QDialog::Accepted || !dialog.Step()) {
        return;
    }
    // The same command runs a second time, now with the step to go to.
    Run_Long(command, *dialog.Step());
}

void Command_Menu::Ask_Data(Menu_Command command) {
    bool asking = false;
    window_.Dispatch(
        [command, &asking](Run_Control& control) { asking = Run_Menu_Command(control, command); });
    if (!asking) {
        return;
    }
    // The set is written through the window's dispatch like any input; the
    // dialog stays open with the reason when it could not be.
    New_Data_Dialog dialog(
        &window_, control_.State(), control_.Folder(), [this, command](const New_Data_Set& set) {
            // The request only points at the dialog's set, which lives for the length of this
            // call.
            Menu_Request request;
            request.data = &set;
            window_.Dispatch(
                [&](Run_Control& control) { Run_Menu_Command(control, command, request); });
            return control_.New_Data_Error();
        });
    dialog.exec();
}

void Command_Menu::Run_Long(Menu_Command command, std::optional<std::int64_t> step) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> dialog;
    // Called by the running command with the fraction done; returning false tells it that the user
    // has cancelled.
    const Progress keep_going = [&](double done) {
        if (!dialog) {
            if (clock.elapsed() < Progress_After_Ms) {
                return true;
            }
            dialog = std::make_unique<QProgressDialog>(&window_);
            dialog->setObjectName(QStringLiteral("Progress_Dialog"));
            const Trainer_State& s = control_.State();
            dialog->setWindowTitle(s.Text({QT_TRANSLATE_NOOP("Trainer", "移動中")}));
            dialog->setLabelText(s.Text({QT_TRANSLATE_NOOP("Trainer", "ステップを進めています…")}));
            dialog->setCancelButtonText(s.Text({QT_TRANSLATE_NOOP("Trainer", "キャンセル")}));
            dialog->setWindowModality(Qt::WindowModal);
            // The wait has already been made above, so the dialog's own delay is turned off.
            dialog->setMinimumDuration(0);
            // By default the dialog resets and hides itself on reaching its maximum; here it stays
            // until the command has returned.
            dialog->setAutoReset(false);
            dialog->setAutoClose(false);
            dialog->show();
        }
        // A negative value means that no fraction is known; an empty range makes Qt show a busy
        // bar.
        if (done < 0) {
            dialog->setRange(0, 0);
        } else {
            dialog->setRange(0, Progress_Steps);
            dialog->setValue(static_cast<int>(done * Progress_Steps));
        }
        // The command runs on this same thread, so events are processed here to paint the dialog
        // and to notice a press of the cancel button.
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };
    window_.Dispatch(
        [&](Run_Control& control) {
            // The dialog is closed inside the dispatched function, before Dispatch goes on with
            // anything of its own.
            Run_Menu_Command(control, command, {step, keep_going});
            dialog.reset();
        },
        Trainer_Window::Input_Length::Long);
}
