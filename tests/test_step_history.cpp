/*
 * Checks that a stepped run can be walked backwards, jumped through and undone without changing
 * what it shows. A typical test builds a Trainer over Two_Sets, chooses a set through Do, steps
 * with Record and keeps one Dump per step, so that index k holds the state after step k. It then
 * moves with Back_One, To_Start, To_End or Go_To_Step and compares a new Dump with the kept one.
 * Where a reference must not depend on the history under test, a second Trainer makes the run
 * straight through. Other tests cover what surrounds the history: the menu table, the auto pace,
 * the language and prediction mode.
 */
#include "menu_commands.h"
#include "selection_stepper.h"
#include "support.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Limits so small that nearly every jump restores a checkpoint and replays
// from it, and the checkpoints thin out within a run of a few hundred steps.
const History_Limits Tiny = {4000, 30000, 3, 4};

// Everything the user sees and the next step reads, one line per element,
// box, line and value; the caption of cmdPause is not history.
QStringList Dump(const Run_Control& c, const Stepper& stepper) {
    // The order of the lines is relied on elsewhere: the elements come first, so that line k
    // belongs to the Name with value k, and the selected rows come last, where a test reads them
    // with last(). A new line has to go between those two parts.
    const Trainer_State& s = c.State();
    QStringList out;
    // The caption of cmdPause is replaced by an empty string rather than left out, so that the
    // line numbers still match the values of Name. It has to be ignored because a run that was
    // auto-stepping comes back paused, with another caption but otherwise the same state.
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
    // The stepper keeps values of its own outside Trainer_State. Without them two states could
    // look alike here and still go on to different steps.
    const Stepper_Values v = stepper.Values();
    out.append(QStringLiteral("stepper %1 %2 %3 %4")
                   .arg(v.slots[0])
                   .arg(v.slots[1])
                   .arg(v.slots[2])
                   .arg(v.slots[3]));
    // Whether timer2 and timer3 run belongs to the step and must come back with it. timer1 is left
    // out on purpose: going back stops it, so a state taken during auto-stepping could otherwise
    // not be compared with the same step afterwards.
    out.append(QStringLiteral("blinks %1 %2").arg(s.timer2.Running()).arg(s.timer3.Running()));
    out.append(QStringLiteral("rows ") + s.list2.Rows().join(u'|'));
    QStringList selected;
    for (const int row : s.list2.Selected_Rows()) {
        selected.append(QString::number(row));
    }
    out.append(QStringLiteral("selected ") + selected.join(u' '));
    return out;
}

QStringList Now(const Trainer& t) {
    return Dump(*t.control, *t.stepper);
}

// Either program over two sets: a.txt, which "choose" takes, and b.txt.
Trainer_Setup Two_Sets(const QList<double>& values, const QList<double>& other = {5, 4, 3}) {
    return Trainer_Setup().With_Sets(
        {{QStringLiteral("a.txt"), File_Of(std::vector<double>(values.begin(), values.end()))},
         {QStringLiteral("b.txt"), File_Of(std::vector<double>(other.begin(), other.end()))}});
}

// The actions that choose a set and then, when asked, the descending order.
QString Choosing(const char* name, bool descending = false) {
    // The result is an action string for Do, whose actions are separated by spaces:
    // Choosing("a.txt", true) gives "choose:a.txt descending".
    return QStringLiteral("choose:") + QLatin1String(name) +
           (descending ? QStringLiteral(" descending") : QString());
}

// Steps to the end (or `limit` steps), recording the state after each.
std::vector<QStringList> Record(const Trainer& t, int limit = 100'000) {
    // The state before the first step goes in first, so the vector has one entry more than the
    // steps taken. With limit 8 the loop stops at nine entries, steps 0 to 8; with limit 0 no step
    // is taken. A run that ends earlier gives fewer entries, because cmdNext is disabled at its
    // end.
    std::vector<QStringList> states{Now(t)};
    while (t.s()[Name::cmdNext].enabled && static_cast<int>(states.size()) <= limit) {
        t.control->cmdNext_Click();
        states.push_back(Now(t));
    }
    return states;
}

// Adds the two columns that several tests share. A test with more columns adds them after this
// call, and its rows must then stream program and descending first, since the values of a row are
// matched to the columns by order.
void Programs_And_Orders() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("descending");
}

}  // namespace

// Qt Test runs the private slots as tests, and calls the slot with the same name plus _data
// beforehand to fill the table of rows. Renaming a test therefore means renaming its _data slot
// too, or its QFETCH calls find no data.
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

