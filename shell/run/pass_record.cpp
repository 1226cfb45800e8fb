/*
 * After_Step() notes the step and counters at which passes begin and end, and the readers combine
 * those entries with the state shown to give rows, totals and the settled range. Entries outlive a
 * move back: what counts as begun or ended is decided against the pass count and step number of
 * the state passed in. The functions after the class turn the same state and rows into text: the
 * explanation, the counters line, and the pass table as cells, tabs or CSV. After_Step() must see
 * the steps in order, and Forget_After() must run before different steps are recorded under
 * numbers already used.
 */
#include "pass_record.h"

#include "display.h"
#include "value_text.h"

#include <algorithm>

namespace {

const Phrase In_Progress{QT_TRANSLATE_NOOP("Trainer", "途中")};
const Phrase Total_Name{QT_TRANSLATE_NOOP("Trainer", "合計")};

// The step count is tested too, so that a disabled cmdNext before the first step does not read as
// a finished run.
bool Run_Finished(const Trainer_State& s) {
    return s.combo_index >= 0 && s.run.step_count > 0 && !s[Name::cmdNext].enabled;
}

// A field is quoted when it holds a comma, a quote or a newline, with inner quotes doubled: a"b
// becomes "a""b".
QString Csv_Field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

void Pass_Record::Clear() {
    entries_.clear();
    last_step_ = 0;
}

// Passes begun after the step are dropped. Checking the last one left for its end is enough,
// because After_Step() gives an end to the newest entry alone, so earlier entries ended before it
// began.
void Pass_Record::Forget_After(std::int64_t step) {
    while (!entries_.empty() && entries_.back().start_step > step) {
        entries_.pop_back();
    }
    if (!entries_.empty() && entries_.back().end_step > step) {
        // The pass is in progress again. Its end counters may stay, since they are read only while
        // end_step is set. For a pass from step 1 to 20, forgetting after step 10 keeps the start
        // and drops the end.
        entries_.back().end_step = -1;
        entries_.back().array.clear();
    }
    // Lowered so that After_Step() records the steps from here on again; otherwise it would skip
    // them as already known.
    last_step_ = std::min(last_step_, step);
}

void Pass_Record::After_Step(const Trainer_State& s) {
    const std::int64_t step = s.run.step_count;
    if (step <= last_step_) {
        return;
    }
    last_step_ = step;
    const Run_Values& r = s.run;
    // The start counters are taken after the step that began the pass, so compares and exchanges
    // of later steps alone count towards it.
    if (static_cast<std::int64_t>(entries_.size()) < r.pass_count) {
        Entry entry;
        entry.start_step = step;
        entry.start_compares = r.compare_count;
        entry.start_exchanges = r.exchange_count;
        entries_.push_back(std::move(entry));
    }
    // The end is set once, at the first lit pass end box after the start. The array is stored as
    // text because the list goes on changing.
    if (!entries_.empty() && entries_.back().end_step < 0 && Lit_Box(s) == lesson_->pass_end_box) {
        Entry& entry = entries_.back();
        entry.end_step = step;
        entry.end_compares = r.compare_count;
        entry.end_exchanges = r.exchange_count;
        entry.array = Current_Array_Text(s.list2).toUtf8();
    }
}

// After going back, entries hold more passes than the state has counted; the lesser number hides
// the later ones.
std::int64_t Pass_Record::Passes(const Trainer_State& s) const {
    return std::min<std::int64_t>(s.run.pass_count, static_cast<std::int64_t>(entries_.size()));
}

std::int64_t Pass_Record::Ended(const Trainer_State& s) const {
    const std::int64_t passes = Passes(s);
    if (passes == 0) {
        return 0;
    }
    // Only the last pass shown can still be going on, so the one before it needs no check.
    return Ended_At(entries_[static_cast<size_t>(passes - 1)], s.run.step_count) ? passes
                                                                                 : passes - 1;
}

Pass_Record::Row Pass_Record::Pass(const Trainer_State& s, std::int64_t k) const {
    Row row;
    // An index out of range gives an empty row whose number is 0, the same mark the total carries.
    if (k < 0 || k >= Passes(s)) {
        return row;
    }
    const Entry& entry = entries_[static_cast<size_t>(k)];
    row.number = k + 1;
    // Ended as of the step shown: a pass recorded as ending at step 20 is in progress at step 10
    // and takes its numbers from the live counters. One that began at 4 compares and ended at 6
    // shows 2.
    if (Ended_At(entry, s.run.step_count)) {
        row.compares = entry.end_compares - entry.start_compares;
        row.exchanges = entry.end_exchanges - entry.start_exchanges;
        row.array = QString::fromUtf8(entry.array);
    } else {
        row.in_progress = true;
        row.compares = s.run.compare_count - entry.start_compares;
        row.exchanges = s.run.exchange_count - entry.start_exchanges;
        row.array = Current_Array_Text(s.list2);
    }
    return row;
}

// The result refers to the cached member, so a later call for a written list changes what it
// refers to.
const QString& Pass_Record::Current_Array_Text(const Value_List& list) const {
    if (current_writes_ == list.Writes()) {
        return current_array_;
    }
    current_writes_ = list.Writes();
    // A step writes a value or two, most often past the first values: only
    // the rows whose text differs are read again, and the text is joined
    // again only when one did.
    const int shown = std::min(list.Count(), Array_Values);
    // The flag for further rows counts as well: going from 31 values to 30 leaves 30 shown but
    // must remove the final "…".
    bool changed = static_cast<int>(current_rows_.size()) != shown ||
                   current_more_ != (list.Count() > Array_Values);
    if (changed) {
        // Rows start over with null values, which makes the loop below read them all.
        current_rows_.assign(static_cast<size_t>(shown), {});
        current_more_ = list.Count() > Array_Values;
    }
    for (int row = 0; row < shown; ++row) {
        auto& [text, value] = current_rows_[static_cast<size_t>(row)];
        if (value.isNull() || !list.Texts().Holds(row, text)) {
            text = list.Row(row);
            value = Row_Value_Text(text).value_or(QStringLiteral("-"));
            changed = true;
        }
    }
    if (changed) {
        QString joined;
        for (const auto& [text, value] : current_rows_) {
            if (!joined.isEmpty()) {
                joined += u' ';
            }
            joined += value;
        }
        if (current_more_) {
            joined += QStringLiteral(" …");
        }
        current_array_ = joined;
    }
    return current_array_;
}

// The number stays 0, by which Pass_Row_Cell() knows the total, and the array stays empty.
Pass_Record::Row Pass_Record::Total(const Trainer_State& s) const {
    Row row;
    row.compares = s.run.compare_count;
    row.exchanges = s.run.exchange_count;
    return row;
}

// Looks at all recorded passes, also those after the step shown, so a pass ahead can be found
// after going back.
std::optional<std::int64_t> Pass_Record::Start_Step(std::int64_t number) const {
    if (number < 1 || number > static_cast<std::int64_t>(entries_.size())) {
        return std::nullopt;
    }
    return entries_[static_cast<size_t>(number - 1)].start_step;
}

Pass_Record::Range Pass_Record::Settled(const Trainer_State& s) const {
    const std::int64_t n = s.list2.Count();
    // One row is taken as settled per ended pass, at most n; a finished run settles all rows,
    // however few passes it took. With n = 3 and one pass ended the range is {2, 3} at the back or
    // {0, 1} at the front.
    const std::int64_t settled = Run_Finished(s) ? n : std::min(Ended(s), n);
    if (lesson_->settled == Settled_Side::Back) {
        return {n - settled, n};
    }
    return {0, settled};
}

QString Pass_Record::Array_Text(const Value_List& list) {
    QString text;
    const int shown = std::min(list.Count(), Array_Values);
    for (int row = 0; row < shown; ++row) {
        if (row > 0) {
            text += u' ';
        }
        text += Row_Value_Text(list.Row(row)).value_or(QStringLiteral("-"));
    }
    if (list.Count() > Array_Values) {
        text += QStringLiteral(" …");
    }
    return text;
}

namespace {

// Gives nothing without a data set, before the first step or with no box lit; the callers then
// show nothing. A positive blink code is the Yes outcome.
std::optional<Step_Facts> Facts_Of(const Trainer_State& s, const Stepper_Values& values,
                                   bool asking) {
    const int box = Lit_Box(s);
    if (s.combo_index < 0 || s.run.step_count == 0 || box < 0) {
        return std::nullopt;
    }
    Step_Facts facts;
    facts.box = box;
    facts.caption = s.boxes[static_cast<size_t>(box)].caption.trimmed();
    facts.run = s.run;
    facts.values = values;
    facts.descending = s.Descending();
    facts.asking = asking;
    facts.yes = s.run.blink_code > 0;
    return facts;
}

}  // namespace

QString Explanation(const Trainer_State& s, const Stepper_Values& values, bool asking) {
    // Tested before the facts are gathered, because Facts_Of() has none at step 0.
    if (s.combo_index >= 0 && s.run.step_count == 0) {
        return s.Text(
            {QT_TRANSLATE_NOOP("Trainer", "n = %1 個の値を読み込んだ"), {Value_Text(s.run.n)}});
    }
    const std::optional<Step_Facts> facts = Facts_Of(s, values, asking);
    if (!facts || s.Table().lesson.explain == nullptr) {
        return {};
    }
    const Phrase sentence = s.Table().lesson.explain(*facts);
    // An assignment asked about keeps its value until it is answered.
    if (asking && !Asks_Only(sentence)) {
        return s.Text({QT_TRANSLATE_NOOP("Trainer", "%1：この箱が何を代入するか予想しよう"),
                       {facts->caption}});
    }
    return s.Text(sentence);
}

Array_Marks Step_Marks(const Trainer_State& s, const Stepper_Values& values, bool asking) {
    const std::optional<Step_Facts> facts = Facts_Of(s, values, asking);
    // While a question is open only its box shows, as in the window.
    if (!facts || asking || s.Table().lesson.marks == nullptr) {
        return {};
    }
    return s.Table().lesson.marks(*facts);
}

QString Counters_Line(const Trainer_State& s) {
    return s.Text(
        {QT_TRANSLATE_NOOP("Trainer", "パス数 %1　交換回数 %2　ステップ数 %3　比較回数 %4"),
         {Count_Text(s.run.pass_count), Count_Text(s.run.exchange_count),
          Count_Text(s.run.step_count), Count_Text(s.run.compare_count)}});
}

// The order is that of the column numbers in Pass_Row_Cell(). The extra context lets a translator
// word these short headers apart from the same words elsewhere.
QStringList Pass_Table_Headers(const Trainer_State& s) {
    return {s.Text(Marked_Phrase(QT_TRANSLATE_NOOP3("Trainer", "パス", "pass table column"))),
            s.Text(Marked_Phrase(QT_TRANSLATE_NOOP3("Trainer", "比較", "pass table column"))),
            s.Text(Marked_Phrase(QT_TRANSLATE_NOOP3("Trainer", "交換", "pass table column"))),
            s.Text(Marked_Phrase(QT_TRANSLATE_NOOP3("Trainer", "配列", "pass table column")))};
}

QString Pass_Row_Cell(const Trainer_State& s, const Pass_Record::Row& row, int column) {
    switch (column) {
        case 0:
            // The total is recognised first, by its number 0. A pass going on reads "1 途中", an
            // ended one "1".
            if (row.number == 0) {
                return s.Text(Total_Name);
            }
            if (row.in_progress) {
                return QString::number(row.number) + u' ' + s.Text(In_Progress);
            }
            return QString::number(row.number);
        case 1:
            return QString::number(row.compares);
        case 2:
            return QString::number(row.exchanges);
        case 3:
            return row.array;
        default:
            return {};
    }
}

QStringList Pass_Row_Cells(const Trainer_State& s, const Pass_Record::Row& row) {
    return {Pass_Row_Cell(s, row, 0), Pass_Row_Cell(s, row, 1), Pass_Row_Cell(s, row, 2),
            Pass_Row_Cell(s, row, 3)};
}

QString Pass_Table_Text(const Trainer_State& s, const Pass_Record& record, Table_Format format) {
    QString text;
    const auto add = [&](const QStringList& cells) {
        // Tab-separated cells are joined as they are; quoting is for the comma form.
        if (format == Table_Format::Tabs) {
            text += cells.join(u'\t');
        } else {
            QStringList fields;
            for (const QString& cell : cells) {
                fields.append(Csv_Field(cell));
            }
            text += fields.join(u',');
        }
        text += u'\n';
    };
    add(Pass_Table_Headers(s));
    const std::int64_t passes = record.Passes(s);
    for (std::int64_t k = 0; k < passes; ++k) {
        add(Pass_Row_Cells(s, record.Pass(s, k)));
    }
    add(Pass_Row_Cells(s, record.Total(s)));
    return text;
}
