#include "window_fixture.h"

#include <QGroupBox>
#include <QRadioButton>

namespace {

// Pickflow's seven variables in the order the trace gives their captions.
constexpr const char* Variable_Fields[] = {"Label_n_v", "Label_i_v",  "Label_j_v", "Label_a_v",
                                           "Label_b_v", "Label_Di_v", "Label_Dj_v"};

// "object=caption" for the seven variables' captions, and "-" for the
// fields Pickflow never writes.
QStringList Captions(const char* captions) {
    const QStringList texts = QString::fromUtf8(captions).split(u' ');
    if (texts.size() != qsizetype(std::size(Variable_Fields))) {
        qFatal("a trace row names %lld captions", static_cast<long long>(texts.size()));
    }
    QStringList named;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        named << QLatin1String(Variable_Fields[k]) + u'=' + texts[k];
    }
    for (const char* unused : {"Label_fg_v", "Label_Q1_v", "Label_Q2_v", "Label_Q3_v"}) {
        named << QLatin1String(unused) + QStringLiteral("=-");
    }
    return named;
}

// A timer's tick without waiting for it; false when it cannot be sent.
[[nodiscard]] bool Tick(QTimer* timer) {
    return QMetaObject::invokeMethod(timer, "timeout");
}

}  // namespace

class Test_Pickflow_Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void the_status_line_spans_the_window();
    void worked_trace_data();
    void worked_trace();
    void decision_markers_blink_data();
    void decision_markers_blink();
    void descending_compares_keep_the_fields_light_blue();

private:
    std::unique_ptr<Window_Fixture> f_;
    Window_Fixture& Open() {
        f_ = Make_Window(QStringLiteral("Pickflow"));
        return *f_;
    }
};

void Test_Pickflow_Window::initTestCase() {
    Use_Standard_Look();
}

void Test_Pickflow_Window::cleanup() {
    f_.reset();
    Close_All_Windows();
}

// The window and status line in twips as designed: the status line was
// designed narrower than the window and spans it.
void Test_Pickflow_Window::the_status_line_spans_the_window() {
    Window_Fixture& f = Open();
    QCOMPARE(f.window->size(), QSize(Twips_To_Pixels(13380), Twips_To_Pixels(10470)));
    QVERIFY(Twips_To_Pixels(13095) < f.window->width());
    QCOMPARE(f.Label("Label4")->geometry(),
             QRect(0, Twips_To_Pixels(10080), f.window->width(), Twips_To_Pixels(375)));
    QCOMPARE(f.window->Box(5)->text(), QStringLiteral("j > n ? "));
}

// The values 3, 1, 2 ascending, at chosen steps of the 31; the captions
// are those of n i j a b D(i) D(j), and the fields Pickflow does not use
// keep "-".
void Test_Pickflow_Window::worked_trace_data() {
    QTest::addColumn<Window_Step>("expected");
    // clang-format off
    QTest::newRow("1 i ← 1") << Window_Step{
        1, 1, Captions("3 1 - - - 3 -"), {"Label_i_v", "Label_Di_v"}, {}, {"Label_i"}, {1}, "", {0}, {"3", "1", "2"}, 0, false};
    QTest::newRow("2 1 > 2: no") << Window_Step{
        2, 2, Captions("3 1 - - - 3 -"), {}, {"Label_n_v", "Label_i_v"}, {}, {2}, "Label_No1", {0}, {"3", "1", "2"}, 0, true};
    QTest::newRow("3 a ← D(1)") << Window_Step{
        3, 3, Captions("3 1 - 3 - 3 -"), {"Label_a_v", "Label_i_v"}, {}, {"Label_a"}, {3}, "", {0}, {"3", "1", "2"}, 0, false};
    QTest::newRow("7 3 ≦ 1: no") << Window_Step{
        7, 7, Captions("3 1 2 3 1 3 -"), {}, {"Label_a_v", "Label_b_v"}, {}, {7}, "", {0, 1}, {"3", "1", "2"}, 1, true};
    QTest::newRow("8 D(2) ← a") << Window_Step{
        8, 8, Captions("3 1 2 3 1 3 3"), {"Label_Dj_v"}, {}, {"Label_Dj"}, {8}, "", {0, 1}, {"3", "3", "2"}, 1, false};
    QTest::newRow("13 1 ≦ 2: yes") << Window_Step{
        13, 7, Captions("3 1 3 1 2 3 3"), {}, {"Label_a_v", "Label_b_v"}, {}, {15, 16, 17, 18}, "", {0, 2}, {"3", "3", "2"}, 2, true};
    QTest::newRow("16 D(1) ← a") << Window_Step{
        16, 11, Captions("3 1 4 1 2 1 3"), {"Label_Di_v", "Label_i_v"}, {}, {"Label_Di"}, {23}, "", {0}, {"1", "3", "2"}, 2, false};
    QTest::newRow("30 3 > 2: yes") << Window_Step{
        30, 2, Captions("3 3 4 2 2 2 3"), {}, {"Label_n_v", "Label_i_v"}, {}, {29, 30, 31, 32}, "", {1}, {"1", "2", "3"}, 3, true};
    QTest::newRow("31 End") << Window_Step{
        31, 13, Captions("3 3 4 2 2 2 3"), {}, {}, {}, {}, "", {1}, {"1", "2", "3"}, 3, false};
    // clang-format on
}

