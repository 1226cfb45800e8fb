#include "command_menu.h"
#include "flowchart_model.h"
#include "run_observer.h"
#include "widgets.h"
#include "window_fixture.h"

#include <QAction>
#include <QShortcut>

#include <array>

namespace {

// The line that turns red when decision k (1..3) answers Yes.
using Yes_Lines = std::array<int, 3>;

const Data_Files Sets = {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"}};

bool Asking(const Window_Fixture& f) {
    return f.Label("Label4")->text().startsWith(QStringLiteral("予想："));
}

// Counts the key presses that reach a widget.
class Key_Recorder : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            ++presses;
        }
        return false;
    }
};

// What a view beside the window sees after each input: the step counter.
class Step_Watcher : public Run_Observer {
public:
    explicit Step_Watcher(Run_Control& control) : control_(control) {
        control_.Observers().Add(*this);
    }
    ~Step_Watcher() { control_.Observers().Remove(*this); }
    void Run_Changed(const Run_Control& control) override { seen = control.State().run.step_count; }
    std::int64_t seen = -1;

private:
    Run_Control& control_;
};

// Looks without the status line, which holds the question or the score.
QStringList Looks_Without_Status(const Trainer_State& s) {
    QStringList looks = Looks(s);
    for (QString& line : looks) {
        const qsizetype status = line.indexOf(QStringLiteral(" Label4 '"));
        if (line.startsWith(QStringLiteral("Label3 ")) && status >= 0) {
            line.truncate(status);
        }
    }
    return looks;
}

}  // namespace

