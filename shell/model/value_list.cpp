/*
 * Keeps a list's row texts in 16-byte slots and shows them to Qt views together with a selection.
 * A write enters at Value_List, which counts it, passes through Row_Model, which sends the change
 * notices and keeps the parsed numbers in step, and ends in Row_Texts, which picks the storage.
 * Replacing the rows resets the model, and the selection model drops its selection with it;
 * updating the same number of rows sends only a data change and keeps it. Set_Row alone also feeds
 * the write log and the observer.
 */
#include "value_list.h"

#include "value_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Counts UTF-16 units: "é" (0xE9) fits, while one "、" sends the whole text beside. An empty text
// fits and takes a slot of size 0.
bool Row_Texts::Fits(const QString& text) {
    if (text.size() > Inline) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

// Needs a text that Fits: the casts would cut a longer size or a wider character. A size is then
// at most 15, so it is never mistaken for Kept_Beside.
Row_Texts::Slot Row_Texts::Make_Slot(const QString& text) {
    Slot slot{};
    slot.size = static_cast<std::uint8_t>(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        slot.text[k] = static_cast<char>(text[k].unicode());
    }
    return slot;
}

std::uint32_t Row_Texts::Beside_Index(const Slot& slot) const {
    std::uint32_t index = 0;
    // Copied byte by byte because the characters of a slot need not be aligned for a 32-bit read.
    // The result means something only while the slot's size is Kept_Beside.
    std::memcpy(&index, slot.text, sizeof index);
    return index;
}

// The row is not checked here or in the other calls by row of this class; the caller keeps it
// within 0 to Size() - 1.
QString Row_Texts::At(qsizetype row) const {
    const Slot& slot = slots_[static_cast<std::size_t>(row)];
    if (slot.size == Kept_Beside) {
        return beside_[Beside_Index(slot)];
    }
    return QString::fromLatin1(slot.text, slot.size);
}

bool Row_Texts::Holds(qsizetype row, const QString& text) const {
    const Slot& slot = slots_[static_cast<std::size_t>(row)];
    if (slot.size == Kept_Beside) {
        return beside_[Beside_Index(slot)] == text;
    }
    // Compares in place, so asking about a short text makes no QString.
    return QLatin1StringView(slot.text, slot.size) == text;
}

double Row_Texts::Number_At(qsizetype row) const {
    const Slot& slot = slots_[static_cast<std::size_t>(row)];
    if (slot.size == Kept_Beside) {
        return Scan_Number(beside_[Beside_Index(slot)]);
    }
    char16_t units[Inline];
    for (int k = 0; k < slot.size; ++k) {
        // Through unsigned char, since char may be signed: 0xE9 would otherwise widen to 0xFFE9
        // instead of 0x00E9.
        units[k] = static_cast<unsigned char>(slot.text[k]);
    }
    return Scan_Number(QStringView(units, slot.size));
}

// A long text over a long one reuses its place; a short one over a long one gives the place back;
// a long one over a short one takes a freed place before adding a new one. If row 0 holds place 0
// and turns short, free_ becomes {0}, and the next row to turn long gets place 0 while beside_
// stays at one entry.
void Row_Texts::Set(qsizetype row, const QString& text) {
    Slot& slot = slots_[static_cast<std::size_t>(row)];
    const bool fits = Fits(text);
    if (slot.size == Kept_Beside) {
        const std::uint32_t index = Beside_Index(slot);
        if (!fits) {
            beside_[index] = text;
            return;
        }
        // Emptied at once, so that a free place does not hold on to its old text and Bytes counts
        // no text for it.
        beside_[index] = QString();
        free_.push_back(index);
    }
    if (fits) {
        slot = Make_Slot(text);
        return;
    }
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(beside_.size());
        beside_.push_back(text);
    } else {
        index = free_.back();
        free_.pop_back();
        beside_[index] = text;
    }
    // The size and the index belong together: either one without the other would make the slot
    // point at a wrong place or read index bytes as characters.
    slot.size = Kept_Beside;
    std::memcpy(slot.text, &index, sizeof index);
}

void Row_Texts::Append(QLatin1StringView text) {
    // The characters are Latin-1 already, so only the length decides. A longer text goes through
    // the other overload, which leaves the handling of places to Set.
    if (text.size() > Inline) {
        Append(QString(text));
        return;
    }
    Slot slot{};
    slot.size = static_cast<std::uint8_t>(text.size());
    std::memcpy(slot.text, text.data(), static_cast<std::size_t>(text.size()));
    slots_.push_back(slot);
}