void Test_Pickflow_Window::worked_trace() {
    QFETCH(Window_Step, expected);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(expected.steps);
    QCOMPARE(Window_Looks(f, expected), Expected_Window_Looks(f, expected));
    if (expected.box == 13) {
        f.Next(1);
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("31"));
    }
}

// After each decision Timer3 blinks the marker of the branch taken; the No
// branch of the first decision lights its marker at the step itself.
void Test_Pickflow_Window::decision_markers_blink_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("lit_at_once");
    QTest::newRow("1 > 2: no") << 2 << "Label_No1" << true;
    QTest::newRow("2 > 3: no") << 5 << "Label_No2" << false;
    QTest::newRow("3 ≦ 1: no") << 7 << "Label_No3" << false;
    QTest::newRow("1 ≦ 2: yes") << 13 << "Label_Yes3" << false;
    QTest::newRow("4 > 3: yes") << 15 << "Label_Yes2" << false;
    QTest::newRow("3 > 2: yes") << 30 << "Label_Yes1" << false;
}

void Test_Pickflow_Window::decision_markers_blink() {
    QFETCH(int, steps);
    QFETCH(QString, marker);
    QFETCH(bool, lit_at_once);

    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(steps);
    QTimer* timer3 = f.Timer("Timer3");
    QVERIFY(timer3->isActive());
    QCOMPARE(timer3->interval(), 200);
    const auto lit_markers = [&] {
        QStringList lit;
        for (const char* name : Markers) {
            if (Back(f.Label(name)) == Screen(Colour::Light_Red)) {
                lit.append(QLatin1String(name));
            } else if (Back(f.Label(name)) != Button_Face()) {
                lit.append(QStringLiteral("odd ") + QLatin1String(name));
            }
        }
        return lit;
    };
    const QStringList on{marker};
    QCOMPARE(lit_markers(), lit_at_once ? on : QStringList{});
    QVERIFY(Tick(timer3));
    QCOMPARE(lit_markers(), lit_at_once ? QStringList{} : on);
    QVERIFY(Tick(timer3));
    QCOMPARE(lit_markers(), lit_at_once ? on : QStringList{});

    // None of these steps is followed by another decision.
    f.Next(1);
    QVERIFY(!timer3->isActive());
    QCOMPARE(lit_markers(), QStringList{});
}

// Descending keeps the larger value in a; the compared fields stay light
// blue, and the order chosen before the first step holds to the end.
void Test_Pickflow_Window::descending_compares_keep_the_fields_light_blue() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    auto* ascending = f.Find<QRadioButton>("Option1");
    auto* descending = f.Find<QRadioButton>("Option2");
    QTest::mouseClick(descending, Qt::LeftButton);

    // What a compare shows: the counter, the box, the two fields' backs and
    // every line that is not grey.
    const auto compare_look = [&] {
        QStringList look{f.Label("Label7")->text(), Back(f.window->Box(7)).name(),
                         Back(f.Label("Label_a_v")).name(), Back(f.Label("Label_b_v")).name()};
        for (int k = 0; k <= 32; ++k) {
            if (f.window->Line_Colour(k) != Screen(Colour::Grey)) {
                look << QStringLiteral("line %1 %2").arg(k).arg(f.window->Line_Colour(k).name());
            }
        }
        return look;
    };
    const auto expected_look = [](const char* count, const QList<int>& red_lines) {
        QStringList look{QLatin1String(count), Screen(Colour::Green).name(),
                         Screen(Colour::Light_Blue).name(), Screen(Colour::Light_Blue).name()};
        for (const int k : red_lines) {
            look << QStringLiteral("line %1 %2").arg(k).arg(Screen(Colour::Red).name());
        }
        return look;
    };
    f.Next(1);
    // The first step locks the order.
    QTest::mouseClick(ascending, Qt::LeftButton);
    QVERIFY(descending->isChecked());
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≧ b ?"));

    f.Next(6);  // 3 ≧ 1
    QCOMPARE(compare_look(), expected_look("1", {15, 16, 17, 18}));
    f.Next(14);  // 1 ≧ 2
    QCOMPARE(compare_look(), expected_look("3", {7}));
    QCOMPARE(f.Label("Label_a_v")->text(), QStringLiteral("1"));
    QCOMPARE(f.Label("Label_b_v")->text(), QStringLiteral("2"));

    while (f.Button("cmdNext")->isEnabled()) {
        f.Next(1);
    }
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("29"));
    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("3"));
    QCOMPARE(f.Rows(), Padded({"3", "2", "1"}));
    QCOMPARE(f.Label("Label4")->text(), Finished);
}

QTEST_MAIN(Test_Pickflow_Window)
#include "test_pickflow_window.moc"
