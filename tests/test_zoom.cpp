#include "command_menu.h"
#include "learning_view.h"
#include "pass_table_view.h"
#include "program_view.h"
#include "row_view.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <cmath>
#include <functional>
#include <map>

namespace {

// A length of the layout in pixels at `percent`, rounded to the nearest.
int Expected(int twips, int percent) {
    return static_cast<int>(std::lround(twips * percent / 1500.0));
}

QRect Expected(const Twips_Rect& r, int percent) {
    return {Expected(r.left, percent), Expected(r.top, percent), Expected(r.width, percent),
            Expected(r.height, percent)};
}

// "left top width height" of both rectangles when an edge is more than
// `slack` pixels off, else empty.
QString Off_By_More(const QRect& shown, const QRect& expected, int slack) {
    const bool near = std::abs(shown.left() - expected.left()) <= slack &&
                      std::abs(shown.top() - expected.top()) <= slack &&
                      std::abs(shown.width() - expected.width()) <= slack &&
                      std::abs(shown.height() - expected.height()) <= slack;
    if (near) {
        return {};
    }
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1 %2 %3x%4")
            .arg(r.left())
            .arg(r.top())
            .arg(r.width())
            .arg(r.height());
    };
    return text(shown) + QStringLiteral(" instead of ") + text(expected);
}

// Every control and box whose place or size is more than `slack` pixels off
// the layout at `percent`, and what a screen reader is told of it when that
// differs from the screen.
QStringList Misplaced(const Window_Fixture& f, int percent, int slack) {
    const Program_Table& table = f.control->State().Table();
    QStringList wrong;
    const auto check = [&](const QString& what, QWidget* widget, QRect expected) {
        const QString off = Off_By_More(widget->geometry(), expected, slack);
        if (!off.isEmpty()) {
            wrong << what + u' ' + off;
        }
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        const QRect on_screen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        // An option button is told of as its circle and caption, which lie
        // within it.
        const bool option = qobject_cast<QRadioButton*>(widget) != nullptr;
        if (spoken == nullptr ||
            (option ? !on_screen.contains(spoken->rect()) || spoken->rect().isEmpty()
                    : spoken->rect() != on_screen)) {
            wrong << what + QStringLiteral(" is told of at another place");
        }
    };
    for (const Control_Row& row : table.controls) {
        QRect expected = Expected(row.rect, percent);
        // The status line spans the client area.
        if (row.name == Name::Label4) {
            expected.setWidth(Expected(table.client_width, percent));
        }
        check(QLatin1String(row.object_name), f.window->Control(row.name), expected);
    }
    for (size_t k = 0; k < table.boxes.size(); ++k) {
        check(QStringLiteral("box %1").arg(k), f.window->Box(static_cast<int>(k)),
              Expected({table.box_left, table.boxes[k].top, table.box_width, table.box_height},
                       percent));
    }
    const QSize client(Expected(table.client_width, percent),
                       Expected(table.client_height, percent));
    if (std::abs(f.window->width() - client.width()) > slack ||
        std::abs(f.window->height() - client.height()) > slack) {
        wrong << QStringLiteral("window %1x%2").arg(f.window->width()).arg(f.window->height());
    }
    return wrong;
}

int Percent(const Window_Fixture& f) {
    return f.control->Current_Zoom().percent;
}

}  // namespace

class Test_Zoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    void cleanup() {
        f_.reset();
        Close_All_Windows();
    }

    void the_keys_step_through_the_sizes_data();
    void the_keys_step_through_the_sizes();
    void every_control_follows_the_layout_data();
    void every_control_follows_the_layout();
    void fonts_lines_and_rows_grow_with_the_window();
    void three_ctrl_plus_give_twice_the_window_data();
    void three_ctrl_plus_give_twice_the_window();
    void a_run_goes_on_across_sizes_data();
    void a_run_goes_on_across_sizes();
    void fit_to_screen_fits_the_screen();
    void the_zoom_never_outlives_its_start();
    void the_program_view_follows_the_size();
    void the_learning_view_follows_the_size();

private:
    Window_Fixture& Open(const QString& program) {
        f_ = Make_Window(program);
        if (!QTest::qWaitForWindowActive(f_->window.get())) {
            qFatal("the window does not become active");
        }
        return *f_;
    }
    // A key press to the focused control, as the user's keyboard sends it.
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* at = Focused();
        QVERIFY(at != nullptr);
        QTest::keyClick(at, static_cast<Qt::Key>(key), modifiers);
    }
    std::unique_ptr<Window_Fixture> f_;
};

