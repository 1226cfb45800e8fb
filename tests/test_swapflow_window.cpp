#include "bubble_stepper.h"
#include "bubble_table.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QThread>
#include <QWheelEvent>

namespace {

// Swapflow's window over a fresh data folder holding these sets.
struct Fixture : Window_Fixture {
    Fixture()
        : Window_Fixture(Bubble_Table(), std::make_unique<Bubble_Stepper>(),
                         {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"},
                          {QStringLiteral("t_digits.txt"), "7\r\n-7\r\n42\r\n12345\r\n300\r\n"}}) {}
};

}  // namespace

class Test_Swapflow_Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void start_up_shows_the_no_data_phase();
    void boxes_are_found_by_index_and_by_name();
    void every_caption_has_its_face_and_glyphs();
    void choosing_a_set_in_the_list_loads_it();
    void typing_a_name_loads_nothing();
    void arrow_keys_choose_a_set();
    void rows_line_up_in_the_fixed_face();
    void every_row_shows_its_last_digit();
    void screen_readers_hear_names_and_values();
    void a_long_value_fits_its_field();
    void worked_trace_data();
    void worked_trace();
    void descending_order_from_the_option();
    void the_order_locks_at_the_first_step();
    void auto_steps_pauses_and_continues();
    void pause_before_auto_runs_no_timer();
    void a_decision_restarts_the_marker_countdown();
    void reset_returns_to_no_data_data();
    void reset_returns_to_no_data();
    void status_blink_keeps_the_border();
    void list2_clicks_toggle_rows();
    void tab_order();
    void reset_data_by_keyboard();
    void the_window_cannot_be_resized();

private:
    std::unique_ptr<Fixture> f_;
    Fixture& Open() {
        f_ = std::make_unique<Fixture>();
        return *f_;
    }
};

void Test_Swapflow_Window::initTestCase() {
    Use_Standard_Look();
}

void Test_Swapflow_Window::cleanup() {
    f_.reset();
    Close_All_Windows();
}

void Test_Swapflow_Window::start_up_shows_the_no_data_phase() {
    Fixture& f = Open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("バブルソート"));
    QCOMPARE(f.window->size(), QSize(887, 701));
    QCOMPARE(f.window->Box(6)->text(), QStringLiteral("a > b ?"));
    QLabel* status = f.Label("Label4");
    QCOMPARE(status->text(), Prompt);
    QCOMPARE(status->geometry(), QRect(0, 672, 887, 25));
    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("0"));
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    for (const Name field : Bubble_Table().value_fields) {
        const QWidget* label = f.window->Control(field);
        QCOMPARE(static_cast<const QLabel*>(label)->text(), QStringLiteral("-"));
        QCOMPARE(Back(label), Screen(Colour::White));
    }
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    for (int box = 1; box <= 12; ++box) {
        QCOMPARE(Back(f.window->Box(box)), Screen(Colour::White));
    }
    for (int line = 0; line <= 27; ++line) {
        QCOMPARE(f.window->Line_Colour(line), Screen(Colour::Grey));
    }
    QCOMPARE(Back(f.Label("Label_Yes2")), Button_Face());
    QCOMPARE(Back(f.Label("Label4")), QColor(255, 224, 192));
    QVERIFY(!f.Button("cmdNext")->isEnabled());
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QVERIFY(!f.Button("cmdPause")->isEnabled());
    QVERIFY(f.Button("cmdReset")->isEnabled());
    QVERIFY(f.Button("cmdOpen_Folder")->isEnabled());
    QVERIFY(!f.Find("List1")->isEnabled());
    QVERIFY(f.Find<QRadioButton>("Option1")->isChecked());
    QVERIFY(!f.Find<QRadioButton>("Option2")->isChecked());
    QComboBox* combo = f.Combo();
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("t312.txt"));
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.Timer("Timer2")->isActive());
    QCOMPARE(f.Timer("Timer2")->interval(), 600);
    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(!f.Timer("Timer3")->isActive());
}

