#pragma once

#include <QProxyStyle>

// The application's style with its fixed pixel sizes (an option's circle,
// a scroll bar's width, Combo1's arrow) at `percent` of their own, for the
// controls of a zoomed window. At 100 % a control keeps the application's
// style itself, so it looks exactly as it always did.
class Zoomed_Style : public QProxyStyle {
public:
    explicit Zoomed_Style(int percent);

    int Percent() const { return percent_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;

private:
    int Zoomed(int pixels) const;

    int percent_;
};

// Gives `widget` and every widget inside it the zoomed style at `percent`,
// or the application's own at 100 %.
void Use_Zoomed_Style(QWidget* widget, Zoomed_Style* style);
