#include "run_control.h"

#include "announcement.h"
#include "display.h"
#include "instant_sort.h"
#include "load_values.h"
#include "value_text.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int Ms_A_Second = 1000;
constexpr std::int64_t End_Report_Steps = 4096;
constexpr int Status_Blink_Ms = 600;
constexpr int Marker_Blink_Ms = 200;

const Phrase Pause_Caption{QT_TRANSLATE_NOOP("Trainer", "一時停止")};
const Phrase Continue_Caption{QT_TRANSLATE_NOOP("Trainer", "続行")};
const Phrase Choose_Prompt{QT_TRANSLATE_NOOP("Trainer", "データを選択してください！")};

Phrase Sets_Kept(int count) {
    return {QT_TRANSLATE_NOOP(
                "Trainer", "%1 個のデータを削除できなかったため、データフォルダに残しています。"),
            {QString::number(count)}};
}

void Enable(Trainer_State& s, std::initializer_list<Name> names, bool enabled) {
    for (const Name name : names) {
        s[name].enabled = enabled;
    }
}

}  // namespace

Run_Control::Run_Control(const Program_Table& table, Stepper& stepper, Data_Folder folder,
                         History_Limits history_limits)
    : state_(table),
      stepper_(stepper),
      folder_(std::move(folder)),
      history_limits_(history_limits),
      history_(std::make_unique<Step_History>(table, stepper, history_limits)),
      passes_(table.lesson) {}

bool Run_Control::Step_Half_Shown() const {
    // A question about the next box comes before its step: the step shown
    // is whole.
    const Question_Kind kind = prediction_.Asked_Kind();
    return kind == Question_Kind::Decision || kind == Question_Kind::Value;
}

Array_Marks Run_Control::Marks() const {
    return Step_Marks(state_, stepper_.Values(), Step_Half_Shown());
}

QString Run_Control::Explain() const {
    return Explanation(state_, stepper_.Values(), Step_Half_Shown());
}

void Run_Control::Start_Up() {
    state_[Name::List1].enabled = false;
    state_.timer2.Set_Period(Status_Blink_Ms);
    state_.timer2.Stop();
    state_.timer3.Set_Period(Marker_Blink_Ms);
    state_.timer3.Stop();
    Option1_Click();
    Make_Folder(folder_.Path());
    Set_Data();
    Set_Combo1();
    cmdReset_Click();
}

void Run_Control::Set_Data() {
    if (folder_.Has_Data_Sets()) {
        return;
    }
    folder_.Write_Samples();
    Set_Combo1();
    state_.list2.Clear();
}

void Run_Control::Set_Combo1() {
    // Combo1 shows the names; the files behind them are kept by index, so a
    // name that is not valid text still opens the file it was listed for.
    files_ = folder_.Files();
    state_.combo_items.clear();
    for (const Data_Set_File& file : files_) {
        state_.combo_items.append(file.shown);
    }
    state_.combo_index = -1;
}

void Run_Control::Offer_Only(Data_Set_File file) {
    offered_only_ = true;
    state_.combo_items = QStringList{file.shown};
    state_.combo_index = -1;
    files_ = {std::move(file)};
}

