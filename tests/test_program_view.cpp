#include "command_menu.h"
#include "palette.h"
#include "program_view.h"
#include "widgets.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// Sends a key to the window that has it, activating the window first, as
// the offscreen platform does not move activation by itself.
void Key(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at != nullptr && at->window() == window ? at : window,
                    static_cast<Qt::Key>(key), modifiers);
}

// The program view open now, or nullptr.
Program_View* Open_View() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Program_View") && window->isVisible()) {
            return dynamic_cast<Program_View*>(window);
        }
    }
    return nullptr;
}

// The trainer's window shown, the view opened by Ctrl+K and then `actions`
// done; the view, or nullptr when it did not open or an action failed.
Program_View* Open_By_Key(const Window_Fixture& f, const char* actions = nullptr) {
    if (!QTest::qWaitForWindowExposed(f.window.get())) {
        return nullptr;
    }
    Key(f.window.get(), Qt::Key_K);
    if (actions != nullptr && !Do(f, actions)) {
        return nullptr;
    }
    return Open_View();
}

// Keys for Key(): each a key and its modifiers.
using Keys = QList<QPair<int, Qt::KeyboardModifiers>>;

// The text between two places of the lines, each line ending in '\n' but
// the last: what a selection from `from` to `to` copies.
QString Text_Between(const QStringList& lines, QPoint from, QPoint to) {
    const QString all = lines.join(u'\n');
    const auto offset = [&](QPoint place) {
        qsizetype at = 0;
        for (int line = 0; line < place.y(); ++line) {
            at += lines[line].size() + 1;
        }
        return at + (place.x() < 0 ? lines[place.y()].size() : place.x());
    };
    return all.mid(offset(from), offset(to) - offset(from));
}

const Data_Files Sets = {{"a.txt", File_Of({3, 1, 2})},
                         {"b.txt", File_Of({5, -1, 2.5, 7, 7, 0, 12, -3, 4, 9, 1, 8})}};

}  // namespace

class Test_Program_View : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void cleanup() { QApplication::closeAllWindows(); }
    void the_lit_line_follows_every_step_back_and_order_data();
    void the_lit_line_follows_every_step_back_and_order();
    void a_question_lights_only_its_decision();
    void ctrl_k_and_closing_open_and_close_it();
    void copies_zooms_and_speaks_the_lit_line();
    void english_changes_captions_and_comments();
    void the_lit_line_scrolls_into_view();
    void keys_select_and_ctrl_c_copies_data();
    void keys_select_and_ctrl_c_copies();
    void the_pointer_selects();
    void a_screen_reader_reads_the_text();
};

void Test_Program_View::the_lit_line_follows_every_step_back_and_order_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("python");
    for (const Program* program : Programs) {
        for (const bool python : {false, true}) {
            QTest::addRow("%s %s", program->table.program_name, python ? "python" : "dncl")
                << program << python;
        }
    }
}

// Ctrl+K opens the view, then steps, steps back and the other order: after
// each, the view's lit line is the trainer's lit box's line, and its text is
// that box's operation.
void Test_Program_View::the_lit_line_follows_every_step_back_and_order() {
    QFETCH(const Program*, program);
    QFETCH(bool, python);
    const Window_Fixture f(*program, Trainer_Setup().With_Sets(Sets).Choosing("b.txt"));
    Program_View* view = Open_By_Key(f);
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QStringLiteral("プログラム — ") + f.window->windowTitle());
    if (python) {
        Key(view, Qt::Key_2);
    }
    const Notation notation = python ? Notation::Python : Notation::Common_Test;
    QCOMPARE(view->Shown_Notation(), notation);
    QCOMPARE(view->findChild<QTabBar*>("Notation_Tabs")->currentIndex(), python ? 1 : 0);

    const QColor green = Screen_Colour(Colour::Green, view->palette());
    const auto check = [&](const QString& when) {
        const Program_Text_View* text = view->Text_View();
        const int line = text->Lit_Line();
        const QString caption = f.s().boxes[static_cast<size_t>(Lit_Box(f.s()))].caption;
        const QStringList& lines = text->Lines();
        QVERIFY2(
            Carries_Box(lines, line, caption, notation),
            qPrintable(QStringLiteral("%1: %2 lights %3").arg(when, caption, lines.value(line))));
        QCOMPARE(text->Lit_Colour(), green);
    };
    for (const char* order : {"ascending", "descending"}) {
        QVERIFY(Do(f, QStringLiteral("%1 choose").arg(order)));
        QVERIFY(view->Text().Text().contains(QStringLiteral("7, 7, 0")));
        check(QStringLiteral("%1 chosen").arg(order));
        for (int step = 1; step <= 60 && f.Enabled(Name::cmdNext); ++step) {
            f.Click(Name::cmdNext);
            check(QStringLiteral("%1 step %2").arg(order).arg(step));
        }
        for (int back = 0; back < 12; ++back) {
            Key(f.window.get(), Qt::Key_Z);
            check(QStringLiteral("%1 back to %2").arg(order).arg(f.Steps()));
        }
        QVERIFY(Do(f, "end"));
        check(QStringLiteral("%1 end").arg(order));
        QVERIFY(Do(f, "reset"));
    }
}

