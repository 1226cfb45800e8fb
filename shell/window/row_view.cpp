/*
 * Shows the rows of an item model as tight, one-line text, each row as tall as its font. Row_View
 * sets up a table with one column and leaves the drawing to Row_Delegate, which asks Fit_Row how
 * to get a text into its cell, both when it paints and when a tooltip is wanted, so the two agree
 * on what was shrunk. Plain rows are painted once into an image and copied from there afterwards.
 * A selection model from outside goes in through Use_Selection, after the view has its model.
 */
#include "row_view.h"

#include "widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

Row_Delegate::Row_Delegate(Qt::Alignment align, QObject* parent)
    : QStyledItemDelegate(parent), align_(align) {}

void Row_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    // The list takes the focus only so that a key pressed at the end of a run
    // lands nowhere harmful; a focus frame on its current row would read as
    // one more marked value, so rows never draw one.
    QStyleOptionViewItem unfocused = option;
    unfocused.state &= ~QStyle::State_HasFocus;
    QStyleOptionViewItem item = unfocused;
    initStyleOption(&item, index);
    // The text is taken out of the style option so that the style draws only the cell's background
    // and marks; Paint_Cell then draws the text itself, with its own margin and fit.
    const QString text = item.text;
    item.text.clear();
    // A row's pixels over the view's opaque base depend on its look alone,
    // so a look painted before is drawn from its image, made by the same
    // painting on an image of the screen's own format. Only ASCII rows: a
    // fallback font's taller glyphs could reach past the row, which the
    // image would cut off.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    const QPaintDevice* device =
        painter->paintEngine() != nullptr ? painter->paintEngine()->paintDevice() : nullptr;
    // Each condition keeps out something Look does not record: a row's own background brush, a
    // scaled or moved painter, or a device whose resolution differs from the view's and would give
    // the font another pixel size. The device type check also makes the cast to QImage below
    // valid.
    if (ascii && view != nullptr && device != nullptr && device->devType() == QInternal::Image &&
        item.backgroundBrush.style() == Qt::NoBrush &&
        painter->transform().type() == QTransform::TxNone &&
        device->logicalDpiX() == view->logicalDpiX() &&
        device->logicalDpiY() == view->logicalDpiY()) {
        const QWidget* viewport = view->viewport();
        const QBrush& base = viewport->palette().brush(viewport->backgroundRole());
        // The image starts from this colour, so it matches the screen only if the viewport really
        // fills itself with one opaque colour.
        if (viewport->autoFillBackground() && base.style() == Qt::SolidPattern && base.isOpaque()) {
            const Look look{text,
                            item.state,
                            item.features,
                            item.viewItemPosition,
                            item.palette.cacheKey(),
                            item.palette.currentColorGroup(),
                            base.color().rgba(),
                            item.font,
                            item.rect.size(),
                            view->devicePixelRatio(),
                            static_cast<const QImage*>(device)->format()};
            // The look holds the row's size but not its place or index, so equal rows share an
            // image; it is therefore painted at the origin and placed only by drawImage.
            const QImage& image = painted_.Image(look, [&](QPainter& image_painter) {
                const QRect at(QPoint(0, 0), look.size);
                image_painter.fillRect(at, base);
                QStyleOptionViewItem row = unfocused;
                row.rect = at;
                QStyleOptionViewItem cell = item;
                cell.rect = at;
                Paint_Row(&image_painter, row, cell, text);
            });
            painter->drawImage(item.rect.topLeft(), image);
            return;
        }
    }
    // The view has already drawn the row panel on this painter before it calls the delegate, so
    // only the cell is left to paint. The image above covers that panel and so has to include its
    // own.
    Paint_Cell(painter, item, text);
}

void Row_Delegate::Paint_Row(QPainter* painter, const QStyleOptionViewItem& option,
                             const QStyleOptionViewItem& item, const QString& text) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, painter, widget);
    Paint_Cell(painter, item, text);
}

void Row_Delegate::Paint_Cell(QPainter* painter, const QStyleOptionViewItem& item,
                              const QString& text) const {
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    // The painter is shared with the rows that follow, so the pen and font set here must not
    // outlive this cell.
    painter->save();
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect cell = Text_Rect(item.rect);
    const Row_Fit fit = Fit_Row(text, item.font, cell.width(), align_, advances_);
    painter->setFont(fit.font);
    // Even the smallest size may be too wide: the far end gives way, so a
    // number keeps its last digits (and its exponent) in sight.
    const QFontMetrics metrics(fit.font);
    // A text that was not shrunk is already known to fit, so only a shrunk one is measured again.
    const bool fits = !fit.shrunk || metrics.horizontalAdvance(fit.text) <= cell.width();
    const Qt::TextElideMode elide = align_ & Qt::AlignRight ? Qt::ElideLeft : Qt::ElideRight;
    painter->drawText(cell, static_cast<int>(align_ | Qt::AlignVCenter),
                      fits ? fit.text : metrics.elidedText(fit.text, elide, cell.width()));
    painter->restore();
}

bool Row_Delegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const Row_Fit fit =
        Fit_Row(text, option.font, Text_Rect(option.rect).width(), align_, advances_);
    if (fit.shrunk) {
        QToolTip::showText(event->globalPos(), fit.text, view, option.rect);
    } else {
        // Takes away a tooltip still open from a shrunk row when the mouse has moved to one that
        // is shown at full size.
        QToolTip::hideText();
    }
    return true;
}

