#include "instant_sort.h"

#include "value_text.h"

#include <cstddef>

namespace {

// Each row's number as read, taken once: the sorts compare numbers, never
// row text read back per comparison.
std::vector<double> Row_Numbers(const Value_List& list) {
    const int count = list.Count();
    const QStringList& rows = list.Rows();
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        values.push_back(Scan_Number(rows[row]));
    }
    return values;
}

// Rows whose number moved get the row text of their new number; the others
// keep their text as it was. The list writes only the rows that differ.
void Write_Values(Value_List& list, const std::vector<double>& before,
                  const std::vector<double>& after) {
    QStringList rows = list.Rows();
    bool changed = false;
    for (std::size_t row = 0; row < after.size(); ++row) {
        if (after[row] != before[row]) {
            rows[static_cast<qsizetype>(row)] = Pad_Value(after[row], Row_Width);
            changed = true;
        }
    }
    if (changed) {
        list.Update_Rows(rows);
    }
}

template <Sort_Report (*Sort)(std::vector<double>&)>
Sort_Report Sort_List(Value_List& list) {
    const std::vector<double> before = Row_Numbers(list);
    std::vector<double> after = before;
    const Sort_Report report = Sort(after);
    Write_Values(list, before, after);
    return report;
}

}  // namespace

// A pass runs over the pairs 0..k-1 and remembers the last pair it exchanged;
// the rows past that pair are already in place, so the next pass stops there.
// A pass whose last exchange was at pair 0, or that made none, is the last.
// A list of fewer than two rows has no pair, so no pass runs.
Sort_Report Command1_Sort(std::vector<double>& values) {
    Sort_Report report;
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(values.size());
    if (count < 2) {
        return report;
    }
    double* const v = values.data();
    std::int64_t exchanges = 0;
    std::int32_t passes = 0;
    std::ptrdiff_t k = count - 1;
    for (;;) {
        ++passes;
        std::ptrdiff_t last = 0;
        for (std::ptrdiff_t i = 0; i < k; ++i) {
            const double x = v[i];
            const double y = v[i + 1];
            if (x < y) {
                v[i] = y;
                v[i + 1] = x;
                last = i;
                ++exchanges;
            }
        }
        if (last == 0) {
            break;
        }
        k = last;
    }
    report.writes = 2 * exchanges;
    report.passes = passes;
    return report;
}

// The largest value met so far travels in a; the value it displaces is
// written at once into the slot just read, and a lands in slot i at the end
// of the pass whether or not it changed.
Sort_Report Command2_Sort(std::vector<double>& values) {
    Sort_Report report;
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(values.size()) - 1;
    double* const v = values.data();
    std::int64_t writes = 0;
    for (std::ptrdiff_t i = 0; i < m; ++i) {
        double a = v[i];
        for (std::ptrdiff_t j = i + 1; j <= m; ++j) {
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
    report.writes = writes;
    return report;
}

Sort_Report Command1(Value_List& list) {
    return Sort_List<Command1_Sort>(list);
}

Sort_Report Command2(Value_List& list) {
    return Sort_List<Command2_Sort>(list);
}
