#include "command_menu.h"
#include "learning_view.h"
#include "support.h"
#include "window_fixture.h"
#include "word_text.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

const Data_Files Down_Set = {{QStringLiteral("d03.txt"), "10\n9\n8\n7\n6\n5\n4\n3\n2\n1\n"}};

Learning_View* View(const Window_Fixture& f) {
    return f.window->Learning().View();
}

QString Text_Of(const Window_Fixture& f, const char* name) {
    return View(f)->findChild<Word_Label*>(QLatin1String(name))->Text();
}

QAbstractItemModel* Table(const Window_Fixture& f) {
    return View(f)->findChild<QTableView*>(QStringLiteral("Pass_Table"))->model();
}

QStringList Row_Of(const Window_Fixture& f, int row) {
    QStringList cells;
    const QAbstractItemModel* model = Table(f);
    for (int column = 0; column < model->columnCount(); ++column) {
        cells.append(model->index(row, column).data().toString());
    }
    return cells;
}

QString Array_Item(const Window_Fixture& f, int k) {
    QAccessibleInterface* array = QAccessible::queryAccessibleInterface(View(f)->Array());
    QAccessibleInterface* item = array->child(k);
    return item == nullptr ? QString() : item->text(QAccessible::Name);
}

// The trainer's window of the program, active, as a user finds it.
std::unique_ptr<Window_Fixture> Active_Window(const QString& program,
                                              const Data_Files& sets = Test_Sets) {
    auto f = Make_Window(program, sets);
    if (!QTest::qWaitForWindowActive(f->window.get())) {
        qFatal("the window does not become active");
    }
    return f;
}

// Ctrl+L in the active trainer window; the view opened is not active.
[[nodiscard]] bool Open_View(const Window_Fixture& f) {
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get())) {
        return false;
    }
    QTest::keyClick(f.window.get(), Qt::Key_L, Qt::ControlModifier);
    return View(f) != nullptr;
}

// The context menu's entry, chosen.
[[nodiscard]] bool Choose_View_Entry(const Window_Fixture& f) {
    f.window->Commands()->Action(Menu_Command::Learning_View)->trigger();
    return View(f) != nullptr;
}

// A key in the view, made the active window first.
[[nodiscard]] bool Key_In_View(const Window_Fixture& f, Qt::Key key) {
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
        focus = View(f)->findChild<QTableView*>(QStringLiteral("Pass_Table"));
        focus->setFocus();
    }
    QTest::keyClick(focus, key, Qt::ControlModifier);
    return true;
}

}  // namespace

class Test_Learning_View : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    void cleanup() { Close_All_Windows(); }
    void opens_and_closes_from_the_menu();
    void a_whole_run_by_hand_data();
    void a_whole_run_by_hand();
    void a_step_says_again_the_cells_it_changed_data();
    void a_step_says_again_the_cells_it_changed();
    void a_step_paints_what_a_whole_paint_shows_data();
    void a_step_paints_what_a_whole_paint_shows();
    void going_back_and_by_pass();
    void a_question_keeps_its_outcome();
    void english();
    void copy_and_save();
};

