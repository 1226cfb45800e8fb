/*
 * Turns the local path into a file URL for the desktop.
 */
#include "open_folder.h"

#include <QDesktopServices>
#include <QUrl>

bool Open_Folder(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
