/*
 * Checks how an argument list becomes a Command_Line, how its text is printed, and what the two
 * built programs print and exit with when started as processes. Most tests are tables: a slot
 * ending in _data fills the rows, and the slot it is named after runs once per row. The parsing
 * tests hand a row's arguments to Parse_Command_Line with the table of one sort and compare the
 * fields of the result. The process tests start the binaries at SWAPFLOW_PATH and PICKFLOW_PATH
 * and look at exit code and output. Several of their rows name files in the temporary folder that
 * initTestCase fills before any row is built.
 */
#include "bubble_table.h"
#include "command_line.h"
#include "file_snapshot.h"
#include "selection_table.h"
#include "support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <vector>

// The command line as both programs read it, and the programs themselves
// answering it where no display exists.
class Test_Command_Line : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arguments_data();
    void arguments();
    void trace_arguments_data();
    void trace_arguments();
    void program_arguments_data();
    void program_arguments();
    void language_arguments_data();
    void language_arguments();
    void help_names_the_program();
    // Qt Test runs this before the other tests and their _data slots, wherever it is declared, so
    // the rows below can already use data_set_.
    void initTestCase();
    void cleanupTestCase();
    void programs_answer_without_a_display_data();
    void programs_answer_without_a_display();
    void printing_reports_a_failed_write_data();
    void printing_reports_a_failed_write();
    void programs_report_a_failed_write_data();
    void programs_report_a_failed_write();
    void samples_never_leave_the_data_folder();

private:
    // The full path of the link as raw bytes, for the system calls that make and remove it.
    QByteArray Shift_Jis_Path() const;

    // Holds data_03.txt and the link to it. It is removed when the test object is destroyed, which
    // is after cleanupTestCase.
    QTemporaryDir dir_;
    // Full path of data_03.txt, set by initTestCase and read when the process rows are built.
    QString data_set_;
};

// If a check fails here, Qt Test runs none of the tests. The link's target is a bare file name,
// which the system resolves from the link's own folder, so it reaches the data set wherever the
// temporary folder lies.
void Test_Command_Line::initTestCase() {
    QVERIFY(dir_.isValid());
    data_set_ = dir_.filePath(QStringLiteral("data_03.txt"));
    // The --passes rows count on these two values. Ascending, the bubble sort's first pass
    // compares 2 with 1 and exchanges them, and a second pass compares once more without an
    // exchange: 2 comparisons, 1 exchange.
    QVERIFY(Write_File(data_set_, " 2\r\n 1\r\n"));
    // A link to data_03.txt, made by its name's bytes, which no QString
    // path names.
    QVERIFY(::symlink("data_03.txt", Shift_Jis_Path().constData()) == 0);
}

// Has to come before dir_ is destroyed: an entry left behind would keep the folder from being
// removed.
void Test_Command_Line::cleanupTestCase() {
    ::unlink(Shift_Jis_Path().constData());  // QTemporaryDir cannot name these bytes
}

// Joins the two parts as bytes. Going through QString would lose the name, since 0x83 cannot start
// a character in UTF-8 and would be replaced on decoding.
QByteArray Test_Command_Line::Shift_Jis_Path() const {
    // The last escape, \x5E, ends at the dot because a dot is no hex digit. A name going on with a
    // letter from a to f would be swallowed into the escape.
    return QFile::encodeName(dir_.path()) + "/\x83\x66\x81\x5B\x83\x5E.txt";
}

