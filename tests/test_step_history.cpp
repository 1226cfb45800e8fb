#include "bubble_stepper.h"
#include "bubble_table.h"
#include "menu_commands.h"
#include "run_control.h"
#include "selection_stepper.h"
#include "selection_table.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Finished = QStringLiteral("ソートは終了しました！");
const QString Pause = QStringLiteral("一時停止");
const QString Continue = QStringLiteral("続行");

// Limits so small that nearly every jump restores a checkpoint and replays
// from it, and the checkpoints thin out within a run of a few hundred steps.
const History_Limits Tiny = {4000, 30000, 3, 4};

// Everything the user sees and the next step reads, one line per element,
// box, line and value; the caption of cmdPause is not history.
QStringList Dump(const Run_Control& c, const Stepper& stepper) {
    const Trainer_State& s = c.State();
    QStringList out;
    for (int k = 0; k < Name_Count; ++k) {
        const Element& e = s[static_cast<Name>(k)];
        out.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(k)
                       .arg(static_cast<Name>(k) == Name::cmdPause ? QString() : e.caption)
                       .arg(static_cast<int>(e.back))
                       .arg(static_cast<int>(e.text))
                       .arg(e.enabled)
                       .arg(e.checked));
    }
    for (const Element& box : s.boxes) {
        out.append(QStringLiteral("box %1 %2").arg(box.caption).arg(static_cast<int>(box.back)));
    }
    QString lines;
    for (const Colour line : s.lines) {
        lines += QString::number(static_cast<int>(line));
    }
    out.append(QStringLiteral("lines ") + lines);
    const Run_Values& r = s.run;
    out.append(QStringLiteral("run %1 %2 %3 %4 %5 %6")
                   .arg(r.state)
                   .arg(r.n)
                   .arg(r.i)
                   .arg(r.step_count)
                   .arg(r.compare_count)
                   .arg(r.blink_code));
    const Stepper_Values v = stepper.Values();
    out.append(QStringLiteral("stepper %1 %2 %3 %4")
                   .arg(v.slots[0])
                   .arg(v.slots[1])
                   .arg(v.slots[2])
                   .arg(v.slots[3]));
    out.append(QStringLiteral("blinks %1 %2").arg(s.timer2.Running()).arg(s.timer3.Running()));
    out.append(QStringLiteral("rows ") + s.list2.Rows().join(u'|'));
    QStringList selected;
    for (const int row : s.list2.Selected_Rows()) {
        selected.append(QString::number(row));
    }
    out.append(QStringLiteral("selected ") + selected.join(u' '));
    return out;
}

QByteArray File_Of(const QList<double>& values) {
    QByteArray bytes;
    for (const double value : values) {
        bytes += QByteArray::number(value, 'g', 17) + "\r\n";
    }
    return bytes;
}

// A started trainer of either program over a data folder with two sets.
struct Trainer {
    QTemporaryDir dir;
    std::unique_ptr<Stepper> stepper;
    std::unique_ptr<Run_Control> control;

    Trainer(const QString& program, const QList<double>& values, History_Limits limits = {},
            const QList<double>& other = {5, 4, 3})
        : stepper(program == u"Swapflow" ? std::unique_ptr<Stepper>(new Bubble_Stepper)
                                         : std::unique_ptr<Stepper>(new Selection_Stepper)) {
        const QString data = dir.path() + QStringLiteral("/Data");
        Make_Folder(data);
        for (const auto& [name, set] : {std::pair{"a.txt", values}, std::pair{"b.txt", other}}) {
            QFile file(data + u'/' + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly)) {
                qFatal("cannot write a data set");
            }
            file.write(File_Of(set));
        }
        const Program_Table& table = program == u"Swapflow" ? Bubble_Table() : Selection_Table();
        control = std::make_unique<Run_Control>(table, *stepper, Data_Folder(data), limits);
        control->Start_Up();
    }
    Run_Control& c() { return *control; }
    Trainer_State& s() { return control->State(); }
    const Step_History& h() { return control->History(); }
    QStringList Now() { return Dump(*control, *stepper); }
    void Choose(const char* name, bool descending = false) {
        control->Combo1_Click(static_cast<int>(s().combo_items.indexOf(QLatin1String(name))));
        if (descending) {
            control->Option2_Click();
        }
    }
    // Steps to the end (or `limit` steps), recording the state after each.
    std::vector<QStringList> Record(int limit = 100'000) {
        std::vector<QStringList> states{Now()};
        while (s()[Name::cmdNext].enabled && static_cast<int>(states.size()) <= limit) {
            control->cmdNext_Click();
            states.push_back(Now());
        }
        return states;
    }
};

void Programs_And_Orders() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("descending");
}

}  // namespace

