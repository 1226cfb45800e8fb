// Start-up to the first painted frame: each trainer against a bare Qt window
// of the same size showing text in the same Japanese faces, which this bench
// builds itself. Every start is a fresh process: this program copied into a
// temporary folder (its data folder lands there) and started again as one of
// the two windows, told which by an environment variable; the child measures
// from entering main to the end of its window's first paint and prints the
// microseconds. Starts alternate, trainer then bare window, for 30 pairs,
// offscreen and on the X display the bench runs under (the bench target
// starts it under xvfb-run).

#include "bench_support.h"
#include "fonts.h"
#include "pickflow.h"
#include "run_trainer.h"
#include "swapflow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int pairs = 30;
constexpr int warm_up_pairs = 2;
constexpr double goal_ratio = 1.15;
constexpr char child_variable[] = "SORT_TRAINER_START_UP_CHILD";

const Bench_Clock::time_point process_start = Bench_Clock::now();

// Ends the child once its window has painted: the repaint manager paints
// every widget and flushes the frame in one pass, before a zero timer fires.
class First_Frame : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The first paint event of any widget starts the window's first
        // paint pass (a window covered by an opaque child paints nothing).
        if (!seen_ && event->type() == QEvent::Paint) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::printf("%.1f\n", Seconds_Since(process_start) * 1e6);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

// Run when the application object is built, inside Run_Trainer too.
void Watch_First_Frame() {
    qApp->installEventFilter(new First_Frame);
}

int Bare_Window(int argc, char** argv, const Program_Table& table) {
    QApplication app(argc, argv);
    QApplication::setFont(Default_Font());
    QWidget window;
    window.setFixedSize(Twips_To_Pixels(table.client_width), Twips_To_Pixels(table.client_height));
    // A label in every font of the program's table, each with Japanese text.
    std::vector<Font_Look> looks = {Font_Look{}};
    for (const Control_Row& row : table.controls) {
        const bool known = std::any_of(looks.begin(), looks.end(), [&](const Font_Look& look) {
            return look.face == row.font.face && look.points == row.font.points &&
                   look.bold == row.font.bold;
        });
        if (!known) {
            looks.push_back(row.font);
        }
    }
    int top = 0;
    for (const Font_Look& look : looks) {
        auto* label = new QLabel(QStringLiteral("次のステップ 比較回数： n = 12345"), &window);
        label->setFont(Trainer_Font(look));
        label->move(10, top);
        top += 30;
    }
    window.show();
    return QApplication::exec();
}

int Child(const QByteArray& which, int argc, char** argv) {
    qAddPreRoutine(Watch_First_Frame);
    const bool pickflow = which.startsWith("pickflow");
    const Program& program = pickflow ? Pickflow_Program() : Swapflow_Program();
    if (which.endsWith("bare")) {
        return Bare_Window(argc, argv, program.table);
    }
    return Run_Trainer(1, argv, program);
}

// Starts `program` as child `which`; gives its microseconds to the first
// frame, or a negative number when it failed.
double Start(const QString& program, const QString& which, const QString& platform) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(child_variable), which);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(program, {});
    if (!child.waitForFinished(10000) || child.exitCode() != 0) {
        child.kill();
        return -1.0;
    }
    bool ok = false;
    const double us = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? us : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const QByteArray which = qgetenv(child_variable);
    if (!which.isEmpty()) {
        return Child(which, argc, argv);
    }
    QCoreApplication app(argc, argv);
    Goals goals;
    QTemporaryDir tmp;
    const QString program = tmp.filePath(QStringLiteral("bench_start_up"));
    if (!tmp.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), program)) {
        goals.Fail("cannot copy the bench into a temporary folder");
        return goals.Exit_Code();
    }
    for (const char* platform_name : {"offscreen", "xcb"}) {
        const QString platform = QString::fromLatin1(platform_name);
        if (platform == QStringLiteral("xcb") && qEnvironmentVariableIsEmpty("DISPLAY")) {
            goals.Fail("no X display for the xcb starts: run under xvfb-run");
            continue;
        }
        for (const char* name : {"swapflow", "pickflow"}) {
            const QString trainer = QString::fromLatin1(name);
            const QString bare = trainer + QStringLiteral("_bare");
            // The first starts write the sample data sets and fill the caches.
            for (int k = 0; k < warm_up_pairs; ++k) {
                Start(program, trainer, platform);
                Start(program, bare, platform);
            }
            std::vector<double> trainer_us;
            std::vector<double> bare_us;
            bool failed = false;
            const auto figures =
                Alternate(pairs, {[&] {
                                      const double us = Start(program, trainer, platform);
                                      failed = failed || us < 0;
                                      return us;
                                  },
                                  [&] {
                                      const double us = Start(program, bare, platform);
                                      failed = failed || us < 0;
                                      return us;
                                  }});
            if (failed) {
                goals.Fail(std::string(name) + " on " + platform_name +
                           ": a start did not reach its first frame");
                continue;
            }
            const std::string prefix = std::string(name) + "_" + platform.toStdString();
            Print_Figure(prefix + "_start_up", figures[0], 1e-3, "ms");
            Print_Figure(prefix + "_bare_window_start_up", figures[1], 1e-3, "ms");
            goals.Ratio(prefix + "_start_up_vs_bare_window", Paired_Ratios(figures[0], figures[1]),
                        goal_ratio);
        }
    }
    return goals.Exit_Code();
}