// Builds the full product: two programs, two orders, six lists and two sets of limits make 48
// rows. The list "n0" is a set without values, and "duplicates" has equal values, where a wrongly
// repeated comparison would be easy to miss if the counters were not compared as well.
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
        // Rows too long for their own slot, kept beside it.
        {"long fractions", {1.0 / 3, -2.5, 2.0 / 3, 1e-7 / 3, 5, 1.0 / 3, -1.0 / 7}},
    };
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const bool descending : {false, true}) {
            for (const auto& [name, values] : lists) {
                for (const bool tiny : {false, true}) {
                    // The row name is put together in printf style, as in "Swapflow desc n2
                    // replayed", so a failure names the program, the order, the list and the
                    // limits. "journal" rows run with the default limits and "replayed" rows with
                    // Tiny.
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
    Trainer t(Program_Named(program), Two_Sets(values).With_Limits(tiny ? Tiny : History_Limits{}));
    QVERIFY(Do(t, Choosing("a.txt", descending)));
    const std::vector<QStringList> states = Record(t);
    // The entry at index 0 is the state before the first step, so the last index equals the number
    // of steps in the run and can be compared directly with History().Last().
    const std::int64_t end = static_cast<std::int64_t>(states.size()) - 1;
    QVERIFY(t.control->History().Finished());
    QCOMPARE(t.control->History().Last(), end);
    // The memory bound is checked under Tiny alone, where it is tight enough to matter. Runs of
    // fewer than 100 steps are let off the check on the interval, because they may end before a
    // checkpoint has to be dropped.
    if (tiny) {
        QVERIFY(t.control->History().Memory_Bytes() <= Tiny.journal_bytes + Tiny.checkpoint_bytes);
        // Long runs have thinned their checkpoints out.
        QVERIFY(end < 100 || t.control->History().Interval() > Tiny.first_interval);
    }

    // The first step back is taken without a guard, so each list must give at least one step, the
    // empty one included; otherwise end - 1 would be an index of -1. The loop below does have a
    // guard, k <= end, for runs shorter than five steps.
    t.control->Back_One();
    QCOMPARE(Now(t), states[end - 1]);
    for (int k = 2; k <= 5 && k <= end; ++k) {
        t.control->Back_One();
        QCOMPARE(Now(t), states[end - k]);
    }
    t.control->To_Start();
    QCOMPARE(Now(t), states[0]);
    t.control->To_End();
    QCOMPARE(Now(t), states[end]);

    // The seed is the length of the run, so a row jumps to the same steps each time the test is
    // run and a failure can be repeated.
    QRandomGenerator random(static_cast<quint32>(end));
    for (int k = 0; k < 25; ++k) {
        // bounded() leaves its upper limit out, hence the + 1: targets run from 0 to end, both
        // included. The targets come in no order, so the jumps go forwards as well as backwards,
        // and may also stay where they are.
        const std::int64_t to = random.bounded(static_cast<int>(end) + 1);
        t.control->Go_To_Step(to);
        QCOMPARE(Now(t), states[to]);
        QCOMPARE(t.control->History().Position(), to);
        // Back from there, through the journal a jump rebuilt and past it.
        for (std::int64_t back = to - 1; back >= 0 && back >= to - 6; --back) {
            t.control->Back_One();
            QCOMPARE(Now(t), states[back]);
        }
    }
    // The last part steps by hand from a random point to the end. It proves that a restored state
    // holds what the next step reads and not just what is shown.
    const std::int64_t from = random.bounded(static_cast<int>(end) + 1);
    t.control->Go_To_Step(from);
    for (std::int64_t k = from + 1; k <= end; ++k) {
        t.control->cmdNext_Click();
        QCOMPARE(Now(t), states[k]);
    }
    // Steps that repeat the recorded run must leave the range of the history alone. A step that
    // differed from its record would have made History drop the steps beyond it.
    QCOMPARE(t.control->History().Last(), end);
}

void Test_Step_History::back_from_finished_steps_by_hand_again_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow descending") << QStringLiteral("Pickflow") << true;
}

void Test_Step_History::back_from_finished_steps_by_hand_again() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    Trainer t(Program_Named(program), Two_Sets({3, 1, 2}));
    QVERIFY(Do(t, Choosing("a.txt", descending)));
    // Runs to the end, since no limit is given. The checks before and after Back_One then cover
    // what finishing changes: the caption of Label4, the blinking of timer2 and the buttons that
    // the end of the run had disabled.
    Record(t);
    QCOMPARE(t.s()[Name::Label4].caption, Finished);
    QVERIFY(t.s().timer2.Running());
    t.control->Back_One();
    QVERIFY(t.s()[Name::cmdNext].enabled);
    QVERIFY(t.s()[Name::cmdAuto].enabled);
    QVERIFY(t.s()[Name::cmdPause].enabled);
    // One step back from the end is still inside the run, so Frame1 stays disabled. It is expected
    // to be enabled again after a return to step 0, as the test of the other order checks.
    QVERIFY(!t.s()[Name::Frame1].enabled);
    QCOMPARE(t.s()[Name::Label4].caption, QString());
    QVERIFY(!t.s().timer2.Running());
    t.control->cmdNext_Click();
    QCOMPARE(t.s()[Name::Label4].caption, Finished);
    QVERIFY(t.s().timer2.Running());
}

