/*
 * Records a run step by step so that an earlier or later step can be shown again. Before_Step and
 * After_Step must enclose each step on the live state: the first settles what the user changed,
 * the second records the difference from position_view_ in the journal. Go_To walks the journal
 * when the target lies in it, and otherwise restores a checkpoint into scratch_ and replays from
 * there. position_ stays between journal_first_ and Journal_Last(), and position_view_ describes
 * that step. The live state and scratch_ share one stepper_, so its values are loaded along with
 * either state.
 */
#include "step_history.h"

#include <algorithm>
#include <utility>

namespace {

// Counted from the checkpoint a replay starts at, so a replay of 2048 steps or fewer runs through
// without asking keep_going.
constexpr std::int64_t Replay_Report_Steps = 2048;

bool Is_Marker(int slot) {
    switch (static_cast<Name>(slot)) {
        case Name::Label_Yes1:
        case Name::Label_Yes2:
        case Name::Label_Yes3:
        case Name::Label_No1:
        case Name::Label_No2:
        case Name::Label_No3:
            return true;
        default:
            return false;
    }
}

constexpr int Pause_Slot = static_cast<int>(Name::cmdPause);
constexpr int Status_Slot = static_cast<int>(Name::Label4);

// The same text is the same caption, whatever phrase it kept (a caption
// written over keeps its old phrase until a change of language drops it).
// Between two steps a change of language says phrases again: no step reads
// a caption, so that is no change of the user's.
bool Same_Caption(const Element& a, const Element& b, bool between_steps) {
    // Without the test for an empty phrase, two captions that have no phrase would count as the
    // same whatever their text.
    return a.caption == b.caption || (between_steps && !a.phrase.Empty() && a.phrase == b.phrase);
}

// Whether two looks of a slot count as the same. The caption of cmdPause is
// never history, and the status line is history only as the steps write it
// (the End box): what others write there (a blink, prediction mode's score)
// stays. Between two steps the blink also changes a marker's back colour; no
// step reads it (the step head clears the markers), so it is no change of
// the user's.
bool Same(const Element& a, const Element& b, int slot, bool between_steps) {
    // Diff adds the Label4 record itself from status_before_, so the slot must not turn up here as
    // well.
    if (slot == Status_Slot) {
        return true;
    }
    if (a.enabled != b.enabled || a.checked != b.checked) {
        return false;
    }
    if (slot != Pause_Slot && !Same_Caption(a, b, between_steps)) {
        return false;
    }
    if (a.back != b.back && !(between_steps && Is_Marker(slot))) {
        return false;
    }
    return a.text == b.text;
}

// Puts a kept look back, but the caption of cmdPause.
void Set_Slot(Element& into, const Element& value, int slot) {
    if (slot == Pause_Slot) {
        // Caption and phrase are moved out before the assignment overwrites them, and go back as a
        // pair so that the phrase still belongs to the caption.
        QString caption = std::move(into.caption);
        Phrase phrase = std::move(into.phrase);
        into = value;
        into.caption = std::move(caption);
        into.phrase = std::move(phrase);
        return;
    }
    into = value;
}

// An estimate: a flat 32 plus two bytes for each UTF-16 unit, so a caption of two units counts 36
// and an empty one nothing.
std::size_t Text_Bytes(const QString& text) {
    return text.isEmpty() ? 0 : 32 + 2 * static_cast<std::size_t>(text.size());
}

std::size_t Element_Bytes(const Element& element) {
    return sizeof(Element) + Text_Bytes(element.caption);
}

std::size_t View_Bytes(const Step_View& view) {
    std::size_t bytes =
        sizeof(Step_View) + view.lines.capacity() + view.selection.capacity() * sizeof(int);
    for (const Element& element : view.elements) {
        bytes += Text_Bytes(element.caption);
    }
    for (const Element& box : view.boxes) {
        bytes += Element_Bytes(box);
    }
    return bytes;
}

}  // namespace

bool Step_Change::Empty() const {
    return slots.empty() && lines.empty() && run_before == run_after &&
           stepper_before == stepper_after && status_before == status_after &&
           marker_before == marker_after && !selection_changed && rows.empty();
}

