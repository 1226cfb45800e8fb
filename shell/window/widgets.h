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

// A push button whose caption wraps onto further lines when it is wider
// than the button, as the folder button's caption needs.
class Wrapping_Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
