/*
 * Drives the trainer window of both programs through its widgets, timers and control object, and
 * compares what appears with fixed expectations. Qt Test runs a test slot once for each row of its
 * _data companion; the body calls Open, which reads the row's program column, builds a new
 * Window_Fixture in f_ and hands back a reference. The body then clicks, types or steps and checks
 * labels, colours, rows, timers and focus. Where an action should leave the rest of the window
 * alone, two Snapshot lists from before and after are compared. cleanup drops the fixture after
 * each row, so every row must build up its own starting position.
 */
#include "icon.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <QWheelEvent>

// The window both programs share, tested once with a program column; what
// differs between the programs are the rows' expectations. Each program's
// own file holds its worked trace and what only it shows.

namespace {

// Everything a user can see of the window but the rows of List2.
QStringList Snapshot(const Window_Fixture& f) {
    // The result is a flat list of strings, so a failing QCOMPARE of two snapshots names the first
    // entry that differs. The rows of List2 are left out because the instant sorts change them and
    // nothing else; tests that care compare f.Rows() beside the snapshot.
    QStringList seen;
    for (const QLabel* label : f.window->findChildren<QLabel*>()) {
        // The index property goes in beside the object name, so that labels sharing a name can be
        // told apart. Both colours count as content: the blink and the markers change a colour
        // while the text stays the same.
        seen.append(QStringLiteral("%1(%2) %3 %4 %5")
                        .arg(label->objectName(), label->property("index").toString(),
                             label->text(), Back(label).name(), Text(label).name()));
    }
    for (const QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
        // The two strings are filled in by one arg call, so a % sign in a caption cannot be taken
        // for a later placeholder. The flags follow as 0 or 1.
        seen.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(button->objectName(), button->text())
                        .arg(button->isEnabled())
                        .arg(button->isChecked()));
    }
    seen.append(QStringLiteral("Frame1 %1").arg(f.Find("Frame1")->isEnabled()));
    seen.append(QStringLiteral("Combo1 %1 %2 %3")
                    .arg(f.Combo()->currentText())
                    .arg(f.Combo()->currentIndex())
                    .arg(f.Combo()->isEnabled()));
    // The lines are reached by index through the window instead of as child widgets, so their
    // number has to come from the state.
    for (int k = 0; k < static_cast<int>(f.control->State().lines.size()); ++k) {
        seen.append(QStringLiteral("Line1(%1) %2").arg(k).arg(f.window->Line_Colour(k).name()));
    }
    // The selection is recorded although the row texts are not: an instant sort must leave the
    // same row numbers selected, whatever values now stand there.
    for (const int row : f.Selected_Rows()) {
        seen.append(QStringLiteral("selected %1").arg(row));
    }
    const QAbstractItemModel* list1 = f.Find<QAbstractItemView>("List1")->model();
    for (int row = 0; row < list1->rowCount(); ++row) {
        seen.append(QStringLiteral("List1 ") + list1->index(row, 0).data().toString());
    }
    // Timers have no look of their own, but an action that wrongly started or stopped one would
    // change the window later, so their activity belongs to the snapshot.
    for (const char* timer : {"Timer1", "Timer2", "Timer3"}) {
        seen.append(
            QStringLiteral("%1 %2").arg(QLatin1String(timer)).arg(f.Timer(timer)->isActive()));
    }
    return seen;
}

// Each string serves both as the name of a test row and as the value of the program column that
// Open passes to Make_Window.
const char* const Program_Names[] = {"Swapflow", "Pickflow"};

// What hovering over a cell of the view asks for.
void Show_Tooltip(QAbstractItemView* view, const QRect& cell) {
    // The event carries the cell's centre twice, in viewport and in screen coordinates. It goes to
    // the viewport, whose coordinates visualRect uses, and sendEvent returns only after it was
    // handled, so a tooltip's text can be read straight afterwards.
    QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &help);
}

}  // namespace

// Stands in for the file manager: collects the addresses it is asked to open.
class Url_Receiver : public QObject {
    Q_OBJECT

public:
    // Kept in the order of arrival, so the test sees a second or a wrong opening as well as a
    // missing one.
    QList<QUrl> urls;
    // QDesktopServices calls its handler by name through the meta-object system, so the method
    // must stay invokable, take one QUrl and keep the name given to setUrlHandler.
    Q_INVOKABLE void Open(const QUrl& url) { urls.append(url); }
};

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot whose name ends in _data fills the table for the slot without that ending. A table for a
// test that calls Open must have a program column, as fetching a column that does not exist aborts
// the run.
class Test_Trainer_Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, ahead of the first test.
    void initTestCase();
    // Runs after every table row, also after one that failed.
    void cleanup();

    void start_up_shows_the_no_data_phase_data();
    void start_up_shows_the_no_data_phase();
    void the_window_shows_its_programs_icon_data();
    void the_window_shows_its_programs_icon();
    void every_caption_has_its_face_and_glyphs_data();
    void every_caption_has_its_face_and_glyphs();
    void choosing_a_set_in_the_list_loads_it_data();
    void choosing_a_set_in_the_list_loads_it();
    void typing_a_name_loads_nothing_data();
    void typing_a_name_loads_nothing();
    void arrow_keys_choose_a_set_data();
    void arrow_keys_choose_a_set();
    void rows_line_up_in_the_fixed_face_data();
    void rows_line_up_in_the_fixed_face();
    void every_row_shows_its_last_digit_data();
    void every_row_shows_its_last_digit();
    void no_row_shows_an_ellipsis_data();
    void no_row_shows_an_ellipsis();
    void screen_readers_hear_names_and_values_data();
    void screen_readers_hear_names_and_values();
    void a_long_value_fits_its_field_data();
    void a_long_value_fits_its_field();
    void descending_order_from_the_option_data();
    void descending_order_from_the_option();
    void the_order_locks_at_the_first_step_data();
    void the_order_locks_at_the_first_step();
    void phases_data();
    void phases();
    void auto_steps_pauses_and_continues_data();
    void auto_steps_pauses_and_continues();
    void pause_before_auto_runs_no_timer_data();
    void pause_before_auto_runs_no_timer();
    void reset_returns_to_no_data_data();
    void reset_returns_to_no_data();
    void status_blink_keeps_the_border_data();
    void status_blink_keeps_the_border();
    void list2_clicks_toggle_rows_data();
    void list2_clicks_toggle_rows();
    void tab_order_data();
    void tab_order();
    void never_takes_the_focus_data();
    void never_takes_the_focus();
    void reset_data_through_a_screen_reader_data();
    void reset_data_through_a_screen_reader();
    void folder_button_opens_the_data_folder_data();
    void folder_button_opens_the_data_folder();
    void a_key_at_the_end_changes_nothing_data();
    void a_key_at_the_end_changes_nothing();
    void the_list_follows_the_rows_in_play_data();
    void the_list_follows_the_rows_in_play();
    void ctrl_z_undoes_a_reset_data();
    void ctrl_z_undoes_a_reset();
    void the_window_cannot_be_resized_data();
    void the_window_cannot_be_resized();

    void instant_sort_buttons_data();
    void instant_sort_buttons();
    void instant_sorts_data();
    void instant_sorts();
    void instant_sort_in_a_stepped_run_data();
    void instant_sort_in_a_stepped_run();

private:
    // The fixture belongs to the class, not to the test body: a failed check returns from the body
    // at once, and cleanup can still destroy the window.
    std::unique_ptr<Window_Fixture> f_;
    // QFETCH reads the row being run, so it works in this helper as it does in a test body. The
    // reference returned is good until cleanup or the next Open. Tests that need other values than
    // Test_Sets pass their own file names and contents.
    Window_Fixture& Open(const Data_Files& sets = Test_Sets) {
        QFETCH(QString, program);
        f_ = Make_Window(program, sets);
        return *f_;
    }
    // One row per program, for the tests that expect the same of both.
    static void Add_Programs() {
        QTest::addColumn<QString>("program");
        for (const char* program : Program_Names) {
            QTest::newRow(program) << QString::fromLatin1(program);
        }
    }
};

void Test_Trainer_Window::initTestCase() {
    Use_Standard_Look();
}

void Test_Trainer_Window::cleanup() {
    f_.reset();
    Close_All_Windows();
}