// The same figure is added when a record is stored and subtracted when it is dropped, so a stored
// record must not be altered in between or the byte counters drift.
std::size_t Step_Change::Bytes() const {
    std::size_t bytes = sizeof(Step_Change) + lines.capacity() * sizeof(Line_Change) +
                        (selection_before.capacity() + selection_after.capacity()) * sizeof(int);
    bytes += slots.capacity() * sizeof(Slot_Change);
    for (const Slot_Change& change : slots) {
        bytes += Text_Bytes(change.before.caption) + Text_Bytes(change.after.caption);
    }
    bytes += rows.capacity() * sizeof(Row_Write);
    for (const Row_Write& write : rows) {
        bytes += Text_Bytes(write.before) + Text_Bytes(write.after);
    }
    return bytes;
}

std::size_t Step_History::Checkpoint::Bytes() const {
    return sizeof(Checkpoint) + View_Bytes(view) + rows.Bytes();
}

Step_History::Step_History(const Program_Table& table, Stepper& stepper, History_Limits limits)
    : stepper_(stepper), limits_(limits), scratch_(std::make_unique<Trainer_State>(table)) {
    Clear();
}

Step_History::~Step_History() = default;

void Step_History::Clear() {
    // language_ and languages_mixed_ are left alone: Start sets both, and until then active_ keeps
    // Go_To and Before_Step from reading them.
    active_ = false;
    first_ = position_ = last_ = 0;
    finished_ = false;
    position_view_ = {};
    journal_.clear();
    journal_first_ = 0;
    journal_bytes_ = 0;
    checkpoints_.clear();
    checkpoints_.shrink_to_fit();
    interval_ = limits_.first_interval;
    checkpoint_bytes_ = 0;
    between_.clear();
    between_bytes_ = 0;
    log_.clear();
    scratch_->list2.Clear();
}

void Step_History::Start(const Trainer_State& s, std::int64_t step) {
    Clear();
    active_ = true;
    // An empty journal beginning at step gives Journal_Last() == position_, which lets the first
    // After_Step append its record.
    first_ = position_ = last_ = journal_first_ = step;
    language_ = s.Current_Language();
    languages_mixed_ = false;
    finished_ = !s[Name::cmdNext].enabled;
    // Has to come before Take_Checkpoint, which copies position_view_ when the step is position_.
    position_view_ = View_Of(s);
    Take_Checkpoint(s, step);
}

Step_View Step_History::View_Of(const Trainer_State& s) const {
    Step_View view = ::View_Of(s);
    // These are the values stepper_ holds at this moment, whichever state is passed, so s must be
    // the state the stepper last worked on or was loaded for.
    view.stepper = stepper_.Values();
    return view;
}

// Compares a kept view with s and the stepper's present values. Row texts are not compared;
// After_Step and Replay fill change.rows from the write log afterwards. With between_steps false,
// status_before_ must have been set first.
Step_Change Step_History::Diff(const Step_View& from, const Trainer_State& s,
                               bool between_steps) const {
    Step_Change change;
    for (int slot = 0; slot < Name_Count; ++slot) {
        const Element& before = from.elements[static_cast<size_t>(slot)];
        const Element& after = s[static_cast<Name>(slot)];
        if (!Same(before, after, slot, between_steps)) {
            change.slots.push_back({static_cast<std::uint16_t>(slot), before, after});
        }
    }
    for (size_t k = 0; k < from.boxes.size() && k < s.boxes.size(); ++k) {
        // Boxes are numbered after the elements, so box 2 is slot Name_Count + 2. Passing -1 keeps
        // them out of the exceptions made for named slots.
        if (!Same(from.boxes[k], s.boxes[k], -1, between_steps)) {
            change.slots.push_back(
                {static_cast<std::uint16_t>(Name_Count + k), from.boxes[k], s.boxes[k]});
        }
    }
    for (size_t k = 0; k < from.lines.size() && k < s.lines.size(); ++k) {
        if (from.lines[k] != s.lines[k]) {
            change.lines.push_back({static_cast<std::uint16_t>(k), from.lines[k], s.lines[k]});
        }
    }
    change.run_before = from.run;
    change.run_after = s.run;
    change.stepper_before = from.stepper;
    change.stepper_after = stepper_.Values();
    change.status_before = from.status_blink;
    change.status_after = s.timer2.Running();
    change.marker_before = from.marker_blink;
    change.marker_after = s.timer3.Running();
    // The line may have been rewritten since the step in from was recorded, so the before value is
    // what stood there when the step began. An undo then brings that text back.
    if (!between_steps && status_before_ != s[Name::Label4]) {
        change.slots.push_back(
            {static_cast<std::uint16_t>(Status_Slot), status_before_, s[Name::Label4]});
    }
    std::vector<int> selection = s.list2.Selected_Rows();
    if (selection != from.selection) {
        change.selection_changed = true;
        change.selection_before = from.selection;
        change.selection_after = std::move(selection);
    }
    return change;
}

