/*
 * Shows a run as a sentence with counters, a bar chart of the array and a table of its passes, in
 * a window beside the trainer's. The host at the end observes run control: it creates or drops the
 * view as the shown flag changes, and otherwise calls Show_Run, which hands the new state to the
 * label, the chart and the table. The chart remembers the step and marks it last showed, so that
 * after exactly one step it repaints only what changed; anything else reloads it whole. Input that
 * changes the run goes back through the trainer's commands or its Dispatch.
 */
#include "learning_view.h"

#include "accessible.h"
#include "command_menu.h"
#include "fonts.h"
#include "layout.h"
#include "pass_record.h"
#include "pass_table_view.h"
#include "trainer_window.h"
#include "value_text.h"
#include "word_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const Phrase View_Title{QT_TRANSLATE_NOOP("Trainer", "学習ビュー — %1")};
const Phrase Explanation_Name{QT_TRANSLATE_NOOP("Trainer", "説明")};
const Phrase Counters_Name{QT_TRANSLATE_NOOP("Trainer", "カウンター")};
const Phrase Array_Name{QT_TRANSLATE_NOOP("Trainer", "配列 D")};
const Phrase Table_Name{QT_TRANSLATE_NOOP("Trainer", "パスの記録")};
const Phrase Save_Caption{QT_TRANSLATE_NOOP("Trainer", "保存…")};
const Phrase Copy_Caption{QT_TRANSLATE_NOOP("Trainer", "コピー")};
const Phrase Save_Title{QT_TRANSLATE_NOOP("Trainer", "パスの記録を保存")};
const Phrase Save_Failed{QT_TRANSLATE_NOOP("Trainer", "「%1」に保存できませんでした。")};
const Phrase Settled_Word{QT_TRANSLATE_NOOP("Trainer", "確定")};
const Phrase Compared_Word{QT_TRANSLATE_NOOP("Trainer", "比較")};
const Phrase Written_Word{QT_TRANSLATE_NOOP("Trainer", "代入")};

// Paint_Part tells marked values from unmarked ones by comparing with Bar_Plain and Bar_Settled,
// so the marked colours must differ from these two.
const QColor Bar_Plain(96, 128, 192);
const QColor Bar_Settled(176, 176, 176);
const QColor Bar_Compared(255, 128, 128);
const QColor Bar_Written(192, 192, 255);

// The window's size at 100 %.
constexpr int View_Width = 560;
constexpr int View_Height = 520;

}  // namespace

namespace {

// One value of the array for a screen reader: "D(3) = 10、比較".
class Array_Item : public Widget_Part_Accessible {
public:
    // An index equal to the view's count stands for the held value. The text is fetched from the
    // view whenever it is asked for, so an item kept across steps still reads the present value.
    Array_Item(Array_View* view, int k) : Widget_Part_Accessible(view), view_(view), k_(k) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return {};
        }
        return k_ < view_->Count() ? view_->Item_Text(k_) : view_->Held_Text();
    }
    QRect rect() const override { return Owner_Rect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

private:
    Array_View* view_;
    int k_;
};

// The array as a list of its values, the held a last.
class Array_Accessible : public QAccessibleWidget {
public:
    explicit Array_Accessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}
    // The items are registered with Qt under their ids and would outlive the list if they were not
    // deleted here.
    ~Array_Accessible() override {
        for (const auto& [k, id] : items_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    int childCount() const override {
        const Array_View* view = Array();
        return view->Count() + (view->Held() ? 1 : 0);
    }
    // Items are made on first request and kept by index, so asking again gives the same interface.
    // When the array shrinks, higher items stay in the map, but the range check no longer hands
    // them out.
    QAccessibleInterface* child(int k) const override {
        if (k < 0 || k >= childCount()) {
            return nullptr;
        }
        auto at = items_.find(k);
        if (at == items_.end()) {
            at = items_
                     .emplace(k, QAccessible::registerAccessibleInterface(
                                     new Array_Item(const_cast<Array_View*>(Array()), k)))
                     .first;
        }
        return QAccessible::accessibleInterface(at->second);
    }
    // Finds only items that child() has already made; for anything else it answers -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [k, id] : items_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return k;
            }
        }
        return -1;
    }

private:
    const Array_View* Array() const { return static_cast<const Array_View*>(widget()); }
    mutable std::map<int, QAccessible::Id> items_;
};

// Null for any other object lets Qt go on to its other factories.
QAccessibleInterface* Array_Accessible_Factory(const QString& class_name, QObject* object) {
    // Array_View has no meta-object of its own: Qt asks for it as a QWidget.
    if (class_name == u"QWidget" && object != nullptr && object->isWidgetType()) {
        if (auto* view = dynamic_cast<Array_View*>(object)) {
            return new Array_Accessible(view);
        }
    }
    return nullptr;
}

}  // namespace

