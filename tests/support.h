#pragma once

// What every test program shares: the texts the window shows, files in a
// temporary folder, rows of values, a started trainer and the action strings
// that drive it, a stepper run to its end, the phases of a run, and the
// worked traces' table style. Helpers give a result for the test to check;
// none of them checks anything itself.

#include "data_folder.h"
#include "data_home.h"
#include "display.h"
#include "event_table.h"
#include "layout.h"
#include "listing.h"
#include "pickflow.h"
#include "program.h"
#include "run_control.h"
#include "stepper.h"
#include "swapflow.h"
#include "trainer_state.h"
#include "value_text.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

Q_DECLARE_METATYPE(const Program*)

inline const QString Prompt = QStringLiteral("データを選択してください！");
inline const QString Finished = QStringLiteral("ソートは終了しました！");
inline const QString Pause = QStringLiteral("一時停止");
inline const QString Continue = QStringLiteral("続行");

// Both programs, for the tests that expect the same of each.
inline const std::array<const Program*, 2> Programs = {&Swapflow_Program(), &Pickflow_Program()};

// The program that calls itself "Swapflow" or "Pickflow".
inline const Program& Program_Named(const QString& name) {
    for (const Program* program : Programs) {
        if (name == QLatin1String(program->table.program_name)) {
            return *program;
        }
    }
    qFatal("no program %s", qPrintable(name));
}