// An empty text column matches anything in the contains check, so arguments() also compares
// whether there is text at all.
void Test_Command_Line::arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("text");  // a part of what is printed

    // Puts a full path in front, as a program may get it in argv[0], while the messages expected
    // below name just swapflow.
    const auto args = [](std::initializer_list<const char*> words) {
        QStringList list{QStringLiteral("/usr/bin/swapflow")};
        for (const char* word : words) {
            list.append(QString::fromUtf8(word));
        }
        return list;
    };
    QTest::newRow("none") << args({}) << Command::Open_Window << QString();
    QTest::newRow("--help") << args({"--help"}) << Command::Show_Help
                            << QStringLiteral("Usage: swapflow [options]\n");
    // Looks for another option's name in the help, which shows that -h prints the option list and
    // not only the usage line.
    QTest::newRow("-h") << args({"-h"}) << Command::Show_Help << QStringLiteral("--version");
    // SORT_TRAINER_VERSION is a string literal from the build. The compiler joins it to its
    // neighbours, so the row follows the version without an edit.
    QTest::newRow("--version") << args({"--version"}) << Command::Show_Version
                               << QStringLiteral("Swapflow " SORT_TRAINER_VERSION "\n");
    QTest::newRow("-v") << args({"-v"}) << Command::Show_Version << QStringLiteral("Swapflow ");
    // The bad option stands after --help and still decides the result, so parsing may not stop at
    // the first option it can answer.
    QTest::newRow("a refusal wins over help")
        << args({"--help", "--bogus"}) << Command::Refuse << QStringLiteral("'bogus'");
    // Qt's own options still reach the application.
    QTest::newRow("-platform NAME")
        << args({"-platform", "offscreen"}) << Command::Open_Window << QString();
    // Fusion is the value of -style. Were it taken for a word of its own, the line would be
    // refused like the data_01.txt row below.
    QTest::newRow("-style NAME -reverse")
        << args({"-style", "Fusion", "-reverse"}) << Command::Open_Window << QString();
    QTest::newRow("unknown option") << args({"--bogus"}) << Command::Refuse
                                    << QStringLiteral(
                                           "swapflow: Unknown option 'bogus'.\n"
                                           "Try 'swapflow --help' for more information.\n");
    // A bare word is accepted only as the FILE of --program; see program_arguments_data.
    QTest::newRow("a word alone") << args({"data_01.txt"}) << Command::Refuse
                                  << QStringLiteral("Unexpected argument 'data_01.txt'.");
    // Qt's QCommandLineParser::addHelpOption would bring in --help-all, which lists Qt's own
    // options. Here it has to be unknown like any other word.
    QTest::newRow("help lists no Qt option")
        << args({"--help-all"}) << Command::Refuse << QStringLiteral("'help-all'");
}

void Test_Command_Line::arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(Command, command);
    QFETCH(QString, text);
    const Command_Line line = Parse_Command_Line(arguments, Bubble_Table());
    QCOMPARE(line.command, command);
    QVERIFY2(line.text.contains(text), qPrintable(line.text));
    // Works both ways: opening the window must leave nothing to print, and help, version and
    // refusal must each have a text.
    QCOMPARE(line.text.isEmpty(), command == Command::Open_Window);
}

