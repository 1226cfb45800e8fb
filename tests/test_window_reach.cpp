/*
 * Drives the real window with keys, mouse clicks and accessibility actions, then compares what it
 * paints and what its accessibility tree says with the run's state and the program's table. A test
 * names its programs in a "program" column, and Open() builds a new Window_Fixture for the current
 * one. Stepping needs a chosen data set, so tests that run the sort call Choose first. The last
 * test builds the control and the window without the fixture, because it looks at what happens
 * before start-up.
 */
#include "window_fixture.h"

#include <QAccessible>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRadioButton>

namespace {

// Three values keep a run short, and their order 3, 1, 2 is neither ascending nor descending, so a
// sort has work to do in both directions.
const Data_Files Sets = {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"}};

// Reads the name as a screen reader gets it, through the accessibility interface and not from the
// widget's properties. A widget without an interface gives an empty text.
QString Name_Of(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

QString Description(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Description) : QString();
}

// Counts the times a widget is shown.
struct Show_Counter : QObject {
    // The filter sees events from here on, so shows before construction are not counted. The
    // counter does not own the widget, and Qt drops the filter when the counter is destroyed.
    explicit Show_Counter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++count;
        }
        // False passes the event on, so the widget handles being shown as usual.
        return false;
    }
    int count = 0;
};

}  // namespace

// What a keyboard user and a screen reader meet in either window.
class Test_Window_Reach : public QObject {
    Q_OBJECT

private:
    // Keeps the fixture alive after Open() returns, so the reference it gives stays valid until
    // the next Open(). The test object is destroyed before the application, and the last window
    // with it.
    std::unique_ptr<Window_Fixture> f_;