class Test_Step_History : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_step_comes_back_data();
    void every_step_comes_back();
    void back_from_finished_steps_by_hand_again_data();
    void back_from_finished_steps_by_hand_again();
    void back_during_auto_pauses_first_data();
    void back_during_auto_pauses_first();
    void the_other_order_at_step_0_forgets_the_steps_beyond_data();
    void the_other_order_at_step_0_forgets_the_steps_beyond();
    void reset_or_a_new_choice_can_be_undone_data();
    void reset_or_a_new_choice_can_be_undone();
    void a_step_after_a_reset_forgets_the_old_run();
    void command1_starts_history_again_data();
    void command1_starts_history_again();
    void pickflows_j_lives_across_two_runs();
    void a_row_selected_between_steps_data();
    void a_row_selected_between_steps();
    void to_end_runs_the_rest_and_can_stop_data();
    void to_end_runs_the_rest_and_can_stop();
    void going_to_a_step_not_yet_reached_data();
    void going_to_a_step_not_yet_reached();
    void memory_stays_bounded_and_every_step_reachable();
    void entries_enabled_per_phase_data();
    void entries_enabled_per_phase();
    void pace_sets_the_auto_period();
    void the_table_has_every_entry_once();
    void steps_kept_in_another_language_speak_todays_data();
    void steps_kept_in_another_language_speak_todays();
    void an_open_question_is_closed_before_going_back();
};

void Test_Step_History::every_step_comes_back_data() {
    Programs_And_Orders();
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("tiny");
    const QList<QPair<const char*, QList<double>>> lists = {
        {"n0", {}},
        {"n1", {4}},
        {"n2", {2, 1}},
        {"fractions", {2.5, -1, 3.25, 2.5, 0.5, -7, 10}},
        {"duplicates", {3, -3, 3, 0, -3, 3, 1}},
    };
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const bool descending : {false, true}) {
            for (const auto& [name, values] : lists) {
                for (const bool tiny : {false, true}) {
                    QTest::addRow("%s %s %s %s", program, descending ? "desc" : "asc", name,
                                  tiny ? "replayed" : "journal")
                        << QString::fromLatin1(program) << descending << values << tiny;
                }
            }
        }
    }
}

// The core promise: whatever way a step is reached, it shows exactly what it
// showed the first time, and stepping on from it repeats the first run.
void Test_Step_History::every_step_comes_back() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    QFETCH(QList<double>, values);
    QFETCH(bool, tiny);
    Trainer t(program, values, tiny ? Tiny : History_Limits{});
    t.Choose("a.txt", descending);
    const std::vector<QStringList> states = t.Record();
    const std::int64_t end = static_cast<std::int64_t>(states.size()) - 1;
    QVERIFY(t.h().Finished());
    QCOMPARE(t.h().Last(), end);
    if (tiny) {
        QVERIFY(t.h().Memory_Bytes() <= Tiny.journal_bytes + Tiny.checkpoint_bytes);
        // Long runs have thinned their checkpoints out.
        QVERIFY(end < 100 || t.h().Interval() > Tiny.first_interval);
    }

    t.c().Back_One();
    QCOMPARE(t.Now(), states[end - 1]);
    for (int k = 2; k <= 5 && k <= end; ++k) {
        t.c().Back_One();
        QCOMPARE(t.Now(), states[end - k]);
    }
    t.c().To_Start();
    QCOMPARE(t.Now(), states[0]);
    t.c().To_End();
    QCOMPARE(t.Now(), states[end]);

    QRandomGenerator random(static_cast<quint32>(end));
    for (int k = 0; k < 25; ++k) {
        const std::int64_t to = random.bounded(static_cast<int>(end) + 1);
        t.c().Go_To_Step(to);
        QCOMPARE(t.Now(), states[to]);
        QCOMPARE(t.h().Position(), to);
        // Back from there, through the journal a jump rebuilt and past it.
        for (std::int64_t back = to - 1; back >= 0 && back >= to - 6; --back) {
            t.c().Back_One();
            QCOMPARE(t.Now(), states[back]);
        }
    }
    const std::int64_t from = random.bounded(static_cast<int>(end) + 1);
    t.c().Go_To_Step(from);
    for (std::int64_t k = from + 1; k <= end; ++k) {
        t.c().cmdNext_Click();
        QCOMPARE(t.Now(), states[k]);
    }
    QCOMPARE(t.h().Last(), end);
}

void Test_Step_History::back_from_finished_steps_by_hand_again_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow descending") << QStringLiteral("Pickflow") << true;
}

