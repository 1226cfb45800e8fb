#include "prediction.h"

#include "display.h"

#include <cstddef>
#include <utility>

namespace {

Element& Element_At(Trainer_State& s, int k) {
    return s[static_cast<Name>(k)];
}

const Element& Element_At(const Trainer_State& s, int k) {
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

Prediction::Shown Prediction::Take(const Trainer_State& s) {
    Shown shown;
    for (int k = 0; k < Name_Count; ++k) {
        shown.elements[static_cast<std::size_t>(k)] = Element_At(s, k);
    }
    shown.boxes = s.boxes;
    shown.lines = s.lines;
    shown.timer1 = s.timer1;
    shown.timer2 = s.timer2;
    shown.timer3 = s.timer3;
    shown.run = s.run;
    return shown;
}

void Prediction::Put(Trainer_State& s, const Shown& shown) {
    for (int k = 0; k < Name_Count; ++k) {
        Element_At(s, k) = shown.elements[static_cast<std::size_t>(k)];
    }
    s.boxes = shown.boxes;
    s.lines = shown.lines;
    s.timer1 = shown.timer1;
    s.timer2 = shown.timer2;
    s.timer3 = shown.timer3;
    s.run = shown.run;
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
    for (Shown* shown : {&question_->half, &question_->completed}) {
        for (Element& element : shown->elements) {
            Trainer_State::Say_Again(element, language);
        }
        for (Element& box : shown->boxes) {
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
    const Shown before = Take(s);
    step();
    // The step that finishes the run writes the finished line and starts its
    // blink; the mode adds the score to it.
    if (s.timer2.Running() && !before.timer2.Running()) {
        Mark_Finish(s);
        return true;
    }
    // Every step head stops the marker blink and only a decision starts it
    // again, with a blink_code that names the decision and the outcome.
    const std::int32_t code = s.run.blink_code;
    const bool decided = s.timer3.Running() && code != 0 && code >= -3 && code <= 3;
    if (!decided || Answered(s.run.step_count)) {
        return true;
    }
    Question question;
    question.decision = code < 0 ? -code : code;
    question.yes = code > 0;
    question.completed = Take(s);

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
    question.half = Take(s);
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
    if (!(q.half.timer1 == q.completed.timer1)) {
        s.timer1 = q.completed.timer1;
    }
    if (!(q.half.timer2 == q.completed.timer2)) {
        s.timer2 = q.completed.timer2;
    }
    if (!(q.half.timer3 == q.completed.timer3)) {
        s.timer3 = q.completed.timer3;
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
