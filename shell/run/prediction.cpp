/*
 * Step() runs a step and, when there is something to predict, stops at a question. For a decision
 * or a value the step has already run: Ask_Half() saves its result, puts the earlier state back
 * with the box lit, and Complete() brings the result in once the question is answered or
 * dismissed. For the next box nothing has run yet, so the answer or the skip runs the step itself.
 * Answers are counted per level and step number, and the score is shown in the status line,
 * Label4.
 */
#include "prediction.h"

#include "announcement.h"
#include "data_text.h"
#include "display.h"
#include "value_text.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

Element& Element_At(Trainer_State& s, int k) {
    return s[static_cast<Name>(k)];
}

// Copies just the entries the step changed between its two halves, so a change made to another
// entry while the question was open survives.
template <typename T>
void Put_Changed(std::vector<T>& into, const std::vector<T>& half,
                 const std::vector<T>& completed) {
    for (std::size_t k = 0; k < into.size() && k < half.size() && k < completed.size(); ++k) {
        if (half[k] != completed[k]) {
            into[k] = completed[k];
        }
    }
}

QString Box_Caption(const Trainer_State& s, int box) {
    return box >= 0 && box < static_cast<int>(s.boxes.size())
               ? s.boxes[static_cast<std::size_t>(box)].caption
               : QString();
}

const Assignment_Row* Assignment_Of(const Trainer_State& s, int box) {
    for (const Assignment_Row& row : s.Table().assignments) {
        if (row.box == box) {
            return &row;
        }
    }
    return nullptr;
}

// What an assignment assigns to, as the window shows it now: "a", or an
// element with its index worked out, "D(3)" for D(i+1) while i is 2.
QString Target_Text(const Trainer_State& s, const Assignment_Row& row) {
    const QString target = QString::fromUtf8(row.target);
    if (!row.indexed) {
        return target;
    }
    const QString& index = s[row.index_field].caption;
    const std::optional<double> value = Whole_Number(index);
    return QStringLiteral("%1(%2)").arg(target,
                                        value ? Value_Text(*value + row.index_offset) : index);
}

}  // namespace

// Restores elements, boxes, lines, the two blinks and the run values. The list's rows and
// selection are not touched here; Ask_Half() puts those back.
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

Phrase Prediction::Next_Box_Question_Phrase() {
    return {QT_TRANSLATE_NOOP("Trainer", "予想：次に実行する箱をクリック（Esc で答えずに進む）")};
}

Phrase Prediction::Value_Question_Phrase(const QString& box_caption, const QString& target,
                                         const QString& typed) {
    // What the learner types follows the question after a blank.
    return {
        QT_TRANSLATE_NOOP("Trainer", "予想：「%1」で %2 に入る値は？（数字を入力して Enter）%3"),
        {box_caption, target, typed.isEmpty() ? QString() : u' ' + typed}};
}

QString Prediction::Score_Text() const {
    return QStringLiteral("%1/%2").arg(Right()).arg(Asked());
}