// Ctrl+L opens the view beside the window and checks its entry; closing
// the view unchecks it, and the view opened mid-run shows the run so far.
void Test_Learning_View::opens_and_closes_from_the_menu() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QAction* entry = f->window->Commands()->Action(Menu_Command::Learning_View);
    QVERIFY(entry->isCheckable() && !entry->isChecked());
    QVERIFY(View(*f) == nullptr);
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    f->Next(6);
    QVERIFY(Choose_View_Entry(*f));
    QVERIFY(View(*f)->isVisible());
    QCOMPARE(View(*f)->objectName(), QStringLiteral("Learning_View"));
    QCOMPARE(View(*f)->windowTitle(), QStringLiteral("学習ビュー — バブルソート"));
    QVERIFY(entry->isChecked());
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える"));
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3、比較"));
    QCOMPARE(Array_Item(*f, 2), QStringLiteral("D(3) = 2"));
    // The sentence and the counters are read as static text, their text as
    // the description.
    for (const char* name : {"Explanation", "Counters"}) {
        QAccessibleInterface* text =
            QAccessible::queryAccessibleInterface(View(*f)->findChild<QWidget*>(name));
        QCOMPARE(text->role(), QAccessible::StaticText);
        QCOMPARE(text->text(QAccessible::Description), Text_Of(*f, name));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(View(*f)->findChild<QWidget*>("Explanation"))
                 ->text(QAccessible::Name),
             QStringLiteral("説明"));
    // Every control of the view has a name a screen reader speaks.
    for (QWidget* widget : View(*f)->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_")) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
    View(*f)->close();
    QVERIFY(View(*f) == nullptr);
    QVERIFY(!entry->isChecked());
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

    QTest::newRow("swapflow ascending")
        << "Swapflow" << false
        << QStringLiteral("パス数 10　交換回数 45　ステップ数 626　比較回数 90")
        << QStringList{"合計", "90", "45", ""} << 6
        << QStringLiteral("a > b ?：10 > 9 は真 → Yes、D(1) と D(2) を入れ替える");
    QTest::newRow("pickflow ascending")
        << "Pickflow" << false
        << QStringLiteral("パス数 9　交換回数 45　ステップ数 327　比較回数 45")
        << QStringList{"合計", "45", "45", ""} << 7
        << QStringLiteral("a ≦ b ?：10 ≦ 9 は偽 → No、a を D(2) に入れ、b を a にする（交換）");
    QTest::newRow("swapflow descending")
        << "Swapflow" << true << QStringLiteral("パス数 1　交換回数 0　ステップ数 50　比較回数 9")
        << QStringList{"合計", "9", "0", ""} << 6
        << QStringLiteral("a < b ?：10 < 9 は偽 → No、入れ替えない");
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
        QTest::mouseClick(f->window->Control(Name::Option2), Qt::LeftButton);
    }
    QVERIFY(f->Choose(QStringLiteral("d03.txt")));
    QCOMPARE(Text_Of(*f, "Explanation"), QStringLiteral("n = 10 個の値を読み込んだ"));
    int step = 0;
    while (f->window->Control(Name::cmdNext)->isEnabled()) {
        f->Click("cmdNext");
        ++step;
        const QString box = f->Find<QLabel>("Label3")->text();
        QCOMPARE(box, QString::number(step));
        if (step == compare_step) {
            QCOMPARE(Text_Of(*f, "Explanation"), explanation);
        }
        QVERIFY(Text_Of(*f, "Explanation").contains(u'：'));
    }
    QCOMPARE(Text_Of(*f, "Counters"), counters);
    const int passes = Table(*f)->rowCount() - 1;
    QCOMPARE(QStringLiteral("パス数 %1").arg(passes), counters.section(u'　', 0, 0));
    QCOMPARE(Row_Of(*f, passes), total);
    QCOMPARE(Row_Of(*f, passes - 1).at(3), descending ? QStringLiteral("10 9 8 7 6 5 4 3 2 1")
                                                      : QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
    QVERIFY(Text_Of(*f, "Explanation").startsWith(QStringLiteral("End：ソート終了。")));
    // At the end every value is in its place.
    QVERIFY(Array_Item(*f, 4).endsWith(QStringLiteral("確定")));
}

// After a step the table is told of every cell whose text changed (so it
// paints it again) and keeps its layout: rows are only added at the end.
void Test_Learning_View::a_step_says_again_the_cells_it_changed_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("set");
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow") << QStringLiteral("d03.txt");
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow") << QStringLiteral("d03.txt");
    QTest::newRow("Pickflow, duplicates")
        << QStringLiteral("Pickflow") << QStringLiteral("dup.txt");
}

void Test_Learning_View::a_step_says_again_the_cells_it_changed() {
    QFETCH(QString, program);
    QFETCH(QString, set);
    Data_Files sets = Down_Set;
    sets.push_back({QStringLiteral("dup.txt"), "2\n-1\n2\n0.5\n"});
    const auto f = Active_Window(program, sets);
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(set));
    QAbstractItemModel* model = Table(*f);
    const auto cells = [model] {
        std::vector<QStringList> rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                cells.append(model->index(row, column).data().toString());
            }
            rows.push_back(cells);
        }
        return rows;
    };
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    int steps = 0;
    while (f->window->Control(Name::cmdNext)->isEnabled()) {
        const std::vector<QStringList> before = cells();
        changed.clear();
        inserted.clear();
        f->Click("cmdNext");
        ++steps;
        const std::vector<QStringList> after = cells();
        QCOMPARE(reset.count(), 0);
        // The cells kept are the record's, as copying it gives them.
        View(*f)->Copy_Table();
        QStringList record = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        record.removeFirst();
        QStringList shown;
        for (const QStringList& row : after) {
            shown.append(row.join(u'\t'));
        }
        QCOMPARE(shown, record);
        const int new_rows = inserted.isEmpty() ? 0 : inserted[0][1].toInt();
        QCOMPARE(static_cast<int>(after.size()),
                 static_cast<int>(before.size()) + (inserted.isEmpty() ? 0 : 1));
        for (int row = 0; row < static_cast<int>(after.size()); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                // A row inserted is painted anew in any case.
                const bool fresh = !inserted.isEmpty() && row >= new_rows;
                if (fresh || (row < static_cast<int>(before.size()) &&
                              before[row][column] == after[row][column])) {
                    continue;
                }
                const bool told = std::any_of(changed.begin(), changed.end(), [&](const auto& c) {
                    const auto top = c[0].template value<QModelIndex>();
                    const auto bottom = c[1].template value<QModelIndex>();
                    return top.row() <= row && row <= bottom.row() && top.column() <= column &&
                           column <= bottom.column();
                });
                QVERIFY2(told, qPrintable(QStringLiteral("step %1, row %2, column %3")
                                              .arg(steps)
                                              .arg(row)
                                              .arg(column)));
            }
        }
    }
    QVERIFY(steps > 10);
}

