#include "flowchart_model.h"
#include "selection_table.h"
#include "step_view.h"
#include "support.h"
#include "value_text.h"

#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

namespace {

// Everything a user sees of a trainer after a step, and what the next step
// reads: the controls, boxes, lines, timers, run values, rows and selection.
struct Seen {
    Step_View shown;
    std::array<Timer_State, 3> timers;
    QStringList rows;
};

Seen See(const Trainer_State& s) {
    return {View_Of(s), {s.timer1, s.timer2, s.timer3}, s.list2.Rows()};
}

// The first difference between two views, the status line aside (it holds
// the question or the score in prediction mode); empty when they agree.
// Timers agree by running and period, and with `starts` also by how often
// they were started: a restart of the marker blink is one the window shows,
// but a step restored by going back starts its blink afresh.
QString Difference(const Seen& a, const Seen& b, bool starts = true) {
    for (int k = 0; k < Name_Count; ++k) {
        if (static_cast<Name>(k) == Name::Label4) {
            continue;
        }
        const Element& x = a.shown.elements[static_cast<size_t>(k)];
        const Element& y = b.shown.elements[static_cast<size_t>(k)];
        if (!(x == y)) {
            return QStringLiteral("element %1: \"%2\" vs \"%3\"").arg(k).arg(x.caption, y.caption);
        }
    }
    if (a.shown.boxes != b.shown.boxes) {
        return QStringLiteral("boxes");
    }
    if (a.shown.lines != b.shown.lines) {
        return QStringLiteral("lines");
    }
    const auto same = [starts](const Timer_State& x, const Timer_State& y) {
        return x.Running() == y.Running() && x.Period() == y.Period() &&
               (!starts || x.Starts() == y.Starts());
    };
    for (size_t k = 0; k < a.timers.size(); ++k) {
        if (!same(a.timers[k], b.timers[k])) {
            return QStringLiteral("timers");
        }
    }
    if (!(a.shown.run == b.shown.run)) {
        return QStringLiteral("run values");
    }
    if (a.rows != b.rows) {
        return QStringLiteral("rows");
    }
    if (a.shown.selection != b.shown.selection) {
        return QStringLiteral("selection");
    }
    return {};
}

// Either program over one data set, "set.txt", holding these values.
Data_Files One_Set(const QByteArray& values) {
    return {{QStringLiteral("set.txt"), values}};
}

// The run with the mode off: the view after each step, [0] before the
// first.
std::vector<Seen> Record(const Trainer& t, bool descending) {
    if (!Do(t, descending ? QStringLiteral("descending choose")
                          : QStringLiteral("ascending choose"))) {
        qFatal("cannot choose set.txt");
    }
    std::vector<Seen> seen{See(t.s())};
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        seen.push_back(See(t.s()));
    }
    return seen;
}

// Steps until a question is open or the run has ended.
void Step_To_Question(const Trainer& t) {
    while (t.s()[Name::cmdNext].enabled && !t.Prediction_Mode().Asking()) {
        t.control->cmdNext_Click();
    }
}

// A set's file of these values.
Data_Files Set_Of(const std::vector<double>& values) {
    return One_Set(File_Of(values));
}

QString Levels_Name(Prediction_Level level) {
    switch (level) {
        case Prediction_Level::Decision:
            return QStringLiteral("decision");
        case Prediction_Level::Next_Box:
            return QStringLiteral("next box");
        case Prediction_Level::Value:
            return QStringLiteral("value");
    }
    return {};
}

// The box a learner answers wrongly with: the one below the right one.
int Wrong_Box(const Trainer& t, int right) {
    return (right + 1) % static_cast<int>(t.s().boxes.size());
}

QString Value_Question(const Trainer& t, int box, const QString& target) {
    return QStringLiteral("予想：「%1」で %2 に入る値は？（数字を入力して Enter）")
        .arg(t.s().boxes[static_cast<size_t>(box)].caption, target);
}

const QString Next_Box_Question =
    QStringLiteral("予想：次に実行する箱をクリック（Esc で答えずに進む）");

}  // namespace

class Test_Prediction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_run_shows_the_steps_of_the_mode_off_run_data();
    void a_run_shows_the_steps_of_the_mode_off_run();
    void the_status_line_texts_data();
    void the_status_line_texts();
    void stepping_and_ticks_wait_for_the_answer();
    void closing_a_question_unanswered_data();
    void closing_a_question_unanswered();
    void a_marker_answers_only_for_its_decision_data();
    void a_marker_answers_only_for_its_decision();
    void reset_and_a_new_set_start_the_score_again_and_can_be_undone();
    void switching_changes_nothing_on_screen();
    void the_texts_in_english();
    void going_back_keeps_the_answers_data();
    void going_back_keeps_the_answers();
    void the_other_order_at_step_0_starts_the_score_again();
    void a_restart_of_the_history_closes_the_question_data();
    void a_restart_of_the_history_closes_the_question();
    void answers_are_kept_past_step_2147483647();

    void a_run_at_each_level_shows_the_mode_off_run_data();
    void a_run_at_each_level_shows_the_mode_off_run();
    void a_typed_value_reads_by_the_number_rules_data();
    void a_typed_value_reads_by_the_number_rules();
    void typing_erasing_and_escaping_a_value();
    void the_next_box_at_a_decisions_successor_data();
    void the_next_box_at_a_decisions_successor();
    void the_frame_moves_over_the_boxes_and_chooses();
    void each_level_keeps_its_own_score();
    void choosing_a_level_closes_an_open_question_data();
    void choosing_a_level_closes_an_open_question();
    void history_and_ticks_at_the_next_box_level();
    void the_level_texts_in_english();
};

void Test_Prediction::a_run_shows_the_steps_of_the_mode_off_run_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<bool>("descending");
    // One answer a decision, in turn: r right, w wrong.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("decisions");  // -1: not counted by hand
    for (const auto& [program, name, decisions] :
         {std::tuple{&Swapflow_Program(), "swapflow", 12}, {&Pickflow_Program(), "pickflow", 11}}) {
        const QByteArray values = "3\r\n1\r\n2\r\n";
        QTest::addRow("%s 3 1 2 all right", name) << program << values << false << "r" << decisions;
        QTest::addRow("%s 3 1 2 all wrong", name) << program << values << false << "w" << decisions;
        QTest::addRow("%s 3 1 2 mixed", name) << program << values << false << "rrw" << decisions;
        QTest::addRow("%s descending mixed", name)
            << program << QByteArray("5\r\n-2\r\n2.5\r\n5\r\n0\r\n7\r\n") << true << "wr" << -1;
        QTest::addRow("%s one value", name) << program << QByteArray("4\r\n") << false << "w" << -1;
    }
}