// Rows are byte arrays, not strings, because a file name on the command line need not be valid
// text. Rows that are refused expect an empty file and descending false even where the arguments
// gave them, so a refused line carries the defaults.
void Test_Command_Line::trace_arguments_data() {
    QTest::addColumn<QList<QByteArray>>("argv");  // as the system gives them
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("text");

    const QByteArray program = "pickflow";
    QTest::newRow("--trace FILE") << QList<QByteArray>{program, "--trace", "a b.txt"}
                                  << Command::Trace << QByteArray("a b.txt") << false << QString();
    QTest::newRow("--trace=FILE --descending")
        << QList<QByteArray>{program, "--trace=x.txt", "--descending"} << Command::Trace
        << QByteArray("x.txt") << true << QString();
    // The same result as the row above with the options swapped: --descending may come before the
    // option it belongs to.
    QTest::newRow("--descending first")
        << QList<QByteArray>{program, "--descending", "--trace", "x.txt"} << Command::Trace
        << QByteArray("x.txt") << true << QString();
    // A file name keeps its own bytes, valid text or not ("データ.txt" in
    // UTF-8 and in code page 932).
    QTest::newRow("--trace FILE in UTF-8")
        << QList<QByteArray>{program, "--trace", "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.txt"}
        << Command::Trace << QByteArray("\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF.txt") << false
        << QString();
    QTest::newRow("--trace FILE in Shift-JIS")
        << QList<QByteArray>{program, "--trace", "Data/\x83\x66\x81\x5B\x83\x5E.txt"}
        << Command::Trace << QByteArray("Data/\x83\x66\x81\x5B\x83\x5E.txt") << false << QString();
    // The first three bytes are one valid character and 0xFF never occurs in UTF-8, so the name
    // mixes both cases. It also has to be cut out of the word after the equals sign without harm.
    QTest::newRow("--trace=FILE, UTF-8 and a stray byte")
        << QList<QByteArray>{program, "--trace=\xE3\x83\x87\xFF.txt"} << Command::Trace
        << QByteArray("\xE3\x83\x87\xFF.txt") << false << QString();
    // U+10080's second UTF-16 unit is U+DC80, as an escaped byte 0x80 would be.
    QTest::newRow("--trace FILE beyond U+FFFF")
        << QList<QByteArray>{program, "--trace", "\xF0\x90\x82\x80.txt"} << Command::Trace
        << QByteArray("\xF0\x90\x82\x80.txt") << false << QString();
    QTest::newRow("--passes FILE --descending")
        << QList<QByteArray>{program, "--passes", "x.txt", "--descending"} << Command::Passes
        << QByteArray("x.txt") << true << QString();
    // Both options name the same file, so the refusal comes from the pair of options and not from
    // differing files.
    QTest::newRow("--trace and --passes")
        << QList<QByteArray>{program, "--trace", "x.txt", "--passes", "x.txt"} << Command::Refuse
        << QByteArray() << false
        << QStringLiteral("pickflow: --trace and --passes cannot be given together.\n");
    QTest::newRow("--program and --passes")
        << QList<QByteArray>{program, "--program", "dncl", "x.txt", "--passes", "x.txt"}
        << Command::Refuse << QByteArray() << false
        << QStringLiteral("pickflow: --program and --passes cannot be given together.\n");
    QTest::newRow("--trace without a file")
        << QList<QByteArray>{program, "--trace"} << Command::Refuse << QByteArray() << false
        << QStringLiteral("pickflow: Missing value after '--trace'.\n");
    // The option was given, yet the expected value is false: the refusal leaves the field at its
    // default.
    QTest::newRow("--descending alone")
        << QList<QByteArray>{program, "--descending"} << Command::Refuse << QByteArray() << false
        << QStringLiteral(
               "pickflow: --descending goes with --trace FILE, --passes FILE or "
               "--program NOTATION FILE.\n");
    // A refusal shows an argument as the data folder shows a name.
    QTest::newRow("a word in Shift-JIS alone")
        << QList<QByteArray>{program, "--trace", "x.txt", "\x83\x66\x81\x5B\x83\x5E.txt"}
        << Command::Refuse << QByteArray() << false
        << QStringLiteral("pickflow: Unexpected argument 'データ.txt'.\n");
}

// Follows the path main arguments take: raw argv to Arguments, its result to Parse_Command_Line,
// and the file name back out as bytes.
void Test_Command_Line::trace_arguments() {
    QFETCH(QList<QByteArray>, argv);
    QFETCH(Command, command);
    QFETCH(QByteArray, file);
    QFETCH(bool, descending);
    QFETCH(QString, text);
    // Borrows the bytes of argv, which therefore has to outlive the parsing. No null pointer ends
    // the list; the count passed below marks its end.
    std::vector<const char*> pointers;
    for (const QByteArray& argument : argv) {
        pointers.push_back(argument.constData());
    }
    // The two calls together must give back the file's exact bytes. The hard case is U+10080:
    // 0x10080 - 0x10000 = 0x80 makes the pair D800 DC80, whose second unit must be read as half of
    // a character and not turned back into a single byte 0x80.
    const Command_Line line = Parse_Command_Line(
        Arguments(static_cast<int>(pointers.size()), pointers.data()), Selection_Table());
    QCOMPARE(line.command, command);
    QCOMPARE(line.trace_file, file);
    QCOMPARE(line.descending, descending);
    // Compares only the start, because a refusal goes on with a line pointing to --help. Rows with
    // an empty text leave the printed text unchecked.
    QVERIFY2(line.text.startsWith(text), qPrintable(line.text));
}

