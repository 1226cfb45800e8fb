// What the step history costs and how fast it goes back.
//
// Through the window, for both trainers at 10, 1,000 and 32,767 reversed
// values: a step forward with history against one without, in alternating
// batches of the same run; then one step back (Ctrl+Left's command) against
// one step forward, over the last 10,000 steps.
//
// Without a window, Swapflow at 32,767 values after 10,000,000 steps: one step
// back from the end, a jump to steps spread over the run (the worst of them
// is the figure, the step before a checkpoint among them), and the memory the
// history holds, counted by the history and measured as the growth of the
// process's resident memory; and the same for values that mix whole numbers
// with fractions too long for a row's own slot.

#include "bench_support.h"
#include "command_menu.h"
#include "pickflow.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr std::array<int, 3> Sizes = {10, 1000, 32767};
constexpr int Batch_Steps = 100;
constexpr int Cost_Rounds = 20;
constexpr int Back_Steps = 10'000;
constexpr std::int64_t Long_Run = 10'000'000;
constexpr int Long_Size = 32767;
constexpr int Jumps = 12;

const QString Set_Name = QStringLiteral("reversed.txt");

// n values in reverse order; mixed, every odd one is a third larger, so its
// row text is too long for a row's own slot.
bool Write_Reversed(const QString& folder, int n, bool mixed = false) {
    QByteArray bytes;
    for (int v = n; v >= 1; --v) {
        bytes += (mixed && v % 2 != 0 ? QByteArray::number(v + 1.0 / 3, 'g', 17)
                                      : QByteArray::number(v)) +
                 "\r\n";
    }
    QFile file(QDir(folder).filePath(Set_Name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void Settle() {
    QCoreApplication::processEvents();
}

// The resident memory of this process, in bytes (0 where it cannot be read).
double Resident_Bytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() * 1024.0;
        }
    }
    return 0.0;
}

struct Named_Program {
    const char* name;
    const Program& program;
};

const std::array<Named_Program, 2> Programs = {{
    {"swapflow", Swapflow_Program()},
    {"pickflow", Pickflow_Program()},
}};

// One window over a folder holding the reversed set, chosen.
class Bench_Window {
public:
    Bench_Window(const Program& program, const QString& folder)
        : stepper_(program.make_stepper()),
          control_(program.table, *stepper_, Data_Folder(folder)) {
        control_.Start_Up();
        window_ = std::make_unique<Trainer_Window>(control_);
        window_->show();
        Settle();
        next_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdNext));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
        Choose();
    }

    // Chooses the set as a pick in Combo1's list does.
    void Choose() {
        auto* combo = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
        const int index = static_cast<int>(control_.State().combo_items.indexOf(Set_Name));
        if (combo != nullptr && index >= 0) {
            Q_EMIT combo->activated(index);
        }
        Settle();
    }
    // A fresh run of the set, untimed.
    void Reload() {
        reset_->click();
        Choose();
    }
    Bench_Window(const Bench_Window&) = delete;
    Bench_Window& operator=(const Bench_Window&) = delete;
    ~Bench_Window() { window_.reset(); }

    bool Ready() const { return next_ != nullptr && next_->isEnabled(); }
    Run_Control& Control() { return control_; }

    // Seconds a step of `steps` steps forward, each painted; a run that ends
    // on the way starts again, untimed, unless `only_this_run`.
    double Forward(int steps, bool only_this_run = false) {
        double seconds = 0.0;
        for (int k = 0; k < steps; ++k) {
            if (!next_->isEnabled()) {
                if (only_this_run) {
                    return 0.0;
                }
                Reload();
            }
            const auto start = Bench_Clock::now();
            next_->click();
            Settle();
            seconds += Seconds_Since(start);
        }
        return seconds / steps;
    }
    // Seconds a step of `steps` steps back, each painted.
    double Back(int steps) {
        const auto start = Bench_Clock::now();
        for (int k = 0; k < steps; ++k) {
            window_->Commands()->Trigger(Menu_Command::Back_One);
            Settle();
        }
        return Seconds_Since(start) / steps;
    }

private:
    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    QPushButton* next_ = nullptr;
    QPushButton* reset_ = nullptr;
};