Array_View::Array_View(QWidget* parent) : QWidget(parent) {
    // The static makes the factory go in once per process, however many charts are built.
    static const bool installed = [] {
        QAccessible::installFactory(Array_Accessible_Factory);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("Array_View"));
    setMinimumSize(240, 160);
    // Qt does not erase the background of an opaque widget, so Paint_Part has to cover each part
    // with the base colour or with a bar.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Takes over the marks and settled range of the present step and decides how much to paint. The
// old ones are copied first because the comparison below needs both. The state's address is kept
// for painting and for the accessible texts, so the state must outlive its use here.
void Array_View::Show(const Run_Control& control) {
    const Trainer_State& s = control.State();
    state_ = &s;
    const Array_Marks old_marks = marks_;
    const Pass_Record::Range old_settled = settled_;
    marks_ = control.Marks();
    settled_ = control.Passes().Settled(s);
    const std::int64_t step = s.run.step_count;
    const std::int64_t first = control.History().First();
    // The same start of history, choice, number of rows and language together count as the same
    // run. Within it, going from step 7 to 8 is painted in pieces; going to 9, or back to 6,
    // reloads.
    const bool same_run = first == first_ && s.combo_index == combo_ &&
                          s.list2.Count() == static_cast<int>(values_.size()) &&
                          s.Current_Language() == language_;
    const bool one_step = same_run && step == step_ + 1;
    const bool unchanged = same_run && step == step_;
    step_ = step;
    first_ = first;
    combo_ = s.combo_index;
    language_ = s.Current_Language();
    if (unchanged) {
        return;
    }
    if (!one_step) {
        Reload(s);
        return;
    }
    // One step: the row it wrote takes its new value; the bars marked then
    // or now and the settled part that grew are painted again.
    std::optional<double> written_before;
    // A negative or too large row means that nothing in the array was written; written_before then
    // stays empty.
    if (marks_.written >= 0 && marks_.written < Count()) {
        const double value = Row_Value(s.list2.Row(marks_.written)).value_or(0.0);
        written_before = values_[static_cast<size_t>(marks_.written)];
        values_[static_cast<size_t>(marks_.written)] = value;
        // A value outside the scale moves every bar, so all is reloaded. The scale does not narrow
        // here: overwriting the greatest value leaves high_ as it was until the next Reload.
        if (value < low_ || value > high_) {
            Reload(s);
            return;
        }
        // A measured width may only grow here; a negative one is not measured yet and is left for
        // Label_Reach.
        if (widest_label_ >= 0 && Count() <= Labelled_Values) {
            widest_label_ = std::max(widest_label_, Label_Width(Value_Text(value)));
        }
    }
    // A bar marked before and now alike keeps its look.
    const auto recoloured = [&](int row) {
        return Colour_Of(row, old_marks, old_settled) != Colour_Of(row, marks_, settled_);
    };
    // The cast gives both pointers the same const type, which the braced list needs.
    for (const Array_Marks* marks : {&old_marks, static_cast<const Array_Marks*>(&marks_)}) {
        for (const int row : marks->compared) {
            if (recoloured(row)) {
                Repaint_Row(row);
            }
        }
    }
    if (recoloured(old_marks.written)) {
        Repaint_Row(old_marks.written);
    }
    // The written row is painted for a new colour or a new value. An empty written_before ends the
    // test before values_ is indexed, so a row of -1 does not reach the array.
    if (recoloured(marks_.written) ||
        (written_before && *written_before != values_[static_cast<size_t>(marks_.written)])) {
        Repaint_Row(marks_.written, written_before);
    }
    if (old_settled.first != settled_.first || old_settled.last != settled_.last) {
        // The range ends before its last row. If the settled rows grow from 8 up to 10 to 7 up to
        // 10, the loop visits 7, 8 and 9 and repaints only 7, the one row not in both.
        for (std::int64_t row = std::min(old_settled.first, settled_.first);
             row < std::max(old_settled.last, settled_.last); ++row) {
            if (!(old_settled.Holds(row) && settled_.Holds(row))) {
                Repaint_Row(static_cast<int>(row));
            }
        }
        // The 確定 mark above the settled part moves.
        const QRect plot = Plot();
        update(QRect(plot.left(), 0, plot.width(), Label_Height()));
        repainted_ += QRect(plot.left(), 0, plot.width(), Label_Height());
    }
    if (old_marks.held != marks_.held || old_marks.held_compared != marks_.held_compared ||
        old_marks.held_written != marks_.held_written) {
        // The held bar as much as changed: recoloured, all of its old and new
        // bars; only grown or shrunk, the strip between their ends; and the
        // value above it where values are labelled.
        const QRect before = Held_Bar(old_marks.held);
        // A missing held value gives a null rectangle, and uniting that with another gives just
        // the other, so a bar that appears or vanishes is covered whole.
        const QRect now = Held_Bar(marks_.held);
        const bool recoloured = old_marks.held.has_value() != marks_.held.has_value() ||
                                old_marks.held_compared != marks_.held_compared ||
                                old_marks.held_written != marks_.held_written;
        QRect held = before | now;
        // Bars on the same side of zero share an end. With one bottom and tops at 40 and 55, only
        // the rows from 40 to 55 need painting; the second case does the same for bars that hang
        // down from zero.
        if (!recoloured && before.bottom() == now.bottom()) {
            held = QRect(QPoint(now.left(), std::min(before.top(), now.top())),
                         QPoint(now.right(), std::max(before.top(), now.top())));
        } else if (!recoloured && before.top() == now.top()) {
            held = QRect(QPoint(now.left(), std::min(before.bottom(), now.bottom())),
                         QPoint(now.right(), std::max(before.bottom(), now.bottom())));
        }
        if (Count() <= Labelled_Values && old_marks.held != marks_.held) {
            held |= Held_Value_Rect(before) | Held_Value_Rect(now);
        }
        // The name under the held bar is drawn only while a value is held.
        if (old_marks.held.has_value() != marks_.held.has_value()) {
            held |= Held_Name_Rect();
        }
        update(held);
        repainted_ += held;
    }
}

// Reads every row and sets the scale anew, then asks for a full repaint. Rows without a number
// count as 0. The held value is part of the scale, so marks_ must be up to date before the call,
// as it is in Show.
void Array_View::Reload(const Trainer_State& s) {
    const int n = s.list2.Count();
    widest_label_ = -1;
    values_.assign(static_cast<size_t>(n), 0.0);
    // Both ends start from 0, so zero lies within the scale whatever the values, and every bar can
    // start from it.
    low_ = 0.0;
    high_ = 0.0;
    for (int k = 0; k < n; ++k) {
        const double value = Row_Value(s.list2.Row(k)).value_or(0.0);
        values_[static_cast<size_t>(k)] = value;
        low_ = std::min(low_, value);
        high_ = std::max(high_, value);
    }
    if (marks_.held) {
        low_ = std::min(low_, *marks_.held);
        high_ = std::max(high_, *marks_.held);
    }
    update();
    repainted_ += rect();
}

void Array_View::Set_Zoom(int percent) {
    if (percent == percent_) {
        return;
    }
    percent_ = percent;
    // The labels have to be measured again in the new font.
    widest_label_ = -1;
    setMinimumSize(Px(240), Px(160));
    // Painted straight from the values, nothing kept: all of it anew.
    update();
    repainted_ += rect();
}

// Hands over the region gathered since the last call and empties it. Each place that asks for an
// update adds the same area to this record.
QRegion Array_View::Take_Repainted() {
    return std::exchange(repainted_, QRegion());
}

// Qt repaints the whole widget after a resize, so nothing is requested here; the record only
// follows.
void Array_View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    repainted_ += rect();
}

