#pragma once

#include <QObject>

class Run_Control;
class Trainer_Window;

// The learner's answers to a question of prediction mode: the Y and N keys,
// Escape, and a click on the asked decision's Yes or No marker. While a
// question is open these keys answer it wherever the focus is in the window
// and reach no control; while none is open every key and click goes where it
// always went. The answers go through the window's Dispatch.
class Prediction_Input : public QObject {
public:
    Prediction_Input(Trainer_Window& window, const Run_Control& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool In_Window(QObject* watched) const;

    Trainer_Window& window_;
    const Run_Control& control_;
};
