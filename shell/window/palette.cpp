/*
 * Looks up a colour word in a constant table, using the word's number as the row index, and gives
 * either a fixed colour or one from the caller's palette.
 */
#include "palette.h"

#include <array>
#include <optional>

namespace {

// When system holds a role, rgb is not read and its 0 is only a filler.
struct Palette_Row {
    Colour colour;
    std::optional<QPalette::ColorRole> system;  // a colour that follows the system palette
    QRgb rgb;
};

constexpr std::array Palette_Rows{
    Palette_Row{Colour::White, {}, qRgb(255, 255, 255)},
    Palette_Row{Colour::Green, {}, qRgb(0, 255, 0)},
    Palette_Row{Colour::Grey, {}, qRgb(128, 128, 128)},
    Palette_Row{Colour::Red, {}, qRgb(255, 0, 0)},
    Palette_Row{Colour::Black, {}, qRgb(0, 0, 0)},
    Palette_Row{Colour::Light_Blue, {}, qRgb(192, 192, 255)},
    Palette_Row{Colour::Light_Red, {}, qRgb(255, 128, 128)},
    Palette_Row{Colour::Button_Face, QPalette::Button, 0},
    Palette_Row{Colour::Button_Text, QPalette::ButtonText, 0},
    Palette_Row{Colour::Status_Back, {}, qRgb(255, 224, 192)},
    Palette_Row{Colour::Light_Grey, {}, qRgb(192, 192, 192)},
};

// The table lists the words in their own order, so a word is its row.
constexpr bool In_Word_Order() {
    // Swapping two rows fails the build through the assertion below. A word added at the end of
    // the enum without a row still passes.
    for (size_t k = 0; k < Palette_Rows.size(); ++k) {
        if (static_cast<size_t>(Palette_Rows[k].colour) != k) {
            return false;
        }
    }
    return true;
}
static_assert(In_Word_Order());

}  // namespace

QColor Screen_Colour(Colour colour, const QPalette& palette) {
    const auto k = static_cast<size_t>(colour);
    // A number past the last row gives black instead of reading outside the table.
    if (k >= Palette_Rows.size()) {
        return Qt::black;
    }
    const Palette_Row& row = Palette_Rows[k];
    return row.system ? palette.color(*row.system) : QColor(row.rgb);
}
