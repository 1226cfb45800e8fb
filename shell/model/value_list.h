#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QStringList>

#include <functional>
#include <vector>

// The rows of a list as a Qt item model: one column, display text only.
class Row_Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& Rows() const { return rows_; }
    // Scan_Number of every row, read once after the rows were set and then
    // kept in step with every row written.
    const std::vector<double>& Numbers() const;
    void Set_Row(int row, const QString& text);
    void Set_Rows(const QStringList& rows);
    // Writes every row whose text differs, with one change notice.
    void Update_Rows(const QStringList& rows);

private:
    QStringList rows_;
    mutable std::vector<double> numbers_;
    mutable bool numbers_read_ = false;
};

// Told of one row write: the row, its text before and its text after. A
// write that leaves the text as it was is told too.
using Row_Write_Observer =
    std::function<void(int row, const QString& before, const QString& after)>;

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
    // Every later Set_Row of an existing row is told to `observer`, in the
    // order made, before the next one happens (an empty observer ends it).
    // This is how a step's row writes are known: one call per write, so it
    // costs the same at 3 rows and at 32,767. Loading, clearing and the
    // batch writes below are not told.
    void Set_Write_Observer(Row_Write_Observer observer);
    void Set_Rows(const QStringList& rows);
    // Same row count: writes the rows that differ in one batch, keeping the
    // selection.
    void Update_Rows(const QStringList& rows);
    const QStringList& Rows() const { return model_.Rows(); }
    // The number each row holds (Scan_Number of its text). The first call
    // after the rows were set reads every row; later calls cost nothing.
    const std::vector<double>& Numbers() const { return model_.Numbers(); }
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
    Row_Write_Observer observer_;
};