void Test_Trainer_Window::start_up_shows_the_no_data_phase_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    // The box that holds the comparison stands at another index in each program's flow: 6 in
    // Swapflow, 7 in Pickflow.
    QTest::addColumn<int>("compare_box");
    QTest::addColumn<QString>("compare_caption");
    QTest::addColumn<QString>("folder_button");
    // The name the button has in the other program, which must not be found in this window.
    QTest::addColumn<QString>("other_folder_button");
    // Both status lines span the full width of their window, 887 and 892 pixels. At 96 dots per
    // inch a pixel is 15 twips, so the 10080 and 375 twips of the Pickflow row come to 672 and 25
    // pixels, the figures written out for Swapflow.
    QTest::addColumn<QRect>("status");
    QTest::newRow("Swapflow") << "Swapflow"
                              << "バブルソート" << QSize(887, 701) << 6 << "a > b ?"
                              << "cmdOpen_Folder"
                              << "cmdOpen_Data_Folder" << QRect(0, 672, 887, 25);
    // Pickflow's status line was designed narrower than the window.
    QTest::newRow("Pickflow") << "Pickflow"
                              << "選択法ソート" << QSize(892, 698) << 7 << "a ≦ b ?"
                              << "cmdOpen_Data_Folder"
                              << "cmdOpen_Folder"
                              << QRect(0, Twips_To_Pixels(10080), 892, Twips_To_Pixels(375));
}

void Test_Trainer_Window::start_up_shows_the_no_data_phase() {
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(int, compare_box);
    QFETCH(QString, compare_caption);
    QFETCH(QString, folder_button);
    QFETCH(QString, other_folder_button);
    QFETCH(QRect, status);
    Window_Fixture& f = Open();
    const Trainer_State& s = f.control->State();
    QCOMPARE(f.window->windowTitle(), title);
    QCOMPARE(f.window->size(), size);
    QCOMPARE(f.window->Box(compare_box)->text(), compare_caption);
    QLabel* status_line = f.Label("Label4");
    QCOMPARE(status_line->text(), Prompt);
    QCOMPARE(status_line->geometry(), status);
    QCOMPARE(Back(status_line), QColor(255, 224, 192));
    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("0"));
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    // The fields come from the state's own table, so the loop covers whatever fields the program
    // has. A dash stands for "no value yet", which differs from the counters above, which start at
    // 0.
    for (const Name field : s.Table().value_fields) {
        const QWidget* label = f.window->Control(field);
        // The cast is unchecked: a control listed in value_fields has to be a QLabel.
        QCOMPARE(static_cast<const QLabel*>(label)->text(), QStringLiteral("-"));
        QCOMPARE(Back(label), Screen(Colour::White));
    }
    const int boxes = static_cast<int>(s.boxes.size());
    // Green marks the box the run stands at. Before any step that is box 0, and the rest are
    // white.
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    for (int box = 1; box < boxes; ++box) {
        QCOMPARE(Back(f.window->Box(box)), Screen(Colour::White));
    }
    // One index past the last box gives null, which shows that the window has no more boxes than
    // the state.
    QCOMPARE(f.window->Box(boxes), nullptr);
    for (int line = 0; line < static_cast<int>(s.lines.size()); ++line) {
        QCOMPARE(f.window->Line_Colour(line), Screen(Colour::Grey));
    }
    for (const char* marker : Markers) {
        QCOMPARE(Back(f.Label(marker)), Button_Face());
    }
    QVERIFY(!f.Button("cmdNext")->isEnabled());
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QVERIFY(!f.Button("cmdPause")->isEnabled());
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    QVERIFY(f.Button("cmdReset")->isEnabled());
    QPushButton* folder = f.Button(qPrintable(folder_button));
    QVERIFY(folder->isEnabled());
    // Name::Folder_Button is the one identifier that leads to the folder button in both programs,
    // although its object name differs between them.
    QCOMPARE(folder, f.window->Control(Name::Folder_Button));
    QCOMPARE(f.window->findChild<QWidget*>(other_folder_button), nullptr);
    QVERIFY(!f.Find("List1")->isEnabled());
    QVERIFY(f.Find<QRadioButton>("Option1")->isChecked());
    QVERIFY(!f.Find<QRadioButton>("Option2")->isChecked());
    QComboBox* combo = f.Combo();
    QVERIFY(combo->isEnabled());
    // Index -1 means that no set is chosen, while the two sets are already in the list to choose
    // from.
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("t312.txt"));
    QVERIFY(f.Rows().isEmpty());
    // Timer2 blinks the status line, so it runs from the start, as long as the prompt stands
    // there. The other two timers wait for an action.
    QVERIFY(f.Timer("Timer2")->isActive());
    QCOMPARE(f.Timer("Timer2")->interval(), 600);
    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(!f.Timer("Timer3")->isActive());
}

void Test_Trainer_Window::every_caption_has_its_face_and_glyphs_data() {
    Add_Programs();
}

void Test_Trainer_Window::every_caption_has_its_face_and_glyphs() {
    Window_Fixture& f = Open();
    // Labels and buttons both have a text(), but their common base QWidget has none, so they are
    // gathered as widgets and cast back below.
    QList<QWidget*> widgets;
    for (QLabel* label : f.window->findChildren<QLabel*>()) {
        widgets.append(label);
    }
    for (QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
        widgets.append(button);
    }
    for (QWidget* widget : widgets) {
        // The list holds labels and buttons only, so whatever is not a label can be cast to a
        // button without a check.
        const QString text = qobject_cast<QLabel*>(widget) != nullptr
                                 ? static_cast<QLabel*>(widget)->text()
                                 : static_cast<QAbstractButton*>(widget)->text();
        // The face drawn is one the font names, not a system fallback.
        QVERIFY2(widget->font().families().contains(QFontInfo(widget->font()).family()),
                 qPrintable(widget->objectName() + QStringLiteral(": ") +
                            QFontInfo(widget->font()).family()));
        const QFontMetrics metrics(widget->font());
        // The text is walked by code point instead of UTF-16 unit, so a character stored as a
        // surrogate pair is looked up whole. Captions such as "a ≦ b ?" and the Japanese ones need
        // glyphs that many Latin fonts lack.
        for (const char32_t c : text.toUcs4()) {
            QVERIFY2(c == U' ' || metrics.inFontUcs4(c),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + text));
        }
    }
}

void Test_Trainer_Window::choosing_a_set_in_the_list_loads_it_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder_button");
    QTest::newRow("Swapflow") << "Swapflow"
                              << "cmdOpen_Folder";
    QTest::newRow("Pickflow") << "Pickflow"
                              << "cmdOpen_Data_Folder";
}

void Test_Trainer_Window::choosing_a_set_in_the_list_loads_it() {
    QFETCH(QString, folder_button);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    // Each value is padded with spaces to six characters, so "3" becomes five spaces and the
    // digit. The file's order is kept.
    QCOMPARE(f.Rows(), (QStringList{"     3", "     1", "     2"}));
    QVERIFY(f.Selected_Rows().isEmpty());
    QCOMPARE(f.Find<QAbstractItemView>("List1")->model()->rowCount(), 3);
    QComboBox* combo = f.Combo();
    // Loading locks the combo box together with cmdReset_Data and the folder button; they are free
    // again after cmdReset. The stepping buttons go the other way and become usable only now.
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->currentText(), QStringLiteral("t312.txt"));
    QVERIFY(!f.Button("cmdReset_Data")->isEnabled());
    QVERIFY(!f.Button(qPrintable(folder_button))->isEnabled());
    QVERIFY(f.Button("cmdNext")->isEnabled());
    QVERIFY(f.Button("cmdAuto")->isEnabled());
    QVERIFY(f.Button("cmdPause")->isEnabled());
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
    QCOMPARE(f.Label("Label_n_v")->text(), QStringLiteral("3"));
    // Loading assigns n, and the colours say so: the value's field turns light blue and its
    // caption red.
    QCOMPARE(Back(f.Label("Label_n_v")), Screen(Colour::Light_Blue));
    QCOMPARE(Text(f.Label("Label_n")), Screen(Colour::Red));
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    QCOMPARE(f.window->Line_Colour(0), Screen(Colour::Red));
    // An empty status line has nothing to blink, so the text and Timer2 stop together.
    QCOMPARE(f.Label("Label4")->text(), QString());
    QVERIFY(!f.Timer("Timer2")->isActive());
}

