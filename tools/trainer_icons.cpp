// Draws the trainers' icon at every size of Icon_Sizes into a folder, as
// icon_<size>.png, for installing into the hicolor theme. It needs no
// display.
//
//   trainer_icons FOLDER

#include "icon.h"

#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: trainer_icons FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << folder.path() << '\n';
        return 1;
    }
    for (const int size : Icon_Sizes) {
        const QString path = folder.filePath(QStringLiteral("icon_%1.png").arg(size));
        if (!Trainer_Icon_Picture(size).save(path)) {
            QTextStream(stderr) << "cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
