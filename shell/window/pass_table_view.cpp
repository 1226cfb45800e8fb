/*
 * Draws a table of passes in a scroll area, with the header as a separate widget above the
 * viewport. Show_Run asks cells_ what changed, lays each changed cell out as words and requests
 * painting for just the words that differ from those kept in shown_. paintEvent later draws the
 * requested parts, reusing the kept lines where they still fit. The vertical scroll bar counts
 * rows and the horizontal one pixels, and the geometry functions turn both into viewport
 * positions. The accessible classes present the same cells to a screen reader, and
 * Tell_Screen_Reader sends them the changes.
 */
#include "pass_table_view.h"

#include "accessible.h"
#include "layout.h"
#include "run_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include <algorithm>
#include <map>
#include <utility>

// The header row above the cells: the columns' titles, drawn as the style
// draws a table's header. It moves sideways with the cells and stays when
// they scroll.
class Pass_Table_Header : public QWidget {
public:
    explicit Pass_Table_Header(Pass_Table_View* view) : QWidget(view), view_(view) {
        // Qt does not clear the widget before painting. The last column stretches to the right
        // edge, so the sections span the full width.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        view_->Paint_Header(painter);
    }

private:
    // The parent view, which holds the column geometry and the titles that Paint_Header draws.
    Pass_Table_View* view_;
};

namespace {

// A cell of the table for a screen reader, or for row -1 a column's header.
class Pass_Cell_Accessible : public Widget_Part_Accessible, public QAccessibleTableCellInterface {
public:
    Pass_Cell_Accessible(Pass_Table_View* view, std::int64_t row, int column)
        : Widget_Part_Accessible(view), view_(view), row_(row), column_(column) {}

    // Row -1 passes, being a header. A cell object can outlast its row when the table shrinks, so
    // the row count is asked each time.
    bool isValid() const override {
        return view_ != nullptr && row_ < view_->Cells().Rows() && column_ >= 0 &&
               column_ < Pass_Cells::Columns;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return row_ < 0 ? view_->Header_Text(column_) : view_->Cells().Text(row_, column_);
    }
    // Header_Rect is in the view's coordinates and Cell_Rect in the viewport's, so each is mapped
    // to the screen through its own widget.
    QRect rect() const override {
        if (row_ < 0) {
            return view_->Header_Rect(column_).translated(view_->mapToGlobal(QPoint()));
        }
        const QRect cell = view_->Cell_Rect(row_, column_);
        return cell.translated(view_->viewport()->mapToGlobal(QPoint()));
    }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // Cell_Rect is empty for row -1, so the row test keeps a header from being marked as off
        // screen.
        const QRect place = view_->Cell_Rect(row_, column_);
        if (row_ >= 0 && !view_->viewport()->rect().intersects(place)) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
    // The class has two bases, so the pointer must be cast to the table cell interface before it
    // becomes void*; a plain this could point at the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return static_cast<int>(row_); }
    QAccessibleInterface* table() const override { return parent(); }

