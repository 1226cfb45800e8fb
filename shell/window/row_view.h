#pragma once

#include "painted_looks.h"
#include "widgets.h"

#include <QFont>
#include <QImage>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTableView>

// How a row's text is drawn in a cell `room` pixels wide: whole in the
// view's font when it fits; else without the padding on its far side from
// the alignment, so a right-aligned number keeps its digits where they
// stand; else, unpadded, in a smaller size of the same font ("1234567").
struct Row_Fit {
    QString text;
    QFont font;
    bool shrunk = false;  // drawn smaller than the view's font
};
Row_Fit Fit_Row(const QString& text, const QFont& font, int room, Qt::Alignment align,
                Ascii_Advances& advances);

// Draws a row flush against one edge of its cell, without the style's
// text margin, as Fit_Row fits it: a number never loses a digit to an
// ellipsis while its digits fit. A row drawn smaller shows itself whole as
// its tooltip.
class Row_Delegate : public QStyledItemDelegate {
public:
    Row_Delegate(Qt::Alignment align, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // Everything a row's pixels depend on, over its view's opaque base.
    struct Look {
        QString text;
        QStyle::State state;
        QStyleOptionViewItem::ViewItemFeatures features;
        QStyleOptionViewItem::ViewItemPosition position = QStyleOptionViewItem::Invalid;
        qint64 palette_key = 0;
        QPalette::ColorGroup group = QPalette::Active;
        QRgb base = 0;
        QFont font;
        QSize size;
        qreal ratio = 1.0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };

    // Paints the row as the view would, its row panel first, in `item`'s
    // rectangle.
    void Paint_Row(QPainter* painter, const QStyleOptionViewItem& option,
                   const QStyleOptionViewItem& item, const QString& text) const;
    // Paints the cell as a style item with the row's text over it.
    void Paint_Cell(QPainter* painter, const QStyleOptionViewItem& item, const QString& text) const;
    // Where a cell's text goes: a pixel in from each side.
    static QRect Text_Rect(const QRect& cell);

    // The rows painted lately: a value moving through the rows in view,
    // selected or not, looks the same in each.
    mutable Painted_Looks<Look, 64> painted_;

    Qt::Alignment align_;
    // A row known to fit its cell is drawn without eliding, which shapes it.
    mutable Ascii_Advances advances_;
};

// A list of rows as a one-column table whose column always fills the view:
// a change to one row repaints that row alone, where a list view lays out
// every row again.
class Row_View : public QTableView {
public:
    Row_View(QWidget* parent, QAbstractItemModel* model, const QFont& font, Qt::Alignment align);

    // Shows the rows in `font`, each as tall as its lines: the view at a new
    // size. The first row in view stays the first.
    void Set_Row_Font(const QFont& font);

    // Scrolls as little as needed to show rows first to last whole, when
    // they fit the view together; otherwise leaves the view where it is.
    void Show_Rows(int first, int last);

protected:
    // The viewport narrows when the vertical scroll bar appears.
    bool viewportEvent(QEvent* event) override;
    // With the focus, the arrow and page keys scroll; no key selects a row,
    // and the others go on to the window.
    void keyPressEvent(QKeyEvent* event) override;
};

// A list outside the client area (List1, File1): nobody sees, scrolls or
// clicks it, so a list view holds its rows, without the two headers a table
// view builds, which cost as much again, and never lays them out.
class Hidden_List : public QListView {
public:
    Hidden_List(QWidget* parent, QAbstractItemModel* model, const QFont& font);

    // Laying out a million rows nobody sees would take 40 ms of a load.
    void doItemsLayout() override {}
};

// Shows this selection model in `view` in place of the view's own.
void Use_Selection(QAbstractItemView* view, QItemSelectionModel* selection);