void Test_Swapflow_Window::boxes_are_found_by_index_and_by_name() {
    Fixture& f = Open();
    const QList<QLabel*> boxes = f.window->findChildren<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(boxes.size(), 13);
    for (QLabel* box : boxes) {
        QCOMPARE(f.window->Box(box->property("index").toInt()), box);
    }
    QCOMPARE(f.window->Box(13), nullptr);
    QCOMPARE(f.window->Box(11)->text(), QStringLiteral("fg = 0 ? "));

    // Lines 15 and 23 start inside boxes 3 and 6: the boxes hide those ends,
    // the lines show beside them.
    const QImage image = f.window->grab().toImage();
    QCOMPARE(image.pixelColor(438, 184), Screen(Colour::White));
    QCOMPARE(image.pixelColor(460, 184), Screen(Colour::Grey));
    QCOMPARE(image.pixelColor(436, 296), Screen(Colour::White));
    QCOMPARE(image.pixelColor(460, 296), Screen(Colour::Grey));
}

void Test_Swapflow_Window::every_caption_has_its_face_and_glyphs() {
    Fixture& f = Open();
    QList<QWidget*> widgets;
    for (QLabel* label : f.window->findChildren<QLabel*>()) {
        widgets.append(label);
    }
    for (QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
        widgets.append(button);
    }
    for (QWidget* widget : widgets) {
        const QString text = qobject_cast<QLabel*>(widget) != nullptr
                                 ? static_cast<QLabel*>(widget)->text()
                                 : static_cast<QAbstractButton*>(widget)->text();
        // The face drawn is one the font names, not a system fallback.
        QVERIFY2(widget->font().families().contains(QFontInfo(widget->font()).family()),
                 qPrintable(widget->objectName() + QStringLiteral(": ") +
                            QFontInfo(widget->font()).family()));
        const QFontMetrics metrics(widget->font());
        for (const char32_t c : text.toUcs4()) {
            QVERIFY2(c == U' ' || metrics.inFontUcs4(c),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + text));
        }
    }
}

void Test_Swapflow_Window::choosing_a_set_in_the_list_loads_it() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QCOMPARE(f.Rows(), (QStringList{"     3", "     1", "     2"}));
    QCOMPARE(f.Find<QAbstractItemView>("List1")->model()->rowCount(), 3);
    QComboBox* combo = f.Combo();
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->currentText(), QStringLiteral("t312.txt"));
    QVERIFY(!f.Button("cmdReset_Data")->isEnabled());
    QVERIFY(!f.Button("cmdOpen_Folder")->isEnabled());
    QVERIFY(f.Button("cmdNext")->isEnabled());
    QVERIFY(f.Button("cmdAuto")->isEnabled());
    QVERIFY(f.Button("cmdPause")->isEnabled());
    QCOMPARE(f.Label("Label_n_v")->text(), QStringLiteral("3"));
    QCOMPARE(Back(f.Label("Label_n_v")), Screen(Colour::Light_Blue));
    QCOMPARE(Text(f.Label("Label_n")), Screen(Colour::Red));
    QCOMPARE(f.window->Line_Colour(0), Screen(Colour::Red));
    QCOMPARE(f.Label("Label4")->text(), QString());
    QVERIFY(!f.Timer("Timer2")->isActive());
}

void Test_Swapflow_Window::typing_a_name_loads_nothing() {
    Fixture& f = Open();
    QComboBox* combo = f.Combo();
    // Keys go where a keyboard sends them: to the combo box, which hands
    // them to its text part; and straight to the text part as well.
    for (QWidget* target :
         {static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->lineEdit())}) {
        combo->clearEditText();
        QTest::keyClicks(target, QStringLiteral("t312.txt"));
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        QCOMPARE(combo->currentText(), QStringLiteral("t312.txt"));
        QCOMPARE(combo->count(), 2);
        QVERIFY(f.Rows().isEmpty());
        QVERIFY(!f.Button("cmdNext")->isEnabled());
        QCOMPARE(f.Label("Label4")->text(), Prompt);
    }
    // A wheel turn over the closed box chooses nothing either.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QVERIFY(f.Rows().isEmpty());
    // Reset empties what was typed.
    QTest::mouseClick(f.Button("cmdReset"), Qt::LeftButton);
    QCOMPARE(combo->currentText(), QString());
}

void Test_Swapflow_Window::arrow_keys_choose_a_set() {
    Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.Combo()->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Down);
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("t312.txt"));
    QCOMPARE(f.Rows().size(), 3);
    QVERIFY(f.Button("cmdNext")->isEnabled());
}

