/*
 * Draws a read-only program text with a numbered margin, one lit line, a caret and a selection,
 * and answers keys, mouse and screen readers about it. Set_Lines and font changes go through
 * Measure_Lines, which derives line offsets, text width, margin and scroll ranges; Measure_Font
 * must have run first, since the line height divides the viewport. Painting then turns a dirty
 * region into line numbers and copies a kept image for each, drawing afresh only the selected
 * lines. Caret and selection are two clamped places, anchor_ and cursor_, which the input handlers
 * change through Move_Cursor. The vertical bar counts lines and the horizontal bar pixels, and all
 * positions on screen are derived from their values.
 */
#include "program_text_view.h"

#include "fonts.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <QtMath>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

constexpr double Default_Points = 11.0;
constexpr double Smallest_Points = 6.0;
constexpr double Largest_Points = 40.0;
constexpr int Margin_Gap = 6;   // pixels between the numbers and the text
constexpr int Text_Margin = 4;  // pixels above the first line and left of the text
constexpr int Caret_Width = 1;

// Rounds a quotient down, for points above the first line too.
int Floor_Div(int a, int b) {
    // With b = 20, a = -1 gives -(20 / 20) = -1 and a = -21 gives -(40 / 20) = -2. Plain division
    // would give 0 for -1 and so take a point above a line for a point in it. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

// The left margin of a Program_Text_View: each line's number, 1 first.
class Line_Number_Margin : public QWidget {
public:
    explicit Line_Number_Margin(Program_Text_View* view) : QWidget(view), view_(view) {
        setObjectName(QStringLiteral("Line_Numbers"));
        // Every pixel is painted, so nothing beneath is painted first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // The view paints the margin because the numbers depend on its scroll position, font and kept
    // images.
    void paintEvent(QPaintEvent* event) override { view_->Paint_Margin(event); }

private:
    Program_Text_View* view_;
};

// A scroll bar that keeps the image of each place it was drawn at: the
// first step of every run scrolls from the program's top to its body, and
// drawing the bar anew there costs more than the rest of the step. It
// draws its own background, the window's, so nothing beneath it repaints.
// While the pointer is over it, it is drawn as it comes, hovered or
// pressed.
class Kept_Scroll_Bar : public QScrollBar {
public:
    Kept_Scroll_Bar(Qt::Orientation orientation, QWidget* parent)
        : QScrollBar(orientation, parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void changeEvent(QEvent* event) override {
        // The image key holds no style, palette or direction, so images drawn under the old ones
        // would still be found.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::LayoutDirectionChange) {
            images_.clear();
        }
        QScrollBar::changeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (underMouse() || isSliderDown()) {
            // This painter is a temporary that ends with the statement, so the base class can open
            // its own on the same widget in the next one.
            QPainter(this).fillRect(rect(), palette().window());
            QScrollBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        const qreal ratio = devicePixelRatioF();
        // The key names what the drawing depends on and can change without a change event: size,
        // pixel ratio, range, position, page step and state. Anything further that alters the look
        // must join the key or clear the images.
        const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                .arg(width())
                                .arg(height())
                                .arg(ratio)
                                .arg(option.minimum)
                                .arg(option.maximum)
                                .arg(option.sliderPosition)
                                .arg(option.pageStep) +
                            QStringLiteral(" %1").arg(static_cast<int>(option.state));
        const QImage* image = images_.object(key);
        if (image == nullptr) {
            // The image is made in device pixels and told its ratio, so the painter below still
            // works in the widget's own coordinates.
            auto* drawn = new QImage(size() * ratio, QImage::Format_RGB32);
            drawn->setDevicePixelRatio(ratio);
            QPainter painter(drawn);
            painter.fillRect(rect(), palette().window());
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            painter.end();
            images_.insert(key, drawn);
            image = images_.object(key);
        }
        QPainter(this).drawImage(0, 0, *image);
    }

private:
    // Each image is inserted at the default cost of 1, so 16 are kept and the least recently used
    // go first.
    QCache<QString, QImage> images_{16};
};

Program_Text_View::Program_Text_View(QWidget* parent)
    : QAbstractScrollArea(parent), margin_(new Line_Number_Margin(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBar(new Kept_Scroll_Bar(Qt::Vertical, this));
    setHorizontalScrollBar(new Kept_Scroll_Bar(Qt::Horizontal, this));
    viewport()->setCursor(Qt::IBeamCursor);
    // The lines and the background around them cover the viewport.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(Trainer_Font({Face::Fixed, Default_Points}));
    // Measure_Lines ends by laying out the scroll bars, which divides by the line height, so the
    // font is measured first.
    Measure_Font();
    Measure_Lines();
}

Program_Text_View::~Program_Text_View() = default;

void Program_Text_View::Set_Lines(const QStringList& lines) {
    // An equal program leaves the caret, the selection and the scroll position where they are.
    if (lines == lines_) {
        return;
    }
    const bool speaking = QAccessible::isActive();
    // The old text has to be joined before lines_ is replaced, as the update event reports both;
    // without a screen reader neither is built.
    const QString before = speaking ? Text() : QString();
    lines_ = lines;
    // Both places must lie within lines_, so they return to the start before anything reads them
    // against the new lines. The kept line images may stay, since they are found by text and not
    // by line number.
    anchor_ = cursor_ = Place{};
    if (lit_line_ >= lines_.size()) {
        lit_line_ = -1;
    }
    Measure_Lines();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // Asked for outright, because a bar already at 0 reports no scroll and would repaint nothing.
    viewport()->update();
    margin_->update();
    if (speaking) {
        QAccessibleTextUpdateEvent event(this, 0, before, Text());
        QAccessible::updateAccessibility(&event);
    }
}

QString Program_Text_View::Text() const {
    return lines_.join(u'\n');
}

void Program_Text_View::Measure_Font() {
    // One height for every line: the tallest of the faces a line may need,
    // the Latin one and the Japanese one with the block marks.
    QTextLayout sample(QStringLiteral("Dg[｜⎿あ漢]"), font());
    sample.beginLayout();
    const QTextLine line = sample.createLine();
    sample.endLayout();
    // Rounded up so that no glyph row is cut off, and at least 1 because other methods divide by
    // it.
    line_height_ = std::max(1, qCeil(line.height()));
    ascent_ = qRound(line.ascent());
}

void Program_Text_View::Measure_Lines() {
    // A line of ASCII is as wide as its characters' advances together: a
    // program's values are thousands of such lines, and shaping each would
    // cost more than writing them. Any other line is shaped.
    const QFontMetricsF metrics(font());
    std::array<qreal, 128> advances{};
    for (char16_t c = u' '; c < advances.size(); ++c) {
        advances[c] = metrics.horizontalAdvance(QChar(c));
    }
    const auto width_of = [&](const QString& line) {
        qreal width = 0;
        for (const QChar c : line) {
            // One character outside U+0020 to U+007F sends the whole line to the font metrics,
            // whatever was added up so far.
            if (c.unicode() < u' ' || c.unicode() >= advances.size()) {
                return metrics.horizontalAdvance(line);
            }
            width += advances[c.unicode()];
        }
        return width;
    };
    line_starts_.resize(static_cast<std::size_t>(lines_.size()));
    int offset = 0;
    text_width_ = 0;
    for (qsizetype k = 0; k < lines_.size(); ++k) {
        // Offsets count one line break after each line, as Text() joins them: lines of 2, 0 and 3
        // characters start at 0, 3 and 4. Offset_Of, Place_Of and Character_Count rely on these
        // being current.
        line_starts_[static_cast<std::size_t>(k)] = offset;
        offset += static_cast<int>(lines_[k].size()) + 1;
        text_width_ = std::max(text_width_, qCeil(width_of(lines_[k])));
    }
    // The margins change the viewport's size, so they are set before the number margin takes its
    // height and the scroll bars take both its dimensions.
    setViewportMargins(Margin_Width(), 0, 0, 0);
    Place_Margin();
    Lay_Out_Scroll_Bars();
}

void Program_Text_View::Place_Margin() {
    // Beside the viewport only: over a scroll bar, it would repaint that.
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), Margin_Width(), viewport()->height());
}

void Program_Text_View::Lay_Out_Scroll_Bars() {
    const int shown = Shown_Lines();
    QScrollBar* vertical = verticalScrollBar();
    // The last value puts the last line at the bottom: 100 lines with 30 shown give 0 to 70. A
    // program that fits gives 0 to 0.
    vertical->setRange(0, std::max(0, static_cast<int>(lines_.size()) - shown));
    vertical->setPageStep(shown);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    // The range leaves a margin on both sides and room for a caret after the longest line: a text
    // of 500 pixels in a viewport of 300 gives 500 + 8 + 1 - 300 = 209.
    horizontal->setRange(0, std::max(0, text_width_ + 2 * Text_Margin + Caret_Width - width));
    horizontal->setPageStep(width);
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth()) * 2);
}

