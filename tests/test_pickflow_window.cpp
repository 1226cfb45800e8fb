#include "bubble_stepper.h"
#include "bubble_table.h"
#include "selection_stepper.h"
#include "selection_table.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>

namespace {

const Data_Files Pickflow_Sets = {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"}};

std::unique_ptr<Window_Fixture> Make_Window(const QString& program, const Data_Files& sets) {
    if (program == u"Swapflow") {
        return std::make_unique<Window_Fixture>(Bubble_Table(), std::make_unique<Bubble_Stepper>(),
                                                sets);
    }
    return std::make_unique<Window_Fixture>(Selection_Table(),
                                            std::make_unique<Selection_Stepper>(), sets);
}

// Pickflow's seven variables in the order the trace gives their captions.
constexpr const char* Variable_Fields[] = {"Label_n_v", "Label_i_v",  "Label_j_v", "Label_a_v",
                                           "Label_b_v", "Label_Di_v", "Label_Dj_v"};

constexpr const char* Markers[] = {"Label_Yes1", "Label_Yes2", "Label_Yes3",
                                   "Label_No1",  "Label_No2",  "Label_No3"};

QRect Client(const Window_Fixture& f) {
    return QRect(QPoint(0, 0), f.window->size());
}

// Values right-aligned in six characters, as List2 shows them.
QStringList Six_Wide(const QStringList& values) {
    QStringList rows;
    for (const QString& value : values) {
        rows.append(value.rightJustified(6));
    }
    return rows;
}

// Everything a user can see of the window but the rows of List2.
QStringList Snapshot(const Window_Fixture& f) {
    QStringList seen;
    for (const QLabel* label : f.window->findChildren<QLabel*>()) {
        seen.append(QStringLiteral("%1(%2) %3 %4 %5")
                        .arg(label->objectName(), label->property("index").toString(),
                             label->text(), Back(label).name(), Text(label).name()));
    }
    for (const QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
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
    for (int k = 0; k < static_cast<int>(f.control->State().lines.size()); ++k) {
        seen.append(QStringLiteral("Line1(%1) %2").arg(k).arg(f.window->Line_Colour(k).name()));
    }
    for (const int row : f.Selected_Rows()) {
        seen.append(QStringLiteral("selected %1").arg(row));
    }
    const QAbstractItemModel* list1 = f.Find<QAbstractItemView>("List1")->model();
    for (int row = 0; row < list1->rowCount(); ++row) {
        seen.append(QStringLiteral("List1 ") + list1->index(row, 0).data().toString());
    }
    for (const char* timer : {"Timer1", "Timer2", "Timer3"}) {
        seen.append(
            QStringLiteral("%1 %2").arg(QLatin1String(timer)).arg(f.Timer(timer)->isActive()));
    }
    return seen;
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

    void start_up_shows_the_no_data_phase();
    void hidden_controls_lie_outside_the_client_area_data();
    void hidden_controls_lie_outside_the_client_area();
    void choosing_a_set_in_the_list_loads_it();
    void worked_trace_data();
    void worked_trace();
    void decision_markers_blink_data();
    void decision_markers_blink();
    void descending_order_from_the_option();
    void phases_data();
    void phases();
    void auto_steps_until_reset();
    void tab_order();
    void never_takes_the_focus_data();
    void never_takes_the_focus();
    void reset_data_by_keyboard();
    void the_window_cannot_be_resized();

    void instant_sort_buttons_data();
    void instant_sort_buttons();
    void instant_sorts_data();
    void instant_sorts();
    void instant_sort_in_a_stepped_run_data();
    void instant_sort_in_a_stepped_run();

private:
    std::unique_ptr<Window_Fixture> f_;
    Window_Fixture& Open(const Data_Files& sets = Pickflow_Sets,
                         const QString& program = QStringLiteral("Pickflow")) {
        f_ = Make_Window(program, sets);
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

void Test_Pickflow_Window::start_up_shows_the_no_data_phase() {
    Window_Fixture& f = Open();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("選択法ソート"));
    QCOMPARE(f.window->size(), QSize(Twips_To_Pixels(13380), Twips_To_Pixels(10470)));
    QCOMPARE(f.window->size(), QSize(892, 698));
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≦ b ?"));
    QCOMPARE(f.window->Box(5)->text(), QStringLiteral("j > n ? "));

    // The status line was designed narrower than the window.
    QLabel* status = f.Label("Label4");
    QCOMPARE(status->text(), Prompt);
    QVERIFY(Twips_To_Pixels(13095) < 892);
    QCOMPARE(status->geometry(), QRect(0, Twips_To_Pixels(10080), 892, Twips_To_Pixels(375)));
    QCOMPARE(Back(status), QColor(255, 224, 192));
    QVERIFY(f.Timer("Timer2")->isActive());
    QCOMPARE(f.Timer("Timer2")->interval(), 600);

    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("0"));
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    for (const Name field : Selection_Table().value_fields) {
        const QWidget* label = f.window->Control(field);
        QCOMPARE(static_cast<const QLabel*>(label)->text(), QStringLiteral("-"));
        QCOMPARE(Back(label), Screen(Colour::White));
    }
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    for (int box = 1; box <= 13; ++box) {
        QCOMPARE(Back(f.window->Box(box)), Screen(Colour::White));
    }
    QCOMPARE(f.window->Box(14), nullptr);
    for (int line = 0; line <= 32; ++line) {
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
    QPushButton* folder = f.Button("cmdOpen_Data_Folder");
    QVERIFY(folder->isEnabled());
    QCOMPARE(folder, f.window->Control(Name::Folder_Button));
    QCOMPARE(f.window->findChild<QWidget*>(QStringLiteral("cmdOpen_Folder")), nullptr);
    QVERIFY(!f.Find("List1")->isEnabled());
    QVERIFY(f.Find<QRadioButton>("Option1")->isChecked());
    QVERIFY(!f.Find<QRadioButton>("Option2")->isChecked());
    QComboBox* combo = f.Combo();
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(combo->count(), 1);
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(!f.Timer("Timer1")->isActive());
    QVERIFY(!f.Timer("Timer3")->isActive());
}

void Test_Pickflow_Window::hidden_controls_lie_outside_the_client_area_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"Label_fg", "Label_fg_v", "Label_Q1", "Label_Q1_v", "Label_Q2", "Label_Q2_v", "Label_Q3",
          "Label_Q3_v", "cmdReset_Data", "List1", "File1", "Command1", "Command2"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void Test_Pickflow_Window::hidden_controls_lie_outside_the_client_area() {
    QFETCH(QString, name);
    Window_Fixture& f = Open();
    const QWidget* widget = f.Find(qPrintable(name));
    QVERIFY2(!Client(f).intersects(widget->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(widget->x())
                                                                       .arg(widget->y())
                                                                       .arg(widget->width())
                                                                       .arg(widget->height())));
    // Outside, not hidden: the code reads and writes them like any control.
    QVERIFY(!widget->isHidden());
}

void Test_Pickflow_Window::choosing_a_set_in_the_list_loads_it() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QCOMPARE(f.Rows(), Six_Wide({"3", "1", "2"}));
    QVERIFY(f.Selected_Rows().isEmpty());
    QCOMPARE(f.Find<QAbstractItemView>("List1")->model()->rowCount(), 3);
    QComboBox* combo = f.Combo();
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->currentText(), QStringLiteral("t312.txt"));
    QVERIFY(!f.Button("cmdReset_Data")->isEnabled());
    QVERIFY(!f.Button("cmdOpen_Data_Folder")->isEnabled());
    QVERIFY(f.Button("cmdNext")->isEnabled());
    QVERIFY(f.Button("cmdAuto")->isEnabled());
    QVERIFY(f.Button("cmdPause")->isEnabled());
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
    QCOMPARE(f.Label("Label_n_v")->text(), QStringLiteral("3"));
    QCOMPARE(Back(f.Label("Label_n_v")), Screen(Colour::Light_Blue));
    QCOMPARE(Text(f.Label("Label_n")), Screen(Colour::Red));
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
    QCOMPARE(f.window->Line_Colour(0), Screen(Colour::Red));
    QCOMPARE(f.Label("Label4")->text(), QString());
    QVERIFY(!f.Timer("Timer2")->isActive());
}

// The values 3, 1, 2 ascending, at chosen steps of the 31.
void Test_Pickflow_Window::worked_trace_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("fields");  // n i j a b D(i) D(j)
    QTest::addColumn<QStringList>("light_blue");
    QTest::addColumn<QStringList>("light_red");
    QTest::addColumn<QStringList>("red_names");
    QTest::addColumn<QList<int>>("red_lines");
    QTest::addColumn<QString>("lit_marker");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("comparisons");
    QTest::addColumn<bool>("blinking");  // Timer3

    QTest::newRow("1 i ← 1") << 1 << 1 << "3 1 - - - 3 -" << QStringList{"Label_i_v", "Label_Di_v"}
                             << QStringList{} << QStringList{"Label_i"} << QList<int>{1} << ""
                             << QList<int>{0} << QStringList{"3", "1", "2"} << "0" << false;
    QTest::newRow("2 1 > 2: no") << 2 << 2 << "3 1 - - - 3 -" << QStringList{}
                                 << QStringList{"Label_n_v", "Label_i_v"} << QStringList{}
                                 << QList<int>{2} << "Label_No1" << QList<int>{0}
                                 << QStringList{"3", "1", "2"} << "0" << true;
    QTest::newRow("3 a ← D(1)") << 3 << 3 << "3 1 - 3 - 3 -"
                                << QStringList{"Label_a_v", "Label_i_v"} << QStringList{}
                                << QStringList{"Label_a"} << QList<int>{3} << "" << QList<int>{0}
                                << QStringList{"3", "1", "2"} << "0" << false;
    QTest::newRow("7 3 ≦ 1: no") << 7 << 7 << "3 1 2 3 1 3 -" << QStringList{}
                                 << QStringList{"Label_a_v", "Label_b_v"} << QStringList{}
                                 << QList<int>{7} << "" << QList<int>{0, 1}
                                 << QStringList{"3", "1", "2"} << "1" << true;
    QTest::newRow("8 D(2) ← a") << 8 << 8 << "3 1 2 3 1 3 3" << QStringList{"Label_Dj_v"}
                                << QStringList{} << QStringList{"Label_Dj"} << QList<int>{8} << ""
                                << QList<int>{0, 1} << QStringList{"3", "3", "2"} << "1" << false;
    QTest::newRow("13 1 ≦ 2: yes")
        << 13 << 7 << "3 1 3 1 2 3 3" << QStringList{} << QStringList{"Label_a_v", "Label_b_v"}
        << QStringList{} << QList<int>{15, 16, 17, 18} << "" << QList<int>{0, 2}
        << QStringList{"3", "3", "2"} << "2" << true;
    QTest::newRow("16 D(1) ← a") << 16 << 11 << "3 1 4 1 2 1 3"
                                 << QStringList{"Label_Di_v", "Label_i_v"} << QStringList{}
                                 << QStringList{"Label_Di"} << QList<int>{23} << "" << QList<int>{0}
                                 << QStringList{"1", "3", "2"} << "2" << false;
    QTest::newRow("30 3 > 2: yes")
        << 30 << 2 << "3 3 4 2 2 2 3" << QStringList{} << QStringList{"Label_n_v", "Label_i_v"}
        << QStringList{} << QList<int>{29, 30, 31, 32} << "" << QList<int>{1}
        << QStringList{"1", "2", "3"} << "3" << true;
    QTest::newRow("31 End") << 31 << 13 << "3 3 4 2 2 2 3" << QStringList{} << QStringList{}
                            << QStringList{} << QList<int>{} << "" << QList<int>{1}
                            << QStringList{"1", "2", "3"} << "3" << false;
}

void Test_Pickflow_Window::worked_trace() {
    QFETCH(int, steps);
    QFETCH(int, box);
    QFETCH(QString, fields);
    QFETCH(QStringList, light_blue);
    QFETCH(QStringList, light_red);
    QFETCH(QStringList, red_names);
    QFETCH(QList<int>, red_lines);
    QFETCH(QString, lit_marker);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, rows);
    QFETCH(QString, comparisons);
    QFETCH(bool, blinking);

    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(steps);
    const Program_Table& table = Selection_Table();