// With every kind of answer, every completed step shows what the mode-off run
// showed at the same step, and the run ends with the same rows and counts.
void Test_Prediction::a_run_shows_the_steps_of_the_mode_off_run() {
    QFETCH(const Program*, program);
    QFETCH(QByteArray, values);
    QFETCH(bool, descending);
    QFETCH(QString, answers);
    QFETCH(int, decisions);

    Trainer off(*program, One_Set(values));
    const std::vector<Seen> expected = Record(off, descending);

    Trainer on(*program, One_Set(values));
    on.control->Prediction_Click();
    QVERIFY(Do(
        on, descending ? QStringLiteral("descending choose") : QStringLiteral("ascending choose")));
    QVERIFY(on.Prediction_Mode().On());
    int asked = 0;
    int right = 0;
    while (on.s()[Name::cmdNext].enabled) {
        const int step = on.Steps() + 1;
        QVERIFY2(step < static_cast<int>(expected.size()), "more steps than with the mode off");
        on.control->cmdNext_Click();
        QCOMPARE(on.Steps(), step);
        if (on.Prediction_Mode().Asking()) {
            // The first half: the step head and the lit box, nothing else.
            const Seen before = expected[static_cast<size_t>(step - 1)];
            const Trainer_State& s = on.s();
            QCOMPARE(s[Name::Label3].caption, QString::number(step));
            for (size_t box = 0; box < s.boxes.size(); ++box) {
                QCOMPARE(s.boxes[box].back, static_cast<int>(box) == before.shown.run.state + 1
                                                ? Colour::Green
                                                : Colour::White);
            }
            for (const Colour line : s.lines) {
                QCOMPARE(line, Colour::Grey);
            }
            for (const Name field : s.Table().value_fields) {
                QCOMPARE(s[field].back, Colour::White);
                QCOMPARE(s[field].caption,
                         before.shown.elements[static_cast<size_t>(field)].caption);
            }
            for (const Name label : s.Table().name_labels) {
                QCOMPARE(s[label].text, Colour::Black);
            }
            for (const Name marker : {Name::Label_Yes1, Name::Label_Yes2, Name::Label_Yes3,
                                      Name::Label_No1, Name::Label_No2, Name::Label_No3}) {
                QCOMPARE(s[marker].back, Colour::Button_Face);
            }
            QCOMPARE(s[Name::Label7].caption,
                     before.shown.elements[static_cast<size_t>(Name::Label7)].caption);
            QVERIFY(!s.timer3.Running());
            QVERIFY(s[Name::Label4].caption.startsWith(QStringLiteral("予想：「")));

            const bool outcome = expected[static_cast<size_t>(step)].shown.run.blink_code > 0;
            const bool answer_right = answers[asked % answers.size()] == u'r';
            ++asked;
            right += answer_right ? 1 : 0;
            if (answer_right == outcome) {
                on.control->Answer_Yes();
            } else {
                on.control->Answer_No();
            }
            QVERIFY(!on.Prediction_Mode().Asking());
            QCOMPARE(on.Status().startsWith(QStringLiteral("正解！")), answer_right);
            QVERIFY(on.Status().endsWith(QStringLiteral("予想 %1/%2").arg(right).arg(asked)));
        }
        const QString difference = Difference(See(on.s()), expected[static_cast<size_t>(step)]);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(difference)));
    }
    QCOMPARE(on.Steps() + 1, static_cast<int>(expected.size()));
    if (decisions >= 0) {
        QCOMPARE(asked, decisions);
    }
    QCOMPARE(on.Prediction_Mode().Asked(), asked);
    QCOMPARE(on.Prediction_Mode().Right(), right);
    QCOMPARE(on.Status(),
             QStringLiteral("ソートは終了しました！ 予想 %1/%2 正解").arg(right).arg(asked));
    QCOMPARE(off.Status(), Finished);
}

void Test_Prediction::the_status_line_texts_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("verdict");
    // Swapflow's first decision is step 3, "i < n ?" answering Yes;
    // Pickflow's is step 2, "i > n - 1 ?" answering No.
    QTest::newRow("swapflow right")
        << &Swapflow_Program() << true
        << "予想：「i < n ?」は Yes？ No？（Y / N キー、またはマーカーをクリック）"
        << "正解！ 予想 1/1";
    QTest::newRow("swapflow wrong")
        << &Swapflow_Program() << false
        << "予想：「i < n ?」は Yes？ No？（Y / N キー、またはマーカーをクリック）"
        << "残念！ 正解は Yes。 予想 0/1";
    QTest::newRow("pickflow right")
        << &Pickflow_Program() << false
        << "予想：「i > n - 1 ?」は Yes？ No？（Y / N キー、またはマーカーをクリック）"
        << "正解！ 予想 1/1";
    QTest::newRow("pickflow wrong")
        << &Pickflow_Program() << true
        << "予想：「i > n - 1 ?」は Yes？ No？（Y / N キー、またはマーカーをクリック）"
        << "残念！ 正解は No。 予想 0/1";
}

void Test_Prediction::the_status_line_texts() {
    QFETCH(const Program*, program);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, verdict);
    Trainer t(*program, One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    QCOMPARE(t.Steps(), program == &Swapflow_Program() ? 3 : 2);
    QCOMPARE(t.Status(), question);
    // A screen reader hears the question with the step, and the rest of the
    // step with the verdict at the answer.
    QVERIFY(t.s().announcement.endsWith(question));
    const std::uint64_t announcements = t.s().announcements;
    if (yes) {
        t.control->Answer_Yes();
    } else {
        t.control->Answer_No();
    }
    QCOMPARE(t.Status(), verdict);
    QCOMPARE(t.s().announcements, announcements + 1);
    QVERIFY(t.s().announcement.endsWith(verdict));
    QVERIFY(t.s().announcement.contains(program == &Swapflow_Program() ? "Yes" : "No"));
    // The score stays in view while the steps up to the next question run.
    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), verdict);

    // The captions that end in a blank keep it.
    Step_To_Question(t);
    while (t.Prediction_Mode().Asking() &&
           t.s().run.state != (program == &Swapflow_Program() ? 10 : 4)) {
        t.control->Answer_Yes();
        Step_To_Question(t);
    }
    QCOMPARE(t.Status(),
             QStringLiteral("予想：「%1」は Yes？ No？（Y / N キー、またはマーカーをクリック）")
                 .arg(program == &Swapflow_Program() ? "fg = 0 ? " : "j > n ? "));
}