// The area of the bars. One label height at the top is left for the settled mark and, with labels,
// one more for the values and one below for the indexes. The held column is reserved for as long
// as the lesson uses one, even while nothing is held, so the bars do not shift. The maxima keep
// the rectangle from turning inside out in a tiny widget.
QRect Array_View::Plot() const {
    const bool labelled = Count() <= Labelled_Values;
    const int top = Label_Height() + (labelled ? Label_Height() : 0);
    const int bottom = height() - (labelled ? Label_Height() : 0) - Margin();
    const bool holds = state_ != nullptr && state_->Table().lesson.holds_value;
    const int right = width() - Margin() - (holds ? Held_Width() + Margin() : 0);
    return QRect(QPoint(Margin(), top), QPoint(std::max(Margin(), right), std::max(top, bottom)));
}

// Each edge is computed from its index, so neighbours meet without gaps: 3 values over 100 pixels
// start at 0, 33 and 66 and are 33, 33 and 34 wide. The product is 64-bit so that it cannot
// overflow. The column has the widget's full height, not the plot's.
QRect Array_View::Column_Rect(int k) const {
    const QRect plot = Plot();
    const int n = std::max(1, Count());
    const int left =
        plot.left() + static_cast<int>(static_cast<std::int64_t>(k) * plot.width() / n);
    const int right =
        plot.left() + static_cast<int>(static_cast<std::int64_t>(k + 1) * plot.width() / n);
    return QRect(left, 0, std::max(1, right - left), height());
}

QRect Array_View::Bar_Rect(int k) const {
    return Bar_Rect(k, values_[static_cast<size_t>(k)]);
}

QRect Array_View::Bar_Rect(int k, double value) const {
    const QRect plot = Plot();
    const QRect column = Column_Rect(k);
    // If all values are 0 the scale is empty, and a span of 1 avoids dividing by zero.
    const double span = high_ - low_ > 0 ? high_ - low_ : 1.0;
    // The least value falls on the plot's bottom and the greatest one pixel above its top: with
    // bottom 219, height 200 and a scale of 0 to 10, the value 5 falls on 119 and 10 on 19, while
    // the plot's top is 20.
    const auto y_of = [&](double v) {
        return plot.bottom() - static_cast<int>(std::lround((v - low_) / span * plot.height()));
    };
    const int zero = y_of(0.0);
    const int y = y_of(value);
    const int gap = column.width() > 3 ? 1 : 0;
    // Both ends are included, so a value of 0 still shows as a bar one pixel high.
    return QRect(QPoint(column.left() + gap, std::min(y, zero)),
                 QPoint(column.right() - gap, std::max(y, zero)));
}

