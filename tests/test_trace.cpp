#include "support.h"
#include "trace.h"
#include "value_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// What a stream received, caught in memory.
class Caught_Stream {
public:
    Caught_Stream() : stream_(open_memstream(&data_, &size_)) {}
    ~Caught_Stream() {
        std::fclose(stream_);
        std::free(data_);
    }
    Caught_Stream(const Caught_Stream&) = delete;
    Caught_Stream& operator=(const Caught_Stream&) = delete;

    std::FILE* Stream() { return stream_; }
    QByteArray Text() {
        std::fflush(stream_);
        return QByteArray(data_, static_cast<qsizetype>(size_));
    }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

// A trace read back as its readers read it: columns by header name.
struct Trace_Table {
    QList<QByteArray> header;
    QList<QList<QByteArray>> lines;

    explicit Trace_Table(const QByteArray& text) {
        QList<QByteArray> all = text.split('\n');
        if (!all.isEmpty() && all.last().isEmpty()) {
            all.removeLast();
        }
        if (all.isEmpty()) {
            return;
        }
        header = all.takeFirst().split('\t');
        for (const QByteArray& line : all) {
            lines.append(line.split('\t'));
        }
    }
    int Column(const char* name) const { return static_cast<int>(header.indexOf(name)); }
    QString At(int line, const char* name) const {
        return QString::fromUtf8(lines.at(line).value(Column(name)));
    }
    QString Line(int line) const { return QString::fromUtf8(lines.at(line).join('\t')); }
};

// "データ.txt" as a Japanese Windows machine writes it (code page 932).
const QByteArray Shift_Jis_Name("\x83\x66\x81\x5B\x83\x5E.txt");

QByteArray Path_In(const QTemporaryDir& dir, const QByteArray& name) {
    return QFile::encodeName(dir.path()) + '/' + name;
}

// Writes the file by its name's bytes; its path as the trace takes it.
QByteArray Write_File(const QTemporaryDir& dir, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = Path_In(dir, name);
    QFile file;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
        file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", path.constData());
    }
    return path;
}

QByteArray Lines_Of(const std::vector<double>& values) {
    QByteArray bytes;
    for (const double value : values) {
        bytes += Number_Text(value).toUtf8() + "\r\n";
    }
    return bytes;
}

// The flowchart on plain numbers: the steps, comparisons and final values a
// whole run takes, from each program's step formula.
struct Expected_Run {
    int steps = 0;
    int comparisons = 0;
    int exchanges = 0;  // Swapflow: Yes at its compare box; Pickflow: No at its compare box
    int passes = 0;
    std::vector<double> sorted;
};

// Each pass: boxes 1 to 3, five boxes a pair, three more a pair exchanged,
// box 3 answering No and box 11; then End.
Expected_Run Bubble_Run(std::vector<double> v, bool descending) {
    Expected_Run run;
    const int n = static_cast<int>(v.size());
    const int pairs = std::max(n - 1, 0);
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        int k = 0;
        for (int i = 0; i + 1 < n; ++i) {
            if (descending ? v[i] < v[i + 1] : v[i] > v[i + 1]) {
                std::swap(v[i], v[i + 1]);
                exchanged = true;
                ++k;
            }
        }
        run.steps += 4 + 5 * pairs + 3 * k;
        ++run.passes;
        run.comparisons += pairs;
        run.exchanges += k;
    }
    run.steps += 1;
    run.sorted = v;
    return run;
}

// 3 + 6 (n - 1) + 2 n (n - 1) steps, and two more for each rival that takes
// the lead (a No at the compare box).
Expected_Run Selection_Run(std::vector<double> v, bool descending) {
    Expected_Run run;
    const int n = static_cast<int>(v.size());
    for (int i = 0; i + 1 < n; ++i) {
        double a = v[i];
        for (int j = i + 1; j < n; ++j) {
            const double b = v[j];
            if (!(descending ? a >= b : a <= b)) {
                v[j] = a;
                a = b;
                ++run.exchanges;
            }
        }
        v[i] = a;
    }
    run.steps = 3 + 6 * std::max(n - 1, 0) + 2 * n * std::max(n - 1, 0) + 2 * run.exchanges;
    run.comparisons = n * std::max(n - 1, 0) / 2;
    run.passes = std::max(n - 1, 0);
    run.sorted = v;
    return run;
}

}  // namespace