void Run_Control::Relist_Keeping(bool keep_replaced) {
    if (offered_only_) {
        return;
    }
    const auto listed = [this](int index) -> std::optional<Data_Set_File> {
        if (index < 0 || static_cast<size_t>(index) >= files_.size()) {
            return std::nullopt;
        }
        return files_[static_cast<size_t>(index)];
    };
    const std::optional<Data_Set_File> chosen = listed(state_.combo_index);
    const std::optional<Data_Set_File> replaced =
        replaced_ ? listed(replaced_->combo_index) : std::nullopt;
    std::vector<Data_Set_File> files = folder_.Files();
    // The index of a kept set in the new list: its own file, else the file
    // now listed under its name (a user's file over a read-only one), else
    // the set stays listed where its name belongs although its file is gone.
    const auto index_of = [&files](const std::optional<Data_Set_File>& kept, bool keep = true) {
        if (!kept) {
            return -1;
        }
        auto at = std::find_if(files.begin(), files.end(),
                               [&](const Data_Set_File& f) { return Same_File(f, *kept); });
        if (at == files.end()) {
            at = std::find_if(files.begin(), files.end(),
                              [&](const Data_Set_File& f) { return f.shown == kept->shown; });
        }
        if (at == files.end()) {
            if (!keep) {
                return -1;
            }
            at = files.insert(std::upper_bound(files.begin(), files.end(), *kept, Listed_Before),
                              *kept);
        }
        return static_cast<int>(at - files.begin());
    };
    index_of(chosen);
    index_of(replaced, keep_replaced);
    // Both are listed now, so neither index moves any more.
    const int chosen_index = index_of(chosen);
    const int replaced_index = index_of(replaced, keep_replaced);
    files_ = std::move(files);
    state_.combo_items.clear();
    for (const Data_Set_File& file : files_) {
        state_.combo_items.append(file.shown);
    }
    state_.combo_index = chosen_index;
    if (replaced_) {
        replaced_->combo_index = replaced_index;
    }
}

void Run_Control::Add_Data_Set(const Data_Set_Name& name, const std::vector<double>& values,
                               bool replace) {
    switch (folder_.Write_Data_Set(name.name, Data_Set_Bytes(values), replace)) {
        case New_File::Written:
            break;
        case New_File::Name_Taken:
            new_data_error_ = {
                QT_TRANSLATE_NOOP("Trainer",
                                  "「%1」という名前のものが既にあるため保存できませんでした。"),
                {name.shown}};
            return;
        case New_File::No_Space:
            new_data_error_ = {
                QT_TRANSLATE_NOOP("Trainer",
                                  "ディスクがいっぱいのため「%1」を保存できませんでした。"),
                {name.shown}};
            return;
        case New_File::Failed:
            new_data_error_ = {QT_TRANSLATE_NOOP("Trainer", "「%1」を保存できませんでした。"),
                               {name.shown}};
            return;
    }
    new_data_error_ = {};
    offered_only_ = false;
    cmdReset_Click();
    Relist();
    const Data_Set_File written{QFile::encodeName(folder_.Path()), name.name, name.shown, false};
    const auto at = std::find_if(files_.begin(), files_.end(),
                                 [&](const Data_Set_File& f) { return Same_File(f, written); });
    if (at != files_.end()) {
        Combo1_Click(static_cast<int>(at - files_.begin()));
    }
}

void Run_Control::cmdReset_Click() {
    Trainer_State& s = state_;
    Keep_Replaced_Run();
    prediction_.Forget_Run();
    s.timer1.Stop();
    s.combo_index = -1;
    s[Name::Combo1].caption.clear();
    Clear_Highlights(s);
    s.list1.Clear();
    s.list2.Clear();
    s.boxes.front().back = Colour::Green;
    Enable(s, {Name::cmdNext, Name::cmdAuto, Name::cmdPause}, false);
    Enable(s, {Name::Combo1, Name::cmdReset_Data, Name::Frame1, Name::Folder_Button}, true);
    s[Name::Label3].caption = QStringLiteral("0");
    s.run.compare_count = 0;
    s.run.pass_count = 0;
    s.run.exchange_count = 0;
    s.run.step_count = 0;
    s.run.i = 0;
    s.run.state = 0;
    s[Name::Label7].caption = Count_Text(s.run.compare_count);
    s.timer3.Stop();
    for (int decision = 1; decision <= Decision_Count; ++decision) {
        s[Yes_Marker(decision)].back = Colour::Button_Face;
        s[No_Marker(decision)].back = Colour::Button_Face;
    }
    s.Say(Name::Label4, Choose_Prompt);
    s.timer2.Start();
    Announce(s, s[Name::Label4].caption);
    history_->Clear();
    passes_.Clear();
    ended_going_ = false;
}

