#pragma once

#include "layout.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

// A trainer's icon: a raised grey square bearing an engraved triangle, the
// program's mark, drawn in the sixteen-colour palette. Swapflow's (pointing
// down) is at 16 and 32 pixels the programs' first pair of images; the other
// sizes scale the bevel and the engraving with the square (one pixel in
// sixteen).
QPixmap Trainer_Icon_Image(Icon_Mark mark, int size);
// The same image as a picture, drawn without a display or an application.
QImage Trainer_Icon_Picture(Icon_Mark mark, int size);

// The sizes the desktop's icon theme takes, in pixels.
inline constexpr std::array<int, 8> Icon_Sizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Every size of Icon_Sizes, for the title bar, the task switcher and the dock.
QIcon Trainer_Icon(Icon_Mark mark);
