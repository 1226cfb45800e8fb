// One step through the real window with the learning view open, against
// the same step with it closed, for both trainers at 10 and at 32,767
// values in reverse order: from the click on cmdNext to both windows
// painted (view_bench.h: four windows a program, in alternating batches).
// Goals: a step with the view open costs at most 1.3 times one without it,
// at both sizes; with it open a step costs the same at both sizes (within
// 1.1, batch by batch); and at 32,767 values a step repaints only the bars
// that changed, a small share of the bar chart.

#include "learning_view.h"
#include "view_bench.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace view_bench;

constexpr double flat_goal = 1.1;
// Of the bar chart's area, what a step may repaint at 32,767 values: the
// columns of the bars it marked or wrote, never the whole chart.
constexpr double repaint_goal = 0.05;

Learning_View* View_Of(const Stepped_Window& window) {
    return window.Window().Learning().View();
}

// The share of the bar chart a step repainted, the largest over the steps
// of a fresh run.
double Repainted_Share(Stepped_Window& window) {
    window.Reload();
    Array_View* array = View_Of(window)->Array();
    array->Take_Repainted();
    double most = 0.0;
    for (int k = 0; k < Steps_Per_Run && window.Next()->isEnabled(); ++k) {
        window.Next()->click();
        QCoreApplication::processEvents();
        double area = 0.0;
        for (const QRect& rect : array->Take_Repainted()) {
            area += static_cast<double>(rect.width()) * rect.height();
        }
        most = std::max(most, area / (static_cast<double>(array->width()) * array->height()));
    }
    return most;
}

void Measure(const std::string& name, const Program& program, Goals& goals) {
    View_Run run;
    const View_Opener open = [](Trainer_Window& window, Run_Control&) {
        window.Dispatch([](Run_Control& control) { control.Show_Learning_View(true); });
        return std::shared_ptr<void>();
    };
    const auto is_open = [](Stepped_Window& window) { return View_Of(window) != nullptr; };
    if (!Run_Views(name, program, open, is_open, goals, run)) {
        return;
    }
    goals.Ratio(name + "_step_view_open_n32767_vs_n10",
                Paired_Ratios(run.figures.back()[1], run.figures.front()[1]), flat_goal);
    goals.Ratio(Size_Name(name, Sizes.size() - 1) + "_step_repaints_share_of_bars",
                Repainted_Share(run.Open(Sizes.size() - 1)), repaint_goal);
}

}  // namespace

int main(int argc, char** argv) {
    return view_bench::Run_Bench(argc, argv, Measure);
}