// With --program the option's value is the notation and the file is a word of its own, unlike
// --trace and --passes, whose value is the file. The refused rows expect Notation::Common_Test,
// the default, even where python was given.
void Test_Command_Line::program_arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("text");

    const QString program = QStringLiteral("pickflow");
    QTest::newRow("--program python FILE")
        << QStringList{program, "--program", "python", "a b.txt"} << Command::Show_Program
        << QByteArray("a b.txt") << Notation::Python << false << QString();
    QTest::newRow("--program=dncl FILE --descending")
        << QStringList{program, "--program=dncl", "x.txt", "--descending"} << Command::Show_Program
        << QByteArray("x.txt") << Notation::Common_Test << true << QString();
    // The file may stand before the option, so a bare word can be judged only once the whole line
    // has been read.
    QTest::newRow("FILE first") << QStringList{program, "x.txt", "--program", "python"}
                                << Command::Show_Program << QByteArray("x.txt") << Notation::Python
                                << false << QString();
    QTest::newRow("--program without a file")
        << QStringList{program, "--program", "dncl"} << Command::Refuse << QByteArray()
        << Notation::Common_Test << false
        << QStringLiteral("pickflow: --program NOTATION needs a FILE.\n");
    QTest::newRow("--program without a notation")
        << QStringList{program, "--program"} << Command::Refuse << QByteArray()
        << Notation::Common_Test << false
        << QStringLiteral("pickflow: Missing value after '--program'.\n");
    // The notation is wrong but the file is there, so the message is about the notation alone and
    // names the accepted words.
    QTest::newRow("an unknown notation")
        << QStringList{program, "--program", "java", "x.txt"} << Command::Refuse << QByteArray()
        << Notation::Common_Test << false
        << QStringLiteral("pickflow: Unknown notation 'java': use dncl or python.\n");
    // The first word becomes the FILE and the second is the one refused by name.
    QTest::newRow("two files") << QStringList{program, "--program", "python", "x.txt", "y.txt"}
                               << Command::Refuse << QByteArray() << Notation::Common_Test << false
                               << QStringLiteral("pickflow: Unexpected argument 'y.txt'.\n");
    // --program comes first on the line but --trace comes first in the message, so the order of
    // the names is fixed and does not follow the arguments.
    QTest::newRow("with --trace")
        << QStringList{program, "--program", "python", "x.txt", "--trace", "x.txt"}
        << Command::Refuse << QByteArray() << Notation::Common_Test << false
        << QStringLiteral("pickflow: --trace and --program cannot be given together.\n");
}

void Test_Command_Line::program_arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(Command, command);
    QFETCH(QByteArray, file);
    QFETCH(Notation, notation);
    QFETCH(bool, descending);
    QFETCH(QString, text);
    const Command_Line line = Parse_Command_Line(arguments, Selection_Table());
    QCOMPARE(line.command, command);
    // trace_file holds the file for --program as well as for --trace and --passes.
    QCOMPARE(line.trace_file, file);
    QCOMPARE(line.notation, notation);
    QCOMPARE(line.descending, descending);
    QVERIFY2(line.text.startsWith(text), qPrintable(line.text));
}

// Japanese is the default, and the refused rows expect it too, since an unknown or absent value
// must not change the language.
void Test_Command_Line::language_arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("text");  // the start of what is printed

    const QString program = QStringLiteral("swapflow");
    QTest::newRow("none") << QStringList{program} << Command::Open_Window << Language::Japanese
                          << QString();
    QTest::newRow("--lang en") << QStringList{program, "--lang", "en"} << Command::Open_Window
                               << Language::English << QString();
    QTest::newRow("--lang=ja") << QStringList{program, "--lang=ja"} << Command::Open_Window
                               << Language::Japanese << QString();
    // A repeated --lang is no error, unlike --trace given with --passes.
    QTest::newRow("the last --lang counts")
        << QStringList{program, "--lang", "ja", "--lang", "en"} << Command::Open_Window
        << Language::English << QString();
    // The language is kept next to a command that opens no window, as its output and error
    // messages are translated too.
    QTest::newRow("--lang en --trace FILE")
        << QStringList{program, "--lang", "en", "--trace", "x.txt"} << Command::Trace
        << Language::English << QString();
    QTest::newRow("an unknown language")
        << QStringList{program, "--lang", "fr"} << Command::Refuse << Language::Japanese
        << QStringLiteral(
               "swapflow: Unknown language 'fr': use ja or en.\n"
               "Try 'swapflow --help' for more information.\n");
    // The language names are matched case-sensitively, so EN is as unknown as fr and is shown as
    // it was typed.
    QTest::newRow("a language in capitals")
        << QStringList{program, "--lang=EN"} << Command::Refuse << Language::Japanese
        << QStringLiteral("swapflow: Unknown language 'EN': use ja or en.\n");
    QTest::newRow("--lang without a language")
        << QStringList{program, "--lang"} << Command::Refuse << Language::Japanese
        << QStringLiteral("swapflow: Missing value after '--lang'.\n");
}

