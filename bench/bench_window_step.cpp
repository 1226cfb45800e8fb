// One step through the real window, from the click on cmdNext (or a tick of
// Timer1) to the window painted, for both trainers at 10 and at 32,767
// values in reverse order. Every timed step is one of the first steps of a
// fresh run, so the rows it works on are in the list's view at both sizes.
// Both sets end at 32,767 (the small one is 32,767 down to 32,758), so the
// steps of both show numbers of five digits: a longer number costs its
// glyphs in every caption it is drawn in, which is no cost of the list's
// size.
//
// The two sizes run in one process, in alternating batches, each batch the
// same steps of a fresh run. Goals: a step costs the same at both sizes, and
// the area it paints is within 1.2 of the area of what changed (labels whose
// look changed, lines recoloured, list rows changed in view), counted from
// the paint events of every widget.
//
// At 200 % the same steps again: a step at that size costs the same at both
// sizes of set too. And a change of size (100 % to 200 % and back, each
// painted) in the middle of a run of 32,767 values takes at most 0.3 s.

#include "bench_support.h"
#include "pickflow.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::array<int, 2> sizes = {10, 32767};
constexpr int rounds = 21;
constexpr int runs_per_batch = 4;
constexpr int steps_per_run = 40;
constexpr double flat_goal = 1.1;
constexpr double area_goal = 1.2;
constexpr double zoom_seconds_goal = 0.3;
constexpr int zoom_rounds = 5;
const QString set_name = QStringLiteral("reversed.txt");

struct Named_Program {
    const char* name;
    const Program& program;
};

// The n values from 32,767 down.
bool Write_Reversed(const QString& folder, int n) {
    QByteArray bytes;
    for (int v = sizes.back(); v > sizes.back() - n; --v) {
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

// Counts the area of every paint event of every widget while it is on.
class Paint_Counter : public QObject {
public:
    Paint_Counter() { qApp->installEventFilter(this); }
    ~Paint_Counter() override { qApp->removeEventFilter(this); }
    Paint_Counter(const Paint_Counter&) = delete;
    Paint_Counter& operator=(const Paint_Counter&) = delete;

    void Start() {
        area_ = 0;
        counting_ = true;
    }
    std::int64_t Stop() {
        counting_ = false;
        return area_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counting_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                area_ += static_cast<std::int64_t>(rect.width()) * rect.height();
            }
        }
        return false;
    }

private:
    bool counting_ = false;
    std::int64_t area_ = 0;
};

std::int64_t Area(const QRegion& region) {
    std::int64_t area = 0;
    for (const QRect& rect : region) {
        area += static_cast<std::int64_t>(rect.width()) * rect.height();
    }
    return area;
}

// What a user can see change in one step, as a snapshot to compare.
struct Look {
    std::vector<Element> controls;
    std::vector<Element> boxes;
    std::vector<Colour> lines;
    QStringList rows_in_view;
    std::vector<bool> selected_in_view;
};