    QCOMPARE(f.Label("Label3")->text(), QString::number(steps));
    QCOMPARE(f.Label("Label7")->text(), comparisons);
    for (int k = 0; k <= 13; ++k) {
        QCOMPARE(Back(f.window->Box(k)), Screen(k == box ? Colour::Green : Colour::White));
    }
    for (int k = 0; k <= 32; ++k) {
        QCOMPARE(f.window->Line_Colour(k),
                 Screen(red_lines.contains(k) ? Colour::Red : Colour::Grey));
    }
    const QStringList captions = fields.split(u' ');
    QCOMPARE(captions.size(), std::size(Variable_Fields));
    for (qsizetype k = 0; k < captions.size(); ++k) {
        QCOMPARE(f.Label(Variable_Fields[k])->text(), captions[k]);
    }
    for (const char* unused : {"Label_fg_v", "Label_Q1_v", "Label_Q2_v", "Label_Q3_v"}) {
        QCOMPARE(f.Label(unused)->text(), QStringLiteral("-"));
    }
    for (const Name name : table.value_fields) {
        const QWidget* label = f.window->Control(name);
        const Colour expected = light_blue.contains(label->objectName())  ? Colour::Light_Blue
                                : light_red.contains(label->objectName()) ? Colour::Light_Red
                                                                          : Colour::White;
        QVERIFY2(Back(label) == Screen(expected), qPrintable(label->objectName()));
    }
    for (const Name name : table.name_labels) {
        const QWidget* label = f.window->Control(name);
        const Colour expected =
            red_names.contains(label->objectName()) ? Colour::Red : Colour::Black;
        QVERIFY2(Text(label) == Screen(expected), qPrintable(label->objectName()));
    }
    for (const char* marker : Markers) {
        QVERIFY2(
            Back(f.Label(marker)) ==
                (lit_marker == QLatin1String(marker) ? Screen(Colour::Light_Red) : Button_Face()),
            marker);
    }
    QCOMPARE(f.Rows(), Six_Wide(rows));
    QCOMPARE(f.Selected_Rows(), selected);
    QCOMPARE(f.Timer("Timer3")->isActive(), blinking);

