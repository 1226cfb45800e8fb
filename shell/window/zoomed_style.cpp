#include "zoomed_style.h"

#include "layout.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>

Zoomed_Style::Zoomed_Style(int percent)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), percent_(percent) {}

int Zoomed_Style::Zoomed(int pixels) const {
    // A pixel is 15 twips: the one rounding rule of the layout.
    return Twips_To_Pixels(pixels * 15, percent_);
}

int Zoomed_Style::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
    return pixels > 0 ? Zoomed(pixels) : pixels;
}

QRect Zoomed_Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) {
        return rect;
    }
    // The arrow button grows leftwards from the box's right edge, and the
    // text field gives it the room.
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int more = std::min(Zoomed(arrow.width()) - arrow.width(), option->rect.width() / 2);
    if (sub == SC_ComboBoxArrow) {
        rect.setLeft(rect.left() - more);
    } else {
        rect.setRight(rect.right() - more);
    }
    return rect;
}

void Use_Zoomed_Style(QWidget* widget, Zoomed_Style* style) {
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* each : widgets) {
        // Windows of their own (the combo box's list) keep the application's.
        if (each != widget && each->isWindow()) {
            continue;
        }
        each->setStyle(style);
    }
}
