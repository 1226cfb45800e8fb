/*
 * Checks that run observers are told the expected number of times whatever input changes the run.
 * A table row names a route and the number of tellings it should cause; the test brings a fresh
 * window into the state that route needs, zeroes two counting observers, performs the input and
 * compares the counts. Inside the callback the observers copy two labels and the matching captions
 * of the state, which shows whether the window was already up to date when they were told. A
 * second test removes observers from within the callback itself.
 */
#include "command_menu.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A view beside the window: counts how often it is told and notes what the
// window showed at that moment.
struct Counting_View : Run_Observer {
    // Must be set before the view is added to the observers, since Run_Changed reads the labels
    // through it without a check.
    const Window_Fixture* f = nullptr;
    int told = 0;
    QStringList on_screen;  // Label3 and Label4 as the window showed them
    QStringList in_state;   // and as the state holds them

    void Run_Changed(const Run_Control& control) override {
        ++told;
        on_screen = {f->Label("Label3")->text(), f->Label("Label4")->text()};
        const Trainer_State& s = control.State();
        in_state = {s[Name::Label3].caption, s[Name::Label4].caption};
    }
};

// Answers the next modal dialog that opens; waits no longer than the window
// lives.
void When_Dialog(QWidget* window, const std::function<void(QWidget*)>& answer) {
    // Call this before the input that opens the dialog. A modal dialog can hold that input's call
    // until it closes, and the timer then ticks inside the dialog's own event loop.
    auto* poll = new QTimer(window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, so that events handled during the answer cannot
            // bring a second tick and a second answer. deleteLater keeps the timer, and the lambda
            // connected to it, alive until this call has returned.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

// The focused control of the window, with the window active again (the
// offscreen platform does not give it back when a dialog closes).
QWidget* Focused(const Window_Fixture& f) {
    if (!f.window->isActiveWindow()) {
        f.window->activateWindow();
        if (!QTest::qWaitForWindowActive(f.window.get())) {
            qFatal("the window does not become active");
        }
    }
    QWidget* focus = QApplication::focusWidget();
    // With no focused control the window itself receives the key, so callers need no null check.
    return focus != nullptr ? focus : f.window.get();
}

// Steps until prediction mode asks; false when it never does.
bool Step_To_Question(const Window_Fixture& f) {
    // The bound of 20 steps turns a mode that does not ask into a failed check at the caller
    // instead of an endless loop.
    for (int k = 0; k < 20 && !f.control->Prediction_Mode().Asking(); ++k) {
        f.Click("cmdNext");
    }
    return f.control->Prediction_Mode().Asking();
}

// The second switch of the test performs the input of each route; the first lists those that need
// the run brought somewhere beforehand. A new route needs a case in the second switch and a row in
// the data table, or it is not exercised.
enum class Route {
    Next_Button,
    Other_Order,
    Reset_Button,
    Set_Chosen,
    Set_Name_Typed,
    Instant_Sort_1,
    Instant_Sort_2,
    Auto_Tick,
    Blink_Tick,
    Answer_Key,
    Marker_Click,
    Escape_Key,
    Back_Key,
    To_End_Key,
    Language_Entry,
    Disabled_Entry,
    Go_To_Dialog,
};

}  // namespace

// Lets QTest carry a Route in a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Route)

class Test_Observers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    // QTest runs this after each data row, also when a failed check has left the test function
    // early, so no window is carried into the next row.
    void cleanup() { Close_All_Windows(); }
    void every_route_tells_each_view_once_data();
    void every_route_tells_each_view_once();
    void a_view_may_leave_while_told();
};

