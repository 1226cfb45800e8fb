#pragma once

#include "layout.h"

#include <QLabel>
#include <QLine>
#include <QPushButton>
#include <QWidget>

#include <span>
#include <vector>

// Every line of the flowchart, painted 5 pixels wide beneath the controls.
class Line_Canvas : public QWidget {
public:
    Line_Canvas(std::span<const Line_Row> rows, QWidget* parent);

    Colour Line_Colour(int k) const { return colours_.at(static_cast<size_t>(k)); }

    // Repaints only the lines whose colour changed: a repaint of the whole
    // canvas would repaint every control above it on every step.
    void Set_Colours(const std::vector<Colour>& colours);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int Line_Width = 5;
    std::vector<QLine> lines_;
    std::vector<Colour> colours_;
};

// A label with an optional thin single border. QFrame would draw the border
// in the text colour, so a status text blinked into its back colour would
// take the border with it; this border keeps the system's text colour.
class Trainer_Label : public QLabel {
public:
    Trainer_Label(bool border, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool border_;
};

// Where a button draws its caption, and how: a push button wraps it onto
// further lines, an option button keeps it on one.
QRect Caption_Rect(const QAbstractButton* button);
int Caption_Flags(const QAbstractButton* button);

// Gives the button its table font, or a smaller size of that font when its
// caption would not fit its rectangle otherwise, as labels do: a caption is
// made smaller, never cut. An option button's caption, one line, must fit
// across (its 14.25-point line is taller than the option in either
// language, as the layout gives it); a push button's wrapped lines must fit
// across and down.
void Fit_Button_Caption(QAbstractButton* button, const QFont& table_font);

// A push button whose caption wraps onto further lines when it is wider
// than the button, as the folder button's caption needs.
class Wrapping_Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
