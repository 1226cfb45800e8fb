#include "value_list.h"

#include "value_text.h"

#include <algorithm>
#include <utility>

int Row_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant Row_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return rows_[index.row()];
    }
    return {};
}

const std::vector<double>& Row_Model::Numbers() const {
    if (!numbers_read_) {
        numbers_.clear();
        numbers_.reserve(static_cast<std::size_t>(rows_.size()));
        for (const QString& row : rows_) {
            numbers_.push_back(Scan_Number(row));
        }
        numbers_read_ = true;
    }
    return numbers_;
}

void Row_Model::Set_Row(int row, const QString& text) {
    if (row < 0 || row >= rows_.size() || rows_[row] == text) {
        return;
    }
    rows_[row] = text;
    if (numbers_read_) {
        numbers_[static_cast<std::size_t>(row)] = Scan_Number(text);
    }
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}

void Row_Model::Set_Rows(const QStringList& rows) {
    beginResetModel();
    rows_ = rows;
    numbers_read_ = false;
    numbers_.clear();
    endResetModel();
}

void Row_Model::Update_Rows(const QStringList& rows) {
    if (rows.size() != rows_.size()) {
        Set_Rows(rows);
        return;
    }
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (rows_[row] != rows[row]) {
            rows_[row] = rows[row];
            if (numbers_read_) {
                numbers_[static_cast<std::size_t>(row)] = Scan_Number(rows[row]);
            }
            if (first < 0) {
                first = row;
            }
            last = row;
        }
    }
    if (first >= 0) {
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)),
                           {Qt::DisplayRole});
    }
}

Value_List::Value_List() : selection_(&model_) {}

int Value_List::Count() const {
    return model_.rowCount();
}

bool Value_List::Has_Row(int row) const {
    return row >= 0 && row < Count();
}

QString Value_List::Row(int row) const {
    return Has_Row(row) ? model_.Rows()[row] : QString();
}

void Value_List::Set_Row(int row, const QString& text) {
    if (!observer_ || !Has_Row(row)) {
        model_.Set_Row(row, text);
        return;
    }
    const QString before = model_.Rows()[row];
    model_.Set_Row(row, text);
    observer_(row, before, text);
}

void Value_List::Set_Write_Observer(Row_Write_Observer observer) {
    observer_ = std::move(observer);
}

void Value_List::Set_Rows(const QStringList& rows) {
    model_.Set_Rows(rows);
}

void Value_List::Update_Rows(const QStringList& rows) {
    model_.Update_Rows(rows);
}

void Value_List::Clear() {
    model_.Set_Rows({});
}

bool Value_List::Is_Selected(int row) const {
    return Has_Row(row) && selection_.isSelected(model_.index(row));
}

void Value_List::Select(int row) {
    if (Has_Row(row)) {
        selection_.select(model_.index(row), QItemSelectionModel::Select);
    }
}

void Value_List::Deselect(int row) {
    if (Has_Row(row)) {
        selection_.select(model_.index(row), QItemSelectionModel::Deselect);
    }
}

void Value_List::Clear_Selection() {
    selection_.clearSelection();
}

std::vector<int> Value_List::Selected_Rows() const {
    std::vector<int> rows;
    for (const QModelIndex& at : selection_.selectedIndexes()) {
        rows.push_back(at.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