void Test_Zoom::the_keys_step_through_the_sizes_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("percent");
    QTest::newRow("Ctrl++ once") << QList<int>{Qt::Key_Plus} << 125;
    QTest::newRow("Ctrl+= twice") << QList<int>{Qt::Key_Equal, Qt::Key_Equal} << 150;
    QTest::newRow("Ctrl+; of a Japanese keyboard") << QList<int>{Qt::Key_Semicolon} << 125;
    QTest::newRow("no larger than 200 %")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus} << 200;
    QTest::newRow("in and out") << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus} << 125;
    QTest::newRow("no smaller than 100 % by Ctrl+-") << QList<int>{Qt::Key_Minus} << 100;
    QTest::newRow("Ctrl+0 after 200 %")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 100;
}

void Test_Zoom::the_keys_step_through_the_sizes() {
    QFETCH(QList<int>, keys);
    QFETCH(int, percent);
    Window_Fixture& f = Open(QStringLiteral("Swapflow"));
    QCOMPARE(Percent(f), 100);
    for (const int key : keys) {
        Key(key);
    }
    QCOMPARE(Percent(f), percent);
    QVERIFY(!f.control->Current_Zoom().fit);
    // The submenu checks the size shown, and only it.
    for (const auto& [command, size] : {std::pair{Menu_Command::Zoom_100, 100},
                                        {Menu_Command::Zoom_125, 125},
                                        {Menu_Command::Zoom_150, 150},
                                        {Menu_Command::Zoom_200, 200}}) {
        QCOMPARE(f.window->Commands()->Action(command)->isChecked(), size == percent);
    }
    QVERIFY(!f.window->Commands()->Action(Menu_Command::Zoom_Fit)->isChecked());
    QVERIFY2(Misplaced(f, percent, 1).isEmpty(), qPrintable(Misplaced(f, percent, 1).join(u"; ")));
}

void Test_Zoom::every_control_follows_the_layout_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("percent");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const int percent : {125, 150, 200, 100}) {
            QTest::addRow("%s %d %%", program, percent) << QString::fromLatin1(program) << percent;
        }
    }
}

// Each size from the menu places every control, box and the window itself
// at the layout's twips times the size, and a screen reader is told the same
// extents; the window went through 200 % first, so 100 % is a way back.
void Test_Zoom::every_control_follows_the_layout() {
    QFETCH(QString, program);
    QFETCH(int, percent);
    const std::map<int, Menu_Command> entries = {{100, Menu_Command::Zoom_100},
                                                 {125, Menu_Command::Zoom_125},
                                                 {150, Menu_Command::Zoom_150},
                                                 {200, Menu_Command::Zoom_200}};
    const Menu_Command entry = entries.at(percent);
    Window_Fixture& f = Open(program);
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(2);
    f.window->Commands()->Trigger(Menu_Command::Zoom_200);
    f.window->Commands()->Trigger(entry);
    QCOMPARE(Percent(f), percent);
    QVERIFY2(Misplaced(f, percent, 1).isEmpty(), qPrintable(Misplaced(f, percent, 1).join(u"; ")));
}

// Sizes that are not places: the fonts, the width of the lines, a label's
// border, the rows of the list and what the style draws (an option's
// circle, Combo1's arrow) grow with the window.
void Test_Zoom::fonts_lines_and_rows_grow_with_the_window() {
    Window_Fixture& f = Open(QStringLiteral("Swapflow"));
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    const auto circle = [&] {
        auto* option = static_cast<QRadioButton*>(f.window->Control(Name::Option1));
        QStyleOptionButton look;
        look.initFrom(option);
        return option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option);
    };
    const auto arrow = [&] {
        QStyleOptionComboBox look;
        look.initFrom(f.Combo());
        look.editable = true;
        return f.Combo()->style()->subControlRect(QStyle::CC_ComboBox, &look,
                                                  QStyle::SC_ComboBoxArrow, f.Combo());
    };
    const QSize circle_size = circle().size();
    const int arrow_width = arrow().width();
    const auto* rows = static_cast<const QTableView*>(f.List2());
    const int row_height = rows->rowHeight(0);
    const QRect line = f.window->Line_Rect(0);
    const QFont box_font = f.window->Box(0)->font();
    const QFont status_font = f.Label("Label4")->font();
    f.window->Commands()->Trigger(Menu_Command::Zoom_200);
    QCOMPARE(f.window->Box(0)->font().pointSizeF(), 2 * box_font.pointSizeF());
    QCOMPARE(f.Label("Label4")->font().pointSizeF(), 2 * status_font.pointSizeF());
    QVERIFY(std::abs(rows->rowHeight(0) - 2 * row_height) <= 2);
    // The line's rectangle is its length and its width, both doubled.
    const QRect wide = f.window->Line_Rect(0);
    QVERIFY(std::abs(wide.width() - 2 * line.width()) <= 3);
    QVERIFY(std::abs(wide.height() - 2 * line.height()) <= 3);
    QCOMPARE(f.window->Box(0)->contentsMargins(), QMargins(2, 2, 2, 2));
    QVERIFY(std::abs(circle().width() - 2 * circle_size.width()) <= 1);
    QVERIFY(std::abs(circle().height() - 2 * circle_size.height()) <= 1);
    QVERIFY(std::abs(arrow().width() - 2 * arrow_width) <= 2);
    QVERIFY(f.Combo()->rect().contains(arrow()));
}