void Test_Trainer_Window::the_window_shows_its_programs_icon_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Icon_Mark>("mark");
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << Icon_Mark::Triangle_Down;
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow") << Icon_Mark::Triangle_Right;
}

// Set after the first frame: each program's own icon, for its window and for
// the application (the task switcher), at every size.
void Test_Trainer_Window::the_window_shows_its_programs_icon() {
    QFETCH(Icon_Mark, mark);
    Window_Fixture& f = Open();
    // The icon is set only after the first frame, so the test must wait until the window has
    // really been shown.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // Until then the window shows the application's icon, which an earlier
    // row may have set.
    const auto shown = [&](int size) {
        // Both sides are brought to the same pixel format, because QImage compares pixels only
        // between images of equal format.
        return f.window->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Polls until this row's own icon has replaced whatever was shown before. Once one size
    // matches, the loop below can compare every size without waiting.
    QTRY_COMPARE(
        shown(Icon_Sizes.back()),
        Trainer_Icon_Picture(mark, Icon_Sizes.back()).convertToFormat(QImage::Format_RGB32));
    for (const int size : Icon_Sizes) {
        const QImage drawn = Trainer_Icon_Picture(mark, size).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(
            f.window->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32),
            drawn);
        // The application icon is global and outlives the window, so it still holds the previous
        // row's mark until this window sets its own.
        QCOMPARE(
            QApplication::windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32),
            drawn);
    }
}

void Test_Trainer_Window::typing_a_name_loads_nothing_data() {
    Add_Programs();
}

void Test_Trainer_Window::typing_a_name_loads_nothing() {
    Window_Fixture& f = Open();
    QComboBox* combo = f.Combo();
    // Keys go where a keyboard sends them: to the combo box, which hands
    // them to its text part; and straight to the text part as well.
    for (QWidget* target :
         {static_cast<QWidget*>(combo), static_cast<QWidget*>(combo->lineEdit())}) {
        // Each round starts from empty text; without this the second round would type the name
        // behind the first and end with "t312.txtt312.txt".
        combo->clearEditText();
        // The text typed is the exact name of a set in the list, the case in which a load by
        // typing would be most likely.
        QTest::keyClicks(target, QStringLiteral("t312.txt"));
        // In a plain editable QComboBox, Return picks the item that matches the text or adds a new
        // one. Return and the keypad's Enter are separate key codes, so both are tried, and the
        // count of 2 below shows that nothing was added.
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
    // An angle delta of -120 is one notch downwards, which would move a plain combo box on to its
    // next item.
    QApplication::sendEvent(combo, &wheel);
    QVERIFY(f.Rows().isEmpty());
    // Reset empties what was typed.
    QTest::mouseClick(f.Button("cmdReset"), Qt::LeftButton);
    QCOMPARE(combo->currentText(), QString());
}

void Test_Trainer_Window::arrow_keys_choose_a_set_data() {
    Add_Programs();
}

void Test_Trainer_Window::arrow_keys_choose_a_set() {
    Window_Fixture& f = Open();
    // Key focus needs an active window; without the wait, Focused() could be null when the key is
    // sent.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.Combo()->setFocus();
    // From index -1 the Down key goes to item 0. Unlike typed text, this counts as a choice and
    // loads the set at once.
    QTest::keyClick(Focused(), Qt::Key_Down);
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("t312.txt"));
    QCOMPARE(f.Rows().size(), 3);
    QVERIFY(f.Button("cmdNext")->isEnabled());
}

void Test_Trainer_Window::rows_line_up_in_the_fixed_face_data() {
    Add_Programs();
}

void Test_Trainer_Window::rows_line_up_in_the_fixed_face() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    const QStringList rows = f.Rows();
    // The rows have one to five characters and a minus sign among them, yet each comes out six
    // characters long: "-7" gets four spaces, "12345" gets one.
    QCOMPARE(rows, (QStringList{"     7", "    -7", "    42", " 12345", "   300"}));
    const QFontMetrics metrics(f.List2()->font());
    for (const QString& row : rows) {
        QCOMPARE(metrics.horizontalAdvance(row), metrics.horizontalAdvance(rows.front()));
    }
    // The padding is made of spaces, so digits line up only if a space is exactly as wide as a
    // digit.
    QCOMPARE(metrics.horizontalAdvance(u' '), metrics.horizontalAdvance(u'0'));
    QVERIFY(f.List2()->font().families().contains(QFontInfo(f.List2()->font()).family()));
}

void Test_Trainer_Window::every_row_shows_its_last_digit_data() {
    Add_Programs();
}

