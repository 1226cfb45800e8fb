// The one-click sorts through the list of values against the same algorithms
// written here again as plain loops over a std::vector<double>, at the
// largest list a data set can fill, on ascending, descending and random
// input. Each algorithm is written in two plain forms, one that branches on
// the comparison and one of min and max; the faster of the two on each input
// is the reference. A click works on a list whose rows' numbers are known
// (the list reads them once after its rows were set; that first read is
// printed apart). std::sort is printed for comparison.

#include "bench_support.h"
#include "instant_sort.h"
#include "trainer_state.h"
#include "value_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int value_count = 32767;
constexpr int rounds = 7;
constexpr double goal_ratio = 1.2;
// Sorts shorter than this are repeated within a batch so the clock's grain
// does not count.
constexpr double short_batch_s = 0.05;

using Index = std::ptrdiff_t;

// a < b ? b : a and a < b ? a : b without a branch: plain expressions would
// be compiled into conditional stores.
#if defined(__SSE2__)
double Max_Of(double a, double b) {
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a)));
}
double Min_Of(double a, double b) {
    return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(a), _mm_set_sd(b)));
}
#else
double Max_Of(double a, double b) {
    return a < b ? b : a;
}
double Min_Of(double a, double b) {
    return a < b ? a : b;
}
#endif

// Largest-first bubble sort whose range shrinks to the last exchange; the
// value that moves right stays in x. Gives the number of slots written.
std::int64_t Bubble_Branching(std::vector<double>& values) {
    double* v = values.data();
    Index k = static_cast<Index>(values.size()) - 1;
    std::int64_t writes = 0;
    while (k > 0) {
        Index last = 0;
        double x = v[0];
        for (Index i = 0; i < k; ++i) {
            const double y = v[i + 1];
            if (x < y) {
                v[i] = y;
                last = i;
                writes += 2;
            } else {
                v[i] = x;
                x = y;
            }
        }
        v[k] = x;
        k = last;
    }
    return writes;
}

std::int64_t Bubble_Min_Max(std::vector<double>& values) {
    double* v = values.data();
    Index k = static_cast<Index>(values.size()) - 1;
    std::int64_t writes = 0;
    while (k > 0) {
        Index last = 0;
        double x = v[0];
        for (Index i = 0; i < k; ++i) {
            const double y = v[i + 1];
            const Index swapped = x < y ? 1 : 0;
            v[i] = Max_Of(x, y);
            x = Min_Of(x, y);
            last ^= (last ^ i) & -swapped;
            writes += 2 * swapped;
        }
        v[k] = x;
        k = last;
    }
    return writes;
}

// Largest-first selection sort that exchanges as it goes.
std::int64_t Selection_Branching(std::vector<double>& values) {
    double* v = values.data();
    const Index m = static_cast<Index>(values.size()) - 1;
    std::int64_t writes = 0;
    for (Index i = 0; i < m; ++i) {
        double a = v[i];
        for (Index j = i + 1; j <= m; ++j) {
            const double b = v[j];
            if (a < b) {
                v[j] = a;
                a = b;
                ++writes;
            }
        }
        v[i] = a;
        ++writes;
    }
    return writes;
}

std::int64_t Selection_Min_Max(std::vector<double>& values) {
    double* v = values.data();
    const Index m = static_cast<Index>(values.size()) - 1;
    std::int64_t writes = 0;
    for (Index i = 0; i < m; ++i) {
        double a = v[i];
        for (Index j = i + 1; j <= m; ++j) {
            const double b = v[j];
            writes += a < b ? 1 : 0;
            v[j] = Min_Of(a, b);
            a = Max_Of(a, b);
        }
        v[i] = a;
        ++writes;
    }
    return writes;
}

struct Input {
    const char* name;
    std::vector<double> values;
};

std::vector<Input> Inputs() {
    std::vector<double> ascending;
    std::vector<double> descending;
    std::vector<double> random;
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> value(0, 100000);
    for (int k = 0; k < value_count; ++k) {
        ascending.push_back(k + 1);
        descending.push_back(value_count - k);
        random.push_back(value(engine));
    }
    return {{"ascending", ascending}, {"descending", descending}, {"random", random}};
}