    const bool finished = box == 13;
    QCOMPARE(f.Label("Label4")->text(), finished ? Finished : QString());
    QCOMPARE(f.Timer("Timer2")->isActive(), finished);
    QCOMPARE(f.Button("cmdNext")->isEnabled(), !finished);
    QCOMPARE(f.Button("cmdAuto")->isEnabled(), !finished);
    QCOMPARE(f.Button("cmdPause")->isEnabled(), !finished);
    QVERIFY(!f.Find<QGroupBox>("Frame1")->isEnabled());
    QVERIFY(f.Button("cmdReset")->isEnabled());
    if (finished) {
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

void Test_Pickflow_Window::descending_order_from_the_option() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    auto* ascending = f.Find<QRadioButton>("Option1");
    auto* descending = f.Find<QRadioButton>("Option2");
    QTest::mouseClick(descending, Qt::LeftButton);
    QVERIFY(descending->isChecked());
    QVERIFY(!ascending->isChecked());
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≧ b ?"));

    const auto check_compare = [&](const char* count, const QList<int>& red_lines) {
        QCOMPARE(f.Label("Label7")->text(), QLatin1String(count));
        QCOMPARE(Back(f.window->Box(7)), Screen(Colour::Green));
        QCOMPARE(Back(f.Label("Label_a_v")), Screen(Colour::Light_Blue));
        QCOMPARE(Back(f.Label("Label_b_v")), Screen(Colour::Light_Blue));
        for (int k = 0; k <= 32; ++k) {
            QCOMPARE(f.window->Line_Colour(k),
                     Screen(red_lines.contains(k) ? Colour::Red : Colour::Grey));
        }
    };
    f.Next(1);
    // The first step locks the order.
    QTest::mouseClick(ascending, Qt::LeftButton);
    QVERIFY(descending->isChecked());
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≧ b ?"));

    f.Next(6);  // 3 ≧ 1
    check_compare("1", {15, 16, 17, 18});
    f.Next(14);  // 1 ≧ 2
    check_compare("3", {7});
    QCOMPARE(f.Label("Label_a_v")->text(), QStringLiteral("1"));
    QCOMPARE(f.Label("Label_b_v")->text(), QStringLiteral("2"));

    while (f.Button("cmdNext")->isEnabled()) {
        f.Next(1);
    }
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("29"));
    QCOMPARE(f.Label("Label7")->text(), QStringLiteral("3"));
    QCOMPARE(f.Rows(), Six_Wide({"3", "2", "1"}));
    QCOMPARE(f.Label("Label4")->text(), Finished);