void Test_Observers::every_route_tells_each_view_once_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("inputs");
    QTest::newRow("次のステップ") << Route::Next_Button << 1;
    QTest::newRow("降順") << Route::Other_Order << 1;
    QTest::newRow("リセット") << Route::Reset_Button << 1;
    QTest::newRow("a set chosen in Combo1") << Route::Set_Chosen << 1;
    QTest::newRow("a letter typed into Combo1") << Route::Set_Name_Typed << 1;
    QTest::newRow("Command1") << Route::Instant_Sort_1 << 1;
    QTest::newRow("Command2") << Route::Instant_Sort_2 << 1;
    QTest::newRow("Timer1 tick") << Route::Auto_Tick << 1;
    QTest::newRow("Timer3 tick") << Route::Blink_Tick << 1;
    QTest::newRow("Y answers") << Route::Answer_Key << 1;
    QTest::newRow("a click on the asked marker") << Route::Marker_Click << 1;
    QTest::newRow("Escape") << Route::Escape_Key << 1;
    QTest::newRow("Ctrl+Left") << Route::Back_Key << 1;
    QTest::newRow("Ctrl+End, a long jump") << Route::To_End_Key << 1;
    QTest::newRow("English") << Route::Language_Entry << 1;
    // A refused command is still one input: the run stays where it is, yet one telling is
    // expected.
    QTest::newRow("a disabled entry") << Route::Disabled_Entry << 1;
    // The command pauses before its dialog asks; the answer is the jump.
    QTest::newRow("ステップへ移動… and its answer") << Route::Go_To_Dialog << 2;
}

// Every input reaches the run through the window's one dispatch: a view is
// told once per input, and by then the window shows what the input did.
void Test_Observers::every_route_tells_each_view_once() {
    QFETCH(Route, route);
    QFETCH(int, inputs);
    const std::unique_ptr<Window_Fixture> made = Make_Window(QStringLiteral("Swapflow"));
    const Window_Fixture& f = *made;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    Counting_View first;
    Counting_View second;
    first.f = second.f = &f;
    f.control->Observers().Add(first);
    f.control->Observers().Add(second);

    // For the two Combo1 routes the choice of a set is itself the input under test, so they start
    // with no set loaded.
    if (route != Route::Set_Chosen && route != Route::Set_Name_Typed) {
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    }
    switch (route) {
        case Route::Reset_Button:
        case Route::Back_Key:
        case Route::Instant_Sort_1:
        case Route::Instant_Sort_2:
            // Four steps give these routes a run that is under way. Back_Key then goes from step 4
            // to step 3, the text Label3 is compared with below.
            f.Next(4);
            break;
        case Route::Auto_Tick:
            f.Click("cmdAuto");
            break;
        case Route::Blink_Tick:
            // Steps until Timer3 runs, ten at most. The check after the loop stops the row if it
            // does not, since a tick of an idle timer would test nothing.
            for (int k = 0; k < 10 && !f.Timer("Timer3")->isActive(); ++k) {
                f.Next(1);
            }
            QVERIFY(f.Timer("Timer3")->isActive());
            break;
        case Route::Answer_Key:
        case Route::Marker_Click:
        case Route::Escape_Key:
            f.window->Commands()->Trigger(Menu_Command::Prediction_Mode);
            QVERIFY(Step_To_Question(f));
            break;
        default:
            break;
    }
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    // The preparation above went through the same dispatch and was counted too, so the counts
    // start from zero just before the input.
    first.told = second.told = 0;

    switch (route) {
        case Route::Next_Button:
            f.Click("cmdNext");
            break;
        case Route::Other_Order:
            QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
            QVERIFY(f.control->State().Descending());
            break;
        case Route::Reset_Button:
            f.Click("cmdReset");
            break;
        case Route::Set_Chosen:
            QVERIFY(f.Choose(QStringLiteral("t312.txt")));
            break;
        case Route::Set_Name_Typed:
            QTest::keyClick(f.Combo()->lineEdit(), Qt::Key_T);
            break;
        case Route::Instant_Sort_1:
            f.Button("Command1")->click();
            break;
        case Route::Instant_Sort_2:
            f.Button("Command2")->click();
            break;
        case Route::Auto_Tick:
            // Emits the timer's signal by name, so the tick comes at once without waiting for the
            // interval.
            QVERIFY(QMetaObject::invokeMethod(f.Timer("Timer1"), "timeout"));
            break;
        case Route::Blink_Tick:
            QVERIFY(QMetaObject::invokeMethod(f.Timer("Timer3"), "timeout"));
            break;
        case Route::Answer_Key:
            QTest::keyClick(Focused(f), Qt::Key_Y);
            break;
        case Route::Marker_Click: {
            // Read before the click, because the number of the open question selects the marker to
            // click and the click answers that question.
            const int asked = f.control->Prediction_Mode().Asked_Decision();
            QTest::mouseClick(f.window->Control(Yes_Marker(asked)), Qt::LeftButton);
            break;
        }
        case Route::Escape_Key:
            QTest::keyClick(Focused(f), Qt::Key_Escape);
            break;
        case Route::Back_Key:
            QTest::keyClick(Focused(f), Qt::Key_Left, Qt::ControlModifier);
            QCOMPARE(f.Label("Label3")->text(), QStringLiteral("3"));
            break;
        case Route::To_End_Key:
            QTest::keyClick(Focused(f), Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(f.Label("Label4")->text(), Finished);
            break;
        case Route::Language_Entry:
            f.window->Commands()->Trigger(Menu_Command::English);
            QCOMPARE(f.control->Current_Language(), Language::English);
            break;
        case Route::Disabled_Entry:
            QVERIFY(!Menu_Command_Enabled(*f.control, Menu_Command::Back_One));
            f.window->Commands()->Trigger(Menu_Command::Back_One);
            break;
        case Route::Go_To_Dialog:
            When_Dialog(f.window.get(), [](QWidget* dialog) {
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Go_To_Step"));
                // Selecting the text makes the typed 5 replace what the field holds instead of
                // being added to it.
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("5"));
                QTest::keyClick(field, Qt::Key_Return);
            });
            QTest::keyClick(Focused(f), Qt::Key_G, Qt::ControlModifier);
            QCOMPARE(f.Label("Label3")->text(), QStringLiteral("5"));
            break;
    }

    QCOMPARE(first.told, inputs);
    QCOMPARE(second.told, inputs);
    // Both lists were copied during the last telling, so a label refreshed only after the
    // observers were told would differ here.
    QCOMPARE(first.on_screen, first.in_state);
    f.control->Observers().Remove(first);
    f.control->Observers().Remove(second);
}