void Test_Swapflow_Window::rows_line_up_in_the_fixed_face() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    const QStringList rows = f.Rows();
    QCOMPARE(rows, (QStringList{"     7", "    -7", "    42", " 12345", "   300"}));
    const QFontMetrics metrics(f.List2()->font());
    for (const QString& row : rows) {
        QCOMPARE(metrics.horizontalAdvance(row), metrics.horizontalAdvance(rows.front()));
    }
    QCOMPARE(metrics.horizontalAdvance(u' '), metrics.horizontalAdvance(u'0'));
    QVERIFY(f.List2()->font().families().contains(QFontInfo(f.List2()->font()).family()));
}

void Test_Swapflow_Window::every_row_shows_its_last_digit() {
    Fixture& f = Open();
    // Enough rows for a scroll bar, which narrows the list's view.
    QStringList rows{"     7", "123456", "   2.5", "1234567", "1.79769313486232E+308"};
    while (rows.size() < 40) {
        rows.append(QStringLiteral("     1"));
    }
    f.control->State().list2.Set_Rows(rows);
    auto* view = qobject_cast<QAbstractItemView*>(f.List2());
    QVERIFY(view != nullptr);
    QTRY_VERIFY(static_cast<QTableView*>(view)->verticalScrollBar()->isVisible());
    QCOMPARE(static_cast<QTableView*>(view)->columnWidth(0), view->viewport()->width());

    // The rightmost dark pixel of each row's text stands in one column, at
    // the right edge of the view: no row is cut, however long.
    const QImage image = view->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    int edge = -1;
    for (int row = 0; row < 5; ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        int rightmost = -1;
        for (int x = int(cell.right() * ratio); x >= int(cell.left() * ratio) && rightmost < 0;
             --x) {
            for (int y = int(cell.top() * ratio); y <= int(cell.bottom() * ratio); ++y) {
                if (qGray(image.pixel(x, y)) < 96) {
                    rightmost = x;
                    break;
                }
            }
        }
        QVERIFY2(rightmost >= 0, qPrintable(rows[row]));
        if (edge < 0) {
            edge = rightmost;
        }
        QCOMPARE(rightmost, edge);
    }
    QVERIFY(edge >= int((view->viewport()->width() - 4) * ratio));
}

void Test_Swapflow_Window::screen_readers_hear_names_and_values() {
    Fixture& f = Open();
    auto spoken = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face != nullptr ? face->text(QAccessible::Name) : QString();
    };
    QCOMPARE(spoken(f.Label("Label_n_v")), QStringLiteral("n = -"));
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QCOMPARE(spoken(f.Label("Label_n_v")), QStringLiteral("n = 3"));
    QTest::mouseClick(f.Button("cmdNext"), Qt::LeftButton);
    QCOMPARE(spoken(f.Label("Label_fg_v")), QStringLiteral("fg = 0"));
    QCOMPARE(spoken(f.Button("cmdNext")), QStringLiteral("次のステップ"));
    QCOMPARE(spoken(f.Label("Label3")), QStringLiteral("1"));
    // On Linux a combo box is named by the label related to it.
    QCOMPARE(qobject_cast<QLabel*>(f.Label("Label1"))->buddy(), f.Combo());
    QVERIFY(!spoken(f.List2()).isEmpty());
}

void Test_Swapflow_Window::a_long_value_fits_its_field() {
    Fixture& f = Open();
    QLabel* field = f.Label("Label_a_v");
    const QFont table_font = field->font();
    f.control->State()[Name::Label_a_v].caption = QStringLiteral("1.79769313486232E+308");
    f.window->Sync();
    QVERIFY(QFontMetrics(field->font()).horizontalAdvance(field->text()) <=
            field->contentsRect().width());
    QCOMPARE(field->font().family(), table_font.family());
    f.control->State()[Name::Label_a_v].caption = QStringLiteral("3");
    f.window->Sync();
    QCOMPARE(field->font(), table_font);
}