    // The order outlives a reset.
    f.Click("cmdReset");
    QVERIFY(descending->isChecked());
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≧ b ?"));
    QTest::mouseClick(ascending, Qt::LeftButton);
    QVERIFY(!descending->isChecked());
    QCOMPARE(f.window->Box(7)->text(), QStringLiteral("a ≦ b ?"));
}

void Test_Pickflow_Window::phases_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("choosing");  // Combo1, cmdReset_Data and the folder button
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<QString>("pause_caption");
    QTest::addColumn<bool>("timer1");
    QTest::addColumn<QString>("status");  // Timer2 runs while it has a message

    QTest::newRow("no data") << "" << true << true << false << false << false << Pause << false
                             << Prompt;
    QTest::newRow("data chosen") << "choose" << false << true << true << true << true << Pause
                                 << false << "";
    QTest::newRow("stepping by hand")
        << "choose next next" << false << false << true << true << true << Pause << false << "";
    QTest::newRow("auto-stepping")
        << "choose auto" << false << false << true << false << true << Pause << true << "";
    QTest::newRow("a step while auto-stepping")
        << "choose auto next" << false << false << true << false << true << Pause << true << "";
    QTest::newRow("paused") << "choose auto pause" << false << false << true << false << true
                            << Continue << false << "";
    QTest::newRow("continued") << "choose auto pause pause" << false << false << true << false
                               << true << Pause << true << "";
    // Timer1 has no period before the first press of cmdAuto.
    QTest::newRow("continued before auto")
        << "choose pause pause" << false << true << true << true << true << Pause << false << "";
    QTest::newRow("reset during auto") << "choose auto next reset" << true << true << false << false
                                       << false << Pause << false << Prompt;
    QTest::newRow("reset while paused") << "choose auto pause reset" << true << true << false
                                        << false << false << Continue << false << Prompt;
    QTest::newRow("finished") << "choose end" << false << false << false << false << false << Pause
                              << false << Finished;
}