    std::int64_t Row() const { return row_; }
    int Column() const { return column_; }

private:
    Pass_Table_View* view_;
    std::int64_t row_;
    int column_;
};

// The table for a screen reader: the column headers, then the cells row by
// row, each made when first asked for and kept while its row exists.
class Pass_Table_Accessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Pass_Table_Accessible(Pass_Table_View* view)
        : QAccessibleWidget(view, QAccessible::Table) {}
    // From row -1, so that the header cells are deleted too.
    ~Pass_Table_Accessible() override { Forget_Rows_From(-1); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // One extra row for the headers, which come first. With five columns, say, child 7 is row 7 /
    // 5 - 1 = 0, column 7 % 5 = 2, and indexOfChild turns that back into (0 + 1) * 5 + 2 = 7.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return Cell(index / columnCount() - 1, index % columnCount());
    }
    // Searches only the cells made so far; an interface that Cell has not handed out gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [place, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return static_cast<int>((place.first + 1) * columnCount() + place.second);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = View()->viewport()->mapFromGlobal(QPoint(x, y));
        // The header lies outside the viewport, so a point on it gives no child here.
        if (!View()->viewport()->rect().contains(at)) {
            return nullptr;
        }
        const std::int64_t row = View()->First_Row() + at.y() / View()->Row_Height();
        for (int column = 0; column < columnCount(); ++column) {
            // Cell_Rect leaves out the grid line at the right and bottom; adding one pixel to each
            // lets a point on the line belong to its cell.
            const QRect cell = View()->Cell_Rect(row, column).adjusted(0, 0, 1, 1);
            if (cell.contains(at)) {
                return Cell(row, column);
            }
        }
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Header cells are not reachable by row number here; they come from child() and
        // columnHeaderCells().
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        return Cell(row, column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return View()->Header_Text(column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Pass_Cells::Columns; }
    int rowCount() const override { return static_cast<int>(View()->Cells().Rows()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Qt calls this while it delivers the events sent by Tell_Screen_Reader. A reset keeps the
    // headers, whose text is read from the view when asked for. Rows come and go at the end, so an
    // insertion leaves the kept cells at their places.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset) {
            Forget_Rows_From(0);
        } else if (event->modelChangeType() == QAccessibleTableModelChangeEvent::RowsRemoved) {
            Forget_Rows_From(event->firstRow());
        }
    }

    // Row -1: a column's header.
    QAccessibleInterface* Cell(std::int64_t row, int column) const {
        auto at = cells_.find({row, column});
        if (at == cells_.end()) {
            auto* cell = new Pass_Cell_Accessible(View(), row, column);
            at =
                cells_
                    .emplace(std::pair{row, column}, QAccessible::registerAccessibleInterface(cell))
                    .first;
        }
        return QAccessible::accessibleInterface(at->second);
    }

private:
    Pass_Table_View* View() const { return static_cast<Pass_Table_View*>(widget()); }
    void Forget_Rows_From(std::int64_t row) {
        // The map is ordered by row and then column, so everything from the first column of this
        // row to the end is what must go. erase returns the next entry, which keeps the loop
        // valid.
        for (auto at = cells_.lower_bound({row, 0}); at != cells_.end();) {
            QAccessible::deleteAccessibleInterface(at->second);
            at = cells_.erase(at);
        }
    }

    // Mutable because the const queries of the interface make cells on demand.
    mutable std::map<std::pair<std::int64_t, int>, QAccessible::Id> cells_;
};

// Defined here because it needs the complete table class. The parent of a cell is taken to be a
// Pass_Table_Accessible.
QList<QAccessibleInterface*> Pass_Cell_Accessible::columnHeaderCells() const {
    auto* table = static_cast<Pass_Table_Accessible*>(parent());
    return {table->Cell(-1, column_)};
}

// Qt offers each installed factory the objects it needs an interface for; null leaves the object
// to the others.
QAccessibleInterface* Pass_Table_Factory(const QString&, QObject* object) {
    if (object != nullptr && object->isWidgetType()) {
        if (auto* view = dynamic_cast<Pass_Table_View*>(object)) {
            return new Pass_Table_Accessible(view);
        }
    }
    return nullptr;
}

}  // namespace

Pass_Table_View::Pass_Table_View(const Run_Control& control, QWidget* parent)
    : QAbstractScrollArea(parent),
      control_(control),
      cells_(control),
      header_(new Pass_Table_Header(this)) {
    // A function-local static, so the factory is installed once per process however many views are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(Pass_Table_Factory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Pass_Table"));
    setFocusPolicy(Qt::StrongFocus);
    // The cells and the ground around them cover the viewport.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A table's sizes as the application's style gives them at 100 %.
    const QStyle* style = QApplication::style();
    base_row_height_ = style->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical);
    base_column_width_ = style->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeHorizontal);
    row_height_ = base_row_height_;
    column_width_ = base_column_width_;
    // The titles must be known before Measure, which sizes the header by them, and Lay_Out in turn
    // needs the header's height.
    for (int column = 0; column < Pass_Cells::Columns; ++column) {
        headers_.append(cells_.Header(column));
    }
    Measure();
    Lay_Out();
}

