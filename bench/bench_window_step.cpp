// One step through the real window, from the click on cmdNext to the widgets
// brought up to date, for both trainers at 10, 1,000 and 32,767 values. The
// values stand in reverse order, so steps keep rewriting rows of the list.
//
// Each step is timed twice over: with the event loop run after the click, so
// the repaint of the list and the labels counts, and without it, which leaves
// the handler and the window's sync. A third figure times the first steps of
// fresh runs, whose rows are in view at every size. A step should cost the
// same at every size.

#include "bench_support.h"
#include "bubble_stepper.h"
#include "bubble_table.h"
#include "selection_stepper.h"
#include "selection_table.h"
#include "trainer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr std::array<int, 3> sizes = {10, 1000, 32767};
constexpr int warm_up_steps = 300;
constexpr int timed_steps = 3000;
constexpr int batch_steps = 100;
constexpr int fresh_runs = 10;
constexpr int fresh_run_steps = 100;
constexpr int loads = 5;
constexpr double goal_ratio = 1.1;
const QString set_name = QStringLiteral("reversed.txt");

struct Figure {
    double median_us = 0.0;  // of the batches' microseconds per step
    double mean_us = 0.0;    // all timed steps together
    double worst_us = 0.0;   // the slowest batch
};

struct Program {
    const char* name;
    const Program_Table& (*table)();
    std::function<std::unique_ptr<Stepper>()> make_stepper;
};

double Median(const std::vector<double>& values) {
    return Spread_Of(values).median;
}

double Microseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e3;
}

bool Write_Reversed(const QString& folder, int n) {
    QByteArray bytes;
    for (int v = n; v >= 1; --v) {
        bytes += QByteArray::number(v) + "\r\n";
    }
    QFile file(QDir(folder).filePath(set_name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void Settle() {
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::processEvents();
    }
}

// One window on a data folder that holds the one reversed set.
class Bench_Window {
public:
    Bench_Window(const Program& program, const QString& folder)
        : stepper_(program.make_stepper()),
          control_(program.table(), *stepper_, Data_Folder(folder)) {
        control_.Start_Up();
        window_ = std::make_unique<Trainer_Window>(control_);
        window_->show();
        Settle();
        next_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdNext));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
        combo_ = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
    }
    Bench_Window(const Bench_Window&) = delete;
    Bench_Window& operator=(const Bench_Window&) = delete;
    // The window goes first: it shows run control's models.
    ~Bench_Window() { window_.reset(); }

    bool Ready() const { return next_ != nullptr && reset_ != nullptr && combo_ != nullptr; }
    const Trainer_State& State() const { return control_.State(); }

    // Chooses the set as a pick in Combo1's list does.
    bool Choose() {
        const int index = static_cast<int>(control_.State().combo_items.indexOf(set_name));
        if (index < 0) {
            return false;
        }
        Q_EMIT combo_->activated(index);
        return next_->isEnabled();
    }

    // Reset, then the set again: a fresh run, untimed.
    bool Reload() {
        reset_->click();
        const bool chosen = Choose();
        Settle();
        return chosen;
    }

    // Steps in batches, starting a fresh run whenever one ends, and gives the
    // figure over `timed` steps after `warm_up` untimed ones.
    Figure Time_Steps(int warm_up, int timed, bool run_events) {
        for (int k = 0; k < warm_up; ++k) {
            Step_Or_Reload(run_events);
        }
        Settle();
        std::vector<double> batch_means;
        double total_us = 0.0;
        int counted = 0;
        while (counted < timed) {
            const int batch = std::min(batch_steps, timed - counted);
            double batch_us = 0.0;
            for (int k = 0; k < batch; ++k) {
                if (!next_->isEnabled()) {
                    Reload();
                }
                QElapsedTimer timer;
                timer.start();
                next_->click();
                if (run_events) {
                    QCoreApplication::processEvents();
                }
                batch_us += Microseconds(timer);
            }
            if (!run_events) {
                Settle();
            }
            batch_means.push_back(batch_us / batch);
            total_us += batch_us;
            counted += batch;
        }
        return {Median(batch_means), total_us / counted,
                *std::max_element(batch_means.begin(), batch_means.end())};
    }

    // The first steps of fresh runs, which work on the rows in view. The
    // list does not scroll after the selection, so at 32,767 values the steps
    // that Time_Steps counts act on rows out of view.
    Figure Time_Fresh_Runs(int runs, int steps) {
        std::vector<double> batch_means;
        double total_us = 0.0;
        int counted = 0;
        for (int run = 0; run < runs; ++run) {
            Reload();
            double batch_us = 0.0;
            int batch = 0;
            for (; batch < steps && next_->isEnabled(); ++batch) {
                QElapsedTimer timer;
                timer.start();
                next_->click();
                QCoreApplication::processEvents();
                batch_us += Microseconds(timer);
            }
            batch_means.push_back(batch_us / batch);
            total_us += batch_us;
            counted += batch;
        }
        return {Median(batch_means), total_us / counted,
                *std::max_element(batch_means.begin(), batch_means.end())};
    }

    // Reset, then the set chosen and shown: the median over a few loads.
    double Time_Load(bool run_events) {
        std::vector<double> load_ms;
        for (int k = 0; k < loads; ++k) {
            reset_->click();
            Settle();
            QElapsedTimer timer;
            timer.start();
            Choose();
            if (run_events) {
                QCoreApplication::processEvents();
            }
            load_ms.push_back(Microseconds(timer) / 1e3);
            Settle();
        }
        return Median(load_ms);
    }

private:
    void Step_Or_Reload(bool run_events) {
        if (!next_->isEnabled()) {
            Reload();
        }
        next_->click();
        if (run_events) {
            QCoreApplication::processEvents();
        }
    }

    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    QPushButton* next_ = nullptr;
    QPushButton* reset_ = nullptr;
    QComboBox* combo_ = nullptr;
};