void Test_Pickflow_Window::phases() {
    QFETCH(QString, actions);
    QFETCH(bool, choosing);
    QFETCH(bool, frame);
    QFETCH(bool, next);
    QFETCH(bool, automatic);
    QFETCH(bool, pause);
    QFETCH(QString, pause_caption);
    QFETCH(bool, timer1);
    QFETCH(QString, status);

    Window_Fixture& f = Open();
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

    QCOMPARE(f.Combo()->isEnabled(), choosing);
    QCOMPARE(f.Button("cmdReset_Data")->isEnabled(), choosing);
    QCOMPARE(f.Button("cmdOpen_Data_Folder")->isEnabled(), choosing);
    QCOMPARE(f.Find<QGroupBox>("Frame1")->isEnabled(), frame);
    QCOMPARE(f.Button("cmdNext")->isEnabled(), next);
    QCOMPARE(f.Button("cmdAuto")->isEnabled(), automatic);
    QCOMPARE(f.Button("cmdPause")->isEnabled(), pause);
    QCOMPARE(f.Button("cmdPause")->text(), pause_caption);
    QVERIFY(f.Button("cmdReset")->isEnabled());
    QTimer* auto_timer = f.Timer("Timer1");
    QCOMPARE(auto_timer->isActive(), timer1);
    if (timer1) {
        QCOMPARE(auto_timer->interval(), 200);
    }
    QCOMPARE(f.Label("Label4")->text(), status);
    QCOMPARE(f.Timer("Timer2")->isActive(), !status.isEmpty());
    if (choosing) {
        QCOMPARE(f.Combo()->currentText(), QString());
        QVERIFY(f.Rows().isEmpty());
        QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    }
}