int Program_Text_View::Margin_Width() const {
    // The widest number is taken as a row of nines, so 120 lines reserve the width of 999 plus a
    // gap on each side. An empty program still reserves one digit.
    const int digits =
        static_cast<int>(QString::number(std::max<qsizetype>(1, lines_.size())).size());
    return fontMetrics().horizontalAdvance(QString(digits, u'9')) + 2 * Margin_Gap;
}

int Program_Text_View::Shown_Lines() const {
    // Counts only whole lines: a height of 304 with lines of 20 gives 300 / 20 = 15. A viewport
    // too low for one line still counts 1, so paging moves and the page step is not zero.
    return std::max(1, (viewport()->height() - Text_Margin) / line_height_);
}

int Program_Text_View::Line_Top(int line) const {
    return Text_Margin + (line - verticalScrollBar()->value()) * line_height_;
}

int Program_Text_View::Text_Left() const {
    return Text_Margin - horizontalScrollBar()->value();
}

QRect Program_Text_View::Line_Rect(int line) const {
    if (line < 0 || line >= lines_.size()) {
        // An empty rectangle makes the update calls do nothing, so callers may pass -1 for no
        // line.
        return {};
    }
    return QRect(0, Line_Top(line), viewport()->width(), line_height_);
}

std::unique_ptr<QTextLayout> Program_Text_View::Layout_Of(int line) const {
    // A line number out of range gives an empty text. The layout starts at x 0, so callers add
    // Text_Left() to reach the viewport and subtract it from a point.
    auto layout = std::make_unique<QTextLayout>(lines_.value(line), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine text_line = layout->createLine();
    if (text_line.isValid()) {
        text_line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

const QImage& Program_Text_View::Number_Image(int line, int width) {
    const Image_Frame frame{width, 0, line_height_, devicePixelRatioF()};
    // The frame holds what all the kept numbers share, so one difference makes every one of them
    // useless. Font and colours are not in it; changeEvent clears the images for those.
    if (frame != number_frame_) {
        number_images_.clear();
        number_frame_ = frame;
    }
    if (const QImage* image = number_images_.object(line)) {
        return *image;
    }
    auto* image = new QImage(QSize(width, line_height_) * frame.ratio, QImage::Format_RGB32);
    image->setDevicePixelRatio(frame.ratio);
    image->fill(palette().color(QPalette::Button));
    QPainter painter(image);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(0, 0, width - Margin_Gap, line_height_, Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line + 1));
    painter.end();
    number_images_.insert(line, image);
    // The cache owns the image, and a later insertion may delete it, so the reference is to be
    // used before the next number is asked for.
    return *number_images_.object(line);
}

const QImage& Program_Text_View::Line_Image(int line, int width) {
    const Image_Frame frame{width, Text_Left(), line_height_, devicePixelRatioF()};
    // The frame includes the left edge of the text, so each sideways scroll position starts with
    // no images.
    if (frame != line_frame_) {
        line_images_.clear();
        line_frame_ = frame;
    }
    const bool lit = line == lit_line_;
    // The text is the key, so equal lines share one image and an image outlives a change of
    // program. The colour counts only for a lit line; a new lit colour leaves the images of the
    // others usable.
    const Line_Key key{lines_[line], lit, lit ? lit_colour_.rgba() : 0};
    if (const QImage* image = line_images_.object(key)) {
        return *image;
    }
    // Opaque, as the viewport is, so it is drawn by copying; and only as
    // wide as the text (and a little for glyphs reaching past their
    // advance): the rest of the row is a plain fill.
    const auto layout = Layout_Of(line);
    const qreal text_width = layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
    // With the text starting at 4 and 100 pixels wide this gives 4 + 100 + 8 = 112. Scrolled
    // sideways by 200, the start is -196 and the sum -88, which becomes 1, since an image needs
    // some width.
    const int drawn = std::clamp(frame.left + qCeil(text_width) + 2 * Text_Margin, 1, width);
    auto* image = new QImage(QSize(drawn, line_height_) * frame.ratio, QImage::Format_RGB32);
    image->setDevicePixelRatio(frame.ratio);
    image->fill(lit ? lit_colour_ : palette().color(QPalette::Base));
    QPainter painter(image);
    painter.setPen(palette().color(QPalette::Text));
    if (layout->lineCount() > 0) {
        // A line's own ascent depends on the faces it uses. Shifting it by the difference from
        // ascent_ puts all lines on one baseline.
        layout->draw(&painter, QPointF(frame.left, ascent_ - layout->lineAt(0).ascent()));
    }
    painter.end();
    line_images_.insert(key, image);
    return *line_images_.object(key);
}

std::vector<int> Program_Text_View::Lines_In(const QRegion& region) const {
    std::vector<int> lines;
    const int top = verticalScrollBar()->value();
    const int count = static_cast<int>(lines_.size());
    for (const QRect& rect : region) {
        const int first = std::max(0, top + Floor_Div(rect.top() - Text_Margin, line_height_));
        const int last =
            std::min(count - 1, top + Floor_Div(rect.bottom() - Text_Margin, line_height_));
        for (int line = first; line <= last; ++line) {
            lines.push_back(line);
        }
    }
    // Rectangles side by side in the region touch the same lines; each line is to be painted once.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void Program_Text_View::Paint_Background(QPainter& painter, QWidget* widget, const QColor& colour) {
    // Above the first line (at the top) and below the last.
    const int above = Line_Top(0);
    if (above > 0) {
        painter.fillRect(QRect(0, 0, widget->width(), above), colour);
    }
    const int below = Line_Top(static_cast<int>(lines_.size()));
    if (below < widget->height()) {
        painter.fillRect(QRect(0, below, widget->width(), widget->height() - below), colour);
    }
}

void Program_Text_View::Paint_Margin(QPaintEvent* event) {
    QPainter painter(margin_);
    const QColor face = palette().color(QPalette::Button);
    Paint_Background(painter, margin_, face);
    const int width = margin_->width();
    // No room for a digit is left beside the gap, so the background alone is painted.
    if (width <= Margin_Gap) {
        painter.fillRect(event->rect(), face);
        return;
    }
    for (const int line : Lines_In(event->region())) {
        painter.drawImage(0, Line_Top(line), Number_Image(line, width));
    }
}

void Program_Text_View::Paint_Selected_Line(QPainter& painter, int line, QPoint at, int width) {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    const int length = static_cast<int>(lines_[line].size());
    const int start = line == from.line ? from.column : 0;
    const int end = line == to.line ? to.column : length;
    // The layout draws glyphs and the selected background only, so the rest of the row has to be
    // filled first.
    painter.fillRect(QRect(0, at.y(), width, line_height_),
                     line == lit_line_ ? lit_colour_ : palette().color(QPalette::Base));
    const auto layout = Layout_Of(line);
    if (layout->lineCount() == 0) {
        return;
    }
    const QTextLine text_line = layout->lineAt(0);
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = end - start;
    range.format.setBackground(palette().brush(QPalette::Highlight));
    range.format.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    layout->draw(&painter, QPointF(at.x(), at.y() + ascent_ - text_line.ascent()), {range});
    if (line < to.line) {
        // The line's end is selected too: a space's width after its text.
        const int x = at.x() + qRound(text_line.cursorToX(length));
        painter.fillRect(QRect(x, at.y(), fontMetrics().horizontalAdvance(u' '), line_height_),
                         palette().color(QPalette::Highlight));
    }
}

void Program_Text_View::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    Paint_Background(painter, viewport(), palette().color(QPalette::Base));
    // Each line of the region is its kept image, reaching from the
    // viewport's left edge to its right; a selected line is drawn as it is.
    const int width = viewport()->width();
    const auto [from, to] = std::minmax(anchor_, cursor_);
    for (const int line : Lines_In(event->region())) {
        const QPoint at(Text_Left(), Line_Top(line));
        if (from != to && line >= from.line && line <= to.line) {
            Paint_Selected_Line(painter, line, at, width);
        } else {
            const QImage& image = Line_Image(line, width);
            painter.drawImage(QPoint(0, at.y()), image);
            // The image's width is in device pixels; dividing by the ratio gives viewport pixels,
            // where the plain fill goes on.
            const int drawn = image.width() / image.devicePixelRatio();
            if (drawn < width) {
                painter.fillRect(QRect(drawn, at.y(), width - drawn, line_height_),
                                 line == lit_line_ ? lit_colour_ : palette().color(QPalette::Base));
            }
        }
        // The caret is painted over the row and is not part of a kept image, so moving it or
        // losing the focus leaves the images valid.
        if (line == cursor_.line && hasFocus()) {
            const auto layout = Layout_Of(line);
            const int x =
                layout->lineCount() > 0 ? qRound(layout->lineAt(0).cursorToX(cursor_.column)) : 0;
            painter.fillRect(QRect(at.x() + x, at.y(), Caret_Width, line_height_),
                             palette().color(QPalette::Text));
        }
    }
}

void Program_Text_View::Light_Line(int line, const QColor& colour) {
    const int left = lit_line_;
    // A line that does not exist puts the light out; the row lit before is still repainted below.
    lit_line_ = line >= 0 && line < lines_.size() ? line : -1;
    lit_colour_ = colour;
    if (lit_line_ >= 0) {
        QScrollBar* bar = verticalScrollBar();
        const int shown = Shown_Lines();
        if (lit_line_ < bar->value() || lit_line_ >= bar->value() + shown) {
            bar->setValue(lit_line_ - shown / 2);
        }
    }
    // Only the two rows repaint (after a scroll, where they are now): a
    // step costs the paint of two lines.
    viewport()->update(Line_Rect(left));
    viewport()->update(Line_Rect(lit_line_));
}

void Program_Text_View::scrollContentsBy(int dx, int dy) {
    if (dx != 0) {
        // A line's image holds the text where it starts, so a sideways
        // scroll draws them anew.
        viewport()->update();
    } else {
        // The bar counts lines, so dy does too: from 10 to 12 it is -2, and with lines of 20 the
        // pixels move up by 40. Only the uncovered strip is then painted.
        viewport()->scroll(0, dy * line_height_);
    }
    if (dy != 0) {
        margin_->scroll(0, dy * line_height_);
    }
}

void Program_Text_View::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The new line height is needed by the scroll ranges that Measure_Lines sets.
        Measure_Font();
        Measure_Lines();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        line_images_.clear();
        number_images_.clear();
        viewport()->update();
        margin_->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

void Program_Text_View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Place_Margin();
    Lay_Out_Scroll_Bars();
}