// Asks for a repaint of what row k covers, in one of three ways: with labels, its bar and perhaps
// its value; with a column of its own but no labels, the whole column; with shared pixels, one
// pixel column. Rows out of range are ignored, so callers may pass the -1 of an absent mark. Pass
// `before` when the value has changed.
void Array_View::Repaint_Row(int k, std::optional<double> before) {
    const int n = Count();
    if (k < 0 || k >= n) {
        return;
    }
    const QRect plot = Plot();
    QRect column = Column_Rect(k).adjusted(-1, 0, 1, 0);
    if (n <= Labelled_Values) {
        // Its bar; written, its old bar too and the value above each, as
        // far as a label wider than the column may reach. The index under
        // it stays as it is.
        const QRect now = Bar_Rect(k);
        column = now;
        if (before && *before != values_[static_cast<size_t>(k)]) {
            const QRect old = Bar_Rect(k, *before);
            const QRect place = Column_Rect(k);
            const int centre = place.center().x();
            const int left = std::min(place.left(), centre - Label_Reach());
            const int right = std::max(place.right(), centre + Label_Reach());
            column |= old;
            // The label stands on top of the bar and moves with it, so the old place is cleared as
            // well as the new one drawn.
            for (const QRect& bar : {old, now}) {
                column |= QRect(QPoint(left, bar.top() - Label_Height() - Word_Images::Pad),
                                QPoint(right, bar.top() - 1));
            }
        }
    } else if (n > plot.width()) {
        // Values share pixel columns and have no labels: the one pixel
        // column that draws value k, within the plot (the greatest value
        // reaches one pixel above it). Column p draws the values from
        // p * n / width up to (p + 1) * n / width.
        const auto x =
            static_cast<int>(((static_cast<std::int64_t>(k) + 1) * plot.width() + n - 1) / n - 1);
        // For 1000 values on 400 pixels, value 7 gives (8 * 400 + 999) / 1000 - 1 = 3, and column
        // 3 draws the values from 7 up to 10. Changing the grouping in Paint_Part means changing
        // this formula with it.
        column = QRect(plot.left() + x, plot.top() - 1, 1, plot.height() + 1);
    }
    update(column);
    repainted_ += column;
}

// The held value's bar at the right edge, on the same scale as the array so that their heights can
// be compared. Null when nothing is held.
QRect Array_View::Held_Bar(std::optional<double> value) const {
    if (!value) {
        return {};
    }
    const QRect plot = Plot();
    const double span = high_ - low_ > 0 ? high_ - low_ : 1.0;
    const auto y_of = [&](double v) {
        return plot.bottom() - static_cast<int>(std::lround((v - low_) / span * plot.height()));
    };
    const int zero = y_of(0.0);
    const int y = y_of(*value);
    const int left = width() - Held_Width() - Margin();
    return {QPoint(left + Px(2), std::min(y, zero)),
            QPoint(left + Held_Width() - 1 - Px(2), std::max(y, zero))};
}

// The leftmost pixel that the held column's drawing can touch; a part that ends before it skips
// that drawing. A label 50 wide in a column 30 wide sticks out by 10 on the left, and the images'
// pad and one pixel for rounding come on top. Follow_Look must have run before, as in paintEvent.
int Array_View::Held_Left(double value, bool labelled) {
    const QRect column(width() - Held_Width() - Margin(), 0, Held_Width(), height());
    // Its labels are centred on the column and may be wider than it. The
    // words are in the look the paint took.
    const auto width_of = [&](const QString& text) {
        return qCeil(words_.Lay_Out(text, -1).width);
    };
    const int widest =
        std::max(width_of(QStringLiteral("a")), labelled ? width_of(Value_Text(value)) : 0);
    return column.left() - std::max(0, (widest - column.width() + 1) / 2) - Word_Images::Pad - 1;
}

QRect Array_View::Held_Name_Rect() const {
    return {width() - Held_Width() - Margin(), height() - Label_Height() - Margin(), Held_Width(),
            Label_Height()};
}

// Reaches from a margin left of the held column to the widget's right edge, to take in a value
// wider than the column.
QRect Array_View::Held_Value_Rect(const QRect& bar) const {
    if (bar.isNull()) {
        return {};
    }
    // The value is centred over the bar and may be wider than its column.
    const int left = width() - Held_Width() - Margin();
    return {QPoint(left - Margin(), bar.top() - Label_Height()),
            QPoint(width() - 1, bar.top() - 1)};
}

// The order decides when marks meet: compared hides written, and both hide settled. Show calls
// this with the old and the new marks to see whether a bar's look has changed.
QColor Array_View::Colour_Of(int k, const Array_Marks& marks, const Pass_Record::Range& settled) {
    if (k == marks.compared[0] || k == marks.compared[1]) {
        return Bar_Compared;
    }
    if (k == marks.written) {
        return Bar_Written;
    }
    return settled.Holds(k) ? Bar_Settled : Bar_Plain;
}

QColor Array_View::Bar_Colour(int k) const {
    return Colour_Of(k, marks_, settled_);
}

void Array_View::paintEvent(QPaintEvent* event) {
    // Each part of the region apart: the columns a step changed and the
    // held bar lie far apart, and their bounding rectangle is the chart.
    // The labels repeat from step to step: they come from kept images.
    Follow_Look();
    QPainter painter(this);
    // Where the held bar's drawing begins, once for all the parts.
    const int held_left = marks_.held ? Held_Left(*marks_.held, Count() <= Labelled_Values) : 0;
    for (const QRect& part : event->region()) {
        Paint_Part(painter, part, held_left);
    }
}

// Gives the word images the present font, text colour and pixel ratio. It has to come before
// anything is laid out, or widths and images would be those of an earlier look.
void Array_View::Follow_Look() {
    words_.Set_Look(font(), palette().color(QPalette::Text), Qt::transparent, devicePixelRatioF());
}