void Test_Swapflow_Window::worked_trace_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("fields");  // object=caption
    QTest::addColumn<QStringList>("light_blue");
    QTest::addColumn<QStringList>("light_red");
    QTest::addColumn<QList<int>>("red_lines");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("comparisons");
    QTest::addColumn<bool>("blinking");  // Timer3

    QTest::newRow("i ← 1") << 2 << 2
                           << QStringList{"Label_i_v=1", "Label_Di_v=3", "Label_Di_next_v=1"}
                           << QStringList{"Label_i_v", "Label_Di_v", "Label_Di_next_v"}
                           << QStringList{} << QList<int>{2} << QList<int>{0, 1}
                           << QStringList{"3", "1", "2"} << "0" << false;
    QTest::newRow("pairs left: yes")
        << 3 << 3 << QStringList{"Label_Q1_v=真"} << QStringList{"Label_Q1_v"}
        << QStringList{"Label_n_v", "Label_i_v"} << QList<int>{3} << QList<int>{0, 1}
        << QStringList{"3", "1", "2"} << "0" << true;
    QTest::newRow("compare 3 > 1: yes")
        << 6 << 6 << QStringList{"Label_a_v=3", "Label_b_v=1", "Label_Q2_v=真"}
        << QStringList{"Label_Q2_v"} << QStringList{"Label_a_v", "Label_b_v"} << QList<int>{6}
        << QList<int>{0, 1} << QStringList{"3", "1", "2"} << "1" << true;
    QTest::newRow("D(i+1) ← a") << 8 << 8 << QStringList{"Label_Di_next_v=3"}
                                << QStringList{"Label_Di_next_v"} << QStringList{} << QList<int>{8}
                                << QList<int>{0, 1} << QStringList{"1", "3", "2"} << "1" << false;
    QTest::newRow("pairs left: no")
        << 19 << 3 << QStringList{"Label_Q1_v=偽"} << QStringList{"Label_Q1_v"}
        << QStringList{"Label_n_v", "Label_i_v"} << QList<int>{15, 16, 17, 18} << QList<int>{2}
        << QStringList{"1", "2", "3"} << "2" << true;
    QTest::newRow("End") << 35 << 12 << QStringList{} << QStringList{} << QStringList{}
                         << QList<int>{} << QList<int>{2} << QStringList{"1", "2", "3"} << "4"
                         << false;
}

void Test_Swapflow_Window::worked_trace() {
    QFETCH(int, steps);
    QFETCH(int, box);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, light_blue);
    QFETCH(QStringList, light_red);
    QFETCH(QList<int>, red_lines);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, rows);
    QFETCH(QString, comparisons);
    QFETCH(bool, blinking);

    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(steps);

    QCOMPARE(f.Label("Label3")->text(), QString::number(steps));
    QCOMPARE(f.Label("Label7")->text(), comparisons);
    for (int k = 0; k <= 12; ++k) {
        QCOMPARE(Back(f.window->Box(k)), Screen(k == box ? Colour::Green : Colour::White));
    }
    for (int k = 0; k <= 27; ++k) {
        QCOMPARE(f.window->Line_Colour(k),
                 Screen(red_lines.contains(k) ? Colour::Red : Colour::Grey));
    }
    for (const QString& field : fields) {
        const QStringList pair = field.split(u'=');
        QCOMPARE(f.Label(qPrintable(pair[0]))->text(), pair[1]);
    }
    for (const Name name : Bubble_Table().value_fields) {
        const QWidget* label = f.window->Control(name);
        const Colour expected = light_blue.contains(label->objectName())  ? Colour::Light_Blue
                                : light_red.contains(label->objectName()) ? Colour::Light_Red
                                                                          : Colour::White;
        QCOMPARE(Back(label), Screen(expected));
    }
    QStringList shown;
    for (const QString& row : f.Rows()) {
        shown.append(row.trimmed());
    }
    QCOMPARE(shown, rows);
    QCOMPARE(f.Selected_Rows(), selected);
    QCOMPARE(f.Timer("Timer3")->isActive(), blinking);

    const bool finished = box == 12;
    QCOMPARE(f.Label("Label4")->text(), finished ? Finished : QString());
    QCOMPARE(f.Timer("Timer2")->isActive(), finished);
    QCOMPARE(f.Button("cmdNext")->isEnabled(), !finished);
    QCOMPARE(f.Button("cmdAuto")->isEnabled(), !finished);
    QCOMPARE(f.Button("cmdPause")->isEnabled(), !finished);
    if (finished) {
        f.Next(1);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("35"));
    }
}

