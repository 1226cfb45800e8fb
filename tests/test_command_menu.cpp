#include "command_menu.h"
#include "window_fixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QRadioButton>

#include <functional>

namespace {

const Data_Files Sets = {
    {QStringLiteral("mixed.txt"), "2.5\r\n-1\r\n3\r\n2.5\r\n0\r\n-7\r\n10\r\n"},
    {QStringLiteral("two.txt"), "2\r\n1\r\n"},
};

// What the window shows, read from the widgets: every label and box with its
// text and colours, every control's enabled state, the lines, the rows and
// their selection, and which of the blinks run. The caption of cmdPause and
// Timer1 are left out: they are not history.
QStringList Visible(const Window_Fixture& f) {
    QStringList out;
    for (const QLabel* label : f.window->findChildren<QLabel*>()) {
        out.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(label->objectName(), label->property("index").toString(), label->text(),
                            Back(label).name(), Text(label).name())
                       .arg(label->isEnabled()));
    }
    for (const QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
        const bool pause = button->objectName() == u"cmdPause";
        out.append(QStringLiteral("%1 %2 %3 %4")
                       .arg(button->objectName(), pause ? QString() : button->text())
                       .arg(button->isEnabled())
                       .arg(button->isChecked()));
    }
    out.append(QStringLiteral("Frame1 %1").arg(f.Find<QGroupBox>("Frame1")->isEnabled()));
    out.append(
        QStringLiteral("Combo1 %1 %2").arg(f.Combo()->currentText()).arg(f.Combo()->isEnabled()));
    QString lines;
    for (int k = 0; k < static_cast<int>(f.control->State().lines.size()); ++k) {
        lines += f.window->Line_Colour(k).name() + u' ';
    }
    out.append(lines);
    out.append(f.Rows().join(u'|'));
    QStringList selected;
    for (const int row : f.Selected_Rows()) {
        selected.append(QString::number(row));
    }
    out.append(QStringLiteral("selected ") + selected.join(u' '));
    out.append(QStringLiteral("blinks %1 %2")
                   .arg(f.Timer("Timer2")->isActive())
                   .arg(f.Timer("Timer3")->isActive()));
    return out;
}

// A key press to the focused control. The offscreen platform does not give
// the window back its activation when a dialog closes, so it is asked for.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<Trainer_Window*>(window) != nullptr && window->isVisible() &&
            !window->isActiveWindow()) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
    }
    QWidget* at = Focused();
    QVERIFY(at != nullptr);
    QTest::keyClick(at, key, modifiers);
}

// Every entry's action is enabled and checked as its row says now.
void Check_Entries(const Window_Fixture& f) {
    for (const Menu_Row& row : Menu_Table()) {
        const QAction* action = f.window->Commands()->Action(row.command);
        QVERIFY(action != nullptr);
        QCOMPARE(action->isEnabled(), row.enabled(*f.control));
        if (row.checked != nullptr) {
            QCOMPARE(action->isChecked(), row.checked(*f.control));
        }
    }
}

// Runs `open` (which opens the context menu and waits in it), then reads the
// menu that opened and closes it; the texts of its entries, submenus too.
QStringList Menu_Opened_By(const std::function<void()>& open) {
    QStringList texts;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        seen = true;
        for (const QAction* action : menu->actions()) {
            texts.append(action->text() +
                         (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
            if (action->menu() != nullptr) {
                for (const QAction* pace : action->menu()->actions()) {
                    texts.append(QStringLiteral("  ") + pace->text() +
                                 (pace->isChecked() ? QStringLiteral(" *") : QString()));
                }
            }
        }
        menu->close();
        poll.stop();
    });
    poll.start();
    // The menu runs its own event loop: open() returns once it is closed.
    open();
    return texts;
}

// Answers the next modal dialog that opens with `answer`; waits no longer
// than the window lives.
void When_Dialog(QWidget* window, const std::function<void(QWidget*)>& answer) {
    auto* poll = new QTimer(window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

}  // namespace

class Test_Command_Menu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    void cleanup() {
        f_.reset();
        Close_All_Windows();
    }

    void keys_step_back_and_forth_data();
    void keys_step_back_and_forth();
    void the_menu_shows_every_entry_and_its_keys_data();
    void the_menu_shows_every_entry_and_its_keys();
    void go_to_step_asks_for_a_number();
    void a_long_jump_shows_progress_and_can_stop();
    void go_to_a_step_not_yet_reached_data();
    void go_to_a_step_not_yet_reached();
    void keys_stay_with_the_focused_control();
    void the_pace_from_the_menu();
    void the_menu_comes_after_the_first_frame_or_the_first_key();

private:
    Window_Fixture& Open(const QString& program, const Data_Files& sets = Sets) {
        f_ = Make_Window(program, sets);
        if (!QTest::qWaitForWindowActive(f_->window.get())) {
            qFatal("the window does not become active");
        }
        return *f_;
    }
    std::unique_ptr<Window_Fixture> f_;
};