Pass_Table_View::~Pass_Table_View() = default;

void Pass_Table_View::Measure() {
    // The space the style keeps beside an item's text, so words start where they would in an
    // ordinary table.
    text_margin_ = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    header_height_ = 0;
    for (int column = 0; column < Pass_Cells::Columns; ++column) {
        QStyleOptionHeader option;
        option.initFrom(header_);
        option.text = headers_.value(column);
        option.section = column;
        option.orientation = Qt::Horizontal;
        // The tallest title decides, so that no column's title is cut.
        header_height_ = std::max(header_height_, style()
                                                      ->sizeFromContents(QStyle::CT_HeaderSection,
                                                                         &option, QSize(), header_)
                                                      .height());
    }
}

// Call this after a change of the row count, the sizes or the header's height. Changing a range
// can show or hide a scroll bar and so resize the viewport, which leads back here through
// viewportEvent.
void Pass_Table_View::Lay_Out() {
    // First, because it moves and resizes the viewport, whose size the lines below read.
    setViewportMargins(0, header_height_, 0, 0);
    const QRect area = contentsRect();
    header_->setGeometry(area.left(), area.top(), viewport()->width(), header_height_);
    const int shown = Shown_Rows();
    QScrollBar* vertical = verticalScrollBar();
    // The greatest value puts the last row at the bottom: 30 rows with 12 shown give 18, so rows
    // 18 to 29 are seen. When they all fit, the range is 0 to 0.
    vertical->setRange(0, static_cast<int>(std::max<std::int64_t>(0, cells_.Rows() - shown)));
    vertical->setPageStep(shown);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setRange(0, std::max(0, Columns_Width() - width));
    horizontal->setPageStep(width);
    horizontal->setSingleStep(std::max(1, column_width_ / 5));
}

void Pass_Table_View::Set_Zoom(int percent) {
    if (percent == percent_) {
        return;
    }
    percent_ = percent;
    // Computed from the sizes at 100 %, not from the present ones, so rounding does not add up
    // over several zooms. The least of 1 matters because other functions divide by row_height_.
    row_height_ = std::max(1, Twips_To_Pixels(base_row_height_ * 15, percent));
    column_width_ = std::max(1, Twips_To_Pixels(base_column_width_ * 15, percent));
    Lay_Out();
    viewport()->update();
    header_->update();
}

std::int64_t Pass_Table_View::First_Row() const {
    return verticalScrollBar()->value();
}

// Counts whole rows: a viewport 250 pixels high with rows of 24 gives 10, and the 10 pixels left
// over show part of an eleventh. At least 1, even in a viewport lower than a row.
int Pass_Table_View::Shown_Rows() const {
    return std::max(1, viewport()->height() / row_height_);
}

int Pass_Table_View::Column_Width(int column) const {
    if (column < Pass_Cells::Columns - 1) {
        return column_width_;
    }
    // The last column reaches to the right edge.
    return std::max(column_width_, viewport()->width() - (Pass_Cells::Columns - 1) * column_width_);
}

int Pass_Table_View::Column_Left(int column) const {
    return column * column_width_ - horizontalScrollBar()->value();
}

int Pass_Table_View::Columns_Width() const {
    return (Pass_Cells::Columns - 1) * column_width_ + Column_Width(Pass_Cells::Columns - 1);
}

// Relative to the viewport, so a row scrolled off above has a negative top.
int Pass_Table_View::Row_Top(std::int64_t row) const {
    return static_cast<int>(row - First_Row()) * row_height_;
}

QRect Pass_Table_View::Cell_Rect(std::int64_t row, int column) const {
    // A place outside the table gives an empty rectangle, which intersects nothing; callers use
    // this instead of checking first.
    if (row < 0 || row >= cells_.Rows() || column < 0 || column >= Pass_Cells::Columns) {
        return {};
    }
    // The grid lines of a cell are its last column and row of pixels.
    return QRect(Column_Left(column), Row_Top(row), Column_Width(column) - 1, row_height_ - 1);
}

