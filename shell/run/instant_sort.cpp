#include "instant_sort.h"

#include "value_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Index = std::ptrdiff_t;

// Each sort has two forms of its pass that make the same comparisons, the
// same exchanges and leave the same values. The branching form is the faster
// when a pass's comparisons nearly all go one way (ordered input: the branch
// is predicted on any processor); the min/max form costs the same whatever
// the outcomes. When outcomes are mixed, which form wins depends on their
// pattern and on the processor's branch predictor: a bubble pass's exchanges
// come in long runs, which some processors predict well enough for the
// branching form to take half the time of the min/max form, and others do
// not. Outcomes change slowly from pass to pass, so a pass takes the
// branching form when the previous pass's exchanges were one-sided, and
// otherwise the form that Form_Choice has timed as the cheaper.
bool Mixed_Outcomes(std::int64_t exchanges, Index comparisons) {
    return exchanges * 8 > comparisons && exchanges * 8 < comparisons * 7;
}

// Times each pass of mixed outcomes in the form it ran, and gives the form
// that costs less a comparison. The predictor learns the branching form's
// branch from the passes before, so its first pass or two after the other
// form are slower: a form is judged by the cheapest of its last Trial
// passes, which also overlooks a pass slowed by another program. The first
// mixed passes try each form for Trial passes; from then on the cheaper one
// runs, and every Recheck passes the other runs Trial passes again, so that
// a change in the outcomes' pattern over the run is followed.
class Form_Choice {
public:
    using Clock = std::chrono::steady_clock;

    bool Next_Is_Min_Max() {
        ++passes_;
        if (!Judged(false)) {
            return false;
        }
        if (!Judged(true)) {
            return true;
        }
        if (trial_left_ == 0 && passes_ % Recheck == 0) {
            trial_left_ = Trial;
            trial_min_max_ = Cost(false) <= Cost(true);
        }
        if (trial_left_ > 0) {
            --trial_left_;
            return trial_min_max_;
        }
        return Cost(true) < Cost(false);
    }

    void Took(bool min_max, Index comparisons, Clock::duration time) {
        Timed& timed = timed_[min_max ? 1 : 0];
        timed.cost[timed.count % Trial] = std::chrono::duration<double>(time).count() /
                                          static_cast<double>(std::max<Index>(comparisons, 1));
        ++timed.count;
    }

private:
    static constexpr int Trial = 4;
    static constexpr int Recheck = 1024;

    // A form's last Trial passes: seconds a comparison.
    struct Timed {
        std::array<double, Trial> cost{};
        std::int64_t count = 0;
    };

    bool Judged(bool min_max) const { return timed_[min_max ? 1 : 0].count >= Trial; }
    double Cost(bool min_max) const {
        const auto& cost = timed_[min_max ? 1 : 0].cost;
        return *std::min_element(cost.begin(), cost.end());
    }

    std::array<Timed, 2> timed_;  // branching, min/max
    std::int64_t passes_ = 0;
    int trial_left_ = 0;
    bool trial_min_max_ = false;
};

// x < y ? y : x and x < y ? x : y. Written plainly, the compiler turns the
// min/max form back into a branch (it sees that a slot gets its own value
// back and stores conditionally), so on x86-64 each is one instruction.
#if defined(__SSE2__)
double Larger(double x, double y) {
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(y), _mm_set_sd(x)));
}
double Smaller(double x, double y) {
    return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(x), _mm_set_sd(y)));
}
#else
double Larger(double x, double y) {
    return x < y ? y : x;
}
double Smaller(double x, double y) {
    return x < y ? x : y;
}
#endif

struct Pass {
    Index last = 0;  // the last pair exchanged, 0 when none was
    std::int64_t exchanges = 0;
};

// Command1's pass over the pairs from..k-1. The smaller value of an exchange
// travels on to the next pair, so it is held in x rather than stored and read
// back at once; each slot is written once, with the value it keeps.
Pass Bubble_Pass_Branching(double* v, Index from, Index k) {
    Pass pass;
    double x = v[from];
    for (Index i = from; i < k; ++i) {
        const double y = v[i + 1];
        if (x < y) {
            v[i] = y;
            pass.last = i;
            ++pass.exchanges;
        } else {
            v[i] = x;
            x = y;
        }
    }
    v[k] = x;
    return pass;
}

Pass Bubble_Pass_Min_Max(double* v, Index from, Index k) {
    Index last = 0;
    std::int64_t exchanges = 0;
    double x = v[from];
    for (Index i = from; i < k; ++i) {
        const double y = v[i + 1];
        const Index exchange = x < y ? 1 : 0;
        v[i] = Larger(x, y);
        x = Smaller(x, y);
        last ^= (last ^ i) & -exchange;
        exchanges += exchange;
    }
    v[k] = x;
    return {last, exchanges};
}

