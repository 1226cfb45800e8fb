/*
 * Drives the trainer's window and its learning view as a user would, with keys, clicks and menu
 * entries, and compares the texts, the record of passes, the accessible names and the painted
 * pixels with values worked out by hand or with a fresh paint. A window test makes its own window
 * through Active_Window, opens the view before or after it loads a set, steps the run, and reads
 * the result through the small helpers. Those helpers look the view up again at each call, because
 * it exists only while it is open. Shortcuts go to the active window, so the right window has to
 * be activated before a key is sent. The tests on Word_Images need no window: they compare its
 * layouts and word images with ones made afresh.
 */
#include "command_menu.h"
#include "learning_view.h"
#include "pass_table_view.h"
#include "support.h"
#include "window_fixture.h"
#include "word_text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

namespace {

// Ten values in falling order: the worst case for an ascending sort, with 10 * 9 / 2 = 45 pairs
// out of order, and already sorted for a descending one.
const Data_Files Down_Set = {{QStringLiteral("d03.txt"), "10\n9\n8\n7\n6\n5\n4\n3\n2\n1\n"}};

// Null while no view is open. Tests call it again rather than keep the pointer, since closing the
// view ends its life here and opening makes it available anew.
Learning_View* View(const Window_Fixture& f) {
    return f.window->Learning().View();
}

// The text of the label `name`; "Counters": the counters, under the sentence.
QString Text_Of(const Window_Fixture& f, const char* name) {
    // The counters are no widget of their own, so findChild would not find them by name; they are
    // read from the label that holds the sentence.
    if (qstrcmp(name, "Counters") == 0) {
        return View(f)->findChild<Word_Label*>(QStringLiteral("Explanation"))->Under();
    }
    return View(f)->findChild<Word_Label*>(QLatin1String(name))->Text();
}

// The view must be open: the lookup goes through View() without a test for null.
Pass_Table_View* Table(const Window_Fixture& f) {
    return View(f)->findChild<Pass_Table_View*>(QStringLiteral("Pass_Table"));
}

// Reads the record's cells, not the pixels. Rows count from 0 and the total is the last one, so
// with two passes rows 0 and 1 are passes and row 2 is the total.
QStringList Row_Of(const Window_Fixture& f, std::int64_t row) {
    QStringList cells;
    for (int column = 0; column < Pass_Cells::Columns; ++column) {
        cells.append(Table(f)->Cells().Text(row, column));
    }
    return cells;
}

// Every row of the record as the table shows it, the total last.
std::vector<QStringList> Rows_Of(const Window_Fixture& f) {
    // These are copies of the texts, so a list taken before a step can be compared with one taken
    // after it.
    std::vector<QStringList> rows;
    for (std::int64_t row = 0; row < Table(f)->Cells().Rows(); ++row) {
        rows.push_back(Row_Of(f, row));
    }
    return rows;
}

// The name a screen reader gets for child k of the array. k counts from 0 while the names count
// from 1, so k = 0 is "D(1) = ...". A missing child gives an empty string, which fails the
// caller's comparison instead of crashing the run.
QString Array_Item(const Window_Fixture& f, int k) {
    QAccessibleInterface* array = QAccessible::queryAccessibleInterface(View(f)->Array());
    QAccessibleInterface* item = array->child(k);
    return item == nullptr ? QString() : item->text(QAccessible::Name);
}

// The trainer's window of the program, active, as a user finds it.
std::unique_ptr<Window_Fixture> Active_Window(const QString& program,
                                              const Data_Files& sets = Test_Sets) {
    auto f = Make_Window(program, sets);
    // QVERIFY returns from a void function and cannot be used here, so a window that stays
    // inactive ends the program; without an active window the shortcuts sent later would go
    // nowhere.
    if (!QTest::qWaitForWindowActive(f->window.get())) {
        qFatal("the window does not become active");
    }
    return f;
}

// Ctrl+L in the active trainer window; the view opened is not active.
[[nodiscard]] bool Open_View(const Window_Fixture& f) {
    // Another window may have become active since the fixture was made, and Ctrl+L is a shortcut
    // of the trainer window, so it is activated again first.
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get())) {
        return false;
    }
    QTest::keyClick(f.window.get(), Qt::Key_L, Qt::ControlModifier);
    return View(f) != nullptr;
}

// The context menu's entry, chosen.
[[nodiscard]] bool Choose_View_Entry(const Window_Fixture& f) {
    // Triggers the action itself rather than sending a key, so this way of opening works whichever
    // window is active.
    f.window->Commands()->Action(Menu_Command::Learning_View)->trigger();
    return View(f) != nullptr;
}

// A key in the view, made the active window first.
[[nodiscard]] bool Key_In_View(const Window_Fixture& f, Qt::Key key) {
    // The view opens inactive, and a window has to be on the screen before it can be made active;
    // hence the wait for exposure, then the activation, then the wait until the application
    // reports it.
    if (!QTest::qWaitForWindowExposed(View(f))) {
        return false;
    }
    View(f)->activateWindow();
    if (!QTest::qWaitFor([&f] { return QApplication::activeWindow() == View(f); })) {
        return false;
    }
    // As a keyboard sends it: to the view's focused control, the record
    // when nothing has the focus yet (as after a click in it).
    QWidget* focus = View(f)->focusWidget();
    if (focus == nullptr) {
        focus = Table(f);
        focus->setFocus();
    }
    // Ctrl is always held: Key_L means Ctrl+L, Key_C means Ctrl+C. The result true says that the
    // key was sent, not that it had an effect; the caller checks that.
    QTest::keyClick(focus, key, Qt::ControlModifier);
    return true;
}

}  // namespace

