#pragma once

#include <QByteArray>

// Moves the file or link at this absolute path to the desktop's trash, with
// a record of where it stood. False when there is no trash for it; the file
// then stays where it was.
bool Move_To_Trash(const QByteArray& path);