class Test_Prediction_Window : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Window_Fixture> f_;

    static void Add_Programs() {
        QTest::addColumn<const Program*>("program");
        QTest::addColumn<Yes_Lines>("yes_lines");
        QTest::addColumn<int>("decisions");  // in a run of 3, 1, 2
        QTest::newRow("Swapflow") << &Swapflow_Program() << Yes_Lines{3, 6, 27} << 12;
        QTest::newRow("Pickflow") << &Pickflow_Program() << Yes_Lines{29, 19, 15} << 11;
    }
    Window_Fixture& Open() {
        QFETCH(const Program*, program);
        f_ = std::make_unique<Window_Fixture>(*program, Sets);
        [&] { QVERIFY(QTest::qWaitForWindowActive(f_->window.get())); }();
        return *f_;
    }
    // Switches the mode on as a user does and chooses the set; false when
    // either does not take.
    [[nodiscard]] bool Start(Window_Fixture& f) {
        // Ctrl+P switches on at the level chosen last, 判定 at every start.
        QAction* entry = f.window->Commands()->Action(Menu_Command::Predict_Decision);
        if (entry == nullptr || !entry->isCheckable() || entry->isChecked()) {
            return false;
        }
        QTest::keyClick(f.window.get(), Qt::Key_P, Qt::ControlModifier);
        if (!f.control->Prediction_Mode().On() || !entry->isChecked()) {
            return false;
        }
        static_cast<void>(f.Choose(QStringLiteral("t312.txt")));
        return f.Button("cmdNext")->isEnabled();
    }
    void Step_To_Question(Window_Fixture& f) {
        while (f.Button("cmdNext")->isEnabled() && !Asking(f)) {
            f.Click("cmdNext");
        }
    }
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void Choose_Level(Window_Fixture& f, Menu_Command level) {
        f.window->Commands()->Action(level)->trigger();
    }
    static bool Checked(const Window_Fixture& f, Menu_Command entry) {
        return f.window->Commands()->Action(entry)->isChecked();
    }

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    void cleanup() {
        f_.reset();
        Close_All_Windows();
    }

    // Ctrl+P, then 次のステップ and Y/N presses, answering Yes and No in
    // turn: every decision is asked, each answer is scored by the outcome
    // the flowchart then shows, and the finished line gives the score.
    void a_user_predicts_every_decision_data() { Add_Programs(); }
    void a_user_predicts_every_decision() {
        QFETCH(Yes_Lines, yes_lines);
        QFETCH(int, decisions);
        Window_Fixture& f = Open();
        QVERIFY(Start(f));
        int asked = 0;
        int right = 0;
        while (f.Button("cmdNext")->isEnabled()) {
            const QString step = f.Label("Label3")->text();
            f.Click("cmdNext");
            if (!Asking(f)) {
                continue;
            }
            // The press waits for the answer.
            f.Click("cmdNext");
            QCOMPARE(f.Label("Label3")->text().toInt(), step.toInt() + 1);
            const int lit = f.control->Prediction_Mode().Asked_Decision();
            QVERIFY(lit >= 1 && lit <= 3);
            const bool yes = asked % 2 == 0;
            Press(yes ? Qt::Key_Y : Qt::Key_N);
            ++asked;
            QVERIFY(!Asking(f));
            const bool outcome = f.window->Line_Colour(yes_lines[static_cast<size_t>(lit - 1)]) ==
                                 Screen(Colour::Red);
            right += yes == outcome ? 1 : 0;
            const QString score = QStringLiteral("予想 %1/%2").arg(right).arg(asked);
            QCOMPARE(f.Label("Label4")->text(),
                     yes == outcome
                         ? QStringLiteral("正解！ ") + score
                         : QStringLiteral("残念！ 正解は %1。 ")
                                   .arg(outcome ? QStringLiteral("Yes") : QStringLiteral("No")) +
                               score);
        }
        QCOMPARE(asked, decisions);
        QCOMPARE(f.Label("Label4")->text(),
                 QStringLiteral("ソートは終了しました！ 予想 %1/%2 正解").arg(right).arg(asked));
        QCOMPARE(f.Rows(), (QStringList{"     1", "     2", "     3"}));
    }

    // Ctrl+Left back over an answered decision and 次のステップ again shows
    // it whole without asking; the score stays.
    void going_back_does_not_ask_again() {
        f_ = std::make_unique<Window_Fixture>(Pickflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        Step_To_Question(f);
        Press(Qt::Key_N);
        QCOMPARE(f.Label("Label4")->text(), QStringLiteral("正解！ 予想 1/1"));
        f.Click("cmdNext");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("1"));
        f.Click("cmdNext");
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("2"));
        QVERIFY(!Asking(f));
        QCOMPARE(f.control->Prediction_Mode().Asked(), 1);
        QCOMPARE(f.control->Prediction_Mode().Right(), 1);
    }

    // While a question is open, Y, N and Escape answer it and reach neither
    // the control with the focus nor a shortcut of the window; otherwise they
    // reach both as before.
    void the_answer_keys_reach_no_control_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        for (const char* focus : {"cmdNext", "cmdPause", "cmdReset", "List2"}) {
            QTest::addRow("%s Y", focus) << focus << int(Qt::Key_Y);
            QTest::addRow("%s N", focus) << focus << int(Qt::Key_N);
            QTest::addRow("%s Escape", focus) << focus << int(Qt::Key_Escape);
        }
    }
    void the_answer_keys_reach_no_control() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        f_ = std::make_unique<Window_Fixture>(Swapflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        int shortcuts = 0;
        auto* shortcut = new QShortcut(QKeySequence(key), f.window.get());
        connect(shortcut, &QShortcut::activated, this, [&] { ++shortcuts; });
        Key_Recorder recorder;
        QWidget* control = f.Find(focus.toLatin1().constData());
        control->installEventFilter(&recorder);

        Step_To_Question(f);
        control->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), control);
        Press(static_cast<Qt::Key>(key));
        QVERIFY(!Asking(f));
        QCOMPARE(recorder.presses, 0);
        QCOMPARE(shortcuts, 0);
        QCOMPARE(f.control->Prediction_Mode().Asked(), key == Qt::Key_Escape ? 0 : 1);

        Press(static_cast<Qt::Key>(key));
        QCOMPARE(recorder.presses + shortcuts, 1);
        control->removeEventFilter(&recorder);
    }

    // A click on the asked decision's Yes or No marker answers; any other
    // marker, and any marker while nothing is asked, does nothing.
    void a_marker_click_answers_its_decision_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("status");
        // Swapflow's first question is decision 1 at step 3, answering Yes.
        QTest::newRow("its Yes marker") << "Label_Yes1" << true << "正解！ 予想 1/1";
        QTest::newRow("its No marker") << "Label_No1" << true << "残念！ 正解は Yes。 予想 0/1";
        QTest::newRow("another decision's marker") << "Label_Yes2" << false << "";
        QTest::newRow("another No marker") << "Label_No3" << false << "";
    }
    void a_marker_click_answers_its_decision() {
        QFETCH(QString, marker);
        QFETCH(bool, answers);
        QFETCH(QString, status);
        f_ = std::make_unique<Window_Fixture>(Swapflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        QLabel* label = f.Label(marker.toLatin1().constData());
        f.Click("cmdNext");
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(f.control->Prediction_Mode().Asked(), 0);

        Step_To_Question(f);
        const QString question = f.Label("Label4")->text();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(f.Label("Label4")->text(), answers ? status : question);
        QCOMPARE(f.control->Prediction_Mode().Asking(), !answers);
    }

    // Driven as a learner on 3, 1, 2: clicking the box the flowchart model
    // says runs next, or typing the value it says is assigned, and once a
    // wrong box. After every answer the window shows the model's box, rows
    // and value, and everything the mode-off run shows; a view beside it
    // never sees a step before its answer at the next box level.
    void a_learner_predicts_boxes_and_values_data() {
        QTest::addColumn<const Program*>("program");
        QTest::addColumn<bool>("values");  // else the next box
        QTest::addColumn<int>("wrong");    // the question answered wrongly, -1 none
        for (const Program* program : Programs) {
            const char* name = program->table.program_name;
            QTest::addRow("%s next box all right", name) << program << false << -1;
            QTest::addRow("%s next box one wrong", name) << program << false << 4;
            QTest::addRow("%s values all right", name) << program << true << -1;
        }
    }
    void a_learner_predicts_boxes_and_values() {
        QFETCH(const Program*, program);
        QFETCH(bool, values);
        QFETCH(int, wrong);
        f_ = std::make_unique<Window_Fixture>(*program, Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        Choose_Level(f, values ? Menu_Command::Predict_Value : Menu_Command::Predict_Next_Box);
        QVERIFY(Checked(f, values ? Menu_Command::Predict_Value : Menu_Command::Predict_Next_Box));
        Step_Watcher watcher(*f.control);
        Trainer off(*program, Sets);
        QVERIFY(Do(off, QStringLiteral("choose")));
        const std::vector<Model_Step> model = Model_Run(*program, {3, 1, 2}, false);
        int asked = 0;
        int right = 0;
        QString verdict;
        for (const Model_Step& m : model) {
            const std::int64_t step = f.Steps() + 1;
            f.Click("cmdNext");
            off.control->cmdNext_Click();
            if (!values) {
                QCOMPARE(f.Label("Label3")->text(), QString::number(step - 1));
                QCOMPARE(watcher.seen, step - 1);
                const bool answer_right = asked != wrong;
                const int box = answer_right ? m.box : (m.box + 1) % int(f.s().boxes.size());
                QTest::mouseClick(f.window->Box(box), Qt::LeftButton);
                ++asked;
                right += answer_right;
                verdict = answer_right ? QStringLiteral("正解！ 予想 %1/%2").arg(right).arg(asked)
                                       : QStringLiteral("残念！ 正解は「%1」。 予想 %2/%3")
                                             .arg(f.window->Box(m.box)->text())
                                             .arg(right)
                                             .arg(asked);
            } else if (Asking(f) && m.decision) {
                Press(m.yes ? Qt::Key_Y : Qt::Key_N);
                ++asked;
                ++right;
            } else if (Asking(f)) {
                QVERIFY(m.assigns);
                const QString value = QString::number(m.value);
                QTest::keyClicks(QApplication::focusWidget(), value);
                QVERIFY(f.Label("Label4")->text().endsWith(u' ' + value));
                Press(Qt::Key_Return);
                ++asked;
                ++right;
                QCOMPARE(f.Label("Label4")->text(),
                         QStringLiteral("正解！ 予想 %1/%2").arg(right).arg(asked));
            }
            QVERIFY(!Asking(f));
            QCOMPARE(f.Label("Label3")->text(), QString::number(step));
            QCOMPARE(watcher.seen, step);
            for (int k = 0; k < int(f.s().boxes.size()); ++k) {
                QCOMPARE(Back(f.window->Box(k)) == Screen(Colour::Green), k == m.box);
            }
            QStringList rows;
            for (const double value : m.d) {
                rows.append(QString::number(value));
            }
            QCOMPARE(f.Rows(), Padded(rows));
            QCOMPARE(Looks_Without_Status(f.s()), Looks_Without_Status(off.s()));
            if (!values && f.Button("cmdNext")->isEnabled()) {
                QCOMPARE(f.Label("Label4")->text(), verdict);
            }
        }
        QVERIFY(!f.Button("cmdNext")->isEnabled());
        QCOMPARE(asked, values ? [&] {
            int questions = 0;
            for (const Model_Step& m : model) {
                questions += m.decision || m.assigns;
            }
            return questions;
        }()
                               : static_cast<int>(model.size()));
        QCOMPARE(right, wrong < 0 ? asked : asked - 1);
        QCOMPARE(f.Label("Label4")->text(),
                 QStringLiteral("ソートは終了しました！ 予想 %1/%2 正解").arg(right).arg(asked));
    }

    // The arrow keys move a dotted frame over the boxes, a screen reader
    // hears each box's caption, and Return chooses the framed box; the keys
    // reach neither the focused control nor a shortcut.
    void the_keyboard_frame_chooses_a_box() {
        f_ = std::make_unique<Window_Fixture>(Swapflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        Choose_Level(f, Menu_Command::Predict_Next_Box);
        for (const int box : {1, 2}) {
            f.Click("cmdNext");
            QTest::mouseClick(f.window->Box(box), Qt::LeftButton);
        }
        f.Click("cmdNext");
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("2"));
        const auto framed = [&f] {
            QList<int> boxes;
            for (int k = 0; f.window->Box(k) != nullptr; ++k) {
                if (static_cast<Trainer_Label*>(f.window->Box(k))->Framed()) {
                    boxes.append(k);
                }
            }
            return boxes;
        };
        QCOMPARE(framed(), QList<int>{2});
        QWidget* list = f.List2();
        list->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), list);
        Key_Recorder recorder;
        list->installEventFilter(&recorder);
        Press(Qt::Key_Down);
        Press(Qt::Key_Right);
        Press(Qt::Key_Up);
        QCOMPARE(framed(), QList<int>{3});
        QCOMPARE(f.s().announcement, QStringLiteral("i < n ?"));
        QCOMPARE(f.Find("Announcer")->accessibleName(), QStringLiteral("i < n ?"));
        Press(Qt::Key_Return);
        list->removeEventFilter(&recorder);
        QCOMPARE(recorder.presses, 0);
        QCOMPARE(framed(), QList<int>{});
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("3"));
        QCOMPARE(f.Label("Label4")->text(), QStringLiteral("正解！ 予想 3/3"));
        // With no question open the arrows are the list's again.
        list->installEventFilter(&recorder);
        Press(Qt::Key_Down);
        list->removeEventFilter(&recorder);
        QCOMPARE(recorder.presses, 1);
    }

    // Digits, a sign and a point typed anywhere in the window follow the
    // question; Backspace takes one back and Escape goes on without an
    // answer. Other keys reach the focused control as always.
    void typing_a_value() {
        f_ = std::make_unique<Window_Fixture>(Pickflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        Choose_Level(f, Menu_Command::Predict_Value);
        f.Click("cmdNext");
        const QString question =
            QStringLiteral("予想：「i ← 1」で i に入る値は？（数字を入力して Enter）");
        QCOMPARE(f.Label("Label4")->text(), question);
        f.Button("cmdNext")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.Button("cmdNext"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1.5x"));
        QCOMPARE(f.Label("Label4")->text(), question + QStringLiteral(" -1.5"));
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Backspace);
        QCOMPARE(f.Label("Label4")->text(), question + QStringLiteral(" -1"));
        // Space is no answer: it still presses the focused button, which
        // waits for the answer.
        Press(Qt::Key_Space);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("1"));
        Press(Qt::Key_Escape);
        QVERIFY(!Asking(f));
        QCOMPARE(f.Label("Label4")->text(), QString());
        QCOMPARE(f.Label("Label_i_v")->text(), QStringLiteral("1"));
        QCOMPARE(f.control->Prediction_Mode().Asked(), 0);
        // Outside a question a digit presses nothing and types nothing.
        Press(Qt::Key_1);
        QCOMPARE(f.Label("Label4")->text(), QString());
    }

    // Ctrl+P switches on at the level chosen last and off again; the
    // submenu's entries are checked one at a time.
    void ctrl_p_keeps_the_level_chosen_last() {
        f_ = std::make_unique<Window_Fixture>(Swapflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Checked(f, Menu_Command::Predict_Off));
        QVERIFY(Start(f));
        QVERIFY(!Checked(f, Menu_Command::Predict_Off));
        Choose_Level(f, Menu_Command::Predict_Next_Box);
        QVERIFY(Checked(f, Menu_Command::Predict_Next_Box));
        QVERIFY(!Checked(f, Menu_Command::Predict_Decision));
        QTest::keyClick(f.window.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Checked(f, Menu_Command::Predict_Off));
        QVERIFY(!f.control->Prediction_Mode().On());
        QTest::keyClick(f.window.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(Checked(f, Menu_Command::Predict_Next_Box));
        f.Click("cmdNext");
        QVERIFY(Asking(f));
        Choose_Level(f, Menu_Command::Predict_Off);
        QVERIFY(!Asking(f));
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    }

    // Ctrl+Left while the next box is asked goes one step back from the
    // step shown; 次のステップ then asks again.
    void back_during_a_next_box_question() {
        f_ = std::make_unique<Window_Fixture>(Pickflow_Program(), Sets);
        Window_Fixture& f = *f_;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(Start(f));
        Choose_Level(f, Menu_Command::Predict_Next_Box);
        f.Click("cmdNext");
        QTest::mouseClick(f.window->Box(1), Qt::LeftButton);
        f.Click("cmdNext");
        QTest::mouseClick(f.window->Box(2), Qt::LeftButton);
        f.Click("cmdNext");
        QVERIFY(Asking(f));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ControlModifier);
        QVERIFY(!Asking(f));
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("1"));
        QCOMPARE(Back(f.window->Box(1)), Screen(Colour::Green));
        QCOMPARE(f.control->Prediction_Mode().Asked(), 2);
        f.Click("cmdNext");
        QVERIFY(!Asking(f));
        f.Click("cmdNext");
        QVERIFY(Asking(f));
    }
};

QTEST_MAIN(Test_Prediction_Window)
#include "test_prediction_window.moc"