// Qt Test runs these slots in the order declared. A slot ending in _data is not a test: it fills
// the table of rows, and the slot of the same name without the ending runs once for each row,
// reading its values with QFETCH. A new test needs its slot declared here, or it is not run.
class Test_Learning_View : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test, so that the windows made later all start from the same
    // look.
    void initTestCase() { Use_Standard_Look(); }
    // Runs after each test and each data row, also after one that failed and returned early, so a
    // window left open does not reach into the next.
    void cleanup() { Close_All_Windows(); }
    void opens_and_closes_from_the_menu();
    void a_whole_run_by_hand_data();
    void a_whole_run_by_hand();
    void a_step_repaints_the_cells_it_changed_data();
    void a_step_repaints_the_cells_it_changed();
    void a_step_paints_what_a_whole_paint_shows_data();
    void a_step_paints_what_a_whole_paint_shows();
    void going_back_and_by_pass();
    void the_record_scrolls_data();
    void the_record_scrolls();
    void a_screen_reader_reads_the_record_as_a_table();
    void the_record_follows_the_palette();
    void a_question_keeps_its_outcome();
    void english();
    void copy_and_save();
    void a_text_of_more_words_than_are_kept();
    void a_text_laid_out_after_another_data();
    void a_text_laid_out_after_another();
    void a_word_keeps_only_its_ink_data();
    void a_word_keeps_only_its_ink();
};

// Ctrl+L opens the view beside the window and checks its entry; closing
// the view unchecks it, and the view opened mid-run shows the run so far.
void Test_Learning_View::opens_and_closes_from_the_menu() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QAction* entry = f->window->Commands()->Action(Menu_Command::Learning_View);
    QVERIFY(entry->isCheckable() && !entry->isChecked());
    QVERIFY(View(*f) == nullptr);
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    // The set holds 3, 1, 2, and the sixth step is the first compare, 3 > 1. The view is opened
    // only after it, so what it shows must come from the run so far and not from a step it
    // watched.
    f->Next(6);
    QVERIFY(Choose_View_Entry(*f));
    QVERIFY(View(*f)->isVisible());
    QCOMPARE(View(*f)->objectName(), QStringLiteral("Learning_View"));
    QCOMPARE(View(*f)->windowTitle(), QStringLiteral("学習ビュー — バブルソート"));
    QVERIFY(entry->isChecked());
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える"));
    // The compare touches D(1) and D(2) only, so the first item carries the mark and D(3) has its
    // value alone.
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3、比較"));
    QCOMPARE(Array_Item(*f, 2), QStringLiteral("D(3) = 2"));
    // The sentence and, inside it, the counters are read as static text,
    // their text as the description.
    QAccessibleInterface* sentence =
        QAccessible::queryAccessibleInterface(View(*f)->findChild<QWidget*>("Explanation"));
    // The counters have no widget, so a screen reader reaches them only as a child of the
    // sentence; parent, child and index must agree for it to move between the two.
    QCOMPARE(sentence->childCount(), 1);
    QAccessibleInterface* counters = sentence->child(0);
    QCOMPARE(counters->parent(), sentence);
    QCOMPARE(sentence->indexOfChild(counters), 0);
    for (QAccessibleInterface* text : {sentence, counters}) {
        QCOMPARE(text->role(), QAccessible::StaticText);
    }
    QCOMPARE(sentence->text(QAccessible::Description), Text_Of(*f, "Explanation"));
    QCOMPARE(counters->text(QAccessible::Description), Text_Of(*f, "Counters"));
    QVERIFY(Text_Of(*f, "Counters").startsWith(QStringLiteral("パス数 ")));
    QCOMPARE(counters->text(QAccessible::Name), QStringLiteral("カウンター"));
    QCOMPARE(QAccessible::queryAccessibleInterface(View(*f)->findChild<QWidget*>("Explanation"))
                 ->text(QAccessible::Name),
             QStringLiteral("説明"));
    // Every control of the view has a name a screen reader speaks.
    for (QWidget* widget : View(*f)->findChildren<QWidget*>()) {
        // Widgets without an object name, and those Qt names itself with the prefix "qt_", such as
        // the viewport of a scroll area, are not controls of the view and are left out.
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_")) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
    View(*f)->close();
    QVERIFY(View(*f) == nullptr);
    QVERIFY(!entry->isChecked());
    // Opened a second time to close it from inside: Ctrl+L must work in the view as well as in the
    // trainer window.
    QVERIFY(Choose_View_Entry(*f));
    QVERIFY(Key_In_View(*f, Qt::Key_L));
    QVERIFY(View(*f) == nullptr);
}