void Row_Texts::Append(const QString& text) {
    // The new slot starts with size 0, so Set takes it for a short text and does not give back a
    // place the row never had.
    slots_.push_back(Slot{});
    Set(Size() - 1, text);
}

// Both objects must have the row. Indexes are never compared, as the same long text may lie in
// different places in the two objects.
bool Row_Texts::Same_Row(qsizetype row, const Row_Texts& other) const {
    const Slot& mine = slots_[static_cast<std::size_t>(row)];
    const Slot& theirs = other.slots_[static_cast<std::size_t>(row)];
    if (mine.size != Kept_Beside && theirs.size != Kept_Beside) {
        return mine.size == theirs.size &&
               std::memcmp(mine.text, theirs.text, static_cast<std::size_t>(mine.size)) == 0;
    }
    if (mine.size == Kept_Beside && theirs.size == Kept_Beside) {
        return beside_[Beside_Index(mine)] == other.beside_[other.Beside_Index(theirs)];
    }
    return false;  // a text that fits its slot is always kept there
}

void Row_Texts::Set_Row_From(qsizetype row, const Row_Texts& other) {
    // Past this check the text handed to Set lies in another object, not in the beside_ that Set
    // may enlarge.
    if (&other == this) {
        return;
    }
    const Slot& theirs = other.slots_[static_cast<std::size_t>(row)];
    if (theirs.size == Kept_Beside) {
        Set(row, other.beside_[other.Beside_Index(theirs)]);
        return;
    }
    Slot& mine = slots_[static_cast<std::size_t>(row)];
    if (mine.size == Kept_Beside) {
        // The index is stored in the slot itself, so the place must be given back before the slot
        // is overwritten below.
        const std::uint32_t index = Beside_Index(mine);
        beside_[index] = QString();
        free_.push_back(index);
    }
    mine = theirs;
}

std::size_t Row_Texts::Bytes() const {
    std::size_t bytes = slots_.capacity() * sizeof(Slot) + beside_.capacity() * sizeof(QString) +
                        free_.capacity() * sizeof(std::uint32_t);
    for (const QString& text : beside_) {
        if (!text.isNull()) {
            // The text's heap block: its header, its characters and the
            // allocator's share.
            bytes += 32 + 2 * static_cast<std::size_t>(text.capacity());
        }
    }
    return bytes;
}

int Row_Model::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : static_cast<int>(rows_.Size());
}

QVariant Row_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.Size()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return rows_.At(index.row());
    }
    return {};
}

QString Row_Model::Row(int row) const {
    return row >= 0 && row < rows_.Size() ? rows_.At(row) : QString();
}

QStringList Row_Model::Rows() const {
    QStringList rows;
    rows.reserve(rows_.Size());
    for (qsizetype row = 0; row < rows_.Size(); ++row) {
        rows.append(rows_.At(row));
    }
    return rows;
}

// The reference stays usable, but its contents follow the rows: a row write changes one entry, and
// a reset leaves it empty until the next call here.
const std::vector<double>& Row_Model::Numbers() const {
    if (!numbers_read_) {
        numbers_.clear();
        numbers_.reserve(static_cast<std::size_t>(rows_.Size()));
        for (qsizetype row = 0; row < rows_.Size(); ++row) {
            numbers_.push_back(rows_.Number_At(row));
        }
        numbers_read_ = true;
    }
    return numbers_;
}

void Row_Model::Set_Row(int row, const QString& text) {
    // An unchanged text ends here, so views get no notice for it.
    if (row < 0 || row >= rows_.Size() || rows_.Holds(row, text)) {
        return;
    }
    rows_.Set(row, text);
    // Brought up to date before the notice, so a listener that asks for Numbers already finds the
    // new value. When the numbers have not been read there is no entry to write.
    if (numbers_read_) {
        numbers_[static_cast<std::size_t>(row)] = Scan_Number(text);
    }
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
}

void Row_Model::Set_Rows(const QStringList& rows) {
    Row_Texts texts;
    texts.Reserve(rows.size());
    for (const QString& row : rows) {
        texts.Append(row);
    }
    Set_Rows(std::move(texts));
}

