#include "run_trainer.h"

#include "command_line.h"
#include "fonts.h"
#include "program_text.h"
#include "program_view.h"
#include "trace.h"
#include "trainer_window.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

// Image readers load every image format plugin the first time any image is
// read, which takes about a millisecond; the style reads one of its own
// images for the first frame (the group box's outline). They are loaded
// while the font configuration is read beside them, not in the first frame.
void Load_Image_Plugins() {
    QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    QBuffer buffer(&signature);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.canRead();
}

}  // namespace

int Run_Trainer(int argc, char** argv, const Program& program) {
    const Program_Table& table = program.table;
    const std::unique_ptr<Stepper> stepper = program.make_stepper();
    // The command line is read before any application exists, so that what
    // needs no window also needs no display.
    const Command_Line command = Parse_Command_Line(Arguments(argc, argv), table);
    switch (command.command) {
        case Command::Show_Help:
        case Command::Show_Version:
        case Command::Refuse:
            // A reader gone away is then a failed write the program reports,
            // not a signal that ends it without a word.
            std::signal(SIGPIPE, SIG_IGN);
            return Print_Command_Text(command, table, stdout, stderr);
        case Command::Trace:
            return Write_Trace(table, *stepper, command.trace_file, command.descending, stdout,
                               stderr, command.language);
        case Command::Show_Program:
            return Write_Program(program, command.notation, command.trace_file, command.descending,
                                 stdout, stderr, command.language);
        case Command::Passes:
            return Write_Passes(table, *stepper, command.trace_file, command.descending, stdout,
                                stderr, command.language);
        case Command::Open_Window:
            break;
    }

    // The window waits for it before its first font.
    const Font_Configuration_Reader font_configuration;
    QApplication app(argc, argv);
    Load_Image_Plugins();
    // The window sets the application's icon too, after its first frame.
    // Names the installed desktop entry, whose name and icon the desktop
    // then shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sorttrainers.") +
                                        QString::fromUtf8(table.program_name));
    // Popups such as Combo1's list are windows of their own and take the
    // application's font, not the window's.
    QApplication::setFont(Default_Font());
    Run_Control control(table, *stepper,
                        Data_Folder(Locate_Data_Folder(QCoreApplication::applicationDirPath())));
    control.Set_Language(command.language);
    // The window's Load event: start-up runs before the user sees anything.
    control.Start_Up();
    Trainer_Window window(control);
    const Program_View_Opener program_view(window, control, program.listing);
    window.show();
    return QApplication::exec();
}