class Test_Trace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void whole_runs_data();
    void whole_runs();
    void worked_lines_data();
    void worked_lines();
    void unreadable_files_data();
    void unreadable_files();
    void a_long_run_streams();
    void counters_go_on_past_32_bits_data();
    void counters_go_on_past_32_bits();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void Test_Trace::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void Test_Trace::cleanup() {
    // QTemporaryDir removes by QString names, which cannot name these bytes.
    ::unlink(Path_In(*dir_, Shift_Jis_Name).constData());
}

void Test_Trace::whole_runs_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::vector<double>>("values");  // as the data set reads

    struct List {
        const char* name;
        QByteArray bytes;
        std::vector<double> values;
    };
    const std::vector<double> down = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<double> up = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const List lists[] = {
        {"3 1 2", " 3\r\n 1\r\n 2\r\n", {3, 1, 2}},
        {"data_03.txt", Lines_Of(down), down},
        {"data_02.txt", Lines_Of(up), up},
        {"one value", " 7\r\n", {7}},
        {"empty file", "", {}},
        {"ties, fractions, signs", "2.5\n1\n2.5\n-0.5\n0\n-12\n", {2.5, 1, 2.5, -0.5, 0, -12}},
        // A byte-order mark, a number with text after it, an empty line, a
        // full-width digit and a line of text only.
        {"read as a data set",
         "\xEF\xBB\xBF 12abc\r\n\r\n  7\r\n\xEF\xBC\x93\r\nx\r\n",
         {12, 7, 3, 0}},
    };
    for (const Program* program : Programs) {
        for (const bool descending : {false, true}) {
            for (const List& list : lists) {
                QTest::addRow("%s %s, %s", program == &Swapflow_Program() ? "swapflow" : "pickflow",
                              descending ? "descending" : "ascending", list.name)
                    << program << descending << list.bytes << list.values;
            }
        }
    }
}

