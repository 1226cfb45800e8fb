#pragma once

#include "pass_cells.h"
#include "word_text.h"

#include <QAbstractScrollArea>
#include <QRegion>
#include <QStringList>

#include <cstdint>
#include <vector>

class QPainter;
class Run_Control;

// The learning view's record of the passes as a table: a header row with
// the columns' titles, one row a pass, the total last, grid lines between
// the cells and the 配列 column reaching to the right edge. The view draws
// it itself, from kept word images: a step repaints only the cells whose
// text changed, and only the rows in view are ever read, so a record of
// 32,767 passes scrolls as one of three. The scroll bar, the wheel and,
// with the focus, the arrow keys, Page Up/Down, Home and End scroll it. A
// screen reader reads it as a table of cells under their column headers.
class Pass_Table_View : public QAbstractScrollArea {
public:
    Pass_Table_View(const Run_Control& control, QWidget* parent);
    ~Pass_Table_View() override;

    // Brings the table to the step shown.
    void Show_Run();
    const Pass_Cells& Cells() const { return cells_; }
    QString Header_Text(int column) const { return headers_.value(column); }
    // Row heights and column widths at the size shown, `percent` of their
    // own; the text takes the view's font.
    void Set_Zoom(int percent);
    int Row_Height() const { return row_height_; }

    // The first row in view, and how many rows fit whole.
    std::int64_t First_Row() const;
    int Shown_Rows() const;
    // Where a cell is in the viewport, its grid lines left out; empty for
    // a cell that does not exist.
    QRect Cell_Rect(std::int64_t row, int column) const;
    // Where the header of a column is, in the view.
    QRect Header_Rect(int column) const;
    // The region of the viewport painted again for the run since the last
    // call (cells, rows, everything); for tests and benches.
    QRegion Take_Repainted();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class Pass_Table_Header;
    void Measure();
    void Lay_Out();
    int Column_Left(int column) const;
    int Column_Width(int column) const;
    int Columns_Width() const;
    int Row_Top(std::int64_t row) const;
    // Whether a rectangle of the viewport lies inside one cell, off its
    // grid lines.
    bool Inside_One_Cell(const QRect& part) const;
    // One rectangle of a paint's region, clipped to it.
    void Paint_Part(QPainter& painter, const QRect& part);
    // Asks for the cells of these rows, their grid lines included, to be
    // painted again where they are in view.
    void Update_Rows(std::int64_t first, std::int64_t last);
    void Update_Part(const QRect& part);
    void Paint_Header(QPainter& painter);
    void Follow_Look();
    // The cell's text as last laid out: a new text paints again only the
    // words that changed.
    struct Shown_Cell {
        std::int64_t row = 0;
        int column = 0;
        QString text;
        QRect rect;
        Word_Images::Line line;
    };
    // A cell's text laid out as it is drawn in the cell at `cell`; with
    // `before`, the cell as shown until now, the words that stay are not
    // looked up again.
    Word_Images::Line Line_Of(const QRect& cell, const QString& text,
                              const Shown_Cell* before = nullptr);
    Shown_Cell* Shown(std::int64_t row, int column);
    void Keep_Shown(Shown_Cell cell);
    void Tell_Screen_Reader(const Pass_Cells::Change& change);

    const Run_Control& control_;
    Pass_Cells cells_;
    QWidget* header_;
    QStringList headers_;
    int percent_ = 100;
    int base_row_height_ = 30;
    int base_column_width_ = 100;
    int row_height_ = 30;
    int column_width_ = 100;
    int header_height_ = 0;
    int text_margin_ = 3;
    QRegion repainted_;
    Word_Images words_;
    // Of the last rows, the only ones a step changes.
    std::vector<Shown_Cell> shown_;
};
