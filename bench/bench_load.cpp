// Time to read the largest data set the list shows (32,767 values) from its
// file, as plain ASCII lines and as full-width Shift-JIS lines, which take
// the slower decoding road. Figures only: the loading goal is timed through
// the window.

#include "bench_support.h"
#include "data_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int value_count = 32767;
constexpr int rounds = 7;
constexpr int loads_per_batch = 10;

QByteArray Ascii_Line(int v) {
    return ' ' + QByteArray::number(v) + "\r\n";
}

// Full-width digits in Shift-JIS are 0x82 followed by 0x4F + the digit.
QByteArray Shift_Jis_Line(int v) {
    QByteArray line;
    for (const char digit : QByteArray::number(v)) {
        line += '\x82';
        line += static_cast<char>(0x4F + (digit - '0'));
    }
    return line + "\r\n";
}

bool Measure(const QTemporaryDir& tmp, const char* label, QByteArray (*line)(int), Goals& goals) {
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> value(0, 100000);
    QByteArray bytes;
    for (int k = 0; k < value_count; ++k) {
        bytes += line(value(engine));
    }
    const QString name = QString::fromLatin1(label) + QStringLiteral(".txt");
    QFile file(tmp.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        goals.Fail("cannot write " + file.fileName().toStdString());
        return false;
    }
    file.close();

    const Data_Folder folder(tmp.path());
    bool complete = true;
    const auto figures = Alternate(
        rounds, {[&] {
            const auto start = Bench_Clock::now();
            for (int k = 0; k < loads_per_batch; ++k) {
                complete = folder.Load(name).values.size() == std::size_t(value_count) && complete;
            }
            return Seconds_Since(start) / loads_per_batch;
        }});
    if (!complete) {
        goals.Fail(std::string(label) + ": a load missed values");
        return false;
    }
    Print_Figure(std::string("read_") + label + "_" + std::to_string(value_count) + "_values",
                 figures[0], 1e3, "ms");
    return true;
}

}  // namespace

int main() {
    Goals goals;
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        goals.Fail("no temporary folder");
        return goals.Exit_Code();
    }
    Measure(tmp, "ascii", Ascii_Line, goals);
    Measure(tmp, "shift_jis", Shift_Jis_Line, goals);
    return goals.Exit_Code();
}