void Test_Command_Line::language_arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(Command, command);
    QFETCH(Language, language);
    QFETCH(QString, text);
    const Command_Line line = Parse_Command_Line(arguments, Bubble_Table());
    QCOMPARE(line.command, command);
    QCOMPARE(line.language, language);
    QVERIFY2(line.text.startsWith(text), qPrintable(line.text));
}

// The first argument is a relative path here, and the usage line must still show only its last
// part. The summary is read from the table, so a new wording needs no change here.
void Test_Command_Line::help_names_the_program() {
    const Command_Line line =
        Parse_Command_Line({QStringLiteral("build/default/bin/pickflow"), QStringLiteral("--help")},
                           Selection_Table());
    QVERIFY(line.text.startsWith(QStringLiteral("Usage: pickflow [options]\n") +
                                 QString::fromUtf8(Selection_Table().summary) + u'\n'));
    // -platform is accepted, as a row of arguments_data shows, but the help must not mention it.
    QVERIFY(!line.text.contains(QStringLiteral("platform")));
}

// In the out and err columns an empty string means that the stream must stay empty, not that it
// goes unchecked.
void Test_Command_Line::programs_answer_without_a_display_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // the start of standard error

    const QString swapflow = QStringLiteral(SWAPFLOW_PATH);
    const QString pickflow = QStringLiteral(PICKFLOW_PATH);
    QTest::newRow("swapflow --help") << swapflow << QStringList{QStringLiteral("--help")} << 0
                                     << QStringLiteral("Usage: swapflow [options]\n") << QString();
    QTest::newRow("pickflow -h") << pickflow << QStringList{QStringLiteral("-h")} << 0
                                 << QStringLiteral("Usage: pickflow [options]\n") << QString();
    QTest::newRow("pickflow --version")
        << pickflow << QStringList{QStringLiteral("--version")} << 0
        << QStringLiteral("Pickflow " SORT_TRAINER_VERSION "\n") << QString();
    QTest::newRow("swapflow -v") << swapflow << QStringList{QStringLiteral("-v")} << 0
                                 << QStringLiteral("Swapflow " SORT_TRAINER_VERSION "\n")
                                 << QString();
    // A trace needs no display either; a file it cannot read prints nothing
    // on standard output.
    QTest::newRow("pickflow --trace FILE --descending")
        << pickflow
        << QStringList{QStringLiteral("--trace"), data_set_, QStringLiteral("--descending")} << 0
        << QStringLiteral("step\tcompares\tbox\tcaption\tLabel_a_v\t") << QString();
    QTest::newRow("swapflow --trace FILE")
        << swapflow << QStringList{QStringLiteral("--trace"), data_set_} << 0
        << QStringLiteral("step\tcompares\tbox\tcaption\tLabel_a_v\t") << QString();
    // The pass record of 2, 1: header, one row a pass, the total.
    QTest::newRow("swapflow --passes FILE")
        << swapflow << QStringList{QStringLiteral("--passes"), data_set_} << 0
        << QStringLiteral("パス\t比較\t交換\t配列\n1\t1\t1\t1 2\n2\t1\t0\t1 2\n合計\t2\t1\t\n")
        << QString();
    // Descending, 2 and 1 are already in order, so the selection sort's single pass makes one
    // comparison and no exchange. The headings show that --lang reaches the printed record as
    // well.
    QTest::newRow("pickflow --lang en --passes FILE --descending")
        << pickflow
        << QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--passes"),
                       data_set_, QStringLiteral("--descending")}
        << 0 << QStringLiteral("Pass\tComparisons\tExchanges\tArray\n1\t1\t0\t2 1\nTotal\t1\t0\t\n")
        << QString();
    // A file that cannot be read gives exit code 1, and the message names the file without its
    // folder.
    QTest::newRow("pickflow --passes MISSING")
        << pickflow
        << QStringList{QStringLiteral("--passes"), dir_.filePath(QStringLiteral("none.txt"))} << 1
        << QString() << QStringLiteral("「none.txt」を読み込めませんでした。\n");
    QTest::newRow("swapflow --trace MISSING")
        << swapflow
        << QStringList{QStringLiteral("--trace"), dir_.filePath(QStringLiteral("none.txt"))} << 1
        << QString() << QStringLiteral("「none.txt」を読み込めませんでした。\n");
    // The program carries its English translation within it.
    QTest::newRow("swapflow --lang en --trace MISSING")
        << swapflow
        << QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--trace"),
                       dir_.filePath(QStringLiteral("none.txt"))}
        << 1 << QString() << QStringLiteral("Could not read “none.txt”.\n");
    // A file named in code page 932 ("データ.txt"), as a program gets it from
    // a shell: its own bytes.
    const QString sh = QStringLiteral("/bin/sh");
    // The name in octal for the shell's printf: \203\146 is 0x83 0x66, the first two bytes in
    // Shift_Jis_Path. The shell builds the name because QProcess takes its arguments as QString,
    // which cannot hold these bytes.
    const QString shift_jis = QStringLiteral("$(printf '\\203\\146\\201\\133\\203\\136.txt')");
    // After -c and its script, sh takes the next word as $0, here the program, and the one after
    // as $1, the folder. exec replaces the shell, so the exit code read is the program's own. The
    // link from initTestCase leads this name to data_03.txt.
    QTest::newRow("swapflow --trace FILE named in Shift-JIS")
        << sh
        << QStringList{QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --trace \"$1/%1\"").arg(shift_jis), swapflow,
                       dir_.path()}
        << 0 << QStringLiteral("step\tcompares\tbox\tcaption\tLabel_a_v\t") << QString();
    // The folder none does not exist, so reading fails, and the message must show the name decoded
    // to readable Japanese.
    QTest::newRow("pickflow --trace MISSING named in Shift-JIS")
        << sh
        << QStringList{QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --trace \"$1/none/%1\"").arg(shift_jis),
                       pickflow, dir_.path()}
        << 1 << QString() << QStringLiteral("「データ.txt」を読み込めませんでした。\n");
    // So does a program text, which a file it cannot read refuses as a
    // trace does.
    QTest::newRow("swapflow --program dncl FILE")
        << swapflow << QStringList{QStringLiteral("--program"), QStringLiteral("dncl"), data_set_}
        << 0 << QStringLiteral("# バブルソート（交換フラグ fg 付き）：D を昇順に並べる\n")
        << QString();
    QTest::newRow("pickflow --lang en --program python FILE --descending")
        << pickflow
        << QStringList{QStringLiteral("--lang"),
                       QStringLiteral("en"),
                       QStringLiteral("--program"),
                       QStringLiteral("python"),
                       data_set_,
                       QStringLiteral("--descending")}
        << 0
        << QStringLiteral(
               "# Selection sort that exchanges as it goes: sorts D in descending order\n")
        << QString();
    QTest::newRow("pickflow --program python MISSING")
        << pickflow
        << QStringList{QStringLiteral("--program"), QStringLiteral("python"),
                       dir_.filePath(QStringLiteral("none.txt"))}
        << 1 << QString() << QStringLiteral("「none.txt」を読み込めませんでした。\n");
    // A wrong option has an exit code of its own, apart from the 1 of a file that cannot be read.
    QTest::newRow("swapflow --bogus")
        << swapflow << QStringList{QStringLiteral("--bogus")} << Usage_Exit_Code << QString()
        << QStringLiteral("swapflow: Unknown option 'bogus'.\n");
}