bool Program_Text_View::viewportEvent(QEvent* event) {
    // A scroll bar shown or hidden changes how many lines fit.
    if (event->type() == QEvent::Resize) {
        Place_Margin();
        Lay_Out_Scroll_Bars();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void Program_Text_View::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The caret shows only with the focus, so its row is painted again here and when the focus
    // leaves.
    Update_Lines(cursor_.line, cursor_.line);
}

void Program_Text_View::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    Update_Lines(cursor_.line, cursor_.line);
}

void Program_Text_View::Set_Points(double points) {
    QFont text_font = font();
    text_font.setPointSizeF(std::clamp(points, Smallest_Points, Largest_Points));
    setFont(text_font);
    // setFont has already measured the new size through changeEvent. Lighting the same line again
    // scrolls it into view if fewer lines now fit.
    Light_Line(lit_line_, lit_colour_);
}

void Program_Text_View::Copy() {
    // Nothing selected: the whole program, as a worksheet wants it.
    QGuiApplication::clipboard()->setText(Has_Selection() ? Selected_Text() : Text() + u'\n');
}

QString Program_Text_View::Selected_Text() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    return Text_Between(from, to);
}

QString Program_Text_View::Text_Between(Place from, Place to) const {
    if (lines_.isEmpty()) {
        return {};
    }
    // The places may come in either order and out of range. minmax refers to the two temporaries,
    // so its result is copied out within this same statement.
    std::tie(from, to) = std::minmax(Clamped(from), Clamped(to));
    if (from.line == to.line) {
        return lines_[from.line].mid(from.column, to.column - from.column);
    }
    QString text = lines_[from.line].mid(from.column);
    for (int line = from.line + 1; line < to.line; ++line) {
        text += u'\n' + lines_[line];
    }
    return text + u'\n' + lines_[to.line].left(to.column);
}

