#pragma once

#include "step_view.h"
#include "trainer_state.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// Prediction mode: the learner answers each decision before the trainer
// shows it. While the mode is on, a step that takes a decision not yet
// answered in this run is shown in two halves:
//
//   press   the step head runs and the decision box is lit, nothing more;
//           the status line asks "予想：「a > b ?」は Yes？ No？…"
//   answer  the rest of the step shows exactly as an ordinary step would,
//           and the status line scores the answer: "正解！ 予想 1/1"
//
// The stepper runs the whole step at the press; what it showed is kept aside
// and put back at the answer, so the steppers know nothing of the mode.
// Score: the first answer to each decision of a run counts, keyed by its
// step number, so a decision stepped over again (after going back) is not
// asked again, while one never answered is.
class Prediction {
public:
    bool On() const { return on_; }
    // Switching changes nothing on screen, except that switching off while a
    // question is open completes its step without counting it (true).
    bool Switch(Trainer_State& s, bool on);

    // One step forward, asked in two halves when it should be. `step` takes
    // the step on s (the stepper, or whatever else repeats a step exactly).
    // Gives true when the step shows whole, false while it waits for an
    // answer (also when a question was open already and nothing ran).
    bool Step(Trainer_State& s, const std::function<void()>& step);

    bool Asking() const { return question_.has_value(); }
    // The decision number (1..Decision_Count) being asked, 0 when none.
    int Asked_Decision() const { return question_ ? question_->decision : 0; }
    // The learner's answer; does nothing while nothing is asked. Gives true
    // when it completed a step.
    bool Answer(Trainer_State& s, bool yes);
    // A click on a decision marker answers only while its decision is asked:
    // its Yes marker answers Yes, its No marker No.
    bool Marker_Click(Trainer_State& s, Name marker);
    // Completes the step being asked without counting it; the status line
    // goes back to empty, as stepping leaves it.
    bool Dismiss(Trainer_State& s);

    // Reset and choosing a data set start a new run: 0/0, nothing answered,
    // an open question forgotten (the handler rewrites the whole window).
    void Forget_Run();
    // The steps after this step number are no longer the run's (history
    // rewrote them): their answers no longer count.
    void Forget_After(std::int64_t step);

    int Right() const { return right_; }
    int Asked() const { return static_cast<int>(answers_.size()); }
    bool Answered(std::int64_t step) const { return answers_.contains(step); }

    // While the mode is on, the finished line of the End box gets the score;
    // for a handler that reaches the End box other than by Step.
    void Mark_Finish(Trainer_State& s) const;

    // The status line texts.
    static Phrase Question_Phrase(const QString& box_caption);
    Phrase Score_Phrase(bool right, bool yes_was_right) const;
    Phrase Finished_Phrase() const;

    // Says the open question's saved looks in the language, so the rest of
    // its step shows in the language of the window.
    void Say_Again(Language language);

private:
    struct Question {
        int decision = 0;
        bool yes = false;     // the outcome the step takes
        Step_View half;       // as the press left the window
        Step_View completed;  // as the whole step shows it
        // Timer3 as the whole step started it: the window restarts the
        // blink's countdown at each start, so the count is put back too.
        Timer_State marker_timer;
    };

    // The views leave the lists aside: a decision step changes no row and no
    // selection. Put gives s the view's looks, run values and blinks.
    static void Put(Trainer_State& s, const Step_View& view);

    // Shows the rest of the asked step: whatever the step changed against
    // its first half. Changes made in between by other handlers (a pause, a
    // click in the list) stay.
    void Complete(Trainer_State& s);
    void Write_Status(Trainer_State& s, const Phrase& text) const;

    bool on_ = false;
    std::optional<Question> question_;
    std::map<std::int64_t, bool> answers_;  // step number -> answered right
    int right_ = 0;
};