void Test_Learning_View::a_whole_run_by_hand_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("counters");
    QTest::addColumn<QStringList>("total");
    QTest::addColumn<int>("compare_step");  // the first compare
    QTest::addColumn<QString>("explanation");

    // Ten passes of nine compares make 90. Nine passes put the values in order, and the tenth,
    // which exchanges nothing, ends the run. The 45 exchanges are the 45 pairs out of order. The
    // last cell of the total is empty because a total has no array to show.
    QTest::newRow("swapflow ascending")
        << "Swapflow" << false
        << QStringLiteral("パス数 10　交換回数 45　ステップ数 626　比較回数 90")
        << QStringList{"合計", "90", "45", ""} << 6
        << QStringLiteral("a > b ?：10 > 9 は真 → Yes、D(1) と D(2) を入れ替える");
    // Nine passes that shrink by one compare each: 9 + 8 + ... + 1 = 45. With the values reversed
    // each compare leads to an exchange, so both counts are 45.
    QTest::newRow("pickflow ascending")
        << "Pickflow" << false
        << QStringLiteral("パス数 9　交換回数 45　ステップ数 327　比較回数 45")
        << QStringList{"合計", "45", "45", ""} << 7
        << QStringLiteral("a ≦ b ?：10 ≦ 9 は偽 → No、a を D(2) に入れ、b を a にする（交換）");
    // The values are in descending order already, so the first pass exchanges nothing and the run
    // ends after its nine compares.
    QTest::newRow("swapflow descending")
        << "Swapflow" << true << QStringLiteral("パス数 1　交換回数 0　ステップ数 50　比較回数 9")
        << QStringList{"合計", "9", "0", ""} << 6
        << QStringLiteral("a < b ?：10 < 9 は偽 → No、入れ替えない");
    // Here the order of the input saves no compares: the 45 are made as before, and only the
    // exchanges drop to 0.
    QTest::newRow("pickflow descending")
        << "Pickflow" << true << QStringLiteral("パス数 9　交換回数 0　ステップ数 237　比較回数 45")
        << QStringList{"合計", "45", "0", ""} << 7
        << QStringLiteral("a ≧ b ?：10 ≧ 9 は真 → Yes、a はそのまま");
}

// data_03's numbers, stepped by hand with the view open: the sentence says
// each step's box and the test made, and the record closes with the totals.
void Test_Learning_View::a_whole_run_by_hand() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    QFETCH(QString, counters);
    QFETCH(QStringList, total);
    QFETCH(int, compare_step);
    QFETCH(QString, explanation);
    const auto f = Active_Window(program, Down_Set);
    QVERIFY(Open_View(*f));
    if (descending) {
        // Option2 selects the descending order. It is clicked before the set is loaded, so the run
        // has that order from its first step.
        QTest::mouseClick(f->window->Control(Name::Option2), Qt::LeftButton);
    }
    QVERIFY(f->Choose(QStringLiteral("d03.txt")));
    QCOMPARE(Text_Of(*f, "Explanation"), QStringLiteral("n = 10 個の値を読み込んだ"));
    int step = 0;
    // The step button is disabled when the run has ended, and that alone ends the loop.
    while (f->window->Control(Name::cmdNext)->isEnabled()) {
        f->Click("cmdNext");
        ++step;
        // The window's own step number is checked against a count kept here, so a click that made
        // no step, or two, fails at once.
        const QString box = f->Find<QLabel>("Label3")->text();
        QCOMPARE(box, QString::number(step));
        if (step == compare_step) {
            QCOMPARE(Text_Of(*f, "Explanation"), explanation);
        }
        // The full-width colon stands between the name of the box and what it did, so each step
        // must show both parts.
        QVERIFY(Text_Of(*f, "Explanation").contains(u'：'));
    }
    QCOMPARE(Text_Of(*f, "Counters"), counters);
    // The last row is the total, so 11 rows mean 10 passes, and 10 is also the row of the total.
    // The counters are separated by full-width spaces; section 0 is the part with the passes.
    const auto passes = Table(*f)->Cells().Rows() - 1;
    QCOMPARE(QStringLiteral("パス数 %1").arg(passes), counters.section(u'　', 0, 0));
    QCOMPARE(Row_Of(*f, passes), total);
    // Column 3 of the last pass holds the array as that pass left it, which at the end of the run
    // is the sorted array.
    QCOMPARE(Row_Of(*f, passes - 1).at(3), descending ? QStringLiteral("10 9 8 7 6 5 4 3 2 1")
                                                      : QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
    QVERIFY(Text_Of(*f, "Explanation").startsWith(QStringLiteral("End：ソート終了。")));
    // At the end every value is in its place.
    QVERIFY(Array_Item(*f, 4).endsWith(QStringLiteral("確定")));
}

// A step repaints in the table only the cells whose text changed (their
// words that changed), and when a pass begins, the new last row; what it
// shows is the record, as copying it gives it.
void Test_Learning_View::a_step_repaints_the_cells_it_changed_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("set");
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << QStringLiteral("d03.txt");
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow") << QStringLiteral("d03.txt");
    // Equal values, a negative one and a fraction, so that a step may leave a cell's text as it
    // was and the test sees that it is then not repainted.
    QTest::newRow("Pickflow, duplicates")
        << QStringLiteral("Pickflow") << QStringLiteral("dup.txt");
}