// Writes the whole file; false when it cannot.
[[nodiscard]] inline bool Write_File(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

using Data_Files = std::vector<std::pair<QString, QByteArray>>;

// A data set's file: one value a line, each as a data set writes it.
inline QByteArray File_Of(const std::vector<double>& values) {
    QByteArray bytes;
    for (const double value : values) {
        bytes += QByteArray::number(value, 'g', 17) + "\r\n";
    }
    return bytes;
}

// How a Trainer starts: the sets in its data folder (with none, start-up
// writes the samples), the samples beside them too, the language chosen
// before start-up, the history's limits, and the set "choose" chooses (the
// first of the sets unless named).
struct Trainer_Setup {
    Data_Files sets;
    bool samples = false;
    Language language = Language::Japanese;
    History_Limits limits = {};
    QString chosen;

    Trainer_Setup With_Sets(Data_Files files) const {
        Trainer_Setup setup = *this;
        setup.sets = std::move(files);
        return setup;
    }
    Trainer_Setup With_Samples() const {
        Trainer_Setup setup = *this;
        setup.samples = true;
        return setup;
    }
    Trainer_Setup In(Language chosen_language) const {
        Trainer_Setup setup = *this;
        setup.language = chosen_language;
        return setup;
    }
    Trainer_Setup With_Limits(History_Limits history_limits) const {
        Trainer_Setup setup = *this;
        setup.limits = history_limits;
        return setup;
    }
    Trainer_Setup Choosing(const QString& name) const {
        Trainer_Setup setup = *this;
        setup.chosen = name;
        return setup;
    }
};

// A trainer of one program over a data folder of its own, started as the
// program starts it. The actions of an action string (Do) reach it through
// Choose, Click and Run: here as run control's handlers, which the window
// calls for the same events; Window_Fixture does them through the window.
struct Trainer {
    QTemporaryDir dir;
    Private_Data_Home home{dir.path() + QStringLiteral("/share")};
    std::unique_ptr<Stepper> stepper;
    std::unique_ptr<Run_Control> control;
    QString chosen;

    explicit Trainer(const Program& program, const Trainer_Setup& setup = {})
        : stepper(program.make_stepper()),
          chosen(setup.chosen.isEmpty() && !setup.sets.empty() ? setup.sets.front().first
                                                               : setup.chosen) {
        const QString data = Data_Path();
        Make_Folder(data);
        const Data_Folder folder(data);
        if (setup.samples && !folder.Write_Samples()) {
            qFatal("cannot write the samples");
        }
        for (const auto& [name, bytes] : setup.sets) {
            QFile file(data + u'/' + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                qFatal("cannot write %s", qPrintable(name));
            }
        }
        control = std::make_unique<Run_Control>(program.table, *stepper, folder, setup.limits);
        control->Set_Language(setup.language);
        control->Start_Up();
    }
    Trainer(const Program& program, const Data_Files& sets)
        : Trainer(program, Trainer_Setup().With_Sets(sets)) {}
    Trainer(const Trainer&) = delete;
    Trainer& operator=(const Trainer&) = delete;
    virtual ~Trainer() = default;

    QString Data_Path() const { return dir.path() + QStringLiteral("/Data"); }
    Trainer_State& s() const { return control->State(); }
    const Prediction& Prediction_Mode() const { return control->Prediction_Mode(); }
    QString Status() const { return s()[Name::Label4].caption; }
    std::int64_t Steps() const { return s().run.step_count; }

    // Chooses a set in Combo1; false when it is not listed.
    [[nodiscard]] virtual bool Choose(const QString& name) const {
        const qsizetype index = s().combo_items.indexOf(name);
        control->Combo1_Click(static_cast<int>(index));
        return index >= 0;
    }
    virtual void Click(Name name) const { (control.get()->*Click_Handler(name))(); }
    virtual bool Enabled(Name name) const { return s()[name].enabled; }
    virtual void Run(Handler handler) const { (control.get()->*handler)(); }
};

// Does the actions of an action string one word after another:
//   choose, choose:NAME  chooses the trainer's set, or the set NAME
//   next auto pause reset ascending descending command1 command2
//                        clicks cmdNext ... Option1 Option2 Command1 Command2
//   end                  clicks cmdNext until the End box has run
//   tick, blink          Timer1's and Timer2's tick
//   back, start          一つ戻る and 最初に戻る
//   lose                 deletes the chosen set's file since the listing
// False when a set cannot be chosen or lost; an unknown word is fatal.
[[nodiscard]] inline bool Do(const Trainer& t, const QString& actions) {
    static const std::vector<std::pair<QString, Name>> clicks = {
        {QStringLiteral("next"), Name::cmdNext},      {QStringLiteral("auto"), Name::cmdAuto},
        {QStringLiteral("pause"), Name::cmdPause},    {QStringLiteral("reset"), Name::cmdReset},
        {QStringLiteral("ascending"), Name::Option1}, {QStringLiteral("descending"), Name::Option2},
        {QStringLiteral("command1"), Name::Command1}, {QStringLiteral("command2"), Name::Command2},
    };
    static const std::vector<std::pair<QString, Handler>> handlers = {
        {QStringLiteral("tick"), &Run_Control::Timer1_Tick},
        {QStringLiteral("blink"), &Run_Control::Timer2_Tick},
        {QStringLiteral("back"), &Run_Control::Back_One},
        {QStringLiteral("start"), &Run_Control::To_Start},
    };
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        const auto click = std::find_if(clicks.begin(), clicks.end(),
                                        [&](const auto& row) { return row.first == action; });
        const auto handler = std::find_if(handlers.begin(), handlers.end(),
                                          [&](const auto& row) { return row.first == action; });
        if (click != clicks.end()) {
            t.Click(click->second);
        } else if (handler != handlers.end()) {
            t.Run(handler->second);
        } else if (action == u"choose" || action.startsWith(u"choose:")) {
            if (!t.Choose(action == u"choose" ? t.chosen : action.section(u':', 1))) {
                return false;
            }
        } else if (action == u"end") {
            while (t.Enabled(Name::cmdNext)) {
                t.Click(Name::cmdNext);
            }
        } else if (action == u"lose") {
            if (!QFile::remove(t.Data_Path() + u'/' + t.chosen)) {
                return false;
            }
        } else {
            qFatal("unknown action %s", qPrintable(action));
        }
    }
    return true;
}

// The rows List2 holds for these values.
inline QStringList Rows_Of(const std::vector<double>& values) {
    QStringList rows;
    for (const double value : values) {
        rows.append(Pad_Value(value, Row_Width));
    }
    return rows;
}