void Test_Zoom::three_ctrl_plus_give_twice_the_window_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow");
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow");
}

// As a user would: Ctrl++ three times gives 200 %, twice the described
// window and every control twice its layout; stepping on shows the states a
// trainer that never zoomed shows, to the sorted end. Ctrl+0 gives back the
// described window, pixel for pixel.
void Test_Zoom::three_ctrl_plus_give_twice_the_window() {
    QFETCH(QString, program);
    Window_Fixture& f = Open(program);
    Trainer plain(Program_Named(program), Test_Sets);
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    QVERIFY(plain.Choose(QStringLiteral("t_digits.txt")));
    f.Next(3);
    for (int k = 0; k < 3; ++k) {
        plain.Click(Name::cmdNext);
    }
    const QSize described = f.window->size();
    const QImage before = f.window->grab().toImage();

    const auto three_ctrl_plus = [&] {
        for (int k = 0; k < 3; ++k) {
            Key(Qt::Key_Plus);
        }
    };
    three_ctrl_plus();
    QCOMPARE(Percent(f), 200);
    QVERIFY(std::abs(f.window->width() - 2 * described.width()) <= 2);
    QVERIFY(std::abs(f.window->height() - 2 * described.height()) <= 2);
    QVERIFY2(Misplaced(f, 200, 2).isEmpty(), qPrintable(Misplaced(f, 200, 2).join(u"; ")));
    QCOMPARE(Looks(f.s()), Looks(plain.s()));
    Key(Qt::Key_0);
    QCOMPARE(Percent(f), 100);
    QCOMPARE(f.window->size(), described);
    QVERIFY2(Misplaced(f, 100, 0).isEmpty(), qPrintable(Misplaced(f, 100, 0).join(u"; ")));
    QCOMPARE(f.window->grab().toImage(), before);

    three_ctrl_plus();
    int steps = 0;
    while (plain.Enabled(Name::cmdNext)) {
        Key(Qt::Key_Right);
        plain.Click(Name::cmdNext);
        QCOMPARE(Looks(f.s()), Looks(plain.s()));
        QVERIFY(++steps < 1000);
    }
    QCOMPARE(f.s()[Name::Label4].caption, Finished);
    QStringList sorted = f.Rows();
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
    QCOMPARE(f.Rows(), sorted);
}

void Test_Zoom::a_run_goes_on_across_sizes_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("predicting");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        QTest::addRow("%s", program) << QString::fromLatin1(program) << false;
        QTest::addRow("%s predicting", program) << QString::fromLatin1(program) << true;
    }
}