// Presses and ticks do nothing while a question is open; auto-stepping goes
// on after the answer, and a pause in between stays.
void Test_Prediction::stepping_and_ticks_wait_for_the_answer() {
    Trainer t(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.control->cmdAuto_Click();
    for (int tick = 0; tick < 10; ++tick) {
        t.control->Timer1_Tick();
        if (tick == 2) {
            QCOMPARE(t.Steps(), 3);
            QVERIFY(t.s().announcement.endsWith(t.Status()));
        }
    }
    QCOMPARE(t.Steps(), 3);
    QVERIFY(t.Prediction_Mode().Asking());
    QVERIFY(t.s().timer1.Ticking());
    t.control->cmdNext_Click();
    QCOMPARE(t.Steps(), 3);
    // The question was spoken once, not again at every tick.
    const std::uint64_t announcements = t.s().announcements;
    t.control->Timer1_Tick();
    QCOMPARE(t.s().announcements, announcements);
    t.control->Answer_Yes();
    t.control->Timer1_Tick();
    QCOMPARE(t.Steps(), 4);

    Step_To_Question(t);
    t.control->cmdPause_Click();
    t.control->Answer_Yes();
    QVERIFY(!t.s().timer1.Running());
    QCOMPARE(t.s()[Name::cmdPause].caption, QStringLiteral("続行"));
    t.control->cmdPause_Click();
    QVERIFY(t.s().timer1.Ticking());
    while (t.s()[Name::cmdNext].enabled) {
        t.control->Timer1_Tick();
        t.control->Answer_No();
    }
    QCOMPARE(t.s()[Name::Label3].caption, QStringLiteral("35"));
    QCOMPARE(t.s()[Name::Label7].caption, QStringLiteral("4"));
    QVERIFY(!t.s().timer1.Running());
}

void Test_Prediction::closing_a_question_unanswered_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("escape");  // else the mode is switched off
    QTest::newRow("swapflow escape") << &Swapflow_Program() << true;
    QTest::newRow("swapflow off") << &Swapflow_Program() << false;
    QTest::newRow("pickflow escape") << &Pickflow_Program() << true;
    QTest::newRow("pickflow off") << &Pickflow_Program() << false;
}

// Escape or switching the mode off completes the asked step as the mode-off
// run shows it and counts nothing.
void Test_Prediction::closing_a_question_unanswered() {
    QFETCH(const Program*, program);
    QFETCH(bool, escape);
    Trainer off(*program, One_Set("3\r\n1\r\n2\r\n"));
    const std::vector<Seen> expected = Record(off, false);
    Trainer t(*program, One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Answer_Yes();
    const QString first_verdict = t.Status();
    Step_To_Question(t);
    const std::int64_t step = t.Steps();
    if (escape) {
        t.control->Escape_Key();
    } else {
        t.control->Prediction_Click();
    }
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Prediction_Mode().On(), escape);
    QCOMPARE(t.Status(), QString());
    QCOMPARE(Difference(See(t.s()), expected[static_cast<size_t>(step)]), QString());
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    QVERIFY(!t.Prediction_Mode().Answered(step));
    // Escape with nothing asked changes nothing.
    const Seen now = See(t.s());
    t.control->Escape_Key();
    QCOMPARE(Difference(See(t.s()), now), QString());

    Step_To_Question(t);
    QCOMPARE(t.Prediction_Mode().Asking(), escape);
    while (t.s()[Name::cmdNext].enabled) {
        t.control->Escape_Key();
        t.control->cmdNext_Click();
    }
    QCOMPARE(t.Steps() + 1, static_cast<int>(expected.size()));
    QCOMPARE(t.Status(), escape ? QStringLiteral("ソートは終了しました！ 予想 %1 正解")
                                      .arg(first_verdict.section(u' ', -1))
                                : Finished);
}

void Test_Prediction::a_marker_answers_only_for_its_decision_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<Name>("marker");
    QTest::addColumn<int>("answered");  // 1 Yes, -1 No, 0 nothing
    // Swapflow's first question is decision 1, Pickflow's too.
    for (const auto& [program, name] :
         {std::pair{&Swapflow_Program(), "swapflow"}, {&Pickflow_Program(), "pickflow"}}) {
        QTest::addRow("%s its Yes marker", name) << program << Name::Label_Yes1 << 1;
        QTest::addRow("%s its No marker", name) << program << Name::Label_No1 << -1;
        QTest::addRow("%s another Yes marker", name) << program << Name::Label_Yes2 << 0;
        QTest::addRow("%s another No marker", name) << program << Name::Label_No3 << 0;
        QTest::addRow("%s a value field", name) << program << Name::Label_n_v << 0;
    }
}

void Test_Prediction::a_marker_answers_only_for_its_decision() {
    QFETCH(const Program*, program);
    QFETCH(Name, marker);
    QFETCH(int, answered);
    Trainer t(*program, One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    // Before anything is asked a click does nothing.
    t.control->cmdNext_Click();
    const Seen before = See(t.s());
    t.control->Marker_Click(marker);
    QCOMPARE(Difference(See(t.s()), before), QString());
    QCOMPARE(t.Prediction_Mode().Asked(), 0);

    Step_To_Question(t);
    QCOMPARE(t.Prediction_Mode().Asked_Decision(), 1);
    t.control->Marker_Click(marker);
    QCOMPARE(t.Prediction_Mode().Asking(), answered == 0);
    QCOMPARE(t.Prediction_Mode().Asked(), answered == 0 ? 0 : 1);
    if (answered != 0) {
        // Swapflow's first decision answers Yes, Pickflow's No.
        const bool outcome = program == &Swapflow_Program();
        QCOMPARE(t.Prediction_Mode().Right(), (answered > 0) == outcome ? 1 : 0);
    }
}

void Test_Prediction::reset_and_a_new_set_start_the_score_again_and_can_be_undone() {
    Trainer t(Pickflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Answer_No();
    Step_To_Question(t);
    QVERIFY(t.Prediction_Mode().Asking());
    const int asked_at = t.Steps();
    // Reset in the middle of a question drops it.
    t.control->cmdReset_Click();
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Prediction_Mode().Asked(), 0);
    QCOMPARE(t.Status(), QStringLiteral("データを選択してください！"));
    QVERIFY(t.Prediction_Mode().On());
    // Undone, the run comes back with its score and the asked step whole,
    // unasked, as going back leaves it.
    t.control->Back_One();
    QCOMPARE(t.Steps(), asked_at);
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    QCOMPARE(t.Prediction_Mode().Right(), 1);
    t.control->cmdReset_Click();

    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    QCOMPARE(t.Steps(), 2);
    t.control->Answer_Yes();
    QCOMPARE(t.Status(), QStringLiteral("残念！ 正解は No。 予想 0/1"));
    while (t.s()[Name::cmdNext].enabled) {
        Step_To_Question(t);
        t.control->Answer_Yes();
    }
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 4/11 正解"));
    QCOMPARE(t.s()[Name::Label3].caption, QStringLiteral("31"));
    const Seen finished = See(t.s());
    t.control->cmdReset_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.control->Back_One();
    QCOMPARE(Difference(See(t.s()), finished, false), QString());
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 4/11 正解"));
    QCOMPARE(t.Prediction_Mode().Asked(), 11);
    QCOMPARE(t.Prediction_Mode().Right(), 4);
    t.control->cmdReset_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        t.control->Answer_No();
    }
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 7/11 正解"));
}