// Sets every recorded value outright instead of adjusting it, so s must already show the step on
// the other side of the change. A slot occurs once in a record, so only the rows need their order
// reversed for an undo.
void Step_History::Apply(Trainer_State& s, const Step_Change& change, bool forward) {
    for (const Slot_Change& slot : change.slots) {
        const Element& value = forward ? slot.after : slot.before;
        if (slot.slot < Name_Count) {
            Set_Slot(s[static_cast<Name>(slot.slot)], value, slot.slot);
        } else if (const size_t box = slot.slot - Name_Count; box < s.boxes.size()) {
            Set_Slot(s.boxes[box], value, -1);
        }
    }
    for (const Line_Change& line : change.lines) {
        if (line.line < s.lines.size()) {
            s.lines[line.line] = forward ? line.after : line.before;
        }
    }
    if (forward) {
        for (const Row_Write& write : change.rows) {
            s.list2.Set_Row(write.row, write.after);
        }
    } else {
        // A step can write one row more than once. If row 5 went from "a" to "b" and then to "c",
        // undoing last write first gives "b" and then "a"; in forward order it would end at "b".
        for (auto write = change.rows.rbegin(); write != change.rows.rend(); ++write) {
            s.list2.Set_Row(write->row, write->before);
        }
    }
    if (change.selection_changed) {
        s.list2.Set_Selected_Rows(forward ? change.selection_after : change.selection_before);
    }
    s.run = forward ? change.run_after : change.run_before;
    // The stepper's own values move with the state, so the next step continues from the step
    // shown.
    stepper_.Set_Values(forward ? change.stepper_after : change.stepper_before);
    s.timer2.Set_Running(forward ? change.status_after : change.status_before);
    s.timer3.Set_Running(forward ? change.marker_after : change.marker_before);
}

// Keeps a view level with a state that has just been changed by the same record, which is cheaper
// than taking a new view. Row writes are skipped because a view holds no row texts.
void Step_History::Apply_To_View(Step_View& view, const Step_Change& change, bool forward) {
    for (const Slot_Change& slot : change.slots) {
        const Element& value = forward ? slot.after : slot.before;
        if (slot.slot < Name_Count) {
            Set_Slot(view.elements[slot.slot], value, slot.slot);
        } else if (const size_t box = slot.slot - Name_Count; box < view.boxes.size()) {
            view.boxes[box] = value;
        }
    }
    for (const Line_Change& line : change.lines) {
        if (line.line < view.lines.size()) {
            view.lines[line.line] = forward ? line.after : line.before;
        }
    }
    if (change.selection_changed) {
        view.selection = forward ? change.selection_after : change.selection_before;
    }
    view.run = forward ? change.run_after : change.run_before;
    view.stepper = forward ? change.stepper_after : change.stepper_before;
    view.status_blink = forward ? change.status_after : change.status_before;
    view.marker_blink = forward ? change.marker_after : change.marker_before;
}