void Test_Command_Menu::keys_step_back_and_forth_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("descending");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        QTest::addRow("%s ascending", program) << QString::fromLatin1(program) << false;
        QTest::addRow("%s descending", program) << QString::fromLatin1(program) << true;
    }
}

// As a user would: 40 steps by Ctrl+Right, then five Ctrl+Left show step 35
// exactly; Ctrl+End the finished run; Ctrl+Home step 0, from which the same
// steps follow.
void Test_Command_Menu::keys_step_back_and_forth() {
    QFETCH(QString, program);
    QFETCH(bool, descending);
    Window_Fixture& f = Open(program);
    QVERIFY(f.Choose(QStringLiteral("mixed.txt")));
    if (descending) {
        QTest::mouseClick(f.Find<QRadioButton>("Option2"), Qt::LeftButton);
    }
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    std::vector<QStringList> shown{Visible(f)};
    for (int k = 1; k <= 40; ++k) {
        Key(Qt::Key_Right);
        shown.push_back(Visible(f));
    }
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("40"));
    Check_Entries(f);
    for (int k = 0; k < 5; ++k) {
        Key(Qt::Key_Left);
    }
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("35"));
    QCOMPARE(Visible(f), shown[35]);

    Key(Qt::Key_End);
    Check_Entries(f);
    QVERIFY(!f.window->Commands()->Action(Menu_Command::To_End)->isEnabled());
    QCOMPARE(f.Label("Label4")->text(), Finished);
    QVERIFY(!f.Button("cmdNext")->isEnabled());
    // The same run by hand, without a window, over the same data sets.
    const Trainer by_hand(Program_Named(program), Sets);
    QVERIFY(Do(by_hand, descending ? QStringLiteral("choose:mixed.txt descending end")
                                   : QStringLiteral("choose:mixed.txt end")));
    QCOMPARE(f.Label("Label3")->text(), by_hand.s()[Name::Label3].caption);
    QCOMPARE(f.Label("Label7")->text(), by_hand.s()[Name::Label7].caption);
    QCOMPARE(f.Rows(), by_hand.s().list2.Rows());

    Key(Qt::Key_Home);
    Check_Entries(f);
    QVERIFY(!f.window->Commands()->Action(Menu_Command::Back_One)->isEnabled());
    QCOMPARE(Visible(f), shown[0]);
    // A disabled entry's keys do nothing.
    Key(Qt::Key_Left);
    Key(Qt::Key_Home);
    QCOMPARE(Visible(f), shown[0]);
    QVERIFY(f.Find<QGroupBox>("Frame1")->isEnabled());
    for (int k = 1; k <= 40; ++k) {
        Key(Qt::Key_Right);
        QCOMPARE(Visible(f), shown[k]);
    }
    // Ctrl+Z is one step back too.
    Key(Qt::Key_Z);
    QCOMPARE(Visible(f), shown[39]);
}

void Test_Command_Menu::the_menu_shows_every_entry_and_its_keys_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");
    for (const char* program : {"Swapflow", "Pickflow"}) {
        for (const char* how :
             {"right click on a box", "right click on List2", "right click in Combo1",
              "right click on the window", "Menu key", "Shift+F10"}) {
            QTest::addRow("%s %s", program, how)
                << QString::fromLatin1(program) << QString::fromLatin1(how);
        }
    }
}

