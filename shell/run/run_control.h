#pragma once

#include "data_folder.h"
#include "new_data.h"
#include "pass_record.h"
#include "prediction.h"
#include "run_observer.h"
#include "step_history.h"
#include "step_number.h"
#include "stepper.h"
#include "trainer_state.h"
#include "zoom.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Run control: the handlers of one trainer window's events, on its state.
// It starts up, resets, loads the chosen data set, steps by hand and by
// timer, pauses and continues, follows the sort order and blinks the status
// line. Every step is one call of the program's stepper; in prediction mode
// a decision step waits for the learner's answer before it shows whole.
//
// The window passes each event to one handler through its one dispatch,
// brings its widgets up to date from State() and then tells Observers()
// (run_observer.h); nothing here touches a widget.
class Run_Control {
public:
    Run_Control(const Program_Table& table, Stepper& stepper, Data_Folder folder,
                History_Limits history_limits = {});

    Trainer_State& State() { return state_; }
    // The views of this run beside the trainer window, told after each
    // input; they outlive no run control.
    Run_Observers& Observers() { return observers_; }
    const Trainer_State& State() const { return state_; }
    const Data_Folder& Folder() const { return folder_; }
    // What the folder button does with the data folder's path: the window
    // hands it to the desktop's file manager. Without one it does nothing.
    void Set_Folder_Opener(std::function<void(const QString& folder)> open) {
        open_folder_ = std::move(open);
    }

    // The language of every caption and status text; switching it says
    // them again, the status line too, and changes no run value.
    Language Current_Language() const { return state_.Current_Language(); }
    void Set_Language(Language language);

    // The window's Load event.
    void Start_Up();

    void cmdReset_Click();
    // A choice in Combo1's list (mouse or arrow keys); -1 chooses nothing.
    void Combo1_Click(int index);
    // What the user types into Combo1's text part is its text; it loads
    // nothing.
    void Combo1_Change(const QString& text);
    void cmdNext_Click();
    void cmdAuto_Click();
    void cmdPause_Click();
    void Option1_Click();
    void Option2_Click();
    void cmdReset_Data_Click();
    void Folder_Button_Click();
    void Command1_Click();
    void Command2_Click();

    // Prediction mode (the context menu's "予想モード" and Ctrl+P): switching
    // it on at the level chosen last and off again, choosing a level, and
    // the answers to what it asks: Yes or No, the box that runs next (a
    // click, or the frame the arrow keys move and Return chooses), or the
    // value typed. Escape goes on without answering.
    void Prediction_Click();
    void Choose_Prediction_Level(Prediction_Level level);
    void Prediction_Off();
    void Answer_Yes();
    void Answer_No();
    void Marker_Click(Name marker);
    void Box_Click(int box);
    void Frame_Back();
    void Frame_On();
    void Choose_Framed_Box();
    void Type_Answer(const QString& text);
    void Erase_Answer();
    void Enter_Answer();
    void Escape_Key();
    const Prediction& Prediction_Mode() const { return prediction_; }

    // The passes of the run, for the learning view: fed by every step the
    // stepper takes here, forgetting what the history forgets.
    const Pass_Record& Passes() const { return passes_; }
    const Stepper& Program_Stepper() const { return stepper_; }
    // The sentence for the step shown (pass_record.h).
    QString Explain() const;
    Array_Marks Marks() const;
    // Prediction mode shows only the first half of the step shown.
    bool Step_Half_Shown() const;

    // Whether the program view beside the window is asked for: the context
    // menu's プログラム表示 turns it on and off, closing the view turns it
    // off. The window's observers open and close the view by it; the run
    // itself never reads it, and it is not kept between starts.
    void Program_View_Click() { program_view_ = !program_view_; }
    void Close_Program_View() { program_view_ = false; }
    bool Program_View_Shown() const { return program_view_; }

    void Timer1_Tick();
    void Timer2_Tick();
    void Timer3_Tick();

    // Offers one file as Combo1's only item, whatever folder it is in (a
    // trace's way in); choosing item 0 then loads it.
    void Offer_Only(Data_Set_File file);

    // Lists the folders again, as they are now, in the list's order: the set
    // chosen stays chosen (and its run goes on), also when its file is gone,
    // until another set is chosen; so does the set a reset replaced, which
    // 一つ戻る brings back. Nothing happens after Offer_Only.
    void Relist() { Relist_Keeping(true); }

    // 新しいデータ…: writes the values as a new data set, whole or not at
    // all, replacing a file of the name only with `replace`; then resets
    // (一つ戻る brings back the run replaced), lists the set and chooses it
    // as a click on it would. What went wrong is New_Data_Error(), empty
    // when the set was written.
    void Add_Data_Set(const Data_Set_Name& name, const std::vector<double>& values, bool replace);
    const Phrase& New_Data_Error() const { return new_data_error_; }

    // The listing and sample procedures of start-up.
    void Set_Data();
    void Set_Combo1();

