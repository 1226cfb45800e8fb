#pragma once

#include "pass_record.h"

#include <QString>

#include <cstdint>
#include <vector>

class Run_Control;

// The pass record's cells as the learning view's table shows them: row k
// below Passes() is pass k + 1 (the pass in progress last), then the
// total; the columns パス, 比較, 交換 and 配列. A cell's text is made when
// it is asked for, so a record of 32,767 passes costs what the rows asked
// for cost.
//
// Follow() brings the cells to the step shown and says what changed: after
// a jump, another run or another language, everything. After
// one step forward only the last three rows can change (the pass that may
// just have ended, the pass in progress and the total): their numbers are
// kept, and a step that changed no counter, no pass and no value of the
// array costs a few comparisons. With 3, 1, 2 in Swapflow, the step that
// compares 3 and 1 changes the cells (0, 比較) and (1, 比較) alone.
class Pass_Cells {
public:
    static constexpr int Columns = 4;

    struct Cell {
        std::int64_t row = 0;
        int column = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Change {
        // Every cell may differ: a jump, another run, another language.
        bool reset = false;
        // The rows before; rows from the lesser of this and Rows() on are
        // new or gone.
        std::int64_t rows_before = 0;
        // The cells of the rows kept whose text changed.
        std::vector<Cell> cells;
    };

    explicit Pass_Cells(const Run_Control& control) : control_(control) {}

    Change Follow();
    std::int64_t Rows() const { return rows_; }
    // Empty for a cell that does not exist.
    QString Text(std::int64_t row, int column) const;
    QString Header(int column) const;

private:
    Pass_Record::Row Read_Row(std::int64_t row) const;

    const Run_Control& control_;
    std::int64_t rows_ = 0;
    bool followed_ = false;
    std::int64_t step_ = 0;
    Language language_ = Language::Japanese;
    // What the last rows' cells are made from, as last followed.
    std::int64_t compares_ = -1;
    std::int64_t exchanges_ = -1;
    std::int64_t ended_ = -1;
    std::uint64_t writes_ = 0;
    std::int64_t tail_first_ = 0;
    std::vector<Pass_Record::Row> tail_;
};