// The numbers List2's rows hold; a row without one reads as -1e300.
inline std::vector<double> Values_Of(const Value_List& list) {
    std::vector<double> values;
    for (int row = 0; row < list.Count(); ++row) {
        values.push_back(Row_Value(list.Row(row)).value_or(-1e300));
    }
    return values;
}

inline QList<int> Selected(const Value_List& list) {
    const std::vector<int> rows = list.Selected_Rows();
    return QList<int>(rows.begin(), rows.end());
}

// A control of a program's table by its object name, and back.
inline Name Name_Of(const Program_Table& table, const QString& object_name) {
    for (const Control_Row& row : table.controls) {
        if (object_name == QLatin1String(row.object_name)) {
            return row.name;
        }
    }
    qFatal("no control named %s", qPrintable(object_name));
}

inline QString Object_Name(const Program_Table& table, Name name) {
    for (const Control_Row& row : table.controls) {
        if (row.name == name) {
            return QString::fromLatin1(row.object_name);
        }
    }
    return QStringLiteral("?");
}

// Loads these values in this order as a user does: リセット, the order's
// option, and the values chosen as a data set of their own, written beside
// the trainer's data folder and offered as Combo1's one item (as a trace
// offers its file).
inline void Load(const Trainer& t, const std::vector<double>& values, bool descending) {
    const QByteArray name = "loaded.txt";
    const QString path = t.dir.path() + u'/' + QLatin1String(name);
    if (!Write_File(path, File_Of(values))) {
        qFatal("cannot write %s", qPrintable(path));
    }
    t.Click(Name::cmdReset);
    t.Click(descending ? Name::Option2 : Name::Option1);
    t.control->Offer_Only(
        Data_Set_File{QFile::encodeName(t.dir.path()), name, QString::fromLatin1(name)});
    if (!t.Choose(QString::fromLatin1(name))) {
        qFatal("cannot choose %s", name.constData());
    }
}

// A trainer of the program with these values loaded in this order.
inline std::unique_ptr<Trainer> Loaded(const Program& program, const std::vector<double>& values,
                                       bool descending = false) {
    auto t = std::make_unique<Trainer>(program);
    Load(*t, values, descending);
    return t;
}

// Steps until the End box has run, at most `limit` times; gives the number
// of steps taken. after_each sees the box each step ran.
inline int Run_To_End(Stepper& stepper, Trainer_State& s, int limit = 10'000'000,
                      const std::function<void(int box)>& after_each = {}) {
    int steps = 0;
    while (s[Name::cmdNext].enabled && steps < limit) {
        const int box = s.run.state + 1;
        stepper.Step(s);
        ++steps;
        if (after_each) {
            after_each(box);
        }
    }
    return steps;
}

// The phases of a run: what a user can use after a row of actions, each
// one of "choose" (the set 3, 1, 2 or 1..10), "next", "auto", "pause",
// "reset" and "end" (step until the End box has run). Run control and both
// windows go through the same table.
struct Phase {
    QString actions;
    bool choosing = false;  // Combo1, cmdReset_Data and the folder button
    bool frame = false;
    bool next = false;
    bool automatic = false;
    bool pause = false;
    QString pause_caption;
    bool timer1 = false;  // ticking: running with a period
    QString status;       // Timer2 runs exactly when the status line has a message
};
Q_DECLARE_METATYPE(Phase)

struct Named_Phase {
    const char* name;
    Phase phase;
};