void Test_Learning_View::a_step_repaints_the_cells_it_changed() {
    QFETCH(QString, program);
    QFETCH(QString, set);
    Data_Files sets = Down_Set;
    // Added to a copy of the shared set, so that the other tests still see Down_Set with one file.
    sets.push_back({QStringLiteral("dup.txt"), "2\n-1\n2\n0.5\n"});
    const auto f = Active_Window(program, sets);
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(set));
    Pass_Table_View* table = Table(*f);
    // Tall enough for every row of these runs.
    View(*f)->resize(View(*f)->width(), 900);
    // Carries out the resize and its painting now, so that they are not counted with the first
    // step.
    QCoreApplication::processEvents();
    QCOMPARE(table->First_Row(), 0);
    int steps = 0;
    while (f->window->Control(Name::cmdNext)->isEnabled()) {
        const std::vector<QStringList> before = Rows_Of(*f);
        // The result is dropped on purpose: taking the region empties it, so the next call returns
        // only what this step repainted.
        table->Take_Repainted();
        f->Click("cmdNext");
        ++steps;
        const std::vector<QStringList> after = Rows_Of(*f);
        QVERIFY(static_cast<int>(after.size()) < table->Shown_Rows());
        // The copied text serves as a second source for the record. Its first line is the header
        // and goes; splitting leaves an empty piece after the last line break, which is skipped.
        // The total's line survives although its last cell is empty, because it still holds its
        // tabs.
        View(*f)->Copy_Table();
        QStringList record = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        record.removeFirst();
        QStringList shown;
        for (const QStringList& row : after) {
            shown.append(row.join(u'\t'));
        }
        QCOMPARE(shown, record);
        // A step begins one pass at most, so the record grows by one row or not at all.
        QVERIFY(after.size() == before.size() || after.size() == before.size() + 1);
        // Within the cells that changed, at least the part of each where
        // its words changed; a new last row whole, grid lines and all.
        const QRegion repainted = table->Take_Repainted();
        QRegion allowed;
        for (std::int64_t row = 0; row < static_cast<std::int64_t>(after.size()); ++row) {
            // When a pass begins, the total moves down one row. With rows "1" and total before,
            // and "1", "2" and total after, row 1 is compared cell by cell, from the total's texts
            // to the new pass's, and only row 2 counts as new.
            if (row >= static_cast<std::int64_t>(before.size())) {
                const QRect first = table->Cell_Rect(row, 0);
                // The rectangle spans the viewport and not just the cells, since the ground of a
                // new row must be painted out to the edge.
                const QRect whole(0, first.top(), table->viewport()->width(), table->Row_Height());
                QCOMPARE(repainted.intersected(whole), QRegion(whole));
                allowed += whole;
                continue;
            }
            for (int column = 0; column < Pass_Cells::Columns; ++column) {
                if (before[row][column] != after[row][column]) {
                    const QRect cell = table->Cell_Rect(row, column);
                    QVERIFY2(repainted.intersects(cell),
                             qPrintable(QStringLiteral("step %1, row %2, column %3")
                                            .arg(steps)
                                            .arg(row)
                                            .arg(column)));
                    allowed += cell;
                }
            }
        }
        // The other half of the check: above, each changed cell was touched; here, nothing outside
        // the changed cells and the new row was.
        QVERIFY(repainted.subtracted(allowed).isEmpty());
    }
    // The checks stand inside the loop, so a button disabled from the start would pass without
    // testing anything.
    QVERIFY(steps > 10);
}

// A step paints again only what changed (the words of the sentence, the
// cells, the bars): what the window's backing store then holds is what
// painting the whole view shows, pixel for pixel at the screen's ratio
// (CTest runs this at ratios 1.5, 2 and 3 too).
void Test_Learning_View::a_step_paints_what_a_whole_paint_shows_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("set");
    QTest::newRow("Swapflow, labelled") << QStringLiteral("Swapflow") << QStringLiteral("d03.txt");
    QTest::newRow("Pickflow, negatives") << QStringLiteral("Pickflow") << QStringLiteral("neg.txt");
    QTest::newRow("Swapflow, labels wider than their bars")
        << QStringLiteral("Swapflow") << QStringLiteral("labels.txt");
    // Has more values than the array has pixels across, so a column of pixels must stand for
    // several values and a step changes only part of what it shows.
    QTest::newRow("Pickflow, shared columns")
        << QStringLiteral("Pickflow") << QStringLiteral("wide.txt");
    QTest::newRow("Swapflow, shared columns")
        << QStringLiteral("Swapflow") << QStringLiteral("wide.txt");
}