void Row_Model::Set_Rows(Row_Texts rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Dropped before endResetModel, whose listeners may ask for the numbers of the new rows.
    numbers_read_ = false;
    numbers_.clear();
    endResetModel();
}

Row_Texts Row_Model::Take_Rows() {
    beginResetModel();
    // Exchanged with a fresh object, so the model plainly has no rows when the reset ends.
    Row_Texts taken = std::exchange(rows_, Row_Texts());
    numbers_read_ = false;
    numbers_.clear();
    endResetModel();
    return taken;
}

// One notice spans the first to the last changed row: if rows 2 and 7 differ, it covers 2 to 7,
// unchanged rows between them included. No change sends none.
void Row_Model::Update_Rows(const QStringList& rows) {
    if (rows.size() != rows_.Size()) {
        Set_Rows(rows);
        return;
    }
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (!rows_.Holds(row, rows[row])) {
            rows_.Set(row, rows[row]);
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

void Row_Model::Update_Rows(const Row_Texts& rows) {
    if (rows.Size() != rows_.Size()) {
        // The caller keeps its rows, so a copy is moved in; its long texts share their characters
        // with the originals until one is written.
        Set_Rows(Row_Texts(rows));
        return;
    }
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype row = 0; row < rows.Size(); ++row) {
        if (!rows_.Same_Row(row, rows)) {
            rows_.Set_Row_From(row, rows);
            if (numbers_read_) {
                numbers_[static_cast<std::size_t>(row)] = rows.Number_At(row);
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

// The selection points at the model beside it, so model_ has to be declared first: it is then
// built before selection_ and destroyed after it.
Value_List::Value_List() : selection_(&model_) {}

int Value_List::Count() const {
    return model_.rowCount();
}

bool Value_List::Has_Row(int row) const {
    return row >= 0 && row < Count();
}

QString Value_List::Row(int row) const {
    return model_.Row(row);
}

void Value_List::Set_Row(int row, const QString& text) {
    // Counted even when the row does not exist or the text stays the same, so a higher count means
    // that rows may have changed, not that they did.
    ++writes_;
    // With nobody to tell, or no such row, the text before is not fetched.
    if ((!observer_ && log_ == nullptr) || !Has_Row(row)) {
        model_.Set_Row(row, text);
        return;
    }
    const QString before = model_.Row(row);
    model_.Set_Row(row, text);
    // The log takes real changes only, while the observer below hears of every write to an
    // existing row. The log comes first, so an observer that looks at it finds this write there.
    if (log_ != nullptr && before != text) {
        log_->push_back({row, before, text});
    }
    if (observer_) {
        observer_(row, before, text);
    }
}

void Value_List::Set_Write_Observer(Row_Write_Observer observer) {
    observer_ = std::move(observer);
}

void Value_List::Set_Rows(const QStringList& rows) {
    ++writes_;
    model_.Set_Rows(rows);
}

void Value_List::Set_Rows(Row_Texts rows) {
    ++writes_;
    model_.Set_Rows(std::move(rows));
}

void Value_List::Update_Rows(const QStringList& rows) {
    ++writes_;
    model_.Update_Rows(rows);
}

void Value_List::Update_Rows(const Row_Texts& rows) {
    ++writes_;
    model_.Update_Rows(rows);
}

void Value_List::Clear() {
    ++writes_;
    model_.Set_Rows(Row_Texts());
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
    // From the selection's ranges: the history asks twice a step, and
    // making an index of every selected row costs several times as much.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection_.selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    // Ranges need not come in row order: selecting row 5 and then row 2 may give 5 before 2.
    // Sorting first also brings equal rows together, as unique needs.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Neighbouring rows are joined into ranges: {1, 2, 3, 7} becomes 1 to 3 and 7 to 7. This relies on
// the ascending order.
void Value_List::Set_Selected_Rows(const std::vector<int>& rows) {
    QItemSelection wanted;
    size_t k = 0;
    while (k < rows.size()) {
        size_t end = k + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
            ++end;
        }
        if (Has_Row(rows[k]) && Has_Row(rows[end - 1])) {
            wanted.select(model_.index(rows[k]), model_.index(rows[end - 1]));
        }
        k = end;
    }
    // Clearing and selecting in one call replaces the old selection in a single step; with no rows
    // wanted it just clears it.
    selection_.select(wanted, QItemSelectionModel::ClearAndSelect);
}