void Test_Step_History::back_from_finished_steps_by_hand_again() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    Trainer t(program, {3, 1, 2});
    t.Choose("a.txt", descending);
    t.Record();
    QCOMPARE(t.s()[Name::Label4].caption, Finished);
    QVERIFY(t.s().timer2.Running());
    t.c().Back_One();
    QVERIFY(t.s()[Name::cmdNext].enabled);
    QVERIFY(t.s()[Name::cmdAuto].enabled);
    QVERIFY(t.s()[Name::cmdPause].enabled);
    QVERIFY(!t.s()[Name::Frame1].enabled);
    QCOMPARE(t.s()[Name::Label4].caption, QString());
    QVERIFY(!t.s().timer2.Running());
    t.c().cmdNext_Click();
    QCOMPARE(t.s()[Name::Label4].caption, Finished);
    QVERIFY(t.s().timer2.Running());
}

void Test_Step_History::back_during_auto_pauses_first_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("to_the_end");
    QTest::addColumn<bool>("f5");
    QTest::newRow("一つ戻る") << QStringLiteral("back") << false << false;
    QTest::newRow("最初に戻る") << QStringLiteral("start") << false << false;
    QTest::newRow("ステップへ移動…") << QStringLiteral("go to") << false << true;
    QTest::newRow("最後まで進む") << QStringLiteral("end") << false << false;
    // The End box stopped Timer1, not 一時停止: the run was still going.
    QTest::newRow("一つ戻る after the end") << QStringLiteral("back") << true << false;
    QTest::newRow("一つ戻る after the end, F5") << QStringLiteral("back") << true << true;
    QTest::newRow("最初に戻る after the end, F5") << QStringLiteral("start") << true << true;
    QTest::newRow("ステップへ移動… after the end") << QStringLiteral("go to") << true << false;
}

void Test_Step_History::back_during_auto_pauses_first() {
    QFETCH(QString, command);
    QFETCH(bool, to_the_end);
    QFETCH(bool, f5);
    Trainer hand(QStringLiteral("Swapflow"), {3, 1, 2});
    hand.Choose("a.txt");
    const std::vector<QStringList> by_hand = hand.Record();
    Trainer t(QStringLiteral("Swapflow"), {3, 1, 2});
    t.Choose("a.txt");
    t.c().cmdAuto_Click();
    for (int k = 0; to_the_end ? t.s()[Name::cmdNext].enabled : k < 12; ++k) {
        t.c().Timer1_Tick();
    }
    QCOMPARE(t.s().timer1.Running(), !to_the_end);
    QCOMPARE(t.s()[Name::cmdPause].caption, Pause);
    if (command == u"back") {
        t.c().Back_One();
    } else if (command == u"start") {
        t.c().To_Start();
    } else if (command == u"go to") {
        t.c().Go_To_Step(4);
    } else {
        t.c().To_End();
    }
    QVERIFY(!t.s().timer1.Running());
    QCOMPARE(t.s()[Name::cmdPause].caption, Continue);
    const std::int64_t at = t.h().Position();
    QCOMPARE(t.s().run.step_count, at);
    // Everything is as in the run by hand but cmdAuto, which shows that 自動
    // had been pressed (at step 0 it had not been yet).
    QCOMPARE(t.s()[Name::cmdAuto].enabled, at == 0);
    QStringList expected = by_hand[at];
    const int auto_line = static_cast<int>(Name::cmdAuto);
    expected[auto_line] = t.Now()[auto_line];
    QCOMPARE(t.Now(), expected);
    // The first 続行 (or F5) continues from the step shown; at step 0 F5 is
    // a press of 自動, which leaves the caption alone.
    if (f5) {
        Run_Menu_Command(t.c(), Menu_Command::Auto_Or_Continue);
    } else {
        t.c().cmdPause_Click();
    }
    QVERIFY(t.s().timer1.Ticking());
    QCOMPARE(t.s()[Name::cmdPause].caption, f5 && at == 0 ? Continue : Pause);
    if (t.s()[Name::cmdNext].enabled) {
        t.c().Timer1_Tick();
        QCOMPARE(t.s().run.step_count, at + 1);
    }
}

void Test_Step_History::the_other_order_at_step_0_forgets_the_steps_beyond_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow") << false;
}

void Test_Step_History::the_other_order_at_step_0_forgets_the_steps_beyond() {
    QFETCH(QString, program);
    Trainer fresh(program, {3, 1, 2, 2.5});
    fresh.Choose("a.txt", true);
    const std::vector<QStringList> descending = fresh.Record();

    Trainer t(program, {3, 1, 2, 2.5});
    t.Choose("a.txt");
    for (int k = 0; k < 10; ++k) {
        t.c().cmdNext_Click();
    }
    t.c().To_Start();
    QVERIFY(t.s()[Name::Frame1].enabled);
    QVERIFY(t.s()[Name::cmdAuto].enabled);
    t.c().Option2_Click();
    QCOMPARE(t.h().Last(), 0);
    const std::vector<QStringList> again = t.Record();
    QCOMPARE(again.size(), descending.size());
    for (size_t k = 0; k < again.size(); ++k) {
        QCOMPARE(again[k], descending[k]);
    }
}

