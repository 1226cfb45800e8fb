/*
 * Turns the program's arguments into one Command_Line and prints the texts that need no window.
 * Arguments makes strings from the raw bytes, Parse_Command_Line checks them and chooses the
 * command, and Print_Command_Text writes a help, version or refusal text and gives the exit code.
 * Bytes that are not valid UTF-8 travel through the strings in an escaped form, so file names are
 * turned back with Argument_Bytes before they are stored, and quoted arguments go through
 * As_Printed before they are shown. Parsing itself prints nothing and never exits: a mistake comes
 * back as a Refuse command.
 */
#include "command_line.h"

#include "data_text.h"
#include "program_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Qt's GUI applications read these themselves; they pass through unchanged.
constexpr std::array Qt_Value_Options = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display",
    "style",           "stylesheet",         "session",       "widgetcount"};
// Kept apart because they take no value: registered like the options above, each would swallow the
// argument after it.
constexpr std::array Qt_Flag_Options = {"reverse", "nograb", "dograb", "sync"};

// Added to a byte of 0x80 or more, it gives a lone low surrogate: 0xE9 becomes 0xDCE9. Valid UTF-8
// never decodes to one, so an escaped byte cannot be confused with real text.
constexpr char16_t Escaped_Byte = 0xDC00;

// The bytes an argument of Arguments() came from; `text` may be a part of
// one, as an option's value is.
QByteArray Argument_Bytes(QStringView text) {
    QByteArray bytes;
    qsizetype plain = 0;  // where text not yet turned into bytes starts
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A low surrogate after a high one is half of an ordinary character, not an escape:
        // U+1F480 is D83D DC80, and its second unit lies within the escape range.
        const char16_t c = text[k].unicode();
        const bool escaped = c >= Escaped_Byte + 0x80 && c <= Escaped_Byte + 0xFF &&
                             (k == 0 || !text[k - 1].isHighSurrogate());
        if (escaped) {
            // Plain text is converted in whole stretches, which keeps surrogate pairs together.
            // For "a", an escaped 0xE9 and "b", this adds "a", the next line the byte E9, and the
            // "b" follows after the loop.
            bytes += text.sliced(plain, k - plain).toUtf8();
            bytes += static_cast<char>(c - Escaped_Byte);
            plain = k + 1;
        }
    }
    bytes += text.sliced(plain).toUtf8();
    return bytes;
}

// An argument as printed: shown as the data folder shows a file name.
QString As_Printed(const QString& argument) {
    return Decode_File_Name(Argument_Bytes(argument));
}

QString Program_File_Name(const QStringList& arguments, const Program_Table& table) {
    const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
    // The table's name stands in when there are no arguments or the first one has no file name
    // part, as with an empty string.
    return name.isEmpty() ? QString::fromUtf8(table.program_name).toLower() : As_Printed(name);
}

// Fields that a command does not use keep their defaults.
Command_Line Command_With_Text(Command command, const QString& text) {
    Command_Line line;
    line.command = command;
    line.text = text;
    return line;
}

Command_Line Refuse(const QString& program, const QString& reason) {
    // Both texts are filled in by one call, so a "%1" inside the reason, perhaps from a quoted
    // argument, stays as it is.
    return Command_With_Text(
        Command::Refuse,
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, reason));
}

}  // namespace

QStringList Arguments(int argc, const char* const* argv) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int k = 0; k < argc; ++k) {
        const QByteArrayView bytes(argv[k]);
        // Valid text is decoded as usual. Decoding anything else the same way would put
        // replacement characters in it, and the file it names could no longer be found.
        if (bytes.isValidUtf8()) {
            arguments.append(QString::fromUtf8(bytes));
            continue;
        }
        // One unit for each byte of the argument, valid parts included: C3 A9 FF becomes DCC3 DCA9
        // DCFF, which Argument_Bytes turns back into the same three bytes.
        QString escaped(bytes.size(), Qt::Uninitialized);
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            const auto byte = static_cast<unsigned char>(bytes[at]);
            escaped[at] = QChar(byte < 0x80 ? char16_t{byte} : char16_t(Escaped_Byte + byte));
        }
        arguments.append(escaped);
    }
    return arguments;
}

