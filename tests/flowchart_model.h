#pragma once

// Both flowcharts run by hand, box after box, apart from the steppers: what
// a learner predicting the run should answer at each step. Written from the
// boxes' captions alone, so a test can hold the trainer against it.

#include "program.h"

#include <QString>

#include <vector>

struct Model_Step {
    int box = 0;  // k of Label2(k), the box this step runs
    bool decision = false;
    bool yes = false;  // a decision's outcome
    bool assigns = false;
    QString target;  // what an assignment assigns to: "a", "D(3)"
    double value = 0.0;
    std::vector<double> d;  // D(1)..D(n) after the step
};

// The steps of a whole run of the program ("Swapflow" or "Pickflow") over
// these values, the End box's step last.
inline std::vector<Model_Step> Model_Run(const Program& program, std::vector<double> d,
                                         bool descending) {
    std::vector<Model_Step> steps;
    const auto run = [&](int box) -> Model_Step& {
        steps.push_back({box, false, false, false, {}, 0.0, d});
        return steps.back();
    };
    const auto assign = [&](int box, const QString& target, double value) {
        Model_Step& step = run(box);
        step.assigns = true;
        step.target = target;
        step.value = value;
    };
    const auto decide = [&](int box, bool yes) {
        Model_Step& step = run(box);
        step.decision = true;
        step.yes = yes;
        return yes;
    };
    const auto element = [](int index) { return QStringLiteral("D(%1)").arg(index); };
    const int n = static_cast<int>(d.size());
    // D(k) is d[k - 1].
    const auto at = [&d](int k) -> double& { return d[static_cast<size_t>(k - 1)]; };
    if (QLatin1String(program.table.program_name) == QLatin1String("Swapflow")) {
        int fg = 0;
        do {
            fg = 0;
            assign(1, "fg", 0);
            int i = 1;
            assign(2, "i", 1);
            while (decide(3, i < n)) {
                const double a = at(i);
                assign(4, "a", a);
                const double b = at(i + 1);
                assign(5, "b", b);
                if (decide(6, descending ? a < b : a > b)) {
                    at(i) = b;
                    assign(7, element(i), b);
                    at(i + 1) = a;
                    assign(8, element(i + 1), a);
                    fg = 1;
                    assign(9, "fg", 1);
                }
                ++i;
                assign(10, "i", i);
            }
        } while (!decide(11, fg == 0));
        run(12);
        return steps;
    }
    int i = 1;
    assign(1, "i", 1);
    while (!decide(2, i > n - 1)) {
        double a = at(i);
        assign(3, "a", a);
        int j = i + 1;
        assign(4, "j", j);
        while (!decide(5, j > n)) {
            const double b = at(j);
            assign(6, "b", b);
            if (!decide(7, descending ? a >= b : a <= b)) {
                at(j) = a;
                assign(8, element(j), a);
                a = b;
                assign(9, "a", a);
            }
            ++j;
            assign(10, "j", j);
        }
        at(i) = a;
        assign(11, element(i), a);
        ++i;
        assign(12, "i", i);
    }
    run(13);
    return steps;
}