// While the trainer asks about a decision, the view lights that decision's
// line and nothing beyond; the answer shows the step whole, on the same line.
void Test_Program_View::a_question_lights_only_its_decision() {
    for (const Program* program : Programs) {
        const Window_Fixture f(*program, Sets);
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        Key(f.window.get(), Qt::Key_K);
        Key(f.window.get(), Qt::Key_P);
        QVERIFY(Do(f, "choose"));
        Program_View* view = Open_View();
        QVERIFY(view != nullptr);
        int questions = 0;
        while (f.Enabled(Name::cmdNext) && questions < 4) {
            f.Click(Name::cmdNext);
            if (!f.Prediction_Mode().Asking()) {
                continue;
            }
            ++questions;
            const int box = Lit_Box(f.s());
            const int line = view->Text_View()->Lit_Line();
            QCOMPARE(line, view->Text().Line_Of(box));
            QVERIFY(f.s().boxes[static_cast<size_t>(box)].caption.contains(u'?'));
            Key(f.window.get(), Qt::Key_Y, Qt::NoModifier);
            QVERIFY(!f.Prediction_Mode().Asking());
            QCOMPARE(view->Text_View()->Lit_Line(), line);
        }
        QCOMPARE(questions, 4);
    }
}

void Test_Program_View::ctrl_k_and_closing_open_and_close_it() {
    const Window_Fixture f(Swapflow_Program(), Sets);
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QAction* entry = f.window->Commands()->Action(Menu_Command::Program_View);
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
    QCOMPARE(Open_View(), nullptr);

    QVERIFY(Do(f, "choose next next"));
    Key(f.window.get(), Qt::Key_K);
    Program_View* view = Open_View();
    QVERIFY(view != nullptr);
    QVERIFY(entry->isChecked());
    // Opened in the middle of a run, it shows the run so far.
    QCOMPARE(view->Text_View()->Lit_Line(), view->Text().Line_Of(2));
    const QStringList looks = Looks(f.s());

    Key(f.window.get(), Qt::Key_K);
    QCOMPARE(Open_View(), nullptr);
    QVERIFY(!entry->isChecked());

    Key(f.window.get(), Qt::Key_K);
    view = Open_View();
    QVERIFY(view != nullptr);
    view->close();
    QCOMPARE(Open_View(), nullptr);
    QVERIFY(!f.control->Program_View_Shown());
    QVERIFY(!entry->isChecked());
    // Opening and closing changed nothing in the run.
    QCOMPARE(Looks(f.s()), looks);
    QCOMPARE(f.Steps(), 2);
}