// Also called from Show, outside painting, so it follows the look itself.
int Array_View::Label_Width(const QString& text) {
    Follow_Look();
    return qCeil(words_.Lay_Out(text, -1).width);
}

// How far a label may extend from the middle of its column. The widest index or value is measured
// once and kept until the font changes or widest_label_ is set to -1; Show keeps it up to date for
// written values. With too many values for labels the loop does not run and the width is 0.
int Array_View::Label_Reach() {
    if (widest_label_ < 0 || widest_font_ != font()) {
        widest_font_ = font();
        widest_label_ = 0;
        for (int k = 0; k < Count() && Count() <= Labelled_Values; ++k) {
            widest_label_ = std::max({widest_label_, Label_Width(QString::number(k + 1)),
                                      Label_Width(Value_Text(values_[static_cast<size_t>(k)]))});
        }
    }
    // Half the widest label from the middle of its column, its images' pad
    // and a pixel of rounding.
    return (widest_label_ + 1) / 2 + Word_Images::Pad + 1;
}

// Draws only the words whose ink meets the part being painted, since the text is already split
// into one image per word.
void Array_View::Draw_Label(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
                            const QString& text, const QRect& part) {
    const Word_Images::Line line = words_.Lay_Out_Line(rect, alignment, Qt::ElideNone, text);
    for (const Word_Images::Placed& placed : line.laid_out.words) {
        if (placed.Ink_Rect(line.origin).intersects(part)) {
            painter.drawImage(placed.Image_Rect(line.origin).topLeft() + placed.Image().drawn_at,
                              placed.Image().image);
        }
    }
}

// Tells whether a single bar covers the whole part, in which case filling the background first
// would be wasted work.
bool Array_View::Within_One_Bar(const QRect& part) const {
    const int n = Count();
    const QRect plot = Plot();
    if (marks_.held && Held_Bar(marks_.held).contains(part)) {
        return true;
    }
    if (n == 0 || plot.width() < n || part.left() < plot.left()) {
        return false;
    }
    // Rounding may name the column to the left: with 3 values on 100 pixels, pixel 33 belongs to
    // value 1 but gives 33 * 3 / 100 = 0. The test then fails, which costs no more than a
    // background fill.
    const auto k =
        static_cast<int>(static_cast<std::int64_t>(part.left() - plot.left()) * n / plot.width());
    return k < n && Bar_Rect(k).contains(part);
}

