#include "prediction.h"

#include "display.h"

#include <cstddef>
#include <utility>

namespace {

Element& Element_At(Trainer_State& s, int k) {
    return s[static_cast<Name>(k)];
}

template <typename T>
void Put_Changed(std::vector<T>& into, const std::vector<T>& half,
                 const std::vector<T>& completed) {
    for (std::size_t k = 0; k < into.size() && k < half.size() && k < completed.size(); ++k) {
        if (half[k] != completed[k]) {
            into[k] = completed[k];
        }
    }
}

}  // namespace

void Prediction::Put(Trainer_State& s, const Step_View& view) {
    for (int k = 0; k < Name_Count; ++k) {
        Element_At(s, k) = view.elements[static_cast<std::size_t>(k)];
    }
    s.boxes = view.boxes;
    s.lines = view.lines;
    s.timer2.Set_Running(view.status_blink);
    s.timer3.Set_Running(view.marker_blink);
    s.run = view.run;
}

Phrase Prediction::Question_Phrase(const QString& box_caption) {
    return {QT_TRANSLATE_NOOP("Trainer",
                              "予想：「%1」は Yes？ No？（Y / N キー、またはマーカーをクリック）"),
            {box_caption}};
}

Phrase Prediction::Score_Phrase(bool right, bool yes_was_right) const {
    const QString score = QStringLiteral("%1/%2").arg(Right()).arg(Asked());
    if (right) {
        return {QT_TRANSLATE_NOOP("Trainer", "正解！ 予想 %1"), {score}};
    }
    if (yes_was_right) {
        return {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は Yes。 予想 %1"), {score}};
    }
    return {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は No。 予想 %1"), {score}};
}

Phrase Prediction::Finished_Phrase() const {
    return {QT_TRANSLATE_NOOP("Trainer", "ソートは終了しました！ 予想 %1 正解"),
            {QStringLiteral("%1/%2").arg(Right()).arg(Asked())}};
}

void Prediction::Say_Again(Language language) {
    if (!question_) {
        return;
    }
    for (Step_View* view : {&question_->half, &question_->completed}) {
        for (Element& element : view->elements) {
            Trainer_State::Say_Again(element, language);
        }
        for (Element& box : view->boxes) {
            Trainer_State::Say_Again(box, language);
        }
    }
}

bool Prediction::Switch(Trainer_State& s, bool on) {
    const bool completed = !on && Dismiss(s);
    on_ = on;
    return completed;
}

bool Prediction::Step(Trainer_State& s, const std::function<void()>& step) {
    if (!on_) {
        step();
        return true;
    }
    if (Asking()) {
        // Stepping waits for the answer.
        return false;
    }
    const Step_View before = View_Of(s);
    step();
    // The step that finishes the run writes the finished line and starts its
    // blink; the mode adds the score to it.
    if (s.timer2.Running() && !before.status_blink) {
        Mark_Finish(s);
        return true;
    }
    // Every step head stops the marker blink and only a decision starts it
    // again, with a blink_code that names the decision and the outcome.
    const std::optional<Decision_Taken> decided = Blinking_Decision(s);
    if (!decided || Answered(s.run.step_count)) {
        return true;
    }
    Question question;
    question.decision = decided->decision;
    question.yes = decided->yes;
    question.completed = View_Of(s);
    question.marker_timer = s.timer3;

    // The first half: the state before the step, its head run and its box
    // lit, the question in the status line.
    Put(s, before);
    Step_Head(s);
    const int box = before.run.state + 1;
    Light_Box(s, box);
    const QString caption = box >= 0 && box < static_cast<int>(s.boxes.size())
                                ? s.boxes[static_cast<std::size_t>(box)].caption
                                : QString();
    Write_Status(s, Question_Phrase(caption));
    question.half = View_Of(s);
    question_ = std::move(question);
    return false;
}

void Prediction::Mark_Finish(Trainer_State& s) const {
    if (on_ && s[Name::Label4].caption == s.Text(Finished_Status())) {
        s.Say(Name::Label4, Finished_Phrase());
    }
}

void Prediction::Complete(Trainer_State& s) {
    const Question& q = *question_;
    for (int k = 0; k < Name_Count; ++k) {
        const auto at = static_cast<std::size_t>(k);
        if (q.half.elements[at] != q.completed.elements[at]) {
            Element_At(s, k) = q.completed.elements[at];
        }
    }
    Put_Changed(s.boxes, q.half.boxes, q.completed.boxes);
    Put_Changed(s.lines, q.half.lines, q.completed.lines);
    if (q.half.status_blink != q.completed.status_blink) {
        s.timer2.Set_Running(q.completed.status_blink);
    }
    if (q.half.marker_blink != q.completed.marker_blink) {
        s.timer3 = q.marker_timer;
    }
    s.run = q.completed.run;
}

bool Prediction::Answer(Trainer_State& s, bool yes) {
    if (!Asking()) {
        return false;
    }
    const bool outcome = question_->yes;
    const bool right = yes == outcome;
    Complete(s);
    question_.reset();
    if (answers_.emplace(s.run.step_count, right).second && right) {
        ++right_;
    }
    Write_Status(s, Score_Phrase(right, outcome));
    return true;
}

bool Prediction::Marker_Click(Trainer_State& s, Name marker) {
    const int decision = Asked_Decision();
    if (decision == 0) {
        return false;
    }
    if (marker == Yes_Marker(decision)) {
        return Answer(s, true);
    }
    if (marker == No_Marker(decision)) {
        return Answer(s, false);
    }
    return false;
}

bool Prediction::Dismiss(Trainer_State& s) {
    if (!Asking()) {
        return false;
    }
    Complete(s);
    question_.reset();
    s.Say(Name::Label4, {});
    return true;
}

void Prediction::Forget_Run() {
    question_.reset();
    answers_.clear();
    right_ = 0;
}

void Prediction::Forget_After(std::int64_t step) {
    for (auto at = answers_.upper_bound(step); at != answers_.end();) {
        if (at->second) {
            --right_;
        }
        at = answers_.erase(at);
    }
}

void Prediction::Write_Status(Trainer_State& s, const Phrase& text) const {
    s.Say(Name::Label4, text);
    Element& status = s[Name::Label4];
    // The blink of the last status text may have left the text in the back
    // colour; a question must be readable.
    if (status.text == status.back) {
        status.text = Colour::Black;
    }
}