void Test_Step_History::reset_or_a_new_choice_can_be_undone_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("run");    // before the reset: steps, "end" or "auto"
    QTest::addColumn<QString>("after");  // after the reset, before 一つ戻る
    // clang-format off
    for (const char* program : {"Swapflow", "Pickflow"}) {
        QTest::addRow("%s reset", program) << program << "8" << "";
        QTest::addRow("%s reset, choice", program) << program << "8" << "choose";
        QTest::addRow("%s reset, choice, other order", program) << program << "8" << "choose descending";
        QTest::addRow("%s two resets", program) << program << "8" << "reset";
        QTest::addRow("%s reset at the end", program) << program << "end" << "choose";
        QTest::addRow("%s reset at step 0", program) << program << "0" << "choose";
        QTest::addRow("%s reset while auto-stepping", program) << program << "auto" << "choose auto";
    }
    // clang-format on
}

// Right after a reset, or after the choice that follows it, 一つ戻る brings
// the run back as it was, with every step of its history.
void Test_Step_History::reset_or_a_new_choice_can_be_undone() {
    QFETCH(QString, program);
    QFETCH(QString, run);
    QFETCH(QString, after);
    Trainer t(program, {3, 1, 2, -4});
    t.Choose("a.txt");
    std::vector<QStringList> states;
    if (run == u"auto") {
        states.push_back(t.Now());
        t.c().cmdAuto_Click();
        for (int k = 0; k < 5; ++k) {
            t.c().Timer1_Tick();
        }
    } else {
        states = t.Record(run == u"end" ? 100'000 : run.toInt());
    }
    const QStringList before = t.Now();
    const std::int64_t step = t.h().Position();
    const int chosen = t.s().combo_index;
    t.c().cmdReset_Click();
    QCOMPARE(t.s().combo_index, -1);
    for (const QString& action : after.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u"choose") {
            t.Choose("b.txt");
        } else if (action == u"descending") {
            t.c().Option2_Click();
        } else if (action == u"reset") {
            t.c().cmdReset_Click();
        } else if (action == u"auto") {
            t.c().cmdAuto_Click();
        }
    }
    QVERIFY(t.c().Can_Go_Back());
    QVERIFY(Menu_Command_Enabled(t.c(), Menu_Command::Back_One));
    QVERIFY(!Menu_Command_Enabled(t.c(), Menu_Command::To_Start));
    Run_Menu_Command(t.c(), Menu_Command::Back_One);

    QCOMPARE(t.Now(), before);
    QCOMPARE(t.s().combo_index, chosen);
    QCOMPARE(t.h().Position(), step);
    QCOMPARE(t.h().Last(), step);
    QVERIFY(!t.s().timer1.Running());
    // A run that was going comes back paused: 続行 goes on from here.
    QCOMPARE(t.s()[Name::cmdPause].caption, run == u"auto" ? Continue : Pause);
    if (run == u"auto") {
        t.c().cmdPause_Click();
        QVERIFY(t.s().timer1.Running());
        return;
    }
    // Its history came back too; with nothing left to bring back, going
    // back stops at step 0.
    while (t.c().Can_Go_Back()) {
        t.c().Back_One();
        QCOMPARE(t.Now(), states[static_cast<size_t>(t.h().Position())]);
    }
    QCOMPARE(t.h().Position(), 0);
    QCOMPARE(t.Record(static_cast<int>(states.size()) - 1), states);
}

// A step taken after the reset forgets the run it replaced.
void Test_Step_History::a_step_after_a_reset_forgets_the_old_run() {
    Trainer t(QStringLiteral("Pickflow"), {3, 1, 2});
    t.Choose("a.txt");
    t.Record(8);
    t.c().cmdReset_Click();
    QVERIFY(!t.h().Active());
    for (const Menu_Command command :
         {Menu_Command::To_Start, Menu_Command::To_End, Menu_Command::Go_To_Step}) {
        QVERIFY(!Menu_Command_Enabled(t.c(), command));
    }
    t.Choose("b.txt");
    const QStringList chosen = t.Now();
    QVERIFY(t.h().Active());
    QCOMPARE(t.h().Last(), 0);
    t.c().cmdNext_Click();
    t.c().Back_One();
    QCOMPARE(t.Now(), chosen);
    QVERIFY(!t.c().Can_Go_Back());
    t.c().Back_One();
    QCOMPARE(t.Now(), chosen);

    // So does To_End, and deleting the data sets.
    t.c().cmdReset_Click();
    t.Choose("b.txt");
    t.c().To_End();
    t.c().To_Start();
    QVERIFY(!t.c().Can_Go_Back());
    t.c().cmdReset_Click();
    t.c().cmdReset_Data_Click();
    QVERIFY(!t.c().Can_Go_Back());
}