// Tells Paint_Part whether it can leave out the grid. With rows of 24 and a row top of 48, the
// cell covers pixels 48 to 70 and its line is at 71, so a part may reach down to 70.
bool Pass_Table_View::Inside_One_Cell(const QRect& part) const {
    const std::int64_t row = First_Row() + std::max(0, part.top()) / row_height_;
    const int top = Row_Top(row);
    if (part.top() < top || part.bottom() > top + row_height_ - 2) {
        return false;
    }
    for (int column = 0; column < Pass_Cells::Columns; ++column) {
        const int left = Column_Left(column);
        if (part.left() >= left && part.right() <= left + Column_Width(column) - 2) {
            return true;
        }
    }
    return false;
}

// In the view's coordinates, unlike Cell_Rect, because the header is a sibling of the viewport.
QRect Pass_Table_View::Header_Rect(int column) const {
    if (column < 0 || column >= Pass_Cells::Columns) {
        return {};
    }
    return QRect(Column_Left(column), 0, Column_Width(column), header_height_)
        .translated(header_->pos());
}

QRegion Pass_Table_View::Take_Repainted() {
    return std::exchange(repainted_, QRegion());
}

// Requests painting and records the same area for Take_Repainted. The full updates after a scroll,
// a zoom or a change of look do not pass through here and are not recorded.
void Pass_Table_View::Update_Part(const QRect& part) {
    const QRect shown = part & viewport()->rect();
    if (!shown.isEmpty()) {
        viewport()->update(shown);
        repainted_ += shown;
    }
}

// Both ends are included. The row after the whole ones is taken in too, as part of it may show:
// with first row 10 and 12 shown, rows 10 to 22 can be updated.
void Pass_Table_View::Update_Rows(std::int64_t first, std::int64_t last) {
    const std::int64_t from = std::max(first, First_Row());
    const std::int64_t to = std::min<std::int64_t>(last, First_Row() + Shown_Rows());
    if (from > to) {
        return;
    }
    Update_Part(QRect(0, Row_Top(from), viewport()->width(), Row_Top(to + 1) - Row_Top(from)));
}

// Brings the table up to date after a change of the run. A reset draws everything anew; otherwise
// the added or removed rows and the changed cells are handled apart.
void Pass_Table_View::Show_Run() {
    const Pass_Cells::Change change = cells_.Follow();
    const std::int64_t rows = cells_.Rows();
    if (change.reset) {
        // The kept words belong to the former contents and must not be compared with the new ones.
        shown_.clear();
        QStringList headers;
        for (int column = 0; column < Pass_Cells::Columns; ++column) {
            headers.append(cells_.Header(column));
        }
        // Measuring goes through the style for each column, so it is done only when a title really
        // changed.
        if (headers != headers_) {
            headers_ = headers;
            Measure();
            header_->update();
        }
        Lay_Out();
        Update_Part(viewport()->rect());
    } else {
        if (rows != change.rows_before) {
            // Rows added or taken away at the end: they and the area below.
            Lay_Out();
            // Going from 8 rows to 10 paints rows 8 and 9. Going from 10 to 8 paints the same two
            // places, now as bare ground.
            Update_Rows(std::min(rows, change.rows_before), std::max(rows, change.rows_before) - 1);
        }
        if (!change.cells.empty()) {
            // The lines below are laid out with the current font and colours, so these must be set
            // first.
            Follow_Look();
        }
        for (const Pass_Cells::Cell& cell : change.cells) {
            const QRect rect = Cell_Rect(cell.row, cell.column);
            // A cell out of view is skipped and what shown_ holds for it can become out of date,
            // which is why Paint_Part compares the text as well.
            if (!rect.intersects(viewport()->rect())) {
                continue;
            }
            // Only the words that changed or moved, when the words before
            // are known; else the whole cell.
            Shown_Cell now{cell.row, cell.column, cells_.Text(cell.row, cell.column), rect, {}};
            const Shown_Cell* before = Shown(cell.row, cell.column);
            now.line = Line_Of(rect, now.text, before);
            // Words can be compared only if the cell has not moved and the images of the old line
            // are still held.
            if (before == nullptr || before->rect != rect || !words_.Holds(before->line.laid_out)) {
                Update_Part(rect);
            } else {
                const std::vector<Word_Images::Placed>& old_words = before->line.laid_out.words;
                const std::vector<Word_Images::Placed>& new_words = now.line.laid_out.words;
                QRect changed;
                // Runs to the longer of the two lines, so words that disappeared or were added
                // count as changed.
                for (size_t k = 0; k < std::max(old_words.size(), new_words.size()); ++k) {
                    const Word_Images::Placed* old_word =
                        k < old_words.size() ? &old_words[k] : nullptr;
                    const Word_Images::Placed* new_word =
                        k < new_words.size() ? &new_words[k] : nullptr;
                    // The same image at the same place needs no painting. If just the second word
                    // differs, the old and new places of that word are joined and the rest of the
                    // cell is left alone.
                    if (old_word != nullptr && new_word != nullptr &&
                        old_word->kept == new_word->kept &&
                        old_word->at + before->line.origin == new_word->at + now.line.origin) {
                        continue;
                    }
                    if (old_word != nullptr) {
                        changed |= old_word->Image_Rect(before->line.origin);
                    }
                    if (new_word != nullptr) {
                        changed |= new_word->Image_Rect(now.line.origin);
                    }
                }
                // Cut to the cell, so the grid lines stay out of the part. If no word changed the
                // rectangle is empty and Update_Part does nothing.
                Update_Part(changed & rect);
            }
            // After the comparison, because before points into shown_ and this call overwrites the
            // entry or may move the whole vector.
            Keep_Shown(std::move(now));
        }
    }
    // Only the last rows change from step to step.
    std::erase_if(
        shown_, [rows](const Shown_Cell& cell) { return cell.row >= rows || cell.row < rows - 3; });
    if (QAccessible::isActive()) {
        Tell_Screen_Reader(change);
    }
}