Program_Text_View::Place Program_Text_View::Clamped(Place place) const {
    if (lines_.isEmpty()) {
        return {};
    }
    // The line is limited first, since the column's limit is the length of that line. A column of
    // INT_MAX therefore means the end of the line.
    place.line = std::clamp(place.line, 0, static_cast<int>(lines_.size()) - 1);
    place.column = std::clamp(place.column, 0, static_cast<int>(lines_[place.line].size()));
    return place;
}

void Program_Text_View::Select(Place anchor, Place cursor) {
    anchor_ = Clamped(anchor);
    Move_Cursor(cursor, true);
}

std::pair<int, int> Program_Text_View::Selection_Offsets() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    return {Offset_Of(from), Offset_Of(to)};
}

int Program_Text_View::Offset_Of(Place place) const {
    if (lines_.isEmpty()) {
        return 0;
    }
    place = Clamped(place);
    return line_starts_[static_cast<std::size_t>(place.line)] + place.column;
}

Program_Text_View::Place Program_Text_View::Place_Of(int offset) const {
    if (lines_.isEmpty()) {
        return {};
    }
    const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
    const int line = std::max(0, static_cast<int>(after - line_starts_.begin()) - 1);
    return Clamped({line, offset - line_starts_[static_cast<std::size_t>(line)]});
}

