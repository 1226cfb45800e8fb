#include "run_trainer.h"

#include "fonts.h"
#include "icon.h"
#include "trainer_window.h"

#include <QApplication>

int Run_Trainer(int argc, char** argv, const Program_Table& table, Stepper& stepper) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Trainer_Icon());
    // Popups such as Combo1's list are windows of their own and take the
    // application's font, not the window's.
    QApplication::setFont(Default_Font());
    Run_Control control(table, stepper,
                        Data_Folder(Locate_Data_Folder(QCoreApplication::applicationDirPath())));
    Trainer_Window window(control);
    window.show();
    return QApplication::exec();
}
