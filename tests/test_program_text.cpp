/*
 * Checks the program listings written for the flowchart programs against the trainer and the
 * trace, which serve as the reference. Some tests write a listing in memory, look up the line of a
 * box, and step a trainer beside it to see that the lit line carries the lit box. Others send the
 * whole program to temporary streams, and one of these pipes it into python3 and compares the
 * printed list and comparison count with a trace of the same file. A listing depends on notation,
 * order, language and values, so a test must write it with the same order and values as the run it
 * is compared with.
 */
#include "program_text.h"
#include "support.h"
#include "trace.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

namespace {

// The data functions and loops below run over this list, so a notation added here also needs its
// own word in Notation_Word, or two rows would share a name.
const std::array<Notation, 2> Notations = {Notation::Common_Test, Notation::Python};

QString Notation_Word(Notation notation) {
    return notation == Notation::Python ? QStringLiteral("python") : QStringLiteral("dncl");
}

// What a stream received, caught in a temporary file.
class Caught_Stream {
public:
    // tmpfile gives a file that disappears when it is closed, so the destructor's fclose is the
    // whole clean-up.
    Caught_Stream() : stream_(std::tmpfile()) {}
    ~Caught_Stream() { std::fclose(stream_); }
    // The object owns its stream; a copy would close the same FILE a second time.
    Caught_Stream(const Caught_Stream&) = delete;
    Caught_Stream& operator=(const Caught_Stream&) = delete;

    std::FILE* Stream() { return stream_; }
    // Returns everything written so far. The flush comes first because a stream may not go
    // straight from writing to reading, and the rewind makes a second call return the same text
    // again, which the last test relies on.
    QByteArray Text() {
        std::fflush(stream_);
        std::rewind(stream_);
        QByteArray text;
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stream_)) > 0) {
            // The length is passed along, so a zero byte in the output does not cut the text
            // short.
            text.append(buffer, static_cast<qsizetype>(got));
        }
        return text;
    }

private:
    std::FILE* stream_;
};

// "[1, 2.5, -3]" as numbers.
std::vector<double> Printed_List(const QString& text) {
    std::vector<double> values;
    // Drops the first and last character, the brackets, after trimming the line end: "[1, 2.5,
    // -3]" becomes "1, 2.5, -3". "[]" leaves nothing, and skipping empty parts then gives an empty
    // list.
    const QString inner = text.trimmed().mid(1).chopped(1);
    for (const QString& item : inner.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        values.push_back(item.trimmed().toDouble(&ok));
        if (!ok) {
            values.push_back(std::numeric_limits<double>::quiet_NaN());
        }
    }
    return values;
}

// Empty when python3 is not on the search path; the caller has to check before starting it.
QString Python() {
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

}  // namespace

// Qt Test pairs slots by name: a slot ending in _data runs first and fills the table, then the
// slot without the ending runs once per row. Renaming one of a pair means renaming the other.
class Test_Program_Text : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_box_on_one_line_start_first_end_last_data();
    void every_box_on_one_line_start_first_end_last();
    void each_step_lights_its_boxs_operation_data();
    void each_step_lights_its_boxs_operation();
    void python_sorts_as_the_trainer_data();
    void python_sorts_as_the_trainer();
    void values_read_back_exactly_data();
    void values_read_back_exactly();
    void english_changes_only_the_comments();
    void the_example_until_a_set_is_chosen();
    void an_unreadable_file_is_refused_as_the_trace_refuses_it();
};

void Test_Program_Text::every_box_on_one_line_start_first_end_last_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<bool>("descending");
    for (const Program* program : Programs) {
        for (const Notation notation : Notations) {
            for (const bool descending : {false, true}) {
                QTest::addRow("%s %s %s", program->table.program_name,
                              qPrintable(Notation_Word(notation)),
                              descending ? "descending" : "ascending")
                    << program << notation << descending;
            }
        }
    }
}

