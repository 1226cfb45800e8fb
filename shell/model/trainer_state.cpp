#include "trainer_state.h"

Trainer_State::Trainer_State(const Program_Table& table) : table_(table) {
    for (const Control_Row& row : table.controls) {
        Element& element = (*this)[row.name];
        element.caption = QString::fromUtf8(row.caption);
        element.back = row.back;
        element.text = row.text;
    }
    boxes.reserve(table.boxes.size());
    for (const Box_Row& row : table.boxes) {
        boxes.push_back({QString::fromUtf8(row.caption), row.back, Colour::Button_Text});
    }
    lines.reserve(table.lines.size());
    for (const Line_Row& row : table.lines) {
        lines.push_back(row.colour);
    }
}