void Test_Command_Line::programs_answer_without_a_display() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exit_code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The child gets the test's environment less what would lead it to a display. An inherited
    // platform setting such as offscreen is overridden too, or a program that wrongly opened a
    // window could pass unnoticed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not be started at all.
    QVERIFY(process.waitForFinished(30000));
    const QString got_out = QString::fromUtf8(process.readAllStandardOutput());
    const QString got_err = QString::fromUtf8(process.readAllStandardError());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exit_code);
    // startsWith is true for an empty expectation whatever was printed, so the second half demands
    // that the stream be empty in that case.
    QVERIFY2(got_out.startsWith(out) && (!out.isEmpty() || got_out.isEmpty()), qPrintable(got_out));
    QVERIFY2(got_err.startsWith(err) && (!err.isEmpty() || got_err.isEmpty()), qPrintable(got_err));
}

// The rows run Print_Command_Text inside the test, without a process. In the err column the word
// text stands for the refusal's own text, which is known only after parsing.
void Test_Command_Line::printing_reports_a_failed_write_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("full");  // standard output is /dev/full
    QTest::addColumn<int>("exit_code");
    QTest::addColumn<bool>("printed");  // the text reached standard output
    QTest::addColumn<QString>("err");   // all of standard error; "text" for the text

    const QString program = QStringLiteral("swapflow");
    QTest::newRow("--help") << QStringList{program, "--help"} << false << 0 << true << QString();
    QTest::newRow("--help, disk full")
        << QStringList{program, "--help"} << true << 1 << false
        << QStringLiteral("swapflow: the help could not be written: No space left on device.\n");
    QTest::newRow("--version, disk full")
        << QStringList{program, "--version"} << true << 1 << false
        << QStringLiteral("swapflow: the version could not be written: No space left on device.\n");
    // Standard output is full here too, yet no write error is reported, because a refusal writes
    // nothing there.
    QTest::newRow("a refusal goes to standard error")
        << QStringList{program, "--bogus"} << true << Usage_Exit_Code << false
        << QStringLiteral("text");
}