void Test_Program_View::copies_zooms_and_speaks_the_lit_line() {
    const Window_Fixture f(Pickflow_Program(), Sets);
    Program_View* view = Open_By_Key(f, "choose next next next");
    QVERIFY(view != nullptr);
    Program_Text_View* text = view->Text_View();

    const auto* announcer = view->findChild<Announcer*>("Line_Announcer");
    const int line = text->Lit_Line();
    QCOMPARE(announcer->accessibleName(), QStringLiteral("%1 行目：a = D[i]").arg(line + 1));
    // The band is painted in the lit box's green, right to the edge.
    const QRect band = text->Line_Rect(line);
    const QImage painted = text->viewport()->grab().toImage();
    QCOMPARE(QColor(painted.pixel(band.right() - 2, band.center().y())),
             Screen_Colour(Colour::Green, view->palette()));
    QCOMPARE(QColor(painted.pixel(band.right() - 2, band.bottom() + 3)),
             text->palette().color(QPalette::Base));
    QCOMPARE(text->accessibleName(), QStringLiteral("プログラム"));
    // The line a step leaves loses its band and the next line gains it.
    QVERIFY(Do(f, "next"));
    const QRect next_band = text->Line_Rect(text->Lit_Line());
    QVERIFY(text->Lit_Line() != line);
    const QImage shown = text->viewport()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(band.right() - 2, band.center().y())),
             text->palette().color(QPalette::Base));
    QCOMPARE(QColor(shown.pixel(next_band.right() - 2, next_band.center().y())),
             Screen_Colour(Colour::Green, view->palette()));
    QVERIFY(Do(f, "back"));
    QCOMPARE(text->Lit_Line(), line);

    QApplication::clipboard()->clear();
    Key(view, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), view->Text().Text());
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, band.center());
    Key(view, Qt::Key_Home, Qt::NoModifier);
    Key(view, Qt::Key_End, Qt::ShiftModifier);
    Key(view, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), view->Text().lines[line]);

    const double points = text->Points();
    Key(view, Qt::Key_Plus);
    QCOMPARE(text->Points(), points + 1);
    Key(view, Qt::Key_Minus);
    Key(view, Qt::Key_Minus);
    QCOMPARE(text->Points(), points - 1);
}

void Test_Program_View::english_changes_captions_and_comments() {
    const Window_Fixture f(Swapflow_Program(), Sets);
    Program_View* view = Open_By_Key(f, "choose next");
    QVERIFY(view != nullptr);
    const QString dncl = view->Text().Text();
    f.window->Commands()->Action(Menu_Command::English)->trigger();
    QCOMPARE(view->windowTitle(), QStringLiteral("Program — ") + f.window->windowTitle());
    QCOMPARE(view->findChild<QTabBar*>("Notation_Tabs")->tabText(0),
             QStringLiteral("Common test notation"));
    const QString english = view->Text().Text();
    QVERIFY(english.startsWith(QStringLiteral("# Bubble sort")));
    QVERIFY(english.contains(QStringLiteral("の間繰り返す:")));
    QCOMPARE(view->Text_View()->Lit_Line(), view->Text().Line_Of(1));
    f.Click(Name::cmdNext);
    QCOMPARE(view->findChild<Announcer*>("Line_Announcer")->accessibleName(),
             QStringLiteral("Line %1: i = 1").arg(view->Text_View()->Lit_Line() + 1));
    f.window->Commands()->Action(Menu_Command::English)->trigger();
    QCOMPARE(view->Text().Text(), dncl);
}

// A set of 400 values puts the program forty lines below its first; the lit
// line comes into view in a short window, and so does the Start line again.
// The values are long, so their lines are the widest.
void Test_Program_View::the_lit_line_scrolls_into_view() {
    std::vector<double> values;
    for (int k = 0; k < 400; ++k) {
        values.push_back(1000400.5 - k);
    }
    const Window_Fixture f(Swapflow_Program(), Data_Files{{"long.txt", File_Of(values)}});
    Program_View* view = Open_By_Key(f);
    QVERIFY(view != nullptr);
    view->resize(400, 200);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const Program_Text_View* text = view->Text_View();
    const auto lit_line_shows = [&] {
        return text->viewport()->rect().contains(text->Line_Rect(text->Lit_Line()));
    };
    QVERIFY(Do(f, "choose"));
    QVERIFY(lit_line_shows());
    QVERIFY(Do(f, "next next next"));
    QVERIFY(text->Lit_Line() > 40);
    QVERIFY(lit_line_shows());
    QVERIFY(text->verticalScrollBar()->value() > 0);
    QVERIFY(Do(f, "start"));
    QCOMPARE(text->Lit_Line(), 0);
    QVERIFY(lit_line_shows());

    // The scroll bars reach every line's end, the values' lines and the
    // Japanese comments alike: End brings the last character into view.
    for (int line = 0; line < text->Lines().size(); ++line) {
        const int length = static_cast<int>(text->Lines()[line].size());
        if (length == 0) {
            continue;
        }
        view->Text_View()->Select({line, 0}, {line, 0});
        Key(view, Qt::Key_End, Qt::NoModifier);
        const QRect last = text->Character_Rect({line, length - 1});
        QVERIFY2(text->viewport()->rect().contains(last),
                 qPrintable(QStringLiteral("line %1 ends at %2").arg(line).arg(last.right())));
    }
}

