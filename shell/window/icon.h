#pragma once

#include <QIcon>
#include <QPixmap>

// Both trainers' icon: a raised grey square bearing an engraved triangle that
// points down, drawn in the sixteen-colour palette at 16 and 32 pixels.
QPixmap Trainer_Icon_Image(int size);
QIcon Trainer_Icon();