void Test_Command_Line::printing_reports_a_failed_write() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, full);
    QFETCH(int, exit_code);
    QFETCH(bool, printed);
    QFETCH(QString, err);
    const Command_Line line = Parse_Command_Line(arguments, Bubble_Table());
    char* out_data = nullptr;
    size_t out_size = 0;
    char* err_data = nullptr;
    size_t err_size = 0;
    // /dev/full opens normally and fails on writing. The stream is buffered, so the failure shows
    // only on a flush, and the returned code can tell of it only if that flush happens inside
    // Print_Command_Text, before the fclose below.
    std::FILE* out = full ? std::fopen("/dev/full", "w") : open_memstream(&out_data, &out_size);
    std::FILE* err_stream = open_memstream(&err_data, &err_size);
    QVERIFY(out != nullptr && err_stream != nullptr);
    const int code = Print_Command_Text(line, Bubble_Table(), out, err_stream);
    // A memory stream's pointer and size are sure to be current only after a flush or close, so
    // both streams are closed before they are read.
    std::fclose(out);
    std::fclose(err_stream);
    // With /dev/full out_data is still null and the size 0, which gives an empty array, the value
    // expected for such rows.
    const QByteArray got_out(out_data, static_cast<qsizetype>(out_size));
    const QString got_err = QString::fromUtf8(err_data, static_cast<qsizetype>(err_size));
    // The buffers of open_memstream belong to the caller. They are freed before the comparisons
    // because a failed QCOMPARE returns from the function at once; freeing a null pointer does
    // nothing.
    std::free(out_data);
    std::free(err_data);
    QCOMPARE(code, exit_code);
    QCOMPARE(got_out, printed ? line.text.toUtf8() : QByteArray());
    QCOMPARE(got_err, err == u"text" ? line.text : err);
}

// Plain string literals fit the QString columns because QTestData stores a const char* as a
// QString.
void Test_Command_Line::programs_report_a_failed_write_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("to");  // "/dev/full", or "a closed pipe"
    QTest::addColumn<QString>("err");
    const QString swapflow = QStringLiteral(SWAPFLOW_PATH);
    const QString pickflow = QStringLiteral(PICKFLOW_PATH);
    QTest::newRow("swapflow --help >/dev/full")
        << swapflow << "--help"
        << "/dev/full"
        << "swapflow: the help could not be written: No space left on device.\n";
    QTest::newRow("pickflow --version >/dev/full")
        << pickflow << "--version"
        << "/dev/full"
        << "pickflow: the version could not be written: No space left on device.\n";
    QTest::newRow("swapflow --version | closed")
        << swapflow << "--version"
        << "a closed pipe"
        << "swapflow: the version could not be written: Broken pipe.\n";
    QTest::newRow("pickflow -h | closed")
        << pickflow << "-h"
        << "a closed pipe"
        << "pickflow: the help could not be written: Broken pipe.\n";
}