// The order of the checks decides what the user sees: a syntax error first, then help, then
// version, then options that exclude each other, stray arguments, the language and at last the
// command with its own needs.
Command_Line Parse_Command_Line(const QStringList& arguments, const Program_Table& table) {
    const QString program = Program_File_Name(arguments, table);

    QCommandLineParser parser;
    // "-platform" is one option, as Qt's own applications read it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(table.summary));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Run the whole sort of FILE's values (read as a data set is) without a "
                       "window and print one tab-separated line per step on standard output."),
        QStringLiteral("FILE"));
    const QCommandLineOption program_text(
        QStringLiteral("program"),
        QStringLiteral("Print the flowchart as a program for FILE's values (read as a data set "
                       "is), in NOTATION: dncl (the common test's notation) or python, and "
                       "exit. Usage: --program NOTATION FILE."),
        QStringLiteral("NOTATION"));
    const QCommandLineOption passes(
        QStringLiteral("passes"),
        QStringLiteral("Run the whole sort of FILE's values without a window and print the "
                       "record of its passes (comparisons, exchanges, the array after each) as "
                       "tab-separated text on standard output."),
        QStringLiteral("FILE"));
    const QCommandLineOption descending(
        QStringLiteral("descending"),
        QStringLiteral("With --trace, --passes or --program: sort in descending order "
                       "(default: ascending)."));
    const QCommandLineOption lang(
        QStringLiteral("lang"),
        QStringLiteral("Speak LANG: ja (Japanese, the default) or en (English)."),
        QStringLiteral("LANG"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(trace);
    parser.addOption(program_text);
    parser.addOption(passes);
    parser.addOption(descending);
    parser.addOption(lang);
    // Registered only so that the parser accepts them: without this, "-platform" would be refused
    // as an unknown option. Their values are not read here.
    for (const char* name : Qt_Value_Options) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : Qt_Flag_Options) {
        QCommandLineOption option(QString::fromLatin1(name), QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse only records an error, where process would print it and end the program; the caller
    // can then choose the stream and the exit code.
    if (!parser.parse(arguments)) {
        // The message may quote an argument with escaped bytes, so it is made printable as a
        // whole.
        return Refuse(program, As_Printed(parser.errorText()));
    }
    // Asked before the checks below, so help is shown even beside options that exclude each other.
    if (parser.isSet(help)) {
        // The parser's usage line names the running application's path, or
        // a placeholder before one exists; it names this program instead.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(program));
        return Command_With_Text(Command::Show_Help, text);
    }
    if (parser.isSet(version)) {
        return Command_With_Text(Command::Show_Version, QStringLiteral("%1 %2\n").arg(
                                                            QString::fromUtf8(table.program_name),
                                                            QStringLiteral(SORT_TRAINER_VERSION)));
    }
    // These two pairs and the check of --trace with --program below leave at most one of the three
    // options set, so the order in which they are looked up later does not matter.
    for (const auto& [other, name] :
         {std::pair{&trace, "--trace"}, std::pair{&program_text, "--program"}}) {
        if (parser.isSet(passes) && parser.isSet(*other)) {
            return Refuse(program, QStringLiteral("%1 and --passes cannot be given together.")
                                       .arg(QLatin1StringView(name)));
        }
    }
    // --program NOTATION FILE: FILE is the one argument without an option.
    QStringList positional = parser.positionalArguments();
    QString program_file;
    if (parser.isSet(program_text)) {
        if (parser.isSet(trace)) {
            return Refuse(program,
                          QStringLiteral("--trace and --program cannot be given together."));
        }
        if (positional.isEmpty()) {
            return Refuse(program, QStringLiteral("--program NOTATION needs a FILE."));
        }
        // Only the first is taken. With "--program python a.txt b.txt" the second file stays in
        // the list and is refused below as unexpected.
        program_file = positional.takeFirst();
    }
    // --trace and --passes take their FILE as an option value, so anything still in the list
    // belongs to no option.
    if (!positional.isEmpty()) {
        return Refuse(
            program,
            QStringLiteral("Unexpected argument '%1'.").arg(As_Printed(positional.first())));
    }
    // The last --lang counts, as the parser gives the last value.
    const std::optional<Language> language =
        parser.isSet(lang) ? Language_Named(parser.value(lang)) : Language::Japanese;
    if (!language) {
        return Refuse(program, QStringLiteral("Unknown language '%1': use ja or en.")
                                   .arg(As_Printed(parser.value(lang))));
    }
    Command_Line line;
    line.language = *language;
    for (const auto& [option, command] :
         {std::pair{&trace, Command::Trace}, std::pair{&passes, Command::Passes}}) {
        if (parser.isSet(*option)) {
            line.command = command;
            // Kept as bytes, not as a string, so that a file name that is not valid UTF-8 still
            // reaches its file. --passes and --program use the same field.
            line.trace_file = Argument_Bytes(parser.value(*option));
            line.descending = parser.isSet(descending);
            return line;
        }
    }
    if (parser.isSet(program_text)) {
        const std::optional<Notation> notation = Notation_Named(parser.value(program_text));
        if (!notation) {
            return Refuse(program, QStringLiteral("Unknown notation '%1': use dncl or python.")
                                       .arg(As_Printed(parser.value(program_text))));
        }
        line.command = Command::Show_Program;
        line.notation = *notation;
        line.trace_file = Argument_Bytes(program_file);
        line.descending = parser.isSet(descending);
        return line;
    }
    // Reached only when no sort was asked for, where the order would have no effect; the user is
    // told instead of having it ignored.
    if (parser.isSet(descending)) {
        return Refuse(program, QStringLiteral("--descending goes with --trace FILE, --passes FILE "
                                              "or --program NOTATION FILE."));
    }
    // No command was asked for: the line keeps its default command and carries the chosen
    // language.
    return line;
}

// Meant for the three commands whose text is ready in the line. A refusal goes to err with the
// usage code; help and version go to out and give 0, or 1 with a message on err when the writing
// fails.
int Print_Command_Text(const Command_Line& line, const Program_Table& table, std::FILE* out,
                       std::FILE* err) {
    const QByteArray text = line.text.toUtf8();
    const auto size = static_cast<size_t>(text.size());
    if (line.command == Command::Refuse) {
        std::fwrite(text.constData(), 1, size, err);
        std::fflush(err);
        return Usage_Exit_Code;
    }
    // Cleared so that a code left by an earlier call is not reported as the reason. If it is still
    // 0 after a failure, the message leaves the reason out.
    errno = 0;
    const bool written = std::fwrite(text.constData(), 1, size, out) == size;
    // A buffered stream meets a full disk only when it is flushed.
    if (written && std::fflush(out) == 0) {
        return 0;
    }
    // Saved at once, as the string work below may change errno.
    const int error = errno;
    const QString what = line.command == Command::Show_Version ? QStringLiteral("the version")
                                                               : QStringLiteral("the help");
    QString message = QStringLiteral("%1: %2 could not be written")
                          .arg(QString::fromUtf8(table.program_name).toLower(), what);
    if (error != 0) {
        // The system's message comes in the locale's encoding, not necessarily in UTF-8. The whole
        // then reads like "name: the help could not be written: No space left on device."
        message += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    }
    message += QStringLiteral(".\n");
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), err);
    std::fflush(err);
    return 1;
}