void Test_Swapflow_Window::descending_order_from_the_option() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    auto* ascending = f.Find<QRadioButton>("Option1");
    auto* descending = f.Find<QRadioButton>("Option2");
    QTest::mouseClick(descending, Qt::LeftButton);
    QVERIFY(descending->isChecked());
    QVERIFY(!ascending->isChecked());
    QCOMPARE(f.window->Box(6)->text(), QStringLiteral("a < b ?"));
    for (int k = 0; k < 100 && f.Button("cmdNext")->isEnabled(); ++k) {
        f.Next(1);
    }
    QCOMPARE(f.Rows(), (QStringList{"     3", "     2", "     1"}));
    QCOMPARE(f.Label("Label4")->text(), Finished);

    f.Click("cmdReset");
    QVERIFY(descending->isChecked());
    QCOMPARE(f.window->Box(6)->text(), QStringLiteral("a < b ?"));
    QTest::mouseClick(ascending, Qt::LeftButton);
    QVERIFY(!descending->isChecked());
    QCOMPARE(f.window->Box(6)->text(), QStringLiteral("a > b ?"));
}

void Test_Swapflow_Window::the_order_locks_at_the_first_step() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(1);
    QVERIFY(!f.Find<QGroupBox>("Frame1")->isEnabled());
    QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    QVERIFY(f.Find<QRadioButton>("Option1")->isChecked());
    QCOMPARE(f.window->Box(6)->text(), QStringLiteral("a > b ?"));
    f.Click("cmdReset");
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
}

// The one test that waits on a real timer.
void Test_Swapflow_Window::auto_steps_pauses_and_continues() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    f.Click("cmdAuto");
    QTimer* timer1 = f.Timer("Timer1");
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 200);
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QVERIFY(!f.Find<QGroupBox>("Frame1")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(f.Label("Label3")->text().toInt() >= 2, 10000);

    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Continue);
    QVERIFY(!timer1->isActive());
    const QString paused_at = f.Label("Label3")->text();
    QTest::qWait(500);
    QCOMPARE(f.Label("Label3")->text(), paused_at);

    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    QVERIFY(timer1->isActive());
    f.Click("cmdReset");
    QVERIFY(!timer1->isActive());
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
}

void Test_Swapflow_Window::pause_before_auto_runs_no_timer() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Continue);
    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    // Running without a period: the state says running, no QTimer runs.
    QVERIFY(f.control->State().timer1.Running());
    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(f.Button("cmdAuto")->isEnabled());
}

void Test_Swapflow_Window::a_decision_restarts_the_marker_countdown() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(19);  // decision 1, then the next step is decision 3
    QTimer* timer3 = f.Timer("Timer3");
    QVERIFY(timer3->isActive());
    QThread::msleep(100);
    f.Next(1);
    QVERIFY(timer3->isActive());
    QVERIFY2(timer3->remainingTime() > 150, qPrintable(QString::number(timer3->remainingTime())));
    f.Next(1);
    QVERIFY(!timer3->isActive());
}

void Test_Swapflow_Window::reset_returns_to_no_data_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("pause_caption");
    QTest::newRow("no data") << "" << Pause;
    QTest::newRow("data chosen") << "choose" << Pause;
    QTest::newRow("stepping by hand") << "choose next next next" << Pause;
    QTest::newRow("auto-stepping") << "choose auto" << Pause;
    QTest::newRow("paused") << "choose auto pause" << Continue;
    QTest::newRow("finished") << "choose end" << Pause;
}