inline const std::vector<Named_Phase>& Phases() {
    // clang-format off
    static const std::vector<Named_Phase> phases = {
        //                                                  actions                                  choosing frame  next   auto   pause  caption   timer1 status
        {"no data",                                         {"",                                     true,    true,  false, false, false, Pause,    false, Prompt}},
        {"data chosen",                                     {"choose",                               false,   true,  true,  true,  true,  Pause,    false, ""}},
        {"stepping by hand",                                {"choose next next",                     false,   false, true,  true,  true,  Pause,    false, ""}},
        {"auto-stepping",                                   {"choose auto",                          false,   false, true,  false, true,  Pause,    true,  ""}},
        {"a step while auto-stepping",                      {"choose auto next",                     false,   false, true,  false, true,  Pause,    true,  ""}},
        {"paused",                                          {"choose auto pause",                    false,   false, true,  false, true,  Continue, false, ""}},
        {"continued",                                       {"choose auto pause pause",              false,   false, true,  false, true,  Pause,    true,  ""}},
        {"paused by hand before auto",                      {"choose pause",                         false,   true,  true,  true,  true,  Continue, false, ""}},
        // Timer1 has no period before the first press of cmdAuto.
        {"continued before auto",                           {"choose pause pause",                   false,   true,  true,  true,  true,  Pause,    false, ""}},
        {"finished",                                        {"choose end",                           false,   false, false, false, false, Pause,    false, Finished}},
        {"reset from data chosen",                          {"choose reset",                         true,    true,  false, false, false, Pause,    false, Prompt}},
        {"reset from auto-stepping",                        {"choose next auto reset",               true,    true,  false, false, false, Pause,    false, Prompt}},
        {"reset during auto",                               {"choose auto next reset",               true,    true,  false, false, false, Pause,    false, Prompt}},
        {"reset keeps the continue caption",                {"choose auto pause reset",              true,    true,  false, false, false, Continue, false, Prompt}},
        {"reset from finished",                             {"choose end reset",                     true,    true,  false, false, false, Pause,    false, Prompt}},
        {"continue after reset and a new set",              {"choose auto pause reset choose pause", false,   true,  true,  true,  true,  Pause,    true,  ""}},
    };
    // clang-format on
    return phases;
}

// The worked traces of both steppers, one row per step: what the user sees
// after it. A field mark without a caption only colours its field; field
// captions carry over from earlier steps.
struct Mark {
    Name field;
    const char* caption;
    Colour back;
};

struct Trace_Step {
    int box;
    QList<int> lines;          // red
    std::vector<Mark> fields;  // every other field white
    QStringList red_labels;    // every other name label black
    std::vector<double> rows;  // List2 afterwards
    QList<int> selected;
    int blink_code;
    QString lit_marker;  // a decision marker lit at the step itself
};

struct Worked_Trace {
    const Program* program;
    std::vector<double> values;
    bool descending;
    std::vector<int> decision_boxes;  // Timer3 runs after these
    std::vector<Trace_Step> steps;
};

inline QString Word(Colour colour) {
    switch (colour) {
        case Colour::White:
            return QStringLiteral("white");
        case Colour::Green:
            return QStringLiteral("green");
        case Colour::Grey:
            return QStringLiteral("grey");
        case Colour::Red:
            return QStringLiteral("red");
        case Colour::Black:
            return QStringLiteral("black");
        case Colour::Light_Blue:
            return QStringLiteral("light blue");
        case Colour::Light_Red:
            return QStringLiteral("light red");
        case Colour::Button_Face:
            return QStringLiteral("button face");
        case Colour::Button_Text:
            return QStringLiteral("button text");
        case Colour::Status_Back:
            return QStringLiteral("status back");
        case Colour::Light_Grey:
            return QStringLiteral("light grey");
    }
    return QStringLiteral("?");
}