void Test_Step_History::command1_starts_history_again_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("command");
    QTest::newRow("Swapflow Command1") << QStringLiteral("Swapflow") << 1;
    QTest::newRow("Pickflow Command2") << QStringLiteral("Pickflow") << 2;
}

// An instant sort rewrites the rows outside the history: going back stops at
// the step it was clicked at, and 最初に戻る goes there.
void Test_Step_History::command1_starts_history_again() {
    QFETCH(QString, program);
    QFETCH(int, command);
    Trainer t(program, {3, 1, 2, 7, -2});
    t.Choose("a.txt");
    t.Record(10);
    command == 1 ? t.c().Command1_Click() : t.c().Command2_Click();
    const QStringList sorted = t.Now();
    QCOMPARE(t.h().First(), 10);
    QVERIFY(!t.c().Can_Go_Back());
    QVERIFY(!Menu_Command_Enabled(t.c(), Menu_Command::Back_One));
    QVERIFY(!Menu_Command_Enabled(t.c(), Menu_Command::To_Start));
    std::vector<QStringList> after{sorted};
    for (int k = 0; k < 6; ++k) {
        t.c().cmdNext_Click();
        after.push_back(t.Now());
    }
    t.c().Go_To_Step(0);
    QCOMPARE(t.h().Position(), 10);
    QCOMPARE(t.Now(), sorted);
    t.c().Go_To_Step(13);
    QCOMPARE(t.Now(), after[3]);
    t.c().To_Start();
    QCOMPARE(t.Now(), sorted);
}

void Test_Step_History::pickflows_j_lives_across_two_runs() {
    Trainer t(QStringLiteral("Pickflow"), {3, 1, 2, 6, 5}, {}, {9, 8, 7, 6, 5, 4, 3, 2});
    t.Choose("a.txt");
    t.Record();
    auto& stepper = static_cast<Selection_Stepper&>(*t.stepper);
    QCOMPARE(stepper.j, 6);
    t.c().cmdReset_Click();
    t.Choose("b.txt");
    const std::vector<QStringList> first = t.Record(12);
    // Box 3 of the first pass selects row j - 1 = 5 of the new list too.
    QCOMPARE(first[3].last(), QStringLiteral("selected 0 5"));
    t.c().To_Start();
    QCOMPARE(stepper.j, 6);
    QCOMPARE(t.Now(), first[0]);
    for (size_t k = 1; k < first.size(); ++k) {
        t.c().cmdNext_Click();
        QCOMPARE(t.Now(), first[k]);
    }
}

void Test_Step_History::a_row_selected_between_steps_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow") << false;
}

// A row the user selects between two steps is kept with the step before it,
// so the steps after it come back as they were; stepping on without that
// selection makes other steps, and the old ones are forgotten.
void Test_Step_History::a_row_selected_between_steps() {
    QFETCH(QString, program);
    Trainer t(program, {3, 1, 2, 7, -2, 4}, Tiny);
    t.Choose("a.txt");
    std::vector<QStringList> states = t.Record(5);
    t.s().list2.Select(4);
    const QStringList clicked = t.Now();
    for (int k = 0; k < 40; ++k) {
        t.c().cmdNext_Click();
        states.push_back(t.Now());
    }
    t.c().Go_To_Step(5);
    QCOMPARE(t.Now(), states[5]);
    t.c().Go_To_Step(20);
    QCOMPARE(t.Now(), states[20]);
    t.c().Go_To_Step(2);
    t.c().Go_To_Step(45);
    QCOMPARE(t.Now(), states[45]);
    // The same selection again: the steps beyond are still those.
    t.c().Go_To_Step(5);
    t.s().list2.Select(4);
    QCOMPARE(t.Now(), clicked);
    t.c().cmdNext_Click();
    QCOMPARE(t.Now(), states[6]);
    QCOMPARE(t.h().Last(), 45);
    // Without it they are forgotten.
    t.c().Back_One();
    t.c().cmdNext_Click();
    QCOMPARE(t.h().Last(), 6);
}

void Test_Step_History::to_end_runs_the_rest_and_can_stop_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow descending") << QStringLiteral("Pickflow") << true;
}

