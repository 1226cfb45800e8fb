/*
 * Checks the run control without a window: each test sends a run its actions, then compares the
 * captions, enabled flags, colours, list rows, timers and counters left in Trainer_State. Nearly
 * all tests build a Trainer over a program and some data sets, then drive it through Do with words
 * such as "choose next", or call a click or tick handler directly. Timers are moved on by such
 * calls, not by waiting, so what a test sees does not depend on the clock. Stepping needs a loaded
 * set, so action strings that step put "choose" first.
 */
#include "selection_table.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <memory>

namespace {

// Swapflow over the samples; "choose" takes 1..10.
const Trainer_Setup Samples = Trainer_Setup().Choosing(QStringLiteral("data_02.txt"));

}  // namespace

// There is no init or cleanup slot: each test builds its own run and folder, so the tests can run
// singly or in any order.
class Test_Run_Control : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void start_up();
    // QTest pairs this with phases() by the _data suffix and runs phases() once for each row added
    // here, so the two names must change together.
    void phases_data();
    void phases();
    void choosing_a_set_loads_it();
    void reset_clears_the_run();
    void pause_before_the_first_auto_has_no_period();
    void timer1_keeps_its_period_across_resets();
    void timer1_ticks_step_until_the_end();
    void the_order_follows_the_options_until_the_first_step();
    void an_empty_set_still_enables_stepping();
    void a_set_that_cannot_be_read_loads_nothing();
    void a_set_of_too_many_values_loads_nothing();
    void the_status_line_blinks_by_its_text_colour();
    void deleting_the_data_sets_empties_the_lists();
    void sets_that_stay_are_said();
    void a_set_named_in_shift_jis_is_listed_and_loads();
    void an_instant_sort_mid_run_feeds_the_next_step();
    void pickflow_runs_through_the_same_control();
};

// The state after start-up with nothing chosen yet: the sets are listed, but index -1 and an empty
// caption show that none is selected, and stepping stays disabled.
void Test_Run_Control::start_up() {
    Trainer f(Swapflow_Program(), Samples);
    // This is a reference to the live state, not a copy, so checks made after a later action see
    // what that action changed.
    Trainer_State& s = f.s();
    QCOMPARE(s.combo_items, (QStringList{"data_01.txt", "data_02.txt", "data_03.txt"}));
    QCOMPARE(s.combo_index, -1);
    QCOMPARE(s[Name::Combo1].caption, QString());
    QVERIFY(!s[Name::List1].enabled);
    QVERIFY(s[Name::Option1].checked);
    QVERIFY(!s[Name::Option2].checked);
    // Box 6 holds the comparison, and its caption follows the order: "a > b ?" belongs to Option1,
    // which is checked at the start.
    QCOMPARE(s.boxes[6].caption, QStringLiteral("a > b ?"));
    QCOMPARE(s[Name::Label4].caption, Prompt);
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("0"));
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("0"));
    for (const Name field : s.Table().value_fields) {
        QCOMPARE(s[field].caption, QStringLiteral("-"));
        QCOMPARE(s[field].back, Colour::White);
    }
    QCOMPARE(s.boxes[0].back, Colour::Green);
    // Box 0 is the lit one, so the check for white starts at box 1.
    for (size_t box = 1; box < s.boxes.size(); ++box) {
        QCOMPARE(s.boxes[box].back, Colour::White);
    }
    for (const Colour line : s.lines) {
        QCOMPARE(line, Colour::Grey);
    }
    QVERIFY(!s[Name::cmdNext].enabled);
    // A timer's period and its running are separate. timer2 has both, as the prompt is blinking;
    // timer3 has a period but stands still; timer1 has neither, since Auto has not been pressed.
    QCOMPARE(s.timer2.Period(), std::optional<int>(600));
    QCOMPARE(s.timer3.Period(), std::optional<int>(200));
    QVERIFY(!s.timer1.Period().has_value());
    QVERIFY(s.timer2.Ticking());
    QVERIFY(!s.timer3.Running());
    QVERIFY(!s.timer1.Running());
}

