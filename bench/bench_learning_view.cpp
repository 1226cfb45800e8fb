// One step through the real window with the learning view open, against
// the same step with it closed, for both trainers at 10 and at 32,767
// values in reverse order: from the click on cmdNext to both windows
// painted. Each size has two windows on sets of their own, one with the
// view open; they run in alternating batches of the same first steps of
// fresh runs. Goals: a step with the view open costs at most 1.3 times one
// without it, at both sizes; with it open a step costs the same at both
// sizes (within 1.1); and at 32,767 values a step repaints only the bars
// that changed, a small share of the bar chart.

#include "bench_support.h"
#include "learning_view.h"
#include "pickflow.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::array<int, 2> sizes = {10, 32767};
constexpr int rounds = 21;
constexpr int runs_per_batch = 4;
constexpr int steps_per_run = 40;
constexpr double open_goal = 1.3;
constexpr double flat_goal = 1.1;
// Of the bar chart's area, what a step may repaint at 32,767 values: the
// columns of the bars it marked or wrote, never the whole chart.
constexpr double repaint_goal = 0.05;
const QString set_name = QStringLiteral("reversed.txt");

struct Named_Program {
    const char* name;
    const Program& program;
};

void Settle() {
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::processEvents();
    }
}

// A data folder in `tmp` holding the n values from 32,767 down, or nothing
// when it cannot be written.
QString Reversed_Set_Folder(const QTemporaryDir& tmp, int n) {
    const QString folder = tmp.filePath(QStringLiteral("Data"));
    if (!tmp.isValid() || !QDir().mkpath(folder)) {
        return {};
    }
    QByteArray bytes;
    for (int v = sizes.back(); v > sizes.back() - n; --v) {
        bytes += QByteArray::number(v) + "\r\n";
    }
    QFile file(QDir(folder).filePath(set_name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return folder;
}

// A trainer window on its own folder, with the learning view open or not.
class Bench_Window {
public:
    Bench_Window(const Program& program, const QString& folder, bool view_open)
        : stepper_(program.make_stepper()),
          control_(program.table, *stepper_, Data_Folder(folder)) {
        control_.Start_Up();
        window_ = std::make_unique<Trainer_Window>(control_);
        window_->show();
        if (view_open) {
            window_->Dispatch([](Run_Control& run) { run.Show_Learning_View(true); });
        }
        Settle();
        next_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdNext));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
        combo_ = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
    }
    Bench_Window(const Bench_Window&) = delete;
    Bench_Window& operator=(const Bench_Window&) = delete;
    ~Bench_Window() { window_.reset(); }

    bool Ready(bool view_open) const {
        return next_ != nullptr && reset_ != nullptr && combo_ != nullptr &&
               (View() != nullptr) == view_open;
    }
    const Trainer_State& State() const { return control_.State(); }
    Learning_View* View() const { return window_->Learning().View(); }

    // The share of the bar chart a step repainted, the largest over a few
    // steps of a fresh run.
    double Repainted_Share() {
        Reload();
        Array_View* array = View()->Array();
        array->Take_Repainted();
        double most = 0.0;
        for (int k = 0; k < steps_per_run && next_->isEnabled(); ++k) {
            next_->click();
            QCoreApplication::processEvents();
            double area = 0.0;
            for (const QRect& rect : array->Take_Repainted()) {
                area += static_cast<double>(rect.width()) * rect.height();
            }
            most = std::max(most, area / (static_cast<double>(array->width()) * array->height()));
        }
        return most;
    }

    bool Reload() {
        reset_->click();
        const int index = static_cast<int>(control_.State().combo_items.indexOf(set_name));
        if (index >= 0) {
            Q_EMIT combo_->activated(index);
        }
        Settle();
        return index >= 0 && next_->isEnabled();
    }

    // Seconds per step over the first steps of a few fresh runs, each step
    // a click on cmdNext and the events it leaves, painting included.
    double Time_Clicks() {
        double seconds = 0.0;
        int steps = 0;
        for (int run = 0; run < runs_per_batch; ++run) {
            Reload();
            for (int k = 0; k < steps_per_run && next_->isEnabled(); ++k) {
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
    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    QPushButton* next_ = nullptr;
    QPushButton* reset_ = nullptr;
    QComboBox* combo_ = nullptr;
};

// Seconds per step with the view open, by size, for the flatness goal.
using Open_Figures = std::vector<std::vector<double>>;

void Measure(const Named_Program& program, int n, Goals& goals, Open_Figures& open_figures) {
    const std::string name = std::string(program.name) + "_n" + std::to_string(n);
    std::array<QTemporaryDir, 2> tmp;
    std::vector<std::unique_ptr<Bench_Window>> windows;
    for (const bool open : {false, true}) {
        const QString folder = Reversed_Set_Folder(tmp[open ? 1 : 0], n);
        if (folder.isEmpty()) {
            goals.Fail(name + ": cannot write the data set");
            return;
        }
        windows.push_back(std::make_unique<Bench_Window>(program.program, folder, open));
        if (!windows.back()->Ready(open) || !windows.back()->Reload() ||
            windows.back()->State().run.n != n) {
            goals.Fail(name + ": cannot load the values");
            return;
        }
    }
    Bench_Window& closed = *windows[0];
    Bench_Window& open = *windows[1];
    closed.Time_Clicks();
    open.Time_Clicks();
    const auto figures = Alternate(rounds, {[&closed] { return closed.Time_Clicks(); },
                                            [&open] { return open.Time_Clicks(); }});
    Print_Figure(name + "_step_view_closed", figures[0], 1e6, "us/step");
    Print_Figure(name + "_step_view_open", figures[1], 1e6, "us/step");
    goals.Ratio(name + "_step_view_open_vs_closed", Paired_Ratios(figures[1], figures[0]),
                open_goal);
    open_figures.push_back(figures[1]);
    if (n == sizes.back()) {
        goals.Ratio(name + "_step_repaints_share_of_bars", open.Repainted_Share(), repaint_goal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::array<Named_Program, 2> programs = {{
        {"swapflow", Swapflow_Program()},
        {"pickflow", Pickflow_Program()},
    }};
    std::printf("steps 1..%d of %d fresh runs a batch; reversed values from %d down\n",
                steps_per_run, runs_per_batch, sizes.back());
    Goals goals;
    for (const Named_Program& program : programs) {
        Open_Figures open_figures;
        for (const int n : sizes) {
            Measure(program, n, goals, open_figures);
        }
        // Rounds of the two sizes run apart, so their medians are compared.
        if (open_figures.size() == sizes.size()) {
            const double small = Spread_Of(open_figures.front()).median;
            const double large = Spread_Of(open_figures.back()).median;
            goals.Ratio(std::string(program.name) + "_step_view_open_n32767_vs_n10",
                        small > 0.0 ? large / small : 0.0, flat_goal);
        }
    }
    return goals.Exit_Code();
}