// The column to_the_end lets the ticks run until the program finishes instead of stopping after
// twelve. The column f5 chooses how the run is continued afterwards: by the menu command or by a
// click on cmdPause.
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
    // A separate Trainer makes the run by hand and supplies the reference states. The one under
    // test is driven by Timer1_Tick and has to pass through the same steps.
    Trainer hand(Swapflow_Program(), Two_Sets({3, 1, 2}));
    QVERIFY(Do(hand, Choosing("a.txt")));
    const std::vector<QStringList> by_hand = Record(hand);
    Trainer t(Swapflow_Program(), Two_Sets({3, 1, 2}));
    QVERIFY(Do(t, Choosing("a.txt")));
    t.control->cmdAuto_Click();
    // The condition depends on the row: with to_the_end it goes on while cmdNext is enabled,
    // without it there are exactly 12 ticks. The check on timer1 after the loop also confirms that
    // those 12 ticks did not already finish the run.
    for (int k = 0; to_the_end ? t.s()[Name::cmdNext].enabled : k < 12; ++k) {
        t.control->Timer1_Tick();
    }
    QCOMPARE(t.s().timer1.Running(), !to_the_end);
    QCOMPARE(t.s()[Name::cmdPause].caption, Pause);
    if (command == u"back") {
        t.control->Back_One();
    } else if (command == u"start") {
        t.control->To_Start();
    } else if (command == u"go to") {
        // Step 4 lies behind the run in both cases, after 12 ticks and after the end, so the
        // command is a jump backwards and must pause the run first.
        t.control->Go_To_Step(4);
    } else {
        t.control->To_End();
    }
    QVERIFY(!t.s().timer1.Running());
    QCOMPARE(t.s()[Name::cmdPause].caption, Continue);
    // The position is read back rather than worked out per command, so the checks below serve the
    // four commands alike: one step back, step 0, step 4 or the end of the run.
    const std::int64_t at = t.control->History().Position();
    QCOMPARE(t.s().run.step_count, at);
    // Everything is as in the run by hand but cmdAuto, which shows that 自動
    // had been pressed (at step 0 it had not been yet).
    QCOMPARE(t.s()[Name::cmdAuto].enabled, at == 0);
    // Takes the state by hand as the expected one and replaces just the line of cmdAuto with the
    // present one. This works because Dump writes element k on line k; the state of cmdAuto itself
    // has been checked just before.
    QStringList expected = by_hand[at];
    const int auto_line = static_cast<int>(Name::cmdAuto);
    expected[auto_line] = Now(t)[auto_line];
    QCOMPARE(Now(t), expected);
    // The first 続行 (or F5) continues from the step shown; at step 0 F5 is
    // a press of 自動, which leaves the caption alone.
    if (f5) {
        Run_Menu_Command(*t.control, Menu_Command::Auto_Or_Continue);
    } else {
        t.control->cmdPause_Click();
    }
    QVERIFY(t.s().timer1.Ticking());
    QCOMPARE(t.s()[Name::cmdPause].caption, f5 && at == 0 ? Continue : Pause);
    // After "end" no step is left, so there is nothing to tick. In the other cases one tick must
    // lead to the step right after the one shown, for example from 4 to 5.
    if (t.s()[Name::cmdNext].enabled) {
        t.control->Timer1_Tick();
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
    // The reference is a Trainer that was set to descending from the start. The one under test
    // first takes ten ascending steps, so anything left over from them would show as a difference.
    Trainer fresh(Program_Named(program), Two_Sets({3, 1, 2, 2.5}));
    QVERIFY(Do(fresh, Choosing("a.txt", true)));
    const std::vector<QStringList> descending = Record(fresh);

    Trainer t(Program_Named(program), Two_Sets({3, 1, 2, 2.5}));
    QVERIFY(Do(t, Choosing("a.txt")));
    for (int k = 0; k < 10; ++k) {
        t.control->cmdNext_Click();
    }
    t.control->To_Start();
    QVERIFY(t.s()[Name::Frame1].enabled);
    QVERIFY(t.s()[Name::cmdAuto].enabled);
    // Choosing the other order at step 0 makes the ten recorded steps invalid, as they belong to
    // the ascending run. Last() must fall from 10 to 0, or a later jump forwards would show steps
    // of the wrong order.
    t.control->Option2_Click();
    QCOMPARE(t.control->History().Last(), 0);
    const std::vector<QStringList> again = Record(t);
    // The sizes are compared first because the loop indexes both vectors with the same k. A failed
    // QCOMPARE leaves the test, so the loop does not read past the end of the shorter one.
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
    Trainer t(Program_Named(program), Two_Sets({3, 1, 2, -4}));
    QVERIFY(Do(t, Choosing("a.txt")));
    // Holds the states of the old run for the walk back at the end of the test. In the "auto" case
    // it gets just the state at step 0, which is enough because that case returns before the walk.
    std::vector<QStringList> states;
    if (run == u"auto") {
        states.push_back(Now(t));
        t.control->cmdAuto_Click();
        for (int k = 0; k < 5; ++k) {
            t.control->Timer1_Tick();
        }
    } else {
        // A number in the column becomes the limit: "8" takes eight steps, and "0" takes none, so
        // that the reset happens at step 0 of a run that has just been chosen.
        states = Record(t, run == u"end" ? 100'000 : run.toInt());
    }
    const QStringList before = Now(t);
    const std::int64_t step = t.control->History().Position();
    const int chosen = t.s().combo_index;
    t.control->cmdReset_Click();
    QCOMPARE(t.s().combo_index, -1);
    // Empty parts are skipped, so the empty string of the plain "reset" row means no action at
    // all. "choose descending" clicks Option2 after the choice. "reset" is a second reset in a
    // row, which must not push the kept run out.
    for (const QString& action : after.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u"choose") {
            QVERIFY(Do(t, Choosing("b.txt")));
        } else if (action == u"descending") {
            t.control->Option2_Click();
        } else if (action == u"reset") {
            t.control->cmdReset_Click();
        } else if (action == u"auto") {
            t.control->cmdAuto_Click();
        }
    }
    // Going back is possible although the present run has taken no step, because the run before
    // the reset is still kept. To_Start is disabled at the same moment: it moves within the
    // present run, which has nothing before its first step.
    QVERIFY(t.control->Can_Go_Back());
    QVERIFY(Menu_Command_Enabled(*t.control, Menu_Command::Back_One));
    QVERIFY(!Menu_Command_Enabled(*t.control, Menu_Command::To_Start));
    Run_Menu_Command(*t.control, Menu_Command::Back_One);

    // The dumps are equal in the "auto" row too, since Dump leaves out timer1 and the caption of
    // cmdPause. Both are checked separately below, as they do change: the run comes back stopped.
    QCOMPARE(Now(t), before);
    QCOMPARE(t.s().combo_index, chosen);
    QCOMPARE(t.control->History().Position(), step);
    QCOMPARE(t.control->History().Last(), step);
    QVERIFY(!t.s().timer1.Running());
    // A run that was going comes back paused: 続行 goes on from here.
    QCOMPARE(t.s()[Name::cmdPause].caption, run == u"auto" ? Continue : Pause);
    if (run == u"auto") {
        t.control->cmdPause_Click();
        QVERIFY(t.s().timer1.Running());
        return;
    }
    // Its history came back too; with nothing left to bring back, going
    // back stops at step 0.
    while (t.control->Can_Go_Back()) {
        t.control->Back_One();
        QCOMPARE(Now(t), states[static_cast<size_t>(t.control->History().Position())]);
    }
    QCOMPARE(t.control->History().Position(), 0);
    // Records the run again from step 0 with as many steps as before: nine old states give a limit
    // of 8 and therefore nine new ones. The vectors are compared whole.
    QCOMPARE(Record(t, static_cast<int>(states.size()) - 1), states);
}