void Test_Run_Control::phases_data() {
    QTest::addColumn<Phase>("phase");
    // The rows come from a table kept outside this test: each entry names a phase, the actions
    // that lead to it and the state expected there. A new phase therefore needs no change here.
    for (const auto& [name, phase] : Phases()) {
        QTest::newRow(name) << phase;
    }
}

void Test_Run_Control::phases() {
    QFETCH(Phase, phase);
    Trainer f(Swapflow_Program(), Samples);
    QVERIFY(Do(f, phase.actions));
    Trainer_State& s = f.s();
    QCOMPARE(s[Name::Combo1].enabled, phase.choosing);
    QCOMPARE(s[Name::cmdReset_Data].enabled, phase.choosing);
    QCOMPARE(s[Name::Folder_Button].enabled, phase.choosing);
    QCOMPARE(s[Name::Frame1].enabled, phase.frame);
    QCOMPARE(s[Name::cmdNext].enabled, phase.next);
    QCOMPARE(s[Name::cmdAuto].enabled, phase.automatic);
    QCOMPARE(s[Name::cmdPause].enabled, phase.pause);
    QCOMPARE(s[Name::cmdPause].caption, phase.pause_caption);
    QCOMPARE(s.timer1.Ticking(), phase.timer1);
    QCOMPARE(s[Name::Label4].caption, phase.status);
    // timer2 blinks the status line, so it must run exactly when there is a text to show.
    QCOMPARE(s.timer2.Running(), !phase.status.isEmpty());
    QVERIFY(s[Name::cmdReset].enabled);
    // While a set can still be chosen, nothing may remain of an earlier run: no selection, no rows
    // and a step count of 0.
    if (phase.choosing) {
        QCOMPARE(s[Name::Combo1].caption, QString());
        QCOMPARE(s.list2.Count(), 0);
        QCOMPARE(s[Name::Label3].caption, QStringLiteral("0"));
    }
}

void Test_Run_Control::choosing_a_set_loads_it() {
    // The lines mix leading spaces, a fraction, a negative number, an empty line and a word. The
    // six lines give five values: 3, 7, 3.7, -2 and a single 0 from the last two lines together.
    Trainer f(Swapflow_Program(), Data_Files{{"set.txt", " 3\r\n  7\r\n3.7\r\n-2\r\n\r\nabc\r\n"}});
    Trainer_State& s = f.s();
    QCOMPARE(s.combo_items, QStringList{"set.txt"});  // no samples beside a data set
    QVERIFY(f.Choose(QStringLiteral("set.txt")));
    QCOMPARE(s.combo_index, 0);
    QCOMPARE(s[Name::Combo1].caption, QStringLiteral("set.txt"));
    // list1 keeps a leading space where a minus sign would stand, while list2 pads each value on
    // the left to six characters. The checks compare whole strings, so a change of padding fails
    // them.
    QCOMPARE(s.list1.Rows(), (QStringList{" 3", " 7", " 3.7", "-2", " 0"}));
    QCOMPARE(s.list2.Rows(), (QStringList{"     3", "     7", "   3.7", "    -2", "     0"}));
    QCOMPARE(s.run.n, 5);
    QCOMPARE(s[Name::Label_n_v].caption, QStringLiteral("5"));
    QCOMPARE(s[Name::Label_n_v].back, Colour::Light_Blue);
    QCOMPARE(s[Name::Label_n].text, Colour::Red);
    QCOMPARE(s.boxes[0].back, Colour::Green);
    QCOMPARE(s.lines[0], Colour::Red);
    QCOMPARE(s.list2.Selected_Rows(), std::vector<int>{});
}