    // Adds one row for each entry of Programs, tagged with its name. The column type must be
    // exactly const Program*, as Open() fetches it by that type.
    static void Add_Programs() {
        QTest::addColumn<const Program*>("program");
        for (const Program* program : Programs) {
            QTest::newRow(program->table.program_name) << program;
        }
    }
    // Works only in a test whose data has a "program" column, since QFETCH reads the current row.
    // The new fixture is built before the assignment destroys the previous one.
    Window_Fixture& Open() {
        QFETCH(const Program*, program);
        f_ = std::make_unique<Window_Fixture>(*program, Sets);
        return *f_;
    }

private Q_SLOTS:
    // Return and the keypad's Enter press the focused button, as Space does.
    void return_and_enter_press_a_button_data() {
        QTest::addColumn<const Program*>("program");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Program* swap = &Swapflow_Program();
        const Program* pick = &Pickflow_Program();
        QTest::newRow("Swapflow Return") << swap << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // The keypad's Enter is a key of its own and arrives with the keypad modifier, so a
        // handler that accepts Return without modifiers would miss it.
        QTest::newRow("Swapflow keypad Enter")
            << swap << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Pickflow Return") << pick << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("Pickflow keypad Enter")
            << pick << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void return_and_enter_press_a_button() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Window_Fixture& f = Open();
        // Keyboard focus takes effect only in an active window, so this wait comes before setFocus
        // and the key clicks.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        QPushButton* next = f.Button("cmdNext");
        next->setFocus();
        QTest::keyClick(next, Qt::Key(key), modifiers);
        QTest::keyClick(next, Qt::Key(key), modifiers);
        // Label3 shows the step count: two presses make two steps, so a press that acted twice
        // would show here as well.
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("2"));
        QPushButton* reset = f.Button("cmdReset");
        reset->setFocus();
        QTest::keyClick(reset, Qt::Key(key), modifiers);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
        // Reset undoes the choice too: the prompt is back and the combo box can be used, which is
        // why the set is chosen again below.
        QCOMPARE(f.Label("Label4")->text(), Prompt);
        QVERIFY(f.Combo()->isEnabled());
        // A held key presses once, as a held Space does.
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        next->setFocus();
        // The last argument marks the press as an auto-repeat. keyClick would send a fresh press,
        // so the event is built and sent by hand, and the count must stay at 0.
        QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(next, &repeat);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    }

    // A click 2 px inside the right edge of either option selects it.
    void options_take_clicks_across_their_rectangle_data() { Add_Programs(); }
    void options_take_clicks_across_their_rectangle() {
        Window_Fixture& f = Open();
        auto* option1 = f.Find<QRadioButton>("Option1");
        auto* option2 = f.Find<QRadioButton>("Option2");
        QCOMPARE(option1->width(), 65);
        QCOMPARE(option2->width(), 73);
        // The point is in the widget's own coordinates. A radio button by default takes clicks
        // only in the area its style gives, which can end before the widget's right edge.
        const auto near_right = [](QWidget* w) { return QPoint(w->width() - 2, w->height() / 2); };
        // Option2 is clicked first, so that the click on Option1 afterwards has a descending order
        // to turn back.
        QTest::mouseClick(option2, Qt::LeftButton, {}, near_right(option2));
        QVERIFY(option2->isChecked());
        QCOMPARE(f.control->State().Descending(), true);
        QTest::mouseClick(option1, Qt::LeftButton, {}, near_right(option1));
        QVERIFY(option1->isChecked());
        QCOMPARE(f.control->State().Descending(), false);
    }

    // Frame1's outline runs along its top edge; a title-less group box
    // would leave it 4 px lower.
    void the_frame_outline_is_at_its_top_data() { Add_Programs(); }
    void the_frame_outline_is_at_its_top() {
        Window_Fixture& f = Open();
        QWidget* frame = f.Find("Frame1");
        const QImage image = frame->grab().toImage();
        const QColor back = Back(f.window.get());
        // Looks down the middle column for the first pixel that differs from the background. If
        // there is none, top stays -1 and the comparison with 0 fails.
        const int x = image.width() / 2;
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y) {
            if (QColor(image.pixel(x, y)) != back) {
                top = y;
            }
        }
        QCOMPARE(top, 0);
        // Row 4, where the outline would otherwise run, must look like the middle of the frame, so
        // the outline is not drawn a second time there.
        QVERIFY(QColor(image.pixel(x, 4)) == QColor(image.pixel(x, image.height() / 2)));
    }

    // Where two lines meet at a corner the whole 5 px square is painted.
    void corner_squares_are_filled_data() { Add_Programs(); }
    void corner_squares_are_filled() {
        QFETCH(const Program*, program);
        const Program_Table* table = &program->table;
        Window_Fixture& f = Open();
        // Line1 is the canvas: the lines of the whole table are looked up in its image, not just
        // one.
        QWidget* canvas = f.Find("Line1");
        const QImage image = canvas->grab().toImage();
        const QColor grey = Screen(Colour::Grey);
        int corners = 0;
        for (size_t k = 0; k < table->lines.size(); ++k) {
            // Both loops cover the whole table because the roles differ: a is the vertical line
            // and b the horizontal one. A corner is therefore found whichever of its lines comes
            // first.
            for (size_t m = 0; m < table->lines.size(); ++m) {
                const Line_Row& a = table->lines[k];
                const Line_Row& b = table->lines[m];
                if (!(a.x1 == a.x2 && b.y1 == b.y2)) {
                    continue;  // a vertical, b horizontal
                }
                for (const QPoint end : {QPoint(a.x1, a.y1), QPoint(a.x2, a.y2)}) {
                    // Only ends that coincide count as a corner; an end that touches the middle of
                    // another line is passed over. The comparison is in twips, before any rounding
                    // to pixels.
                    if (end != QPoint(b.x1, b.y1) && end != QPoint(b.x2, b.y2)) {
                        continue;
                    }
                    ++corners;
                    const QPoint centre(Twips_To_Pixels(end.x()), Twips_To_Pixels(end.y()));
                    // Offsets from -2 to 2 in both directions cover 5 by 5 pixels around the
                    // corner point. Two strokes that merely stop at that point would leave part of
                    // the square unpainted.
                    for (int dy = -2; dy <= 2; ++dy) {
                        for (int dx = -2; dx <= 2; ++dx) {
                            const QPoint at = centre + QPoint(dx, dy);
                            QVERIFY2(QColor(image.pixel(at)) == grey,
                                     qPrintable(QStringLiteral("lines %1 and %2 at %3,%4")
                                                    .arg(k)
                                                    .arg(m)
                                                    .arg(at.x())
                                                    .arg(at.y())));
                        }
                    }
                }
            }
        }
        // Without a lower limit the test would pass even if no pair of lines matched and no pixel
        // was looked at.
        QVERIFY(corners >= 12);
    }

    // In the middle of a run the accessibility tree says what the colours
    // say: the lit box, the written and compared fields, the blinking marker.
    void the_tree_says_what_the_colours_say_data() {
        QTest::addColumn<const Program*>("program");
        QTest::addColumn<int>("steps");
        // The index in table->boxes of the box that must be lit after the given number of steps.
        // An empty blinking text means that no marker blinks.
        QTest::addColumn<int>("lit_box");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("compared");
        QTest::addColumn<QString>("blinking");
        const Program* swap = &Swapflow_Program();
        const Program* pick = &Pickflow_Program();
        QTest::newRow("Swapflow a ← D(i)")
            << swap << 4 << 4 << QStringList{"Label_a_v"} << QStringList{} << "";
        // A decision marks several things at once: its own question field is written, both
        // operands are compared and the marker of its answer blinks.
        QTest::newRow("Swapflow a > b ?") << swap << 6 << 6 << QStringList{"Label_Q2_v"}
                                          << QStringList{"Label_a_v", "Label_b_v"} << "Label_Yes2";
        QTest::newRow("Pickflow j > n ?") << pick << 5 << 5 << QStringList{}
                                          << QStringList{"Label_n_v", "Label_j_v"} << "Label_No2";
        QTest::newRow("Pickflow D( j ) ← a")
            << pick << 8 << 8 << QStringList{"Label_Dj_v"} << QStringList{} << "";
    }
    void the_tree_says_what_the_colours_say() {
        QFETCH(const Program*, program);
        const Program_Table* table = &program->table;
        QFETCH(int, steps);
        QFETCH(int, lit_box);
        QFETCH(QStringList, written);
        QFETCH(QStringList, compared);
        QFETCH(QString, blinking);
        Window_Fixture& f = Open();
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        f.Next(steps);
        // Goes through all the boxes and not just the lit one, so a mark left behind by an earlier
        // step is found too. The value fields and markers below are treated the same way.
        for (int k = 0; k < static_cast<int>(table->boxes.size()); ++k) {
            QCOMPARE(Description(f.window->Box(k)),
                     k == lit_box ? QStringLiteral("実行中") : QString());
        }
        for (const Name field : table->value_fields) {
            QWidget* widget = f.window->Control(field);
            const QString name = widget->objectName();
            // A field described as written (代入) is not also described as compared (比較); a field in
            // neither list must have no description.
            const QString expected = written.contains(name)    ? QStringLiteral("代入")
                                     : compared.contains(name) ? QStringLiteral("比較")
                                                               : QString();
            QCOMPARE(Description(widget), expected);
        }
        // Three decisions with a Yes and a No marker each make six markers. Their names tell them
        // apart by number and answer, and only the blinking one has a description.
        for (int decision = 1; decision <= 3; ++decision) {
            for (const auto& [marker, answer] :
                 {std::pair{Yes_Marker(decision), "Yes"}, std::pair{No_Marker(decision), "No"}}) {
                QWidget* widget = f.window->Control(marker);
                QCOMPARE(Name_Of(widget), QStringLiteral("判定 %1 %2").arg(decision).arg(answer));
                QCOMPARE(Description(widget),
                         widget->objectName() == blinking ? QStringLiteral("点滅中") : QString());
            }
        }
        QCOMPARE(Name_Of(f.Label("Label3")), QStringLiteral("ステップ数 %1").arg(steps));
        QCOMPARE(Name_Of(f.Label("Label7")),
                 QStringLiteral("比較回数 %1").arg(f.control->State().run.compare_count));
        // The blink ends with the next step's head: nothing blinks then.
        if (!blinking.isEmpty()) {
            // The timer is stopped directly in the state, so the window has to be synced by hand
            // before the tree is read.
            f.control->State().timer3.Stop();
            f.window->Sync();
            QCOMPARE(Description(f.Find(qPrintable(blinking))), QString());
        }
    }

    // Every step, choice and reset is spoken: the window shows its words as
    // a notification, anew each time, even when the words repeat (Orca
    // speaks a notification as it appears; tools/orca-check.sh hears it).
    void each_step_is_announced_data() { Add_Programs(); }
    void each_step_is_announced() {
        Window_Fixture& f = Open();
        QWidget* announcer = f.Find("Announcer");
        QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(notice->role(), QAccessible::Notification);
        // Made before the set is chosen, so that the announcement of the choice counts as the
        // first show.
        Show_Counter shows(announcer);
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("t312.txt、n は 3"));
        QCOMPARE(shows.count, 1);
        QPushButton* next = f.Button("cmdNext");
        next->setFocus();
        QStringList said;
        // The button is disabled when the sort is over, which ends the loop without a fixed number
        // of steps.
        while (next->isEnabled()) {
            QTest::keyClick(next, Qt::Key_Space);
            said.append(notice->text(QAccessible::Name));
            // The tree must speak the state's own announcement of this step, not that of the step
            // before.
            QCOMPARE(said.back(), f.control->State().announcement);
        }
        QCOMPARE(said.size(), f.control->State().run.step_count);
        // One show for the choice and one for each step. A window that skipped the show when the
        // words had not changed would fall short.
        QCOMPARE(shows.count, 1 + said.size());
        // Makes sure that the run really repeats some words: those of the third step must occur
        // more than once in the list.
        QVERIFY(said.count(said.at(2)) > 1);  // a decision's words come again
        QCOMPARE(said.back(), QStringLiteral("End、ソートは終了しました！"));
        // The status line is a status bar.
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(f.Label("Label4"));
        QCOMPARE(status->role(), QAccessible::StatusBar);
        QCOMPARE(status->text(QAccessible::Name), QStringLiteral("ソートは終了しました！"));
        f.Click("cmdReset");
        QCOMPARE(notice->text(QAccessible::Name), Prompt);
        QCOMPARE(status->text(QAccessible::Name), Prompt);
        // The notification sits outside the client area and paints nothing.
        QVERIFY(!f.window->rect().intersects(announcer->geometry()));
    }

    // Combo1 keeps its name; its value is the chosen set.
    void the_combo_box_keeps_its_name_data() { Add_Programs(); }
    void the_combo_box_keeps_its_name() {
        Window_Fixture& f = Open();
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(f.Combo());
        QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("データの選択"));
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("データの選択"));
        QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("t312.txt"));
    }

    // What lies outside the client area is not showing, yet its buttons can
    // be pressed; the canvas is nothing a reader stops at; the window is a
    // frame with its caption.
    void outside_controls_window_and_canvas_data() { Add_Programs(); }
    void outside_controls_window_and_canvas() {
        QFETCH(const Program*, program);
        const Program_Table* table = &program->table;
        Window_Fixture& f = Open();
        // The client area comes from the table, converted from twips to pixels, so the expectation
        // does not depend on the window under test.
        const QRect client(0, 0, Twips_To_Pixels(table->client_width),
                           Twips_To_Pixels(table->client_height));
        for (const Control_Row& row : table->controls) {
            QWidget* widget = f.window->Control(row.name);
            // A control can sit inside another widget, where its own position is relative to that
            // parent, so its corner is mapped to the window first.
            const QRect place(widget->mapTo(f.window.get(), QPoint(0, 0)), widget->size());
            // Outside, not hidden: the code reads and writes them like any control.
            QVERIFY2(!widget->isHidden(), row.object_name);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(face != nullptr, row.object_name);
            // Checked in both directions: a control that overlaps the client area even partly must
            // not be reported as offscreen, and one wholly outside it must be.
            QVERIFY2(face->state().offscreen == !client.intersects(place), row.object_name);
        }
        QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        QAccessibleInterface* command1 =
            QAccessible::queryAccessibleInterface(f.Button("Command1"));
        QCOMPARE(command1->role(), QAccessible::Button);
        QVERIFY(command1->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Presses the button as assistive software does, through its action and without a mouse
        // position. The rows 3, 1, 2 then stand in descending order, each six characters wide.
        command1->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.Rows(), (QStringList{"     3", "     2", "     1"}));  // largest first

        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(f.Find("Line1"));
        // The canvas is painted on the screen but marked invisible in the tree, so that readers
        // pass over it.
        QVERIFY(canvas->state().invisible);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(f.window.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString::fromUtf8(table->window_caption));
    }

    // Start-up is run control's, so a window built on a control that has not
    // started shows the table's own look and leaves the data folder alone.
    void building_a_view_writes_nothing_data() { Add_Programs(); }
    void building_a_view_writes_nothing() {
        QFETCH(const Program*, program);
        QTemporaryDir dir;
        // The folder is named but not created, so if it exists later, something in this test has
        // made it.
        const QString data = dir.path() + QStringLiteral("/Data");
        // Run_Control is given the stepper by reference, so the stepper is declared first and
        // destroyed last.
        const std::unique_ptr<Stepper> stepper = program->make_stepper();
        Run_Control control(program->table, *stepper, Data_Folder(data));
        {
            // The inner block destroys the window before the folder is checked, so writing while
            // closing would be noticed too, and the window never outlives its control.
            Trainer_Window window(control);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Before start-up the label still shows the table's text, which is its own name; the
            // prompt comes later from run control.
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                     QStringLiteral("Label4"));
        }
        QVERIFY(!QFileInfo::exists(data));
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(Test_Window_Reach)
#include "test_window_reach.moc"
