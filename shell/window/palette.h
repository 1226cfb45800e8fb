#pragma once

#include "elements.h"

#include <QColor>
#include <QPalette>

// The screen colour of a palette word. Button_Face and Button_Text are the
// given palette's button colours; every other word is a fixed colour.
QColor Screen_Colour(Colour colour, const QPalette& palette);