// A step taken after the reset forgets the run it replaced.
void Test_Step_History::a_step_after_a_reset_forgets_the_old_run() {
    Trainer t(Pickflow_Program(), Two_Sets({3, 1, 2}));
    QVERIFY(Do(t, Choosing("a.txt")));
    Record(t, 8);
    t.control->cmdReset_Click();
    // Between the reset and the next choice there is no run, so the history is inactive and the
    // three commands below are disabled. Back_One is not among them, because it can still undo the
    // reset.
    QVERIFY(!t.control->History().Active());
    for (const Menu_Command command :
         {Menu_Command::To_Start, Menu_Command::To_End, Menu_Command::Go_To_Step}) {
        QVERIFY(!Menu_Command_Enabled(*t.control, command));
    }
    QVERIFY(Do(t, Choosing("b.txt")));
    const QStringList chosen = Now(t);
    QVERIFY(t.control->History().Active());
    QCOMPARE(t.control->History().Last(), 0);
    // One step in the new run gives up the old one. The first Back_One then returns to the choice,
    // and the second has nowhere to go and must leave the state as it is, instead of bringing back
    // the Pickflow run from before the reset.
    t.control->cmdNext_Click();
    t.control->Back_One();
    QCOMPARE(Now(t), chosen);
    QVERIFY(!t.control->Can_Go_Back());
    t.control->Back_One();
    QCOMPARE(Now(t), chosen);

    // So does To_End, and deleting the data sets.
    t.control->cmdReset_Click();
    QVERIFY(Do(t, Choosing("b.txt")));
    t.control->To_End();
    t.control->To_Start();
    QVERIFY(!t.control->Can_Go_Back());
    t.control->cmdReset_Click();
    // Deleting the data sets takes away what a kept run was made from. Going back must therefore
    // be impossible right after it, even though a reset alone would have allowed it.
    t.control->cmdReset_Data_Click();
    QVERIFY(!t.control->Can_Go_Back());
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
    Trainer t(Program_Named(program), Two_Sets({3, 1, 2, 7, -2}));
    QVERIFY(Do(t, Choosing("a.txt")));
    Record(t, 10);
    // Clicks the instant sort that the row names, Command1 for Swapflow and Command2 for Pickflow.
    // The conditional expression is used for its effect alone.
    command == 1 ? t.control->Command1_Click() : t.control->Command2_Click();
    const QStringList sorted = Now(t);
    // The history now begins at step 10 instead of 0: First() moves up to the step at which the
    // button was clicked, and the step count goes on from there.
    QCOMPARE(t.control->History().First(), 10);
    QVERIFY(!t.control->Can_Go_Back());
    QVERIFY(!Menu_Command_Enabled(*t.control, Menu_Command::Back_One));
    QVERIFY(!Menu_Command_Enabled(*t.control, Menu_Command::To_Start));
    // Index 0 stands for step 10 here, so after[3] is the state at step 13.
    std::vector<QStringList> after{sorted};
    for (int k = 0; k < 6; ++k) {
        t.control->cmdNext_Click();
        after.push_back(Now(t));
    }
    // Step 0 lies before the new beginning, so the jump is held to the first step that still
    // exists, which is 10.
    t.control->Go_To_Step(0);
    QCOMPARE(t.control->History().Position(), 10);
    QCOMPARE(Now(t), sorted);
    t.control->Go_To_Step(13);
    QCOMPARE(Now(t), after[3]);
    t.control->To_Start();
    QCOMPARE(Now(t), sorted);
}