// The second argument matters for a wrong answer alone, so the box and value questions pass false
// with a right one.
Phrase Prediction::Score_Phrase(bool right, bool yes_was_right) const {
    if (right) {
        return {QT_TRANSLATE_NOOP("Trainer", "正解！ 予想 %1"), {Score_Text()}};
    }
    if (yes_was_right) {
        return {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は Yes。 予想 %1"), {Score_Text()}};
    }
    return {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は No。 予想 %1"), {Score_Text()}};
}

Phrase Prediction::Finished_Phrase() const {
    return {QT_TRANSLATE_NOOP("Trainer", "ソートは終了しました！ 予想 %1 正解"), {Score_Text()}};
}

// The saved halves hold texts too. Left in the old language, the completed one would bring that
// language back into the window when Complete() copies it.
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

// Turning the mode off closes an open question first. The result tells whether that finished a
// half-shown step, so the caller knows the state moved on.
bool Prediction::Switch(Trainer_State& s, bool on) {
    const bool completed = !on && Dismiss(s);
    on_ = on;
    return completed;
}

bool Prediction::Choose_Level(Trainer_State& s, Prediction_Level level) {
    // Choosing the level already in use leaves its question open; another level dismisses it
    // without counting an answer.
    const bool completed = level != level_ && Dismiss(s);
    level_ = level;
    on_ = true;
    return completed;
}

// Gives 0 when no decision is asked, which Marker_Click() takes as nothing to answer.
int Prediction::Asked_Decision() const {
    return Asked_Kind() == Question_Kind::Decision ? question_->decision : 0;
}

int Prediction::Framed_Box() const {
    return Asked_Kind() == Question_Kind::Next_Box ? question_->framed : -1;
}

QString Prediction::Typed() const {
    return Asked_Kind() == Question_Kind::Value ? question_->typed : QString();
}

// True means the step is done, false that a question is open, whether it was opened now or was
// still waiting.
bool Prediction::Step(Trainer_State& s, const std::function<void()>& step) {
    if (!on_) {
        step();
        return true;
    }
    if (Asking()) {
        // Stepping waits for the answer.
        return false;
    }
    if (level_ == Prediction_Level::Next_Box) {
        // The step has not run yet, so its number is one more than the count. The other levels ask
        // after the step and use the count as it is. A step already answered is not asked again.
        if (Answered(s.run.step_count + 1)) {
            Run_Asked_Step(s, step);
            return true;
        }
        // Nothing moves: the question comes before the step.
        Question question;
        question.kind = Question_Kind::Next_Box;
        // The run state is one less than the number of the box that runs next.
        question.box = s.run.state + 1;
        // The frame starts on the lit box, or on the first box when none is lit.
        question.framed = std::max(Lit_Box(s), 0);
        question_ = std::move(question);
        Write_Status(s, Next_Box_Question_Phrase());
        return false;
    }
    // Taken before the step, as it is what the first half will show again.
    const Step_View before = View_Of(s);
    // The rows an assignment writes are the answer too: they are noted, so
    // the first half can show them as they were.
    std::vector<Row_Write> writes;
    s.list2.Set_Write_Observer([&writes](int row, const QString& old, const QString& now) {
        writes.push_back({row, old, now});
    });
    step();
    // The observer refers to the local writes, so it is removed before they are moved or go out of
    // scope. It must also be gone before Ask_Half() writes the rows back.
    s.list2.Set_Write_Observer({});
    // The step that finishes the run writes the finished line and starts its
    // blink; the mode adds the score to it.
    if (s.timer2.Running() && !before.status_blink) {
        Mark_Finish(s);
        return true;
    }
    if (Answered(s.run.step_count)) {
        return true;
    }
    // Taken from the earlier state, because the step has already moved the run state on to the box
    // after it.
    const int box = before.run.state + 1;
    Question question;
    // Every step head stops the marker blink and only a decision starts it
    // again, with a blink_code that names the decision and the outcome.
    if (const std::optional<Decision_Taken> decided = Blinking_Decision(s)) {
        question.kind = Question_Kind::Decision;
        question.decision = decided->decision;
        question.yes = decided->yes;
        Ask_Half(s, before, std::move(question));
        return false;
    }
    const Assignment_Row* assignment = Assignment_Of(s, box);
    // Decisions were dealt with above, so the value level asks about both; the decision level lets
    // assignments pass.
    if (level_ != Prediction_Level::Value || assignment == nullptr) {
        return true;
    }
    question.kind = Question_Kind::Value;
    question.writes = std::move(writes);
    question.caption = Box_Caption(s, box);
    // Target and value are read while the finished step is still in place; Ask_Half() then puts
    // the old state back.
    question.target = Target_Text(s, *assignment);
    question.assigned = s[assignment->field].caption;
    Ask_Half(s, before, std::move(question));
    return false;
}

void Prediction::Ask_Half(Trainer_State& s, const Step_View& before, Question question) {
    // Saved before anything is put back. The marker timer is kept whole, since a view records only
    // whether it runs.
    question.completed = View_Of(s);
    question.marker_timer = s.timer3;
    // The first half: the state before the step, its head run and its box
    // lit, the question in the status line.
    Put(s, before);
    // Undone from the last write to the first, so a row written twice ends at its oldest text: 5
    // to 7 to 9 goes back to 7, then 5.
    for (auto write = question.writes.rbegin(); write != question.writes.rend(); ++write) {
        s.list2.Set_Row(write->row, write->before);
    }
    s.list2.Set_Selected_Rows(before.selection);
    Step_Head(s);
    const int box = before.run.state + 1;
    Light_Box(s, box);
    // Stored before the question is written, because Write_Value_Question() reads it from
    // question_.
    question_ = std::move(question);
    if (question_->kind == Question_Kind::Value) {
        Write_Value_Question(s);
    } else {
        Write_Status(s, Question_Phrase(Box_Caption(s, box)));
    }
    // Taken last, with the question already in the status line, so that Complete() sees the line
    // as changed and replaces it.
    question_->half = View_Of(s);
}

// Replaces the status line only when it reads exactly the finished text in the current language;
// another message stays.
void Prediction::Mark_Finish(Trainer_State& s) const {
    if (on_ && s[Name::Label4].caption == s.Text(Finished_Status())) {
        s.Say(Name::Label4, Finished_Phrase());
    }
}

// Needs an open question that shows its half, and leaves it open: the callers reset it afterwards.
// An element or box equal in both halves is left as it stands now.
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
    // Nothing but a step changes Timer3 while the marker is still, so the
    // whole step's timer, starts counted, comes back as it was.
    s.timer3 = q.marker_timer;
    s.run = q.completed.run;
    // Replayed in the order they were made, so a row written twice ends with its last text.
    for (const Row_Write& write : q.writes) {
        s.list2.Set_Row(write.row, write.after);
    }
    // A selection the learner made in between stays.
    if (s.list2.Selected_Rows() == q.half.selection) {
        s.list2.Set_Selected_Rows(q.completed.selection);
    }
}

bool Prediction::Run_Asked_Step(Trainer_State& s, const std::function<void()>& step) {
    // The blink may be running already, so the step counts as the finishing one only if it started
    // the blink.
    const bool blinking = s.timer2.Running();
    step();
    const bool finished = s.timer2.Running() && !blinking;
    if (finished) {
        Mark_Finish(s);
    }
    return finished;
}

// The first answer for a step stands: emplace refuses a second one, and the right count rises only
// with a new entry.
void Prediction::Count(std::int64_t step, bool right) {
    Score& score = Score_Of(level_);
    if (score.answers.emplace(step, right).second && right) {
        ++score.right;
    }
}

bool Prediction::Answer(Trainer_State& s, bool yes) {
    if (Asked_Kind() != Question_Kind::Decision) {
        return false;
    }
    // Copied out because the reset drops the question.
    const bool outcome = question_->yes;
    const bool right = yes == outcome;
    // Has to come before the count and the score: it restores the finished step's number, under
    // which the answer is filed, and it overwrites the status line.
    Complete(s);
    question_.reset();
    Count(s.run.step_count, right);
    Write_Status(s, Score_Phrase(right, outcome));
    return true;
}

// Only the two markers of the decision asked about answer it; a click on another marker changes
// nothing.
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

bool Prediction::Answer_Box(Trainer_State& s, int box, const std::function<void()>& step) {
    if (Asked_Kind() != Question_Kind::Next_Box) {
        return false;
    }
    const int next = question_->box;
    const bool right = box == next;
    // Read before the step, which may change what the boxes show, and needed for the message after
    // a wrong answer.
    const QString caption = Box_Caption(s, next);
    question_.reset();
    const bool blinking = s.timer2.Running();
    step();
    // Counted by the step's own number, once history has taken the step.
    Count(s.run.step_count, right);
    // The finished line takes the place of the verdict. The answer is counted by then, so the
    // score in that line includes it.
    if (s.timer2.Running() && !blinking) {
        Mark_Finish(s);
    } else if (right) {
        Write_Status(s, Score_Phrase(true, false));
    } else {
        Write_Status(s, {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は「%1」。 予想 %2"),
                         {caption, Score_Text()}});
    }
    return true;
}

bool Prediction::Move_Frame(Trainer_State& s, int by) {
    if (Asked_Kind() != Question_Kind::Next_Box || s.boxes.empty()) {
        return false;
    }
    const int count = static_cast<int>(s.boxes.size());
    // The count is added because the remainder of a negative number is negative: from box 0 by -1
    // among 12 boxes, -1 becomes 11. The check for no boxes above prevents a division by zero.
    question_->framed = ((question_->framed + by) % count + count) % count;
    Announce(s, Box_Caption(s, question_->framed));
    return true;
}

// Any text is added as it comes. What cannot be read as a number is judged wrong when it is
// answered.
bool Prediction::Type(Trainer_State& s, const QString& text) {
    if (Asked_Kind() != Question_Kind::Value || text.isEmpty()) {
        return false;
    }
    question_->typed += text;
    Write_Value_Question(s);
    Announce(s, question_->typed);
    return true;
}

bool Prediction::Erase(Trainer_State& s) {
    if (Asked_Kind() != Question_Kind::Value || question_->typed.isEmpty()) {
        return false;
    }
    question_->typed.chop(1);
    Write_Value_Question(s);
    Announce(s, question_->typed);
    return true;
}

// Compares numbers, not texts; where the field shows "-", a typed 0 is right.
bool Prediction::Reads_As(const QString& typed, const QString& assigned) {
    // A field shows "-" for a row without a number, whose variable takes 0.
    const double value = Whole_Number(assigned).value_or(0.0);
    const std::optional<double> answer = Read_Typed_Number(typed);
    return answer.has_value() && *answer == value;
}

bool Prediction::Answer_Typed(Trainer_State& s) {
    // A blank answer is refused and the question stays open.
    if (Asked_Kind() != Question_Kind::Value || question_->typed.trimmed().isEmpty()) {
        return false;
    }
    const QString assigned = question_->assigned;
    const bool right = Reads_As(question_->typed, assigned);
    Complete(s);
    question_.reset();
    Count(s.run.step_count, right);
    if (right) {
        Write_Status(s, Score_Phrase(true, false));
    } else {
        Write_Status(s, {QT_TRANSLATE_NOOP("Trainer", "残念！ 正解は %1。 予想 %2"),
                         {assigned, Score_Text()}});
    }
    return true;
}

bool Prediction::Skip(Trainer_State& s, const std::function<void()>& step) {
    if (Asked_Kind() != Question_Kind::Next_Box) {
        return Dismiss(s);
    }
    question_.reset();
    // Cleared before the step, so that a line the step writes itself, such as the finished one, is
    // not wiped.
    s.Say(Name::Label4, {});
    Run_Asked_Step(s, step);
    return true;
}

bool Prediction::Dismiss(Trainer_State& s) {
    if (!Asking()) {
        return false;
    }
    // A question about the next box came before its step, so there is no second half to complete
    // and the result is false.
    const bool half_shown = question_->kind != Question_Kind::Next_Box;
    if (half_shown) {
        Complete(s);
    }
    question_.reset();
    s.Say(Name::Label4, {});
    return half_shown;
}

// An open question is dropped without completing its step, so the state stays at the first half
// until the caller replaces it.
void Prediction::Forget_Run() {
    question_.reset();
    scores_ = {};
}

void Prediction::Forget_After(std::int64_t step) {
    for (Score& score : scores_) {
        // The answer for the step itself is kept: with answers at 5, 9 and 12, forgetting after 9
        // removes 12. Right answers removed also leave the right count, which keeps the score in
        // line with the answers.
        for (auto at = score.answers.upper_bound(step); at != score.answers.end();) {
            if (at->second) {
                --score.right;
            }
            at = score.answers.erase(at);
        }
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

// Run again after typing or erasing, since the typed text is part of the question's line.
void Prediction::Write_Value_Question(Trainer_State& s) const {
    Write_Status(s, Value_Question_Phrase(question_->caption, question_->target, question_->typed));
}