// A whole trace: one line per step up to End, the counters and the final
// rows as the step formulas say, rows rebuilt from the written column alone,
// decisions exactly at decision boxes.
void Test_Trace::whole_runs() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(QByteArray, bytes);
    QFETCH(std::vector<double>, values);
    const Expected_Run expected = program == &Swapflow_Program()
                                      ? Bubble_Run(values, descending)
                                      : Selection_Run(values, descending);
    const std::unique_ptr<Stepper> stepper = program->make_stepper();
    const Program_Table& table = program->table;
    const QByteArray path = Write_File(*dir_, "list.txt", bytes);

    Caught_Stream out;
    Caught_Stream err;
    QCOMPARE(Write_Trace(table, *stepper, path, descending, out.Stream(), err.Stream()), 0);
    QCOMPARE(err.Text(), QByteArray());
    const Trace_Table trace(out.Text());

    QList<QByteArray> header = {"step", "compares", "box", "caption"};
    for (const Name field : table.value_fields) {
        for (const Control_Row& row : table.controls) {
            if (row.name == field) {
                header.append(row.object_name);
            }
        }
    }
    header += {"written", "selected", "path", "decision", "pass", "explanation"};
    QCOMPARE(trace.header, header);
    QCOMPARE(trace.lines.size(), expected.steps);

    const int compare_box = table.compare_box;
    const std::vector<int> decision_boxes =
        program == &Swapflow_Program() ? std::vector<int>{3, 6, 11} : std::vector<int>{2, 5, 7};
    // Each writes one row, also when the row already holds that text.
    const std::vector<int> write_boxes =
        program == &Swapflow_Program() ? std::vector<int>{7, 8} : std::vector<int>{8, 11};
    QStringList rows = Rows_Of(values);
    int exchanges = 0;
    int pass = 0;
    for (int k = 0; k < trace.lines.size(); ++k) {
        const QByteArray what = "line " + QByteArray::number(k + 1);
        QVERIFY2(trace.lines[k].size() == header.size(), what);
        QVERIFY2(trace.At(k, "step") == QString::number(k + 1), what);
        const int box = trace.At(k, "box").toInt();
        QVERIFY2(trace.At(k, "caption") ==
                     (box == compare_box
                          ? QString::fromUtf8(descending ? table.descending_caption
                                                         : table.ascending_caption)
                          : QString::fromUtf8(table.boxes[static_cast<size_t>(box)].caption)),
                 what);
        const QString decision = trace.At(k, "decision");
        const bool decides =
            std::find(decision_boxes.begin(), decision_boxes.end(), box) != decision_boxes.end();
        QVERIFY2(decides ? decision == u"Yes" || decision == u"No" : decision == u"-", what);
        if (box == compare_box && decision == (program == &Swapflow_Program() ? u"Yes" : u"No")) {
            ++exchanges;
        }
        const QString written = trace.At(k, "written");
        const bool writes =
            std::find(write_boxes.begin(), write_boxes.end(), box) != write_boxes.end();
        QVERIFY2(written.count(u':') == (writes ? 1 : 0), what);
        for (const QString& write : written.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype colon = write.indexOf(u':');
            const int row = write.left(colon).toInt();
            QVERIFY2(row >= 0 && row < rows.size(), what);
            rows[row] = write.mid(colon + 1);
        }
        QVERIFY2(trace.At(k, "path").isEmpty() == (k + 1 == expected.steps), what);
        // The pass number goes up by one at the box that begins a pass, and
        // every sentence begins with its box's caption.
        const int pass_box = program == &Swapflow_Program() ? 1 : 3;
        pass += box == pass_box ? 1 : 0;
        QVERIFY2(trace.At(k, "pass") == QString::number(pass), what);
        QVERIFY2(trace.At(k, "explanation").startsWith(trace.At(k, "caption").trimmed() + u'：'),
                 what);
    }
    QCOMPARE(pass, expected.passes);
    QCOMPARE(exchanges, expected.exchanges);
    const int last = static_cast<int>(trace.lines.size()) - 1;
    QCOMPARE(trace.At(last, "box"), QString::number(table.boxes.size() - 1));
    QCOMPARE(trace.At(last, "caption"), QStringLiteral("End"));
    QCOMPARE(trace.At(last, "compares"), QString::number(expected.comparisons));
    QCOMPARE(trace.At(last, "Label_n_v"), QString::number(values.size()));
    QCOMPARE(rows, Rows_Of(expected.sorted));
}