// Everything a user sees of a window state, one line an element, in an
// order that compares: boxes and lines not in their idle colour, every
// field, red name labels, lit markers, the rows and their selection, the
// counters and the buttons.
inline QStringList Looks(const Trainer_State& s) {
    const Program_Table& table = s.Table();
    QStringList looks;
    for (size_t k = 0; k < s.boxes.size(); ++k) {
        if (s.boxes[k].back != Colour::White) {
            looks << QStringLiteral("box %1 %2").arg(k).arg(Word(s.boxes[k].back));
        }
    }
    for (size_t k = 0; k < s.lines.size(); ++k) {
        if (s.lines[k] != Colour::Grey) {
            looks << QStringLiteral("line %1 %2").arg(k).arg(Word(s.lines[k]));
        }
    }
    for (const Name field : table.value_fields) {
        looks << QStringLiteral("%1 '%2' %3")
                     .arg(Object_Name(table, field), s[field].caption, Word(s[field].back));
    }
    for (const Name label : table.name_labels) {
        if (s[label].text != Colour::Black) {
            looks << Object_Name(table, label) + u' ' + Word(s[label].text);
        }
    }
    for (int decision = 1; decision <= 3; ++decision) {
        for (const Name marker : {Yes_Marker(decision), No_Marker(decision)}) {
            if (s[marker].back != Colour::Button_Face) {
                looks << Object_Name(table, marker) + u' ' + Word(s[marker].back);
            }
        }
    }
    looks << QStringLiteral("rows ") + s.list2.Rows().join(u'|');
    QStringList selected;
    for (const int row : s.list2.Selected_Rows()) {
        selected << QString::number(row);
    }
    looks << QStringLiteral("selected ") + selected.join(u' ');
    looks << QStringLiteral("blink_code %1, Timer3 %2")
                 .arg(s.run.blink_code)
                 .arg(s.timer3.Running() ? "on" : "off");
    looks << QStringLiteral("Label3 '%1' Label7 '%2' Label4 '%3'")
                 .arg(s[Name::Label3].caption, s[Name::Label7].caption, s[Name::Label4].caption);
    for (const Name name : {Name::Frame1, Name::cmdNext, Name::cmdAuto, Name::cmdPause}) {
        looks << Object_Name(table, name) +
                     (s[name].enabled ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
    }
    looks << QStringLiteral("Timer1 %1, Timer2 %2")
                 .arg(s.timer1.Running() ? "on" : "off")
                 .arg(s.timer2.Running() ? "on" : "off");
    return looks;
}

// What Looks gives after `step` steps of the trace (from 1), on a trainer
// loaded with the trace's values and auto-stepping. Field captions are the
// trace folded up to the step; the step and compare counters count along.
inline QStringList Expected_Looks(const Worked_Trace& trace, int step) {
    const Program_Table& table = trace.program->table;
    const Trace_Step& at = trace.steps.at(static_cast<size_t>(step - 1));
    const bool end = step == static_cast<int>(trace.steps.size());
    std::vector<QString> captions;
    for (const Name field : table.value_fields) {
        captions.push_back(field == Name::Label_n_v
                               ? Value_Text(static_cast<double>(trace.values.size()))
                               : QStringLiteral("-"));
    }
    int compares = 0;
    for (int k = 0; k < step; ++k) {
        const Trace_Step& earlier = trace.steps[static_cast<size_t>(k)];
        for (const Mark& mark : earlier.fields) {
            if (mark.caption != nullptr) {
                const auto where =
                    std::find(table.value_fields.begin(), table.value_fields.end(), mark.field);
                captions[static_cast<size_t>(where - table.value_fields.begin())] =
                    QString::fromUtf8(mark.caption);
            }
        }
        compares += earlier.box == table.compare_box ? 1 : 0;
    }

    QStringList looks;
    looks << QStringLiteral("box %1 green").arg(at.box);
    for (const int line : at.lines) {
        looks << QStringLiteral("line %1 red").arg(line);
    }
    size_t index = 0;
    for (const Name field : table.value_fields) {
        Colour back = Colour::White;
        for (const Mark& mark : at.fields) {
            if (mark.field == field) {
                back = mark.back;
            }
        }
        looks << QStringLiteral("%1 '%2' %3")
                     .arg(Object_Name(table, field), captions[index++], Word(back));
    }
    for (const Name label : table.name_labels) {
        if (at.red_labels.contains(Object_Name(table, label))) {
            looks << Object_Name(table, label) + QStringLiteral(" red");
        }
    }
    if (!at.lit_marker.isEmpty()) {
        looks << at.lit_marker + QStringLiteral(" light red");
    }
    looks << QStringLiteral("rows ") + Rows_Of(at.rows).join(u'|');
    QStringList selected;
    for (const int row : at.selected) {
        selected << QString::number(row);
    }
    looks << QStringLiteral("selected ") + selected.join(u' ');
    const bool decision = std::find(trace.decision_boxes.begin(), trace.decision_boxes.end(),
                                    at.box) != trace.decision_boxes.end();
    looks << QStringLiteral("blink_code %1, Timer3 %2")
                 .arg(at.blink_code)
                 .arg(decision ? "on" : "off");
    looks << QStringLiteral("Label3 '%1' Label7 '%2' Label4 '%3'")
                 .arg(Value_Text(step), Value_Text(compares), end ? Finished : QString());
    // 自動 stays pressed to the end.
    looks << QStringLiteral("Frame1 disabled");
    for (const char* button : {"cmdNext", "cmdAuto", "cmdPause"}) {
        const bool enabled = !end && button != std::string_view("cmdAuto");
        looks << QLatin1String(button) +
                     (enabled ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
    }
    looks << QStringLiteral("Timer1 %1, Timer2 %2").arg(end ? "off" : "on").arg(end ? "on" : "off");
    return looks;
}

// One data row per step of the trace; the test fetches "step".
inline void Add_Trace_Rows(const Worked_Trace& trace) {
    QTest::addColumn<int>("step");
    for (size_t k = 0; k < trace.steps.size(); ++k) {
        const int step = static_cast<int>(k) + 1;
        QTest::addRow("step %02d box %d", step, trace.steps[k].box) << step;
    }
}

// Replays the trace on a fresh trainer, auto-stepping, up to `step` and
// gives what the user sees then.
inline QStringList Replay(const Worked_Trace& trace, int step) {
    const std::unique_ptr<Trainer> t = Loaded(*trace.program, trace.values, trace.descending);
    t->Click(Name::cmdAuto);
    for (int k = 0; k < step; ++k) {
        t->Run(&Run_Control::Timer1_Tick);
    }
    return Looks(t->s());
}

// The lines of a program text, as the tests read them.

// The operation a line carries: its code without block marks, indentation
// and comment, and without spaces, so "｜ ｜ a = D[i]  # x" is "a=D[i]".
inline QString Operation(const QString& line) {
    QString code = line.left(line.indexOf(u'#'));
    code.remove(u'｜').remove(u'⎿').remove(u' ');
    return code;
}

// The lines that carry a box's caption as each notation writes it: an
// assignment "a ← D(i)" as "a=D[i]", a decision "a ≦ b ?" as the test of a
// loop or a choice, "a<=b" itself or negated by "not".
inline QStringList Operations_Of(const QString& caption, Notation notation) {
    QString text = caption.trimmed();
    text.remove(u' ');
    if (text.contains(u'←')) {
        text.replace(u'←', u'=').replace(u'(', u'[').replace(u')', u']');
        return {text};
    }
    text.chop(1);  // "?"
    text.replace(u'≦', QStringLiteral("<=")).replace(u'≧', QStringLiteral(">="));
    text.replace(QRegularExpression(QStringLiteral("(?<![<>!=])=(?!=)")), QStringLiteral("=="));
    const QStringList forms =
        notation == Notation::Python
            ? QStringList{"if%1:", "ifnot%1:", "while%1:", "whilenot%1:"}
            : QStringList{
                  "もし%1ならば:", "もしnot%1ならば:", "%1の間繰り返す:", "not%1の間繰り返す:"};
    QStringList operations;
    for (const QString& form : forms) {
        operations.append(form.arg(text));
    }
    return operations;
}

// Whether line k of a program text is the line of the box with this
// caption: Start the first line, End the last, any other box its operation.
inline bool Carries_Box(const QStringList& lines, int k, const QString& caption,
                        Notation notation) {
    if (k < 0 || k >= lines.size()) {
        return false;
    }
    if (caption.trimmed() == QLatin1String("Start")) {
        return k == 0;
    }
    if (caption.trimmed() == QLatin1String("End")) {
        return k == lines.size() - 1;
    }
    return Operations_Of(caption, notation).contains(Operation(lines[k]));
}
