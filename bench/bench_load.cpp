// Loading data sets through the real window: a choice in Combo1, from the
// pick to the list shown, for the largest set allowed (1,000,000 values);
// the heap that set then holds, per value; and the refusal of a 64 MiB file
// of 33,554,432 values. Reading the largest set the original lists held
// (32,767 values) from its file, as ASCII and as full-width Shift-JIS, is
// printed as figures.

#include "bench_support.h"
#include "data_folder.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int rounds = 5;
constexpr int read_values = 32767;
// One read is timed as part of ten, and the batch's time is divided by ten, so the clock's grain
// weighs less on the figure.
constexpr int reads_per_batch = 10;
constexpr int most_values = 1'000'000;
constexpr double load_goal_s = 0.4;
constexpr double bytes_per_value_goal = 90;  // half of the 170-190 the lists once held
constexpr double refusal_goal_s = 0.5;

const QString most_name = QStringLiteral("million.txt");
const QString huge_name = QStringLiteral("huge.txt");

// Each line has a leading space and ends in CR LF, so 42 becomes " 42\r\n".
QByteArray Ascii_Line(int v) {
    return ' ' + QByteArray::number(v) + "\r\n";
}

// Full-width digits in Shift-JIS are 0x82 followed by 0x4F + the digit.
QByteArray Shift_Jis_Line(int v) {
    // The value 42 becomes the bytes 82 53 82 51, then CR LF as plain ASCII; unlike the ASCII form
    // there is no leading space.
    QByteArray line;
    for (const char digit : QByteArray::number(v)) {
        line += '\x82';
        line += static_cast<char>(0x4F + (digit - '0'));
    }
    return line + "\r\n";
}

// The engine is seeded afresh with 1 on each call, so the ASCII and Shift-JIS files hold the same
// values in the same order and differ only in encoding. Values run from 0 to 100000 inclusive.
QByteArray Random_Lines(int count, QByteArray (*line)(int)) {
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> value(0, 100000);
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
        bytes += line(value(engine));
    }
    return bytes;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Painting is driven by the event loop; the repeated passes pick up events that an earlier pass
// queued.
void Settle() {
    for (int k = 0; k < 3; ++k) {
        QCoreApplication::processEvents();
    }
}

// Counts bytes in allocated chunks, so memory that was freed but is still kept by the allocator
// does not enter the figure.
double Heap_In_Use() {
    return static_cast<double>(mallinfo2().uordblks);
}

// The label names both the data file and the printed figure. No time goal is set here; only a
// failed write or an incomplete read counts as a failure.
void Measure_Reading(const QString& folder_path, const char* label, QByteArray (*line)(int),
                     Goals& goals) {
    const QString name = QString::fromLatin1(label) + QStringLiteral(".txt");
    if (!Write(QDir(folder_path).filePath(name), Random_Lines(read_values, line))) {
        goals.Fail("cannot write " + name.toStdString());
        return;
    }
    const Data_Folder folder(folder_path);
    bool complete = true;
    const auto figures = Alternate(
        rounds, {[&] {
            const auto start = Bench_Clock::now();
            for (int k = 0; k < reads_per_batch; ++k) {
                // The load stands left of && so that it runs on every pass; with the flag first,
                // one short read would skip the later loads and falsify the time. Once false, the
                // flag stays false.
                complete = folder.Load(name).values.size() == std::size_t(read_values) && complete;
            }
            return Seconds_Since(start) / reads_per_batch;
        }});
    if (!complete) {
        goals.Fail(std::string(label) + ": a read missed values");
    }
    Print_Figure(std::string("read_") + label + "_" + std::to_string(read_values) + "_values",
                 figures[0], 1e3, "ms");
}