void Test_Trainer_Window::every_row_shows_its_last_digit() {
    Window_Fixture& f = Open();
    // Enough rows for a scroll bar, which narrows the list's view.
    QStringList rows{"     7", "123456", "   2.5", "1234567", "1.79769313486232E+308"};
    // The first five rows are the ones measured below; the filler only brings the list up to 40
    // rows.
    while (rows.size() < 40) {
        rows.append(QStringLiteral("     1"));
    }
    // The rows are put straight into the state's list, so no file is needed and the unpadded long
    // values reach the view just as they stand here.
    f.control->State().list2.Set_Rows(rows);
    auto* view = qobject_cast<QAbstractItemView*>(f.List2());
    QVERIFY(view != nullptr);
    // The scroll bar appears only once the view has been laid out again, so the check is repeated
    // until then. The width of the viewport is final only after that.
    QTRY_VERIFY(static_cast<QTableView*>(view)->verticalScrollBar()->isVisible());
    // The column fills the viewport exactly, so the right edge of a cell is also the right edge of
    // what can be seen.
    QCOMPARE(static_cast<QTableView*>(view)->columnWidth(0), view->viewport()->width());

    // The rightmost dark pixel of each row's text stands in one column, at
    // the right edge of the view: no row is cut, however long.
    const QImage image = view->viewport()->grab().toImage();
    // The grabbed image is in device pixels while cell rectangles are in logical ones. At a ratio
    // of 2, a cell whose right side is at 99 is searched from image column 198.
    const qreal ratio = image.devicePixelRatio();
    // Taken from the first row measured; the rows after it must end in the same column.
    int edge = -1;
    for (int row = 0; row < 5; ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        int rightmost = -1;
        // Searches from right to left and stops at the first column with a dark pixel, which is
        // the right-hand end of the last digit.
        for (int x = int(cell.right() * ratio); x >= int(cell.left() * ratio) && rightmost < 0;
             --x) {
            for (int y = int(cell.top() * ratio); y <= int(cell.bottom() * ratio); ++y) {
                // Greys run from 0 for black to 255 for white. The limit of 96 leaves out the pale
                // pixels that smoothing puts around a glyph.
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
    // Equal columns alone would also be found if all the rows were cut or shifted alike. The
    // common edge must therefore lie within 4 logical pixels of the right side: in a view 80 wide
    // at ratio 1, at column 76 or beyond.
    QVERIFY(edge >= int((view->viewport()->width() - 4) * ratio));
}

void Test_Trainer_Window::no_row_shows_an_ellipsis_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("first");  // the values before 1 to 30
    for (const char* program : Program_Names) {
        QTest::addRow("%s 1 to 30", program) << program << QByteArray();
        // Two values of seven digits, one of them negative, come before the thirty short ones, so
        // one list holds both kinds of row.
        QTest::addRow("%s wider than a row", program)
            << program << QByteArray("1234567\r\n-1234567\r\n");
    }
}

// A list with a scroll bar is narrower than a padded row: the padding gives
// way and the digits stay right-aligned; a row too wide even unpadded is
// drawn smaller, whole, and says itself whole in its tooltip and to a
// screen reader. An ellipsis would show as a glyph far lower than a digit
// at the row's left end.
void Test_Trainer_Window::no_row_shows_an_ellipsis() {
    QFETCH(QByteArray, first);
    QByteArray values = first;
    for (int value = 1; value <= 30; ++value) {
        values += QByteArray::number(value) + "\r\n";
    }
    Window_Fixture& f = Open({{QStringLiteral("values.txt"), values}});
    QVERIFY(f.Choose(QStringLiteral("values.txt")));
    auto* view = qobject_cast<QTableView*>(f.List2());
    QTRY_VERIFY(view->verticalScrollBar()->isVisible());
    const QFontMetrics metrics(view->font());
    // Makes sure the case under test really occurs: the last row, "30" behind four spaces, must be
    // too wide for the narrowed view. If it fitted, the checks below would prove nothing.
    QVERIFY(metrics.horizontalAdvance(f.Rows().back()) > view->viewport()->width() - 2);

    const QImage image = view->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    // The rows of dark pixels in columns x0..x1 of a cell: top and bottom.
    const auto height_of = [&](const QRect& cell, int x0, int x1) {
        // These starting values make an area without ink come out negative: -1 - INT_MAX + 1 is
        // below zero and does not overflow. The scan for the left and right ends relies on this
        // when it tests for a height above 0.
        int top = INT_MAX;
        int bottom = -1;
        for (int x = x0; x <= x1; ++x) {
            for (int y = int(cell.top() * ratio); y <= int(cell.bottom() * ratio); ++y) {
                if (dark(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top + 1;
    };
    // The width of one digit at the list's normal size, in device pixels, used below as the unit
    // for how far ink may lie from an edge.
    const int glyph = int(metrics.horizontalAdvance(u'0') * ratio);
    // Remembers a cell whose digits fit, for the tooltip check after the loop; it stays null if
    // there is none.
    QRect fitting;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const QRect cell = view->visualRect(index);
        // A row partly or wholly outside the viewport is not fully in the grabbed image, and
        // reading its pixels would go past the edge.
        if (!view->viewport()->rect().contains(cell)) {
            continue;
        }
        const QString text = f.Rows().at(row);
        int left = -1;
        int right = -1;
        // Goes through the cell column by column: the first column with ink becomes the left end,
        // the latest one the right end.
        for (int x = int(cell.left() * ratio); x <= int(cell.right() * ratio); ++x) {
            if (height_of(cell, x, x) > 0) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        QVERIFY2(left >= 0, qPrintable(text));
        // The ink must end within one digit's width of the cell's right side, so the last digit is
        // there and the row is right-aligned.
        QVERIFY2(right >= int(cell.right() * ratio) - glyph, qPrintable(text));
        const int left_height = height_of(cell, left, left + glyph);
        const int right_height = height_of(cell, right - glyph, right);
        // The left end must be at least two thirds as high as the right. With a last digit 12
        // pixels high, 8 are enough, while the dots of an ellipsis, 2 pixels high, give 6 against
        // 24 and fail. The columns measured are a digit wide, enough to take in part of the digit
        // behind a flat minus sign.
        QVERIFY2(left_height * 3 >= right_height * 2,
                 qPrintable(
                     QStringLiteral("%1: %2 vs %3").arg(text).arg(left_height).arg(right_height)));
        const QString bare = text.trimmed();
        // Tells the two ways of drawing apart: digits that fit without their padding keep their
        // size, and wider ones are drawn smaller. The 2 pixels are the same allowance as in the
        // check before the loop.
        const bool digits_fit = metrics.horizontalAdvance(bare) <= cell.width() - 2;
        // With a cell ending at 60 and digits 7 wide, the text "30" takes 14, so no ink may stand
        // left of 60 - 14 - 2 = 44.
        if (digits_fit) {
            // Nothing is drawn left of the digits.
            QVERIFY2(left >= int((cell.right() - metrics.horizontalAdvance(bare) - 2) * ratio),
                     qPrintable(text));
        }
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
        // The view speaks to a screen reader as a table, so the row's spoken text is asked of its
        // cell. Padding is trimmed off, as only the value matters here.
        QAccessibleInterface* item = list->tableInterface()->cellAt(row, 0);
        QCOMPARE(item->text(QAccessible::Name).trimmed(), bare);
        if (!digits_fit) {
            Show_Tooltip(view, cell);
            QCOMPARE(QToolTip::text(), bare);
        }
        fitting = digits_fit ? cell : fitting;
    }
    // A row drawn whole needs no tooltip.
    QVERIFY(!fitting.isNull());
    Show_Tooltip(view, fitting);
    // QToolTip takes a moment to hide the tip left by a wide row, so its text is polled until it
    // is empty.
    QTRY_COMPARE(QToolTip::text(), QString());
}

void Test_Trainer_Window::screen_readers_hear_names_and_values_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("first_field");  // what the first step assigns
    QTest::addColumn<QString>("first_value");
    QTest::newRow("Swapflow") << "Swapflow"
                              << "Label_fg_v"
                              << "fg = 0";
    QTest::newRow("Pickflow") << "Pickflow"
                              << "Label_i_v"
                              << "i = 1";
}

void Test_Trainer_Window::screen_readers_hear_names_and_values() {
    QFETCH(QString, first_field);
    QFETCH(QString, first_value);
    Window_Fixture& f = Open();
    // Asks for the name a screen reader would speak. A widget without an accessible interface
    // gives an empty string, which fails the comparison instead of crashing the test.
    auto spoken = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face != nullptr ? face->text(QAccessible::Name) : QString();
    };
    // The value is part of the spoken name, so the name has to change with the field: "n = -"
    // before a set is loaded, "n = 3" after.
    QCOMPARE(spoken(f.Label("Label_n_v")), QStringLiteral("n = -"));
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QCOMPARE(spoken(f.Label("Label_n_v")), QStringLiteral("n = 3"));
    QTest::mouseClick(f.Button("cmdNext"), Qt::LeftButton);
    QCOMPARE(spoken(f.Label(qPrintable(first_field))), first_value);
    QCOMPARE(spoken(f.Button("cmdNext")), QStringLiteral("次のステップ"));
    // The counter is spoken with its meaning, since the bare figure shown in the label would say
    // nothing by itself.
    QCOMPARE(spoken(f.Label("Label3")), QStringLiteral("ステップ数 1"));
    // On Linux a combo box is named by the label related to it.
    QCOMPARE(qobject_cast<QLabel*>(f.Label("Label1"))->buddy(), f.Combo());
    QVERIFY(!spoken(f.List2()).isEmpty());
}

void Test_Trainer_Window::a_long_value_fits_its_field_data() {
    Add_Programs();
}

void Test_Trainer_Window::a_long_value_fits_its_field() {
    Window_Fixture& f = Open();
    QLabel* field = f.Label("Label_a_v");
    // A copy, because the field's own font changes while the long value is shown.
    const QFont table_font = field->font();
    // Writing to the state does not reach the widget until Sync. The caption has 21 characters,
    // far more than the values of the other tests.
    f.control->State()[Name::Label_a_v].caption = QStringLiteral("1.79769313486232E+308");
    f.window->Sync();
    QVERIFY(QFontMetrics(field->font()).horizontalAdvance(field->text()) <=
            field->contentsRect().width());
    // Only the size may give way; the face stays.
    QCOMPARE(field->font().family(), table_font.family());
    f.control->State()[Name::Label_a_v].caption = QStringLiteral("3");
    f.window->Sync();
    // The short value gets the original font back exactly, so the fitting must start from the
    // table's font each time and not from the size used last.
    QCOMPARE(field->font(), table_font);
}

void Test_Trainer_Window::descending_order_from_the_option_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("compare_box");
    QTest::addColumn<QString>("ascending_caption");
    QTest::addColumn<QString>("descending_caption");
    QTest::newRow("Swapflow") << "Swapflow" << 6 << "a > b ?"
                              << "a < b ?";
    QTest::newRow("Pickflow") << "Pickflow" << 7 << "a ≦ b ?"
                              << "a ≧ b ?";
}

void Test_Trainer_Window::descending_order_from_the_option() {
    QFETCH(int, compare_box);
    QFETCH(QString, ascending_caption);
    QFETCH(QString, descending_caption);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    auto* ascending = f.Find<QRadioButton>("Option1");
    auto* descending = f.Find<QRadioButton>("Option2");
    // The order can be changed here because no step has been taken yet; the caption of the compare
    // box follows at once, without a step.
    QTest::mouseClick(descending, Qt::LeftButton);
    QVERIFY(descending->isChecked());
    QVERIFY(!ascending->isChecked());
    QCOMPARE(f.window->Box(compare_box)->text(), descending_caption);
    // The limit of 100 steps ends the loop even if the run never finished; the comparison of the
    // rows would then fail.
    for (int k = 0; k < 100 && f.Button("cmdNext")->isEnabled(); ++k) {
        f.Next(1);
    }
    QCOMPARE(f.Rows(), (QStringList{"     3", "     2", "     1"}));
    QCOMPARE(f.Label("Label4")->text(), Finished);

    // The order outlives a reset.
    f.Click("cmdReset");
    QVERIFY(descending->isChecked());
    QCOMPARE(f.window->Box(compare_box)->text(), descending_caption);
    // The options also work with no set loaded, as the reset has just emptied the list.
    QTest::mouseClick(ascending, Qt::LeftButton);
    QVERIFY(!descending->isChecked());
    QCOMPARE(f.window->Box(compare_box)->text(), ascending_caption);
}

void Test_Trainer_Window::the_order_locks_at_the_first_step_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("compare_box");
    QTest::addColumn<QString>("ascending_caption");
    QTest::newRow("Swapflow") << "Swapflow" << 6 << "a > b ?";
    QTest::newRow("Pickflow") << "Pickflow" << 7 << "a ≦ b ?";
}

void Test_Trainer_Window::the_order_locks_at_the_first_step() {
    QFETCH(int, compare_box);
    QFETCH(QString, ascending_caption);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(1);
    QVERIFY(!f.Find<QGroupBox>("Frame1")->isEnabled());
    // The click is really sent, but a disabled group box disables the buttons in it, so the choice
    // stays on Option1.
    QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    QVERIFY(f.Find<QRadioButton>("Option1")->isChecked());
    QCOMPARE(f.window->Box(compare_box)->text(), ascending_caption);
    // The reset unlocks the order again; otherwise it could be chosen only once in the life of the
    // window.
    f.Click("cmdReset");
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
}

void Test_Trainer_Window::phases_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder_button");
    QTest::addColumn<Phase>("phase");
    for (const char* program : Program_Names) {
        // The comparison with a QByteArray looks at the characters; comparing the two char
        // pointers would not.
        const char* folder_button =
            QByteArray(program) == "Swapflow" ? "cmdOpen_Folder" : "cmdOpen_Data_Folder";
        // The table of phases is the same for both programs, so each phase is tested in each
        // program with one set of expectations.
        for (const auto& [name, phase] : Phases()) {
            QTest::addRow("%s %s", program, name) << program << folder_button << phase;
        }
    }
}

void Test_Trainer_Window::phases() {
    QFETCH(QString, folder_button);
    QFETCH(Phase, phase);
    Window_Fixture& f = Open();
    // The actions bring the new window into the phase. They are words carried out in turn, of the
    // kind that reset_returns_to_no_data_data writes out, such as "choose auto pause".
    QVERIFY(Do(f, phase.actions));
    // One flag stands for three controls: the combo box, cmdReset_Data and the folder button are
    // free or locked together.
    QCOMPARE(f.Combo()->isEnabled(), phase.choosing);
    QCOMPARE(f.Button("cmdReset_Data")->isEnabled(), phase.choosing);
    QCOMPARE(f.Button(qPrintable(folder_button))->isEnabled(), phase.choosing);
    QCOMPARE(f.Find<QGroupBox>("Frame1")->isEnabled(), phase.frame);
    QCOMPARE(f.Button("cmdNext")->isEnabled(), phase.next);
    QCOMPARE(f.Button("cmdAuto")->isEnabled(), phase.automatic);
    QCOMPARE(f.Button("cmdPause")->isEnabled(), phase.pause);
    QCOMPARE(f.Button("cmdPause")->text(), phase.pause_caption);
    QVERIFY(f.Button("cmdReset")->isEnabled());
    QTimer* auto_timer = f.Timer("Timer1");
    QCOMPARE(auto_timer->isActive(), phase.timer1);
    // The period is checked only while the timer runs, because before the first automatic run it
    // need not have been set.
    if (phase.timer1) {
        QCOMPARE(auto_timer->interval(), 200);
    }
    QCOMPARE(f.Label("Label4")->text(), phase.status);
    // The blink belongs to the text: Timer2 runs exactly when the status line has something to
    // show.
    QCOMPARE(f.Timer("Timer2")->isActive(), !phase.status.isEmpty());
    // A phase in which a set can be chosen is one without data, so the list must be empty and the
    // counter back at 0.
    if (phase.choosing) {
        QCOMPARE(f.Combo()->currentText(), QString());
        QVERIFY(f.Rows().isEmpty());
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    }
}

void Test_Trainer_Window::auto_steps_pauses_and_continues_data() {
    Add_Programs();
}

// The one test that waits on a real timer.
void Test_Trainer_Window::auto_steps_pauses_and_continues() {
    Window_Fixture& f = Open();
    // The run must still be under way when it is paused below, so it uses the set with five
    // values, not the one with three.
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    f.Click("cmdAuto");
    QTimer* timer1 = f.Timer("Timer1");
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 200);
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QVERIFY(!f.Find<QGroupBox>("Frame1")->isEnabled());
    // Three steps take about 0.6 seconds at 200 ms each; the limit of 10 seconds only leaves room
    // for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(f.Label("Label3")->text().toInt() >= 3, 10000);
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::White));

    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Continue);
    QVERIFY(!timer1->isActive());
    const QString paused_at = f.Label("Label3")->text();
    // 500 ms is more than two periods, so a timer still running would have moved the counter by
    // now.
    QTest::qWait(500);
    QCOMPARE(f.Label("Label3")->text(), paused_at);

    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    QVERIFY(timer1->isActive());
    f.Click("cmdReset");
    QVERIFY(!timer1->isActive());
    // The same wait after the reset: a late tick would show as a counter above 0.
    QTest::qWait(500);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
}