void Test_Trace::worked_lines_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("line");

    // Values 3, 1, 2. Swapflow ascending: step 7 writes D(1) and step 10
    // moves to the next pair; the run ends at step 35 after 4 comparisons.
    QTest::newRow("swapflow, pairs left")
        << &Swapflow_Program() << false << 3
        << QStringLiteral(
               "3\t0\t3\ti < n ?\t-\t-\t3\t1\t0\t1\t3\t真\t-\t-\t\t0,1\t3\tYes\t1\t"
               "i < n ?：1 < 3 は真 → Yes、D(1) と D(2) を比べる");
    QTest::newRow("swapflow, the compare")
        << &Swapflow_Program() << false << 6
        << QStringLiteral(
               "6\t1\t6\ta > b ?\t3\t1\t3\t1\t0\t1\t3\t真\t真\t-\t\t0,1\t6\tYes\t1\t"
               "a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える");
    QTest::newRow("swapflow, D(i) written")
        << &Swapflow_Program() << false << 7
        << QStringLiteral(
               "7\t1\t7\tD(i) ← b\t3\t1\t1\t1\t0\t1\t3\t真\t真\t-\t0:     1\t0,1\t7\t-\t1\t"
               "D(i) ← b：b の値 1 を D(1) に入れる");
    QTest::newRow("swapflow, the next pair")
        << &Swapflow_Program() << false << 10
        << QStringLiteral(
               "10\t1\t10\ti ← i + 1\t3\t1\t3\t2\t1\t2\t3\t真\t真\t-\t\t1,2\t"
               "10,11,12,13,14\t-\t1\ti ← i + 1：i は 2 になる");
    QTest::newRow("swapflow, End")
        << &Swapflow_Program() << false << 35
        << QStringLiteral(
               "35\t4\t12\tEnd\t2\t3\t3\t-\t0\t3\t3\t偽\t偽\t真\t\t2\t\t-\t2\t"
               "End：ソート終了。ステップ 35、比較 4 回、交換 2 回、パス 2 回");
    QTest::newRow("swapflow descending, the compare")
        << &Swapflow_Program() << true << 6
        << QStringLiteral(
               "6\t1\t6\ta < b ?\t3\t1\t3\t1\t0\t1\t3\t真\t偽\t-\t\t0,1\t23,24,25,26\tNo\t1\t"
               "a < b ?：3 < 1 は偽 → No、入れ替えない");
    // Pickflow ascending: j is 0 on a fresh start, so box 3 selects row 0
    // alone; the run ends at step 31 after 3 comparisons.
    QTest::newRow("pickflow, a fresh j")
        << &Pickflow_Program() << false << 3
        << QStringLiteral(
               "3\t0\t3\ta ← D( i )\t3\t-\t3\t-\t-\t1\t-\t3\t-\t-\t-\t\t0\t3\t-\t1\t"
               "a ← D( i )：D(1) の値 3 を a に入れる");
    QTest::newRow("pickflow, the first decision")
        << &Pickflow_Program() << false << 2
        << QStringLiteral(
               "2\t0\t2\ti > n - 1 ?\t-\t-\t3\t-\t-\t1\t-\t3\t-\t-\t-\t\t0\t2\tNo\t0\t"
               "i > n - 1 ?：1 > 2 は偽 → No、パス 1 で D(1) に入る値を選ぶ");
    QTest::newRow("pickflow, D(j) written")
        << &Pickflow_Program() << false << 8
        << QStringLiteral(
               "8\t1\t8\tD( j ) ← a\t3\t1\t3\t3\t-\t1\t2\t3\t-\t-\t-\t1:     3\t0,1\t8\t-\t1\t"
               "D( j ) ← a：a の値 3 を D(2) に入れる");
    QTest::newRow("pickflow, End")
        << &Pickflow_Program() << false << 31
        << QStringLiteral(
               "31\t3\t13\tEnd\t2\t2\t2\t3\t-\t3\t4\t3\t-\t-\t-\t\t1\t\t-\t2\t"
               "End：ソート終了。ステップ 31、比較 3 回、交換 2 回、パス 2 回");
}

void Test_Trace::worked_lines() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(int, step);
    QFETCH(QString, line);
    const std::unique_ptr<Stepper> stepper = program->make_stepper();
    // Named in code page 932: the trace opens a file by its name's bytes.
    const QByteArray path = Write_File(*dir_, Shift_Jis_Name, " 3\r\n 1\r\n 2\r\n");
    Caught_Stream out;
    Caught_Stream err;
    QCOMPARE(Write_Trace(program->table, *stepper, path, descending, out.Stream(), err.Stream()),
             0);
    const Trace_Table trace(out.Text());
    QCOMPARE(trace.Line(step - 1), line);
}

void Test_Trace::unreadable_files_data() {
    QTest::addColumn<QByteArray>("name");  // in the temporary folder
    QTest::addColumn<QString>("error");

    QTest::newRow("missing") << QByteArray("gone.txt")
                             << QStringLiteral("「gone.txt」を読み込めませんでした。\n");
    // The sentence shows a name as the data folder does.
    QTest::newRow("missing, named in Shift-JIS")
        << Shift_Jis_Name << QStringLiteral("「データ.txt」を読み込めませんでした。\n");
    QTest::newRow("missing, named in neither UTF-8 nor Shift-JIS")
        << QByteArray("a\xFF.txt") << QStringLiteral("「a\\xFF.txt」を読み込めませんでした。\n");
    QTest::newRow("a folder") << QByteArray("folder.txt")
                              << QStringLiteral("「folder.txt」を読み込めませんでした。\n");
    QTest::newRow("below a file") << QByteArray("plain.txt/x.txt")
                                  << QStringLiteral("「x.txt」を読み込めませんでした。\n");
    QTest::newRow("too large")
        << QByteArray("big.txt")
        << QStringLiteral("「big.txt」は大きすぎるため読み込めません（64 MiB まで）。\n");
}