// Switching the mode, on or off, between questions changes nothing a user
// sees.
void Test_Prediction::switching_changes_nothing_on_screen() {
    Trainer t(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    const Seen started = See(t.s());
    t.control->Prediction_Click();
    QCOMPARE(Difference(See(t.s()), started), QString());
    QCOMPARE(t.Status(), started.shown.elements[static_cast<size_t>(Name::Label4)].caption);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Answer_Yes();
    const Seen answered = See(t.s());
    t.control->Prediction_Click();
    QVERIFY(!t.Prediction_Mode().On());
    QCOMPARE(Difference(See(t.s()), answered), QString());
    QCOMPARE(t.Status(), QStringLiteral("正解！ 予想 1/1"));
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        QVERIFY(!t.Prediction_Mode().Asking());
    }
    QCOMPARE(t.Status(), Finished);
    const Seen finished = See(t.s());
    t.control->Prediction_Click();
    QCOMPARE(Difference(See(t.s()), finished), QString());
    QCOMPARE(t.Status(), Finished);
}

// The texts follow the language, also one already shown, and the English
// finished line gets the score too.
void Test_Prediction::the_texts_in_english() {
    Trainer t(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Set_Language(Language::English);
    QCOMPARE(t.Status(),
             QStringLiteral("Predict: is “i < n ?” Yes or No? (Y / N key, or click a marker)"));
    t.control->Answer_No();
    QCOMPARE(t.Status(), QStringLiteral("Not this time! The answer is Yes. Predictions 0/1"));
    t.control->Set_Language(Language::Japanese);
    QCOMPARE(t.Status(), QStringLiteral("残念！ 正解は Yes。 予想 0/1"));
    t.control->Set_Language(Language::English);
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        t.control->Answer_Yes();
    }
    QCOMPARE(t.Status(), QStringLiteral("The sort has finished! Predictions 6/12 right"));
}

void Test_Prediction::going_back_keeps_the_answers_data() {
    QTest::addColumn<const Program*>("program");
    // How the first decision was left: "answer", "escape", "off" (taken
    // with the mode off) or "back" (going back while it is asked).
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("back");  // "one", "start", "step 1"
    for (const auto& [program, name] :
         {std::pair{&Swapflow_Program(), "swapflow"}, {&Pickflow_Program(), "pickflow"}}) {
        QTest::addRow("%s answered, one back", name) << program << "answer"
                                                     << "one";
        QTest::addRow("%s answered, to the start", name) << program << "answer"
                                                         << "start";
        QTest::addRow("%s answered, to step 1", name) << program << "answer"
                                                      << "step 1";
        QTest::addRow("%s escaped", name) << program << "escape"
                                          << "one";
        QTest::addRow("%s taken with the mode off", name) << program << "off"
                                                          << "start";
        QTest::addRow("%s back while asked", name) << program << "back"
                                                   << "one";
    }
}

// Going back over an answered decision keeps the score, and stepping over it
// again shows it whole without asking; a decision never answered is asked.
// Either way every step shows what the mode-off run showed.
void Test_Prediction::going_back_keeps_the_answers() {
    QFETCH(const Program*, program);
    QFETCH(QString, first);
    QFETCH(QString, back);
    Trainer off(*program, One_Set("3\r\n1\r\n2\r\n"));
    const std::vector<Seen> expected = Record(off, false);
    Trainer t(*program, One_Set("3\r\n1\r\n2\r\n"));
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    if (first != u"off") {
        t.control->Prediction_Click();
    }
    // The first decision: Swapflow's step 3, Pickflow's step 2.
    while (t.Steps() < (program == &Swapflow_Program() ? 3 : 2)) {
        t.control->cmdNext_Click();
    }
    const std::int64_t decision_step = t.Steps();
    if (first == u"answer") {
        t.control->Answer_Yes();
    } else if (first == u"escape") {
        t.control->Escape_Key();
    } else if (first == u"off") {
        t.control->Prediction_Click();
    }
    const int asked = t.Prediction_Mode().Asked();
    const int right = t.Prediction_Mode().Right();
    if (first != u"back") {
        // On to the next question, which stays unanswered.
        Step_To_Question(t);
        QVERIFY(t.Prediction_Mode().Asking());
    }
    if (back == u"one") {
        while (t.Steps() >= decision_step) {
            t.control->Back_One();
        }
    } else if (back == u"start") {
        t.control->To_Start();
    } else {
        t.control->Go_To_Step(1);
    }
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Prediction_Mode().Asked(), asked);
    QCOMPARE(t.Prediction_Mode().Right(), right);
    QCOMPARE(Difference(See(t.s()), expected[static_cast<size_t>(t.Steps())], false), QString());

    while (t.Steps() < decision_step) {
        t.control->cmdNext_Click();
    }
    QCOMPARE(t.Prediction_Mode().Asking(), first != u"answer");
    t.control->Answer_No();
    QCOMPARE(Difference(See(t.s()), expected[static_cast<size_t>(decision_step)], false),
             QString());
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    QCOMPARE(t.Prediction_Mode().Right(),
             first == u"answer" ? right : (program == &Pickflow_Program() ? 1 : 0));
    // The rest of the run at once asks nothing and ends with the score.
    t.control->To_End();
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(Difference(See(t.s()), expected.back(), false), QString());
    QCOMPARE(
        t.Status(),
        QStringLiteral("ソートは終了しました！ 予想 %1/1 正解").arg(t.Prediction_Mode().Right()));
    // Back from the finish and forward again keeps the score too.
    t.control->Back_One();
    t.control->cmdNext_Click();
    QCOMPARE(
        t.Status(),
        QStringLiteral("ソートは終了しました！ 予想 %1/1 正解").arg(t.Prediction_Mode().Right()));
}

// Going back to step 0 and choosing the other order makes a new run of the
// same set: what was answered beyond no longer counts.
void Test_Prediction::the_other_order_at_step_0_starts_the_score_again() {
    Trainer t(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Answer_Yes();
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    t.control->To_Start();
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    t.control->Option2_Click();
    QCOMPARE(t.Prediction_Mode().Asked(), 0);
    Step_To_Question(t);
    QCOMPARE(t.Steps(), 3);
    QVERIFY(t.Prediction_Mode().Asking());
}

void Test_Prediction::a_restart_of_the_history_closes_the_question_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<QString>("command");
    for (const auto& [program, name] :
         {std::pair{&Swapflow_Program(), "swapflow"}, {&Pickflow_Program(), "pickflow"}}) {
        for (const char* command : {"Command1", "Command2", "Option2"}) {
            QTest::addRow("%s %s", name, command) << program << QString::fromLatin1(command);
        }
    }
}