void Test_Trainer_Window::pause_before_auto_runs_no_timer_data() {
    Add_Programs();
}

void Test_Trainer_Window::pause_before_auto_runs_no_timer() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    // The button works as a switch even when no automatic run was started: the first press offers
    // to continue, the second goes back.
    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Continue);
    f.Click("cmdPause");
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    // Running without a period: the state says running, no QTimer runs.
    QVERIFY(f.control->State().timer1.Running());
    // The QTimer needs both the running state and a period, and the period comes only with
    // cmdAuto. So pressing Pause twice does not start an automatic run.
    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(f.Button("cmdAuto")->isEnabled());
}

void Test_Trainer_Window::reset_returns_to_no_data_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("pause_caption");
    for (const char* program : Program_Names) {
        QTest::addRow("%s no data", program) << program << "" << Pause;
        QTest::addRow("%s data chosen", program) << program << "choose" << Pause;
        QTest::addRow("%s stepping by hand", program)
            << program << "choose next next next" << Pause;
        QTest::addRow("%s auto-stepping", program) << program << "choose auto" << Pause;
        // The only case that expects the caption to continue: a reset leaves the pause button's
        // caption as it was and does not turn it back.
        QTest::addRow("%s paused", program) << program << "choose auto pause" << Continue;
        QTest::addRow("%s finished", program) << program << "choose end" << Pause;
    }
}

void Test_Trainer_Window::reset_returns_to_no_data() {
    QFETCH(QString, actions);
    QFETCH(QString, pause_caption);
    Window_Fixture& f = Open();
    // The actions differ from row to row, but all the checks after the reset are the same apart
    // from the pause caption; that is the rule being tested.
    QVERIFY(Do(f, actions));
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
    // The reset clears the choice and keeps the list, so both sets can be chosen again.
    QCOMPARE(combo->count(), 2);
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.Selected_Rows().isEmpty());
    const Trainer_State& s = f.control->State();
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    for (int k = 1; k < static_cast<int>(s.boxes.size()); ++k) {
        QCOMPARE(Back(f.window->Box(k)), Screen(Colour::White));
    }
    for (int k = 0; k < static_cast<int>(s.lines.size()); ++k) {
        QCOMPARE(f.window->Line_Colour(k), Screen(Colour::Grey));
    }
    for (const char* marker : Markers) {
        QCOMPARE(Back(f.Label(marker)), Button_Face());
    }

    // The window is ready for the next run.
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    // A new run must count from 0 and read the new rows. In both programs the second step has the
    // first value, 3, in Label_Di_v.
    f.Next(2);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("2"));
    QCOMPARE(f.Label("Label_Di_v")->text(), QStringLiteral("3"));
}