// The first pass starts at pair `from`; the pairs before it are known to
// need no exchange.
Sort_Report Bubble_Sort(double* v, Index count, Index from) {
    Sort_Report report;
    if (count < 2) {
        return report;
    }
    std::int64_t exchanges = 0;
    bool mixed = false;
    Form_Choice choice;
    Index k = count - 1;
    for (;;) {
        ++report.passes;
        Pass pass;
        if (mixed) {
            const bool min_max = choice.Next_Is_Min_Max();
            const auto start = Form_Choice::Clock::now();
            pass = min_max ? Bubble_Pass_Min_Max(v, from, k) : Bubble_Pass_Branching(v, from, k);
            choice.Took(min_max, k - from, Form_Choice::Clock::now() - start);
        } else {
            pass = Bubble_Pass_Branching(v, from, k);
        }
        exchanges += pass.exchanges;
        mixed = Mixed_Outcomes(pass.exchanges, k - from);
        if (pass.last == 0) {
            break;
        }
        k = pass.last;
        from = 0;
    }
    report.writes = 2 * exchanges;
    return report;
}

// Command2's inner loop for slot i: a, the largest value met so far,
// travels; the value it displaces goes into the slot just read.
std::int64_t Selection_Pass_Branching(double* v, Index i, Index m, double& a) {
    std::int64_t exchanges = 0;
    double best = a;
    for (Index j = i + 1; j <= m; ++j) {
        const double b = v[j];
        if (best < b) {
            v[j] = best;
            best = b;
            ++exchanges;
        }
    }
    a = best;
    return exchanges;
}

std::int64_t Selection_Pass_Min_Max(double* v, Index i, Index m, double& a) {
    std::int64_t exchanges = 0;
    double best = a;
    for (Index j = i + 1; j <= m; ++j) {
        const double b = v[j];
        exchanges += best < b ? 1 : 0;
        v[j] = Smaller(best, b);
        best = Larger(best, b);
    }
    a = best;
    return exchanges;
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

}  // namespace

// A pass runs over the pairs 0..k-1 and remembers the last pair it exchanged;
// the rows past that pair are already in place, so the next pass stops there.
// A pass whose last exchange was at pair 0, or that made none, is the last.
// A list of fewer than two rows has no pair, so no pass runs.
Sort_Report Command1_Sort(std::vector<double>& values) {
    return Bubble_Sort(values.data(), static_cast<Index>(values.size()), 0);
}

// The largest value met so far travels in a; the value it displaces is
// written at once into the slot just read, and a lands in slot i at the end
// of the pass whether or not it changed.
Sort_Report Command2_Sort(std::vector<double>& values) {
    Sort_Report report;
    const Index m = static_cast<Index>(values.size()) - 1;
    double* const v = values.data();
    std::int64_t writes = 0;
    bool mixed = false;
    Form_Choice choice;
    for (Index i = 0; i < m; ++i) {
        double a = v[i];
        std::int64_t exchanges = 0;
        if (mixed) {
            const bool min_max = choice.Next_Is_Min_Max();
            const auto start = Form_Choice::Clock::now();
            exchanges =
                min_max ? Selection_Pass_Min_Max(v, i, m, a) : Selection_Pass_Branching(v, i, m, a);
            choice.Took(min_max, m - i, Form_Choice::Clock::now() - start);
        } else {
            exchanges = Selection_Pass_Branching(v, i, m, a);
        }
        mixed = Mixed_Outcomes(exchanges, m - i);
        v[i] = a;
        writes += exchanges + 1;
    }
    report.writes = writes;
    return report;
}

// The list keeps its rows' numbers, so a click reads no row text. Up to its
// first exchange the first pass only reads; a list already largest first
// costs that one pass and nothing else.
Sort_Report Command1(Value_List& list) {
    const std::vector<double>& before = list.Numbers();
    const Index count = static_cast<Index>(before.size());
    Index first = 0;
    while (first + 1 < count && !(before[first] < before[first + 1])) {
        ++first;
    }
    if (first + 1 >= count) {
        Sort_Report report;
        report.passes = count >= 2 ? 1 : 0;
        return report;
    }
    std::vector<double> after = before;
    const Sort_Report report = Bubble_Sort(after.data(), count, first);
    Write_Values(list, before, after);
    return report;
}

Sort_Report Command2(Value_List& list) {
    const std::vector<double>& before = list.Numbers();
    std::vector<double> after = before;
    const Sort_Report report = Command2_Sort(after);
    Write_Values(list, before, after);
    return report;
}