// An instant sort or the other order while a question is open completes its
// step uncounted, as Escape does, and the history starts again at that whole
// step (with the sorted rows, after a sort): going back to it shows it whole.
void Test_Prediction::a_restart_of_the_history_closes_the_question() {
    QFETCH(const Program*, program);
    QFETCH(QString, command);
    const auto act = [command](Run_Control& control) {
        if (command == u"Command1") {
            control.Command1_Click();
        } else if (command == u"Command2") {
            control.Command2_Click();
        } else {
            control.Option2_Click();
        }
    };
    Trainer t(*program, One_Set("3\r\n1\r\n2\r\n"));
    t.control->Prediction_Click();
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    QVERIFY(t.Prediction_Mode().Asking());
    const int step = t.Steps();

    // The same with the mode off: the sort at the whole step.
    Trainer off(*program, One_Set("3\r\n1\r\n2\r\n"));
    QVERIFY(Do(off, QStringLiteral("ascending choose")));
    while (off.Steps() < step) {
        off.control->cmdNext_Click();
    }
    act(*off.control);
    const Seen sorted = See(off.s());
    if (command.startsWith(u"Command")) {
        QCOMPARE(sorted.rows, QStringList({Pad_Value(3, Row_Width), Pad_Value(2, Row_Width),
                                           Pad_Value(1, Row_Width)}));
    }

    act(*t.control);
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Status(), QString());
    QCOMPARE(t.Prediction_Mode().Asked(), 0);
    QCOMPARE(Difference(See(t.s()), sorted), QString());

    off.control->cmdNext_Click();
    t.control->cmdNext_Click();
    t.control->Answer_Yes();
    QCOMPARE(Difference(See(t.s()), See(off.s())), QString());
    t.control->Back_One();
    QCOMPARE(t.Steps(), step);
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(Difference(See(t.s()), sorted, false), QString());
    QVERIFY(!t.control->Can_Go_Back());
}

// Answers are kept by step number: past 2,147,483,647 each decision still
// has its own, so every one is asked once and going back across that step
// asks none again. The counters start just below it.
void Test_Prediction::answers_are_kept_past_step_2147483647() {
    constexpr std::int64_t Start = 2'147'483'640;
    Trainer off(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    const std::vector<Seen> expected = Record(off, false);
    int decisions = 0;
    for (size_t k = 1; k < expected.size(); ++k) {
        decisions += expected[k].timers[2].Starts() > expected[k - 1].timers[2].Starts();
    }
    const auto steps = static_cast<std::int64_t>(expected.size()) - 1;

    Trainer t(Swapflow_Program(), One_Set("3\r\n1\r\n2\r\n"));
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.s().run.step_count = Start;
    t.s().run.compare_count = Start;
    // The history starts again at the counters' step.
    t.control->Keep_History(false);
    t.control->Keep_History(true);
    t.control->Prediction_Click();
    int asked = 0;
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        if (t.Prediction_Mode().Asking()) {
            ++asked;
            t.control->Answer_Yes();
        }
    }
    QCOMPARE(asked, decisions);
    QCOMPARE(t.Prediction_Mode().Asked(), decisions);
    QCOMPARE(t.Steps(), Start + steps);
    QCOMPARE(t.s()[Name::Label3].caption, QString::number(Start + steps));
    QCOMPARE(t.control->History().Last(), Start + steps);

    t.control->Go_To_Step(Start + 3);
    QCOMPARE(t.s()[Name::Label3].caption, QString::number(Start + 3));
    while (t.s()[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        QVERIFY(!t.Prediction_Mode().Asking());
    }
    QCOMPARE(t.Prediction_Mode().Asked(), decisions);
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 %1/%2 正解")
                             .arg(t.Prediction_Mode().Right())
                             .arg(decisions));
}

void Test_Prediction::a_run_at_each_level_shows_the_mode_off_run_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<Prediction_Level>("level");
    // One answer a question, in turn: r right, w wrong.
    QTest::addColumn<QString>("answers");
    const std::vector<std::tuple<const char*, std::vector<double>, bool>> lists = {
        {"3 1 2", {3, 1, 2}, false},
        {"3 1 2 descending", {3, 1, 2}, true},
        {"mixed descending", {5, -2, 2.5, 5, 0, 7}, true},
        {"one value", {4}, false},
    };
    for (const Program* program : Programs) {
        for (const auto& [list, values, descending] : lists) {
            for (const Prediction_Level level :
                 {Prediction_Level::Decision, Prediction_Level::Next_Box,
                  Prediction_Level::Value}) {
                for (const char* answers : {"r", "w", "rrw"}) {
                    QTest::addRow("%s %s %s %s", program->table.program_name, list,
                                  qPrintable(Levels_Name(level)), answers)
                        << program << values << descending << level << QString::fromLatin1(answers);
                }
            }
        }
    }
}