// One run, stepped by hand and automatically, blinking, going back and
// (predicting) asked and answered, with a change of size between every two
// inputs, shows after each input what the same run shows at one size: the
// step, the history, the timers, the question and the selection go on.
void Test_Zoom::a_run_goes_on_across_sizes() {
    QFETCH(QString, program);
    QFETCH(bool, predicting);
    Window_Fixture& f = Open(program);
    Trainer plain(Program_Named(program), Test_Sets);
    const auto both = [&](const std::function<void(Run_Control&)>& input) {
        f.window->Dispatch(input);
        input(*plain.control);
    };
    const auto same = [&](const char* after) {
        const auto state = [](const Run_Control& control) {
            QStringList all = Looks(control.State());
            all << QStringLiteral("history %1 of %2")
                       .arg(control.History().Position())
                       .arg(control.History().Last());
            all << QStringLiteral("asking %1").arg(control.Prediction_Mode().Asking());
            all << QStringLiteral("pace %1").arg(control.Pace());
            return all;
        };
        const QStringList zoomed = state(*f.control);
        const QStringList one_size = state(*plain.control);
        if (zoomed != one_size) {
            qWarning() << after << zoomed << one_size;
        }
        return zoomed == one_size;
    };
    QVERIFY(f.Choose(QStringLiteral("t_digits.txt")));
    QVERIFY(plain.Choose(QStringLiteral("t_digits.txt")));
    if (predicting) {
        both([](Run_Control& c) { c.Prediction_Click(); });
    }
    const std::vector<std::pair<const char*, std::function<void(Run_Control&)>>> inputs = {
        {"next", [](Run_Control& c) { c.cmdNext_Click(); }},
        {"next", [](Run_Control& c) { c.cmdNext_Click(); }},
        {"auto", [](Run_Control& c) { c.cmdAuto_Click(); }},
        {"tick", [](Run_Control& c) { c.Timer1_Tick(); }},
        {"blink", [](Run_Control& c) { c.Timer3_Tick(); }},
        {"tick", [](Run_Control& c) { c.Timer1_Tick(); }},
        {"tick", [](Run_Control& c) { c.Timer1_Tick(); }},
        {"answer yes", [](Run_Control& c) { c.Answer_Yes(); }},
        {"tick", [](Run_Control& c) { c.Timer1_Tick(); }},
        {"back", [](Run_Control& c) { c.Back_One(); }},
        {"next", [](Run_Control& c) { c.cmdNext_Click(); }},
        {"next", [](Run_Control& c) { c.cmdNext_Click(); }},
        {"blink", [](Run_Control& c) { c.Timer3_Tick(); }},
    };
    const Menu_Command sizes[] = {Menu_Command::Zoom_150, Menu_Command::Zoom_200,
                                  Menu_Command::Zoom_125, Menu_Command::Zoom_100};
    size_t k = 0;
    for (const auto& [name, input] : inputs) {
        both(input);
        QVERIFY(same(name));
        const QList<int> before = f.Selected_Rows();
        f.window->Commands()->Trigger(sizes[k++ % std::size(sizes)]);
        QVERIFY(same("a change of size"));
        QCOMPARE(f.Selected_Rows(), before);
    }
}

// 画面に合わせる gives the largest size whose whole window, frame and all,
// fits the screen: one percent more would not fit.
void Test_Zoom::fit_to_screen_fits_the_screen() {
    Window_Fixture& f = Open(QStringLiteral("Pickflow"));
    const Program_Table& table = f.control->State().Table();
    f.window->Commands()->Trigger(Menu_Command::Zoom_Fit);
    const int percent = Percent(f);
    QVERIFY(f.control->Current_Zoom().fit);
    QVERIFY(f.window->Commands()->Action(Menu_Command::Zoom_Fit)->isChecked());
    QVERIFY(!f.window->Commands()->Action(Menu_Command::Zoom_100)->isChecked());
    const QRect room = f.window->screen()->availableGeometry();
    const QSize margins = f.window->frameGeometry().size() - f.window->size();
    const auto fits = [&](int at) {
        return Expected(table.client_width, at) + margins.width() <= room.width() &&
               Expected(table.client_height, at) + margins.height() <= room.height();
    };
    QVERIFY(fits(percent));
    QVERIFY(percent == Largest_Zoom || !fits(percent + 1));
    QVERIFY(room.contains(f.window->frameGeometry()));
    QVERIFY2(Misplaced(f, percent, 1).isEmpty(), qPrintable(Misplaced(f, percent, 1).join(u"; ")));
    // The keys go on from there to the sizes of the menu.
    if (percent < Zoom_Sizes.back()) {
        Key(Qt::Key_Plus);
        QCOMPARE(Percent(f), Larger_Zoom(percent));
        QVERIFY(!f.control->Current_Zoom().fit);
    }
}

// Nothing is kept: a new start is at 100 % whatever the last one showed.
void Test_Zoom::the_zoom_never_outlives_its_start() {
    {
        Window_Fixture& f = Open(QStringLiteral("Swapflow"));
        f.window->Commands()->Trigger(Menu_Command::Zoom_200);
        QCOMPARE(Percent(f), 200);
    }
    Window_Fixture& again = Open(QStringLiteral("Swapflow"));
    QCOMPARE(Percent(again), 100);
    QVERIFY2(Misplaced(again, 100, 0).isEmpty(), qPrintable(Misplaced(again, 100, 0).join(u"; ")));
}

