// A trace of 32,767 reversed values, in both programs, written to /dev/null:
// its memory stays flat however many steps have run, and its first thousand
// lines come at once. The whole run has billions of steps; this one stops
// after step_limit. A second set mixes whole values with fractions whose row
// texts are too long for a row's own slot, so the rows the steps move
// between turn long and short.

#include "bench_support.h"
#include "pickflow.h"
#include "swapflow.h"
#include "trace.h"
#include "value_text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int value_count = 32767;
constexpr long long step_limit = 1'000'000;
constexpr long long checkpoints[] = {1'000, 100'000, 500'000, 1'000'000};
// Growth allowed between the first checkpoint and the last: allocator noise.
constexpr long long flat_kib = 1024;

long long Resident_Kib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

bool Measure(const char* name, const Program& program, const QString& path, std::FILE* sink,
             Goals& goals) {
    const std::unique_ptr<Stepper> stepper = program.make_stepper();
    Trace_Run run(program.table, *stepper);
    const QString error = run.Load(QFile::encodeName(path), false);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return false;
    }
    QByteArray line = run.Header();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), sink);
    QElapsedTimer timer;
    timer.start();
    long long first_kib = -1;
    long long last_kib = -1;
    double first_thousand_ms = 0;
    size_t checkpoint = 0;
    for (long long step = 1; step <= step_limit; ++step) {
        if (!run.Next_Line(line)) {
            std::fprintf(stderr, "%s: the run ended at step %lld\n", name, step);
            return false;
        }
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), sink);
        if (step == checkpoints[checkpoint]) {
            const long long kib = Resident_Kib();
            if (checkpoint == 0) {
                first_kib = kib;
                first_thousand_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            }
            last_kib = kib;
            std::printf("%-14s step %9lld: resident %7lld KiB, %6.2f s\n", name, step, kib,
                        static_cast<double>(timer.nsecsElapsed()) / 1e9);
            ++checkpoint;
        }
    }
    const double per_step_us = static_cast<double>(timer.nsecsElapsed()) / 1e3 / step_limit;
    std::printf("%-14s first 1,000 lines in %.2f ms; %.2f us a line\n", name, first_thousand_ms,
                per_step_us);
    // Not a ratio of times but of memory: KiB grown after the first checkpoint.
    goals.Ratio(std::string(name) + "_trace_growth_kib", static_cast<double>(last_kib - first_kib),
                static_cast<double>(flat_kib));
    return true;
}

}  // namespace

int main() {
    Goals goals;
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // The reversed values, and the same with every odd one a third larger.
    QByteArray reversed;
    QByteArray mixed;
    for (int v = value_count; v >= 1; --v) {
        reversed += Number_Text(v).toUtf8() + "\r\n";
        mixed += (v % 2 != 0 ? QByteArray::number(v + 1.0 / 3, 'g', 17) : QByteArray::number(v)) +
                 "\r\n";
    }
    const QString reversed_path = tmp.filePath(QStringLiteral("reversed.txt"));
    const QString mixed_path = tmp.filePath(QStringLiteral("mixed.txt"));
    for (const auto& [path, bytes] :
         {std::pair(reversed_path, reversed), std::pair(mixed_path, mixed)}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        std::fprintf(stderr, "cannot open /dev/null\n");
        return 1;
    }
    std::printf(
        "trace of %d reversed values, whole or mixed, %lld steps each, written to "
        "/dev/null\n",
        value_count, step_limit);
    const bool ok = Measure("swapflow", Swapflow_Program(), reversed_path, sink, goals) &&
                    Measure("pickflow", Pickflow_Program(), reversed_path, sink, goals) &&
                    Measure("swapflow_mixed", Swapflow_Program(), mixed_path, sink, goals) &&
                    Measure("pickflow_mixed", Pickflow_Program(), mixed_path, sink, goals);
    std::fclose(sink);
    if (!ok) {
        goals.Fail("a trace did not run");
    }
    return goals.Exit_Code();
}
