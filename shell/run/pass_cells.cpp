/*
 * Follow() compares the step shown with what it noted at its last call and turns the difference
 * into a full reset or a list of changed cells. It keeps copies of the last rows in tail_; Text()
 * answers those from the copies and reads older rows from the pass record when asked. Text() goes
 * by the row count Follow() stored, so Follow() has to run after a step before cells are read.
 */
#include "pass_cells.h"

#include "run_control.h"

#include <algorithm>

namespace {

// The last rows, those a step can change.
constexpr std::int64_t Tail_Rows = 3;

bool Same_Text(const QString& a, const QString& b) {
    // The pass in progress shares its array text from step to step.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool Same_Cell(const Pass_Record::Row& a, const Pass_Record::Row& b, int column) {
    switch (column) {
        case 0:
            // A pass that ends keeps its number but loses the in-progress mark, which is part of
            // the text in column 0.
            return a.number == b.number && a.in_progress == b.in_progress;
        case 1:
            return a.compares == b.compares;
        case 2:
            return a.exchanges == b.exchanges;
        default:
            return Same_Text(a.array, b.array);
    }
}

}  // namespace

// An index from Passes() on gives the total, so callers bound the row themselves.
Pass_Record::Row Pass_Cells::Read_Row(std::int64_t row) const {
    const Trainer_State& s = control_.State();
    const Pass_Record& record = control_.Passes();
    return row < record.Passes(s) ? record.Pass(s, row) : record.Total(s);
}

Pass_Cells::Change Pass_Cells::Follow() {
    const Trainer_State& s = control_.State();
    const Pass_Record& record = control_.Passes();
    const std::int64_t rows = record.Passes(s) + 1;
    const std::int64_t step = s.run.step_count;
    const bool same_language = followed_ && s.Current_Language() == language_;
    const bool one_step = step == step_ + 1 && same_language;
    // Told again of the step shown (a menu entry, the size), or one step on.
    const bool same_or_next = one_step || (step == step_ && same_language);
    const std::int64_t ended = record.Ended(s);
    // The write count catches a step that changes the array while the counters and passes stay
    // equal.
    const std::uint64_t writes = s.list2.Writes();
    Change change;
    change.rows_before = rows_;
    // Noted before the early return as well: the next call recognises a single step forward by
    // these, even after a step that changed nothing.
    step_ = step;
    language_ = s.Current_Language();
    followed_ = true;
    if (same_or_next && rows == rows_ && ended == ended_ && s.run.compare_count == compares_ &&
        s.run.exchange_count == exchanges_ && writes == writes_) {
        return change;
    }
    compares_ = s.run.compare_count;
    exchanges_ = s.run.exchange_count;
    ended_ = ended;
    writes_ = writes;
    const std::int64_t old_first = tail_first_;
    std::vector<Pass_Record::Row> old = std::move(tail_);
    tail_.clear();
    tail_first_ = std::max<std::int64_t>(0, rows - Tail_Rows);
    // Old rows are found by table row, since the tail moves: going from 4 rows to 5 shifts its
    // first row from 1 to 2, so row 2 is old[1] but becomes tail_[0].
    const auto old_row = [&](std::int64_t row) -> const Pass_Record::Row* {
        const std::int64_t k = row - old_first;
        return k >= 0 && k < static_cast<std::int64_t>(old.size()) ? &old[static_cast<size_t>(k)]
                                                                   : nullptr;
    };
    for (std::int64_t row = tail_first_; row < rows; ++row) {
        // A pass that had ended stays as it was while the run goes forward.
        const Pass_Record::Row* before = old_row(row);
        // The old total has number 0 and is not kept: when pass 2 begins, row 1 turns from the
        // total into pass 2 and must be read.
        const bool kept = one_step && before != nullptr && before->number != 0 &&
                          !before->in_progress && row < rows - 1;
        tail_.push_back(kept ? *before : Read_Row(row));
    }
    rows_ = rows;
    if (!one_step) {
        change.reset = true;
        return change;
    }
    // With 2 rows before and 3 now, rows 0 and 1 are compared; row 2 is new, which the caller
    // learns from rows_before.
    const std::int64_t kept_rows = std::min(rows, change.rows_before);
    for (std::int64_t row = tail_first_; row < kept_rows; ++row) {
        const Pass_Record::Row* before = old_row(row);
        const Pass_Record::Row& now = tail_[static_cast<size_t>(row - tail_first_)];
        for (int column = 0; column < Columns; ++column) {
            if (before == nullptr || !Same_Cell(*before, now, column)) {
                change.cells.push_back({row, column});
            }
        }
    }
    return change;
}

QString Pass_Cells::Text(std::int64_t row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= Columns) {
        return {};
    }
    const Trainer_State& s = control_.State();
    if (row >= tail_first_ && row - tail_first_ < static_cast<std::int64_t>(tail_.size())) {
        return Pass_Row_Cell(s, tail_[static_cast<size_t>(row - tail_first_)], column);
    }
    return Pass_Row_Cell(s, Read_Row(row), column);
}

QString Pass_Cells::Header(int column) const {
    return Pass_Table_Headers(control_.State()).value(column);
}
