#pragma once

#include <QAbstractScrollArea>
#include <QCache>
#include <QColor>
#include <QHashFunctions>
#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

class QTextLayout;

// A program's text, read-only, one line a row of one height, with the line
// numbers in a margin on the left. One line can be lit with a colour; a
// step moves the light by repainting the two rows involved, each from a
// kept image of the line, and bringing a line into view is one scroll bar
// value whatever the line count. Text is selected with the mouse or with
// Shift and the cursor keys (Ctrl+A: all); Ctrl+C copies the selection, or
// the whole program when nothing is selected.
//
// A place in the text is a line and a column (a UTF-16 index into the
// line); an offset counts the characters before a place, each line ending
// in one '\n' but the last, as a screen reader counts them.
class Program_Text_View : public QAbstractScrollArea {
public:
    struct Place {
        int line = 0;
        int column = 0;
        auto operator<=>(const Place&) const = default;
    };

    explicit Program_Text_View(QWidget* parent);
    ~Program_Text_View() override;

    // Shows these lines, from the top and with nothing selected; the same
    // lines again change nothing.
    void Set_Lines(const QStringList& lines);
    const QStringList& Lines() const { return lines_; }
    // The lines joined by '\n', without a last one.
    QString Text() const;

    // Copies the selection, or the whole program when nothing is selected.
    void Copy();
    // Lights line k (-1: none) and scrolls it into view: a line out of view
    // comes to the middle, so the lines around it show too.
    void Light_Line(int line, const QColor& colour);
    int Lit_Line() const { return lit_line_; }
    QColor Lit_Colour() const { return lit_colour_; }
    // Where line k is in the viewport; empty for no line.
    QRect Line_Rect(int line) const;
    // The view's text size, in points.
    void Set_Points(double points);
    double Points() const { return font().pointSizeF(); }

    // The selection runs from the anchor to the cursor; none when they meet.
    Place Cursor() const { return cursor_; }
    bool Has_Selection() const { return anchor_ != cursor_; }
    QString Selected_Text() const;
    // The text from one place to another, lines joined by '\n'.
    QString Text_Between(Place from, Place to) const;
    // Selects from `anchor` to `cursor` (clamped into the text) and brings
    // the cursor into view.
    void Select(Place anchor, Place cursor);
    std::pair<int, int> Selection_Offsets() const;
    int Offset_Of(Place place) const;
    Place Place_Of(int offset) const;
    int Character_Count() const;
    // The place nearest a point of the viewport.
    Place Place_At(QPoint point) const;
    // A character's box in the viewport.
    QRect Character_Rect(Place place) const;
    // Scrolls as little as brings line k into view.
    void Show_Line(int line);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class Line_Number_Margin;
    void Measure_Font();
    void Measure_Lines();
    void Lay_Out_Scroll_Bars();
    int Margin_Width() const;
    int Shown_Lines() const;
    int Line_Top(int line) const;
    int Text_Left() const;
    std::unique_ptr<QTextLayout> Layout_Of(int line) const;
    void Place_Margin();
    // The lines a region touches, each once, in order.
    std::vector<int> Lines_In(const QRegion& region) const;
    void Paint_Background(QPainter& painter, QWidget* widget, const QColor& colour);
    void Paint_Margin(QPaintEvent* event);
    void Paint_Selected_Line(QPainter& painter, int line, QPoint at, int width);
    // A line as painted, band included, drawn once and then kept: a step
    // repaints two lines, and the same lines come back run after run.
    const QImage& Line_Image(int line, int width);
    const QImage& Number_Image(int line, int width);
    void Move_Cursor(Place place, bool extend);
    void Update_Lines(int first, int last);
    Place Clamped(Place place) const;

    QWidget* margin_;
    QStringList lines_;
    std::vector<int> line_starts_;  // the offset of each line's first character
    int line_height_ = 1;
    int ascent_ = 0;
    int text_width_ = 0;  // the longest line's
    // A kept line is known by its text and its band; every kept image was
    // drawn for one frame (width, where the text starts, line height, pixel
    // ratio), and a new frame lets them all go.
    struct Line_Key {
        QString text;
        bool lit = false;
        QRgb band = 0;
        bool operator==(const Line_Key&) const = default;
        friend size_t qHash(const Line_Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.lit, key.band);
        }
    };
    struct Image_Frame {
        int width = 0;
        int left = 0;
        int height = 0;
        qreal ratio = 0;
        bool operator==(const Image_Frame&) const = default;
    };
    QCache<Line_Key, QImage> line_images_{512};
    QCache<int, QImage> number_images_{512};
    Image_Frame line_frame_;
    Image_Frame number_frame_;
    int lit_line_ = -1;
    QColor lit_colour_;
    Place anchor_;
    Place cursor_;
};
