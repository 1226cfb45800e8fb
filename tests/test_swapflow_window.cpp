/*
 * Opens the Swapflow window and checks what it shows: its boxes and lines, its fields at chosen
 * steps of a run, and the timer that decisions restart. The look is set once before the first
 * test. Tests get their window from Open, and those that step through a run must choose a data
 * file before calling Next. Cleanup drops the fixture and closes the windows, so state does not
 * pass from one test to the next.
 */
#include "window_fixture.h"

#include <QImage>
#include <QThread>

class Test_Swapflow_Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void boxes_are_found_by_index_and_by_name();
    void worked_trace_data();
    void worked_trace();
    void a_decision_restarts_the_marker_countdown();

private:
    // Owns the open window's fixture; the reference that Open returns is valid until cleanup
    // resets this.
    std::unique_ptr<Window_Fixture> f_;
    Window_Fixture& Open() {
        f_ = Make_Window(QStringLiteral("Swapflow"));
        return *f_;
    }
};

void Test_Swapflow_Window::initTestCase() {
    Use_Standard_Look();
}

// Qt Test calls this after every data row too, so each row of worked_trace starts its run from a
// new window.
void Test_Swapflow_Window::cleanup() {
    f_.reset();
    Close_All_Windows();
}

void Test_Swapflow_Window::boxes_are_found_by_index_and_by_name() {
    Window_Fixture& f = Open();
    const QList<QLabel*> boxes = f.window->findChildren<QLabel*>(QStringLiteral("Label2"));
    // The boxes share one object name, so the count shows that none is missing, and the "index"
    // property tells them apart.
    QCOMPARE(boxes.size(), qsizetype(f.s().boxes.size()));
    for (QLabel* box : boxes) {
        QCOMPARE(f.window->Box(box->property("index").toInt()), box);
    }
    // Boxes run from 0 to 12, the End box, so 13 is the first index without one.
    QCOMPARE(f.window->Box(13), nullptr);
    QCOMPARE(f.window->Box(11)->text(), QStringLiteral("fg = 0 ? "));
    // Box 3 says the test it makes: i counts from 1 up to the last pair.
    QCOMPARE(f.window->Box(3)->text(), QStringLiteral("i < n ?"));
    QCOMPARE(f.Label("Label_Q1")->text(), QStringLiteral("i < n ? の判定 = "));

    // Lines 15 and 23 start inside boxes 3 and 6: the boxes hide those ends,
    // the lines show beside them.
    const QImage image = f.window->grab().toImage();
    // Both points of a pair lie at the same height: the left one must show the box's white, the
    // right one the line's grey. Lines stacked above the boxes would turn the left one grey. The
    // positions are image pixels and assume one image pixel per window pixel.
    QCOMPARE(image.pixelColor(438, 184), Screen(Colour::White));
    QCOMPARE(image.pixelColor(460, 184), Screen(Colour::Grey));
    QCOMPARE(image.pixelColor(436, 296), Screen(Colour::White));
    QCOMPARE(image.pixelColor(460, 296), Screen(Colour::Grey));
}

// The values 3, 1, 2 ascending, at chosen steps of the 35.
void Test_Swapflow_Window::worked_trace_data() {
    QTest::addColumn<Window_Step>("expected");
    // clang-format off
    QTest::newRow("i ← 1") << Window_Step{
        2, 2, {"Label_i_v=1", "Label_Di_v=3", "Label_Di_next_v=1"},
        {"Label_i_v", "Label_Di_v", "Label_Di_next_v"}, {}, {"Label_i"}, {2}, "",
        {0, 1}, {"3", "1", "2"}, 0, false};
    QTest::newRow("pairs left: yes") << Window_Step{
        3, 3, {"Label_Q1_v=真"}, {"Label_Q1_v"}, {"Label_n_v", "Label_i_v"}, {"Label_Q1"}, {3}, "",
        {0, 1}, {"3", "1", "2"}, 0, true};
    QTest::newRow("compare 3 > 1: yes") << Window_Step{
        6, 6, {"Label_a_v=3", "Label_b_v=1", "Label_Q2_v=真"}, {"Label_Q2_v"},
        {"Label_a_v", "Label_b_v"}, {"Label_Q2"}, {6}, "", {0, 1}, {"3", "1", "2"}, 1, true};
    QTest::newRow("D(i+1) ← a") << Window_Step{
        8, 8, {"Label_Di_next_v=3"}, {"Label_Di_next_v"}, {}, {"Label_Di_next"}, {8}, "",
        {0, 1}, {"1", "3", "2"}, 1, false};
    // Step 19 is the third visit to box 3: two pairs of eight steps each follow the first two
    // steps, and i is now 3, so 3 < 3 fails.
    QTest::newRow("pairs left: no") << Window_Step{
        19, 3, {"Label_Q1_v=偽"}, {"Label_Q1_v"}, {"Label_n_v", "Label_i_v"}, {"Label_Q1"},
        {15, 16, 17, 18}, "", {2}, {"1", "2", "3"}, 2, true};
    QTest::newRow("End") << Window_Step{
        35, 12, {}, {}, {}, {}, {}, "", {2}, {"1", "2", "3"}, 4, false};
    // clang-format on
}

void Test_Swapflow_Window::worked_trace() {
    QFETCH(Window_Step, expected);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(expected.steps);
    QCOMPARE(Window_Looks(f, expected), Expected_Window_Looks(f, expected));
    if (expected.box == 12) {
        // The run is over at step 35, so one more Next must leave the count as it is.
        f.Next(1);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("35"));
    }
}

void Test_Swapflow_Window::a_decision_restarts_the_marker_countdown() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(19);  // decision 1, then the next step is decision 3
    QTimer* timer3 = f.Timer("Timer3");
    QVERIFY(timer3->isActive());
    // Sleeping handles no events, so the timer cannot fire here, but its remaining time still runs
    // down.
    QThread::msleep(100);
    f.Next(1);
    QVERIFY(timer3->isActive());
    // A countdown of 250 ms or less that was not restarted would have at most 150 ms left after
    // the pause.
    QVERIFY2(timer3->remainingTime() > 150, qPrintable(QString::number(timer3->remainingTime())));
    // Step 21 opens the second pass at box 1, which decides nothing, so the timer must stop.
    f.Next(1);
    QVERIFY(!timer3->isActive());
}

QTEST_MAIN(Test_Swapflow_Window)
#include "test_swapflow_window.moc"
