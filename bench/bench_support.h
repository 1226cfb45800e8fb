#pragma once

// What every bench shares: figures over batches, goal lines and the exit code.
//
// Contenders are timed in alternating batches within one process, so a noisy
// moment of the machine falls on all of them alike; a figure is the median of
// its batches, printed with their min and max. A goal is one line
//
//   ratio <name> <value> goal <= <limit>
//
// and a bench prints all its goals, then exits with Goals::Exit_Code(): non-zero
// when any goal was missed or a check failed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct Spread {
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
};

inline Spread Spread_Of(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    const double median =
        values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    return {median, values.front(), values.back()};
}

using Bench_Clock = std::chrono::steady_clock;

inline double Seconds_Since(Bench_Clock::time_point start) {
    return std::chrono::duration<double>(Bench_Clock::now() - start).count();
}

// One batch of a contender: runs it and gives its figure (seconds, or
// seconds per step, as the bench chooses).
using Batch = std::function<double()>;

// Runs `rounds` rounds of one batch of each contender. Each round starts one
// contender further on, so none always runs first. Gives, per contender, its
// figure of every round.
inline std::vector<std::vector<double>> Alternate(int rounds,
                                                  const std::vector<Batch>& contenders) {
    std::vector<std::vector<double>> figures(contenders.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(round)) % contenders.size();
            figures[which].push_back(contenders[which]());
        }
    }
    return figures;
}

// The ratio of each round's figure of `a` to the same round's figure of `b`.
inline std::vector<double> Paired_Ratios(const std::vector<double>& a,
                                         const std::vector<double>& b) {
    std::vector<double> ratios;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        ratios.push_back(b[k] > 0.0 ? a[k] / b[k] : 0.0);
    }
    return ratios;
}

// "figure <name> median <m> min <lo> max <hi> <unit> (<count> batches)"
inline void Print_Figure(const std::string& name, const std::vector<double>& batches, double scale,
                         const char* unit) {
    const Spread s = Spread_Of(batches);
    std::printf("figure %s median %.4g min %.4g max %.4g %s (%zu batches)\n", name.c_str(),
                s.median * scale, s.min * scale, s.max * scale, unit, batches.size());
    std::fflush(stdout);
}

class Goals {
public:
    // A goal on the median of paired ratios: their spread first, then the
    // goal line.
    void Ratio(const std::string& name, const std::vector<double>& ratios, double limit) {
        const Spread s = Spread_Of(ratios);
        std::printf("spread %s min %.3f max %.3f (%zu pairs)\n", name.c_str(), s.min, s.max,
                    ratios.size());
        Ratio(name, s.median, limit);
    }

    void Ratio(const std::string& name, double value, double limit) {
        std::printf("ratio %s %.3f goal <= %g\n", name.c_str(), value, limit);
        std::fflush(stdout);
        if (!(value <= limit)) {
            ++missed_;
        }
    }

    // Something a figure relies on went wrong (a sort that did not sort, a
    // window that would not load): the bench fails whatever its ratios.
    void Fail(const std::string& what) {
        std::printf("FAILED %s\n", what.c_str());
        std::fflush(stdout);
        ++missed_;
    }

    int Exit_Code() const {
        if (missed_ > 0) {
            std::printf("%d goal(s) missed\n", missed_);
        }
        return missed_ > 0 ? 1 : 0;
    }

private:
    int missed_ = 0;
};