// Paints in a fixed order: background, bars with their labels, zero line, settled mark and held
// bar, the later over the earlier. The clip lets whole bars be drawn without touching pixels
// outside the part.
void Array_View::Paint_Part(QPainter& painter, const QRect& part, int held_left) {
    painter.setClipRect(part);
    const int n = Count();
    const QRect plot = Plot();
    if (!Within_One_Bar(part)) {
        painter.fillRect(part, palette().color(QPalette::Base));
    }
    const double span = high_ - low_ > 0 ? high_ - low_ : 1.0;
    const int zero = plot.bottom() - static_cast<int>(std::lround(-low_ / span * plot.height()));
    const bool labelled = n <= Labelled_Values;
    // With at least one pixel for each value every value has its own bar; otherwise the branch
    // below merges values by pixel column.
    if (n > 0 && plot.width() >= n) {
        // Labelled, the columns the part crosses and those whose labels may
        // reach into it.
        const int reach = labelled ? Label_Reach() : 0;
        const auto reaches = [&](int k) {
            const QRect column = Column_Rect(k);
            const int centre = column.center().x();
            return std::min(column.left(), centre - reach) <= part.right() &&
                   std::max(column.right(), centre + reach) >= part.left();
        };
        int first =
            std::max(0, static_cast<int>(static_cast<std::int64_t>(part.left() - plot.left() - 1) *
                                         n / std::max(1, plot.width())));
        // The extra pixel on either side makes up for rounding. For 3 values on 100 pixels, pixel
        // 33 alone would give 99 / 100 = 0 and miss value 1, which starts there; 34 * 3 / 100
        // gives 1.
        int last = std::min(
            n - 1, static_cast<int>(static_cast<std::int64_t>(part.right() - plot.left() + 1) * n /
                                    std::max(1, plot.width())));
        // Labels may be wider than their columns, so the range grows over neighbours whose text
        // reaches into the part.
        while (labelled && first > 0 && reaches(first - 1)) {
            --first;
        }
        while (labelled && last < n - 1 && reaches(last + 1)) {
            ++last;
        }
        for (int k = first; k <= last; ++k) {
            // The widened estimate can still take in a column that ends just outside the part.
            if (labelled && !reaches(k)) {
                continue;
            }
            const QRect bar = Bar_Rect(k);
            painter.fillRect(bar, Bar_Colour(k));
            if (labelled) {
                // Only the labels whose lines the part crosses.
                const auto crosses = [&](const QRect& label) {
                    return label.top() - Word_Images::Pad <= part.bottom() &&
                           label.bottom() + Word_Images::Pad >= part.top();
                };
                const QRect column = Column_Rect(k);
                const QRect index(column.left(), plot.bottom() + Px(2), column.width(),
                                  Label_Height());
                if (crosses(index)) {
                    Draw_Label(painter, index, Qt::AlignHCenter | Qt::AlignTop,
                               QString::number(k + 1), part);
                }
                // The label stands above the bar's upper end, which for a negative value is the
                // zero line.
                const QRect value(column.left(), bar.top() - Label_Height(), column.width(),
                                  Label_Height());
                if (crosses(value)) {
                    Draw_Label(painter, value, Qt::AlignHCenter | Qt::AlignBottom,
                               Value_Text(values_[static_cast<size_t>(k)]), part);
                }
            }
        }
    } else if (n > 0) {
        // More values than pixel columns: each column its least and greatest.
        const int from = std::max(part.left(), plot.left());
        const int to = std::min(part.right(), plot.right());
        for (int x = from; x <= to; ++x) {
            const auto begin =
                static_cast<int>(static_cast<std::int64_t>(x - plot.left()) * n / plot.width());
            const auto end = std::max(
                begin + 1, static_cast<int>(static_cast<std::int64_t>(x - plot.left() + 1) * n /
                                            plot.width()));
            double least = values_[static_cast<size_t>(begin)];
            double most = least;
            // The column takes the colour of its first value unless a later one is compared or
            // written. A single marked value among many thus stays visible; of several, the last
            // wins.
            QColor colour = Bar_Colour(begin);
            for (int k = begin; k < end && k < n; ++k) {
                least = std::min(least, values_[static_cast<size_t>(k)]);
                most = std::max(most, values_[static_cast<size_t>(k)]);
                if (Bar_Colour(k) != Bar_Plain && Bar_Colour(k) != Bar_Settled) {
                    colour = Bar_Colour(k);
                }
            }
            // Taking in zero makes the column start from the zero line, as the single bars do.
            least = std::min(least, 0.0);
            most = std::max(most, 0.0);
            const int y1 =
                plot.bottom() - static_cast<int>(std::lround((most - low_) / span * plot.height()));
            const int y2 = plot.bottom() -
                           static_cast<int>(std::lround((least - low_) / span * plot.height()));
            painter.fillRect(QRect(QPoint(x, y1), QPoint(x, y2)), colour);
        }
    }
    // Without negative values zero is the plot's bottom and needs no line. Drawn after the bars,
    // the line stays visible across them.
    if (low_ < 0) {
        painter.fillRect(QRect(QPoint(plot.left(), zero), QPoint(plot.right(), zero)),
                         palette().color(QPalette::Text));
    }
    // The 確定 mark and the held bar only where the part reaches them: a
    // step's parts are most often single bars, far from both.
    if (state_ != nullptr && settled_.last > settled_.first && n > 0) {
        // The range ends before `last`, so the mark stretches from the first settled column to
        // that of last - 1; an empty range draws nothing.
        const QRect from = Column_Rect(static_cast<int>(settled_.first));
        const QRect to = Column_Rect(static_cast<int>(settled_.last - 1));
        const QRect mark(QPoint(from.left(), 0), QPoint(to.right(), Label_Height() - Px(2)));
        // The label's image, centred on the mark, may reach below it.
        const int label_bottom = mark.top() + (mark.height() - words_.Line_Height()) / 2 +
                                 words_.Line_Height() + Word_Images::Pad;
        if (part.top() <= std::max(mark.bottom(), label_bottom)) {
            // Rectangles, not lines, here and for the zero line: a line's
            // cap reaches half a pixel past its ends, outside what a step
            // repaints.
            painter.fillRect(QRect(mark.bottomLeft(), mark.bottomRight()),
                             palette().color(QPalette::Text));
            Draw_Label(painter, mark, Qt::AlignCenter, state_->Text(Settled_Word), part);
        }
    }
    if (marks_.held && part.right() >= held_left) {
        const QRect column(width() - Held_Width() - Margin(), 0, Held_Width(), height());
        const double value = *marks_.held;
        const QRect bar = Held_Bar(value);
        // As with the array's bars, compared goes before written.
        painter.fillRect(bar, marks_.held_compared  ? Bar_Compared
                              : marks_.held_written ? Bar_Written
                                                    : Bar_Plain);
        Draw_Label(painter, Held_Name_Rect(), Qt::AlignCenter, QStringLiteral("a"), part);
        if (labelled) {
            Draw_Label(
                painter,
                QRect(column.left(), bar.top() - Label_Height(), column.width(), Label_Height()),
                Qt::AlignHCenter | Qt::AlignBottom, Value_Text(value), part);
        }
    }
}

// The index is spoken from 1, so k = 2 reads as D(3). Unlike the colour, which shows one mark, the
// text names all that apply: a row both compared and written gets both words.
QString Array_View::Item_Text(int k) const {
    if (state_ == nullptr || k < 0 || k >= Count()) {
        return {};
    }
    QString text =
        QStringLiteral("D(%1) = %2").arg(k + 1).arg(Value_Text(values_[static_cast<size_t>(k)]));
    const QString separator = state_->Text({QT_TRANSLATE_NOOP("Trainer", "、")});
    if (k == marks_.compared[0] || k == marks_.compared[1]) {
        text += separator + state_->Text(Compared_Word);
    }
    if (k == marks_.written) {
        text += separator + state_->Text(Written_Word);
    }
    if (settled_.Holds(k)) {
        text += separator + state_->Text(Settled_Word);
    }
    return text;
}

