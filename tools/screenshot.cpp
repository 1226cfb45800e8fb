// Draws a trainer window in the middle of a run and saves it as a PNG:
//
//   trainer_screenshot swapflow docs/swapflow.png [steps [ja|en [percent]]]
//   trainer_screenshot pickflow docs/pickflow.png [steps [ja|en [percent]]]
//   trainer_screenshot icons packaging   (Swapflow's 16 and 32 px images)
//
// The window runs on a temporary data folder holding the samples; the tool
// chooses data_03.txt, steps the given number of times and lets the decision
// marker light once. A percent other than 100 draws the window zoomed.

#include "icon.h"
#include "pickflow.h"
#include "swapflow.h"
#include "trainer_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <optional>

namespace {

constexpr int Default_Steps = 9;

int Fail(const QString& message) {
    QTextStream(stderr) << message << '\n';
    return 1;
}

void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

int Save_Icons(const QString& folder) {
    for (const int size : {16, 32}) {
        const QString path = QDir(folder).filePath(QStringLiteral("swapflow_%1.png").arg(size));
        if (!Trainer_Icon_Image(Icon_Mark::Triangle_Down, size).save(path)) {
            return Fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}

int Save_Window(const QString& program, const QString& path, int steps, Language language,
                int percent) {
    const Program* chosen = nullptr;
    if (program == QLatin1String("swapflow")) {
        chosen = &Swapflow_Program();
    } else if (program == QLatin1String("pickflow")) {
        chosen = &Pickflow_Program();
    } else {
        return Fail(QStringLiteral("unknown program %1").arg(program));
    }
    const std::unique_ptr<Stepper> stepper = chosen->make_stepper();

    QTemporaryDir data;
    if (!data.isValid()) {
        return Fail(QStringLiteral("cannot make a temporary data folder"));
    }
    Run_Control control(chosen->table, *stepper, Data_Folder(data.path()));
    control.Set_Language(language);
    control.Start_Up();
    {
        Trainer_Window window(control);
        window.show();
        Settle(300);

        const qsizetype set = control.State().combo_items.indexOf(QStringLiteral("data_03.txt"));
        if (set < 0) {
            return Fail(QStringLiteral("no sample data_03.txt"));
        }
        control.Set_Zoom(percent);
        control.Combo1_Click(static_cast<int>(set));
        for (int k = 0; k < steps; ++k) {
            control.cmdNext_Click();
        }
        if (control.State().timer3.Running()) {
            control.Timer3_Tick();
        }
        window.Sync();
        Settle(100);
        if (!window.grab().save(path)) {
            return Fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        return Fail(QStringLiteral(
            "usage: trainer_screenshot swapflow|pickflow|icons OUT [steps [ja|en [percent]]]"));
    }
    if (args[1] == QLatin1String("icons")) {
        return Save_Icons(args[2]);
    }
    bool ok = true;
    const int steps = args.size() > 3 ? args[3].toInt(&ok) : Default_Steps;
    if (!ok || steps < 0) {
        return Fail(QStringLiteral("steps must be a count"));
    }
    const std::optional<Language> language =
        args.size() > 4 ? Language_Named(args[4]) : Language::Japanese;
    if (!language) {
        return Fail(QStringLiteral("the language is ja or en"));
    }
    const int percent = args.size() > 5 ? args[5].toInt(&ok) : 100;
    if (!ok || percent <= 0) {
        return Fail(QStringLiteral("the percent is a whole number"));
    }
    return Save_Window(args[1], args[2], steps, *language, percent);
}