void Test_Step_History::to_end_runs_the_rest_and_can_stop() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    QList<double> values;
    for (int v = 100; v > 0; --v) {
        values.append(v % 7 == 0 ? -v : v);
    }
    Trainer by_hand(program, values);
    by_hand.Choose("a.txt", descending);
    const QStringList end = by_hand.Record().back();

    Trainer t(program, values);
    t.Choose("a.txt", descending);
    int asked = 0;
    t.c().To_End([&](double) { return ++asked < 2; });
    QCOMPARE(asked, 2);
    const std::int64_t stopped = t.h().Position();
    QVERIFY(stopped > 0);
    QVERIFY(!t.h().Finished());
    QCOMPARE(t.s().run.step_count, stopped);
    QVERIFY(t.s()[Name::cmdNext].enabled);
    t.c().To_End();
    QCOMPARE(t.Now(), end);
    QVERIFY(!t.c().Can_Go_To_End());
    t.c().Go_To_Step(stopped / 2);
    t.c().To_End();
    QCOMPARE(t.Now(), end);
}

void Test_Step_History::going_to_a_step_not_yet_reached_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow descending") << QStringLiteral("Pickflow") << true;
}

// From the moment a set is chosen any step of the run can be gone to: a step
// beyond those reached is stepped to, one beyond the end stops at the end,
// which the range then names; a stop on the way shows the step reached.
void Test_Step_History::going_to_a_step_not_yet_reached() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    QList<double> values;
    for (int v = 100; v > 0; --v) {
        values.append(v % 7 == 0 ? -v : v);
    }
    Trainer by_hand(program, values);
    by_hand.Choose("a.txt", descending);
    const std::vector<QStringList> states = by_hand.Record();
    const auto end = static_cast<std::int64_t>(states.size()) - 1;

    Trainer t(program, values);
    t.Choose("a.txt", descending);
    QVERIFY(t.c().Can_Go_To_Step());
    QVERIFY(Menu_Command_Enabled(t.c(), Menu_Command::Go_To_Step));
    QCOMPARE(t.c().Go_To_Range().first, 0);
    QVERIFY(!t.c().Go_To_Range().last.has_value());
    t.c().Go_To_Step(40);
    QCOMPARE(t.Now(), states[40]);
    QCOMPARE(t.h().Last(), 40);
    // Back within the steps reached, then beyond them from there.
    t.c().Go_To_Step(10);
    QCOMPARE(t.Now(), states[10]);
    t.c().Go_To_Step(60);
    QCOMPARE(t.Now(), states[60]);

    // Stopped on the way, by the first question of the progress.
    std::vector<double> asked;
    t.c().Go_To_Step(end - 1, [&](double done) {
        asked.push_back(done);
        return false;
    });
    // The run's length is not known on the way: the share done is not either.
    QCOMPARE(asked, std::vector<double>{-1.0});
    const std::int64_t stopped = t.h().Position();
    QVERIFY(stopped > 60 && stopped < end - 1);
    QCOMPARE(t.Now(), states[static_cast<size_t>(stopped)]);

    t.c().Go_To_Step(std::numeric_limits<std::int64_t>::max());
    QCOMPARE(t.Now(), states.back());
    QVERIFY(t.h().Finished());
    QCOMPARE(t.c().Go_To_Range().last, std::optional<std::int64_t>(end));
    t.c().Go_To_Step(0);
    QCOMPARE(t.Now(), states[0]);
    QVERIFY(t.c().Can_Go_To_Step());
}

void Test_Step_History::memory_stays_bounded_and_every_step_reachable() {
    QList<double> values;
    for (int v = 400; v > 0; --v) {
        values.append(v);
    }
    // The journal holds the 100 steps a replay records before its target.
    const History_Limits limits = {400 << 10, 256 << 10, 100, 256};
    Trainer t(QStringLiteral("Swapflow"), values, limits);
    t.Choose("a.txt");
    std::vector<QStringList> samples;
    std::vector<QStringList> before_samples;
    constexpr int Steps = 60'000;
    constexpr int Every = 7'919;
    constexpr int Back = 100;
    for (int k = 1; k <= Steps; ++k) {
        t.c().cmdNext_Click();
        if (k % Every == 0) {
            samples.push_back(t.Now());
        } else if ((k + Back) % Every == 0) {
            before_samples.push_back(t.Now());
        }
        QVERIFY(t.h().Memory_Bytes() <= limits.journal_bytes + limits.checkpoint_bytes);
    }
    QVERIFY(t.h().Interval() > 256);
    for (size_t k = samples.size(); k-- > 0;) {
        t.c().Go_To_Step(static_cast<std::int64_t>(k + 1) * Every);
        QCOMPARE(t.Now(), samples[k]);
        // Back through every step the jump recorded.
        for (int b = 0; b < Back; ++b) {
            t.c().Back_One();
        }
        QCOMPARE(t.Now(), before_samples[k]);
    }
    // A jump stopped on its way shows the step it reached, whole.
    t.c().Go_To_Step(Steps - 1, [](double) { return false; });
    const std::int64_t reached = t.h().Position();
    QVERIFY(reached > Every && reached < Steps - 1);
    QCOMPARE(t.s().run.step_count, reached);
    const QStringList stopped = t.Now();
    t.c().Back_One();
    t.c().cmdNext_Click();
    QCOMPARE(t.Now(), stopped);
    t.c().To_Start();
    t.c().Go_To_Step(reached);
    QCOMPARE(t.Now(), stopped);
}

