#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QLatin1StringView>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The texts of a list's rows, kept compactly: a text of at most 15 Latin-1
// characters (every row and number text the rules write for the values a
// data set usually holds) takes 16 bytes in place; a longer or other text is
// kept as a QString beside, in a place that a row made short again gives
// back for the next long text. A million rows then take 16 MB, not the 56 MB
// a QStringList of them takes, and rewriting rows never grows the storage:
// it holds at most as many places as rows have ever been long at once.
class Row_Texts {
public:
    qsizetype Size() const { return static_cast<qsizetype>(slots_.size()); }
    QString At(qsizetype row) const;
    bool Holds(qsizetype row, const QString& text) const;  // the row's text is `text`
    // The number the row holds, as Scan_Number reads it.
    double Number_At(qsizetype row) const;
    void Set(qsizetype row, const QString& text);
    void Append(QLatin1StringView text);
    void Append(const QString& text);
    void Reserve(qsizetype rows) { slots_.reserve(static_cast<std::size_t>(rows)); }
    // The places for texts kept beside, in use or free for the next.
    qsizetype Beside_Places() const { return static_cast<qsizetype>(beside_.size()); }
    // Whether the row holds the text `other` holds at the same row.
    bool Same_Row(qsizetype row, const Row_Texts& other) const;
    // Writes the text `other` holds at the same row, copying a short one's
    // bytes without making a QString.
    void Set_Row_From(qsizetype row, const Row_Texts& other);
    // The bytes the rows hold beside this object: their slots, the places
    // beside and the texts in them (counted whole, though a copy shares them
    // with the rows it was made from until either is written).
    std::size_t Bytes() const;

private:
    static constexpr int Inline = 15;
    static constexpr std::uint8_t Kept_Beside = 0xFF;
    struct Slot {
        char text[Inline];  // Latin-1; or, when size is Kept_Beside, an index into beside_
        std::uint8_t size;
    };
    static bool Fits(const QString& text);
    Slot Make_Slot(const QString& text);
    std::uint32_t Beside_Index(const Slot& slot) const;

    std::vector<Slot> slots_;
    std::vector<QString> beside_;
    std::vector<std::uint32_t> free_;  // places in beside_ that no row uses
};

// The rows of a list as a Qt item model: one column, display text only.
class Row_Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QString Row(int row) const;  // empty for a row that does not exist
    QStringList Rows() const;    // all of them, made on each call
    // Scan_Number of every row, read once after the rows were set and then
    // kept in step with every row written.
    const std::vector<double>& Numbers() const;
    void Set_Row(int row, const QString& text);
    void Set_Rows(const QStringList& rows);
    void Set_Rows(Row_Texts rows);
    const Row_Texts& Texts() const { return rows_; }
    // Moves the rows out, leaving none.
    Row_Texts Take_Rows();
    // Writes every row whose text differs, with one change notice; a
    // different row count sets them all.
    void Update_Rows(const QStringList& rows);
    void Update_Rows(const Row_Texts& rows);

private:
    Row_Texts rows_;
    mutable std::vector<double> numbers_;
    mutable bool numbers_read_ = false;
};

// Told of one row write: the row, its text before and its text after. A
// write that leaves the text as it was is told too.
using Row_Write_Observer =
    std::function<void(int row, const QString& before, const QString& after)>;

// One row write: which row, and its text before and after.
struct Row_Write {
    int row = 0;
    QString before;
    QString after;
    bool operator==(const Row_Write&) const = default;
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
    // Every later Set_Row of an existing row is told to `observer`, in the
    // order made, before the next one happens (an empty observer ends it).
    // This is how a step's row writes are known: one call per write, so it
    // costs the same at 3 rows and at 32,767. Loading, clearing and the
    // batch writes below are not told.
    void Set_Write_Observer(Row_Write_Observer observer);
    void Set_Rows(const QStringList& rows);
    void Set_Rows(Row_Texts rows);
    // Same row count: writes the rows that differ in one batch, keeping the
    // selection.
    void Update_Rows(const QStringList& rows);
    // The same from rows kept compactly, comparing them slot by slot; a
    // different row count sets them all.
    void Update_Rows(const Row_Texts& rows);
    QStringList Rows() const { return model_.Rows(); }         // made on each call
    const Row_Texts& Texts() const { return model_.Texts(); }  // no copy
    // Moves the rows out, leaving none, as Clear does, without a copy.
    Row_Texts Take_Rows() {
        ++writes_;
        return model_.Take_Rows();
    }
    // The number each row holds (Scan_Number of its text). The first call
    // after the rows were set reads every row; later calls cost nothing.
    const std::vector<double>& Numbers() const { return model_.Numbers(); }
    void Clear();
    // How many writes the rows have had (setting, updating, clearing and
    // taking them, each Set_Row): a view that shows the rows compares this
    // with the count it last showed instead of the rows themselves.
    std::uint64_t Writes() const { return writes_; }

    bool Is_Selected(int row) const;
    void Select(int row);
    void Deselect(int row);
    void Clear_Selection();                  // one call, whatever the row count
    std::vector<int> Selected_Rows() const;  // ascending
    // Selects exactly these rows (ascending), one call for each run of rows.
    void Set_Selected_Rows(const std::vector<int>& rows);

    // While a log is set, every Set_Row that changes a row appends the write
    // to it, besides telling the observer: the step history keeps them to
    // undo a step, whoever else watches the list.
    void Set_Write_Log(std::vector<Row_Write>* log) { log_ = log; }

    QAbstractItemModel* Model() { return &model_; }
    QItemSelectionModel* Selection() { return &selection_; }

private:
    Row_Model model_;
    QItemSelectionModel selection_;
    Row_Write_Observer observer_;
    std::vector<Row_Write>* log_ = nullptr;
    std::uint64_t writes_ = 0;
};