// One window on a data folder that holds the one reversed set.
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
        auto_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdAuto));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
        combo_ = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
        list_ = qobject_cast<QAbstractItemView*>(window_->Control(Name::List2));
        timer1_ = window_->findChild<QTimer*>(QStringLiteral("Timer1"));
    }
    Bench_Window(const Bench_Window&) = delete;
    Bench_Window& operator=(const Bench_Window&) = delete;
    // The window goes first: it shows run control's models.
    ~Bench_Window() { window_.reset(); }

    bool Ready() const {
        return next_ != nullptr && auto_ != nullptr && reset_ != nullptr && combo_ != nullptr &&
               list_ != nullptr && timer1_ != nullptr;
    }
    const Trainer_State& State() const { return control_.State(); }

    // Reset, then the set chosen as a pick in Combo1's list does: a fresh
    // run, untimed.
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
        return Time_Runs([this] { next_->click(); });
    }

    // The same steps as ticks of Timer1 after a click on cmdAuto.
    double Time_Ticks() {
        return Time_Runs([this] {
            if (!timer1_->isActive()) {
                auto_->click();
            }
            QTimerEvent tick(timer1_->timerId());
            QCoreApplication::sendEvent(timer1_, &tick);
        });
    }

    // The window at `percent`, as the zoom commands set it, painted.
    void Zoom_To(int percent) {
        window_->Dispatch([percent](Run_Control& control) { control.Set_Zoom(percent); });
        QCoreApplication::processEvents();
    }

    // Seconds per change of size, from 100 % to 200 % and back, a few steps
    // into a fresh run.
    double Time_Zoom_Changes() {
        Reload();
        for (int k = 0; k < 5; ++k) {
            next_->click();
        }
        QCoreApplication::processEvents();
        const auto start = Bench_Clock::now();
        Zoom_To(200);
        Zoom_To(100);
        return Seconds_Since(start) / 2;
    }

    // Painted and changed area over the same steps, untimed.
    std::pair<std::int64_t, std::int64_t> Count_Areas(Paint_Counter& counter) {
        std::int64_t painted = 0;
        std::int64_t changed = 0;
        for (int run = 0; run < runs_per_batch; ++run) {
            Reload();
            for (int step = 0; step < steps_per_run && next_->isEnabled(); ++step) {
                const Look before = Snapshot();
                counter.Start();
                next_->click();
                QCoreApplication::processEvents();
                painted += counter.Stop();
                changed += Area(Changed(before, Snapshot()));
            }
        }
        return {painted, changed};
    }

    // The window as its last steps left it on screen, against the window
    // painted whole: a step that repaints too little shows as a difference.
    bool Screen_Matches_Whole_Paint() const {
        const QImage shown = window_->screen()
                                 ->grabWindow(window_->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage whole = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return !shown.isNull() && shown == whole;
    }

private:
    double Time_Runs(const std::function<void()>& step) {
        double seconds = 0.0;
        int steps = 0;
        for (int run = 0; run < runs_per_batch; ++run) {
            Reload();
            for (int k = 0; k < steps_per_run && next_->isEnabled(); ++k) {
                const auto start = Bench_Clock::now();
                step();
                QCoreApplication::processEvents();
                seconds += Seconds_Since(start);
                ++steps;
            }
            timer1_->stop();
        }
        return steps > 0 ? seconds / steps : 0.0;
    }

    QRect In_Window(QWidget* widget) const {
        return QRect(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
    }

    Look Snapshot() const {
        const Trainer_State& s = control_.State();
        Look look;
        for (const Control_Row& row : s.Table().controls) {
            look.controls.push_back(s[row.name]);
        }
        look.boxes = s.boxes;
        look.lines = s.lines;
        const int first = list_->indexAt(QPoint(1, 1)).row();
        for (int row = std::max(first, 0); row < s.list2.Count(); ++row) {
            const QRect rect = list_->visualRect(list_->model()->index(row, 0));
            if (!rect.intersects(list_->viewport()->rect())) {
                break;
            }
            look.rows_in_view.append(s.list2.Row(row));
            look.selected_in_view.push_back(s.list2.Is_Selected(row));
        }
        return look;
    }

    // The window area of every element whose look differs.
    QRegion Changed(const Look& before, const Look& after) const {
        const Trainer_State& s = control_.State();
        QRegion region;
        const auto& controls = s.Table().controls;
        for (size_t k = 0; k < controls.size(); ++k) {
            if (before.controls[k] != after.controls[k]) {
                if (QWidget* widget = window_->Control(controls[k].name)) {
                    region += In_Window(widget);
                }
            }
        }
        for (size_t k = 0; k < after.boxes.size(); ++k) {
            if (before.boxes[k] != after.boxes[k]) {
                region += In_Window(window_->Box(static_cast<int>(k)));
            }
        }
        for (size_t k = 0; k < after.lines.size(); ++k) {
            if (before.lines[k] != after.lines[k]) {
                region += window_->Line_Rect(static_cast<int>(k));
            }
        }
        const int first = std::max(list_->indexAt(QPoint(1, 1)).row(), 0);
        const QPoint viewport = list_->viewport()->mapTo(window_.get(), QPoint(0, 0));
        for (qsizetype k = 0; k < after.rows_in_view.size() && k < before.rows_in_view.size();
             ++k) {
            if (before.rows_in_view[k] != after.rows_in_view[k] ||
                before.selected_in_view[static_cast<size_t>(k)] !=
                    after.selected_in_view[static_cast<size_t>(k)]) {
                const QRect rect =
                    list_->visualRect(list_->model()->index(first + static_cast<int>(k), 0));
                region += rect.intersected(list_->viewport()->rect()).translated(viewport);
            }
        }
        return region;
    }

    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    QPushButton* next_ = nullptr;
    QPushButton* auto_ = nullptr;
    QPushButton* reset_ = nullptr;
    QComboBox* combo_ = nullptr;
    QAbstractItemView* list_ = nullptr;
    QTimer* timer1_ = nullptr;
};

// A data folder in `tmp` holding one set of n values in reverse order, or
// nothing when it cannot be written.
QString Reversed_Set_Folder(const QTemporaryDir& tmp, int n) {
    const QString folder = tmp.filePath(QStringLiteral("Data"));
    if (!tmp.isValid() || !QDir().mkpath(folder) || !Write_Reversed(folder, n)) {
        return {};
    }
    return folder;
}

void Measure(const Named_Program& program, Goals& goals) {
    const std::string name = program.name;
    std::array<QTemporaryDir, sizes.size()> tmp;
    std::vector<std::unique_ptr<Bench_Window>> windows;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const QString folder = Reversed_Set_Folder(tmp[k], sizes[k]);
        if (folder.isEmpty()) {
            goals.Fail(name + ": cannot write the data set");
            return;
        }
        windows.push_back(std::make_unique<Bench_Window>(program.program, folder));
        if (!windows.back()->Ready() || !windows.back()->Reload() ||
            windows.back()->State().run.n != sizes[k]) {
            goals.Fail(name + ": cannot load " + std::to_string(sizes[k]) + " values");
            return;
        }
    }
    Bench_Window& small = *windows[0];
    Bench_Window& large = *windows[1];
    const auto clicks = [](Bench_Window& window) {
        return [&window] { return window.Time_Clicks(); };
    };
    const auto ticks = [](Bench_Window& window) {
        return [&window] { return window.Time_Ticks(); };
    };
    // Untimed warm-up.
    small.Time_Clicks();
    large.Time_Clicks();
    const auto figures =
        Alternate(rounds, {clicks(small), clicks(large), ticks(small), ticks(large)});
    const char* labels[] = {"click", "click", "timer1_tick", "timer1_tick"};
    for (size_t k = 0; k < figures.size(); ++k) {
        Print_Figure(name + "_step_" + labels[k] + "_n" + std::to_string(sizes[k % 2]), figures[k],
                     1e6, "us/step");
    }
    goals.Ratio(name + "_step_32767_vs_10", Paired_Ratios(figures[1], figures[0]), flat_goal);
    goals.Ratio(name + "_timer1_step_32767_vs_10", Paired_Ratios(figures[3], figures[2]),
                flat_goal);

    const std::vector<double> changes =
        Alternate(zoom_rounds, {[&large] { return large.Time_Zoom_Changes(); }}).front();
    Print_Figure(name + "_change_of_size_n32767", changes, 1e3, "ms/change");
    goals.Ratio(name + "_change_of_size_seconds_n32767", Spread_Of(changes).median,
                zoom_seconds_goal);

    small.Zoom_To(200);
    large.Zoom_To(200);
    small.Time_Clicks();
    large.Time_Clicks();
    const auto zoomed = Alternate(rounds, {clicks(small), clicks(large)});
    for (size_t k = 0; k < zoomed.size(); ++k) {
        Print_Figure(name + "_step_click_at_200_n" + std::to_string(sizes[k]), zoomed[k], 1e6,
                     "us/step");
    }
    goals.Ratio(name + "_step_at_200_32767_vs_10", Paired_Ratios(zoomed[1], zoomed[0]), flat_goal);
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (!windows[k]->Screen_Matches_Whole_Paint()) {
            goals.Fail(name +
                       ": at 200 % the screen differs from the window painted whole at n = " +
                       std::to_string(sizes[k]));
        }
        windows[k]->Zoom_To(100);
    }

    Paint_Counter counter;
    for (size_t k = 0; k < sizes.size(); ++k) {
        const auto [painted, changed] = windows[k]->Count_Areas(counter);
        std::printf("figure %s_painted_area_n%d %lld px, changed %lld px\n", name.c_str(), sizes[k],
                    static_cast<long long>(painted), static_cast<long long>(changed));
        if (!windows[k]->Screen_Matches_Whole_Paint()) {
            goals.Fail(name + ": the screen differs from the window painted whole at n = " +
                       std::to_string(sizes[k]));
        }
        goals.Ratio(name + "_painted_vs_changed_area_n" + std::to_string(sizes[k]),
                    changed > 0 ? static_cast<double>(painted) / static_cast<double>(changed) : 0.0,
                    area_goal);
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
        Measure(program, goals);
    }
    return goals.Exit_Code();
}