// From the first line, keys move the caret and Shift selects; Ctrl+C copies
// the selection, or the whole program once nothing is selected. Places are
// (column, line), column -1 the line's end.
void Test_Program_View::keys_select_and_ctrl_c_copies_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Shift+End") << Keys{{Qt::Key_End, shift}} << QPoint(0, 0) << QPoint(-1, 0);
    QTest::newRow("End, Shift+Home")
        << Keys{{Qt::Key_End, none}, {Qt::Key_Home, shift}} << QPoint(0, 0) << QPoint(-1, 0);
    QTest::newRow("Shift+Down twice: whole lines")
        << Keys{{Qt::Key_Down, shift}, {Qt::Key_Down, shift}} << QPoint(0, 0) << QPoint(0, 2);
    QTest::newRow("Down, Shift+Right three times") << Keys{{Qt::Key_Down, none},
                                                           {Qt::Key_Right, shift},
                                                           {Qt::Key_Right, shift},
                                                           {Qt::Key_Right, shift}}
                                                   << QPoint(0, 1) << QPoint(3, 1);
    QTest::newRow("Shift+Left across a line's end")
        << Keys{{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Left, shift}} << QPoint(-1, 1)
        << QPoint(0, 2);
    QTest::newRow("Ctrl+Shift+End: to the last line's end")
        << Keys{{Qt::Key_Down, none}, {Qt::Key_End, shift | Qt::ControlModifier}} << QPoint(0, 1)
        << QPoint(-1, -1);
    QTest::newRow("Ctrl+A") << Keys{{Qt::Key_Down, none}, {Qt::Key_A, Qt::ControlModifier}}
                            << QPoint(0, 0) << QPoint(-1, -1);
    QTest::newRow("Left ends the selection at its start")
        << Keys{{Qt::Key_End, shift}, {Qt::Key_Left, none}, {Qt::Key_Right, shift}} << QPoint(0, 0)
        << QPoint(1, 0);
    QTest::newRow("back where it began: all is copied")
        << Keys{{Qt::Key_Right, shift}, {Qt::Key_Left, shift}} << QPoint() << QPoint();
}

void Test_Program_View::keys_select_and_ctrl_c_copies() {
    QFETCH(Keys, keys);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const Window_Fixture f(Swapflow_Program(), Sets);
    Program_View* view = Open_By_Key(f, "choose next");
    QVERIFY(view != nullptr);
    const QStringList& lines = view->Text_View()->Lines();
    if (to.y() < 0) {
        to.setY(static_cast<int>(lines.size()) - 1);
    }
    Key(view, Qt::Key_Home, Qt::ControlModifier);
    for (const auto& [key, modifiers] : keys) {
        Key(view, key, modifiers);
    }
    QApplication::clipboard()->clear();
    Key(view, Qt::Key_C);
    const QString expected = from == to ? view->Text().Text() : Text_Between(lines, from, to);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // The lit line stays where the run put it.
    QCOMPARE(view->Text_View()->Lit_Line(), view->Text().Line_Of(Lit_Box(f.s())));
}