void Test_Trainer_Window::status_blink_keeps_the_border_data() {
    Add_Programs();
}

void Test_Trainer_Window::status_blink_keeps_the_border() {
    Window_Fixture& f = Open();
    QLabel* status = f.Label("Label4");
    const QColor back = Back(status);
    const QColor border = status->palette().color(QPalette::WindowText);
    // With equal colours the border could not be told from the background, and the pixel checks
    // below would mean nothing.
    QVERIFY(border != back);
    // The border all round in the system's text colour, and the pixels
    // inside it that are not the back colour: the text.
    const auto text_pixels = [&] {
        // Returns -1 when the border is missing at the middle of one of the four sides. Both "more
        // than 0" and "equal to 0" then fail, so each count below also checks the border.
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
        // The outermost ring of pixels is left out, since that is the border and would be counted
        // as text.
        for (int y = 1; y < bottom; ++y) {
            for (int x = 1; x < right; ++x) {
                count += image.pixelColor(x, y) != back ? 1 : 0;
            }
        }
        return count;
    };
    QVERIFY(text_pixels() > 0);
    // The tick is called directly instead of waiting 600 ms for Timer2, and Sync then brings the
    // changed state to the widget.
    f.control->Timer2_Tick();
    f.window->Sync();
    // The first tick hides the text by giving it the back colour, so no pixel inside the border
    // differs any more. The second tick brings it back in black.
    QCOMPARE(Text(status), back);
    QCOMPARE(text_pixels(), 0);
    f.control->Timer2_Tick();
    f.window->Sync();
    QCOMPARE(Text(status), Screen(Colour::Black));
    QVERIFY(text_pixels() > 0);
}

void Test_Trainer_Window::list2_clicks_toggle_rows_data() {
    Add_Programs();
}

void Test_Trainer_Window::list2_clicks_toggle_rows() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    QAbstractItemView* list = f.List2();
    // The list takes no focus by Tab or by a click, so clicking a row does not pull the keyboard
    // away from the buttons.
    QCOMPARE(list->focusPolicy(), Qt::NoFocus);
    const auto click_row = [&](int row) {
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the view around it.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    // The selection is read from the state, not from the view, which shows that the clicks got
    // through to the data behind the list.
    const Value_List& rows = f.control->State().list2;
    // Plain clicks without Ctrl: in an ordinary list the second would replace the first, but here
    // each click changes its own row only.
    click_row(1);
    click_row(3);
    QCOMPARE(rows.Selected_Rows(), (std::vector<int>{1, 3}));
    click_row(1);
    QCOMPARE(rows.Selected_Rows(), (std::vector<int>{3}));
}

void Test_Trainer_Window::tab_order_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder_button");
    QTest::addColumn<QStringList>("options");  // in the focus chain
    QTest::newRow("Swapflow") << "Swapflow"
                              << "cmdOpen_Folder" << QStringList{"Option1", "Option2"};
    // Pickflow has its two options the other way round in the chain. With only one of them
    // checked, Tab stops just once, so walking the chain is what shows this order.
    QTest::newRow("Pickflow") << "Pickflow"
                              << "cmdOpen_Data_Folder" << QStringList{"Option2", "Option1"};
}

void Test_Trainer_Window::tab_order() {
    QFETCH(QString, folder_button);
    QFETCH(QStringList, options);
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    // The focus chain, whatever is enabled or checked.
    QStringList chain;
    // Walks the ring of widgets once; it has no end of its own, so the loop stops when cmdNext
    // comes round again.
    for (QWidget* w = f.Button("cmdNext");;) {
        // The text part of the combo box is a widget of its own in the chain. It is counted as its
        // parent, and a name that repeats directly is dropped, so "Combo1" appears once.
        QWidget* control =
            qobject_cast<QComboBox*>(w->parentWidget()) != nullptr ? w->parentWidget() : w;
        if (control->focusPolicy() != Qt::NoFocus &&
            (chain.isEmpty() || chain.back() != control->objectName())) {
            chain.append(control->objectName());
        }
        w = w->nextInFocusChain();
        if (w == f.Button("cmdNext")) {
            break;
        }
    }
    QCOMPARE(chain, QStringList({"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "Combo1"}) +
                        options + QStringList{folder_button});

    // Returns one name more than the number of keys, as the list begins with the widget that has
    // the focus at the start. A null focus gives an empty name.
    const auto tabs = [&](int count, Qt::KeyboardModifiers modifiers = {}) {
        QStringList names{Focused() != nullptr ? Focused()->objectName() : QString()};
        for (int k = 0; k < count; ++k) {
            QTest::keyClick(Focused(), Qt::Key_Tab, modifiers);
            names.append(Focused() != nullptr ? Focused()->objectName() : QString());
        }
        return names;
    };
    // No data: the stepping buttons are disabled and skipped; of the two
    // options only the selected one takes the focus.
    QCOMPARE(tabs(5),
             (QStringList{"cmdReset", "Combo1", "Option1", folder_button, "cmdReset", "Combo1"}));

    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    // The loaded set has locked the combo box, so the focus is put on a known button before
    // counting.
    f.Button("cmdNext")->setFocus(Qt::TabFocusReason);
    // The combo box and the folder button are locked now, which leaves a ring of five: the fifth
    // Tab is back at cmdNext.
    QCOMPARE(tabs(5),
             (QStringList{"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "Option1", "cmdNext"}));

    QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    f.Button("cmdNext")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(5),
             (QStringList{"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "Option2", "cmdNext"}));
    // The call before ended on cmdNext, so Shift+Tab starts there and goes round the ring
    // backwards, past the start.
    QCOMPARE(tabs(2, Qt::ShiftModifier), (QStringList{"cmdNext", "Option2", "cmdReset"}));
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(2), (QStringList{"cmdReset", "Option2", "cmdNext"}));
    // Two steps back undo the two Tabs just made, so both directions agree where the ring closes.
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(Focused(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focused()->objectName(), QStringLiteral("cmdReset"));

    // After the first step the frame is disabled and skipped.
    f.Next(1);
    // The frame is passed over, so one Tab leads from cmdReset straight round to cmdNext.
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(1), (QStringList{"cmdReset", "cmdNext"}));
}

void Test_Trainer_Window::never_takes_the_focus_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    for (const char* program : Program_Names) {
        for (const char* name :
             {"List2", "List1", "File1", "Command1", "Command2", "cmdReset_Data"}) {
            QTest::addRow("%s %s", program, name) << program << QString::fromLatin1(name);
        }
    }
}

// Tab reaches neither the list of values nor a control outside the client
// area, before a set is chosen (while 既存データのリセット is enabled) or after.
void Test_Trainer_Window::never_takes_the_focus() {
    QFETCH(QString, name);
    Window_Fixture& f = Open();
    QWidget* widget = f.Find(qPrintable(name));
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // Nor through a focus proxy or a child (the lists' viewports).
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        // Tests the Tab bit by itself, because the strong and wheel policies contain it too.
        QVERIFY2((child->focusPolicy() & Qt::TabFocus) == 0, qPrintable(child->objectName()));
    }
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // One window goes through both states, in this order, as the choice itself is what changes
    // which controls are enabled.
    for (const bool chosen : {false, true}) {
        if (chosen) {
            QVERIFY(f.Choose(QStringLiteral("t312.txt")));
        }
        // cmdReset is enabled with and without data, so both rounds can start from it.
        f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
        for (int k = 0; k < 12; ++k) {
            // Two keys forward, one back, four times over. The eleventh key stands five places
            // ahead of cmdReset, which takes the walk once round the longest ring, the five stops
            // that tab_order finds after a choice, and tries both directions on the way.
            QTest::keyClick(Focused(), k % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            // Focus in a child of the widget counts as much as focus on the widget itself.
            QVERIFY(Focused() != widget && !widget->isAncestorOf(Focused()));
            // The position is taken relative to the window, because a control inside the frame
            // gives its own place relative to the frame.
            const QRect place(Focused()->mapTo(f.window.get(), QPoint(0, 0)), Focused()->size());
            QVERIFY2(Client(f).contains(place), qPrintable(Focused()->objectName()));
        }
    }
}

void Test_Trainer_Window::reset_data_through_a_screen_reader_data() {
    Add_Programs();
}

// 既存データのリセット lies outside the client area: Tab passes it by, so
// Tab then Space never trashes the sets unseen, but a screen reader can
// still press it.
void Test_Trainer_Window::reset_data_through_a_screen_reader() {
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // With the stepping buttons disabled, cmdReset is the first control in the chain that can take
    // the focus of a new window.
    QCOMPARE(Focused(), f.Button("cmdReset"));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.Combo());
    QPushButton* reset_data = f.Button("cmdReset_Data");
    QVERIFY(!Client(f).intersects(reset_data->geometry()));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(reset_data);
    // The button says that it cannot be focused and still offers a press action, so assistive
    // software can use it although the keyboard never gets there.
    QVERIFY(!face->state().focusable);
    // Pressing it empties both the list and the folder on disk; each is checked, as one could be
    // cleared without the other.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.Combo()->count(), 0);
    QVERIFY(QDir(f.control->Folder().Path()).entryList(QDir::Files).isEmpty());
}

void Test_Trainer_Window::folder_button_opens_the_data_folder_data() {
    Add_Programs();
}

void Test_Trainer_Window::folder_button_opens_the_data_folder() {
    Window_Fixture& f = Open();
    Url_Receiver receiver;
    // From here on file addresses go to the receiver instead of the desktop, so no file manager
    // opens during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receiver, "Open");
    QTest::mouseClick(qobject_cast<QPushButton*>(f.window->Control(Name::Folder_Button)),
                      Qt::LeftButton);
    // The handler is taken away before the comparison: a failed check returns at once and would
    // leave Qt holding a pointer to the destroyed local receiver.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // The lists must be equal, so one click opens exactly one address, and that is the folder the
    // control object uses.
    QCOMPARE(receiver.urls, QList<QUrl>({QUrl::fromLocalFile(f.control->Folder().Path())}));
}

void Test_Trainer_Window::a_key_at_the_end_changes_nothing_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");  // how the run reaches its end
    for (const char* program : Program_Names) {
        for (const char* how : {"Space", "auto", "Ctrl+End"}) {
            QTest::addRow("%s %s", program, how) << program << how;
        }
    }
}

// The step that ends the run disables the button the learner is pressing;
// the focus goes to the list of values, so one Space or Return too many
// neither resets the run nor does anything else.
void Test_Trainer_Window::a_key_at_the_end_changes_nothing() {
    QFETCH(QString, how);
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QPushButton* next = f.Button("cmdNext");
    next->setFocus(Qt::TabFocusReason);
    if (how == u"Space") {
        // Keys go to whatever has the focus, so the loop ends only if the focus stays on cmdNext
        // up to the last step.
        while (next->isEnabled()) {
            QTest::keyClick(Focused(), Qt::Key_Space);
        }
    } else if (how == u"auto") {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Space);  // 自動, which hands the focus on
        QCOMPARE(Focused(), f.Button("cmdPause"));
        while (next->isEnabled()) {
            // Emits the timer's signal by hand, one automatic step each time, so the run does not
            // have to wait 200 ms for every step.
            f.Timer("Timer1")->timeout({});
        }
    } else {
        QTest::keyClick(Focused(), Qt::Key_End, Qt::ControlModifier);
    }
    QVERIFY(!next->isEnabled());
    // The list's NoFocus policy keeps out Tab and the mouse, but code can still give it the focus,
    // and that is how it gets here.
    QCOMPARE(Focused(), f.List2());
    // The focus shows on no row: the list looks as it would without it.
    const QImage focused = f.List2()->grab().toImage();
    // The focus is taken away to compare the two pictures and given back afterwards, because the
    // keys that follow must go to the list.
    f.List2()->clearFocus();
    QCOMPARE(f.List2()->grab().toImage(), focused);
    f.List2()->setFocus(Qt::OtherFocusReason);
    const QStringList end = Snapshot(f);
    const QStringList rows = f.Rows();
    // In an ordinary view Space would change the selection and Down the current row, and Ctrl+A
    // below would select everything. The snapshot holds the selected rows, so it would show this.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}) {
        QTest::keyClick(Focused(), key);
    }
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Snapshot(f), end);
    QCOMPARE(f.Rows(), rows);
    QCOMPARE(Focused(), f.List2());
    // Tab goes on to the controls still enabled.
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.Button("cmdReset"));
}

