// One step through the real window with the program view open, against
// the same step with it closed, for both trainers at 10 and at 32,767
// values in reverse order: from the click on cmdNext to both windows
// painted (view_bench.h: four windows a program, in alternating batches).
// Goal: a step with the view open costs at most 1.3 times one without it,
// at both sizes.

#include "program_view.h"
#include "view_bench.h"

#include <memory>
#include <string>

namespace {

using namespace view_bench;

void Measure(const std::string& name, const Program& program, Goals& goals) {
    View_Run run;
    // The opener lives as long as the window, as the program's own does.
    const View_Opener open = [&program](Trainer_Window& window, Run_Control& control) {
        auto opener = std::make_shared<Program_View_Opener>(window, control, program.listing);
        window.Dispatch([](Run_Control& control) { control.Program_View_Click(); });
        return std::shared_ptr<void>(std::move(opener));
    };
    const auto is_open = [](Stepped_Window& window) {
        const auto* opener = static_cast<const Program_View_Opener*>(window.Keeper());
        return opener != nullptr && opener->View() != nullptr;
    };
    Run_Views(name, program, open, is_open, goals, run);
}

}  // namespace

int main(int argc, char** argv) {
    return view_bench::Run_Bench(argc, argv, Measure);
}