// Swapflow's window on a folder; a set is chosen as a pick in Combo1 does.
class Bench_Window {
public:
    explicit Bench_Window(const QString& folder)
        : stepper_(Swapflow_Program().make_stepper()),
          control_(Swapflow_Program().table, *stepper_, Data_Folder(folder)) {
        control_.Start_Up();
        window_ = std::make_unique<Trainer_Window>(control_);
        window_->show();
        Settle();
        combo_ = qobject_cast<QComboBox*>(window_->Control(Name::Combo1));
        reset_ = qobject_cast<QPushButton*>(window_->Control(Name::cmdReset));
    }
    Bench_Window(const Bench_Window&) = delete;
    Bench_Window& operator=(const Bench_Window&) = delete;
    ~Bench_Window() { window_.reset(); }  // the window shows run control's models

    // The casts give null for a control that is missing or of another type. Choose and Reset use
    // the pointers unchecked, so this must hold before either is called.
    bool Ready() const { return combo_ != nullptr && reset_ != nullptr; }
    const Trainer_State& State() const { return control_.State(); }

    // Seconds from the pick to the window painted.
    double Choose(const QString& name) {
        // The name is looked up before the clock starts, so searching the list is not part of the
        // figure.
        const int index = static_cast<int>(control_.State().combo_items.indexOf(name));
        const auto start = Bench_Clock::now();
        Q_EMIT combo_->activated(index);
        Settle();
        return Seconds_Since(start);
    }

    // Settling here keeps the repaint after a reset out of the next timed choice.
    void Reset() {
        reset_->click();
        Settle();
    }

private:
    // Declared before control_, whose constructor takes a reference to the stepper.
    std::unique_ptr<Stepper> stepper_;
    Run_Control control_;
    std::unique_ptr<Trainer_Window> window_;
    QComboBox* combo_ = nullptr;
    QPushButton* reset_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Goals goals;
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        goals.Fail("no temporary folder");
        return goals.Exit_Code();
    }
    Measure_Reading(tmp.path(), "ascii", Ascii_Line, goals);
    Measure_Reading(tmp.path(), "shift_jis", Shift_Jis_Line, goals);

    if (!Write(tmp.filePath(most_name), Random_Lines(most_values, Ascii_Line)) ||
        !Write(tmp.filePath(huge_name), QByteArray("1\n").repeated(Largest_Data_Set_Bytes / 2))) {
        goals.Fail("cannot write the large sets");
        return goals.Exit_Code();
    }
    Bench_Window window(tmp.path());
    if (!window.Ready()) {
        goals.Fail("the window has no Combo1 or cmdReset");
        return goals.Exit_Code();
    }
    std::vector<double> loads;
    std::vector<double> bytes_per_value;
    std::vector<double> refusals;
    for (int round = 0; round < rounds; ++round) {
        window.Reset();
        // Read after the reset and before the choice, so the difference below covers what the
        // choice adds; a growth of 80,000,000 bytes would give 80 per value.
        const double before = Heap_In_Use();
        loads.push_back(window.Choose(most_name));
        bytes_per_value.push_back((Heap_In_Use() - before) / most_values);
        if (window.State().run.n != most_values) {
            goals.Fail("the 1,000,000-value set did not load");
        }
        // Clears the million values first, so the empty list checked below belongs to the refused
        // choice and not to a leftover set.
        window.Reset();
        refusals.push_back(window.Choose(huge_name));
        // An empty list alone would also result from a pick that did nothing, so the caption must
        // name the file too.
        if (window.State().list2.Count() != 0 ||
            !window.State()[Name::Label4].caption.contains(huge_name)) {
            goals.Fail("the 33,554,432-value set was not refused");
        }
    }
    Print_Figure("load_1000000_values", loads, 1e3, "ms");
    Print_Figure("heap_per_loaded_value", bytes_per_value, 1, "bytes");
    Print_Figure("refuse_33554432_values", refusals, 1e3, "ms");
    // The goals take the median, so a single slow round does not decide them. They compare
    // seconds, while the figures above are scaled to milliseconds: 0.35 prints as 350 but is held
    // against 0.4.
    goals.Ratio("load_1000000_values_s", Spread_Of(loads).median, load_goal_s);
    goals.Ratio("heap_bytes_per_loaded_value", Spread_Of(bytes_per_value).median,
                bytes_per_value_goal);
    goals.Ratio("refuse_33554432_values_s", Spread_Of(refusals).median, refusal_goal_s);
    return goals.Exit_Code();
}