void Test_Command_Menu::the_menu_shows_every_entry_and_its_keys() {
    QFETCH(QString, program);
    QFETCH(QString, how);
    Window_Fixture& f = Open(program);
    QVERIFY(f.Choose(QStringLiteral("mixed.txt")));
    f.Next(3);
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    const QStringList texts = Menu_Opened_By([&] {
        // A right click goes through the window as the platform's does; the
        // Menu key's context menu event is what the platform sends the
        // focused control (the offscreen platform sends none).
        const auto right_click = [&](QWidget* widget, QPoint at) {
            QTest::mouseClick(f.window->windowHandle(), Qt::RightButton, {},
                              widget->mapTo(f.window.get(), at));
        };
        if (how == u"right click on a box") {
            right_click(f.window->Box(2), QPoint(3, 3));
        } else if (how == u"right click on List2") {
            right_click(f.List2()->viewport(), QPoint(5, 5));
        } else if (how == u"right click in Combo1") {
            right_click(f.Combo()->lineEdit(), QPoint(3, 3));
        } else if (how == u"right click on the window") {
            right_click(f.window.get(), QPoint(5, 5));
        } else if (how == u"Menu key") {
            QWidget* focus = Focused();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                                    focus->mapToGlobal(focus->rect().center()));
            QApplication::sendEvent(focus, &event);
        } else {
            QTest::keyClick(Focused(), Qt::Key_F10, Qt::ShiftModifier);
        }
    });
    QCOMPARE(texts, (QStringList{
                        "次のステップ\tCtrl+Right",
                        "一つ戻る\tCtrl+Left, Ctrl+Z",
                        "最初に戻る\tCtrl+Home",
                        "最後まで進む\tCtrl+End",
                        "ステップへ移動…\tCtrl+G",
                        "自動 / 続行\tF5",
                        "速さ\tCtrl+Up / Ctrl+Down",
                        "  1 ステップ/秒",
                        "  2 ステップ/秒",
                        "  5 ステップ/秒 *",
                        "  10 ステップ/秒",
                        "  20 ステップ/秒",
                        "  50 ステップ/秒",
                        "予想モード\tCtrl+P",
                        "  判定（Yes / No）",
                        "  次の箱",
                        "  値",
                        "  オフ *",
                        "プログラム表示\tCtrl+K",
                        "新しいデータ…\tCtrl+N",
                        "リセット\tCtrl+R",
                        "表示の大きさ\tCtrl++ / Ctrl+-",
                        "  100 %\tCtrl+0 *",
                        "  125 %",
                        "  150 %",
                        "  200 %",
                        "  画面に合わせる",
                        "English",
                        "前のパスへ\tCtrl+PgUp (off)",
                        "次のパスへ\tCtrl+PgDown",
                        "学習ビュー\tCtrl+L",
                    }));
    // Nothing was run by opening and closing the menu.
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("3"));
}