QRect Row_Delegate::Text_Rect(const QRect& cell) {
    // A cell 60 pixels wide leaves 58 for the text. Painting and tooltips both measure with this
    // width.
    return cell.adjusted(1, 0, -1, 0);
}

// Tries the cheapest answer first: the advance table, then a real measurement, then both again
// without padding, and a smaller font last. Right-aligned "   42" in a cell with room for two
// digits comes back as "42" in the full font, not shrunk.
Row_Fit Fit_Row(const QString& text, const QFont& font, int room, Qt::Alignment align,
                Ascii_Advances& advances) {
    if (advances.Surely_Fits(text, font, room)) {
        return {text, font};
    }
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= room) {
        return {text, font};
    }
    // The padding stands on the side away from the alignment.
    QString bare = text;
    // Text aligned left or centred loses its trailing spaces instead. A text of spaces alone ends
    // up empty, and the bounds checks stop both loops there.
    if (align & Qt::AlignRight) {
        qsizetype start = 0;
        while (start < bare.size() && bare.at(start).isSpace()) {
            ++start;
        }
        bare.remove(0, start);
    } else {
        qsizetype end = bare.size();
        while (end > 0 && bare.at(end - 1).isSpace()) {
            --end;
        }
        bare.truncate(end);
    }
    if (advances.Surely_Fits(bare, font, room) || metrics.horizontalAdvance(bare) <= room) {
        return {bare, font};
    }
    return {bare, Font_To_Fit(font, bare, room), true};
}

Row_View::Row_View(QWidget* parent, QAbstractItemModel* model, const QFont& font,
                   Qt::Alignment align)
    : QTableView(parent) {
    setFont(font);
    // The headers are hidden and sized before the model comes: a visible
    // header measures its sections' text on setModel, which loads a font of
    // its own.
    horizontalHeader()->hide();
    QHeaderView* rows = verticalHeader();
    rows->hide();
    // Lets a row be as low as its font asks, below the least section size a style may set.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(font).height());
    setModel(model);
    // A view does not own its delegate; the parent given here deletes it with the view.
    setItemDelegate(new Row_Delegate(align, this));
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This bars Tab and clicks but not setFocus, by which Trainer_Window hands the list the focus
    // of a control that a step disables.
    setFocusPolicy(Qt::NoFocus);
    // Tab leaves the list rather than moving among its rows.
    setTabKeyNavigation(false);
}

void Row_View::Set_Row_Font(const QFont& font) {
    if (font == this->font()) {
        return;
    }
    // Read before the font changes, since new row heights can put another row at the top pixel. It
    // is -1 when no row is there, as in an empty list, and then nothing is scrolled.
    const int top = rowAt(0);
    setFont(font);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height());
    if (top >= 0) {
        scrollTo(model()->index(top, 0), PositionAtTop);
    }
}

void Row_View::Show_Rows(int first, int last) {
    if (first < 0 || first > last || last >= model()->rowCount()) {
        return;
    }
    // Positions count from the viewport's top edge, so a row scrolled off above is negative. With
    // 20-pixel rows, a 100-pixel viewport and row 5 on top, rows 10 to 12 span 100 to 160: they
    // fit together but end too low, so row 12 goes to the bottom edge and rows 8 to 12 show.
    const int top = rowViewportPosition(first);
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    const int room = viewport()->height();
    if (bottom - top > room) {
        return;
    }
    if (top < 0) {
        scrollTo(model()->index(first, 0), PositionAtTop);
    } else if (bottom > room) {
        scrollTo(model()->index(last, 0), PositionAtBottom);
    }
}

void Row_View::keyPressEvent(QKeyEvent* event) {
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    // Arrow keys on the numeric keypad carry KeypadModifier and scroll too; with Shift, Ctrl or
    // Alt held, the key is passed on.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Up:
                action = QAbstractSlider::SliderSingleStepSub;
                break;
            case Qt::Key_Down:
                action = QAbstractSlider::SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = QAbstractSlider::SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = QAbstractSlider::SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = QAbstractSlider::SliderToMinimum;
                break;
            case Qt::Key_End:
                action = QAbstractSlider::SliderToMaximum;
                break;
            default:
                break;
        }
    }
    if (action == QAbstractSlider::SliderNoAction) {
        // An ignored key event travels on to the parent widget. The base class is not called for
        // any key, because its handling would move the current row and the selection.
        event->ignore();
        return;
    }
    verticalScrollBar()->triggerAction(action);
    event->accept();
}

bool Row_View::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // Set before the base class handles the resize, so that its layout already works with the
        // new column width.
        setColumnWidth(0, viewport()->width());
    }
    return QTableView::viewportEvent(event);
}

Hidden_List::Hidden_List(QWidget* parent, QAbstractItemModel* model, const QFont& font)
    : QListView(parent) {
    setFont(font);
    setUniformItemSizes(true);
    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
}

// The selection model must belong to the model the view already has, and must not be the view's
// own, which is deleted here. A later setModel would put a fresh selection model in its place.
void Use_Selection(QAbstractItemView* view, QItemSelectionModel* selection) {
    // Fetched before the exchange, because setSelectionModel neither deletes the old one nor
    // leaves a way to reach it from the view.
    QItemSelectionModel* own = view->selectionModel();
    view->setSelectionModel(selection);
    delete own;
}