// The one test that waits on a real timer.
void Test_Pickflow_Window::auto_steps_until_reset() {
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Click("cmdAuto");
    QTRY_VERIFY_WITH_TIMEOUT(f.Label("Label3")->text().toInt() >= 3, 10000);
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::White));
    f.Click("cmdReset");
    QVERIFY(!f.Timer("Timer1")->isActive());
    QTest::qWait(500);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("0"));
    QCOMPARE(Back(f.window->Box(0)), Screen(Colour::Green));
}

void Test_Pickflow_Window::tab_order() {
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));

    // The focus chain, whatever is enabled or checked: Option2 comes before
    // Option1.
    QStringList chain;
    for (QWidget* w = f.Button("cmdNext");;) {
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
    QCOMPARE(chain, (QStringList{"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "cmdReset_Data",
                                 "Combo1", "Option2", "Option1", "cmdOpen_Data_Folder"}));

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
    QCOMPARE(tabs(5), (QStringList{"cmdReset", "cmdReset_Data", "Combo1", "Option1",
                                   "cmdOpen_Data_Folder", "cmdReset"}));

    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    f.Button("cmdNext")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(5),
             (QStringList{"cmdNext", "cmdAuto", "cmdPause", "cmdReset", "Option2", "cmdNext"}));
    QCOMPARE(tabs(2, Qt::ShiftModifier), (QStringList{"cmdNext", "Option2", "cmdReset"}));

    // After the first step the frame is disabled and skipped.
    f.Next(1);
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabs(1), (QStringList{"cmdReset", "cmdNext"}));
}

void Test_Pickflow_Window::never_takes_the_focus_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"List2", "List1", "File1", "Command1", "Command2"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void Test_Pickflow_Window::never_takes_the_focus() {
    QFETCH(QString, name);
    Window_Fixture& f = Open();
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    QWidget* widget = f.Find(qPrintable(name));
    QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    // Nor through a focus proxy or a child (the lists' viewports).
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        QVERIFY2((child->focusPolicy() & Qt::TabFocus) == 0, qPrintable(child->objectName()));
    }
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.Button("cmdNext")->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 12; ++k) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QVERIFY(Focused() != widget && !widget->isAncestorOf(Focused()));
    }
}

void Test_Pickflow_Window::reset_data_by_keyboard() {
    Window_Fixture& f = Open();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(Focused(), f.Button("cmdReset"));
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), f.Button("cmdReset_Data"));
    QVERIFY(!Client(f).intersects(Focused()->geometry()));
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCOMPARE(f.Combo()->count(), 0);
    QVERIFY(QDir(f.control->Folder().Path()).entryList(QDir::Files).isEmpty());
}

void Test_Pickflow_Window::the_window_cannot_be_resized() {
    Window_Fixture& f = Open();
    f.window->resize(1000, 800);
    QCOMPARE(f.window->size(), QSize(892, 698));
    f.window->resize(400, 300);
    QCOMPARE(f.window->size(), QSize(892, 698));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QCOMPARE(f.Label("Label4")->width(), 892);
    const Qt::WindowFlags flags = f.window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void Test_Pickflow_Window::instant_sort_buttons_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const char* name : {"Command1", "Command2"}) {
            QTest::addRow("%s %s", program, name)
                << QString::fromLatin1(program) << QString::fromLatin1(name);
        }
    }
}