void Test_Command_Menu::go_to_step_asks_for_a_number() {
    Window_Fixture& f = Open(QStringLiteral("Pickflow"));
    QVERIFY(f.Choose(QStringLiteral("mixed.txt")));
    f.Next(30);
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    const QStringList at_12 = [&] {
        Key(Qt::Key_Home);
        f.Next(12);
        return Visible(f);
    }();
    f.Next(18);

    // Escape cancels.
    When_Dialog(f.window.get(), [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    Key(Qt::Key_G);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("30"));

    // A number and Enter go there.
    QString range;
    QString offered;
    When_Dialog(f.window.get(), [&](QWidget* dialog) {
        range = dialog->findChild<QLabel*>(QStringLiteral("Go_To_Range"))->text();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Go_To_Step"));
        QVERIFY(field != nullptr);
        offered = field->text();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    Key(Qt::Key_G);
    QCOMPARE(range, QStringLiteral("ステップ（0 以上、終わりより先は最後のステップ）："));
    QCOMPARE(offered, QStringLiteral("30"));
    QCOMPARE(Visible(f), at_12);

    // While auto-stepping, Ctrl+G pauses before it asks.
    Key(Qt::Key_F5, Qt::NoModifier);
    QVERIFY(f.Timer("Timer1")->isActive());
    bool ticking = true;
    QString caption;
    When_Dialog(f.window.get(), [&](QWidget* dialog) {
        ticking = f.Timer("Timer1")->isActive();
        caption = f.Button("cmdPause")->text();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_G);
    QVERIFY(!ticking);
    QCOMPARE(caption, Continue);
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("12"));
}

void Test_Command_Menu::go_to_a_step_not_yet_reached_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("Swapflow") << QStringLiteral("Swapflow");
    QTest::newRow("Pickflow") << QStringLiteral("Pickflow");
}

// At step 0 Ctrl+G goes to step 40, as 40 presses of 次のステップ in a window
// of its own show it; a number beyond the end stops there, and from then on
// the range names the end and the dialog refuses what lies outside it,
// saying why, and goes nowhere.
void Test_Command_Menu::go_to_a_step_not_yet_reached() {
    QFETCH(QString, program);
    QStringList step_40;
    QString last_step;
    {
        const std::unique_ptr<Window_Fixture> alone = Make_Window(program, Sets);
        QVERIFY(alone->Choose(QStringLiteral("mixed.txt")));
        alone->Next(40);
        step_40 = Visible(*alone);
        while (alone->Button("cmdNext")->isEnabled()) {
            alone->Next(1);
        }
        last_step = alone->Label("Label3")->text();
        alone->window->close();
    }
    Window_Fixture& f = Open(program);
    QVERIFY(f.Choose(QStringLiteral("mixed.txt")));
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    QVERIFY(f.window->Commands()->Action(Menu_Command::Go_To_Step)->isEnabled());
    const auto go_to = [&](const QString& typed) {
        When_Dialog(f.window.get(), [typed](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Go_To_Step"));
            field->selectAll();
            QTest::keyClicks(field, typed);
            QTest::keyClick(field, Qt::Key_Return);
        });
        Key(Qt::Key_G);
    };
    go_to(QStringLiteral("40"));
    QCOMPARE(Visible(f), step_40);
    go_to(QStringLiteral("100000"));
    QCOMPARE(f.Label("Label3")->text(), last_step);
    QCOMPARE(f.Label("Label4")->text(), Finished);
    const QStringList finished = Visible(f);

    QString range;
    QStringList refusals;
    bool stayed_open = true;
    QStringList cut_reasons;
    When_Dialog(f.window.get(), [&](QWidget* dialog) {
        range = dialog->findChild<QLabel*>(QStringLiteral("Go_To_Range"))->text();
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Go_To_Step"));
        const auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("Go_To_Refusal"));
        for (const char* typed : {"99999999999", "2147483648", "1e3", "-5"}) {
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            QTest::keyClick(field, Qt::Key_Return);
            stayed_open = stayed_open && QApplication::activeModalWidget() == dialog;
            refusals.append(refusal->text());
            // The reason wraps onto a second line: the dialog must grow to
            // show it whole, not squeeze the label and cut its lines.
            QApplication::processEvents();
            if (refusal->height() < refusal->heightForWidth(refusal->width())) {
                cut_reasons.append(refusal->text());
            }
        }
        QTest::keyClick(field, Qt::Key_Escape);
    });
    Key(Qt::Key_G);
    QCOMPARE(range, QStringLiteral("ステップ（0〜%1、%1 で終了）：").arg(last_step));
    QVERIFY(stayed_open);
    QCOMPARE(cut_reasons, QStringList());
    const QString ends = QStringLiteral("この実行はステップ %1 で終わります。").arg(last_step);
    QCOMPARE(refusals,
             (QStringList{ends, ends,
                          QStringLiteral("整数ではありません。数字 0〜9 だけで入力してください。"),
                          QStringLiteral("ステップ 0 より前はありません。")}));
    QCOMPARE(Visible(f), finished);
}

// A jump of more than half a second shows a progress dialog, whose cancel
// stops at the step reached, showing it whole.
void Test_Command_Menu::a_long_jump_shows_progress_and_can_stop() {
    QByteArray many;
    for (int v = 1500; v > 0; --v) {
        many += QByteArray::number(v) + "\r\n";
    }
    Window_Fixture& f = Open(QStringLiteral("Swapflow"), {{QStringLiteral("many.txt"), many}});
    QVERIFY(f.Choose(QStringLiteral("many.txt")));
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    bool shown = false;
    When_Dialog(f.window.get(), [&](QWidget* dialog) {
        shown = qobject_cast<QProgressDialog*>(dialog) != nullptr;
        QTimer::singleShot(300, dialog, [dialog] {
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        });
    });
    Key(Qt::Key_End);
    QVERIFY(shown);
    const Trainer_State& s = f.control->State();
    QVERIFY(s[Name::cmdNext].enabled);
    QVERIFY(s.run.step_count > 0);
    QCOMPARE(f.Label("Label3")->text(), QString::number(s.run.step_count));
    QCOMPARE(static_cast<std::int64_t>(s.run.step_count), f.control->History().Position());
    QCOMPARE(f.Rows(), s.list2.Rows());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// Every shortcut key that a text field uses does in Combo1's text part just
// what it does in a text field of its own (Ctrl+Left moves by a word, Ctrl+Z
// undoes); typing there still loads nothing.
void Test_Command_Menu::keys_stay_with_the_focused_control() {
    Window_Fixture& f = Open(QStringLiteral("Swapflow"));
    QLineEdit* edit = f.Combo()->lineEdit();
    f.Combo()->setFocus(Qt::TabFocusReason);
    QLineEdit alone;
    QStringList used;
    // A key that opens a dialog (Ctrl+N) opens it whatever has the focus;
    // it is closed again at once.
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    closer.start();
    for (const Menu_Row& row : Menu_Table()) {
        for (const char* key : row.keys) {
            if (key == nullptr) {
                continue;
            }
            const QKeySequence sequence(QString::fromLatin1(key));
            const auto press = [&](QLineEdit* into) {
                into->clear();
                QTest::keyClicks(into, QStringLiteral("two words"));
                into->setCursorPosition(5);
                QTest::keyClick(into, static_cast<Qt::Key>(sequence[0].key()),
                                sequence[0].keyboardModifiers());
                return QStringLiteral("%1 %2").arg(into->text()).arg(into->cursorPosition());
            };
            const QString by_itself = press(&alone);
            if (by_itself != QStringLiteral("two words 5")) {
                used.append(QString::fromLatin1(key));
                QCOMPARE(press(edit), by_itself);
            }
        }
    }
    QCOMPARE(used, (QStringList{"Ctrl+Right", "Ctrl+Left", "Ctrl+Z"}));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("two.txt"));
    QVERIFY(f.Rows().isEmpty());
    QCOMPARE(f.control->State().combo_index, -1);
    // Down in Combo1 still chooses the next set.
    QTest::keyClick(f.Combo(), Qt::Key_Down);
    QVERIFY(f.Button("cmdNext")->isEnabled());
}

void Test_Command_Menu::the_pace_from_the_menu() {
    Window_Fixture& f = Open(QStringLiteral("Swapflow"));
    QVERIFY(f.Choose(QStringLiteral("mixed.txt")));
    f.Button("cmdReset")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_F5, Qt::NoModifier);
    QVERIFY(!f.Button("cmdAuto")->isEnabled());
    QCOMPARE(f.Timer("Timer1")->interval(), 200);
    Key(Qt::Key_Up);
    QCOMPARE(f.Timer("Timer1")->interval(), 100);
    f.window->Commands()->Action(Menu_Command::Pace_50)->trigger();
    QCOMPARE(f.Timer("Timer1")->interval(), 20);
    Key(Qt::Key_Down);
    QCOMPARE(f.Timer("Timer1")->interval(), 50);
    QVERIFY(f.Timer("Timer1")->isActive());
    // F5 again pauses, and again continues.
    Key(Qt::Key_F5, Qt::NoModifier);
    QCOMPARE(f.Button("cmdPause")->text(), Continue);
    QVERIFY(!f.Timer("Timer1")->isActive());
    Key(Qt::Key_F5, Qt::NoModifier);
    QCOMPARE(f.Button("cmdPause")->text(), Pause);
    QVERIFY(f.Timer("Timer1")->isActive());
    // Ctrl+R resets.
    Key(Qt::Key_R);
    QCOMPARE(f.Label("Label4")->text(), Prompt);
    QVERIFY(!f.Timer("Timer1")->isActive());
}

QTEST_MAIN(Test_Command_Menu)
#include "test_command_menu.moc"

// The menu is built once the first frame is painted; a key that comes
// sooner still finds its shortcut.
void Test_Command_Menu::the_menu_comes_after_the_first_frame_or_the_first_key() {
    const std::unique_ptr<Window_Fixture> painted = Make_Window(QStringLiteral("Swapflow"), Sets);
    QVERIFY(painted->window->findChild<QMenu*>(QStringLiteral("Command_Menu")) == nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(painted->window.get()));
    QTRY_VERIFY(painted->window->findChild<QMenu*>(QStringLiteral("Command_Menu")) != nullptr);
    painted->window->close();

    const std::unique_ptr<Window_Fixture> keyed = Make_Window(QStringLiteral("Pickflow"), Sets);
    QApplication::setActiveWindow(keyed->window.get());
    QVERIFY(keyed->window->findChild<QMenu*>(QStringLiteral("Command_Menu")) == nullptr);
    QTest::keyClick(keyed->window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(keyed->control->Learning_View_Shown());
}