void Test_Run_Control::reset_clears_the_run() {
    Trainer f(Swapflow_Program(), Samples);
    // Six steps reach box 6, the first comparison. That makes the comparison count 1 and starts
    // timer3, so the reset has something of each kind to clear.
    QVERIFY(Do(f, QStringLiteral("choose next next next next next next")));
    Trainer_State& s = f.s();
    QVERIFY(s.timer3.Running());
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("1"));
    QVERIFY(Do(f, QStringLiteral("reset")));
    QCOMPARE(s.list1.Count(), 0);
    QCOMPARE(s.list2.Count(), 0);
    QCOMPARE(s.run.state, 0);
    QCOMPARE(s.run.i, 0);
    QCOMPARE(s.run.step_count, 0);
    QCOMPARE(s.run.compare_count, 0);
    QCOMPARE(s.run.n, 10);  // n is only set by loading
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("0"));
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("0"));
    QVERIFY(!s.timer3.Running());
    QCOMPARE(s[Name::Label_Q2_v].caption, QStringLiteral("-"));
    QCOMPARE(s[Name::Label_a_v].caption, QStringLiteral("-"));
    QCOMPARE(s.boxes[0].back, Colour::Green);
    QCOMPARE(s.boxes[6].back, Colour::White);
    QCOMPARE(s.combo_index, -1);
    QCOMPARE(s.combo_items.size(), 3);  // not listed again
}

// Pause works as a toggle even when Auto was never pressed: the first press changes the caption to
// Continue, the second changes it back and starts timer1.
void Test_Run_Control::pause_before_the_first_auto_has_no_period() {
    Trainer f(Swapflow_Program(), Samples);
    QVERIFY(Do(f, QStringLiteral("choose pause")));
    QCOMPARE(f.s()[Name::cmdPause].caption, Continue);
    QVERIFY(Do(f, QStringLiteral("pause")));
    QCOMPARE(f.s()[Name::cmdPause].caption, Pause);
    QVERIFY(f.s().timer1.Running());
    QVERIFY(!f.s().timer1.Ticking());  // started without a period: it never ticks
}

void Test_Run_Control::timer1_keeps_its_period_across_resets() {
    Trainer f(Swapflow_Program(), Samples);
    // Auto gives timer1 the period 200 and the reset leaves it in place. In the second run two
    // presses of Pause are thus enough to make it tick, and Auto, not pressed since the reset, is
    // still enabled.
    QVERIFY(Do(f, QStringLiteral("choose auto reset choose pause pause")));
    QCOMPARE(f.s().timer1.Period(), std::optional<int>(200));
    QVERIFY(f.s().timer1.Ticking());
    QVERIFY(f.s()[Name::cmdAuto].enabled);
}

void Test_Run_Control::timer1_ticks_step_until_the_end() {
    Trainer f(Swapflow_Program(), Samples);
    QVERIFY(Do(f, QStringLiteral("choose auto tick tick")));
    QCOMPARE(f.s().run.step_count, 2);
    QVERIFY(Do(f, QStringLiteral("next")));  // a step by hand between ticks
    QCOMPARE(f.s().run.step_count, 3);
    // The loop relies on the last step stopping timer1; a run that never stopped it would keep
    // this test looping.
    while (f.s().timer1.Running()) {
        QVERIFY(Do(f, QStringLiteral("tick")));
    }
    // The count is kept so that the late tick below can be shown to add no step.
    const int steps = f.s().run.step_count;
    QCOMPARE(f.s()[Name::Label4].caption, Finished);
    QVERIFY(Do(f, QStringLiteral("tick")));  // a tick that was already queued does nothing
    QCOMPARE(f.s().run.step_count, steps);
}