void Test_Program_Text::every_box_on_one_line_start_first_end_last() {
    QFETCH(const Program*, program);
    QFETCH(Notation, notation);
    QFETCH(bool, descending);
    // 25 values take three lines, which moves every line below them.
    std::vector<double> values(25, 1.0);
    const Program_Text text =
        Write_Program_Text(program->listing, notation, descending, Language::Japanese, values);
    const int boxes = static_cast<int>(program->table.boxes.size());
    QCOMPARE(static_cast<int>(text.box_lines.size()), boxes);
    // A set keeps a line number once, so its size equals the number of boxes only if no two boxes
    // share a line.
    std::set<int> lines;
    for (int box = 0; box < boxes; ++box) {
        const int line = text.Line_Of(box);
        QVERIFY2(line >= 0 && line < text.lines.size(), qPrintable(QString::number(box)));
        lines.insert(line);
    }
    QCOMPARE(static_cast<int>(lines.size()), boxes);
    // Nothing may stand above the start box or below the end box, and an index just outside the
    // boxes on either side gives -1.
    QCOMPARE(text.Line_Of(0), 0);
    QCOMPARE(text.Line_Of(boxes - 1), text.lines.size() - 1);
    QCOMPARE(text.Line_Of(boxes), -1);
    QCOMPARE(text.Line_Of(-1), -1);
}

void Test_Program_Text::each_step_lights_its_boxs_operation_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<Notation>("notation");
    for (const Program* program : Programs) {
        for (const Notation notation : Notations) {
            QTest::addRow("%s %s", program->table.program_name, qPrintable(Notation_Word(notation)))
                << program << notation;
        }
    }
}

// Runs reach every box, in both orders: 3, 1, 2 exchanges, a sorted list
// does not, and twelve values put the program's lines below three lines of
// values.
void Test_Program_Text::each_step_lights_its_boxs_operation() {
    QFETCH(const Program*, program);
    QFETCH(Notation, notation);
    const Data_Files sets = {{"a.txt", File_Of({3, 1, 2})},
                             {"b.txt", File_Of({1, 2, 3})},
                             {"c.txt", File_Of({5, -1, 2.5, 7, 7, 0, 12, -3, 4, 9, 1, 8})}};
    std::set<int> boxes_seen;
    for (const bool descending : {false, true}) {
        for (const auto& set : sets) {
            const Trainer t(*program, Trainer_Setup().With_Sets(sets).Choosing(set.first));
            QVERIFY(Do(t, descending ? "descending choose" : "ascending choose"));
            // Written after the set is chosen, because the number of lines the values take decides
            // where the program's lines fall.
            const Program_Text text = Write_Program_Text(program->listing, notation, descending,
                                                         Language::Japanese, Program_Values(t.s()));
            // The check comes before the click, so the state right after choosing and the final
            // one, where cmdNext is disabled, are both covered.
            while (true) {
                const int box = Lit_Box(t.s());
                const int line = Lit_Line(text, t.s());
                const QString where =
                    QStringLiteral("%1 step %2 box %3").arg(set.first).arg(t.Steps()).arg(box);
                const QString caption = t.s().boxes[static_cast<size_t>(box)].caption;
                QVERIFY2(Carries_Box(text.lines, line, caption, notation),
                         qPrintable(QStringLiteral("%1: %2 lights %3")
                                        .arg(where, caption, text.lines.value(line))));
                boxes_seen.insert(box);
                if (!t.Enabled(Name::cmdNext)) {
                    break;
                }
                t.Click(Name::cmdNext);
            }
        }
    }
    // Counted over all six runs, two orders by three sets; a single run need not reach every box.
    QCOMPARE(static_cast<int>(boxes_seen.size()), static_cast<int>(program->table.boxes.size()));
}