void Test_Step_History::pickflows_j_lives_across_two_runs() {
    Trainer t(Pickflow_Program(), Two_Sets({3, 1, 2, 6, 5}, {9, 8, 7, 6, 5, 4, 3, 2}));
    QVERIFY(Do(t, Choosing("a.txt")));
    Record(t);
    // Pickflow steps with a Selection_Stepper, so the cast from the base class holds for this
    // program. The member j is read directly because the test is about its value outliving a
    // reset.
    auto& stepper = static_cast<Selection_Stepper&>(*t.stepper);
    // The run over five values leaves 6 in j. The reset and the choice of the second set do not
    // clear it, so it is part of the starting state of the next run.
    QCOMPARE(stepper.j, 6);
    t.control->cmdReset_Click();
    QVERIFY(Do(t, Choosing("b.txt")));
    const std::vector<QStringList> first = Record(t, 12);
    // Box 3 of the first pass selects row j - 1 = 5 of the new list too.
    QCOMPARE(first[3].last(), QStringLiteral("selected 0 5"));
    // Going back to step 0 of the second run has to restore the 6 that the first run left, not a
    // zero. Starting from another value, the steps repeated below would select other rows than
    // they did the first time.
    t.control->To_Start();
    QCOMPARE(stepper.j, 6);
    QCOMPARE(Now(t), first[0]);
    for (size_t k = 1; k < first.size(); ++k) {
        t.control->cmdNext_Click();
        QCOMPARE(Now(t), first[k]);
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
    Trainer t(Program_Named(program), Two_Sets({3, 1, 2, 7, -2, 4}).With_Limits(Tiny));
    QVERIFY(Do(t, Choosing("a.txt")));
    std::vector<QStringList> states = Record(t, 5);
    // The selection is made straight on the list, outside of any step. The history can therefore
    // learn of it no earlier than the next step or move.
    t.s().list2.Select(4);
    const QStringList clicked = Now(t);
    // Six entries are there already, for steps 0 to 5, so 40 more steps bring the last index to
    // 45. The first of them is taken with row 4 selected by hand.
    for (int k = 0; k < 40; ++k) {
        t.control->cmdNext_Click();
        states.push_back(Now(t));
    }
    // The jump shows step 5 as it was when the step was done, without the later selection. That is
    // why it is compared with states[5] and not with clicked.
    t.control->Go_To_Step(5);
    QCOMPARE(Now(t), states[5]);
    t.control->Go_To_Step(20);
    QCOMPARE(Now(t), states[20]);
    // Under Tiny the way from step 2 to step 45 may have to be replayed across step 5. The replay
    // must put the selection back in before step 6, or the states after it would differ.
    t.control->Go_To_Step(2);
    t.control->Go_To_Step(45);
    QCOMPARE(Now(t), states[45]);
    // The same selection again: the steps beyond are still those.
    t.control->Go_To_Step(5);
    t.s().list2.Select(4);
    QCOMPARE(Now(t), clicked);
    t.control->cmdNext_Click();
    QCOMPARE(Now(t), states[6]);
    QCOMPARE(t.control->History().Last(), 45);
    // Without it they are forgotten.
    t.control->Back_One();
    // Back_One has returned to step 5 without the selection, so step 6 now starts from another
    // state than the recorded one. Last() must fall from 45 to 6.
    t.control->cmdNext_Click();
    QCOMPARE(t.control->History().Last(), 6);
}

void Test_Step_History::to_end_runs_the_rest_and_can_stop_data() {
    Programs_And_Orders();
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << false;
    QTest::newRow("Pickflow descending") << QStringLiteral("Pickflow") << true;
}

void Test_Step_History::to_end_runs_the_rest_and_can_stop() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    // Counts down from 100 and turns the multiples of 7 negative, which gives a run long enough
    // for To_End to ask more than once whether to go on.
    QList<double> values;
    for (int v = 100; v > 0; --v) {
        values.append(v % 7 == 0 ? -v : v);
    }
    Trainer by_hand(Program_Named(program), Two_Sets(values));
    QVERIFY(Do(by_hand, Choosing("a.txt", descending)));
    const QStringList end = Record(by_hand).back();

    Trainer t(Program_Named(program), Two_Sets(values));
    QVERIFY(Do(t, Choosing("a.txt", descending)));
    int asked = 0;
    // The callback is asked from time to time and stops the run by returning false. The first call
    // makes asked 1 and returns true, the second makes it 2 and returns false, so To_End must stop
    // there and not ask a third time.
    t.control->To_End([&](double) { return ++asked < 2; });
    QCOMPARE(asked, 2);
    const std::int64_t stopped = t.control->History().Position();
    QVERIFY(stopped > 0);
    QVERIFY(!t.control->History().Finished());
    // A stop must leave a complete state behind: the step count shown and the position in the
    // history agree, and cmdNext can go on from there.
    QCOMPARE(t.s().run.step_count, stopped);
    QVERIFY(t.s()[Name::cmdNext].enabled);
    t.control->To_End();
    QCOMPARE(Now(t), end);
    QVERIFY(!t.control->Can_Go_To_End());
    // From the middle of a finished run To_End has recorded steps in front of it. The state at the
    // end must be the same as when those steps were taken for the first time.
    t.control->Go_To_Step(stopped / 2);
    t.control->To_End();
    QCOMPARE(Now(t), end);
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
    Trainer by_hand(Program_Named(program), Two_Sets(values));
    QVERIFY(Do(by_hand, Choosing("a.txt", descending)));
    const std::vector<QStringList> states = Record(by_hand);
    const auto end = static_cast<std::int64_t>(states.size()) - 1;

    Trainer t(Program_Named(program), Two_Sets(values));
    QVERIFY(Do(t, Choosing("a.txt", descending)));
    QVERIFY(t.control->Can_Go_To_Step());
    QVERIFY(Menu_Command_Enabled(*t.control, Menu_Command::Go_To_Step));
    QCOMPARE(t.control->Go_To_Range().first, 0);
    // The length of the run is not known until it has been stepped to its end once, so the range
    // has a first step but no last one yet.
    QVERIFY(!t.control->Go_To_Range().last.has_value());
    t.control->Go_To_Step(40);
    QCOMPARE(Now(t), states[40]);
    QCOMPARE(t.control->History().Last(), 40);
    // Back within the steps reached, then beyond them from there.
    t.control->Go_To_Step(10);
    QCOMPARE(Now(t), states[10]);
    t.control->Go_To_Step(60);
    QCOMPARE(Now(t), states[60]);

    // Stopped on the way, by the first question of the progress.
    std::vector<double> asked;
    // The target is the step before the end, so the run cannot finish by itself. Returning false
    // at the first question stops the jump somewhere after step 60, where it began.
    t.control->Go_To_Step(end - 1, [&](double done) {
        asked.push_back(done);
        return false;
    });
    // The run's length is not known on the way: the share done is not either.
    QCOMPARE(asked, std::vector<double>{-1.0});
    const std::int64_t stopped = t.control->History().Position();
    QVERIFY(stopped > 60 && stopped < end - 1);
    QCOMPARE(Now(t), states[static_cast<size_t>(stopped)]);

    // The largest possible number is a target beyond any end. The jump must stop at the last step
    // without overflowing, and from then on the range can name its end.
    t.control->Go_To_Step(std::numeric_limits<std::int64_t>::max());
    QCOMPARE(Now(t), states.back());
    QVERIFY(t.control->History().Finished());
    QCOMPARE(t.control->Go_To_Range().last, std::optional<std::int64_t>(end));
    t.control->Go_To_Step(0);
    QCOMPARE(Now(t), states[0]);
    QVERIFY(t.control->Can_Go_To_Step());
}