void Test_Run_Control::the_order_follows_the_options_until_the_first_step() {
    Trainer f(Swapflow_Program(), Samples);
    Trainer_State& s = f.s();
    QVERIFY(Do(f, QStringLiteral("choose")));
    // Before the first step the order may change back and forth, and the caption of box 6 follows
    // at once. The last choice is descending, so the values 1 to 10 end with 10 in the first row.
    f.control->Option2_Click();
    QCOMPARE(s.boxes[6].caption, QStringLiteral("a < b ?"));
    QVERIFY(s.Descending());
    f.control->Option1_Click();
    QCOMPARE(s.boxes[6].caption, QStringLiteral("a > b ?"));
    f.control->Option2_Click();
    QVERIFY(Do(f, QStringLiteral("next")));
    QVERIFY(!s[Name::Frame1].enabled);
    QVERIFY(Do(f, QStringLiteral("end")));
    QCOMPARE(s.list2.Row(0), QStringLiteral("    10"));
    QVERIFY(Do(f, QStringLiteral("reset")));
    QVERIFY(s[Name::Frame1].enabled);
    QVERIFY(s.Descending());  // reset keeps the order
}

void Test_Run_Control::an_empty_set_still_enables_stepping() {
    Trainer f(Swapflow_Program(), Data_Files{{"empty.txt", ""}});
    QVERIFY(f.Choose(QStringLiteral("empty.txt")));
    QCOMPARE(f.s()[Name::Label_n_v].caption, QStringLiteral("0"));
    QVERIFY(f.s()[Name::cmdNext].enabled);
    QVERIFY(f.s()[Name::cmdAuto].enabled);
    QVERIFY(Do(f, QStringLiteral("end")));
    // With n = 0 the run still passes through its boxes and takes five steps to reach the end.
    QCOMPARE(f.s()[Name::Label3].caption, QStringLiteral("5"));
}

void Test_Run_Control::a_set_that_cannot_be_read_loads_nothing() {
    Trainer f(Swapflow_Program(), Samples);
    // The file goes after the sets were listed, so Combo1 still offers a name that can no longer
    // be opened.
    QVERIFY(QFile::remove(f.control->Folder().Path() + QStringLiteral("/data_02.txt")));
    // A true result from Choose does not mean that the set was loaded; the checks below show that
    // nothing was.
    QVERIFY(f.Choose(QStringLiteral("data_02.txt")));
    Trainer_State& s = f.s();
    QVERIFY(s[Name::Label4].caption.contains(QStringLiteral("data_02.txt")));
    QCOMPARE(s.list2.Count(), 0);
    QCOMPARE(s.combo_index, -1);
    QVERIFY(s[Name::Combo1].enabled);
    QVERIFY(!s[Name::cmdNext].enabled);
    QVERIFY(f.Choose(QStringLiteral("data_03.txt")));  // the user goes on
    QCOMPARE(s.list2.Count(), 10);
    // A set that loads also clears the message left by the one that failed.
    QCOMPARE(s[Name::Label4].caption, QString());
}

void Test_Run_Control::the_status_line_blinks_by_its_text_colour() {
    Trainer f(Swapflow_Program(), Samples);
    Element& status = f.s()[Name::Label4];
    // The first colour differs from the later ones: the text starts as Button_Text, but after
    // being hidden it comes back as Black. From then on the ticks alternate between Status_Back
    // and Black.
    QCOMPARE(status.text, Colour::Button_Text);
    f.control->Timer2_Tick();
    QCOMPARE(status.text, Colour::Status_Back);  // hidden
    f.control->Timer2_Tick();
    QCOMPARE(status.text, Colour::Black);
    f.control->Timer2_Tick();
    QCOMPARE(status.text, Colour::Status_Back);
}