// The program view beside the trainer grows and shrinks with it, opened
// before the change or after it, and comes back to its own size at 100 %.
void Test_Zoom::the_program_view_follows_the_size() {
    Window_Fixture& f = Open(QStringLiteral("Pickflow"));
    const auto open_view = [&]() -> Program_View* {
        f.window->Commands()->Trigger(Menu_Command::Program_View);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* view = dynamic_cast<Program_View*>(window);
                view != nullptr && view->isVisible()) {
                return view;
            }
        }
        return nullptr;
    };
    Program_View* view = open_view();
    QVERIFY(view != nullptr);
    const double points = view->Text_View()->Points();
    const int width = view->width();
    f.window->Commands()->Trigger(Menu_Command::Zoom_200);
    QCOMPARE(view->Text_View()->Points(), 2 * points);
    QVERIFY(std::abs(view->width() - 2 * width) <= 2);
    f.window->Commands()->Trigger(Menu_Command::Zoom_100);
    QCOMPARE(view->Text_View()->Points(), points);
    QCOMPARE(view->width(), width);

    f.window->Commands()->Trigger(Menu_Command::Program_View);
    f.window->Commands()->Trigger(Menu_Command::Zoom_150);
    view = open_view();
    QVERIFY(view != nullptr);
    QCOMPARE(view->Text_View()->Points(), 1.5 * points);
    QVERIFY(std::abs(view->width() - Expected(width * 15, 150)) <= 1);
    // The view closed before goes now, while its trainer window is there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Test_Zoom::the_learning_view_follows_the_size() {
    Window_Fixture& f = Open(QStringLiteral("Swapflow"));
    const auto open_view = [&]() -> Learning_View* {
        f.window->Commands()->Trigger(Menu_Command::Learning_View);
        return f.window->Learning().View();
    };
    // What the zoom changes: the sentence's, the chart's and the table's
    // points, the chart's least size, the table's rows and the window's size.
    struct Looks {
        double explanation;
        double chart;
        QSize chart_least;
        QSize window;
        double table;
        int row;
    };
    const auto looks = [](Learning_View* view) {
        return Looks{view->findChild<QWidget*>(QStringLiteral("Explanation"))->font().pointSizeF(),
                     view->Array()->font().pointSizeF(),
                     view->Array()->minimumSize(),
                     view->size(),
                     view->Table()->font().pointSizeF(),
                     view->Table()->Row_Height()};
    };
    Learning_View* view = open_view();
    QVERIFY(view != nullptr);
    const Looks before = looks(view);
    QVERIFY(before.explanation > 0);
    const QImage chart = view->Array()->grab().toImage();

    f.window->Commands()->Trigger(Menu_Command::Zoom_200);
    Looks zoomed = looks(view);
    QCOMPARE(zoomed.explanation, 2 * before.explanation);
    QCOMPARE(zoomed.chart, 2 * before.chart);
    QCOMPARE(zoomed.chart_least, 2 * before.chart_least);
    QCOMPARE(zoomed.table, 2 * before.table);
    QCOMPARE(zoomed.row, 2 * before.row);
    QVERIFY(std::abs(zoomed.window.width() - 2 * before.window.width()) <= 2);
    QVERIFY(std::abs(zoomed.window.height() - 2 * before.window.height()) <= 2);

    // Ctrl+0 in the trainer window, as a user goes back.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    Key(Qt::Key_0);
    QCOMPARE(Percent(f), 100);
    const Looks back = looks(view);
    QCOMPARE(back.explanation, before.explanation);
    QCOMPARE(back.chart, before.chart);
    QCOMPARE(back.chart_least, before.chart_least);
    QCOMPARE(back.row, before.row);
    QCOMPARE(back.window, before.window);
    QCOMPARE(view->Array()->grab().toImage(), chart);

    f.window->Commands()->Trigger(Menu_Command::Learning_View);
    f.window->Commands()->Trigger(Menu_Command::Zoom_200);
    view = open_view();
    QVERIFY(view != nullptr);
    zoomed = looks(view);
    QCOMPARE(zoomed.explanation, 2 * before.explanation);
    QCOMPARE(zoomed.chart, 2 * before.chart);
    QCOMPARE(zoomed.chart_least, 2 * before.chart_least);
    QCOMPARE(zoomed.window, QSize(Expected(560 * 15, 200), Expected(520 * 15, 200)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(Test_Zoom)
#include "test_zoom.moc"