void Test_Step_History::entries_enabled_per_phase_data() {
    QTest::addColumn<QString>("actions");
    // The commands enabled, in the table's order.
    QTest::addColumn<QStringList>("enabled");
    const QStringList paces = {"1", "2", "5", "10", "20", "50", "faster", "slower"};
    const auto with = [&](QStringList commands) {
        commands.append(paces);
        commands.append(QStringLiteral("predict"));
        commands.append(QStringLiteral("reset"));
        commands.append(QStringLiteral("English"));
        return commands;
    };
    QTest::newRow("no data") << "" << with({});
    QTest::newRow("data chosen") << "choose" << with({"next", "end", "go to", "auto"});
    QTest::newRow("stepping by hand")
        << "choose next next" << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("auto-stepping")
        << "choose auto tick" << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("paused") << "choose auto tick pause"
                            << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("finished") << "choose run" << with({"back", "start", "go to"});
    QTest::newRow("back from finished")
        << "choose run back" << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("back at step 0")
        << "choose next next start" << with({"next", "end", "go to", "auto"});
    QTest::newRow("Command1 at step 2")
        << "choose next next command1" << with({"next", "end", "go to", "auto"});
    QTest::newRow("after reset") << "choose next reset" << with({"back"});
    QTest::newRow("a choice after reset")
        << "choose next reset choose" << with({"next", "back", "end", "go to", "auto"});
    QTest::newRow("a step after reset") << "choose next reset choose next"
                                        << with({"next", "back", "start", "end", "go to", "auto"});
}

void Test_Step_History::entries_enabled_per_phase() {
    QFETCH(QString, actions);
    QFETCH(QStringList, enabled);
    Trainer t(QStringLiteral("Swapflow"), {2, 1});
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u"choose") {
            t.Choose("a.txt");
        } else if (action == u"next") {
            t.c().cmdNext_Click();
        } else if (action == u"auto") {
            t.c().cmdAuto_Click();
        } else if (action == u"tick") {
            t.c().Timer1_Tick();
        } else if (action == u"pause") {
            t.c().cmdPause_Click();
        } else if (action == u"run") {
            t.Record();
        } else if (action == u"back") {
            t.c().Back_One();
        } else if (action == u"start") {
            t.c().To_Start();
        } else if (action == u"command1") {
            t.c().Command1_Click();
        } else if (action == u"reset") {
            t.c().cmdReset_Click();
        }
    }
    const std::map<Menu_Command, QString> names = {
        {Menu_Command::Next_Step, "next"},
        {Menu_Command::Back_One, "back"},
        {Menu_Command::To_Start, "start"},
        {Menu_Command::To_End, "end"},
        {Menu_Command::Go_To_Step, "go to"},
        {Menu_Command::Auto_Or_Continue, "auto"},
        {Menu_Command::Pace_1, "1"},
        {Menu_Command::Pace_2, "2"},
        {Menu_Command::Pace_5, "5"},
        {Menu_Command::Pace_10, "10"},
        {Menu_Command::Pace_20, "20"},
        {Menu_Command::Pace_50, "50"},
        {Menu_Command::Faster, "faster"},
        {Menu_Command::Slower, "slower"},
        {Menu_Command::Prediction_Mode, "predict"},
        {Menu_Command::Reset, "reset"},
        {Menu_Command::English, "English"},
    };
    QStringList now;
    for (const Menu_Row& row : Menu_Table()) {
        if (row.enabled(t.c())) {
            now.append(names.at(row.command));
        }
    }
    QCOMPARE(now, enabled);
    // A disabled command does nothing.
    const QStringList before = Dump(t.c(), *t.stepper);
    for (const Menu_Row& row : Menu_Table()) {
        if (!row.enabled(t.c())) {
            Run_Menu_Command(t.c(), row.command);
        }
    }
    QCOMPARE(Dump(t.c(), *t.stepper), before);
}