// At every level, with every kind of answer, every answered step shows what
// the mode-off run showed, the questions ask what the flowchart model says,
// and the finished line gives the level's score.
void Test_Prediction::a_run_at_each_level_shows_the_mode_off_run() {
    QFETCH(const Program*, program);
    QFETCH(std::vector<double>, values);
    QFETCH(bool, descending);
    QFETCH(Prediction_Level, level);
    QFETCH(QString, answers);
    const QString order =
        descending ? QStringLiteral("descending choose") : QStringLiteral("ascending choose");

    Trainer off(*program, Set_Of(values));
    const std::vector<Seen> expected = Record(off, descending);
    const std::vector<Model_Step> model = Model_Run(*program, values, descending);
    QCOMPARE(model.size() + 1, expected.size());

    Trainer on(*program, Set_Of(values));
    on.control->Choose_Prediction_Level(level);
    QVERIFY(Do(on, order));
    int asked = 0;
    int right = 0;
    while (on.s()[Name::cmdNext].enabled) {
        const auto step = static_cast<size_t>(on.Steps() + 1);
        QVERIFY2(step < expected.size(), "more steps than with the mode off");
        const Model_Step& m = model[step - 1];
        on.control->cmdNext_Click();
        const bool answer_right = answers[asked % answers.size()] == u'r';
        if (level == Prediction_Level::Next_Box) {
            // Nothing moves before the answer.
            QCOMPARE(on.Prediction_Mode().Asked_Kind(), Question_Kind::Next_Box);
            QCOMPARE(Difference(See(on.s()), expected[step - 1]), QString());
            QCOMPARE(on.Status(), Next_Box_Question);
            on.control->Box_Click(answer_right ? m.box : Wrong_Box(on, m.box));
        } else if (on.Prediction_Mode().Asking()) {
            // The first half: the step counter and the lit box.
            QCOMPARE(on.Steps(), static_cast<std::int64_t>(step));
            QCOMPARE(Lit_Box(on.s()), m.box);
            QCOMPARE(on.s().list2.Rows(), expected[step - 1].rows);
            QCOMPARE(on.s().list2.Selected_Rows(), expected[step - 1].shown.selection);
            for (const Name field : on.s().Table().value_fields) {
                QCOMPARE(on.s()[field].caption,
                         expected[step - 1].shown.elements[static_cast<size_t>(field)].caption);
                QCOMPARE(on.s()[field].back, Colour::White);
            }
            if (m.decision) {
                QCOMPARE(on.Prediction_Mode().Asked_Kind(), Question_Kind::Decision);
                if (answer_right == m.yes) {
                    on.control->Answer_Yes();
                } else {
                    on.control->Answer_No();
                }
            } else {
                QVERIFY(m.assigns);
                QCOMPARE(level, Prediction_Level::Value);
                QCOMPARE(on.Prediction_Mode().Asked_Kind(), Question_Kind::Value);
                QCOMPARE(on.Status(), Value_Question(on, m.box, m.target));
                on.control->Type_Answer(
                    QString::number(answer_right ? m.value : m.value + 1, 'g', 17));
                on.control->Enter_Answer();
            }
        } else {
            // Only what the level asks about is asked.
            QVERIFY2(!m.decision && !(m.assigns && level == Prediction_Level::Value),
                     qPrintable(QStringLiteral("step %1 was not asked").arg(step)));
            QCOMPARE(Difference(See(on.s()), expected[step]), QString());
            continue;
        }
        ++asked;
        right += answer_right ? 1 : 0;
        QVERIFY(!on.Prediction_Mode().Asking());
        const QString difference = Difference(See(on.s()), expected[step]);
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(difference)));
        if (on.s()[Name::cmdNext].enabled) {
            QCOMPARE(on.Status().startsWith(QStringLiteral("正解！")), answer_right);
            QVERIFY(on.Status().endsWith(QStringLiteral("予想 %1/%2").arg(right).arg(asked)));
        }
    }
    int questions = 0;
    for (const Model_Step& m : model) {
        questions += level == Prediction_Level::Next_Box || m.decision ||
                     (m.assigns && level == Prediction_Level::Value);
    }
    QCOMPARE(asked, questions);
    QCOMPARE(on.Prediction_Mode().Asked(), asked);
    QCOMPARE(on.Prediction_Mode().Right(), right);
    QCOMPARE(on.Status(),
             QStringLiteral("ソートは終了しました！ 予想 %1/%2 正解").arg(right).arg(asked));
    QCOMPARE(Values_Of(on.s().list2), model.back().d);
}

void Test_Prediction::a_typed_value_reads_by_the_number_rules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<bool>("right");
    QTest::newRow("digits") << "10"
                            << "10" << true;
    QTest::newRow("a zero fraction") << "10.0"
                                     << "10" << true;
    QTest::newRow("full-width digits") << "１０"
                                       << "10" << true;
    QTest::newRow("a letter O for a zero") << "1O"
                                           << "10" << false;
    QTest::newRow("a leading zero and a plus") << "+010"
                                               << "10" << true;
    QTest::newRow("a point at the end") << "10."
                                        << "10" << true;
    QTest::newRow("another number") << "11"
                                    << "10" << false;
    QTest::newRow("the other sign") << "-10"
                                    << "10" << false;
    QTest::newRow("a full-width negative fraction") << "－２．５"
                                                    << "-2.5" << true;
    QTest::newRow("a fraction without its zero") << ".5"
                                                 << ".5" << true;
    QTest::newRow("only a sign") << "-"
                                 << "0" << false;
    QTest::newRow("only a point") << "."
                                  << "0" << false;
    QTest::newRow("two points") << "1.2.3"
                                << "1.2" << false;
    QTest::newRow("zero for a missing row") << "0"
                                            << "-" << true;
}

void Test_Prediction::a_typed_value_reads_by_the_number_rules() {
    QFETCH(QString, typed);
    QFETCH(QString, assigned);
    QFETCH(bool, right);
    QCOMPARE(Prediction::Reads_As(typed, assigned), right);
}

// The typed text follows the question; Backspace takes it back, Enter with
// nothing typed answers nothing, and a wrong value is named in the verdict.
// Escape completes the step uncounted.
void Test_Prediction::typing_erasing_and_escaping_a_value() {
    Trainer t(Pickflow_Program(), Set_Of({10, 20}));
    t.control->Choose_Prediction_Level(Prediction_Level::Value);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.control->cmdNext_Click();
    const QString question = Value_Question(t, 1, QStringLiteral("i"));
    QCOMPARE(t.Status(), question);
    t.control->Enter_Answer();
    QCOMPARE(t.Prediction_Mode().Asked_Kind(), Question_Kind::Value);
    t.control->Type_Answer(QStringLiteral("１"));
    t.control->Type_Answer(QStringLiteral("2"));
    QCOMPARE(t.Status(), question + QStringLiteral(" １2"));
    QCOMPARE(t.Prediction_Mode().Typed(), QStringLiteral("１2"));
    t.control->Erase_Answer();
    QCOMPARE(t.Status(), question + QStringLiteral(" １"));
    t.control->Enter_Answer();
    QCOMPARE(t.Status(), QStringLiteral("正解！ 予想 1/1"));
    // Y and N answer the decision that follows, as at the decision level.
    t.control->cmdNext_Click();
    QCOMPARE(t.Prediction_Mode().Asked_Kind(), Question_Kind::Decision);
    t.control->Answer_No();
    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), Value_Question(t, 3, QStringLiteral("a")));
    t.control->Type_Answer(QStringLiteral("1O"));
    t.control->Enter_Answer();
    QCOMPARE(t.Status(), QStringLiteral("残念！ 正解は 10。 予想 2/3"));
    QCOMPARE(t.s()[Name::Label_a_v].caption, QStringLiteral("10"));

    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), Value_Question(t, 4, QStringLiteral("j")));
    t.control->Type_Answer(QStringLiteral("2"));
    const std::int64_t step = t.Steps();
    t.control->Escape_Key();
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Status(), QString());
    QCOMPARE(t.s()[Label_j_v].caption, QStringLiteral("2"));
    QCOMPARE(t.Prediction_Mode().Asked(), 3);
    QVERIFY(!t.Prediction_Mode().Answered(step));
    // Typing with nothing asked does nothing.
    t.control->Type_Answer(QStringLiteral("2"));
    QCOMPARE(t.Status(), QString());
}