void Pass_Table_View::Tell_Screen_Reader(const Pass_Cells::Change& change) {
    using Event = QAccessibleTableModelChangeEvent;
    const std::int64_t rows = cells_.Rows();
    // A reset stands for the whole table, so no events for single rows or cells follow it.
    if (change.reset) {
        Event event(this, Event::ModelReset);
        QAccessible::updateAccessibility(&event);
        return;
    }
    // Sent before the cell changes, so the listener knows the new row count when it hears of a
    // cell. From 8 rows to 10 this reports rows 8 to 9 inserted; from 10 to 8, the same rows
    // removed.
    if (rows != change.rows_before) {
        Event event(this, rows > change.rows_before ? Event::RowsInserted : Event::RowsRemoved);
        event.setFirstRow(static_cast<int>(std::min(rows, change.rows_before)));
        event.setLastRow(static_cast<int>(std::max(rows, change.rows_before) - 1));
        QAccessible::updateAccessibility(&event);
    }
    for (const Pass_Cells::Cell& cell : change.cells) {
        Event event(this, Event::DataChanged);
        event.setFirstRow(static_cast<int>(cell.row));
        event.setLastRow(static_cast<int>(cell.row));
        event.setFirstColumn(cell.column);
        event.setLastColumn(cell.column);
        QAccessible::updateAccessibility(&event);
    }
}

void Pass_Table_View::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRegion& region = event->region();
    Follow_Look();
    // Each rectangle of the region apart, under a clip of that rectangle:
    // a step's region is a cell or two in different rows, and through a
    // clip of several rectangles the ground is filled and the words copied
    // pixel run by pixel run, many times slower than whole.
    for (const QRect& part : region) {
        // A single rectangle is already the clip that Qt sets for the paint event.
        if (region.rectCount() > 1) {
            painter.setClipRect(part);
        }
        Paint_Part(painter, part);
    }
}

