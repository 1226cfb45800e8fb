#include "command_menu.h"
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
        QAction* entry = f.window->Commands()->Action(Menu_Command::Prediction_Mode);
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
};

QTEST_MAIN(Test_Prediction_Window)
#include "test_prediction_window.moc"
