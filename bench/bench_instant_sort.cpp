// The one-click sorts on the largest list a data set can fill, in its worst
// order (ascending, for a largest-first sort), against the same algorithms
// written as plain loops over a std::vector<double>. The commands' cost on
// top of the bare sort is reading the rows once and writing them back once.

#include "instant_sort.h"
#include "trainer_state.h"
#include "value_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

constexpr int value_count = 32767;
constexpr double target_ratio = 1.5;

using Clock = std::chrono::steady_clock;

double Seconds_Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<double> Ascending() {
    std::vector<double> values;
    values.reserve(value_count);
    for (int k = 1; k <= value_count; ++k) {
        values.push_back(k);
    }
    return values;
}

QStringList Rows_Of(const std::vector<double>& values) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(values.size()));
    for (const double value : values) {
        rows.append(Pad_Value(value, 6));
    }
    return rows;
}

void Reference_Bubble(std::vector<double>& v) {
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(v.size()) - 1;
    for (;;) {
        std::ptrdiff_t last = 0;
        for (std::ptrdiff_t i = 0; i < k; ++i) {
            if (v[i] < v[i + 1]) {
                const double x = v[i];
                v[i] = v[i + 1];
                v[i + 1] = x;
                last = i;
            }
        }
        if (last == 0) {
            return;
        }
        k = last;
    }
}

void Reference_Selection(std::vector<double>& v) {
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(v.size()) - 1;
    for (std::ptrdiff_t i = 0; i < m; ++i) {
        double a = v[i];
        for (std::ptrdiff_t j = i + 1; j <= m; ++j) {
            const double b = v[j];
            if (a < b) {
                v[j] = a;
                a = b;
            }
        }
        v[i] = a;
    }
}

bool Largest_First(const std::vector<double>& v) {
    for (std::size_t k = 0; k < v.size(); ++k) {
        if (v[k] != value_count - static_cast<double>(k)) {
            return false;
        }
    }
    return true;
}

bool Largest_First(const Value_List& list) {
    for (int row = 0; row < list.Count(); ++row) {
        if (list.Row(row) != Pad_Value(value_count - row, 6)) {
            return false;
        }
    }
    return true;
}

bool Measure(const char* name, Sort_Report (*command)(Value_List&),
             void (*reference)(std::vector<double>&)) {
    std::vector<double> values = Ascending();
    auto start = Clock::now();
    reference(values);
    const double reference_s = Seconds_Since(start);

    Value_List list;
    list.Set_Rows(Rows_Of(Ascending()));
    start = Clock::now();
    const Sort_Report report = command(list);
    const double command_s = Seconds_Since(start);

    const bool sorted = Largest_First(values) && Largest_First(list);
    const double ratio = command_s / reference_s;
    std::printf(
        "%-9s  %d values ascending  Value_List %8.3f s  vector %8.3f s  ratio %.3f %s"
        "  (writes %lld, passes %d)%s\n",
        name, value_count, command_s, reference_s, ratio,
        ratio <= target_ratio ? "ok" : "OVER TARGET", static_cast<long long>(report.writes),
        report.passes, sorted ? "" : "  NOT SORTED");
    return sorted;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("target: Value_List time / vector time <= %.2f\n", target_ratio);
    const bool ok1 = Measure("Command1", Command1, Reference_Bubble);
    const bool ok2 = Measure("Command2", Command2, Reference_Selection);
    return ok1 && ok2 ? 0 : 1;
}
