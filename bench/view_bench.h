#pragma once

// What the benches of the views beside the trainer share: for one program,
// four trainer windows on folders of their own, at 10 and at 32,767 values
// in reverse order, each size once with the view closed and once with it
// open. Every window times the same first steps of fresh runs, each step a
// click on cmdNext and the events it leaves, both windows painted; the four
// run in alternating batches, so a noisy moment of the machine falls on all
// of them alike and any two of them can be compared batch by batch.

#include "bench_support.h"
#include "pickflow.h"
#include "program.h"
#include "run_control.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace view_bench {

constexpr std::array<int, 2> Sizes = {10, 32767};
constexpr int Rounds = 21;
constexpr int Runs_Per_Batch = 4;
constexpr int Steps_Per_Run = 40;
// A step with the view open costs at most this many times one without it.
constexpr double Open_Goal = 1.3;
inline const QString Set_Name = QStringLiteral("reversed.txt");

inline void Settle() {
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::processEvents();
    }
}

// A data folder in `tmp` holding the n values from 32,767 down, or nothing
// when it cannot be written.
inline QString Reversed_Set_Folder(const QTemporaryDir& tmp, int n) {
    const QString folder = tmp.filePath(QStringLiteral("Data"));
    if (!tmp.isValid() || !QDir().mkpath(folder)) {
        return {};
    }
    QByteArray bytes;
    for (int v = Sizes.back(); v > Sizes.back() - n; --v) {
        bytes += QByteArray::number(v) + "\r\n";
    }
    QFile file(QDir(folder).filePath(Set_Name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return folder;
}

// Opens the view on a trainer window, as the user's command does; gives
// what must live as long as the window to keep the view (or nothing),
// destroyed before the window as its own type.
using View_Opener = std::function<std::shared_ptr<void>(Trainer_Window&, Run_Control&)>;

// A trainer window on its own folder, with the view open or not.
class Stepped_Window {
public:
    // `open` empty: the view stays closed.
    Stepped_Window(const Program& program, const QString& folder, const View_Opener& open)
        : stepper_(program.make_stepper()),
          control_(program.table, *stepper_, Data_Folder(folder)) {
        control_.Start_Up();
        window_ = std::make_unique<Trainer_Window>(control_);
        window_->show();
        if (open) {
            keeper_ = open(*window_, control_);
        }
        Settle();
        next_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdNext));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
        combo_ = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
    }
    Stepped_Window(const Stepped_Window&) = delete;
    Stepped_Window& operator=(const Stepped_Window&) = delete;
    ~Stepped_Window() {
        keeper_.reset();
        window_.reset();
    }

    bool Ready() const { return next_ != nullptr && reset_ != nullptr && combo_ != nullptr; }
    const Trainer_State& State() const { return control_.State(); }
    Trainer_Window& Window() const { return *window_; }
    void* Keeper() const { return keeper_.get(); }
    QPushButton* Next() const { return next_; }

    // A fresh run of the set: reset, then the set chosen in Combo1.
    bool Reload() {
        reset_->click();
        const int index = static_cast<int>(control_.State().combo_items.indexOf(Set_Name));
        if (index >= 0) {
            Q_EMIT combo_->activated(index);
        }
        Settle();
        return index >= 0 && next_->isEnabled();
    }

    // Seconds per step over the first steps of a few fresh runs, each step
    // a click on cmdNext and the events it leaves, painting included.
    double Time_Clicks() {
        As_A_Click_Leaves_It();
        double seconds = 0.0;
        int steps = 0;
        for (int run = 0; run < Runs_Per_Batch; ++run) {
            Reload();
            for (int k = 0; k < Steps_Per_Run && next_->isEnabled(); ++k) {
                const auto start = Bench_Clock::now();
                next_->click();
                QCoreApplication::processEvents();
                seconds += Seconds_Since(start);
                ++steps;
            }
        }
        return steps > 0 ? seconds / steps : 0.0;
    }

private:
    // Every window is timed in the state a click on cmdNext leaves: its
    // trainer the active window, whether the view opened on top of it or
    // not. The pointer rests outside every window: Qt looks for the widget
    // under it on every show and hide in the window it last entered, and
    // that would be whichever window was made last.
    void As_A_Click_Leaves_It() {
        QCursor::setPos(window_->screen()->geometry().bottomRight() + QPoint(100, 100));
        window_->activateWindow();
        Settle();
    }

    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    std::shared_ptr<void> keeper_;
    QPushButton* next_ = nullptr;
    QPushButton* reset_ = nullptr;
    QComboBox* combo_ = nullptr;
};