// Leaves the rows and the selection of list2 as they are; Restore_Checkpoint and Replay set those
// themselves after calling this.
void Step_History::Load(Trainer_State& s, const Step_View& view) {
    for (int slot = 0; slot < Name_Count; ++slot) {
        Set_Slot(s[static_cast<Name>(slot)], view.elements[static_cast<size_t>(slot)], slot);
    }
    for (size_t box = 0; box < s.boxes.size() && box < view.boxes.size(); ++box) {
        Set_Slot(s.boxes[box], view.boxes[box], -1);
    }
    s.lines = view.lines;
    s.run = view.run;
    stepper_.Set_Values(view.stepper);
    s.timer2.Set_Running(view.status_blink);
    s.timer3.Set_Running(view.marker_blink);
}

void Step_History::Take_Checkpoint(const Trainer_State& s, std::int64_t step) {
    Checkpoint checkpoint;
    checkpoint.step = step;
    // Start and After_Step both set position_ to step before they call this, so the checkpoint
    // gets the recorded view.
    checkpoint.view = step == position_ ? position_view_ : View_Of(s);
    checkpoint.rows = s.list2.Texts();
    checkpoint_bytes_ += checkpoint.Bytes();
    checkpoints_.push_back(std::move(checkpoint));

    // Every other checkpoint goes when they hold too much; the first stays.
    while (checkpoint_bytes_ > limits_.checkpoint_bytes && checkpoints_.size() > 1) {
        std::vector<Checkpoint> kept;
        checkpoint_bytes_ = 0;
        for (Checkpoint& old : checkpoints_) {
            // With first_ 0 and an interval of 256, checkpoints 0, 256, 512, 768 and 1024 thin to
            // 0, 512 and 1024, and the interval becomes 512. The one just taken can go too.
            // Distance 0 passes the test at any interval, so the first survives each round.
            if ((old.step - first_) % (2 * interval_) == 0) {
                checkpoint_bytes_ += old.Bytes();
                kept.push_back(std::move(old));
            }
        }
        checkpoints_ = std::move(kept);
        interval_ *= 2;
    }
}

void Step_History::Restore_Checkpoint(Trainer_State& s, const Checkpoint& checkpoint) {
    Load(s, checkpoint.view);
    s.list2.Update_Rows(checkpoint.rows);
    s.list2.Set_Selected_Rows(checkpoint.view.selection);
}

void Step_History::Append(Step_Change change) {
    // Measured before the move, since a moved-from record would count too little.
    journal_bytes_ += change.Bytes();
    journal_.push_back(std::move(change));
}

// Drops the oldest records while the journal is over its limit, but none after step keep_from.
// Raising journal_first_ with each one leaves Journal_Last() unchanged: losing the record of step
// 11 moves journal_first_ from 10 to 11.
void Step_History::Trim_Journal(std::int64_t keep_from) {
    while (journal_bytes_ > limits_.journal_bytes && journal_first_ < keep_from &&
           !journal_.empty()) {
        journal_bytes_ -= journal_.front().Bytes();
        journal_.pop_front();
        ++journal_first_;
    }
}

// Makes step the last one reached. Records and checkpoints of later steps go, though the first
// checkpoint stays because Replay needs a place to start.
void Step_History::Forget_After(std::int64_t step) {
    while (Journal_Last() > step && !journal_.empty()) {
        journal_bytes_ -= journal_.back().Bytes();
        journal_.pop_back();
    }
    while (checkpoints_.size() > 1 && checkpoints_.back().step > step) {
        checkpoint_bytes_ -= checkpoints_.back().Bytes();
        checkpoints_.pop_back();
    }
    // lower_bound includes the change kept at step itself, because a different one is about to
    // take its place.
    for (auto at = between_.lower_bound(step); at != between_.end();) {
        between_bytes_ -= at->second.Bytes();
        at = between_.erase(at);
    }
    last_ = step;
    finished_ = false;
}