void Test_Trainer_Window::the_list_follows_the_rows_in_play_data() {
    Add_Programs();
}

// With more rows than the list shows, the rows a step selects are in sight
// after every step and jump whenever they fit together, and the list moves
// only as far as it must: a row it scrolled to stands at an edge.
void Test_Trainer_Window::the_list_follows_the_rows_in_play() {
    QByteArray thirty;
    // From 30 down to 1 is the reverse of the ascending order the run works towards, so the values
    // have to travel through the whole list.
    for (int value = 30; value >= 1; --value) {
        thirty += QByteArray::number(value) + "\r\n";
    }
    Window_Fixture& f = Open({{QStringLiteral("thirty.txt"), thirty}});
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QVERIFY(f.Choose(QStringLiteral("thirty.txt")));
    auto* list = qobject_cast<QTableView*>(f.List2());
    // A range above 0 means that the rows do not all fit, and without that there would be nothing
    // to scroll.
    QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
    const QRect room = list->viewport()->rect();
    int scrolls = 0;
    // Returns an empty string when the selection is in sight or the rule does not apply, otherwise
    // a message with the rows and the step, which becomes the text of the failure.
    const auto in_sight = [&](int scroll_before) -> QString {
        const QList<int> selected = f.Selected_Rows();
        if (selected.isEmpty()) {
            return {};
        }
        // The first and last selected rows stand for the whole selection, which relies on the row
        // numbers coming in ascending order.
        const QRect first = list->visualRect(list->model()->index(selected.front(), 0));
        const QRect last = list->visualRect(list->model()->index(selected.back(), 0));
        const QString rows = QStringLiteral("rows %1-%2 at step %3")
                                 .arg(selected.front())
                                 .arg(selected.back())
                                 .arg(f.Label("Label3")->text());
        // Rows too far apart to be shown together are let off. In a view 200 pixels high with rows
        // of 20, rows 0 and 12 span 259 pixels.
        if (last.bottom() - first.top() >= room.height()) {
            return {};
        }
        if (!room.contains(first) || !room.contains(last)) {
            return rows + QStringLiteral(" out of sight");
        }
        if (list->verticalScrollBar()->value() != scroll_before) {
            ++scrolls;
            // After a scroll either the first row touches the top or the last is less than a row
            // from the bottom. With the bottom at 199 and rows of 20, a last row ending at 179 is
            // too far up, as another row would fit below it; one ending at 185 is right.
            if (first.top() != 0 && last.bottom() + list->rowHeight(0) <= room.bottom()) {
                return rows + QStringLiteral(" scrolled too far");
            }
        }
        return {};
    };
    // The limit bounds the time the test takes; a run not over by then is taken to its end by
    // Ctrl+End below.
    for (int step = 0; step < 700 && f.Button("cmdNext")->isEnabled(); ++step) {
        const int before = list->verticalScrollBar()->value();
        f.Next(1);
        const QString fault = in_sight(before);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // If the list had never moved, the checks on how far it scrolls would not have been tried at
    // all.
    QVERIFY(scrolls > 0);
    // Back at the top, so the first jump starts with its rows possibly far out of view.
    list->scrollToTop();
    // Ctrl with these keys moves through the run. Home follows Left and End comes twice, so the
    // list is tried in both directions and over long distances.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) {
        const int before = list->verticalScrollBar()->value();
        // A slow jump shows a progress dialog; the offscreen platform does
        // not give the window back its activation when it closes.
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(Focused(), key, Qt::ControlModifier);
        const QString fault = in_sight(before);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void Test_Trainer_Window::ctrl_z_undoes_a_reset_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("then");  // what follows リセット
    QTest::addColumn<int>("key");       // the key that goes back
    for (const char* program : Program_Names) {
        QTest::addRow("%s Ctrl+Z", program) << program << "" << int(Qt::Key_Z);
        QTest::addRow("%s Ctrl+Left", program) << program << "" << int(Qt::Key_Left);
        QTest::addRow("%s a choice, Ctrl+Z", program) << program << "choose" << int(Qt::Key_Z);
    }
}

// Right after リセット, or the choice of another set that follows it, Ctrl+Z
// shows the step the reset replaced, and going back goes on from there.
void Test_Trainer_Window::ctrl_z_undoes_a_reset() {
    QFETCH(QString, then);
    QFETCH(int, key);
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(5);
    // Two steps in a row are recorded, because the test goes back twice: to the step the reset
    // replaced and then to the one before it.
    const QStringList step_5 = Snapshot(f);
    f.Next(1);
    const QStringList step_6 = Snapshot(f);
    const QStringList rows = f.Rows();
    f.Click("cmdReset");
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    if (then == u"choose") {
        // The other set has five rows instead of three, so a list left over from it would be
        // noticed after going back.
        QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
        QCOMPARE(f.Rows().size(), 5);
    }
    // A single key goes back over the reset and, where there was one, the choice after it; the
    // state with step 0 does not appear in between.
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QCOMPARE(Snapshot(f), step_6);
    QCOMPARE(f.Rows(), rows);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("6"));
    // The second key shows that the steps before the reset are still there, not only the last one.
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QCOMPARE(Snapshot(f), step_5);
}