void Run_Control::Keep_Replaced_Run() {
    // Only a chosen set's run is kept: a reset of a reset window keeps the
    // run an earlier reset replaced.
    if (!history_->Active()) {
        return;
    }
    // An open question closes as a history command closes it.
    prediction_.Dismiss(state_);
    Replaced_Run run;
    run.view = history_->View_Of(state_);
    run.pause = state_[Name::cmdPause];
    run.list1 = state_.list1.Take_Rows();
    run.list2 = state_.list2.Take_Rows();
    run.combo_index = state_.combo_index;
    run.prediction = prediction_;
    run.passes = passes_;
    run.going = state_.timer1.Running();
    run.ended_going = ended_going_;
    run.history = std::exchange(
        history_, std::make_unique<Step_History>(state_.Table(), stepper_, history_limits_));
    replaced_ = std::move(run);
}

void Run_Control::Bring_Back_Replaced_Run() {
    Replaced_Run run = std::move(*replaced_);
    replaced_.reset();
    Trainer_State& s = state_;
    s.timer1.Stop();
    history_ = std::move(run.history);
    history_->Show_View(s, run.view);
    s[Name::cmdPause] = run.pause;
    s.list1.Set_Rows(std::move(run.list1));
    s.list2.Set_Rows(std::move(run.list2));
    s.list2.Set_Selected_Rows(run.view.selection);
    s.combo_index = run.combo_index;
    // Brought back paused, as going back pauses a run that is going.
    if (run.going) {
        s.Say(Name::cmdPause, Continue_Caption);
    }
    ended_going_ = run.ended_going;
    passes_ = std::move(*run.passes);
    // The mode and its level stay as they are now; the run's answers come
    // back.
    const bool on = prediction_.On();
    const Prediction_Level level = prediction_.Level();
    prediction_ = std::move(run.prediction);
    prediction_.Choose_Level(s, level);
    prediction_.Switch(s, on);
    // Phrases kept in another language are said in today's.
    s.Say_Again();
    Announce(s, Step_Announcement(s));
}

void Run_Control::Combo1_Click(int index) {
    Trainer_State& s = state_;
    if (index < 0 || index >= s.combo_items.size() || static_cast<size_t>(index) >= files_.size()) {
        return;
    }
    const QString name = s.combo_items[index];
    Load_Result loaded = folder_.Load(files_[static_cast<size_t>(index)]);
    if (!loaded.Ok()) {
        // Nothing is loaded: the window stays ready for another choice and
        // the status line says what went wrong.
        s.combo_index = -1;
        s[Name::Combo1].caption.clear();
        s.Say(Name::Label4, loaded.error);
        if (s[Name::Label4].text == s[Name::Label4].back) {
            s[Name::Label4].text = Colour::Black;
        }
        Announce(s, Load_Announcement(s));
        return;
    }
    prediction_.Forget_Run();
    s.combo_index = index;
    // A set kept listed while chosen, its file gone, leaves the list now.
    Relist_Keeping(false);
    s[Name::Combo1].caption = name;
    Enable(s, {Name::Combo1, Name::cmdReset_Data, Name::Folder_Button}, false);
    Load_Values(s, loaded.values);
    passes_.Clear();
    Announce(s, Load_Announcement(s));
    if (keep_history_) {
        history_->Start(s, 0);
    }
}

void Run_Control::Combo1_Change(const QString& text) {
    state_[Name::Combo1].caption = text;
}

void Run_Control::cmdNext_Click() {
    // A disabled button runs nothing, and neither does a tick after the end.
    if (!state_[Name::cmdNext].enabled) {
        return;
    }
    // While prediction mode asks, presses and ticks wait for the answer and
    // say nothing again.
    if (prediction_.Asking()) {
        return;
    }
    prediction_.Step(state_, [this] { Take_Step(); });
    // A question before the step is heard alone: nothing ran yet.
    Announce(state_, prediction_.Asked_Kind() == Question_Kind::Next_Box
                         ? state_[Name::Label4].caption
                         : Step_Announcement(state_));
}