    // The commands of the context menu (menu_commands.h). Each runs only when
    // its row in the command table enables it (Run_Menu_Command checks, the
    // Can_ functions say). Each history command first pauses auto-stepping as
    // 一時停止 would and completes a step that prediction mode is asking about.
    // A run that was going when its End box stopped Timer1 is paused too
    // when a command goes back from its end.
    //
    // A reset keeps the run it replaced until the next step: 一つ戻る right
    // after the reset, or after the choice of a set that followed it, brings
    // that run back as it was (its window, history and prediction score).
    const Step_History& History() const { return *history_; }
    bool Can_Go_Back() const;      // 一つ戻る
    bool Can_Go_To_Start() const;  // 最初に戻る
    bool Can_Go_To_End() const;    // 最後まで進む
    bool Can_Go_To_Step() const;   // ステップへ移動…
    void Back_One();
    void To_Start();
    // Runs the rest of the run; keep_going may stop it at the step reached.
    // Prediction mode asks nothing on the way.
    void To_End(const Progress& keep_going = {});
    // Shows step `step`, from History().First() on. Beyond the last step
    // reached the run goes on as To_End does, up to that step or to the
    // run's end when it comes first.
    void Go_To_Step(std::int64_t step, const Progress& keep_going = {});
    // 前のパスへ and 次のパスへ: the step at which the pass before the one
    // shown began, or the next pass begins. The next pass beyond the steps
    // reached is reached by running on as To_End does, stopping at the
    // run's end when no pass follows.
    bool Can_Go_To_Previous_Pass() const;
    bool Can_Go_To_Next_Pass() const;
    void To_Previous_Pass(const Progress& keep_going = {});
    void To_Next_Pass(const Progress& keep_going = {});
    // Whether the learning view is open beside the window: the context
    // menu's 学習ビュー and the view's own close ask for it, the window
    // opens or closes the view to match. Closed at every start.
    bool Learning_View_Shown() const { return learning_view_; }
    void Show_Learning_View(bool shown) { learning_view_ = shown; }
    // The steps Go_To_Step can reach now.
    Step_Range Go_To_Range() const;
    // What every history command does first: pause auto-stepping as 一時停止
    // would, and complete a step that prediction mode asks about. ステップへ
    // 移動… without a step runs it alone, before its dialog asks.
    void Before_Jump();
    // 自動 when it is enabled, else 一時停止 (pause or continue).
    void Auto_Or_Continue();

    // The auto-stepping pace in steps a second: one of Paces, 5 at every
    // start (200 ms a step).
    static constexpr std::array<int, 6> Paces = {1, 2, 5, 10, 20, 50};
    int Pace() const { return pace_; }
    void Set_Pace(int steps_a_second);
    void Faster();
    void Slower();

    // The size the window and every view of the run are drawn at; 100 % at
    // every start. A change of size changes nothing of the run.
    const Zoom& Current_Zoom() const { return zoom_; }
    // One of Zoom_Sizes; any other size is refused.
    void Set_Zoom(int percent);
    // The next of Zoom_Sizes above or below the size shown.
    void Zoom_In();
    void Zoom_Out();
    bool Can_Zoom_In() const { return Larger_Zoom(zoom_.percent) != zoom_.percent; }
    bool Can_Zoom_Out() const { return Smaller_Zoom(zoom_.percent) != zoom_.percent; }
    // The largest size at which the whole window fits its screen, as the
    // window measures it; 100 % without a window.
    void Zoom_To_Fit();
    void Set_Fit_Measure(std::function<int()> measure) { fit_measure_ = std::move(measure); }

    // Off, no step is kept and every history command is disabled; on again,
    // history starts at the step shown. For measuring what history costs.
    void Keep_History(bool on);

private:
    // Relist; a set gone from the folder stays listed while chosen, and
    // while the run a reset replaced holds it when `keep_replaced`.
    void Relist_Keeping(bool keep_replaced);
    void Set_Order(bool descending);
    void Question_Closed(bool completed);
    // One step of the stepper, kept by the history.
    void Take_Step();
    void After_Jump();
    // Shows the last step reached and runs on from there up to `target` or
    // the End box; keep_going may stop it at the step reached.
    void Run_On(std::int64_t target, const Progress& keep_going,
                const std::function<bool()>& reached = {});
    void Restart_History();
    void Keep_Replaced_Run();
    void Bring_Back_Replaced_Run();

    // The run a reset replaced: its history, everything its window showed
    // (the rows moved here, not copied) and its prediction score.
    struct Replaced_Run {
        std::unique_ptr<Step_History> history;
        Step_View view;
        Element pause;  // cmdPause, whose caption is no history
        Row_Texts list1;
        Row_Texts list2;
        int combo_index = -1;
        Prediction prediction;
        std::optional<Pass_Record> passes;
        bool going = false;  // Timer1 ran when it was reset
        bool ended_going = false;
    };

    Trainer_State state_;
    Stepper& stepper_;
    Data_Folder folder_;
    std::function<void(const QString& folder)> open_folder_;
    std::vector<Data_Set_File> files_;  // behind Combo1's items, in the same order
    bool offered_only_ = false;
    Phrase new_data_error_;
    Prediction prediction_;
    History_Limits history_limits_;
    std::unique_ptr<Step_History> history_;
    std::optional<Replaced_Run> replaced_;
    Pass_Record passes_;
    bool keep_history_ = true;
    bool learning_view_ = false;
    int pace_ = 5;
    Zoom zoom_;
    std::function<int()> fit_measure_;
    // The last step was the End box and stopped a running Timer1: the run
    // was going when it ended, and going back from there pauses it.
    bool ended_going_ = false;
    Run_Observers observers_;
    bool program_view_ = false;
};
