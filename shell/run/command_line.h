#pragma once

#include "language.h"
#include "layout.h"
#include "listing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>

// What a program was asked to do by its command line. Without arguments it
// opens its window; the other commands need no display.
enum class Command : std::uint8_t {
    Open_Window,
    Show_Help,     // print text on standard output, exit 0 (1 when it cannot)
    Show_Version,  // print text on standard output, exit 0 (1 when it cannot)
    Trace,         // run the sort of trace_file without a window (see trace.h)
    Show_Program,  // print the program text for trace_file's values (program_text.h)
    Passes,        // print the pass record of trace_file's sort, without a window
    Refuse,        // print text on standard error, exit Usage_Exit_Code
};

inline constexpr int Usage_Exit_Code = 2;

struct Command_Line {
    Command command = Command::Open_Window;
    QString text;           // what Show_Help, Show_Version and Refuse print, ending in a newline
    QByteArray trace_file;  // the argument's own bytes, which need not be valid text
    bool descending = false;
    Notation notation = Notation::Common_Test;  // --program dncl|python
    Language language = Language::Japanese;     // --lang ja|en, for the window and the trace
};

// Reads the arguments (the first is the program's path, as in argv). The
// standard options of Qt's GUI applications (-platform NAME, -style NAME,
// -reverse, ...) are accepted and left for the application to read, so a
// window opens as they say.
Command_Line Parse_Command_Line(const QStringList& arguments, const Program_Table& table);

// argv as text: UTF-8, and an argument that is not valid UTF-8 with each of
// its bytes above 0x7F as the lone surrogate U+DC00 + byte, which decoded
// text never holds. So a file name in any bytes reaches the parser and comes
// back from it unchanged.
QStringList Arguments(int argc, const char* const* argv);

// Prints the text of Show_Help and Show_Version on `out` and of Refuse on
// `err`, and gives the exit code. A text that cannot be written whole (a
// full disk, a reader gone away) is said on `err` with the system's reason
// and exits with 1; a refusal that cannot be written still exits with
// Usage_Exit_Code.
int Print_Command_Text(const Command_Line& line, const Program_Table& table, std::FILE* out,
                       std::FILE* err);