void Test_Learning_View::a_step_paints_what_a_whole_paint_shows() {
    QFETCH(QString, program);
    QFETCH(QString, set);
    Data_Files sets = Down_Set;
    sets.push_back({QStringLiteral("neg.txt"), "3\n-2\n5\n-7\n1\n0\n"});
    QByteArray wide;
    for (int v = 1500; v > 0; --v) {
        // Mostly rising numbers with a large one at each multiple of 7: 1500 gives 0, 1499 gives
        // 1, 1498 = 7 * 214 stays 1498, 1497 gives 3. Large and small values thus lie side by side
        // from the start.
        wide += QByteArray::number(v % 7 == 0 ? v : 1500 - v) + "\n";
    }
    sets.push_back({QStringLiteral("wide.txt"), wide});
    QByteArray labels;
    for (int k = 0; k < 40; ++k) {
        // Long labels on 40 bars: -12345.5, 31300, 30600, -12342.5 and so on. Both branches are
        // taken as double, which number() writes with six significant digits, just enough for
        // -12345.5.
        labels += QByteArray::number(k % 3 == 0 ? -12345.5 + k : 32000 - 700 * k) + "\n";
    }
    sets.push_back({QStringLiteral("labels.txt"), labels});
    const auto f = Active_Window(program, sets);
    QVERIFY(Open_View(*f));
    QVERIFY(QTest::qWaitForWindowExposed(View(*f)));
    QVERIFY(f->Choose(set));
    // Makes sure of the premise of the rows with shared columns: 1500 values on fewer than 1500
    // pixels.
    QVERIFY(View(*f)->Array()->width() < 1500);
    for (int step = 1; step <= 80 && f->window->Control(Name::cmdNext)->isEnabled(); ++step) {
        f->Click("cmdNext");
        // Repaints asked for by the step are carried out here; the store read before that would
        // still hold the step before.
        QCoreApplication::processEvents();
        // Read anew each step: at a ratio other than 1 the store paints
        // through an image it may make again.
        const QPaintDevice* store = View(*f)->backingStore()->paintDevice();
        // The cast below is valid only when the store paints on a QImage, so this is checked
        // before each use.
        QCOMPARE(store->devType(), int(QInternal::Image));
        const QImage shown = *static_cast<const QImage*>(store);
        // grab() has the view paint itself whole into a new pixmap, apart from the backing store.
        // Both images are brought to one format because QImage counts images of different formats
        // as unequal, even with the same colours.
        const QImage whole = View(*f)->grab().toImage();
        QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) ==
                     whole.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

// Going back shows what stepping there showed; the pass keys work in the
// view as in the window.
void Test_Learning_View::going_back_and_by_pass() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    QStringList shown;
    for (int step = 1; step <= 22; ++step) {
        f->Click("cmdNext");
        // Entry k - 1 holds what step k showed: the sentence, the counters and the first row in
        // one string.
        shown.append(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                     Row_Of(*f, 0).join(u' '));
    }
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    // One step back from step 22 is step 21, which is entry 20.
    QTest::keyClick(f->window.get(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                 Row_Of(*f, 0).join(u' '),
             shown[20]);
    QVERIFY(Key_In_View(*f, Qt::Key_PageUp));
    // Step 21 is where pass 2 begins, so a pass back from there lands on step 1, where pass 1
    // begins, and not on the step before.
    QCOMPARE(f->Find<QLabel>("Label3")->text(), QStringLiteral("1"));
    QCOMPARE(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                 Row_Of(*f, 0).join(u' '),
             shown[0]);
    // At the first pass there is none to go back to, and the button says so; a pass forward
    // returns to step 21, where row 1 appears with nothing counted yet.
    QVERIFY(!View(*f)->findChild<QPushButton*>(QStringLiteral("Previous_Pass"))->isEnabled());
    QTest::mouseClick(View(*f)->findChild<QPushButton*>(QStringLiteral("Next_Pass")),
                      Qt::LeftButton);
    QCOMPARE(f->Find<QLabel>("Label3")->text(), QStringLiteral("21"));
    QCOMPARE(Row_Of(*f, 1), (QStringList{"2 途中", "0", "0", "1 2 3"}));
}

// A long record scrolls by its keys, with the focus, and by the wheel, a
// row at a time; what the screen then shows is what painting the whole
// view shows.
void Test_Learning_View::the_record_scrolls_data() {
    QTest::addColumn<int>("key");  // 0: the wheel, a notch down
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");  // -1: the last page
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("Up") << int(Qt::Key_Up) << 5 << 4;
    QTest::newRow("Up at the top") << int(Qt::Key_Up) << 0 << 0;
    // The targets from -2 down are worked out in the test, since they depend on the window and the
    // system: -2 is a page below the start, -3 a page above it, -4 the lines the wheel scrolls in
    // a notch.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << -2;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 20 << -3;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << -1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 20 << 0;
    QTest::newRow("wheel") << 0 << 0 << -4;
}

void Test_Learning_View::the_record_scrolls() {
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    QByteArray values;
    for (int v = 40; v > 0; --v) {
        values += QByteArray::number(v) + "\n";
    }
    const auto f = Active_Window(QStringLiteral("Pickflow"), {{QStringLiteral("d40.txt"), values}});
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("d40.txt")));
    f->window->Commands()->Trigger(Menu_Command::To_End);
    Pass_Table_View* table = Table(*f);
    // Forty values take 39 passes, and the total makes the fortieth row.
    QCOMPARE(table->Cells().Rows(), 40);
    QVERIFY(QTest::qWaitForWindowExposed(View(*f)));
    View(*f)->activateWindow();
    QVERIFY(QTest::qWaitFor([&f] { return QApplication::activeWindow() == View(*f); }));
    table->setFocus();
    const int page = table->Shown_Rows();
    // A page below 20 keeps the expected rows free of the ends: with 15 rows, Page Down from 0
    // gives 15, short of the last start at 25, and Page Up from 20 gives 5, above 0. A start at
    // row 20 can then be reached as well.
    QVERIFY(page > 1 && page < 20);
    table->verticalScrollBar()->setValue(from);
    QCoreApplication::processEvents();
    // The first row in sight when the last page is shown: with 15 rows in sight, row 25.
    const int last = 40 - page;
    const int expected = to == -1   ? last
                         : to == -2 ? from + page
                         : to == -3 ? from - page
                         : to == -4 ? QApplication::wheelScrollLines()
                                    : to;
    if (key == 0) {
        const QPoint at = table->viewport()->rect().center();
        // An angle of -120, in eighths of a degree, is one notch of a common wheel, towards the
        // user. The pixel distance is left empty, so the table has to work from the angle.
        QWheelEvent wheel(at, table->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
    } else {
        QTest::keyClick(table, static_cast<Qt::Key>(key));
    }
    QCOMPARE(table->First_Row(), expected);
    // The first row lies flush with the top of the viewport: scrolling goes by whole rows. Its
    // first cell is the number of the pass, one more than the row; the total cannot be the first
    // row, as a page has more than one.
    QCOMPARE(table->Cell_Rect(expected, 0).top(), 0);
    QCOMPARE(Row_Of(*f, expected).at(0), QString::number(expected + 1));
    QCoreApplication::processEvents();
    // Takes the pixels from the screen, where scrolling may have moved old ones along, and
    // compares them with a fresh paint of the whole view.
    const QImage shown = View(*f)->screen()->grabWindow(View(*f)->winId()).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             View(*f)->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A screen reader reads the record as a table: each cell under its
// column's header, named by its text, as the run goes on.
void Test_Learning_View::a_screen_reader_reads_the_record_as_a_table() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    // Step 21 begins the second pass, so the record has a finished pass, one in progress and the
    // total.
    f->Next(21);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table(*f));
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("パスの記録"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->rowCount(), 3);
    QCOMPARE(cells->columnCount(), 4);
    // Four headers and three rows of four cells: 4 + 3 * 4 = 16.
    QCOMPARE(table->childCount(), 16);
    const QStringList headers{"パス", "比較", "交換", "配列"};
    const std::vector<QStringList> rows{
        {"1", "2", "2", "1 2 3"}, {"2 途中", "0", "0", "1 2 3"}, {"合計", "2", "2", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            QVERIFY(cell != nullptr);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), rows[row][column]);
            QCOMPARE(cell->parent(), table);
            // The headers are children 0 to 3 and the cells follow row by row, so cell (0, 0) is
            // child 4 and cell (2, 3) is child 15. The pointers are compared, so asking for a cell
            // twice must give the same interface and not an equal one.
            QCOMPARE(table->child((row + 1) * 4 + column), cell);
            QCOMPARE(table->indexOfChild(cell), (row + 1) * 4 + column);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place != nullptr);
            QCOMPARE(place->rowIndex(), row);
            QCOMPARE(place->columnIndex(), column);
            const QList<QAccessibleInterface*> header = place->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            QCOMPARE(header[0]->role(), QAccessible::ColumnHeader);
            QCOMPARE(header[0]->text(QAccessible::Name), headers[column]);
            QCOMPARE(table->child(column), header[0]);
            QVERIFY(cell->rect().isValid());
            // Both rect() and childAt() use screen coordinates, so the middle of a cell must lead
            // back to that cell.
            QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
    }
    // A row past the last gives null, not an empty cell.
    QVERIFY(cells->cellAt(3, 0) == nullptr);
    // One step back: the pass in progress is gone and the total moves up.
    f->window->Commands()->Trigger(Menu_Command::Back_One);
    // The interface fetched at the start is still used: it must follow the record as rows go and
    // as the language changes.
    QCOMPARE(cells->rowCount(), 2);
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("合計"));
    QVERIFY(cells->cellAt(2, 0) == nullptr);
    f->window->Commands()->Trigger(Menu_Command::English);
    QCOMPARE(
        cells->cellAt(0, 1)->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name),
        QStringLiteral("Comparisons"));
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Total"));
}

