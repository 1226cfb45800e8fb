#pragma once

#include "elements.h"
#include "layout.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A timer as the trainer sees it. A timer without a period never ticks, even
// while it runs; every Start() counts, so the window restarts the real timer
// (and its 200 ms countdown) even when a step stops and starts it again.
class Timer_State {
public:
    void Set_Period(int ms) { period_ms_ = ms; }
    std::optional<int> Period() const { return period_ms_; }
    void Start() {
        running_ = true;
        ++starts_;
    }
    void Stop() { running_ = false; }
    bool Running() const { return running_; }
    bool Ticking() const { return running_ && period_ms_.has_value(); }
    std::uint64_t Starts() const { return starts_; }

private:
    std::optional<int> period_ms_;
    bool running_ = false;
    std::uint64_t starts_ = 0;
};

// The rows of a list as a Qt item model: one column, display text only.
class Row_Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& Rows() const { return rows_; }
    void Set_Row(int row, const QString& text);
    void Set_Rows(const QStringList& rows);
    // Writes every row whose text differs, with one change notice.
    void Update_Rows(const QStringList& rows);

private:
    QStringList rows_;
};

// A list of rows with a multiple selection. The rows and the selection are
// Qt item models, so the window's list view shows them directly and a user's
// click changes the same selection the trainer reads. Rows that do not exist
// are skipped by every call.
class Value_List {
public:
    Value_List();
    Value_List(const Value_List&) = delete;
    Value_List& operator=(const Value_List&) = delete;

    int Count() const;
    bool Has_Row(int row) const;
    QString Row(int row) const;  // empty for a row that does not exist
    void Set_Row(int row, const QString& text);
    void Set_Rows(const QStringList& rows);
    // Same row count: writes the rows that differ in one batch, keeping the
    // selection.
    void Update_Rows(const QStringList& rows);
    const QStringList& Rows() const { return model_.Rows(); }
    void Clear();

    bool Is_Selected(int row) const;
    void Select(int row);
    void Deselect(int row);
    void Clear_Selection();                  // one call, whatever the row count
    std::vector<int> Selected_Rows() const;  // ascending

    QAbstractItemModel* Model() { return &model_; }
    QItemSelectionModel* Selection() { return &selection_; }

private:
    Row_Model model_;
    QItemSelectionModel selection_;
};

// The values every stepper keeps and run control zeroes.
struct Run_Values {
    std::int32_t state = 0;
    std::int32_t n = 0;
    std::int32_t i = 0;
    std::int32_t step_count = 0;
    std::int32_t compare_count = 0;
    std::int32_t blink_code = 0;
};

// Everything a user can see of one trainer window, as plain data: the
// controls, boxes and lines with their captions and colours, the two lists,
// the combo box's items, the three timers and the stepper's common values.
// Handlers change it; the window brings its widgets up to date afterwards.
class Trainer_State {
public:
    explicit Trainer_State(const Program_Table& table);

    const Program_Table& Table() const { return table_; }

    Element& operator[](Name name) { return elements_[static_cast<int>(name)]; }
    const Element& operator[](Name name) const { return elements_[static_cast<int>(name)]; }

    std::vector<Element> boxes;  // Label2(k)
    std::vector<Colour> lines;   // Line1(k)
    Value_List list1;
    Value_List list2;
    QStringList combo_items;
    int combo_index = -1;  // -1: no item selected
    Timer_State timer1;
    Timer_State timer2;
    Timer_State timer3;
    Run_Values run;

    bool Descending() const { return (*this)[Name::Option2].checked; }

private:
    const Program_Table& table_;
    std::array<Element, Name_Count> elements_;
};