void Test_Pickflow_Window::instant_sort_buttons() {
    QFETCH(QString, program);
    QFETCH(QString, name);
    Window_Fixture& f = Open({}, program);
    QPushButton* button = f.Button(qPrintable(name));
    QCOMPARE(button->text(), name);
    QVERIFY(!button->accessibleName().isEmpty());
    QVERIFY2(!Client(f).intersects(button->geometry()),
             qPrintable(QStringLiteral("%1,%2").arg(button->x()).arg(button->y())));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->isDefault() && !button->autoDefault());

    // Code reaches it; on no data it has nothing to sort.
    button->click();
    QVERIFY(f.Rows().isEmpty());
    QVERIFY(f.Choose(QStringLiteral("data_02.txt")));
    button->click();
    QCOMPARE(f.Rows(), Six_Wide({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
}

// Both commands in both windows put the largest value first and keep every
// value as it was read.
void Test_Pickflow_Window::instant_sorts_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    const QByteArray mixed = "2.5\r\n-1\r\n2.4\r\n";
    const QByteArray equal = "4\r\n-3\r\n4\r\n0.5\r\n-3\r\n";
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const char* command : {"Command1", "Command2"}) {
            QTest::addRow("%s %s fractions and negatives", program, command)
                << program << command << "Option1" << mixed
                << QStringList{"   2.5", "    -1", "   2.4"}
                << QStringList{"   2.5", "   2.4", "    -1"};
            QTest::addRow("%s %s equal values, descending", program, command)
                << program << command << "Option2" << equal
                << QStringList{"     4", "    -3", "     4", "    .5", "    -3"}
                << QStringList{"     4", "     4", "    .5", "    -3", "    -3"};
        }
    }
}

void Test_Pickflow_Window::instant_sorts() {
    QFETCH(QString, program);
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    Window_Fixture& f = Open({{QStringLiteral("mine.txt"), bytes}}, program);
    QVERIFY(f.Choose(QStringLiteral("mine.txt")));
    QTest::mouseClick(f.Find<QRadioButton>(qPrintable(option)), Qt::LeftButton);
    QCOMPARE(f.Rows(), before);
    const QStringList seen = Snapshot(f);
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), after);
    QCOMPARE(Snapshot(f), seen);
    // A second click finds the list in order.
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), after);
}

// A click between two steps rewrites the rows only; the run goes on with
// them while the fields keep what they showed.
void Test_Pickflow_Window::instant_sort_in_a_stepped_run_data() {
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

void Test_Pickflow_Window::instant_sort_in_a_stepped_run() {
    QFETCH(QString, program);
    QFETCH(QString, command);
    QFETCH(int, steps_before);
    QFETCH(int, steps_after);
    QFETCH(QStringList, rows);
    QFETCH(QString, field);
    QFETCH(QString, caption);

    Window_Fixture& f = Open(Pickflow_Sets, program);
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(steps_before);
    QVERIFY(!f.Selected_Rows().isEmpty());
    QCOMPARE(f.Label("Label_a_v")->text(), QStringLiteral("3"));
    QCOMPARE(f.Label("Label_b_v")->text(), QStringLiteral("1"));
    const QStringList seen = Snapshot(f);
    f.Button(qPrintable(command))->click();
    QCOMPARE(f.Rows(), Six_Wide({"3", "2", "1"}));
    QCOMPARE(Snapshot(f), seen);

    f.Next(steps_after);
    QCOMPARE(f.Label("Label3")->text(), QString::number(steps_before + steps_after));
    QCOMPARE(f.Rows(), Six_Wide(rows));
    QCOMPARE(f.Label(qPrintable(field))->text(), caption);
}

QTEST_MAIN(Test_Pickflow_Window)
#include "test_pickflow_window.moc"