int Program_Text_View::Character_Count() const {
    // The breaks between lines count, but none follows the last line, which matches the length of
    // Text().
    return lines_.isEmpty() ? 0 : line_starts_.back() + static_cast<int>(lines_.back().size());
}

Program_Text_View::Place Program_Text_View::Place_At(QPoint point) const {
    if (lines_.isEmpty()) {
        return {};
    }
    const int line =
        std::clamp(verticalScrollBar()->value() + Floor_Div(point.y() - Text_Margin, line_height_),
                   0, static_cast<int>(lines_.size()) - 1);
    const auto layout = Layout_Of(line);
    const int column =
        layout->lineCount() > 0 ? layout->lineAt(0).xToCursor(point.x() - Text_Left()) : 0;
    return Clamped({line, column});
}

QRect Program_Text_View::Character_Rect(Place place) const {
    place = Clamped(place);
    const auto layout = Layout_Of(place.line);
    if (layout->lineCount() == 0) {
        return {};
    }
    const QTextLine text_line = layout->lineAt(0);
    const int x = qRound(text_line.cursorToX(place.column));
    const int next = qRound(text_line.cursorToX(place.column + 1));
    // The end of a line has no character to measure, so the width is at least one pixel.
    return QRect(Text_Left() + x, Line_Top(place.line), std::max(1, next - x), line_height_);
}