void Test_Prediction::the_next_box_at_a_decisions_successor_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<int>("decision_step");
    QTest::addColumn<int>("next");   // the exit the decision takes
    QTest::addColumn<int>("other");  // the exit it does not take
    // Swapflow on 3, 1, 2: step 3 "i < n ?" Yes, step 6 "a > b ?" Yes, and
    // on 1, 2: step 6 "a > b ?" No.
    QTest::newRow("swapflow i < n Yes")
        << &Swapflow_Program() << std::vector<double>{3, 1, 2} << 3 << 4 << 11;
    QTest::newRow("swapflow a > b Yes")
        << &Swapflow_Program() << std::vector<double>{3, 1, 2} << 6 << 7 << 10;
    QTest::newRow("swapflow a > b No")
        << &Swapflow_Program() << std::vector<double>{1, 2} << 6 << 10 << 7;
    // Pickflow on 3, 1, 2: step 2 "i > n - 1 ?" No, step 5 "j > n ?" No,
    // step 7 "a ≦ b ?" No; on 1, 2: step 7 Yes.
    QTest::newRow("pickflow i > n - 1 No")
        << &Pickflow_Program() << std::vector<double>{3, 1, 2} << 2 << 3 << 13;
    QTest::newRow("pickflow j > n No")
        << &Pickflow_Program() << std::vector<double>{3, 1, 2} << 5 << 6 << 11;
    QTest::newRow("pickflow a ≦ b No")
        << &Pickflow_Program() << std::vector<double>{3, 1, 2} << 7 << 8 << 10;
    QTest::newRow("pickflow a ≦ b Yes")
        << &Pickflow_Program() << std::vector<double>{1, 2} << 7 << 10 << 8;
}

// After a decision the box that runs next is the exit it took: the other
// exit's box is wrong and the verdict names the right one; the step then
// shows whole.
void Test_Prediction::the_next_box_at_a_decisions_successor() {
    QFETCH(const Program*, program);
    QFETCH(std::vector<double>, values);
    QFETCH(int, decision_step);
    QFETCH(int, next);
    QFETCH(int, other);
    for (const bool right : {true, false}) {
        Trainer t(*program, Set_Of(values));
        QVERIFY(Do(t, QStringLiteral("ascending choose")));
        while (t.Steps() < decision_step) {
            t.control->cmdNext_Click();
        }
        t.control->Choose_Prediction_Level(Prediction_Level::Next_Box);
        const Seen decided = See(t.s());
        t.control->cmdNext_Click();
        QCOMPARE(t.Status(), Next_Box_Question);
        QCOMPARE(Difference(See(t.s()), decided), QString());
        t.control->Box_Click(right ? next : other);
        QCOMPARE(t.Steps(), decision_step + 1);
        QCOMPARE(Lit_Box(t.s()), next);
        QCOMPARE(t.Status(), right ? QStringLiteral("正解！ 予想 1/1")
                                   : QStringLiteral("残念！ 正解は「%1」。 予想 0/1")
                                         .arg(t.s().boxes[static_cast<size_t>(next)].caption));
    }
}

// The arrow keys' frame starts on the lit box, wraps at either end, says
// each box it reaches, and Return answers with its box.
void Test_Prediction::the_frame_moves_over_the_boxes_and_chooses() {
    Trainer t(Swapflow_Program(), Set_Of({3, 1, 2}));
    QCOMPARE(t.Prediction_Mode().Framed_Box(), -1);
    t.control->Choose_Prediction_Level(Prediction_Level::Next_Box);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.control->cmdNext_Click();
    QCOMPARE(t.Prediction_Mode().Framed_Box(), 0);
    t.control->Frame_Back();
    QCOMPARE(t.Prediction_Mode().Framed_Box(), 12);
    QCOMPARE(t.s().announcement, QStringLiteral("End"));
    t.control->Frame_On();
    t.control->Frame_On();
    QCOMPARE(t.Prediction_Mode().Framed_Box(), 1);
    QCOMPARE(t.s().announcement, QStringLiteral("fg ← 0"));
    t.control->Choose_Framed_Box();
    QCOMPARE(t.Status(), QStringLiteral("正解！ 予想 1/1"));
    QCOMPARE(t.Prediction_Mode().Framed_Box(), -1);
    // The next question's frame starts on the box that ran.
    t.control->cmdNext_Click();
    QCOMPARE(t.Prediction_Mode().Framed_Box(), 1);
    t.control->Choose_Framed_Box();
    QCOMPARE(t.Status(), QStringLiteral("残念！ 正解は「i ← 1」。 予想 1/2"));
    // Moving the frame with nothing asked does nothing.
    const Seen now = See(t.s());
    t.control->Frame_On();
    QCOMPARE(Difference(See(t.s()), now), QString());
}

// Ctrl+P switches on at the level chosen last, 判定 at first; each level
// keeps a score of its own; the steps answered at one level are asked again
// at another; reset starts every score again.
void Test_Prediction::each_level_keeps_its_own_score() {
    Trainer t(Swapflow_Program(), Set_Of({3, 1, 2}));
    QCOMPARE(t.Prediction_Mode().Level(), Prediction_Level::Decision);
    t.control->Prediction_Click();
    QVERIFY(t.Prediction_Mode().On());
    QCOMPARE(t.Prediction_Mode().Level(), Prediction_Level::Decision);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    t.control->Answer_Yes();
    QCOMPARE(t.Status(), QStringLiteral("正解！ 予想 1/1"));

    t.control->Choose_Prediction_Level(Prediction_Level::Value);
    QCOMPARE(t.Prediction_Mode().Asked(), 0);
    t.control->To_Start();
    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), Value_Question(t, 1, QStringLiteral("fg")));
    t.control->Type_Answer(QStringLiteral("1"));
    t.control->Enter_Answer();
    QCOMPARE(t.Status(), QStringLiteral("残念！ 正解は 0。 予想 0/1"));
    // Off and on again: the value level, its score kept.
    t.control->Prediction_Click();
    QVERIFY(!t.Prediction_Mode().On());
    t.control->Prediction_Click();
    QCOMPARE(t.Prediction_Mode().Level(), Prediction_Level::Value);
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    // Step 1 was answered at this level: going back and on asks it no more.
    t.control->Back_One();
    t.control->cmdNext_Click();
    QVERIFY(!t.Prediction_Mode().Asking());
    t.control->Prediction_Off();
    QVERIFY(!t.Prediction_Mode().On());

    t.control->Choose_Prediction_Level(Prediction_Level::Decision);
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    QCOMPARE(t.Prediction_Mode().Right(), 1);
    t.control->To_End();
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 1/1 正解"));
    t.control->Choose_Prediction_Level(Prediction_Level::Value);
    // The finished line shows once the run ends again at the chosen level.
    t.control->Back_One();
    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 0/1 正解"));

    t.control->cmdReset_Click();
    for (const Prediction_Level level :
         {Prediction_Level::Decision, Prediction_Level::Next_Box, Prediction_Level::Value}) {
        t.control->Choose_Prediction_Level(level);
        QCOMPARE(t.Prediction_Mode().Asked(), 0);
    }
    // The reset is undone with the scores of every level.
    t.control->Back_One();
    QCOMPARE(t.Prediction_Mode().Level(), Prediction_Level::Value);
    QCOMPARE(t.Prediction_Mode().Asked(), 1);
    t.control->Choose_Prediction_Level(Prediction_Level::Decision);
    QCOMPARE(t.Prediction_Mode().Right(), 1);
}