void Window_Costs(const Named_Program& program, int n, Goals& goals) {
    QTemporaryDir dir;
    if (!Write_Reversed(dir.path(), n)) {
        goals.Fail("cannot write the data set");
        return;
    }
    Bench_Window window(program.program, dir.path());
    if (!window.Ready()) {
        goals.Fail(std::string(program.name) + ": the set was not chosen");
        return;
    }
    const std::string name = std::string(program.name) + "_n" + std::to_string(n);
    Run_Control& control = window.Control();
    window.Forward(Batch_Steps);  // warm up

    const auto with = [&] {
        control.Keep_History(true);
        return window.Forward(Batch_Steps);
    };
    const auto without = [&] {
        control.Keep_History(false);
        return window.Forward(Batch_Steps);
    };
    const auto costs = Alternate(Cost_Rounds, {with, without});
    Print_Figure(name + "_step_with_history", costs[0], 1e6, "us");
    Print_Figure(name + "_step_without_history", costs[1], 1e6, "us");
    goals.Ratio(name + "_step_with_over_without_history", Paired_Ratios(costs[0], costs[1]), 1.1);

    // The last 10,000 steps of a fresh run (all of a shorter run), forward
    // in batches, then back in batches.
    control.Keep_History(true);
    window.Reload();
    std::vector<double> forward;
    std::vector<double> back;
    int batches = 0;
    while (batches < Back_Steps / Batch_Steps) {
        const std::int64_t before = control.History().Last();
        forward.push_back(window.Forward(Batch_Steps, true));
        if (control.History().Last() != before + Batch_Steps) {
            forward.pop_back();  // the run ended in this batch
            break;
        }
        ++batches;
    }
    control.Go_To_Step(static_cast<std::int64_t>(batches) * Batch_Steps);
    for (int k = 0; k < batches; ++k) {
        back.push_back(window.Back(Batch_Steps));
    }
    if (control.History().Position() != 0) {
        goals.Fail(name + ": going back did not reach step 0");
    }
    std::reverse(back.begin(), back.end());  // pair each batch back with the same steps forward
    Print_Figure(name + "_step_back", back, 1e6, "us");
    goals.Ratio(name + "_step_back_over_forward", Paired_Ratios(back, forward), 1.5);
}

void Long_Run_Costs(bool mixed, Goals& goals) {
    const std::string name = mixed ? "swapflow_mixed_n32767" : "swapflow_n32767";
    QTemporaryDir dir;
    if (!Write_Reversed(dir.path(), Long_Size, mixed)) {
        goals.Fail("cannot write the data set");
        return;
    }
    const std::unique_ptr<Stepper> stepper = Swapflow_Program().make_stepper();
    Run_Control control(Swapflow_Program().table, *stepper, Data_Folder(dir.path()));
    control.Start_Up();
    control.Combo1_Click(static_cast<int>(control.State().combo_items.indexOf(Set_Name)));
    const double resident_before = Resident_Bytes();
    const auto start = Bench_Clock::now();
    for (std::int64_t k = 0; k < Long_Run; ++k) {
        control.cmdNext_Click();
    }
    const double run_seconds = Seconds_Since(start);
    const Step_History& history = control.History();
    if (history.Last() != Long_Run) {
        goals.Fail("the long run did not take its steps");
        return;
    }
    std::printf("figure %s_10M_steps %.1f s (%.2f us a step), %zu checkpoints every %lld steps\n",
                name.c_str(), run_seconds, run_seconds * 1e6 / static_cast<double>(Long_Run),
                history.Checkpoints(), static_cast<long long>(history.Interval()));

    std::vector<double> backs;
    for (int k = 0; k < 20; ++k) {
        const auto at = Bench_Clock::now();
        control.Back_One();
        backs.push_back(Seconds_Since(at));
    }
    Print_Figure(name + "_after_10M_back_one", backs, 1e3, "ms");
    goals.Ratio(name + "_after_10M_back_one_worst_ms", Spread_Of(backs).max * 1e3, 50);

    // The steps just before a checkpoint are the farthest from one.
    QRandomGenerator random(13);
    std::vector<std::int64_t> targets = {history.Interval() - 1, Long_Run - history.Interval() - 1,
                                         Long_Run / 2, 0, Long_Run};
    while (static_cast<int>(targets.size()) < Jumps) {
        targets.push_back(static_cast<std::int64_t>(random.bounded(Long_Run + 1.0)));
    }
    std::vector<double> jumps;
    for (const std::int64_t target : targets) {
        const auto at = Bench_Clock::now();
        control.Go_To_Step(target);
        jumps.push_back(Seconds_Since(at));
        if (history.Position() != target) {
            goals.Fail("a jump did not reach its step");
        }
    }
    Print_Figure(name + "_after_10M_go_to_step", jumps, 1e3, "ms");
    goals.Ratio(name + "_after_10M_go_to_step_worst_s", Spread_Of(jumps).max, 1.0);

    const double mib = 1024.0 * 1024.0;
    const double growth = (Resident_Bytes() - resident_before) / mib;
    std::printf("figure %s_after_10M_resident_growth %.1f MiB\n", name.c_str(), growth);
    goals.Ratio(name + "_after_10M_history_mib", static_cast<double>(history.Memory_Bytes()) / mib,
                64);
    // The history is all the run keeps; the list's rows must not grow
    // beside it, however its rows' texts change.
    goals.Ratio(name + "_after_10M_resident_growth_mib", growth, 64);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Goals goals;
    for (const Named_Program& program : Programs) {
        for (const int n : Sizes) {
            Window_Costs(program, n, goals);
        }
    }
    Long_Run_Costs(false, goals);
    Long_Run_Costs(true, goals);
    return goals.Exit_Code();
}