QStringList Rows_Of(const std::vector<double>& values) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(values.size()));
    for (const double value : values) {
        rows.append(Pad_Value(value, 6));
    }
    return rows;
}

// Times `work` on fresh copies of the input made by `prepare` (untimed):
// once for a long sort, else as often as fills a short batch. Gives the
// seconds per sort.
double Time_Per_Run(const std::function<void()>& prepare, const std::function<void()>& work) {
    double total = 0.0;
    int runs = 0;
    while (runs == 0 || total < short_batch_s) {
        prepare();
        const auto start = Bench_Clock::now();
        work();
        total += Seconds_Since(start);
        ++runs;
    }
    return total / runs;
}

struct Command {
    const char* name;
    Sort_Report (*click)(Value_List&);
    std::int64_t (*branching)(std::vector<double>&);
    std::int64_t (*min_max)(std::vector<double>&);
};

void Measure(const Command& command, const Input& input, Goals& goals) {
    const std::string name = std::string(command.name) + "_" + input.name;
    const QStringList rows = Rows_Of(input.values);

    // The results first: the click and both references sort alike and
    // report the same writes.
    std::vector<double> expected = input.values;
    const std::int64_t writes = command.branching(expected);
    std::vector<double> other = input.values;
    Value_List checked;
    checked.Set_Rows(rows);
    const Sort_Report report = command.click(checked);
    if (command.min_max(other) != writes || other != expected || report.writes != writes ||
        checked.Rows() != Rows_Of(expected)) {
        goals.Fail(name + ": the click and the references disagree");
        return;
    }

    Value_List list;
    std::vector<double> branching;
    std::vector<double> min_max;
    std::vector<double> standard;
    const std::vector<Batch> contenders = {
        [&] {
            return Time_Per_Run(
                [&] {
                    if (list.Rows() != rows) {
                        list.Set_Rows(rows);
                    }
                    list.Numbers();
                },
                [&] { command.click(list); });
        },
        [&] {
            return Time_Per_Run([&] { branching = input.values; },
                                [&] { command.branching(branching); });
        },
        [&] {
            return Time_Per_Run([&] { min_max = input.values; }, [&] { command.min_max(min_max); });
        },
        [&] {
            return Time_Per_Run(
                [&] { standard = input.values; },
                [&] { std::sort(standard.begin(), standard.end(), std::greater<>()); });
        },
    };
    const auto figures = Alternate(rounds, contenders);
    Print_Figure(name + "_list", figures[0], 1e3, "ms");
    Print_Figure(name + "_vector_branching", figures[1], 1e3, "ms");
    Print_Figure(name + "_vector_min_max", figures[2], 1e3, "ms");
    Print_Figure(name + "_std_sort", figures[3], 1e3, "ms");
    const bool branching_best = Spread_Of(figures[1]).median <= Spread_Of(figures[2]).median;
    const std::vector<double>& best = branching_best ? figures[1] : figures[2];
    std::printf("reference %s: the %s form (%d values, %lld writes, %d passes)\n", name.c_str(),
                branching_best ? "branching" : "min/max", value_count,
                static_cast<long long>(writes), report.passes);
    goals.Ratio(name + "_list_vs_vector", Paired_Ratios(figures[0], best), goal_ratio);
}

// The one read of every row's number after a data set was loaded.
void Measure_First_Read() {
    const QStringList rows = Rows_Of(Inputs().front().values);
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        Value_List list;
        list.Set_Rows(rows);
        const auto start = Bench_Clock::now();
        list.Numbers();
        seconds.push_back(Seconds_Since(start));
    }
    Print_Figure("first_read_of_the_rows_numbers", seconds, 1e3, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Goals goals;
    const Command commands[] = {
        {"command1", Command1, Bubble_Branching, Bubble_Min_Max},
        {"command2", Command2, Selection_Branching, Selection_Min_Max},
    };
    const std::vector<Input> inputs = Inputs();
    for (const Command& command : commands) {
        for (const Input& input : inputs) {
            Measure(command, input, goals);
        }
    }
    Measure_First_Read();
    return goals.Exit_Code();
}