// A view that closes while it is told leaves the others their turn.
void Test_Observers::a_view_may_leave_while_told() {
    const std::unique_ptr<Window_Fixture> made = Make_Window(QStringLiteral("Pickflow"));
    const Window_Fixture& f = *made;
    struct Leaving_View : Run_Observer {
        Run_Observers* observers = nullptr;
        Run_Observer* also = nullptr;
        int told = 0;
        void Run_Changed(const Run_Control&) override {
            ++told;
            observers->Remove(*this);
            if (also != nullptr) {
                observers->Remove(*also);
            }
        }
    };
    Counting_View after;
    Counting_View gone;
    after.f = gone.f = &f;
    Leaving_View leaving;
    leaving.observers = &f.control->Observers();
    leaving.also = &gone;
    f.control->Observers().Add(leaving);
    f.control->Observers().Add(after);
    // The order of adding matters. The leaving view comes first, so its removals happen while the
    // other two are still waiting for their turn.
    f.control->Observers().Add(gone);

    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Click("cmdNext");
    // Choosing the set tells the leaving view, which removes itself and gone; after is still
    // reached in that round. The click tells after alone, which gives 1, 2 and 0.
    QCOMPARE(leaving.told, 1);
    QCOMPARE(after.told, 2);
    QCOMPARE(gone.told, 0);
    f.control->Observers().Remove(after);
}

// Makes a QApplication, which the widgets and the focus handling here need.
QTEST_MAIN(Test_Observers)
#include "test_observers.moc"