// Empty when nothing is held or before the first Show.
QString Array_View::Held_Text() const {
    if (state_ == nullptr || !marks_.held) {
        return {};
    }
    QString text = QStringLiteral("a = %1").arg(Value_Text(*marks_.held));
    const QString separator = state_->Text({QT_TRANSLATE_NOOP("Trainer", "、")});
    if (marks_.held_compared) {
        text += separator + state_->Text(Compared_Word);
    }
    if (marks_.held_written) {
        text += separator + state_->Text(Written_Word);
    }
    return text;
}

Learning_View::Learning_View(Trainer_Window& trainer, Run_Control& control)
    : QWidget(&trainer, Qt::Window), trainer_(trainer), control_(control) {
    setObjectName(QStringLiteral("Learning_View"));
    // The host owns the view through a unique_ptr, so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    // The sentence and the counters change with every step: one label
    // draws both from word images, and leaves the window's layout alone
    // while their lines stay as many.
    explanation_ = new Word_Label(2, this);
    explanation_->setObjectName(QStringLiteral("Explanation"));
    layout->addWidget(explanation_);
    // The counters under it, as far below as the layout spaces its parts.
    explanation_->Show_Under(layout->spacing());
    array_ = new Array_View(this);
    // The chart and the table have the same stretch and share the spare height equally.
    layout->addWidget(array_, 2);
    table_ = new Pass_Table_View(control_, this);
    layout->addWidget(table_, 2);
    // Ctrl+C in the table copies the whole record, whatever the table
    // would make of the key.
    table_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    previous_ = new QPushButton(this);
    previous_->setObjectName(QStringLiteral("Previous_Pass"));
    next_ = new QPushButton(this);
    next_->setObjectName(QStringLiteral("Next_Pass"));
    copy_ = new QPushButton(this);
    copy_->setObjectName(QStringLiteral("Copy_Button"));
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("Save_Button"));
    for (QPushButton* button : {previous_, next_, copy_, save_}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // The pass entries are the trainer's commands, with the same keys here.
    const auto pass_command = [this](QPushButton* button, Menu_Command command) {
        connect(button, &QPushButton::clicked, this,
                [this, command] { trainer_.Commands()->Trigger(command); });
        // The trainer's own shortcuts are bound to its window and do not fire while this one is
        // active, so the view needs actions of its own. Each takes the first key of its row only.
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(QString::fromLatin1(Menu_Row_Of(command).keys[0])));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this,
                [this, command] { trainer_.Commands()->Trigger(command); });
        addAction(action);
    };
    pass_command(previous_, Menu_Command::Previous_Pass);
    pass_command(next_, Menu_Command::Next_Pass);
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] { Copy_Table(); });
    addAction(copy);
    connect(copy_, &QPushButton::clicked, this, [this] { Copy_Table(); });
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    save->setShortcutContext(Qt::WindowShortcut);
    connect(save, &QAction::triggered, this, [this] { Save(); });
    addAction(save);
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    // The trainer's own shortcut closes the view from here too.
    auto* toggle = new QAction(this);
    toggle->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    toggle->setShortcutContext(Qt::WindowShortcut);
    connect(toggle, &QAction::triggered, this,
            [this] { trainer_.Commands()->Trigger(Menu_Command::Learning_View); });
    addAction(toggle);

    // Kept as a replaceable function; an empty path from it means that the user cancelled.
    ask_file = [](QWidget* parent, const QString& title) {
        // The dialog asks before it lets an existing file be chosen.
        return QFileDialog::getSaveFileName(parent, title, QStringLiteral("passes.csv"),
                                            QStringLiteral("CSV (*.csv)"));
    };
    // The unzoomed font is kept because each zoom is computed from it, not from the last zoomed
    // one, so rounding does not add up.
    base_font_ = font();
    // Opened at a size other than 100 %, it opens at that size.
    Show_Zoom(control_.Current_Zoom().percent);
    // Converted at 15 twips to the pixel: 560 * 15 = 8400. It uses shown_zoom_ and therefore comes
    // after Show_Zoom.
    resize(Twips_To_Pixels(View_Width * 15, shown_zoom_),
           Twips_To_Pixels(View_Height * 15, shown_zoom_));
    Show_Run();
}

Learning_View::~Learning_View() = default;

// Prefers the trainer's right side, then its left, and otherwise moves the view against the
// screen's right edge without passing its left. On a screen from 0 to 1919, with the trainer from
// 1000 to 1499 and a view 560 wide, 1500 + 560 is too far, so the view goes to 1000 - 560 = 440.
void Learning_View::Place_Beside_Trainer() {
    const QRect trainer = trainer_.frameGeometry();
    const QScreen* screen = trainer_.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    const QSize size = frameGeometry().size();
    QPoint at(trainer.right() + 1, trainer.top());
    if (room.isValid() && at.x() + size.width() > room.right()) {
        const int left = trainer.left() - size.width();
        at.setX(left >= room.left() ? left : std::max(room.left(), room.right() - size.width()));
    }
    move(at);
}

void Learning_View::Show_Zoom(int percent) {
    if (percent == shown_zoom_) {
        return;
    }
    shown_zoom_ = percent;
    // Every label, button, the table and the chart's labels take the
    // window's font.
    setFont(Zoomed_Font(base_font_, percent));
    table_->Set_Zoom(percent);
    array_->Set_Zoom(percent);
}