void Test_Prediction::choosing_a_level_closes_an_open_question_data() {
    QTest::addColumn<Prediction_Level>("asked_at");
    QTest::addColumn<Prediction_Level>("chosen");
    QTest::addColumn<int>("steps");  // shown once it closed
    // Pickflow on 3, 1, 2 asks first at step 1 "i ← 1" for its value, at
    // step 2 "i > n - 1 ?" for its outcome, and before step 1 for the box.
    QTest::newRow("a value, then decisions")
        << Prediction_Level::Value << Prediction_Level::Decision << 1;
    QTest::newRow("a decision, then the next box")
        << Prediction_Level::Decision << Prediction_Level::Next_Box << 2;
    QTest::newRow("the next box, then values")
        << Prediction_Level::Next_Box << Prediction_Level::Value << 0;
}

// Another level closes the question uncounted: a half-shown step shows
// whole, a step not yet taken stays untaken.
void Test_Prediction::choosing_a_level_closes_an_open_question() {
    QFETCH(Prediction_Level, asked_at);
    QFETCH(Prediction_Level, chosen);
    QFETCH(int, steps);
    Trainer off(Pickflow_Program(), Set_Of({3, 1, 2}));
    const std::vector<Seen> expected = Record(off, false);
    Trainer t(Pickflow_Program(), Set_Of({3, 1, 2}));
    t.control->Choose_Prediction_Level(asked_at);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    Step_To_Question(t);
    QVERIFY(t.Prediction_Mode().Asking());
    t.control->Choose_Prediction_Level(asked_at);
    QVERIFY(t.Prediction_Mode().Asking());
    t.control->Choose_Prediction_Level(chosen);
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Status(), QString());
    QCOMPARE(t.Steps(), steps);
    QCOMPARE(Difference(See(t.s()), expected[static_cast<size_t>(steps)]), QString());
    t.control->Choose_Prediction_Level(asked_at);
    QCOMPARE(t.Prediction_Mode().Asked(), 0);
}

// At the next box level a tick waits for the answer, Escape takes the step
// uncounted, and going back while asked goes back from the step shown.
void Test_Prediction::history_and_ticks_at_the_next_box_level() {
    Trainer off(Swapflow_Program(), Set_Of({3, 1, 2}));
    const std::vector<Seen> expected = Record(off, false);
    Trainer ticked(Swapflow_Program(), Set_Of({3, 1, 2}));
    ticked.control->Choose_Prediction_Level(Prediction_Level::Next_Box);
    QVERIFY(Do(ticked, QStringLiteral("ascending choose auto tick tick")));
    QCOMPARE(ticked.Steps(), 0);
    QCOMPARE(ticked.s().announcement, Next_Box_Question);
    ticked.control->Box_Click(1);
    QVERIFY(Do(ticked, QStringLiteral("tick")));
    ticked.control->Escape_Key();
    QCOMPARE(ticked.Steps(), 2);
    QCOMPARE(ticked.Status(), QString());
    QCOMPARE(ticked.Prediction_Mode().Asked(), 1);
    // 自動 was pressed: the run's values and looks are the mode-off run's.
    QVERIFY(ticked.s().run == expected[2].shown.run);
    QVERIFY(ticked.s().boxes == expected[2].shown.boxes);

    Trainer t(Swapflow_Program(), Set_Of({3, 1, 2}));
    t.control->Choose_Prediction_Level(Prediction_Level::Next_Box);
    QVERIFY(Do(t, QStringLiteral("ascending choose next")));
    t.control->Box_Click(1);
    t.control->cmdNext_Click();
    t.control->Escape_Key();
    t.control->cmdNext_Click();
    QVERIFY(t.Prediction_Mode().Asking());
    t.control->Back_One();
    QVERIFY(!t.Prediction_Mode().Asking());
    QCOMPARE(t.Status(), QString());
    QCOMPARE(Difference(See(t.s()), expected[1], false), QString());
    // Step 2 was skipped, not answered: it is asked again; step 1 is not.
    t.control->To_Start();
    t.control->cmdNext_Click();
    QCOMPARE(t.Steps(), 1);
    QVERIFY(!t.Prediction_Mode().Asking());
    t.control->cmdNext_Click();
    QCOMPARE(t.Steps(), 1);
    QVERIFY(t.Prediction_Mode().Asking());
    // The run's last question is the End box; its answer shows the
    // finished line with the score.
    t.control->To_End();
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 1/1 正解"));
    t.control->Back_One();
    t.control->cmdNext_Click();
    QCOMPARE(t.Status(), Next_Box_Question);
    t.control->Box_Click(12);
    QCOMPARE(t.Status(), QStringLiteral("ソートは終了しました！ 予想 2/2 正解"));
}

void Test_Prediction::the_level_texts_in_english() {
    Trainer t(Swapflow_Program(), Set_Of({3, 1, 2}));
    t.control->Set_Language(Language::English);
    t.control->Choose_Prediction_Level(Prediction_Level::Next_Box);
    QVERIFY(Do(t, QStringLiteral("ascending choose")));
    t.control->cmdNext_Click();
    QCOMPARE(
        t.Status(),
        QStringLiteral("Predict: click the box that runs next (Esc goes on without an answer)"));
    t.control->Box_Click(2);
    QCOMPARE(t.Status(), QStringLiteral("Not this time! The answer is “fg ← 0”. Predictions 0/1"));
    t.control->Choose_Prediction_Level(Prediction_Level::Value);
    t.control->cmdNext_Click();
    t.control->Type_Answer(QStringLiteral("7"));
    QCOMPARE(t.Status(),
             QStringLiteral(
                 "Predict: what value does “i ← 1” put into i? (type a number, then Enter) 7"));
    t.control->Set_Language(Language::Japanese);
    QCOMPARE(t.Status(), Value_Question(t, 2, QStringLiteral("i")) + QStringLiteral(" 7"));
    t.control->Set_Language(Language::English);
    t.control->Enter_Answer();
    QCOMPARE(t.Status(), QStringLiteral("Not this time! The answer is 1. Predictions 0/1"));
}

QTEST_GUILESS_MAIN(Test_Prediction)
#include "test_prediction.moc"
