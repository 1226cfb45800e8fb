#pragma once

#include "lesson.h"
#include "trainer_state.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The learning view's logic: what it shows beside the window, from the
// window's state and the record of the passes.
//
// A pass begins where the stepper counts it (Swapflow's "fg ← 0",
// Pickflow's "a ← D( i )") and ends at the program's pass end box (Swapflow's
// "fg = 0 ?", Pickflow's "i ← i + 1"). The record keeps, for each pass, the
// step and the counters it began and ended at and the array after it; the
// numbers of the pass in progress come from the counters shown. So a step
// reached again by going back or forward shows what stepping there showed:
// with 3, 1, 2 in Swapflow, ascending, at step 20 (box 11, pass 1 ended)
//
//   パス  比較  交換  配列
//   1     2     2     1 2 3
//   合計  2     2
//
// and at step 10, after pass 1's first exchange, the one row "1 途中, 1, 1,
// 1 3 2" before the total.
class Pass_Record {
public:
    explicit Pass_Record(const Lesson_Table& lesson) : lesson_(&lesson) {}

    // A new run: nothing recorded.
    void Clear();
    // After every step the stepper takes on the live state. A step already
    // recorded (stepped again after going back) changes nothing.
    void After_Step(const Trainer_State& s);
    // The steps after `step` are no longer the run's.
    void Forget_After(std::int64_t step);

    struct Row {
        std::int64_t number = 0;  // 0 for the total row
        std::int64_t compares = 0;
        std::int64_t exchanges = 0;
        QString array;  // the first Array_Values values, then "…"
        bool in_progress = false;
    };
    static constexpr int Array_Values = 30;

    // The passes of the step shown, in progress included: rows 0 ..
    // Passes(s) - 1, then the total.
    std::int64_t Passes(const Trainer_State& s) const;
    Row Pass(const Trainer_State& s, std::int64_t k) const;
    Row Total(const Trainer_State& s) const;
    // The passes of the step shown that have ended.
    std::int64_t Ended(const Trainer_State& s) const;

    // The step at which pass `number` (from 1) began, when it was recorded.
    std::optional<std::int64_t> Start_Step(std::int64_t number) const;

    // The rows D(first+1) .. D(last) already in their final place.
    struct Range {
        std::int64_t first = 0;
        std::int64_t last = 0;
        bool Holds(std::int64_t row) const { return row >= first && row < last; }
    };
    Range Settled(const Trainer_State& s) const;

    // The first Array_Values values of the list, then "…", joined by spaces.
    static QString Array_Text(const Value_List& list);

private:
    struct Entry {
        std::int64_t start_step = 0;
        std::int64_t start_compares = 0;
        std::int64_t start_exchanges = 0;
        std::int64_t end_step = -1;  // -1 while it goes on
        std::int64_t end_compares = 0;
        std::int64_t end_exchanges = 0;
        QByteArray array;  // UTF-8
    };
    bool Ended_At(const Entry& entry, std::int64_t step) const {
        return entry.end_step >= 0 && entry.end_step <= step;
    }
    // Array_Text of the list, made again only after the list was written:
    // the pass in progress shows it after every step.
    const QString& Current_Array_Text(const Value_List& list) const;

    const Lesson_Table* lesson_;
    std::vector<Entry> entries_;  // entry k is pass k + 1
    std::int64_t last_step_ = 0;  // the last step recorded
    mutable QString current_array_;
    mutable std::optional<std::uint64_t> current_writes_;  // the list's Writes() it is of
    // The first rows' texts and the values made of them, and whether more
    // rows follow.
    mutable std::vector<std::pair<QString, QString>> current_rows_;
    mutable bool current_more_ = false;
};

// The sentence for the step shown; while a prediction question about it is
// open (`asking`), only what the question's half shows. Empty before a data
// set is chosen.
QString Explanation(const Trainer_State& s, const Stepper_Values& values, bool asking);

// What the step shown did to the array; nothing while a question is open.
Array_Marks Step_Marks(const Trainer_State& s, const Stepper_Values& values, bool asking);

// "パス数 10　交換回数 45　ステップ数 626　比較回数 90".
QString Counters_Line(const Trainer_State& s);

// The pass record as text, one line a row with the header first and the
// total last, each line ending in "\n": tab-separated, or comma-separated
// with fields quoted where they need it.
enum class Table_Format : std::uint8_t { Tabs, Csv };
QString Pass_Table_Text(const Trainer_State& s, const Pass_Record& record, Table_Format format);
// The column headers: パス, 比較, 交換, 配列.
QStringList Pass_Table_Headers(const Trainer_State& s);
// A row's cells as the table shows them.
QStringList Pass_Row_Cells(const Trainer_State& s, const Pass_Record::Row& row);
// One of them, column 0 to 3; empty for another column.
QString Pass_Row_Cell(const Trainer_State& s, const Pass_Record::Row& row, int column);