// Dragging selects from where the button went down; Shift+click moves the
// selection's end; a double click takes a word. The selection is painted
// in the highlight colour, up to a space past a selected line's end.
void Test_Program_View::the_pointer_selects() {
    const Window_Fixture f(Swapflow_Program(), Sets);
    Program_View* view = Open_By_Key(f, "choose");
    QVERIFY(view != nullptr);
    Program_Text_View* text = view->Text_View();
    QWidget* area = text->viewport();
    const QStringList& lines = text->Lines();
    const auto start_of = [&](int line) {
        return QPoint(text->Line_Rect(line).left() + 5, text->Line_Rect(line).center().y());
    };
    const auto past_end_of = [&](int line) {
        return QPoint(area->width() - 2, text->Line_Rect(line).center().y());
    };
    const auto copied = [&] {
        Key(view, Qt::Key_C);
        return QApplication::clipboard()->text();
    };

    QTest::mousePress(area, Qt::LeftButton, {}, start_of(1));
    QTest::mouseMove(area, past_end_of(3));
    QTest::mouseRelease(area, Qt::LeftButton, {}, past_end_of(3));
    QCOMPARE(copied(), Text_Between(lines, QPoint(0, 1), QPoint(-1, 3)));
    const QImage painted = area->grab().toImage();
    const int end_x = text->Character_Rect({1, static_cast<int>(lines[1].size())}).left();
    const int middle = text->Line_Rect(1).center().y();
    QCOMPARE(QColor(painted.pixel(end_x + 2, middle)), text->palette().color(QPalette::Highlight));
    QCOMPARE(QColor(painted.pixel(area->width() - 3, middle)),
             text->palette().color(QPalette::Base));

    QTest::mouseClick(area, Qt::LeftButton, Qt::ShiftModifier, start_of(0));
    QCOMPARE(copied(), Text_Between(lines, QPoint(0, 0), QPoint(0, 1)));

    const int count_line = static_cast<int>(lines.indexOf(QRegularExpression("count = 0 .*")));
    QVERIFY(count_line > 0);
    QTest::mouseDClick(area, Qt::LeftButton, {}, text->Character_Rect({count_line, 2}).center());
    QCOMPARE(copied(), QStringLiteral("count"));
    // A plain click ends the selection.
    QTest::mouseClick(area, Qt::LeftButton, {}, start_of(2));
    QCOMPARE(copied(), view->Text().Text());
}

// What a screen reader gets of the text: a read-only multi-line text, the
// whole program, and the selection made with the keys; a selection it sets
// is what Ctrl+C copies.
void Test_Program_View::a_screen_reader_reads_the_text() {
    const Window_Fixture f(Pickflow_Program(), Sets);
    Program_View* view = Open_By_Key(f, "choose next next");
    QVERIFY(view != nullptr);
    Program_Text_View* text = view->Text_View();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(text);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("プログラム"));
    QVERIFY(reader->state().readOnly);
    QVERIFY(reader->state().multiLine);
    QAccessibleTextInterface* said = reader->textInterface();
    QVERIFY(said != nullptr);
    const QString all = view->Text().Text().chopped(1);
    QCOMPARE(said->characterCount(), all.size());
    QCOMPARE(said->text(0, said->characterCount()), all);
    QCOMPARE(said->selectionCount(), 0);

    Key(view, Qt::Key_Home, Qt::ControlModifier);
    Key(view, Qt::Key_Down, Qt::NoModifier);
    Key(view, Qt::Key_End, Qt::ShiftModifier);
    const int start = static_cast<int>(text->Lines()[0].size()) + 1;
    const int end = start + static_cast<int>(text->Lines()[1].size());
    int from = -1;
    int to = -1;
    QCOMPARE(said->selectionCount(), 1);
    said->selection(0, &from, &to);
    QCOMPARE(std::pair(from, to), std::pair(start, end));
    QCOMPARE(said->cursorPosition(), end);

    const int line = text->Lit_Line();
    const int line_start = static_cast<int>(all.indexOf(text->Lines()[line]));
    said->setSelection(0, line_start, line_start + static_cast<int>(text->Lines()[line].size()));
    Key(view, Qt::Key_C);
    QCOMPARE(QApplication::clipboard()->text(), text->Lines()[line]);
    // A line is read as one, with its line end.
    int line_from = -1;
    int line_to = -1;
    QCOMPARE(said->textAtOffset(line_start + 2, QAccessible::LineBoundary, &line_from, &line_to),
             text->Lines()[line] + u'\n');
    QCOMPARE(std::pair(line_from, line_to),
             std::pair(line_start, line_start + static_cast<int>(text->Lines()[line].size()) + 1));
    // A character's box leads back to it.
    const QRect box = said->characterRect(line_start + 2);
    QCOMPARE(said->offsetAtPoint(box.center()), line_start + 2);
}

QTEST_MAIN(Test_Program_View)
#include "test_program_view.moc"
