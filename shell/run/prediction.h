#pragma once

#include "step_view.h"
#include "trainer_state.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// What prediction mode asks, from the least to the most of the run.
enum class Prediction_Level : std::uint8_t {
    Decision,  // 判定: each decision's outcome, Yes or No
    Next_Box,  // 次の箱: the box that runs next, before every step
    Value,     // 値: each assigned value, and each decision as at Decision
};
inline constexpr int Prediction_Level_Count = 3;

// The kind of question open now.
enum class Question_Kind : std::uint8_t { None, Decision, Next_Box, Value };

// Prediction mode: the learner predicts the run before the trainer shows it.
// A decision or an assignment not yet answered at this level is shown in two
// halves:
//
//   press   the step head runs and the box is lit, nothing more; the status
//           line asks "予想：「a > b ?」は Yes？ No？…" or
//           "予想：「a ← D(i)」で a に入る値は？…" (typed digits follow it)
//   answer  the rest of the step shows exactly as an ordinary step would,
//           and the status line scores the answer: "正解！ 予想 1/1"
//
// The stepper runs the whole step at the press; what it showed is kept aside
// and put back at the answer, so the steppers know nothing of the mode. At
// the Next_Box level the question comes before the step: the press changes
// only the status line, and the answer (a box) runs the step.
//
// Score: each level keeps its own, the first answer to each step of a run
// counting, keyed by its step number, so a step stepped over again (after
// going back) is not asked again at that level, while one never answered is.
class Prediction {
public:
    bool On() const { return on_; }
    // The level chosen last; Decision until another is chosen. Switching off
    // keeps it for switching on again.
    Prediction_Level Level() const { return level_; }
    // Switching changes nothing on screen, except that switching off while a
    // question is open closes it (Close). True when that completed a step.
    bool Switch(Trainer_State& s, bool on);
    // Switches on at a level; choosing another level than the one on closes
    // an open question. True when that completed a step.
    bool Choose_Level(Trainer_State& s, Prediction_Level level);

    // One step forward, asked when it should be. `step` takes the step on s
    // (the stepper, or whatever else repeats a step exactly). Gives true when
    // the step shows whole, false while it waits for an answer (also when a
    // question was open already and nothing ran).
    bool Step(Trainer_State& s, const std::function<void()>& step);

    bool Asking() const { return question_.has_value(); }
    Question_Kind Asked_Kind() const { return question_ ? question_->kind : Question_Kind::None; }
    // The decision number (1..Decision_Count) being asked, 0 when none.
    int Asked_Decision() const;

    // The answer to a decision; does nothing while none is asked. Gives true
    // when it completed a step.
    bool Answer(Trainer_State& s, bool yes);
    // A click on a decision marker answers only while its decision is asked:
    // its Yes marker answers Yes, its No marker No.
    bool Marker_Click(Trainer_State& s, Name marker);

    // The answer to a Next_Box question: the box k of Label2(k); the step
    // then runs. Does nothing while no such question is open.
    bool Answer_Box(Trainer_State& s, int box, const std::function<void()>& step);
    // The box the keyboard's frame is on while a Next_Box question is open
    // (it starts on the lit box), else -1. Moving it says the box's caption.
    int Framed_Box() const;
    bool Move_Frame(Trainer_State& s, int by);

    // What the learner has typed for a Value question, shown at the end of
    // the question. Type adds text, Erase takes the last character back;
    // both do nothing while no Value question is open.
    QString Typed() const;
    bool Type(Trainer_State& s, const QString& text);
    bool Erase(Trainer_State& s);
    // Answers with the text typed; nothing typed answers nothing.
    bool Answer_Typed(Trainer_State& s);
    // True when a typed answer reads, by the data files' number rules, as
    // the value whose text the box assigns.
    static bool Reads_As(const QString& typed, const QString& assigned);

