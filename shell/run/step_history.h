#pragma once

#include "step_view.h"
#include "stepper.h"
#include "trainer_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Asked now and then during a long jump with the share of it done (0 to 1,
// or -1 while the length is unknown); false stops the jump at the step
// reached.
using Progress = std::function<bool(double done)>;

// One element or box (slot) that a step changed. Slots below Name_Count are
// elements by Name, the rest boxes.
struct Slot_Change {
    std::uint16_t slot = 0;
    Element before;
    Element after;
    friend bool operator==(const Slot_Change&, const Slot_Change&) = default;
};

struct Line_Change {
    std::uint16_t line = 0;
    Colour before = Colour::Grey;
    Colour after = Colour::Grey;
    friend bool operator==(const Line_Change&, const Line_Change&) = default;
};

// What one step changed, with every value before and after it, so it can be
// undone and done again without running the stepper. The same shape holds
// what a user changed between two steps (a row selected, 自動 pressed).
struct Step_Change {
    std::vector<Slot_Change> slots;
    std::vector<Line_Change> lines;
    Run_Values run_before;
    Run_Values run_after;
    Stepper_Values stepper_before;
    Stepper_Values stepper_after;
    bool status_before = false;
    bool status_after = false;
    bool marker_before = false;
    bool marker_after = false;
    bool selection_changed = false;
    std::vector<int> selection_before;
    std::vector<int> selection_after;
    std::vector<Row_Write> rows;

    bool Empty() const;
    std::size_t Bytes() const;
    friend bool operator==(const Step_Change&, const Step_Change&) = default;
};

// The journal and the checkpoints share 64 MiB; a replay records the steps
// before its target in the journal. Tests make them small.
struct History_Limits {
    std::size_t journal_bytes = 20u << 20;
    std::size_t checkpoint_bytes = 40u << 20;
    std::int64_t replay_journal_steps = 10'000;
    std::int64_t first_interval = 256;  // steps between checkpoints at first
};

// The steps of one run, from the step it started at (0 when the data set was
// chosen) to the last step reached, each of which can be shown again exactly.
//
// The recent steps are a journal of what each changed, so one step back is
// the undo of one record. Every Interval() steps a checkpoint keeps the whole
// state with the rows; a step outside the journal is reached by restoring the
// nearest checkpoint before it into a window-free copy of the state and
// running the stepper from there, which also rebuilds the journal up to it.
// Checkpoints thin out (every other one goes, the interval doubles) as the
// run grows, so the memory stays under Memory_Limit however long the run.
//
// The stepper is deterministic, so a step taken again from a restored state
// repeats the first time exactly, unless the user changed something the step
// reads in between; what a user changes between two steps is kept with the
// step before, and a different change forgets the steps beyond. The caption
// of cmdPause and Timer1 are never history.
class Step_History {
public:
    static constexpr std::size_t Memory_Limit = 64u << 20;

    Step_History(const Program_Table& table, Stepper& stepper, History_Limits limits = {});
    Step_History(const Step_History&) = delete;
    Step_History& operator=(const Step_History&) = delete;
    ~Step_History();

    // Forgets every step; nothing can be reached until the next Start.
    void Clear();
    // Forgets every step and starts again with the state shown now as step
    // `step`, the earliest that can be reached.
    void Start(const Trainer_State& s, std::int64_t step);

    bool Active() const { return active_; }
    std::int64_t First() const { return first_; }
    std::int64_t Position() const { return position_; }
    std::int64_t Last() const { return last_; }
    // The last step reached is the run's End box.
    bool Finished() const { return finished_; }

    // Around every step the stepper takes on the live state.
    void Before_Step(Trainer_State& s);
    void After_Step(Trainer_State& s);

    // Shows step `target` (kept within First() and Last()) in s. keep_going,
    // when given, is asked now and then; false stops at the step reached.
    void Go_To(Trainer_State& s, std::int64_t target, const Progress& keep_going = {});

    // The steps whose records are in the journal: Journal_First() + 1 to
    // Journal_Last() can be undone one at a time.
    std::int64_t Journal_First() const { return journal_first_; }
    std::int64_t Journal_Last() const {
        return journal_first_ + static_cast<std::int64_t>(journal_.size());
    }
    std::int64_t Interval() const { return interval_; }
    std::size_t Checkpoints() const { return checkpoints_.size(); }
    // The bytes held by the journal, the checkpoints and the kept changes.
    std::size_t Memory_Bytes() const;

    // What s shows, as a step keeps it, and putting such a view back into s
    // (but the caption of cmdPause and the selection): for keeping a whole
    // window aside, as run control keeps the run a reset replaced.
    Step_View View_Of(const Trainer_State& s) const;
    void Show_View(Trainer_State& s, const Step_View& view) { Load(s, view); }

private:
    struct Checkpoint {
        std::int64_t step = 0;
        Step_View view;
        Row_Texts rows;  // a copy of the list's rows, as compact as the list keeps them
        std::size_t Bytes() const;
    };

    Step_Change Diff(const Step_View& from, const Trainer_State& s, bool between_steps) const;
    void Apply(Trainer_State& s, const Step_Change& change, bool forward);
    static void Apply_To_View(Step_View& view, const Step_Change& change, bool forward);
    void Load(Trainer_State& s, const Step_View& view);
    void Take_Checkpoint(const Trainer_State& s, std::int64_t step);
    void Restore_Checkpoint(Trainer_State& s, const Checkpoint& checkpoint);
    void Append(Step_Change change);
    void Trim_Journal(std::int64_t keep_from);
    void Forget_After(std::int64_t step);
    void Replay(Trainer_State& s, std::int64_t target, const Progress& keep_going);
    void Walk_Or_Replay(Trainer_State& s, std::int64_t target, const Progress& keep_going);
    void Note_Language(const Trainer_State& s);
    // Notes the rows and the status line a step on s writes.
    void Watch_Step(Trainer_State& s);

    Stepper& stepper_;
    History_Limits limits_;
    std::unique_ptr<Trainer_State> scratch_;  // the window-free copy replays run on

    bool active_ = false;
    std::int64_t first_ = 0;
    std::int64_t position_ = 0;
    std::int64_t last_ = 0;
    bool finished_ = false;
    Step_View position_view_;  // the view of step position_, as recorded

    std::deque<Step_Change> journal_;  // record k is step journal_first_ + k + 1
    std::int64_t journal_first_ = 0;
    std::size_t journal_bytes_ = 0;

    std::vector<Checkpoint> checkpoints_;  // ascending steps; the first is step first_
    std::int64_t interval_ = 0;
    std::size_t checkpoint_bytes_ = 0;

    std::map<std::int64_t, Step_Change> between_;  // what the user changed after a step
    std::size_t between_bytes_ = 0;

    std::vector<Row_Write> log_;
    Element status_before_;                   // Label4 before the step
    Language language_ = Language::Japanese;  // the language at Start
    bool languages_mixed_ = false;            // steps were kept in another language too
};

static_assert(History_Limits{}.journal_bytes + History_Limits{}.checkpoint_bytes <=
                  Step_History::Memory_Limit,
              "the journal and the checkpoints share 64 MiB");