// Refused like a set that cannot be read: nothing loaded, Combo1 ready again,
// the status line saying why.
void Test_Run_Control::a_set_of_too_many_values_loads_nothing() {
    // The first set has 1,000,001 values, one more than the limit, so it tests the boundary
    // itself. The second shows that a refusal does not block the next choice.
    Trainer f(Swapflow_Program(),
              Data_Files{{QStringLiteral("many.txt"), QByteArray("1\n").repeated(1'000'001)},
                         {QStringLiteral("few.txt"), QByteArray(" 3\r\n 1\r\n")}});
    QVERIFY(f.Choose(QStringLiteral("many.txt")));
    Trainer_State& s = f.s();
    QCOMPARE(s[Name::Label4].caption,
             QStringLiteral("「many.txt」は値が多すぎるため読み込めません（1,000,000 個まで）。"));
    QCOMPARE(s.list1.Count(), 0);
    QCOMPARE(s.list2.Count(), 0);
    QCOMPARE(s.combo_index, -1);
    QVERIFY(s[Name::Combo1].enabled);
    QVERIFY(!s[Name::cmdNext].enabled);
    QVERIFY(f.Choose(QStringLiteral("few.txt")));
    QCOMPARE(s.list2.Count(), 2);
}

void Test_Run_Control::deleting_the_data_sets_empties_the_lists() {
    Trainer f(Swapflow_Program(), Samples);
    QVERIFY(Do(f, QStringLiteral("choose reset")));
    f.control->cmdReset_Data_Click();
    QCOMPARE(f.s()[Name::Label4].caption, Prompt);
    // The files are moved to the trash inside the test's own folder, not erased, so they can be
    // listed there by name.
    QCOMPARE(QDir(f.dir.filePath("share/Trash/files")).entryList(QDir::Files),
             QStringList({"data_01.txt", "data_02.txt", "data_03.txt"}));
    QVERIFY(f.s().combo_items.isEmpty());
    QCOMPARE(f.s().list2.Count(), 0);
    QVERIFY(f.control->Folder().Listing().isEmpty());  // no samples until the next start
    // Start_Up finds the folder empty and writes the three samples again.
    f.control->Start_Up();
    QCOMPARE(f.s().combo_items.size(), 3);
}

// Sets whose trash records cannot be written (here the file-size limit
// stops each write, as a full disk does) stay, and the status line says so.
void Test_Run_Control::sets_that_stay_are_said() {
    Trainer f(Swapflow_Program(), Samples);
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and that is the failure wanted here.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards. A trash record is longer than 16 bytes and cannot be completed.
    small.rlim_cur = 16;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    f.control->cmdReset_Data_Click();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler hold for the whole process, so both are restored before the first
    // comparison: a failing QCOMPARE returns at once and would leave them set for the tests that
    // follow.
    std::signal(SIGXFSZ, old_handler);

    QCOMPARE(f.s()[Name::Label4].caption,
             QStringLiteral("3 個のデータを削除できなかったため、データフォルダに残しています。"));
    QVERIFY(f.s()[Name::Label4].text != f.s()[Name::Label4].back);
    QCOMPARE(f.control->Folder().Listing(),
             QStringList({"data_01.txt", "data_02.txt", "data_03.txt"}));
    // A record that could not be completed must not be left in the trash either.
    QCOMPARE(QDir(f.dir.filePath("share/Trash/info")).entryList(QDir::Files), QStringList());
    // Combo1's list is emptied even though the files remain; the folder's own listing still has
    // all three.
    QVERIFY(f.s().combo_items.isEmpty());
}