void Run_Control::Take_Step() {
    // A step in the new run: the run a reset replaced is gone for good.
    replaced_.reset();
    const std::int64_t last = history_->Last();
    history_->Before_Step(state_);
    if (history_->Last() < last) {
        // The user changed what this step reads: the old steps beyond are
        // no longer the run's.
        prediction_.Forget_After(history_->Last());
        passes_.Forget_After(history_->Last());
    }
    const bool going = state_.timer1.Running();
    stepper_.Step(state_);
    history_->After_Step(state_);
    passes_.After_Step(state_);
    // Within a step only the End box stops Timer1.
    ended_going_ = going && !state_.timer1.Running();
}

void Run_Control::cmdAuto_Click() {
    state_[Name::Frame1].enabled = false;
    state_[Name::cmdAuto].enabled = false;
    state_.timer1.Set_Period(Ms_A_Second / pace_);
    state_.timer1.Start();
}

void Run_Control::cmdPause_Click() {
    Element& pause = state_[Name::cmdPause];
    if (pause.caption == state_.Text(Pause_Caption)) {
        state_.timer1.Stop();
        state_.Say(pause, Continue_Caption);
    } else {
        state_.timer1.Start();
        state_.Say(pause, Pause_Caption);
    }
}

void Run_Control::Set_Language(Language language) {
    prediction_.Say_Again(language);
    state_.Set_Language(language);
}

void Run_Control::Option1_Click() {
    Set_Order(false);
}

void Run_Control::Option2_Click() {
    Set_Order(true);
}

void Run_Control::Set_Order(bool descending) {
    // As for the instant sorts below: a question asked closes first, so the
    // history starts again at the whole step.
    Question_Closed(prediction_.Dismiss(state_));
    state_[Name::Option1].checked = !descending;
    state_[Name::Option2].checked = descending;
    const Program_Table& table = state_.Table();
    state_.Say(state_.boxes.at(static_cast<size_t>(table.compare_box)),
               {descending ? table.descending_caption : table.ascending_caption});
    // The other order makes other steps: the steps beyond are forgotten.
    Restart_History();
}

void Run_Control::cmdReset_Data_Click() {
    const int kept = folder_.Delete_All();
    files_.clear();
    state_.combo_items.clear();
    state_.combo_index = -1;
    state_[Name::Combo1].caption.clear();
    state_.list1.Clear();
    state_.list2.Clear();
    history_->Clear();
    replaced_.reset();
    passes_.Clear();
    if (kept > 0) {
        // Sets that could go neither to the trash nor away are still there:
        // the status line says so, where the user looks after a reset.
        Element& status = state_[Name::Label4];
        state_.Say(status, Sets_Kept(kept));
        if (status.text == status.back) {
            status.text = Colour::Black;
        }
        Announce(state_, status.caption);
    }
}

void Run_Control::Folder_Button_Click() {
    if (open_folder_) {
        open_folder_(folder_.Path());
    }
}

// The instant sorts rewrite rows outside the history: it starts again at
// the step shown, so no command goes back across them. A step that
// prediction mode asks about completes first, uncounted as Escape leaves it,
// so the history starts at the whole step and no question stays open over
// rows the sort rewrote.
void Run_Control::Command1_Click() {
    Question_Closed(prediction_.Dismiss(state_));
    Command1(state_.list2);
    Restart_History();
}

void Run_Control::Command2_Click() {
    Question_Closed(prediction_.Dismiss(state_));
    Command2(state_.list2);
    Restart_History();
}

void Run_Control::Question_Closed(bool completed) {
    // The rest of the step is spoken when it shows, with the score.
    if (completed) {
        Announce(state_, Step_Announcement(state_));
    }
}

void Run_Control::Prediction_Click() {
    Question_Closed(prediction_.Switch(state_, !prediction_.On()));
}

void Run_Control::Choose_Prediction_Level(Prediction_Level level) {
    Question_Closed(prediction_.Choose_Level(state_, level));
}

void Run_Control::Prediction_Off() {
    Question_Closed(prediction_.Switch(state_, false));
}

void Run_Control::Box_Click(int box) {
    Question_Closed(prediction_.Answer_Box(state_, box, [this] { Take_Step(); }));
}

