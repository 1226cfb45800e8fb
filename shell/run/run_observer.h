#pragma once

#include <cstddef>
#include <vector>

class Run_Control;

// A view of a run: a window beside the trainer window that shows the same
// state, such as a record of the passes or the program with its line lit.
// Every input of the trainer window (a button, Combo1, a key or click that
// answers prediction mode, a context menu command, a timer tick) goes
// through the window's one dispatch: the handler changes the run, the
// trainer window brings itself up to date, and then each observer is told
// once. A reset, a new data set, the other order, a jump through the step
// history, an instant sort and a change of language are inputs like any
// other. A long jump is one input, told once at its end.
//
// A view reads what it shows from the run it is given and keeps no copy of
// it; it never runs a handler itself. Opened in the middle of a run, it
// shows the run as it finds it:
//
//   class Pass_View : public QWidget, public Run_Observer {
//   public:
//       explicit Pass_View(Run_Control& control) : control_(control) {
//           control_.Observers().Add(*this);
//           Run_Changed(control_);
//       }
//       ~Pass_View() override { control_.Observers().Remove(*this); }
//       void Run_Changed(const Run_Control& control) override {
//           Show(control.State());
//       }
//   ...
class Run_Observer {
public:
    virtual void Run_Changed(const Run_Control& control) = 0;

protected:
    ~Run_Observer() = default;
};

// The observers of one run, told in the order they were added. An observer
// may remove itself, or another, while it is told; one added while they are
// told is told from the next change on.
class Run_Observers {
public:
    void Add(Run_Observer& observer);
    void Remove(Run_Observer& observer);
    void Tell(const Run_Control& control);

private:
    std::vector<Run_Observer*> observers_;
    bool telling_ = false;
};
