// Draws each trainer's icon at every size of Icon_Sizes into a folder, as
// <program>_<size>.png (swapflow_16.png, ...), for installing into the
// hicolor theme. It needs no display.
//
//   trainer_icons FOLDER

#include "bubble_table.h"
#include "icon.h"
#include "selection_table.h"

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
    for (const Program_Table* table : {&Bubble_Table(), &Selection_Table()}) {
        const QString program = QString::fromUtf8(table->program_name).toLower();
        for (const int size : Icon_Sizes) {
            const QString path =
                folder.filePath(QStringLiteral("%1_%2.png").arg(program).arg(size));
            if (!Trainer_Icon_Picture(table->icon_mark, size).save(path)) {
                QTextStream(stderr) << "cannot write " << path << '\n';
                return 1;
            }
        }
    }
    return 0;
}