// A dark palette draws the cells light on dark, as it draws the rest.
void Test_Learning_View::the_record_follows_the_palette() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    f->Next(21);
    // Starts from the view's own palette, so that only the two colours set below differ.
    QPalette dark = View(*f)->palette();
    dark.setColor(QPalette::Base, QColor(20, 20, 40));
    dark.setColor(QPalette::Text, QColor(250, 250, 250));
    View(*f)->setPalette(dark);
    Pass_Table_View* table = Table(*f);
    const QImage image = table->viewport()->grab().toImage();
    const QRect cell = table->Cell_Rect(0, 3);
    // A point just inside the top right corner, where the short text does not reach, shows the
    // ground of the cell.
    QCOMPARE(image.pixelColor(cell.right() - 1, cell.top() + 1), QColor(20, 20, 40));
    int light = 0;
    for (int x = cell.left(); x < cell.right(); ++x) {
        for (int y = cell.top(); y < cell.bottom(); ++y) {
            light += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
    }
    // The ground is far darker than 200, so the light pixels counted come from the words; without
    // this a cell with dark words on a dark ground would pass.
    QVERIFY(light > 20);
}

// While prediction mode asks, the view shows only the question.
void Test_Learning_View::a_question_keeps_its_outcome() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    // Stops one step before the first compare, so that the next click is the one that raises the
    // question.
    f->Next(5);
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QTest::keyClick(f->window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(Choose_View_Entry(*f));
    f->Click("cmdNext");
    // The view has been opened since, so the trainer window is made active again to take the
    // answer by key.
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QCOMPARE(Text_Of(*f, "Explanation"), QStringLiteral("a > b ?：3 > 1 は真か偽か？"));
    // A mark on the compared values or a raised count would be part of the outcome, so the array
    // shows the bare value and the compares stay at 0, while the step number is already 6.
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3"));
    QCOMPARE(Text_Of(*f, "Counters"),
             QStringLiteral("パス数 1　交換回数 0　ステップ数 6　比較回数 0"));
    // Y answers that 3 > 1 is true; with the answer given, the sentence shows its outcome and the
    // mark appears.
    QTest::keyClick(f->window.get(), Qt::Key_Y);
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える"));
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3、比較"));
}