void Run_Control::Frame_Back() {
    prediction_.Move_Frame(state_, -1);
}

void Run_Control::Frame_On() {
    prediction_.Move_Frame(state_, 1);
}

void Run_Control::Choose_Framed_Box() {
    Box_Click(prediction_.Framed_Box());
}

void Run_Control::Type_Answer(const QString& text) {
    prediction_.Type(state_, text);
}

void Run_Control::Erase_Answer() {
    prediction_.Erase(state_);
}

void Run_Control::Enter_Answer() {
    Question_Closed(prediction_.Answer_Typed(state_));
}

void Run_Control::Answer_Yes() {
    Question_Closed(prediction_.Answer(state_, true));
}

void Run_Control::Answer_No() {
    Question_Closed(prediction_.Answer(state_, false));
}

void Run_Control::Marker_Click(Name marker) {
    Question_Closed(prediction_.Marker_Click(state_, marker));
}

void Run_Control::Escape_Key() {
    Question_Closed(prediction_.Skip(state_, [this] { Take_Step(); }));
}

void Run_Control::Timer1_Tick() {
    cmdNext_Click();
}

void Run_Control::Timer2_Tick() {
    Element& status = state_[Name::Label4];
    status.text = status.text == status.back ? Colour::Black : status.back;
}

void Run_Control::Timer3_Tick() {
    Blink_Tick(state_);
}

void Run_Control::Restart_History() {
    if (history_->Active()) {
        prediction_.Forget_After(history_->Position());
        passes_.Forget_After(history_->Position());
        history_->Start(state_, history_->Position());
    }
}

void Run_Control::Keep_History(bool on) {
    keep_history_ = on;
    if (!on) {
        history_->Clear();
        replaced_.reset();
    } else if (!history_->Active() && state_.combo_index >= 0) {
        history_->Start(state_, state_.run.step_count);
    }
}

void Run_Control::Before_Jump() {
    if (state_.timer1.Running()) {
        state_.timer1.Stop();
        state_.Say(Name::cmdPause, Continue_Caption);
    }
    prediction_.Dismiss(state_);
}

void Run_Control::After_Jump() {
    if (!state_[Name::cmdNext].enabled) {
        prediction_.Mark_Finish(state_);
    } else if (ended_going_) {
        // Back from the end of a run that was going: it is paused, as a
        // jump pauses it while Timer1 runs, so 続行 (F5) goes on from here.
        state_.Say(Name::cmdPause, Continue_Caption);
        ended_going_ = false;
    }
    // A screen reader hears the step now shown, as after a step.
    Announce(state_, Step_Announcement(state_));
}

bool Run_Control::Can_Go_Back() const {
    return Can_Go_To_Start() || replaced_.has_value();
}

bool Run_Control::Can_Go_To_Start() const {
    return history_->Active() && history_->Position() > history_->First();
}

bool Run_Control::Can_Go_To_End() const {
    return history_->Active() &&
           !(history_->Finished() && history_->Position() == history_->Last()) &&
           (history_->Position() < history_->Last() || state_[Name::cmdNext].enabled);
}

bool Run_Control::Can_Go_To_Step() const {
    return history_->Active() && (history_->Last() > history_->First() || !history_->Finished());
}

bool Run_Control::Can_Go_To_Previous_Pass() const {
    const std::optional<std::int64_t> start = passes_.Start_Step(state_.run.pass_count - 1);
    return history_->Active() && start && *start >= history_->First();
}

bool Run_Control::Can_Go_To_Next_Pass() const {
    const std::optional<std::int64_t> start = passes_.Start_Step(state_.run.pass_count + 1);
    return history_->Active() && ((start && *start <= history_->Last()) || Can_Go_To_End());
}

void Run_Control::To_Previous_Pass(const Progress& keep_going) {
    if (const std::optional<std::int64_t> start = passes_.Start_Step(state_.run.pass_count - 1)) {
        Go_To_Step(*start, keep_going);
    }
}

