#pragma once

#include <QObject>

class Run_Control;
class Trainer_Window;

// The learner's answers to a question of prediction mode: the keys of the
// question's kind (Y and N, the arrows and Return, the digits, signs and
// points of a value, Backspace and Return; Escape for every kind), a click
// on the asked decision's Yes or No marker, and a click on a box when the
// next box is asked. While a question is open these keys answer it wherever
// the focus is in the window and reach no control; every other key, and
// every key while none is open, goes where it always went. The answers go
// through the window's Dispatch.
class Prediction_Input : public QObject {
public:
    Prediction_Input(Trainer_Window& window, const Run_Control& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool In_Window(QObject* watched) const;
    // A left click on a widget of the window; true when it answered.
    bool Clicked(QObject* watched);

    Trainer_Window& window_;
    const Run_Control& control_;
};