    // Escape: goes on without answering. The asked step completes (at
    // Next_Box it runs) uncounted, and the status line goes back to empty.
    // Gives true when a step completed.
    bool Skip(Trainer_State& s, const std::function<void()>& step);
    // Closes a question for a command that changes the run itself (a history
    // command, the other order, an instant sort, a reset, switching): a half
    // shown step completes uncounted; a Next_Box question closes, and its
    // step stays untaken. Gives true when a step completed.
    bool Dismiss(Trainer_State& s);

    // Reset and choosing a data set start a new run: 0/0 at every level,
    // nothing answered, an open question forgotten (the handler rewrites the
    // whole window).
    void Forget_Run();
    // The steps after this step number are no longer the run's (history
    // rewrote them): their answers no longer count.
    void Forget_After(std::int64_t step);

    // The score of the level chosen last.
    int Right() const { return Score_Of(level_).right; }
    int Asked() const { return static_cast<int>(Score_Of(level_).answers.size()); }
    bool Answered(std::int64_t step) const { return Score_Of(level_).answers.contains(step); }

    // While the mode is on, the finished line of the End box gets the score;
    // for a handler that reaches the End box other than by Step.
    void Mark_Finish(Trainer_State& s) const;

    // The status line texts.
    static Phrase Question_Phrase(const QString& box_caption);
    static Phrase Next_Box_Question_Phrase();
    static Phrase Value_Question_Phrase(const QString& box_caption, const QString& target,
                                        const QString& typed);
    Phrase Score_Phrase(bool right, bool yes_was_right) const;
    Phrase Finished_Phrase() const;

    // Says the open question's saved looks in the language, so the rest of
    // its step shows in the language of the window.
    void Say_Again(Language language);

private:
    struct Score {
        std::map<std::int64_t, bool> answers;  // step number -> answered right
        int right = 0;
    };

    struct Question {
        Question_Kind kind = Question_Kind::None;
        int decision = 0;
        bool yes = false;               // the outcome the step takes
        int box = 0;                    // Next_Box: the box that runs next
        int framed = 0;                 // Next_Box: the keyboard's frame
        QString caption;                // Value: the box that assigns
        QString target;                 // Value: "a", "D(3)"
        QString assigned;               // Value: the text of the value assigned
        QString typed;                  // Value: the learner's answer so far
        std::vector<Row_Write> writes;  // Value: the rows the step wrote
        Step_View half;                 // as the press left the window
        Step_View completed;            // as the whole step shows it
        // Timer3 as the whole step started it: the window restarts the
        // blink's countdown at each start, so the count is put back too.
        Timer_State marker_timer;
    };

    Score& Score_Of(Prediction_Level level) { return scores_[static_cast<std::size_t>(level)]; }
    const Score& Score_Of(Prediction_Level level) const {
        return scores_[static_cast<std::size_t>(level)];
    }
    // Counts the first answer to a step at the level on; the score after it.
    void Count(std::int64_t step, bool right);
    QString Score_Text() const;

    // The views leave the rows aside: a decision writes none, and an
    // assignment's writes are kept apart. Put gives s the view's looks, run
    // values and blinks; the selection goes with the halves.
    static void Put(Trainer_State& s, const Step_View& view);
    // Opens a question on the step just taken: s goes back to `before` with
    // only the step head and the lit box shown.
    void Ask_Half(Trainer_State& s, const Step_View& before, Question question);
    // Shows the rest of the asked step: whatever the step changed against
    // its first half. Changes made in between by other handlers (a pause, a
    // click in the list) stay.
    void Complete(Trainer_State& s);
    // Runs the asked Next_Box step; true when it finished the run.
    bool Run_Asked_Step(Trainer_State& s, const std::function<void()>& step);
    void Write_Status(Trainer_State& s, const Phrase& text) const;
    void Write_Value_Question(Trainer_State& s) const;

    bool on_ = false;
    Prediction_Level level_ = Prediction_Level::Decision;
    std::optional<Question> question_;
    std::array<Score, Prediction_Level_Count> scores_;
};