void Run_Control::To_Next_Pass(const Progress& keep_going) {
    const std::int64_t shown = state_.run.pass_count;
    const std::optional<std::int64_t> start = passes_.Start_Step(shown + 1);
    if (start && *start <= history_->Last()) {
        Go_To_Step(*start, keep_going);
        return;
    }
    Before_Jump();
    Run_On(std::numeric_limits<std::int64_t>::max(), keep_going,
           [this, shown] { return state_.run.pass_count > shown; });
    After_Jump();
}

Step_Range Run_Control::Go_To_Range() const {
    Step_Range range{history_->First(), std::nullopt};
    if (history_->Finished()) {
        range.last = history_->Last();
    }
    return range;
}

void Run_Control::Back_One() {
    if (!Can_Go_To_Start() && replaced_) {
        Bring_Back_Replaced_Run();
        return;
    }
    Before_Jump();
    history_->Go_To(state_, history_->Position() - 1);
    After_Jump();
}

void Run_Control::To_Start() {
    Before_Jump();
    history_->Go_To(state_, history_->First());
    After_Jump();
}

void Run_Control::Go_To_Step(std::int64_t step, const Progress& keep_going) {
    Before_Jump();
    if (step <= history_->Last()) {
        history_->Go_To(state_, step, keep_going);
    } else {
        Run_On(step, keep_going);
    }
    After_Jump();
}

void Run_Control::To_End(const Progress& keep_going) {
    Before_Jump();
    Run_On(std::numeric_limits<std::int64_t>::max(), keep_going);
    After_Jump();
}

void Run_Control::Run_On(std::int64_t target, const Progress& keep_going,
                         const std::function<bool()>& reached) {
    bool going = true;
    if (history_->Position() < history_->Last()) {
        // The steps already reached come back from the history; a cancel
        // there stops at the step reached.
        const std::int64_t last = history_->Last();
        Progress report;
        if (keep_going) {
            report = [&](double done) {
                going = keep_going(history_->Finished() ? done : -1.0);
                return going;
            };
        }
        history_->Go_To(state_, last, report);
        going = going && history_->Position() == last;
    }
    std::int64_t steps = 0;
    while (going && state_[Name::cmdNext].enabled && history_->Position() < target &&
           !(reached && reached())) {
        Take_Step();
        if (keep_going && ++steps % End_Report_Steps == 0) {
            going = keep_going(-1.0);
        }
    }
}

void Run_Control::Auto_Or_Continue() {
    if (state_[Name::cmdAuto].enabled) {
        cmdAuto_Click();
    } else if (state_[Name::cmdPause].enabled) {
        cmdPause_Click();
    }
}

void Run_Control::Set_Pace(int steps_a_second) {
    if (std::find(Paces.begin(), Paces.end(), steps_a_second) == Paces.end()) {
        return;
    }
    pace_ = steps_a_second;
    // A timer without a period stays without one until 自動 gives it one.
    if (state_.timer1.Period().has_value()) {
        state_.timer1.Set_Period(Ms_A_Second / pace_);
    }
}

void Run_Control::Faster() {
    const auto at = std::find(Paces.begin(), Paces.end(), pace_);
    if (at != Paces.end() && at + 1 != Paces.end()) {
        Set_Pace(*(at + 1));
    }
}

void Run_Control::Slower() {
    const auto at = std::find(Paces.begin(), Paces.end(), pace_);
    if (at != Paces.end() && at != Paces.begin()) {
        Set_Pace(*(at - 1));
    }
}

void Run_Control::Set_Zoom(int percent) {
    if (std::find(Zoom_Sizes.begin(), Zoom_Sizes.end(), percent) != Zoom_Sizes.end()) {
        zoom_ = {percent, false};
    }
}

void Run_Control::Zoom_In() {
    zoom_ = {Larger_Zoom(zoom_.percent), false};
}

void Run_Control::Zoom_Out() {
    zoom_ = {Smaller_Zoom(zoom_.percent), false};
}

void Run_Control::Zoom_To_Fit() {
    const int percent = fit_measure_ ? fit_measure_() : 100;
    zoom_ = {std::clamp(percent, Smallest_Zoom, Largest_Zoom), true};
}
