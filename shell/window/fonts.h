#pragma once

#include "layout.h"

#include <QFont>

// The trainers' fonts. Each face names the layout's Japanese face first and
// then installed equivalents, so Japanese text never falls back to a face
// without its glyphs and the list of values stays fixed-pitch.
QFont Trainer_Font(const Font_Look& look);

// The window's default font: the proportional face at 9 points.
QFont Default_Font();

// `font` at `percent` of its size; at 100 the font itself.
QFont Zoomed_Font(const QFont& font, int percent);