void Test_Learning_View::english() {
    const auto f = Active_Window(QStringLiteral("Pickflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    // The seventh step is the first compare of this program. The language is changed only
    // afterwards, so texts already on show must be put into English, not just those of later
    // steps.
    f->Next(7);
    f->window->Commands()->Trigger(Menu_Command::English);
    QVERIFY(View(*f)->windowTitle().startsWith(QStringLiteral("Learning view — ")));
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a ≦ b ?: 3 ≦ 1 is false → No: a goes into D(2) and b becomes a (an "
                            "exchange)"));
    QCOMPARE(Table(*f)->Header_Text(1), QStringLiteral("Comparisons"));
    QCOMPARE(Row_Of(*f, 0).at(0), QStringLiteral("1 in progress"));
    // The three values are items 0 to 2; the variable a comes after them.
    QCOMPARE(Array_Item(*f, 3), QStringLiteral("a = 3, compared"));
    QCOMPARE(View(*f)->findChild<QPushButton*>(QStringLiteral("Save_Button"))->text(),
             QStringLiteral("Save…"));
}

// Ctrl+C copies the record as tab-separated text; Ctrl+S writes it as CSV
// with a byte-order mark where the dialog says, and a cancel writes nothing.
void Test_Learning_View::copy_and_save() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    f->Next(21);
    QVERIFY(Key_In_View(*f, Qt::Key_C));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("パス\t比較\t交換\t配列\n1\t2\t2\t1 2 3\n2 途中\t0\t0\t1 2 3\n"
                            "合計\t2\t2\t\n"));
    const QString path = f->dir.filePath(QStringLiteral("passes.csv"));
    QString asked = path;
    // Takes the place of the file dialog. The lambda holds asked by reference, so clearing the
    // string below changes the next answer to an empty path, which is how a cancel is told.
    View(*f)->ask_file = [&asked](QWidget*, const QString&) { return asked; };
    QVERIFY(Key_In_View(*f, Qt::Key_S));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes are the byte-order mark of UTF-8. The values of an array are separated
    // by spaces, so that they stay one field; the total's line ends in a comma because its last
    // field is empty.
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "パス,比較,交換,配列\n1,2,2,1 2 3\n2 途中,0,0,1 2 3\n"
                                        "合計,2,2,\n"));
    file.close();
    asked.clear();
    // The file of the first save has to go, or the test below could not tell a cancel from a
    // second save.
    QVERIFY(QFile::remove(path));
    QVERIFY(Key_In_View(*f, Qt::Key_S));
    QVERIFY(!QFile::exists(path));
    // A folder in the way is no file to write.
    QVERIFY(!View(*f)->Save_To(f->dir.path()));
}

// Defines main(), which makes the application and runs the slots of the class. The tests defined
// below it run too, since the class declares them.
QTEST_MAIN(Test_Learning_View)
// A text of more distinct words than the view keeps at once is laid out
// whole, and each of its words is found again as the image it was given.
void Test_Learning_View::a_text_of_more_words_than_are_kept() {
    Word_Images words;
    words.Set_Look(QApplication::font(), Qt::black, Qt::white, 1.0);
    QString text;
    // Each number is a word of its own, and the space after the last one adds none, so the count
    // is 5000.
    for (int k = 0; k < 5000; ++k) {
        text += QString::number(k) + u' ';
    }
    const Word_Images::Laid_Out laid_out = words.Lay_Out(text, -1);
    QCOMPARE(laid_out.words.size(), size_t{5000});
    QVERIFY(words.Holds(laid_out));
    for (const int k : {0, 1, 2047, 2048, 4999}) {
        // Addresses are compared, not pictures: asking for a word again must give the very image
        // the layout points to, for early words as for the last.
        QCOMPARE(&words.Image(QString::number(k)), laid_out.words[static_cast<size_t>(k)].kept);
    }
    QVERIFY(laid_out.words[10].Image().advance > laid_out.words[9].Image().advance);
    // The next text finds the store full and starts it again.
    const Word_Images::Laid_Out next = words.Lay_Out(QStringLiteral("1 2"), -1);
    // The old layout is not read after this point, since its pointers lead to words the store has
    // let go.
    QVERIFY(!words.Holds(laid_out));
    QVERIFY(words.Holds(next));
    QCOMPARE(next.words.size(), size_t{2});
}