// "データ.txt" in code page 932 bytes: Combo1 shows it readably, choosing it
// opens those bytes, and no samples are written beside it.
void Test_Run_Control::a_set_named_in_shift_jis_is_listed_and_loads() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.filePath("Data");
    Make_Folder(data);
    // The folder's path is encoded as usual and the name is added as raw bytes, because a QString
    // cannot carry them unchanged to a UTF-8 file system.
    const QByteArray path = QFile::encodeName(data) + "/\x83\x66\x81\x5B\x83\x5E.txt";
    QFile file;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    // QFile takes over the descriptor, so close() below closes it too. Had ::open failed, the
    // descriptor would be -1 and this check would fail.
    QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QVERIFY(file.write(" 4\r\n 2\r\n 9\r\n") == 12);
    file.close();
    // The run control is built by hand because the file must be in the folder before Start_Up
    // lists it. The stepper is declared first and so is destroyed after the control that was given
    // it.
    const std::unique_ptr<Stepper> stepper = Swapflow_Program().make_stepper();
    Run_Control control(Swapflow_Program().table, *stepper, Data_Folder(data));
    control.Start_Up();
    Trainer_State& s = control.State();
    // The result is stored, not checked here, so that a failure cannot return before the file is
    // unlinked.
    const bool listed = s.combo_items == QStringList({QStringLiteral("データ.txt")});
    control.Combo1_Click(0);
    ::unlink(path.constData());  // QTemporaryDir cannot name these bytes

    QVERIFY(listed);
    QCOMPARE(s.list2.Rows(), QStringList({"     4", "     2", "     9"}));
    QCOMPARE(s[Name::Combo1].caption, QStringLiteral("データ.txt"));
    QCOMPARE(QDir(data).entryList(QDir::Files), QStringList());  // no samples beside it
}

void Test_Run_Control::an_instant_sort_mid_run_feeds_the_next_step() {
    Trainer f(Swapflow_Program(), Samples);
    QVERIFY(Do(f, QStringLiteral("choose next next next next")));  // box 4: a = D(1) = 1
    Trainer_State& s = f.s();
    QCOMPARE(s[Name::Label_a_v].caption, QStringLiteral("1"));
    // The sort rewrites list2 as 10 down to 1 but is not a step: the count stays at 4 and a keeps
    // the 1 it read earlier. D counts from 1 and Row from 0, so D(2) is row 1, now 9.
    f.control->Command1_Click();
    QCOMPARE(s.list2.Row(0), QStringLiteral("    10"));
    QCOMPARE(s[Name::Label_a_v].caption, QStringLiteral("1"));  // fields keep what they held
    QCOMPARE(s.run.step_count, 4);
    QVERIFY(Do(f, QStringLiteral("next")));  // box 5: b = D(2) of the rewritten list
    QCOMPARE(s[Name::Label_b_v].caption, QStringLiteral("9"));
    f.control->Command2_Click();
    QCOMPARE(s.list2.Row(9), QStringLiteral("     1"));
}

// Pickflow has its comparison in box 7, not 6, and its captions include equality. The order is set
// here before a set is chosen, which the control also allows.
void Test_Run_Control::pickflow_runs_through_the_same_control() {
    Trainer f(Pickflow_Program(), Samples);
    Trainer_State& s = f.s();
    QCOMPARE(s.boxes[7].caption, QStringLiteral("a ≦ b ?"));
    QCOMPARE(s[Label_j_v].caption, QStringLiteral("-"));  // not "未定"
    QCOMPARE(s[Name::Label_fg_v].caption, QStringLiteral("-"));
    QVERIFY(Do(f, QStringLiteral("descending")));
    QCOMPARE(s.boxes[7].caption, QStringLiteral("a ≧ b ?"));
    QVERIFY(Do(f, QStringLiteral("choose end")));
    QCOMPARE(s.list2.Row(0), QStringLiteral("    10"));
    QCOMPARE(s.list2.Row(9), QStringLiteral("     1"));
    // Ten values take 9 + 8 + ... + 1 = 45 comparisons.
    QCOMPARE(s[Name::Label7].caption, QStringLiteral("45"));
    QCOMPARE(s[Name::Label4].caption, Finished);
    for (const Name field : {Name::Label_Q1_v, Name::Label_Q2_v, Name::Label_Q3_v}) {
        QCOMPARE(s[field].caption, QStringLiteral("-"));
    }
}

// The guiless main creates no GUI application, so these tests need no display, and nothing in them
// may create a widget.
QTEST_GUILESS_MAIN(Test_Run_Control)
#include "test_run_control.moc"