void Program_Text_View::Update_Lines(int first, int last) {
    const QRect top = Line_Rect(std::min(first, last));
    const QRect bottom = Line_Rect(std::max(first, last));
    viewport()->update(top.united(bottom).intersected(viewport()->rect()));
}

void Program_Text_View::Show_Line(int line) {
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value()) {
        bar->setValue(line);
    } else if (line >= bar->value() + Shown_Lines()) {
        bar->setValue(line - Shown_Lines() + 1);
    }
}

void Program_Text_View::Move_Cursor(Place place, bool extend) {
    if (lines_.isEmpty()) {
        return;
    }
    const auto [old_from, old_to] = std::minmax(anchor_, cursor_);
    const bool had_selection = old_from != old_to;
    cursor_ = Clamped(place);
    if (!extend) {
        anchor_ = cursor_;
    }
    Show_Line(cursor_.line);
    // The caret sideways into view too, for Home, End and long lines.
    const auto layout = Layout_Of(cursor_.line);
    if (layout->lineCount() > 0) {
        QScrollBar* bar = horizontalScrollBar();
        // x is counted from the left edge of the unscrolled contents, as the bar's value is. With
        // a viewport of 300 and x = 500 the bar is asked for 500 - 300 + 8 = 208, which puts the
        // caret 8 pixels from the right edge unless the range ends sooner.
        const int x = qRound(layout->lineAt(0).cursorToX(cursor_.column)) + Text_Margin;
        const int width = viewport()->width();
        if (x < bar->value() + Text_Margin) {
            bar->setValue(x - Text_Margin);
        } else if (x >= bar->value() + width - Text_Margin) {
            bar->setValue(x - width + 2 * Text_Margin);
        }
    }
    const auto [from, to] = std::minmax(anchor_, cursor_);
    Update_Lines(std::min(old_from.line, from.line), std::max(old_to.line, to.line));
    if (QAccessible::isActive()) {
        // A selection that has just vanished is reported as a selection too, now with equal ends,
        // so that a screen reader learns it is gone.
        if (from != to || had_selection) {
            QAccessibleTextSelectionEvent selection(this, Offset_Of(from), Offset_Of(to));
            selection.setCursorPosition(Offset_Of(cursor_));
            QAccessible::updateAccessibility(&selection);
        } else {
            QAccessibleTextCursorEvent moved(this, Offset_Of(cursor_));
            QAccessible::updateAccessibility(&moved);
        }
    }
}

