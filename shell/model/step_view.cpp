/*
 * Copies the elements, including the program's own slots, with boxes, lines, run values, blink
 * flags and selection into one comparable value.
 */
#include "step_view.h"

#include <cstddef>

Step_View View_Of(const Trainer_State& s) {
    Step_View view;
    for (int k = 0; k < Name_Count; ++k) {
        view.elements[static_cast<std::size_t>(k)] = s[static_cast<Name>(k)];
    }
    view.boxes = s.boxes;
    view.lines = s.lines;
    view.run = s.run;
    view.status_blink = s.timer2.Running();
    view.marker_blink = s.timer3.Running();
    view.selection = s.list2.Selected_Rows();
    return view;
}