void Test_Learning_View::a_text_laid_out_after_another_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<double>("width");  // in widths of "00"; < 0: one line
    const QString counters = QStringLiteral("パス数 1　交換回数 8　ステップ数 63　比較回数 8");
    // Works on a copy, because replace() changes the string it is called on, and counters is used
    // in the rows below.
    QTest::newRow("a number in the middle")
        << counters << QString(counters).replace("63", "64") << -1.0;
    QTest::newRow("a number grows") << counters << QString(counters).replace("63", "100") << -1.0;
    QTest::newRow("the last word") << counters << counters.chopped(1) + u'9' << -1.0;
    QTest::newRow("a word longer") << "a b c"
                                   << "a bc d" << -1.0;
    QTest::newRow("a space becomes a word") << "a b c"
                                            << "a bb c" << -1.0;
    // The words left over from the longer text must not stay in the new layout.
    QTest::newRow("shorter") << "a b c d"
                             << "a b" << -1.0;
    QTest::newRow("the same") << counters << counters << -1.0;
    QTest::newRow("nothing alike") << "x y"
                                   << "a b c" << -1.0;
    QTest::newRow("from nothing") << ""
                                  << "a b" << -1.0;
    QTest::newRow("lines") << "a\nb c\nd"
                           << "a\nb c\ne f" << -1.0;
    // Seven words of two digits do not fit in the width of four and a half, so the text takes more
    // than one line, and the change lies in the last of them.
    QTest::newRow("broken into lines") << "11 22 33 44 55 66 77"
                                       << "11 22 33 44 55 66 78" << 4.5;
    // The longer word pushes on those after it, so the breaks found for the old text cannot be
    // taken over from there on.
    QTest::newRow("a longer word breaks earlier") << "11 22 33 44 55 66 77"
                                                  << "11 22 3333 44 55 66 77" << 4.5;
}

// Laid out after another text, a text lies exactly as laid out afresh.
void Test_Learning_View::a_text_laid_out_after_another() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(double, width);
    Word_Images words;
    words.Set_Look(QApplication::font(), Qt::black, Qt::white, 1.0);
    // The width is measured in the font in use, so the lines break in much the same way whatever
    // the font; a negative width means a single line.
    const qreal line = width < 0 ? -1.0 : width * words.Lay_Out(QStringLiteral("00"), -1).width;
    const Word_Images::Laid_Out first = words.Lay_Out(before, line);
    const Word_Images::Laid_Out again = words.Lay_Out_After(first, before, after, line);
    // Made from the same store as the other layouts, so that equal words share one kept image and
    // the pointers can be compared below.
    const Word_Images::Laid_Out fresh = words.Lay_Out(after, line);
    QCOMPARE(again.lines, fresh.lines);
    QCOMPARE(again.width, fresh.width);
    QCOMPARE(again.words.size(), fresh.words.size());
    for (size_t k = 0; k < fresh.words.size(); ++k) {
        QCOMPARE(again.words[k].kept, fresh.words[k].kept);
        QCOMPARE(again.words[k].at, fresh.words[k].at);
        QCOMPARE(again.words[k].end, fresh.words[k].end);
    }
}

void Test_Learning_View::a_word_keeps_only_its_ink_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("opaque");
    // Three ratios, two grounds and four words make 24 rows.
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const bool opaque : {true, false}) {
            for (const QString& word : {QStringLiteral("D(3)"), QStringLiteral("確定"),
                                        QStringLiteral("-12345.5"), QStringLiteral("…")}) {
                QTest::addRow("%s at %g, %s", qPrintable(word), ratio,
                              opaque ? "opaque" : "transparent")
                    << word << ratio << opaque;
            }
        }
    }
}

// The image a word keeps, drawn where the word says on its ground, gives
// every pixel of the word drawn whole: cutting it to its ink loses none.
void Test_Learning_View::a_word_keeps_only_its_ink() {
    QFETCH(QString, word);
    QFETCH(qreal, ratio);
    QFETCH(bool, opaque);
    const QFont font = QApplication::font();
    const QColor ground = opaque ? QColor(Qt::white) : QColor(Qt::transparent);
    Word_Images words;
    words.Set_Look(font, Qt::black, ground, ratio);
    const Word_Images::Word& kept = words.Image(word);
    QVERIFY(!kept.image.isNull());
    QCOMPARE(kept.image.devicePixelRatio(), ratio);
    // The ink is measured inside the word's full size, so cutting to it can only take away margin.
    QVERIFY(QRect(QPoint(0, 0), kept.size).contains(kept.ink));

    // An empty picture of the word's full size, in device pixels and filled with the ground. Both
    // pictures start from it, so that they differ only in how the word was drawn.
    const auto canvas = [&] {
        QImage image(kept.size * ratio,
                     opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(ground);
        return image;
    };
    QImage whole = canvas();
    {
        QTextLayout layout(word, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough that the word is never broken.
        line.setLineWidth(1e6);
        layout.endLayout();
        QPainter painter(&whole);
        painter.setPen(Qt::black);
        // Places the word by its baseline. A word drawn in a fallback font may have a line taller
        // than the font's own: with an ascent of 12 for the font and 14 for the line, the line
        // starts 2 above the padding, and the baseline still lies 12 below it.
        layout.draw(&painter,
                    QPointF(Word_Images::Pad,
                            Word_Images::Pad + QFontMetricsF(font).ascent() - line.ascent()));
    }
    QImage drawn = canvas();
    {
        // The block ends the painter before the picture is compared.
        QPainter painter(&drawn);
        painter.drawImage(kept.drawn_at, kept.image);
    }
    QCOMPARE(drawn, whole);
    // At 1.5 an odd size has no whole number of pixels, 5 * 1.5 = 7.5, so the exact size is asked
    // for only at ratios 1 and 2.
    if (ratio == 1.0 || ratio == 2.0) {
        QCOMPARE(kept.image.size(), kept.ink.size() * ratio);
    }
}

#include "test_learning_view.moc"