// Decides whether the step about to be taken repeats a known one. If the user went back from step
// 100 to 40 and then selected another row, steps 41 to 100 are forgotten and the selection is kept
// under 40. If nothing differs from the first time, the later steps remain reachable.
void Step_History::Before_Step(Trainer_State& s) {
    if (!active_) {
        return;
    }
    Note_Language(s);
    Step_Change between = Diff(position_view_, s, true);
    const bool changed = !between.Empty();
    const auto kept = between_.find(position_);
    // The step counts as a repeat when the same change was kept here, or when there is no change
    // now and none was kept.
    if (position_ < last_) {
        const bool same =
            changed ? kept != between_.end() && kept->second == between : kept == between_.end();
        if (!same) {
            Forget_After(position_);
        }
    }
    if (position_ == last_ && changed) {
        // Looked up anew because Forget_After may have erased the entry that kept points to.
        if (const auto old = between_.find(position_); old != between_.end()) {
            between_bytes_ -= old->second.Bytes();
        }
        between_bytes_ += between.Bytes();
        between_.insert_or_assign(position_, std::move(between));
    }
    Watch_Step(s);
}

// Call this directly before the step: what is written to the list or the status line earlier than
// this is not part of its record. The list writes to log_ until Set_Write_Log(nullptr) detaches
// it.
void Step_History::Watch_Step(Trainer_State& s) {
    log_.clear();
    status_before_ = s[Name::Label4];
    s.list2.Set_Write_Log(&log_);
}

void Step_History::After_Step(Trainer_State& s) {
    if (!active_) {
        return;
    }
    // Detached before log_ is moved away, so that no later write lands in it.
    s.list2.Set_Write_Log(nullptr);
    // position_view_ is still the previous step as recorded, without what the user changed since.
    // The record therefore spans that change and the step together, and one undo takes back both.
    Step_Change change = Diff(position_view_, s, false);
    change.rows = std::move(log_);
    log_ = {};
    Apply_To_View(position_view_, change, true);
    const std::int64_t step = position_ + 1;
    const bool new_step = step > last_;
    // After going back from step 100 to 40 through the journal, the record of step 41 is still
    // there and is kept. After a replay that ended at 40 the journal ends there too, so the record
    // is appended although the step is not new.
    if (Journal_Last() == position_) {
        Append(std::move(change));
    }
    // Must precede Take_Checkpoint, which compares its step with position_.
    position_ = step;
    if (new_step) {
        last_ = step;
        finished_ = !s[Name::cmdNext].enabled;
        // Only a step reached for the first time gets a checkpoint; taking it again would add a
        // second one for the same step and break the ascending order.
        if ((step - first_) % interval_ == 0) {
            Take_Checkpoint(s, step);
        }
    }
    Trim_Journal(position_);
}

void Step_History::Go_To(Trainer_State& s, std::int64_t target, const Progress& keep_going) {
    if (!active_) {
        return;
    }
    Note_Language(s);
    Walk_Or_Replay(s, target, keep_going);
    // Steps kept in another language say their phrases in today's.
    if (languages_mixed_) {
        s.Say_Again();
    }
}

void Step_History::Note_Language(const Trainer_State& s) {
    // Once set this stays set until the next Start, since records made in another language remain
    // even when the user switches back.
    languages_mixed_ = languages_mixed_ || s.Current_Language() != language_;
}

// Moves s to target without touching last_ or finished_, so steps beyond the target can still be
// reached.
void Step_History::Walk_Or_Replay(Trainer_State& s, std::int64_t target,
                                  const Progress& keep_going) {
    target = std::clamp(target, first_, last_);
    // What the user changed since the step shown (a blink, a selected row,
    // 自動 pressed) is put back first, so the journal's values fit.
    status_before_ = s[Name::Label4];
    // Compared as strictly as a step is, so a blinking marker's colour and captions said again in
    // another language are also put back. status_before_ was just set to the present line, so
    // Label4 adds nothing.
    const Step_Change between = Diff(position_view_, s, false);
    if (!between.Empty()) {
        Apply(s, between, false);
    }
    // Both ends count: journal_first_ has no record of its own but is reached by undoing the one
    // after it. With journal_first_ 10 and position_ 15, going back undoes journal_[4], the record
    // of step 15, and going on applies journal_[5].
    if (target >= journal_first_ && target <= Journal_Last()) {
        while (position_ > target) {
            const Step_Change& change =
                journal_[static_cast<size_t>(position_ - journal_first_ - 1)];
            Apply(s, change, false);
            Apply_To_View(position_view_, change, false);
            --position_;
        }
        while (position_ < target) {
            const Step_Change& change = journal_[static_cast<size_t>(position_ - journal_first_)];
            Apply(s, change, true);
            Apply_To_View(position_view_, change, true);
            ++position_;
        }
        return;
    }
    Replay(s, target, keep_going);
}