void Test_Swapflow_Window::reset_returns_to_no_data() {
    QFETCH(QString, actions);
    QFETCH(QString, pause_caption);
    Fixture& f = Open();
    for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
        if (action == u"choose") {
            QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        } else if (action == u"end") {
            while (f.Button("cmdNext")->isEnabled()) {
                f.Next(1);
            }
        } else {
            f.Click(qPrintable(QStringLiteral("cmd") + action.at(0).toUpper() + action.mid(1)));
        }
    }
    f.Click("cmdReset");

    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(!f.Timer("Timer3")->isActive());
    QVERIFY(f.Timer("Timer2")->isActive());
    QCOMPARE(f.Label("Label4")->text(), Prompt);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("0"));
    QCOMPARE(f.Button("cmdPause")->text(), pause_caption);
    QVERIFY(!f.Button("cmdNext")->isEnabled());
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QVERIFY(!f.Button("cmdPause")->isEnabled());
    QVERIFY(f.Button("cmdReset_Data")->isEnabled());
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
    QComboBox* combo = f.Combo();
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->count(), 2);
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.Selected_Rows().isEmpty());
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    for (int k = 1; k <= 12; ++k) {
        QCOMPARE(Back(f.window->Box(k)), Screen(Colour::White));
    }
    for (int k = 0; k <= 27; ++k) {
        QCOMPARE(f.window->Line_Colour(k), Screen(Colour::Grey));
    }
    for (const char* marker :
         {"Label_Yes1", "Label_Yes2", "Label_Yes3", "Label_No1", "Label_No2", "Label_No3"}) {
        QCOMPARE(Back(f.Label(marker)), Button_Face());
    }

    // The window is ready for the next run.
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(2);
    QCOMPARE(f.Label("Label_Di_v")->text(), QStringLiteral("3"));
}

void Test_Swapflow_Window::status_blink_keeps_the_border() {
    Fixture& f = Open();
    QLabel* status = f.Label("Label4");
    const QColor back = Back(status);
    const QColor border = status->palette().color(QPalette::WindowText);
    QVERIFY(border != back);
    // The border all round in the system's text colour, and the pixels
    // inside it that are not the back colour: the text.
    const auto text_pixels = [&] {
        const QImage image = status->grab().toImage();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint at : {QPoint(0, bottom / 2), QPoint(right, bottom / 2),
                                QPoint(right / 2, 0), QPoint(right / 2, bottom)}) {
            if (image.pixelColor(at) != border) {
                return -1;
            }
        }
        int count = 0;
        for (int y = 1; y < bottom; ++y) {
            for (int x = 1; x < right; ++x) {
                count += image.pixelColor(x, y) != back ? 1 : 0;
            }
        }
        return count;
    };
    QVERIFY(text_pixels() > 0);
    f.control->Timer2_Tick();
    f.window->Sync();
    QCOMPARE(Text(status), back);
    QCOMPARE(text_pixels(), 0);
    f.control->Timer2_Tick();
    f.window->Sync();
    QCOMPARE(Text(status), Screen(Colour::Black));
    QVERIFY(text_pixels() > 0);
}

void Test_Swapflow_Window::list2_clicks_toggle_rows() {
    Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    QAbstractItemView* list = f.List2();
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    const auto click_row = [&](int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    const Value_List& rows = f.control->State().list2;
    click_row(1);
    click_row(3);
    QCOMPARE(rows.Selected_Rows(), (std::vector<int>{1, 3}));
    click_row(1);
    QCOMPARE(rows.Selected_Rows(), (std::vector<int>{3}));
}

void Test_Swapflow_Window::tab_order() {
    Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const auto tabs = [&](int count) {
        QStringList names{Focused() != nullptr ? Focused()->objectName() : QString()};
        for (int k = 0; k < count; ++k) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            names.append(Focused() != nullptr ? Focused()->objectName() : QString());
        }
        return names;
    };
    // No data: the stepping buttons are disabled and skipped.
    QCOMPARE(tabs(5), (QStringList{"cmdReset", "cmdReset_Data", "Combo1", "Option1",
                                   "cmdOpen_Folder", "cmdReset"}));

    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Button("cmdNext")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(5),
             (QStringList{"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "Option1", "cmdNext"}));

    // Of the two options only the selected one takes the focus.
    QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(2), (QStringList{"cmdReset", "Option2", "cmdNext"}));
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused()->objectName(), QStringLiteral("cmdReset"));
}

void Test_Swapflow_Window::reset_data_by_keyboard() {
    Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(Focused(), f.Button("cmdReset"));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.Button("cmdReset_Data"));
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCOMPARE(f.Combo()->count(), 0);
    QVERIFY(QDir(f.control->Folder().Path()).entryList(QDir::Files).isEmpty());
}

void Test_Swapflow_Window::the_window_cannot_be_resized() {
    Fixture& f = Open();
    f.window->resize(1000, 800);
    QCOMPARE(f.window->size(), QSize(887, 701));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    const Qt::WindowFlags flags = f.window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

QTEST_MAIN(Test_Swapflow_Window)
#include "test_swapflow_window.moc"
