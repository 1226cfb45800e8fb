#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

// Both trainers' icon: a raised grey square bearing an engraved triangle that
// points down, drawn in the sixteen-colour palette. At 16 and 32 pixels it is
// the program's own pair of images; the other sizes scale the bevel and the
// engraving with the square (one pixel in sixteen).
QPixmap Trainer_Icon_Image(int size);
// The same image as a picture, drawn without a display or an application.
QImage Trainer_Icon_Picture(int size);

// The sizes the desktop's icon theme takes, in pixels.
inline constexpr std::array<int, 8> Icon_Sizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Every size of Icon_Sizes, for the title bar, the task switcher and the dock.
QIcon Trainer_Icon();