void Pass_Table_View::Paint_Part(QPainter& painter, const QRect& part) {
    // The viewport is opaque to Qt and is not cleared beforehand, so old words are covered here.
    painter.fillRect(part, palette().color(QPalette::Base));
    const std::int64_t first = First_Row();
    // With rows of 24 and first row 10, a part from y = 30 to y = 70 touches rows 10 + 1 = 11 to
    // 10 + 2 = 12. The last row of the table limits the lower end.
    const std::int64_t top = first + std::max(0, part.top()) / row_height_;
    const std::int64_t bottom = std::min(cells_.Rows() - 1, first + part.bottom() / row_height_);
    // The part lies below the last row, or the table has no rows: the ground is enough.
    if (top > bottom) {
        return;
    }
    // A line of text taller than a cell stays inside it.
    const bool clip = words_.Line_Height() + 2 * Word_Images::Pad > row_height_ - 1;
    for (std::int64_t row = top; row <= bottom; ++row) {
        for (int column = 0; column < Pass_Cells::Columns; ++column) {
            const QRect cell = Cell_Rect(row, column);
            if (!part.intersects(cell)) {
                continue;
            }
            const QString text = cells_.Text(row, column);
            if (text.isEmpty()) {
                continue;
            }
            const Shown_Cell* shown = Shown(row, column);
            // A kept line is drawn again only for the same rectangle and text, and while its
            // images exist. Scrolling, for one, changes the rectangle.
            const bool kept = shown != nullptr && shown->rect == cell && shown->text == text &&
                              words_.Holds(shown->line.laid_out);
            const Word_Images::Line line = kept ? shown->line : Line_Of(cell, text);
            if (clip) {
                painter.save();
                // Intersected, so that a clip set by paintEvent stays in force; restore below
                // brings it back for the next cell.
                painter.setClipRect(cell, Qt::IntersectClip);
            }
            // The words the part reaches.
            for (const Word_Images::Placed& word : line.laid_out.words) {
                const QRect place = word.Image_Rect(line.origin);
                if (part.intersects(place)) {
                    // drawn_at is the image's own offset from the place of its word.
                    painter.drawImage(place.topLeft() + word.Image().drawn_at, word.Image().image);
                }
            }
            if (clip) {
                painter.restore();
            }
            // Remembers lines that Show_Run may compare with at the next step. The three rows
            // match what Show_Run keeps: of 10 rows, 7 to 9.
            if (!kept && row >= cells_.Rows() - 3) {
                Keep_Shown({row, column, text, cell, line});
            }
        }
    }
    // After a step the parts are the changed cells, their grid lines left
    // out: the grid is drawn only where a part reaches it, a line under
    // each row and right of each column, as far as the rows reach.
    if (Inside_One_Cell(part)) {
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    // The style gives the colour as an int whose bits are a QRgb.
    const QColor grid = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const int left = std::max(Column_Left(0), part.left());
    const int right = std::min(Column_Left(0) + Columns_Width() - 1, part.right());
    for (std::int64_t row = top; row <= bottom && left <= right; ++row) {
        // The line is the last pixel row of its table row, just below what Cell_Rect covers.
        painter.fillRect(QRect(QPoint(left, Row_Top(row) + row_height_ - 1),
                               QPoint(right, Row_Top(row) + row_height_ - 1)),
                         grid);
    }
    // The vertical lines run from the first to the last row touched, so the ground below the table
    // has none.
    const int y = std::max(Row_Top(top), part.top());
    const int y_end = std::min(Row_Top(bottom + 1) - 1, part.bottom());
    for (int column = 0; column < Pass_Cells::Columns && y <= y_end; ++column) {
        const int x = Column_Left(column) + Column_Width(column) - 1;
        if (x >= part.left() && x <= part.right()) {
            painter.fillRect(QRect(QPoint(x, y), QPoint(x, y_end)), grid);
        }
    }
}

// Must run before words are laid out or drawn, since their images depend on the font, both colours
// and the screen's pixel ratio.
void Pass_Table_View::Follow_Look() {
    words_.Set_Look(font(), palette().color(QPalette::Text), palette().color(QPalette::Base),
                    devicePixelRatioF());
}

Word_Images::Line Pass_Table_View::Line_Of(const QRect& cell, const QString& text,
                                           const Shown_Cell* before) {
    // The margins narrow the line only sideways; text too long for it is cut with an ellipsis at
    // the right.
    const QRect line = cell.adjusted(text_margin_, 0, -text_margin_, 0);
    // The former line and its text are passed on only for an unchanged rectangle, as its places
    // hold for that width alone.
    const bool alike = before != nullptr && before->rect == cell;
    return words_.Lay_Out_Line(line, Qt::AlignLeft | Qt::AlignVCenter, Qt::ElideRight, text,
                               alike ? &before->line : nullptr,
                               alike ? QStringView(before->text) : QStringView());
}

// A plain search is enough, as shown_ is kept to a few rows. The pointer holds only until shown_
// is next changed.
Pass_Table_View::Shown_Cell* Pass_Table_View::Shown(std::int64_t row, int column) {
    for (Shown_Cell& cell : shown_) {
        if (cell.row == row && cell.column == column) {
            return &cell;
        }
    }
    return nullptr;
}

// Keeps one entry per cell: an existing one is replaced, so Shown cannot find an older line.
void Pass_Table_View::Keep_Shown(Shown_Cell cell) {
    if (Shown_Cell* kept = Shown(cell.row, cell.column)) {
        *kept = std::move(cell);
    } else {
        shown_.push_back(std::move(cell));
    }
}

void Pass_Table_View::Paint_Header(QPainter& painter) {
    for (int column = 0; column < Pass_Cells::Columns; ++column) {
        QStyleOptionHeader option;
        option.initFrom(header_);
        // Assigned, not added to, so the flags from initFrom are dropped and enabled and active
        // are set again by hand below.
        option.state = QStyle::State_Raised | QStyle::State_Horizontal;
        if (isEnabled()) {
            option.state |= QStyle::State_Enabled;
        }
        if (window()->isActiveWindow()) {
            option.state |= QStyle::State_Active;
        }
        // Relative to the header widget itself, so without the offset that Header_Rect adds.
        option.rect = QRect(Column_Left(column), 0, Column_Width(column), header_height_);
        option.section = column;
        option.text = headers_.value(column);
        option.textAlignment = Qt::AlignCenter;
        option.orientation = Qt::Horizontal;
        // Tells the style where the section stands in the row, since some styles draw the ends
        // differently.
        option.position = column == 0                         ? QStyleOptionHeader::Beginning
                          : column == Pass_Cells::Columns - 1 ? QStyleOptionHeader::End
                                                              : QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &option, &painter, header_);
    }
}