void Test_Trainer_Window::the_window_cannot_be_resized_data() {
    Add_Programs();
}

// It keeps the size it opens in (start_up_shows_the_no_data_phase checks
// that size).
void Test_Trainer_Window::the_window_cannot_be_resized() {
    Window_Fixture& f = Open();
    const QSize size = f.window->size();
    // Tried larger and smaller, since a lower and an upper limit could each be missing on its own.
    f.window->resize(1000, 800);
    QCOMPARE(f.window->size(), size);
    f.window->resize(400, 300);
    QCOMPARE(f.window->size(), size);
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QCOMPARE(f.Label("Label4")->width(), size.width());
    const Qt::WindowFlags flags = f.window->windowFlags();
    // Closing stays possible; minimizing and maximizing are not offered.
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void Test_Trainer_Window::instant_sort_buttons_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    for (const char* program : Program_Names) {
        for (const char* name : {"Command1", "Command2"}) {
            QTest::addRow("%s %s", program, name)
                << QString::fromLatin1(program) << QString::fromLatin1(name);
        }
    }
}

void Test_Trainer_Window::instant_sort_buttons() {
    QFETCH(QString, name);
    // No sets are passed in, and data_02.txt can still be chosen further down.
    Window_Fixture& f = Open({});
    QPushButton* button = f.Button(qPrintable(name));
    QCOMPARE(button->text(), name);
    QVERIFY(!button->accessibleName().isEmpty());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->isEnabled());
    // A default button would answer the Return key from elsewhere in the window and sort the list
    // without being pressed.
    QVERIFY(!button->isDefault() && !button->autoDefault());

    // Code reaches it; on no data it has nothing to sort.
    button->click();
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.Choose(QStringLiteral("data_02.txt")));
    button->click();
    // The largest value comes first although Option1, the ascending order, is selected, so the
    // option has no say in these commands.
    QCOMPARE(f.Rows(), Padded({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
}

// Both commands in both windows put the largest value first and keep every
// value as it was read.
void Test_Trainer_Window::instant_sorts_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    // 2.5 and 2.4 differ only in their fraction, which must come through the sort unrounded.
    const QByteArray mixed = "2.5\r\n-1\r\n2.4\r\n";
    // Two pairs of equal values, so one that got lost or was copied over another would show. The
    // 0.5 appears in the list as ".5", without its zero.
    const QByteArray equal = "4\r\n-3\r\n4\r\n0.5\r\n-3\r\n";
    for (const char* program : Program_Names) {
        for (const char* command : {"Command1", "Command2"}) {
            QTest::addRow("%s %s fractions and negatives", program, command)
                << program << command << "Option1" << mixed
                << QStringList{"   2.5", "    -1", "   2.4"}
                << QStringList{"   2.5", "   2.4", "    -1"};
            // The other option and the same falling order: between them, the two rows show that
            // the result does not depend on the option.
            QTest::addRow("%s %s equal values, descending", program, command)
                << program << command << "Option2" << equal
                << QStringList{"     4", "    -3", "     4", "    .5", "    -3"}
                << QStringList{"     4", "     4", "    .5", "    -3", "    -3"};
        }
    }
}

void Test_Trainer_Window::instant_sorts() {
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    Window_Fixture& f = Open({{QStringLiteral("mine.txt"), bytes}});
    QVERIFY(f.Choose(QStringLiteral("mine.txt")));
    QTest::mouseClick(f.Find<QRadioButton>(qPrintable(option)), Qt::LeftButton);
    QCOMPARE(f.Rows(), before);
    // Taken after the click on the option, which itself changes the buttons and the compare
    // caption.
    const QStringList seen = Snapshot(f);
    // click() needs no mouse position, which suits a button that lies outside the client area and
    // takes no focus.
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), after);
    // The counter, fields, colours, selection and timers are untouched, so a sort does not count
    // as a step.
    QCOMPARE(Snapshot(f), seen);
    // A second click finds the list in order.
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), after);
}

// A click between two steps rewrites the rows only; the run goes on with
// them while the fields keep what they showed.
void Test_Trainer_Window::instant_sort_in_a_stepped_run_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("steps_before");
    QTest::addColumn<int>("steps_after");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");

    for (const char* command : {"Command1", "Command2"}) {
        // At box 7, a = 3 and b = 1; box 8 writes a = 3 into row 1, and the
        // second compare reads b = 1 from the rewritten row 2 (not 2).
        QTest::addRow("Pickflow %s at the compare", command)
            << "Pickflow" << command << 7 << 5 << QStringList{"3", "3", "1"} << "Label_b_v"
            << "1";
        // After a = 3, b = 1: D(i) ← b and D(i+1) ← a go into the rewritten
        // list 3, 2, 1, and the next pair shows the rewritten row 2.
        QTest::addRow("Swapflow %s before the compare", command)
            << "Swapflow" << command << 5 << 5 << QStringList{"1", "3", "1"} << "Label_Di_next_v"
            << "1";
    }
}

void Test_Trainer_Window::instant_sort_in_a_stepped_run() {
    QFETCH(QString, command);
    QFETCH(int, steps_before);
    QFETCH(int, steps_after);
    QFETCH(QStringList, rows);
    QFETCH(QString, field);
    QFETCH(QString, caption);

    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(steps_before);
    // Some row must be selected at this point, or the equal snapshots below could not show that
    // the selection survives the sort.
    QVERIFY(!f.Selected_Rows().isEmpty());
    // The expected rows depend on a and b having been read already: the sort changes the rows, and
    // the fields keep 3 and 1.
    QCOMPARE(f.Label("Label_a_v")->text(), QStringLiteral("3"));
    QCOMPARE(f.Label("Label_b_v")->text(), QStringLiteral("1"));
    const QStringList seen = Snapshot(f);
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), Padded({"3", "2", "1"}));
    QCOMPARE(Snapshot(f), seen);

    f.Next(steps_after);
    // The counter goes on from where it was, 7 + 5 = 12 for Pickflow and 5 + 5 = 10 for Swapflow;
    // the sort adds nothing.
    QCOMPARE(f.Label("Label3")->text(), QString::number(steps_before + steps_after));
    // The rows are no longer the values 3, 1 and 2 in some order: the steps write the earlier a
    // and b into the rewritten list, so one value appears twice and 2 is gone.
    QCOMPARE(f.Rows(), Padded(rows));
    QCOMPARE(f.Label(qPrintable(field))->text(), caption);
}

// Supplies main with a QApplication, as the tests use widgets. The include after it is needed
// because the classes with Q_OBJECT are defined in a source file, so their meta-object code has to
// be compiled in here.
QTEST_MAIN(Test_Trainer_Window)
#include "test_trainer_window.moc"
