#pragma once

#include "elements.h"

#include <span>

class Trainer_State;
class Value_List;
struct Phrase;
struct Step_Facts;
struct Array_Marks;

// The types of a window table: one row per control, box and line, as the
// layout of each program lists them. Places and sizes are in twips
// (15 twips a pixel at 96 dpi), from the top-left corner of the client area;
// option buttons are placed inside their frame.

struct Twips_Rect {
    int left;
    int top;
    int width;
    int height;
};

enum class Kind : std::uint8_t { Label, Button, Combo, List, File_List, Frame, Option };

enum class Align : std::uint8_t { Left, Centre, Right };

// Default is the window's default font; the two named faces fall back to
// installed Japanese Gothic faces.
enum class Face : std::uint8_t { Default, Proportional, Fixed };

struct Font_Look {
    Face face = Face::Default;
    double points = 9.0;
    bool bold = false;
};

struct Control_Row {
    Name name;
    const char* object_name;
    Kind kind;
    Twips_Rect rect;
    const char* caption;  // UTF-8
    Font_Look font = {};
    Colour back = Colour::Button_Face;
    Colour text = Colour::Button_Text;
    bool border = false;
    Align align = Align::Left;
};

struct Box_Row {
    int top;
    const char* caption;  // UTF-8
    Colour back;
};

struct Line_Row {
    int x1;
    int y1;
    int x2;
    int y2;
    Colour colour;
};

// A list of values and the rows it shows. A multi-selection list toggles a
// row per click; the others select one row at a time.
struct List_Row {
    Name list;
    Value_List Trainer_State::*rows;
    bool multi_selection;
};

// A control that a screen reader names by the caption of the label beside
// it, followed by the control's own text ("n = 10").
struct Named_By_Row {
    Name control;
    Name label;
};

// A control that a screen reader names by a name of its own.
struct Spoken_Row {
    Name control;
    const char* name;  // UTF-8
};

// A control placed inside another (the option buttons inside their frame).
struct Placed_In_Row {
    Name control;
    Name container;
};

// Where the values already in their final place gather as the passes go:
// at the back of the list (each pass carries the greatest to the end) or at
// its front (each pass chooses the value for the next place).
enum class Settled_Side : std::uint8_t { Back, Front };

// What the learning view tells of a run beyond the window (lesson.h).
struct Lesson_Table {
    int pass_end_box;  // k of the box Label2(k) whose step ends a pass
    Settled_Side settled;
    // The sentence for the step shown.
    Phrase (*explain)(const Step_Facts& facts);
    // What the step did to the array, for its picture.
    Array_Marks (*marks)(const Step_Facts& facts);
    // The program holds a value aside (Pickflow's a): its picture keeps room
    // for it, so the bars stay in place when it comes and goes.
    bool holds_value;
};

// The mark engraved on a program's icon: the same raised square for both
// programs, a triangle pointing down on Swapflow's (the programs' first,
// shared icon) and to the right, as a pointer picking an item, on
// Pickflow's.
enum class Icon_Mark : std::uint8_t { Triangle_Down, Triangle_Right };

// A flowchart box that assigns a value: the field that shows the value once
// the box has run, and what it assigns to as a question names it. A target
// with an index is an element of D: "D(i+1)" names the index by the field
// that shows i and the offset 1, so the question can say "D(3)".
struct Assignment_Row {
    int box;
    Name field;
    const char* target;  // UTF-8: the variable, or the array of an element
    bool indexed = false;
    Name index_field = Name::Label_i_v;
    int index_offset = 0;
};

struct Program_Table {
    const char* window_caption;  // UTF-8
    int client_width;            // twips
    int client_height;           // twips
    std::span<const Control_Row> controls;
    int box_left;
    int box_width;
    int box_height;
    std::span<const Box_Row> boxes;
    std::span<const Line_Row> lines;
    std::span<const Name> tab_order;  // the controls that take the focus, in Tab order
    std::span<const List_Row> lists;
    std::span<const Placed_In_Row> placed_in;
    std::span<const Named_By_Row> named_by;
    std::span<const Spoken_Row> spoken_names;

    // What the step display model covers in this program.
    std::span<const Name> name_labels;   // Clear_All_Labels, in order
    std::span<const Name> value_fields;  // Clear_All_Lines and Reset_All_Labels, in order
    int compare_box;
    const char* ascending_caption;                // UTF-8
    const char* descending_caption;               // UTF-8
    std::span<const Assignment_Row> assignments;  // every box that assigns, by box

    // The program as its command line names it.
    const char* program_name;  // "Swapflow"
    const char* summary;       // one English sentence for --help

    Lesson_Table lesson;
    Icon_Mark icon_mark;
};

// No two rows of a table name the same control, so two names of a program
// cannot share a slot.
constexpr bool Names_Unique(std::span<const Control_Row> rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        for (size_t m = k + 1; m < rows.size(); ++m) {
            if (rows[k].name == rows[m].name) {
                return false;
            }
        }
    }
    return true;
}

// The one place where twips become device-independent pixels, at a size of
// `percent` (100: as the tables give them). A place and a size each round to
// the nearest pixel, halves up, so 100 % gives the pixels it always gave.
constexpr int Twips_To_Pixels(int twips, int percent = 100) {
    const long long doubled = 2LL * twips * percent + 1500;
    const long long pixels = doubled >= 0 ? doubled / 3000 : -((-doubled + 2999) / 3000);
    return static_cast<int>(pixels);
}