void Pass_Table_View::scrollContentsBy(int dx, int dy) {
    // A sideways move shifts the header as well, so both are painted whole; this also covers a
    // vertical move in the same call.
    if (dx != 0) {
        viewport()->update();
        header_->update();
    } else {
        // dy counts rows and must become pixels: moving from row 5 to row 8 gives -3, which with
        // rows of 24 shifts the picture up by 72. Qt then asks for just the uncovered strip.
        viewport()->scroll(0, dy * row_height_);
    }
}

void Pass_Table_View::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, so Home and End on the number pad work too; with Shift, Ctrl or
    // Alt the key goes to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    }
    if (plain && event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    }
    // The arrows and the page keys scroll.
    QAbstractScrollArea::keyPressEvent(event);
}

void Pass_Table_View::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // A new font or style can change the text margin and the header's height, so both are
            // measured before the layout that uses them.
            Measure();
            Lay_Out();
            [[fallthrough]];
        case QEvent::PaletteChange:
        // The header is drawn differently in an active window, so a change of activation needs a
        // repaint, though no new layout.
        case QEvent::ActivationChange:
        case QEvent::EnabledChange:
            viewport()->update();
            header_->update();
            break;
        default:
            break;
    }
}

void Pass_Table_View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The size decides how many rows fit and how far the last column stretches, hence both scroll
    // ranges.
    Lay_Out();
}

bool Pass_Table_View::viewportEvent(QEvent* event) {
    // A scroll bar shown or hidden changes how many rows fit and how wide
    // the last column is.
    if (event->type() == QEvent::Resize) {
        Lay_Out();
    }
    // The base must still get the event: it passes the viewport's events on to handlers such as
    // paintEvent.
    return QAbstractScrollArea::viewportEvent(event);
}