void Test_Program_Text::python_sorts_as_the_trainer_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<std::vector<double>>("values");
    const std::vector<std::pair<const char*, std::vector<double>>> lists = {
        {"duplicates", {4, 2, 4, 1, 2, 4, 3}},
        {"negatives", {-3, 10, -7, 0, -1, 5}},
        {"fractions", {0.5, -0.25, 3.14159, 2.5, 1e-5, 0.1, 2.5}},
        {"n = 1", {42}},
        {"wide values", {1e20, -1.5e-300, 123456789012345, 1e15, -0.0, 0}},
        {"thirty values", {}},
    };
    for (const Program* program : Programs) {
        // A copy of the entry, so filling in the thirty values leaves the table itself unchanged
        // for the next program.
        for (auto [name, values] : lists) {
            if (values.empty()) {
                for (int k = 0; k < 30; ++k) {
                    // Gives a fixed, unsorted mix of signs from -11.5 to 10.5: k = 0, 1, 2 give
                    // -11.5, 2.5, -6.5. The remainders repeat after 23, so the last seven values
                    // are duplicates.
                    values.push_back((k * 37 % 23) - 11.5);
                }
            }
            QTest::addRow("%s %s", program->table.program_name, name) << program << values;
        }
    }
}

// The program Write_Program prints for a file, run by python3, sorts the
// values the trainer's rows hold as the trainer does and counts the same
// comparisons.
void Test_Program_Text::python_sorts_as_the_trainer() {
    QFETCH(const Program*, program);
    QFETCH(std::vector<double>, values);
    const QString python = Python();
    QVERIFY2(!python.isEmpty(), "python3 is missing: tools/install-deps.sh installs it");
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/set.txt");
    QVERIFY(Write_File(path, File_Of(values)));
    for (const bool descending : {false, true}) {
        Caught_Stream out;
        Caught_Stream err;
        QCOMPARE(Write_Program(*program, Notation::Python, QFile::encodeName(path), descending,
                               out.Stream(), err.Stream()),
                 0);

        QProcess run;
        // The argument "-" makes python3 read its program from standard input.
        run.start(python, {QStringLiteral("-")});
        QVERIFY(run.waitForStarted());
        run.write(out.Text());
        // Python starts to run the program only at the end of its input; with the channel left
        // open it would wait until the time limit below.
        run.closeWriteChannel();
        QVERIFY(run.waitForFinished(10'000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        const QStringList printed =
            QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The program prints two lines: the sorted list, then the number of comparisons.
        QCOMPARE(printed.size(), 2);

        const std::unique_ptr<Stepper> stepper = program->make_stepper();
        Trace_Run trace(program->table, *stepper);
        QVERIFY(trace.Load(QFile::encodeName(path), descending).isEmpty());
        QByteArray line;
        // The lines are not needed, but asking for them drives the run to its end, where State()
        // holds the sorted rows and the final count.
        while (trace.Next_Line(line)) {
        }
        // Compared as numbers, since the two sides may spell a value differently, such as 3 and
        // 3.0.
        QCOMPARE(Printed_List(printed[0]), Values_Of(trace.State().list2));
        QCOMPARE(printed[1].toLongLong(), trace.State().run.compare_count);
    }
}

void Test_Program_Text::values_read_back_exactly_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("literal");
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("negative") << -7.0 << "-7";
    // The sign is dropped in the text; reading it back still compares equal, as 0 and -0.0 are
    // equal.
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("fraction") << 0.1 << "0.1";
    // Fifteen digits are still written out in full; 1e15 in the next row has sixteen and takes the
    // exponent form.
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    QTest::newRow("past fifteen digits") << 1e15 << "1e+15";
    QTest::newRow("tiny") << -1.5e-300 << "-1.5e-300";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
}

void Test_Program_Text::values_read_back_exactly() {
    QFETCH(double, value);
    QFETCH(QString, literal);
    QCOMPARE(Number_Literal(value), literal);
    QCOMPARE(literal.toDouble(), value);
}

void Test_Program_Text::english_changes_only_the_comments() {
    for (const Program* program : Programs) {
        for (const Notation notation : Notations) {
            const Program_Text ja = Write_Program_Text(program->listing, notation, false,
                                                       Language::Japanese, {3, 1, 2});
            const Program_Text en =
                Write_Program_Text(program->listing, notation, false, Language::English, {3, 1, 2});
            // Equal sizes are checked first because the loop below indexes both lists with the
            // same k.
            QCOMPARE(en.lines.size(), ja.lines.size());
            QCOMPARE(en.box_lines, ja.box_lines);
            for (qsizetype k = 0; k < ja.lines.size(); ++k) {
                QCOMPARE(Operation(en.lines[k]), Operation(ja.lines[k]));
                // Without a # indexOf gives -1 and this is the whole line, code included, so the
                // result counts only under the contains check below.
                const QString comment = en.lines[k].mid(en.lines[k].indexOf(u'#') + 1);
                if (en.lines[k].contains(u'#')) {
                    // The ranges cover hiragana, katakana and the common CJK ideographs.
                    QVERIFY2(!comment.contains(QRegularExpression(
                                 QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"))),
                             qPrintable(en.lines[k]));
                }
            }
            // In this notation the loop keyword is itself Japanese and has to survive the switch
            // to English.
            if (notation == Notation::Common_Test) {
                QVERIFY(en.Text().contains(QStringLiteral("の間繰り返す:")));
            }
        }
    }
}

void Test_Program_Text::the_example_until_a_set_is_chosen() {
    const Trainer t(Swapflow_Program(), Data_Files{{"a.txt", File_Of({9, 8})}});
    // Holds the trainer by reference and writes the listing anew, so a call shows the values for
    // the trainer's state at that moment.
    const auto values_line = [&] {
        const Program_Text text =
            Write_Program_Text(Swapflow_Program().listing, Notation::Common_Test, false,
                               Language::Japanese, Program_Values(t.s()));
        return text.lines.filter(QStringLiteral("D = [")).value(0);
    };
    QCOMPARE(values_line(), QStringLiteral("D = [3, 1, 2]"));
    QVERIFY(Do(t, "choose"));
    QCOMPARE(values_line(), QStringLiteral("D = [9, 8]"));
    QVERIFY(Do(t, "end"));
    // The end of the run leaves the list as it was in the file, not in sorted order.
    QCOMPARE(values_line(), QStringLiteral("D = [9, 8]"));
    QVERIFY(Do(t, "reset"));
    QCOMPARE(values_line(), QStringLiteral("D = [3, 1, 2]"));
}

void Test_Program_Text::an_unreadable_file_is_refused_as_the_trace_refuses_it() {
    QTemporaryDir dir;
    // The file is never created in the fresh directory, so opening it fails.
    const QByteArray path = QFile::encodeName(dir.path()) + "/missing.txt";
    Caught_Stream trace_out;
    Caught_Stream trace_err;
    const int trace_code = Write_Trace(Pickflow_Program().table, *Pickflow_Program().make_stepper(),
                                       path, false, trace_out.Stream(), trace_err.Stream());
    for (const Notation notation : Notations) {
        Caught_Stream out;
        Caught_Stream err;
        QCOMPARE(
            Write_Program(Pickflow_Program(), notation, path, false, out.Stream(), err.Stream()),
            trace_code);
        QCOMPARE(out.Text(), QByteArray());
        // Without this check, two empty messages would pass as equal on the next line.
        QVERIFY(!err.Text().isEmpty());
        QCOMPARE(err.Text(), trace_err.Text());
    }
    // The loop only shows that both writers return the same code; this pins that code to 1, so
    // agreeing on success would not pass.
    QCOMPARE(trace_code, 1);
}

// Starts only a QCoreApplication, so the tests need no display, but none of them may create a
// widget.
QTEST_GUILESS_MAIN(Test_Program_Text)
#include "test_program_text.moc"