// Nothing on standard output, the status line's sentence on standard error,
// exit code 1.
void Test_Trace::unreadable_files() {
    QFETCH(QByteArray, name);
    QFETCH(QString, error);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.txt")));
    Write_File(*dir_, "plain.txt", " 1\r\n");
    QFile big(dir_->filePath(QStringLiteral("big.txt")));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(Largest_Data_Set_Bytes + 1));
    big.close();

    for (const Program* program : Programs) {
        const std::unique_ptr<Stepper> stepper = program->make_stepper();
        Caught_Stream out;
        Caught_Stream err;
        QCOMPARE(Write_Trace(program->table, *stepper, Path_In(*dir_, name), false, out.Stream(),
                             err.Stream()),
                 1);
        QCOMPARE(out.Text(), QByteArray());
        QCOMPARE(QString::fromUtf8(err.Text()), error);
    }
}

// A reversed list of 32,767 values takes billions of steps; its lines come
// one step at a time, long before the run could end.
void Test_Trace::a_long_run_streams() {
    std::vector<double> values(32767);
    for (size_t k = 0; k < values.size(); ++k) {
        values[k] = static_cast<double>(values.size() - k);
    }
    const QByteArray path = Write_File(*dir_, "reversed.txt", Lines_Of(values));
    for (const Program* program : Programs) {
        const std::unique_ptr<Stepper> stepper = program->make_stepper();
        Trace_Run run(program->table, *stepper);
        QCOMPARE(run.Load(path, false), QString());
        QByteArray line;
        for (int step = 1; step <= 1000; ++step) {
            QVERIFY(run.Next_Line(line));
            QVERIFY(line.startsWith(QByteArray::number(step) + '\t'));
        }
        QCOMPARE(run.State()[Name::Label_n_v].caption, QStringLiteral("32767"));
    }
}

void Test_Trace::counters_go_on_past_32_bits_data() {
    QTest::addColumn<const Program*>("program");
    QTest::newRow("swapflow") << &Swapflow_Program();
    QTest::newRow("pickflow") << &Pickflow_Program();
}

// A run of 32,767 reversed values passes step 2,147,483,647 a third of the
// way through: started just below it, every line counts on, whole.
void Test_Trace::counters_go_on_past_32_bits() {
    QFETCH(const Program*, program);
    const std::vector<double> values = {3, 1, 2};
    const Expected_Run expected =
        program == &Swapflow_Program() ? Bubble_Run(values, false) : Selection_Run(values, false);
    const std::unique_ptr<Stepper> stepper = program->make_stepper();
    Trace_Run run(program->table, *stepper);
    QCOMPARE(run.Load(Write_File(*dir_, "list.txt", Lines_Of(values)), false), QString());
    constexpr std::int64_t Start = 2'147'483'645;
    run.State().run.step_count = Start;
    run.State().run.compare_count = Start;
    QByteArray text = run.Header();
    QByteArray line;
    while (run.Next_Line(line)) {
        text += line;
    }
    const Trace_Table trace(text);
    QCOMPARE(trace.lines.size(), expected.steps);
    for (int k = 0; k < expected.steps; ++k) {
        QCOMPARE(trace.At(k, "step"), QString::number(Start + k + 1));
    }
    QCOMPARE(trace.At(expected.steps - 1, "compares"),
             QString::number(Start + expected.comparisons));
}

QTEST_GUILESS_MAIN(Test_Trace)
#include "test_trace.moc"
