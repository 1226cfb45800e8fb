#include "row_view.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>

Row_Delegate::Row_Delegate(Qt::Alignment align, QObject* parent)
    : QStyledItemDelegate(parent), align_(align) {}

void Row_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const Qt::TextElideMode elide = align_ & Qt::AlignRight ? Qt::ElideLeft : Qt::ElideRight;
    const QRect cell = item.rect.adjusted(1, 0, -1, 0);
    painter->drawText(cell, static_cast<int>(align_ | Qt::AlignVCenter),
                      item.fontMetrics.elidedText(text, elide, cell.width()));
    painter->restore();
}

Row_View::Row_View(QWidget* parent, QAbstractItemModel* model, const QFont& font,
                   Qt::Alignment align)
    : QTableView(parent) {
    setFont(font);
    setModel(model);
    setItemDelegate(new Row_Delegate(align, this));
    horizontalHeader()->hide();
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(QFontMetrics(font).height());
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
}

void Row_View::Use_Selection(QItemSelectionModel* selection) {
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(selection);
    delete own;
}

bool Row_View::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        setColumnWidth(0, viewport()->width());
    }
    return QTableView::viewportEvent(event);
}
