// Time to load the largest data set the list shows (32,767 values), as plain
// ASCII lines and as full-width Shift-JIS lines, which take the slower
// decoding road.

#include "data_folder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int Value_Count = 32767;
constexpr int Loads = 50;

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

bool Measure(const QTemporaryDir& tmp, const char* label, QByteArray (*line)(int)) {
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> value(0, 100000);
    QByteArray bytes;
    for (int k = 0; k < Value_Count; ++k) {
        bytes += line(value(engine));
    }
    const QString name = QString::fromLatin1(label) + QStringLiteral(".txt");
    QFile file(tmp.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    file.close();

    const Data_Folder folder(tmp.path());
    QElapsedTimer timer;
    timer.start();
    size_t loaded = 0;
    for (int k = 0; k < Loads; ++k) {
        loaded += folder.Load(name).values.size();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / Loads;
    if (loaded != size_t(Value_Count) * Loads) {
        std::fprintf(stderr, "%s: loaded %zu values, expected %d per load\n", label, loaded / Loads,
                     Value_Count);
        return false;
    }
    std::printf("load %d values, %-9s %8lld bytes: %7.3f ms per load (%d loads)\n", Value_Count,
                label, static_cast<long long>(bytes.size()), ms, Loads);
    return true;
}

}  // namespace

int main() {
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const bool ok = Measure(tmp, "ascii", Ascii_Line) && Measure(tmp, "shift_jis", Shift_Jis_Line);
    return ok ? 0 : 1;
}