void Program_Text_View::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        // An empty program gives line -1 here, which Clamped and Move_Cursor both handle.
        Select({}, {static_cast<int>(lines_.size()) - 1, INT_MAX});
        return;
    }
    if (lines_.isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool words = event->modifiers().testFlag(Qt::ControlModifier);
    const auto [from, to] = std::minmax(anchor_, cursor_);
    Place place = cursor_;
    const auto layout = Layout_Of(cursor_.line);
    const int length = static_cast<int>(lines_[cursor_.line].size());
    // Up and down keep the caret's x, as far as the other line reaches.
    const auto to_line = [&](int line) {
        const qreal x = layout->lineCount() > 0 ? layout->lineAt(0).cursorToX(cursor_.column) : 0;
        // Up on the first line and Down on the last stay on that line, and a page stops at the
        // program's ends.
        const int target = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
        const auto other = Layout_Of(target);
        return Place{target, other->lineCount() > 0 ? other->lineAt(0).xToCursor(x) : 0};
    };
    const QTextLayout::CursorMode mode =
        words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    switch (event->key()) {
        case Qt::Key_Left:
            // Without Shift, a selection collapses to its end on the arrow's side and the caret
            // does not step further.
            if (!extend && from != to) {
                place = from;
            } else if (cursor_.column > 0) {
                // The layout steps by what a reader sees as one character, so a surrogate pair or
                // a combined mark is not split; with Control it steps by words.
                place.column = layout->previousCursorPosition(cursor_.column, mode);
            } else if (cursor_.line > 0) {
                place = {cursor_.line - 1, static_cast<int>(lines_[cursor_.line - 1].size())};
            }
            break;
        case Qt::Key_Right:
            if (!extend && from != to) {
                place = to;
            } else if (cursor_.column < length) {
                place.column = layout->nextCursorPosition(cursor_.column, mode);
            } else if (cursor_.line + 1 < lines_.size()) {
                place = {cursor_.line + 1, 0};
            }
            break;
        case Qt::Key_Up:
            place = to_line(cursor_.line - 1);
            break;
        case Qt::Key_Down:
            place = to_line(cursor_.line + 1);
            break;
        case Qt::Key_PageUp:
            place = to_line(cursor_.line - Shown_Lines());
            break;
        case Qt::Key_PageDown:
            place = to_line(cursor_.line + Shown_Lines());
            break;
        case Qt::Key_Home:
            place = words ? Place{} : Place{cursor_.line, 0};
            break;
        case Qt::Key_End:
            place = words ? Place{static_cast<int>(lines_.size()) - 1, INT_MAX}
                          : Place{cursor_.line, length};
            break;
        default:
            // Keys not used here go to the base class, and the caret and selection stay as they
            // are.
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    Move_Cursor(place, extend);
}

void Program_Text_View::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // With Shift the anchor stays, so the click extends the selection; otherwise both ends move
    // here and a drag starts from this place.
    Move_Cursor(Place_At(event->position().toPoint()),
                event->modifiers().testFlag(Qt::ShiftModifier));
}

void Program_Text_View::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    Move_Cursor(Place_At(event->position().toPoint()), true);
}

void Program_Text_View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || lines_.isEmpty()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer.
    const Place place = Place_At(event->position().toPoint());
    const QString& text = lines_[place.line];
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(place.column);
    int end = finder.toNextBoundary();
    // toNextBoundary has moved the finder, so it is set back before looking for the start. In "let
    // total", column 6 gives the end 9 and the start 4; column 4 is itself a boundary and stays
    // the start.
    finder.setPosition(place.column);
    int start = finder.isAtBoundary() ? place.column : finder.toPreviousBoundary();
    // The finder returns -1 when no boundary follows, as at the end of the line.
    if (end < 0) {
        end = static_cast<int>(text.size());
    }
    start = std::max(start, 0);
    Select({place.line, start}, {place.line, end});
}