void Test_Step_History::memory_stays_bounded_and_every_step_reachable() {
    QList<double> values;
    for (int v = 400; v > 0; --v) {
        values.append(v);
    }
    // The journal holds the 100 steps a replay records before its target.
    const History_Limits limits = {400 << 10, 256 << 10, 100, 256};
    Trainer t(Swapflow_Program(), Two_Sets(values).With_Limits(limits));
    QVERIFY(Do(t, Choosing("a.txt")));
    std::vector<QStringList> samples;
    // Holds the states 100 steps before the samples: steps 7819, 15738 and so on, next to 7919,
    // 15838 and so on. In 60,000 steps both lists get seven entries, so one index serves for both.
    std::vector<QStringList> before_samples;
    constexpr int Steps = 60'000;
    constexpr int Every = 7'919;
    constexpr int Back = 100;
    for (int k = 1; k <= Steps; ++k) {
        t.control->cmdNext_Click();
        if (k % Every == 0) {
            samples.push_back(Now(t));
        } else if ((k + Back) % Every == 0) {
            before_samples.push_back(Now(t));
        }
        // The bound is checked after every step and not just at the end, so a passing excess while
        // checkpoints are thinned out would be noticed too.
        QVERIFY(t.control->History().Memory_Bytes() <=
                limits.journal_bytes + limits.checkpoint_bytes);
    }
    QVERIFY(t.control->History().Interval() > 256);
    // Runs from the last sample down to the first. The decrement sits in the condition because k
    // is unsigned: a test for k >= 0 would never become false.
    for (size_t k = samples.size(); k-- > 0;) {
        t.control->Go_To_Step(static_cast<std::int64_t>(k + 1) * Every);
        QCOMPARE(Now(t), samples[k]);
        // Back through every step the jump recorded.
        for (int b = 0; b < Back; ++b) {
            t.control->Back_One();
        }
        QCOMPARE(Now(t), before_samples[k]);
    }
    // A jump stopped on its way shows the step it reached, whole.
    t.control->Go_To_Step(Steps - 1, [](double) { return false; });
    const std::int64_t reached = t.control->History().Position();
    // The jump started at step 7819, where the loop above ended, so reaching more than 7919 shows
    // that it really moved on before it was stopped.
    QVERIFY(reached > Every && reached < Steps - 1);
    QCOMPARE(t.s().run.step_count, reached);
    const QStringList stopped = Now(t);
    // A step back and forth again shows that the stopped jump left a usable journal. The jump from
    // step 0 below then reaches the same step by another way.
    t.control->Back_One();
    t.control->cmdNext_Click();
    QCOMPARE(Now(t), stopped);
    t.control->To_Start();
    t.control->Go_To_Step(reached);
    QCOMPARE(Now(t), stopped);
}