// As a shell runs them: `swapflow --help >/dev/full`, and output into a pipe
// whose reader has gone, where a program that left SIGPIPE alone would end
// without a word.
void Test_Command_Line::programs_report_a_failed_write() {
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, to);
    QFETCH(QString, err);
    QProcess process;
    if (to == u"/dev/full") {
        process.setStandardOutputFile(to);
    } else {
        // Runs in the child after QProcess has set up its streams and before the program is
        // loaded, so the dup2 below replaces the standard output QProcess made. Only calls allowed
        // between fork and exec belong here. With the reading end closed, a write to the pipe
        // fails as a broken pipe.
        process.setChildProcessModifier([] {
            int ends[2];
            // 99 is not the expected exit code of 1, so a pipe that could not be made fails the
            // test instead of passing for the program's answer.
            if (::pipe(ends) != 0) {
                ::_exit(99);
            }
            ::close(ends[0]);
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[1]);
            // An ignored signal stays ignored across exec. With the default restored, the program
            // must deal with SIGPIPE itself to get as far as its message.
            std::signal(SIGPIPE, SIG_DFL);
        });
    }
    process.start(program, {option});
    QVERIFY(process.waitForFinished(30000));
    // A program ended by SIGPIPE shows up here as a crash exit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
}

// A copy of the program beside a data folder whose sample names are links
// out of it, to a device (made where this user may), a pipe and nothing.
// Started, it writes the one free sample and leaves everything outside the
// folder as it was, inode for inode.
void Test_Command_Line::samples_never_leave_the_data_folder() {
    // A folder of its own, separate from dir_: app holds the program and its Data folder, and
    // outside holds what the links point to.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString app = tmp.filePath(QStringLiteral("app"));
    const QString data = app + QStringLiteral("/Data");
    const QString outside = tmp.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(outside));
    const QString program = app + QStringLiteral("/swapflow");
    QVERIFY(QFile::copy(QStringLiteral(SWAPFLOW_PATH), program));
    const QByteArray out = QFile::encodeName(outside);
    const QByteArray in = QFile::encodeName(data);
    // Making a device needs privileges. Without them data_01.txt links to victim.txt, which does
    // not exist, so a program writing through the link would create it and change the snapshot.
    const bool device = ::mknod((out + "/nulldev").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    QVERIFY(::mkfifo((out + "/fifo").constData(), 0600) == 0);
    // A relative target is resolved from the link's folder: from app/Data, two steps up lead to
    // the temporary folder and then into outside.
    QVERIFY(::symlink(device ? "../../outside/nulldev" : "../../outside/victim.txt",
                      (in + "/data_01.txt").constData()) == 0);
    // Opening a pipe for writing normally waits for a reader, so a program that followed this link
    // could hang and miss the deadline for data_03.txt.
    QVERIFY(::symlink("../../outside/fifo", (in + "/data_02.txt").constData()) == 0);
    // Taken once the device and the pipe exist and before the program starts, so any difference
    // later is the program's doing.
    const QStringList before = File_Snapshot(outside);
    const QString link_01 = QFile::symLinkTarget(data + QStringLiteral("/data_01.txt"));

    // This time the program does open its window, so it gets the offscreen platform. Its user data
    // folder is moved into the temporary folder to keep the run out of the real one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), tmp.filePath(QStringLiteral("share")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(app);
    process.start(program, {});
    if (!process.waitForStarted()) {
        QSKIP("programs cannot run from the temporary folder here (mounted noexec)");
    }
    // The samples are written at start-up, before the window shows.
    const QString sample_03 = data + QStringLiteral("/data_03.txt");
    // Polls until the sample appears, for up to 30 seconds. The result is only kept here and
    // checked after the program has been ended.
    const bool written = QTest::qWaitFor([&] { return QFileInfo(sample_03).isFile(); }, 30000);
    // The program would go on running with its window open. Waiting for its end makes sure that
    // nothing changes the files while they are compared.
    process.kill();
    process.waitForFinished();

    QVERIFY(written);
    QCOMPARE(File_Snapshot(outside), before);
    // The link itself must survive with its target unchanged: replacing it with a regular file
    // would leave outside untouched and still be wrong.
    QCOMPARE(QFile::symLinkTarget(data + QStringLiteral("/data_01.txt")), link_01);
    QVERIFY(QFileInfo(data + QStringLiteral("/data_02.txt")).isSymLink());
    // The free name must have become a file of its own inside the folder.
    QVERIFY(!QFileInfo(sample_03).isSymLink());
    // Comes after the checks, so the run without a device has still tested the rest; it is
    // reported as skipped, not as a full pass.
    if (!device) {
        QSKIP("only root may make a device node; a dangling link stood in for it");
    }
}

// Creates a QCoreApplication, which needs no display. The programs under test get their platform
// from the environment set for each process.
QTEST_GUILESS_MAIN(Test_Command_Line)
#include "test_command_line.moc"
