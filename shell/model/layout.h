#pragma once

#include "elements.h"

#include <span>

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

    // What the step display model covers in this program.
    std::span<const Name> name_labels;   // Clear_All_Labels, in order
    std::span<const Name> value_fields;  // Clear_All_Lines and Reset_All_Labels, in order
    int compare_box;
    const char* ascending_caption;   // UTF-8
    const char* descending_caption;  // UTF-8

    // The program as its command line names it.
    const char* program_name;  // "Swapflow"
    const char* summary;       // one English sentence for --help
};

// The one place where twips become device-independent pixels.
constexpr int Twips_To_Pixels(int twips) {
    return (twips + 7) / 15;
}