void Learning_View::Follow_Zoom(int percent) {
    if (percent == shown_zoom_) {
        return;
    }
    // The present size is scaled, not the default one, so a size the user chose is kept in
    // proportion: 600 by 500 at 100 % becomes 900 by 750 at 150 %. Show_Zoom overwrites
    // shown_zoom_, so this has to come first.
    const QSize size = this->size() * percent / shown_zoom_;
    Show_Zoom(percent);
    // The least size the layout allows is the new fonts' before the resize,
    // not the old ones'.
    layout()->activate();
    resize(size);
    // The trainer's frame has grown or shrunk: the view goes beside it again.
    Place_Beside_Trainer();
}

// Writes every fixed text in the present language; the sentence and counters change with each step
// and are set in Show_Run instead.
void Learning_View::Say_Texts() {
    const Trainer_State& s = control_.State();
    setWindowTitle(s.Text({View_Title.source, {s.window.caption}}));
    explanation_->setAccessibleName(s.Text(Explanation_Name));
    explanation_->Set_Under_Name(s.Text(Counters_Name));
    array_->setAccessibleName(s.Text(Array_Name));
    table_->setAccessibleName(s.Text(Table_Name));
    previous_->setText(s.Text({Menu_Row_Of(Menu_Command::Previous_Pass).caption}));
    next_->setText(s.Text({Menu_Row_Of(Menu_Command::Next_Pass).caption}));
    copy_->setText(s.Text(Copy_Caption));
    save_->setText(s.Text(Save_Caption));
    for (QPushButton* button : {previous_, next_, copy_, save_}) {
        button->setAccessibleName(button->text());
    }
}

void Learning_View::Show_Run() {
    const Trainer_State& s = control_.State();
    // The texts are written again only on first use, for another language, or when the title no
    // longer contains the trainer's caption.
    if (!texts_said_ || shown_language_ != s.Current_Language() ||
        !windowTitle().contains(s.window.caption)) {
        Say_Texts();
        texts_said_ = true;
        shown_language_ = s.Current_Language();
    }
    explanation_->Set_Text(control_.Explain());
    explanation_->Set_Under(Counters_Line(s));
    array_->Show(control_);
    table_->Show_Run();
    previous_->setEnabled(Menu_Command_Enabled(control_, Menu_Command::Previous_Pass));
    next_->setEnabled(Menu_Command_Enabled(control_, Menu_Command::Next_Pass));
}

void Learning_View::Copy_Table() const {
    QGuiApplication::clipboard()->setText(
        Pass_Table_Text(control_.State(), control_.Passes(), Table_Format::Tabs));
}

// Writes the record as CSV and reports whether all of it reached the file. QSaveFile writes to a
// temporary file and replaces the target on commit, so a failure on the way leaves an existing
// file as it was.
bool Learning_View::Save_To(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The text begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    const QByteArray text =
        "\xEF\xBB\xBF" +
        Pass_Table_Text(control_.State(), control_.Passes(), Table_Format::Csv).toUtf8();
    // After a short write commit() is not reached, and the temporary file is discarded.
    return file.write(text) == text.size() && file.commit();
}

void Learning_View::Save() {
    const Trainer_State& s = control_.State();
    const QString path = ask_file(this, s.Text(Save_Title));
    // Cancelling is no failure and shows no message.
    if (path.isEmpty()) {
        return;
    }
    if (!Save_To(path)) {
        QMessageBox::warning(this, s.Text(Save_Title), s.Text({Save_Failed.source, {path}}));
    }
}

// Accepting the override makes Qt deliver the key to the table as a key press instead of firing
// the shortcut. That press then arrives here and copies, so one stroke copies once. All other
// events go on to the table.
bool Learning_View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress) {
                Copy_Table();
            }
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Learning_View::closeEvent(QCloseEvent* event) {
    // Closing is an input of the trainer: its menu entry is unchecked.
    event->ignore();
    // The flag changes in run control first; the host then sees it in Run_Changed and takes the
    // view away.
    trainer_.Dispatch([](Run_Control& c) { c.Show_Learning_View(false); });
}

// Registered for the host's whole life and removed in the destructor, so run control must outlive
// the host.
Learning_View_Host::Learning_View_Host(Trainer_Window& trainer, Run_Control& control)
    : trainer_(trainer), control_(control) {
    control_.Observers().Add(*this);
}

Learning_View_Host::~Learning_View_Host() {
    control_.Observers().Remove(*this);
}

// Compares the flag in run control with whether a view exists, and creates, removes or refreshes
// it accordingly. With neither flag nor view it does nothing.
void Learning_View_Host::Run_Changed(const Run_Control& control) {
    if (control.Learning_View_Shown() && !view_) {
        view_ = std::make_unique<Learning_View>(trainer_, control_);
        view_->Place_Beside_Trainer();
        view_->show();
        // The constructor has already shown the run at the present zoom, so no refresh follows.
        return;
    }
    if (!control.Learning_View_Shown() && view_) {
        // The view may be closing from one of its own keys or its close
        // button: it goes once that event is over.
        view_->hide();
        // Releasing the pointer leaves the deletion to Qt alone and empties view_ at once, so
        // showing the view again builds a new one even if the old has not gone yet.
        view_.release()->deleteLater();
        return;
    }
    if (view_) {
        view_->Show_Run();
        view_->Follow_Zoom(control.Current_Zoom().percent);
    }
}