// One program's four windows and their seconds per step, by size (the
// index into Sizes) and by view closed (0) or open (1).
struct View_Run {
    std::array<std::array<QTemporaryDir, 2>, Sizes.size()> folders;
    std::array<std::array<std::unique_ptr<Stepped_Window>, 2>, Sizes.size()> windows;
    std::array<std::array<std::vector<double>, 2>, Sizes.size()> figures;

    Stepped_Window& Open(std::size_t size) const { return *windows[size][1]; }
};

// The name of a figure of `program` at size k: "swapflow_n10".
inline std::string Size_Name(const std::string& program, std::size_t k) {
    return program + "_n" + std::to_string(Sizes[k]);
}

// Makes the four windows, checks that each is ready with its set loaded
// and its view as asked (`is_open` tells), times them in alternating
// batches, and prints every window's figure and, per size, the goal line
// of the view open against closed. False, with the failure in `goals`,
// when a window could not be made.
inline bool Run_Views(const std::string& program_name, const Program& program,
                      const View_Opener& open, const std::function<bool(Stepped_Window&)>& is_open,
                      Goals& goals, View_Run& run) {
    std::vector<Batch> batches;
    for (std::size_t k = 0; k < Sizes.size(); ++k) {
        const std::string name = Size_Name(program_name, k);
        for (const int view : {0, 1}) {
            const QString folder = Reversed_Set_Folder(run.folders[k][view], Sizes[k]);
            if (folder.isEmpty()) {
                goals.Fail(name + ": cannot write the data set");
                return false;
            }
            auto& window = run.windows[k][view];
            window =
                std::make_unique<Stepped_Window>(program, folder, view == 1 ? open : View_Opener());
            if (!window->Ready() || is_open(*window) != (view == 1) || !window->Reload() ||
                window->State().run.n != Sizes[k]) {
                goals.Fail(name + ": cannot load the values");
                return false;
            }
            // A first batch each, unmeasured: every cache and kept image is
            // filled before the rounds start.
            window->Time_Clicks();
            batches.push_back([&window] { return window->Time_Clicks(); });
        }
    }
    const auto figures = Alternate(Rounds, batches);
    for (std::size_t k = 0; k < Sizes.size(); ++k) {
        run.figures[k] = {figures[2 * k], figures[2 * k + 1]};
        const std::string name = Size_Name(program_name, k);
        Print_Figure(name + "_step_view_closed", run.figures[k][0], 1e6, "us/step");
        Print_Figure(name + "_step_view_open", run.figures[k][1], 1e6, "us/step");
        goals.Ratio(name + "_step_view_open_vs_closed",
                    Paired_Ratios(run.figures[k][1], run.figures[k][0]), Open_Goal);
    }
    return true;
}

// The whole bench: `measure` for each program, then the exit code.
inline int Run_Bench(int argc, char** argv,
                     const std::function<void(const std::string& name, const Program& program,
                                              Goals& goals)>& measure) {
    QApplication app(argc, argv);
    std::printf("steps 1..%d of %d fresh runs a batch; reversed values from %d down\n",
                Steps_Per_Run, Runs_Per_Batch, Sizes.back());
    Goals goals;
    measure("swapflow", Swapflow_Program(), goals);
    measure("pickflow", Pickflow_Program(), goals);
    return goals.Exit_Code();
}

}  // namespace view_bench