void Test_Step_History::entries_enabled_per_phase_data() {
    QTest::addColumn<QString>("actions");
    // The commands enabled, in the table's order.
    QTest::addColumn<QStringList>("enabled");
    const QStringList paces = {"1", "2", "5", "10", "20", "50", "faster", "slower"};
    // The pass entries come after English, then the learning view's.
    const auto with = [&](QStringList commands, const QStringList& passes = {"next pass"}) {
        commands.append(paces);
        commands.append({"predict", "judge", "next box", "value", "off", "program", "new data"});
        commands.append(QStringLiteral("reset"));
        // At 100 % the window can grow but not shrink.
        commands.append({"100 %", "125 %", "150 %", "200 %", "fit", "zoom in"});
        commands.append(QStringLiteral("English"));
        commands.append(passes);
        commands.append(QStringLiteral("view"));
        return commands;
    };
    QTest::newRow("no data") << "" << with({}, {});
    QTest::newRow("data chosen") << "choose" << with({"next", "end", "go to", "auto"});
    QTest::newRow("stepping by hand")
        << "choose next next" << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("auto-stepping")
        << "choose auto tick" << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("paused") << "choose auto tick pause"
                            << with({"next", "back", "start", "end", "go to", "auto"});
    QTest::newRow("finished") << "choose end"
                              << with({"back", "start", "go to"}, {"previous pass"});
    QTest::newRow("back from finished")
        << "choose end back"
        << with({"next", "back", "start", "end", "go to", "auto"}, {"previous pass", "next pass"});
    QTest::newRow("back at step 0")
        << "choose next next start" << with({"next", "end", "go to", "auto"});
    QTest::newRow("Command1 at step 2")
        << "choose next next command1" << with({"next", "end", "go to", "auto"});
    // After a reset just the way back to the old run is left. The empty second argument takes out
    // the pass entries, as there is no run whose passes could be visited.
    QTest::newRow("after reset") << "choose next reset" << with({"back"}, {});
    QTest::newRow("a choice after reset")
        << "choose next reset choose" << with({"next", "back", "end", "go to", "auto"});
    QTest::newRow("a step after reset") << "choose next reset choose next"
                                        << with({"next", "back", "start", "end", "go to", "auto"});
}

void Test_Step_History::entries_enabled_per_phase() {
    QFETCH(QString, actions);
    QFETCH(QStringList, enabled);
    Trainer t(Swapflow_Program(), Two_Sets({2, 1}));
    QVERIFY(Do(t, actions));
    // Names for the rows of the table, to make a failed comparison readable. Since at() throws for
    // an unknown key, a command added to the table needs an entry here as soon as it is enabled in
    // one of the phases.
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
        {Menu_Command::Predict_Decision, "judge"},
        {Menu_Command::Predict_Next_Box, "next box"},
        {Menu_Command::Predict_Value, "value"},
        {Menu_Command::Predict_Off, "off"},
        {Menu_Command::Program_View, "program"},
        {Menu_Command::New_Data, "new data"},
        {Menu_Command::Reset, "reset"},
        {Menu_Command::Zoom_100, "100 %"},
        {Menu_Command::Zoom_125, "125 %"},
        {Menu_Command::Zoom_150, "150 %"},
        {Menu_Command::Zoom_200, "200 %"},
        {Menu_Command::Zoom_Fit, "fit"},
        {Menu_Command::Zoom_In, "zoom in"},
        {Menu_Command::Zoom_Out, "zoom out"},
        {Menu_Command::English, "English"},
        {Menu_Command::Previous_Pass, "previous pass"},
        {Menu_Command::Next_Pass, "next pass"},
        {Menu_Command::Learning_View, "view"},
    };
    QStringList now;
    for (const Menu_Row& row : Menu_Table()) {
        if (row.enabled(*t.control)) {
            now.append(names.at(row.command));
        }
    }
    QCOMPARE(now, enabled);
    // A disabled command does nothing.
    const QStringList before = Dump(*t.control, *t.stepper);
    // Running a disabled command must change nothing, even when it is called past the menu.
    // Enabled ones are skipped, because they would of course change the state.
    for (const Menu_Row& row : Menu_Table()) {
        if (!row.enabled(*t.control)) {
            Run_Menu_Command(*t.control, row.command);
        }
    }
    QCOMPARE(Dump(*t.control, *t.stepper), before);
}

void Test_Step_History::pace_sets_the_auto_period() {
    Trainer t(Swapflow_Program(), Two_Sets({2, 1}));
    QCOMPARE(t.control->Pace(), 5);
    // Before any 自動 Timer1 has no period, and a pace gives it none.
    Run_Menu_Command(*t.control, Menu_Command::Faster);
    QCOMPARE(t.control->Pace(), 10);
    QVERIFY(!t.s().timer1.Period().has_value());
    QVERIFY(Do(t, Choosing("a.txt")));
    t.control->cmdAuto_Click();
    // The period is 1000 ms divided by the pace: the earlier Faster raised the pace from 5 to 10,
    // which gives 100. Pace 50 below gives 20 at once, while Timer1 is running.
    QCOMPARE(t.s().timer1.Period(), 100);
    Run_Menu_Command(*t.control, Menu_Command::Pace_50);
    QCOMPARE(t.s().timer1.Period(), 20);
    QVERIFY(!Menu_Command_Enabled(*t.control, Menu_Command::Faster));
    Run_Menu_Command(*t.control, Menu_Command::Faster);
    QCOMPARE(t.control->Pace(), 50);
    // Six clicks on Slower go down from 50 one pace at a time. The last 1 is there on purpose: at
    // the lowest pace another click must leave both the pace and the period of 1000 alone.
    for (const int pace : {20, 10, 5, 2, 1, 1}) {
        Run_Menu_Command(*t.control, Menu_Command::Slower);
        QCOMPARE(t.control->Pace(), pace);
        QCOMPARE(t.s().timer1.Period(), 1000 / pace);
    }
    QVERIFY(Menu_Row_Of(Menu_Command::Pace_1).checked(*t.control));
    QVERIFY(!Menu_Row_Of(Menu_Command::Pace_5).checked(*t.control));
    // The pace stays across a reset; only a new start brings 5 back.
    t.control->cmdReset_Click();
    QCOMPARE(t.control->Pace(), 1);
    Trainer fresh(Swapflow_Program(), Two_Sets({2, 1}));
    QCOMPARE(fresh.control->Pace(), 5);
}