void Test_Step_History::pace_sets_the_auto_period() {
    Trainer t(QStringLiteral("Swapflow"), {2, 1});
    QCOMPARE(t.c().Pace(), 5);
    // Before any 自動 Timer1 has no period, and a pace gives it none.
    Run_Menu_Command(t.c(), Menu_Command::Faster);
    QCOMPARE(t.c().Pace(), 10);
    QVERIFY(!t.s().timer1.Period().has_value());
    t.Choose("a.txt");
    t.c().cmdAuto_Click();
    QCOMPARE(t.s().timer1.Period(), 100);
    Run_Menu_Command(t.c(), Menu_Command::Pace_50);
    QCOMPARE(t.s().timer1.Period(), 20);
    QVERIFY(!Menu_Command_Enabled(t.c(), Menu_Command::Faster));
    Run_Menu_Command(t.c(), Menu_Command::Faster);
    QCOMPARE(t.c().Pace(), 50);
    for (const int pace : {20, 10, 5, 2, 1, 1}) {
        Run_Menu_Command(t.c(), Menu_Command::Slower);
        QCOMPARE(t.c().Pace(), pace);
        QCOMPARE(t.s().timer1.Period(), 1000 / pace);
    }
    QVERIFY(Menu_Row_Of(Menu_Command::Pace_1).checked(t.c()));
    QVERIFY(!Menu_Row_Of(Menu_Command::Pace_5).checked(t.c()));
    // The pace stays across a reset; only a new start brings 5 back.
    t.c().cmdReset_Click();
    QCOMPARE(t.c().Pace(), 1);
    Trainer fresh(QStringLiteral("Swapflow"), {2, 1});
    QCOMPARE(fresh.c().Pace(), 5);
}

void Test_Step_History::the_table_has_every_entry_once() {
    QStringList entries;
    for (const Menu_Row& row : Menu_Table()) {
        QCOMPARE(&Menu_Row_Of(row.command), &row);
        if (row.caption != nullptr) {
            entries.append(QString::fromUtf8(row.caption) + u' ' +
                           QString::fromLatin1(row.keys[0] ? row.keys[0] : ""));
        }
    }
    QCOMPARE(entries,
             (QStringList{"次のステップ Ctrl+Right", "一つ戻る Ctrl+Left", "最初に戻る Ctrl+Home",
                          "最後まで進む Ctrl+End", "ステップへ移動… Ctrl+G", "自動 / 続行 F5",
                          "1 ステップ/秒 ", "2 ステップ/秒 ", "5 ステップ/秒 ", "10 ステップ/秒 ",
                          "20 ステップ/秒 ", "50 ステップ/秒 ", "予想モード Ctrl+P",
                          "リセット Ctrl+R", "English "}));
    QCOMPARE(QString::fromLatin1(Menu_Row_Of(Menu_Command::Back_One).keys[1]),
             QStringLiteral("Ctrl+Z"));
}

void Test_Step_History::steps_kept_in_another_language_speak_todays_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("tiny");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        QTest::addRow("%s journal", program) << QString::fromLatin1(program) << false;
        QTest::addRow("%s replayed", program) << QString::fromLatin1(program) << true;
    }
}

// Steps taken in Japanese, shown again after a change to English, say their
// phrases in English, as a run taken in English all along does.
void Test_Step_History::steps_kept_in_another_language_speak_todays() {
    QFETCH(QString, program);
    QFETCH(bool, tiny);
    const History_Limits limits = tiny ? Tiny : History_Limits{};
    Trainer english(program, {3, 1, 2}, limits);
    english.s().Set_Language(Language::English);
    english.Choose("a.txt");
    const std::vector<QStringList> in_english = english.Record(12);
    for (const int step : {3, 12, 0, 7}) {
        english.c().Go_To_Step(step);
        QCOMPARE(english.Now(), in_english[static_cast<size_t>(step)]);
    }

    Trainer t(program, {3, 1, 2}, limits);
    t.Choose("a.txt");
    t.Record(6);
    t.s().Set_Language(Language::English);
    for (int k = 0; k < 6; ++k) {
        t.c().cmdNext_Click();
    }
    QVERIFY(t.s()[Name::cmdNext].caption != QStringLiteral("次のステップ"));
    for (const int step : {3, 12, 0, 7}) {
        t.c().Go_To_Step(step);
        QCOMPARE(t.Now(), in_english[static_cast<size_t>(step)]);
    }
    // The change of language is no change of what the steps read: stepping
    // on keeps the steps beyond.
    t.c().cmdNext_Click();
    QCOMPARE(t.h().Last(), 12);
}

// Going back while prediction mode asks about a decision closes the
// question first; the step before shows as it was.
void Test_Step_History::an_open_question_is_closed_before_going_back() {
    Trainer t(QStringLiteral("Swapflow"), {3, 1, 2});
    t.Choose("a.txt");
    const std::vector<QStringList> states = t.Record(2);
    t.c().Prediction_Click();
    t.c().cmdNext_Click();
    QVERIFY(t.c().Prediction_Mode().Asking());
    t.c().Back_One();
    QVERIFY(!t.c().Prediction_Mode().Asking());
    QCOMPARE(t.Now(), states[2]);
    QCOMPARE(t.h().Position(), 2);
}

QTEST_GUILESS_MAIN(Test_Step_History)
#include "test_step_history.moc"
