#pragma once

#include <QString>

// Asks the desktop to open the folder in its file manager. The result is
// the desktop's answer; no caller needs it.
bool Open_Folder(const QString& path);