void Test_Step_History::the_table_has_every_entry_once() {
    QStringList entries;
    for (const Menu_Row& row : Menu_Table()) {
        // Compares addresses, not contents: Menu_Row_Of must return the row of the table itself.
        // Were a command listed twice, the lookup could match just one of the two rows and the
        // other would fail here.
        QCOMPARE(&Menu_Row_Of(row.command), &row);
        // Rows without a caption are left out of the list below but have gone through the lookup
        // above. An entry without a key still gets the separating space, which is why strings such
        // as "値 " end in one.
        if (row.caption != nullptr) {
            entries.append(QString::fromUtf8(row.caption) + u' ' +
                           QString::fromLatin1(row.keys[0] ? row.keys[0] : ""));
        }
    }
    QCOMPARE(entries, (QStringList{"次のステップ Ctrl+Right",
                                   "一つ戻る Ctrl+Left",
                                   "最初に戻る Ctrl+Home",
                                   "最後まで進む Ctrl+End",
                                   "ステップへ移動… Ctrl+G",
                                   "自動 / 続行 F5",
                                   "1 ステップ/秒 ",
                                   "2 ステップ/秒 ",
                                   "5 ステップ/秒 ",
                                   "10 ステップ/秒 ",
                                   "20 ステップ/秒 ",
                                   "50 ステップ/秒 ",
                                   "判定（Yes / No） ",
                                   "次の箱 ",
                                   "値 ",
                                   "オフ ",
                                   "プログラム表示 Ctrl+K",
                                   "新しいデータ… Ctrl+N",
                                   "リセット Ctrl+R",
                                   "100 % Ctrl+0",
                                   "125 % ",
                                   "150 % ",
                                   "200 % ",
                                   "画面に合わせる ",
                                   "English ",
                                   "前のパスへ Ctrl+PgUp",
                                   "次のパスへ Ctrl+PgDown",
                                   "学習ビュー Ctrl+L"}));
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
    Trainer english(Program_Named(program), Two_Sets({3, 1, 2}).With_Limits(limits));
    english.s().Set_Language(Language::English);
    QVERIFY(Do(english, Choosing("a.txt")));
    // The reference run is in English from before the choice. Twelve steps are recorded, and the
    // jumps right after it first make sure that the reference agrees with its own history.
    const std::vector<QStringList> in_english = Record(english, 12);
    for (const int step : {3, 12, 0, 7}) {
        english.control->Go_To_Step(step);
        QCOMPARE(Now(english), in_english[static_cast<size_t>(step)]);
    }

    Trainer t(Program_Named(program), Two_Sets({3, 1, 2}).With_Limits(limits));
    QVERIFY(Do(t, Choosing("a.txt")));
    Record(t, 6);
    t.s().Set_Language(Language::English);
    // Six more steps after the change make twelve, so the history holds steps taken in both
    // languages. Of the steps visited below, 3 and 0 come from the Japanese part, 12 and 7 from
    // the English one.
    for (int k = 0; k < 6; ++k) {
        t.control->cmdNext_Click();
    }
    // Makes sure that the change of language really reached the captions; if it had not, the
    // comparisons below could not tell the languages apart.
    QVERIFY(t.s()[Name::cmdNext].caption != QStringLiteral("次のステップ"));
    for (const int step : {3, 12, 0, 7}) {
        t.control->Go_To_Step(step);
        QCOMPARE(Now(t), in_english[static_cast<size_t>(step)]);
    }
    // The change of language is no change of what the steps read: stepping
    // on keeps the steps beyond.
    t.control->cmdNext_Click();
    // The last jump went to step 7, so this step was number 8. Had the change of language counted
    // as a difference, Last() would have fallen from 12 to 8.
    QCOMPARE(t.control->History().Last(), 12);
}

// Going back while prediction mode asks about a decision closes the
// question first; the step before shows as it was.
void Test_Step_History::an_open_question_is_closed_before_going_back() {
    Trainer t(Swapflow_Program(), Two_Sets({3, 1, 2}));
    QVERIFY(Do(t, Choosing("a.txt")));
    const std::vector<QStringList> states = Record(t, 2);
    t.control->Prediction_Click();
    // Step 2 is the last one taken without prediction mode, and stepping on from it opens a
    // question. One Back_One has to close the question and also return to step 2, not stop at
    // closing it and not go on to step 1.
    t.control->cmdNext_Click();
    QVERIFY(t.control->Prediction_Mode().Asking());
    t.control->Back_One();
    QVERIFY(!t.control->Prediction_Mode().Asking());
    QCOMPARE(Now(t), states[2]);
    QCOMPARE(t.control->History().Position(), 2);
}

// Provides a main() with a QCoreApplication and without a GUI, so the tests run without a display.
// The .moc file is included below because the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_GUILESS_MAIN(Test_Step_History)
#include "test_step_history.moc"
