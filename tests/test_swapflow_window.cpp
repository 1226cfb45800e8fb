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
    std::unique_ptr<Window_Fixture> f_;
    Window_Fixture& Open() {
        f_ = Make_Window(QStringLiteral("Swapflow"));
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

void Test_Swapflow_Window::boxes_are_found_by_index_and_by_name() {
    Window_Fixture& f = Open();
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

    Window_Fixture& f = Open();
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

void Test_Swapflow_Window::a_decision_restarts_the_marker_countdown() {
    Window_Fixture& f = Open();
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

QTEST_MAIN(Test_Swapflow_Window)
#include "test_swapflow_window.moc"
