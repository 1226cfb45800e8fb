#pragma once

#include "run_control.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QStringListModel;
class QTimer;
class Announcer;
class Line_Canvas;
class Command_Menu;
class Key_Watch;
class Zoomed_Style;
class Learning_View_Host;

// The window both trainers use: a thin view of a Run_Control. It creates every
// control of the program's table once, each named by its own object name
// (boxes are QLabels named "Label2" with the property "index" = k; the lines
// are painted by one canvas named "Line1" beneath all controls), passes each
// event to its Run_Control handler through Dispatch and then brings the
// widgets up to date from the trainer's state. The three timers are QTimers named Timer1..Timer3.
// For a screen reader it also describes what the colours say (the lit box,
// written and compared fields, the blinking marker) and shows run control's
// announcements through the notification named "Announcer".
//
// The window shows run control's state as it finds it: run start-up first
// (Run_Trainer does), so building a view never touches the data folder. The
// lists show run control's own models: run control outlives the window.
class Trainer_Window : public QWidget {
public:
    explicit Trainer_Window(Run_Control& control, QWidget* parent = nullptr);
    ~Trainer_Window() override;
    Trainer_Window(const Trainer_Window&) = delete;
    Trainer_Window& operator=(const Trainer_Window&) = delete;

    // A handler of run control, given the run to change.
    using Input = std::function<void(Run_Control&)>;
    enum class Input_Length : std::uint8_t {
        At_Once,
        // A jump that may take long and keeps events flowing through its
        // progress dialog: List2 paints nothing until it ends.
        Long,
    };
    // Every input of the window comes here: the buttons, the options,
    // Combo1, the timers, prediction mode's keys and clicks and the context
    // menu's commands. While a long input runs nothing else does; otherwise
    // the input runs on run control, the window brings itself up to date
    // once and then every observer of the run (Run_Control::Observers) is
    // told once.
    void Dispatch(const Input& input, Input_Length length = Input_Length::At_Once);

    // Brings every widget up to date from run control's state, touching only
    // what changed since the last call. Dispatch calls it; a test that calls
    // a handler directly calls it too.
    void Sync();

    // The control of a name, or nullptr when this program has none.
    QWidget* Control(Name name) const;
    QLabel* Box(int k) const;
    // The colour line k is painted in.
    QColor Line_Colour(int k) const;
    // The window pixels line k covers.
    QRect Line_Rect(int k) const;
    // The context menu and its shortcuts, built once the first frame is on
    // screen, or sooner when asked for.
    Command_Menu* Commands();
    // The learning view beside the window while it is open (学習ビュー).
    Learning_View_Host& Learning() const { return *learning_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Shown_Timer {
        QTimer* timer = nullptr;
        std::uint64_t starts = 0;
    };

    void Create_Control(const Control_Row& row);
    // Moves a control made after the others back to its place in the
    // table's order among them, where the painting and a screen reader
    // find it.
    void Restack(Name name);
    void Create_Box(int k, const Box_Row& row);
    void Wire(Name name, QWidget* widget);
    void Set_Tab_Order();
    void Build_Commands();
    // Watches the data folders and relists them once a burst of changes
    // has settled.
    void Watch_Folders();
    void Keep_Focus_From_Run_Buttons(QWidget* widget);
    void Follow_Selected_Rows();
    void Set_Spoken_Names();
    void Sync_Control(const Control_Row& row, const Element& element);
    void Sync_Label(QLabel* label, const Element& element, Element& shown);
    // The texts the window says itself: its title and the accessible names
    // of controls without a caption.
    void Say_Window_Texts();
    void Sync_Combo();
    void Sync_Descriptions();
    static void Sync_Timer(Shown_Timer& shown, const Timer_State& timer);
    // Places and sizes every control, font, line and border at `percent` of
    // the table's size, and keeps the window on its screen.
    void Show_Zoom(int percent);
    void Keep_On_Screen();
    // The largest size at which the whole window, its frame included, fits
    // the screen it is on.
    int Fit_Percent() const;

    Run_Control& control_;
    std::array<QWidget*, Name_Count> controls_{};
    std::array<Element, Name_Count> shown_{};
    std::vector<QLabel*> boxes_;
    std::vector<Element> shown_boxes_;
    Line_Canvas* canvas_ = nullptr;
    QComboBox* combo_ = nullptr;
    QStringListModel* file_model_ = nullptr;
    QStringList shown_items_;
    QString shown_edit_text_;
    std::array<Shown_Timer, 3> timers_;
    bool syncing_ = false;
    std::int64_t shown_step_ = 0;  // the step counter at the last Sync
    bool stepped_ = false;         // it changed in this Sync
    bool icon_set_ = false;
    Language shown_language_ = Language::Japanese;
    std::uint64_t shown_announcements_ = 0;
    Announcer* announcer_ = nullptr;
    Command_Menu* commands_ = nullptr;
    Key_Watch* first_key_ = nullptr;  // until the menu is built
    std::unique_ptr<Learning_View_Host> learning_;
    bool busy_ = false;  // an input runs: no other is handled
    int shown_zoom_ = 100;
    // The style of every control while the window is zoomed.
    std::unique_ptr<Zoomed_Style> zoomed_style_;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* relist_timer_ = nullptr;
    QElapsedTimer first_change_;  // since the first change not yet relisted
};