struct Result {
    Figure painted;
    Figure synced;
    Figure in_view;
};

// A data folder in `tmp` holding one set of n values in reverse order, or
// nothing when it cannot be written.
QString Reversed_Set_Folder(const QTemporaryDir& tmp, int n) {
    const QString folder = tmp.filePath(QStringLiteral("Data"));
    if (!tmp.isValid() || !QDir().mkpath(folder) || !Write_Reversed(folder, n)) {
        std::fprintf(stderr, "cannot write the data set in %s\n", qPrintable(folder));
        return {};
    }
    return folder;
}

bool Measure(const Program& program, int n, Result& result) {
    QTemporaryDir tmp;
    const QString folder = Reversed_Set_Folder(tmp, n);
    if (folder.isEmpty()) {
        return false;
    }
    Bench_Window bench(program, folder);
    if (!bench.Ready() || !bench.Reload() || bench.State().run.n != n) {
        std::fprintf(stderr, "%s: cannot load %d values\n", program.name, n);
        return false;
    }
    result.painted = bench.Time_Steps(warm_up_steps, timed_steps, true);
    bench.Reload();
    result.synced = bench.Time_Steps(warm_up_steps, timed_steps, false);
    result.in_view = bench.Time_Fresh_Runs(fresh_runs, fresh_run_steps);
    std::printf(
        "%-8s n = %5d  click + events: median %8.2f  mean %8.2f  worst batch %8.2f us/step\n"
        "%-8s %9s  click only:     median %8.2f  mean %8.2f  worst batch %8.2f us/step\n"
        "%-8s %9s  rows in view:   median %8.2f  mean %8.2f  worst batch %8.2f us/step\n",
        program.name, n, result.painted.median_us, result.painted.mean_us, result.painted.worst_us,
        "", "", result.synced.median_us, result.synced.mean_us, result.synced.worst_us, "", "",
        result.in_view.median_us, result.in_view.mean_us, result.in_view.worst_us);
    std::fflush(stdout);
    return true;
}

bool Measure_Load(const Program& program, int n) {
    QTemporaryDir tmp;
    const QString folder = Reversed_Set_Folder(tmp, n);
    if (folder.isEmpty()) {
        return false;
    }
    Bench_Window bench(program, folder);
    if (!bench.Ready()) {
        return false;
    }
    const double shown_ms = bench.Time_Load(true);
    const double synced_ms = bench.Time_Load(false);
    std::printf("%-8s load %d values through Combo1: %.2f ms shown (%.2f ms without painting)\n",
                program.name, n, shown_ms, synced_ms);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::array<Program, 2> programs = {{
        {"Swapflow", &Bubble_Table, [] { return std::make_unique<Bubble_Stepper>(); }},
        {"Pickflow", &Selection_Table, [] { return std::make_unique<Selection_Stepper>(); }},
    }};
    std::printf("%d timed steps in batches of %d after %d warm-up steps; reversed values\n",
                timed_steps, batch_steps, warm_up_steps);
    Goals goals;
    bool ok = true;
    for (const Program& program : programs) {
        std::array<Result, sizes.size()> results{};
        for (size_t k = 0; k < sizes.size(); ++k) {
            ok = Measure(program, sizes[k], results[k]) && ok;
        }
        const Result& smallest = results.front();
        const Result& largest = results.back();
        const double ratio = largest.painted.median_us / smallest.painted.median_us;
        std::printf(
            "%-8s %d / %d values: %.2f (median, with events), %.2f (mean), %.2f (click only),"
            " %.2f (rows in view)\n",
            program.name, sizes.back(), sizes.front(), ratio,
            largest.painted.mean_us / smallest.painted.mean_us,
            largest.synced.median_us / smallest.synced.median_us,
            largest.in_view.median_us / smallest.in_view.median_us);
        goals.Ratio(std::string(program.name) + "_step_32767_vs_10", ratio, goal_ratio);
    }
    for (const Program& program : programs) {
        ok = Measure_Load(program, sizes.back()) && ok;
    }
    if (!ok) {
        goals.Fail("a window could not load its data set");
    }
    return goals.Exit_Code();
}