// A step paints again only what changed (the words of the sentence, the
// cells, the bars): what the screen then shows is what painting the whole
// view shows.
void Test_Learning_View::a_step_paints_what_a_whole_paint_shows_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("set");
    QTest::newRow("Swapflow, labelled") << QStringLiteral("Swapflow") << QStringLiteral("d03.txt");
    QTest::newRow("Pickflow, negatives") << QStringLiteral("Pickflow") << QStringLiteral("neg.txt");
    QTest::newRow("Swapflow, labels wider than their bars")
        << QStringLiteral("Swapflow") << QStringLiteral("labels.txt");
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
        wide += QByteArray::number(v % 7 == 0 ? v : 1500 - v) + "\n";
    }
    sets.push_back({QStringLiteral("wide.txt"), wide});
    QByteArray labels;
    for (int k = 0; k < 40; ++k) {
        labels += QByteArray::number(k % 3 == 0 ? -12345.5 + k : 32000 - 700 * k) + "\n";
    }
    sets.push_back({QStringLiteral("labels.txt"), labels});
    const auto f = Active_Window(program, sets);
    QVERIFY(Open_View(*f));
    QVERIFY(QTest::qWaitForWindowExposed(View(*f)));
    QVERIFY(f->Choose(set));
    QVERIFY(View(*f)->Array()->width() < 1500);
    QScreen* screen = View(*f)->screen();
    for (int step = 1; step <= 80 && f->window->Control(Name::cmdNext)->isEnabled(); ++step) {
        f->Click("cmdNext");
        QCoreApplication::processEvents();
        const QImage shown = screen->grabWindow(View(*f)->winId()).toImage();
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
        shown.append(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                     Row_Of(*f, 0).join(u' '));
    }
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QTest::keyClick(f->window.get(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                 Row_Of(*f, 0).join(u' '),
             shown[20]);
    QVERIFY(Key_In_View(*f, Qt::Key_PageUp));
    QCOMPARE(f->Find<QLabel>("Label3")->text(), QStringLiteral("1"));
    QCOMPARE(Text_Of(*f, "Explanation") + u'|' + Text_Of(*f, "Counters") + u'|' +
                 Row_Of(*f, 0).join(u' '),
             shown[0]);
    QVERIFY(!View(*f)->findChild<QPushButton*>(QStringLiteral("Previous_Pass"))->isEnabled());
    QTest::mouseClick(View(*f)->findChild<QPushButton*>(QStringLiteral("Next_Pass")),
                      Qt::LeftButton);
    QCOMPARE(f->Find<QLabel>("Label3")->text(), QStringLiteral("21"));
    QCOMPARE(Row_Of(*f, 1), (QStringList{"2 途中", "0", "0", "1 2 3"}));
}

// While prediction mode asks, the view shows only the question.
void Test_Learning_View::a_question_keeps_its_outcome() {
    const auto f = Active_Window(QStringLiteral("Swapflow"));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    f->Next(5);
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QTest::keyClick(f->window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(Choose_View_Entry(*f));
    f->Click("cmdNext");
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QCOMPARE(Text_Of(*f, "Explanation"), QStringLiteral("a > b ?：3 > 1 は真か偽か？"));
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3"));
    QCOMPARE(Text_Of(*f, "Counters"),
             QStringLiteral("パス数 1　交換回数 0　ステップ数 6　比較回数 0"));
    QTest::keyClick(f->window.get(), Qt::Key_Y);
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える"));
    QCOMPARE(Array_Item(*f, 0), QStringLiteral("D(1) = 3、比較"));
}

void Test_Learning_View::english() {
    const auto f = Active_Window(QStringLiteral("Pickflow"));
    QVERIFY(Open_View(*f));
    QVERIFY(f->Choose(QStringLiteral("t312.txt")));
    f->Next(7);
    f->window->Commands()->Trigger(Menu_Command::English);
    QVERIFY(View(*f)->windowTitle().startsWith(QStringLiteral("Learning view — ")));
    QCOMPARE(Text_Of(*f, "Explanation"),
             QStringLiteral("a ≦ b ?: 3 ≦ 1 is false → No: a goes into D(2) and b becomes a (an "
                            "exchange)"));
    QCOMPARE(Table(*f)->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Comparisons"));
    QCOMPARE(Row_Of(*f, 0).at(0), QStringLiteral("1 in progress"));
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
    View(*f)->ask_file = [&asked](QWidget*, const QString&) { return asked; };
    QVERIFY(Key_In_View(*f, Qt::Key_S));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "パス,比較,交換,配列\n1,2,2,1 2 3\n2 途中,0,0,1 2 3\n"
                                        "合計,2,2,\n"));
    file.close();
    asked.clear();
    QVERIFY(QFile::remove(path));
    QVERIFY(Key_In_View(*f, Qt::Key_S));
    QVERIFY(!QFile::exists(path));
    // A folder in the way is no file to write.
    QVERIFY(!View(*f)->Save_To(f->dir.path()));
}

QTEST_MAIN(Test_Learning_View)
#include "test_learning_view.moc"