// Rebuilds the target on scratch_, so s keeps its look until the end. The nearest checkpoint is
// the one before the first that lies beyond target: with checkpoints 0, 512 and 1024, target 700
// starts from 512.
void Step_History::Replay(Trainer_State& s, std::int64_t target, const Progress& keep_going) {
    auto checkpoint =
        std::upper_bound(checkpoints_.begin(), checkpoints_.end(), target,
                         [](std::int64_t step, const Checkpoint& at) { return step < at.step; });
    --checkpoint;  // the first checkpoint is step first_ <= target
    Trainer_State& scratch = *scratch_;
    // The steps replayed say their phrases in the language of now.
    if (scratch.Current_Language() != s.Current_Language()) {
        scratch.Set_Language(s.Current_Language());
    }
    // This also loads the checkpoint's values into stepper_, which belongs to scratch from here
    // until s is loaded below.
    Restore_Checkpoint(scratch, *checkpoint);
    const std::int64_t from = checkpoint->step;
    // Steps further back are run without a record to save time and memory. From checkpoint 0 to
    // target 50,000 with the default limit, recording begins at step 40,000; for target 5,000 it
    // begins at the checkpoint.
    const std::int64_t record_from = std::max(from, target - limits_.replay_journal_steps);

    journal_.clear();
    journal_bytes_ = 0;
    journal_first_ = from;
    Step_View view = checkpoint->view;
    std::int64_t step = from;
    while (step < target) {
        // The view was not kept up during the unrecorded steps, so it is taken afresh. It is taken
        // before the user's change is applied, so the first record spans that change as
        // After_Step's records do.
        if (step == record_from && step > from) {
            journal_first_ = step;
            view = View_Of(scratch);
        }
        const bool recording = step >= record_from;
        // The step may read what the user changed at this point, so without this the replay could
        // take another course than the run did.
        if (const auto between = between_.find(step); between != between_.end()) {
            Apply(scratch, between->second, true);
        }
        if (recording) {
            Watch_Step(scratch);
        }
        stepper_.Step(scratch);
        ++step;
        if (recording) {
            scratch.list2.Set_Write_Log(nullptr);
            Step_Change change = Diff(view, scratch, false);
            change.rows = std::move(log_);
            log_ = {};
            Apply_To_View(view, change, true);
            Append(std::move(change));
            Trim_Journal(step);
        }
        // From checkpoint 0 to target 8192 this reports 0.25, 0.5 and 0.75. The end is not
        // reported, as there is nothing left to stop.
        if (keep_going && (step - from) % Replay_Report_Steps == 0 && step < target &&
            !keep_going(static_cast<double>(step - from) / static_cast<double>(target - from))) {
            break;
        }
    }
    // A cancel may stop before any step was recorded.
    view = View_Of(scratch);
    // Also true when the target is the checkpoint itself. Starting an empty journal at step keeps
    // Journal_Last() equal to position_, so the next step taken can be appended.
    if (journal_.empty() || Journal_Last() != step) {
        journal_.clear();
        journal_bytes_ = 0;
        journal_first_ = step;
    }
    Load(s, view);
    if (s.list2.Count() == scratch.list2.Count()) {
        s.list2.Update_Rows(scratch.list2.Texts());
    } else {
        s.list2.Set_Rows(scratch.list2.Take_Rows());
    }
    s.list2.Set_Selected_Rows(view.selection);
    // The copy's rows are the live list's now; they are not kept twice.
    scratch.list2.Clear();
    position_view_ = std::move(view);
    position_ = step;
}

// Adds up running counters and walks nothing. position_view_, log_ and the scratch state are not
// included.
std::size_t Step_History::Memory_Bytes() const {
    return journal_bytes_ + checkpoint_bytes_ + between_bytes_;
}
