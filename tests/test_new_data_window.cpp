/*
 * Drives the dialog for a new data set through a real window with key and mouse events, then
 * checks the list, the rows and the folder. A modal dialog keeps control in its own event loop, so
 * a timer is started before the key press that opens it, and its callback fills and answers the
 * dialog from inside that loop. New_Data wraps this sequence and returns what it saw as an
 * Outcome; the overwrite question is answered by a second timer started during the first callback.
 * The last two cases open no dialog: they change the folder and wait for the window to notice.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Gives no bytes for a file that cannot be opened, so a missing file shows up as a failed
// comparison.
QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the modal dialog named `name` once it is the one active.
void When_Modal(const QString& name, const std::function<void(QWidget*)>& answer) {
    // The application owns the timer, so one whose dialog never appears is still deleted at the
    // end.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    // The lambda keeps copies, since When_Modal returns long before the timer fires. What `answer`
    // itself captures by reference must stay alive until the dialog has been answered.
    QObject::connect(poll, &QTimer::timeout, [poll, name, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The name is checked because another modal window may be active: the timer for the
        // overwrite box ticks while the data dialog is still in front.
        if (dialog != nullptr && dialog->objectName() == name) {
            // Stopped before `answer` runs, because an answer may start an event loop of its own
            // in which the timer would fire again. deleteLater is used because this lambda belongs
            // to the timer's connection and is still running.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}

template <class T>
T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QLatin1String(name));
    if (child == nullptr) {
        // QVERIFY leaves a function by a plain return, which does not fit one that returns a
        // pointer, so a missing child ends the program with its name.
        qFatal("no %s", name);
    }
    return child;
}

// What the dialog showed when OK was pressed, and whether it stayed open.
struct Outcome {
    // Stays false if the dialog never came up, which tells that case from a dialog that opened and
    // closed.
    bool opened = false;
    bool stayed_open = false;
    QString refusal;
    QString preview;
};

// Opens 新しいデータ… by Ctrl+N, as a user does, fills the dialog by `fill`
// and presses OK; a dialog that stays open is cancelled.
Outcome New_Data(const Window_Fixture& f, const std::function<void(QWidget*)>& fill) {
    Outcome outcome;
    // The callback writes to the local `outcome` by reference. This needs the key press below to
    // return only after the dialog has closed.
    When_Modal(QStringLiteral("New_Data_Dialog"), [&](QWidget* dialog) {
        outcome.opened = true;
        fill(dialog);
        // Read before OK is pressed, so it is the preview of the input as filled in.
        outcome.preview = Child<QLabel>(dialog, "New_Data_Preview")->text();
        QTest::mouseClick(Child<QPushButton>(dialog, "New_Data_OK"), Qt::LeftButton);
        // The click is handled before mouseClick returns, including an overwrite question if one
        // appears, so visibility now tells whether OK was accepted.
        outcome.stayed_open = dialog->isVisible();
        outcome.refusal = Child<QLabel>(dialog, "New_Data_Refusal")->text();
        if (outcome.stayed_open) {
            // A dialog left open would keep its event loop running and the key press below would
            // not return.
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    f.window->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so Ctrl+N sent earlier
    // could be lost.
    if (!QTest::qWaitForWindowActive(f.window.get())) {
        qFatal("the window does not become active");
    }
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
    return outcome;
}

// Returns a filler for New_Data. It holds copies of both texts, since it runs after this call has
// ended.
std::function<void(QWidget*)> Typing(const QString& name, const QString& values) {
    return [name, values](QWidget* dialog) {
        auto* field = Child<QLineEdit>(dialog, "New_Data_Name");
        // The dialog proposes a name; selecting it first makes the typed one replace it instead of
        // adding to it.
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClicks(Child<QPlainTextEdit>(dialog, "New_Data_Values"), values);
    };
}

}  // namespace

class Test_New_Data_Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Use_Standard_Look(); }
    // Runs after every case and every table row, also after a failed one, so no old window remains
    // to take the focus from the next.
    void cleanup() { Close_All_Windows(); }

    void typed_values_become_the_chosen_set();
    void a_preset_with_its_preview();
    void names_refused_in_the_dialog_data();
    void names_refused_in_the_dialog();
    void a_name_that_exists_asks_first_data();
    void a_name_that_exists_asks_first();
    void every_control_is_named();
    void files_of_another_program_show_without_a_restart();
    void a_burst_of_files_relists_a_few_times_only();
};

void Test_New_Data_Window::typed_values_become_the_chosen_set() {
    Window_Fixture f(Swapflow_Program(), Test_Sets);
    const Outcome outcome =
        New_Data(f, Typing(QStringLiteral("lesson"), QStringLiteral("5, 3, 8, 1")));
    QVERIFY(outcome.opened);
    // A dialog still open means a refusal, and its text is printed as the reason for the failure.
    QVERIFY2(!outcome.stayed_open, qPrintable(outcome.refusal));
    QCOMPARE(outcome.preview, QStringLiteral("4 個：5, 3, 8, 1"));
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("lesson.txt"));
    // lesson.txt sorts before both sets that were already there, so it comes first and is not
    // appended at the end.
    QCOMPARE(f.Combo()->findText(QStringLiteral("lesson.txt")), 0);  // in the list's order
    QCOMPARE(f.Rows(), Padded({"5", "3", "8", "1"}));
    QVERIFY(f.Button("cmdNext")->isEnabled());
    // The file holds one value to a line with a leading blank and \r\n, whatever separators were
    // typed.
    QCOMPARE(Read_File(f.Data_Path() + QStringLiteral("/lesson.txt")),
             QByteArray(" 5\r\n 3\r\n 8\r\n 1\r\n"));
}

void Test_New_Data_Window::a_preset_with_its_preview() {
    Window_Fixture f(Pickflow_Program(), Test_Sets);
    // No name is typed, so the one the dialog proposes has to be used.
    const Outcome outcome = New_Data(f, [](QWidget* dialog) {
        auto* preset = Child<QComboBox>(dialog, "New_Data_Preset");
        // Chosen by its visible text, not by a fixed position, so the order of the presets can
        // change without breaking the case.
        preset->setCurrentIndex(preset->findText(QStringLiteral("降順")));
        auto* count = Child<QSpinBox>(dialog, "New_Data_Count");
        // Without the selection the 5 would be added to the digits already in the field.
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("5"));
    });
    QVERIFY2(!outcome.stayed_open, qPrintable(outcome.refusal));
    QCOMPARE(outcome.preview, QStringLiteral("5 個：5, 4, 3, 2, 1"));
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("data_01.txt"));  // the first free name
    QCOMPARE(f.Rows(), Padded({"5", "4", "3", "2", "1"}));
}

void Test_New_Data_Window::names_refused_in_the_dialog_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("refusal");
    // This name would lead out of the data folder. The rows for bad names carry a valid value and
    // those for bad values a valid name, so each refusal has a single cause.
    QTest::newRow("folder separator") << "../up"
                                      << "1"
                                      << "名前にフォルダの区切り（/ や \\）は使えません。";
    QTest::newRow("only .txt") << ".txt"
                               << "1"
                               << "「.txt」の前に名前を入力してください。";
    QTest::newRow("nothing") << ""
                             << "1"
                             << "「.txt」の前に名前を入力してください。";
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << "1"
                         << "名前に NUL 文字は使えません。";
    // Separators alone hold no value and are refused like an empty field.
    QTest::newRow("no values") << "fine"
                               << " , "
                               << "値を一つ以上入力してください。";
    // The message quotes the word that could not be read, not the whole text.
    QTest::newRow("a word") << "fine"
                            << "1, two"
                            << "「two」は数として読めません。";
}

void Test_New_Data_Window::names_refused_in_the_dialog() {
    QFETCH(QString, name);
    QFETCH(QString, values);
    QFETCH(QString, refusal);
    Window_Fixture f(Swapflow_Program(), Test_Sets);
    // Hidden entries are listed too, so a refused set may not leave even a temporary file behind.
    const QStringList before = QDir(f.Data_Path()).entryList(QDir::AllEntries | QDir::Hidden);
    const Outcome outcome = New_Data(f, [&](QWidget* dialog) {
        // Set, not typed: a key press gives no NUL.
        Child<QLineEdit>(dialog, "New_Data_Name")->setText(name);
        QTest::keyClicks(Child<QPlainTextEdit>(dialog, "New_Data_Values"), values);
    });
    QVERIFY(outcome.stayed_open);
    QCOMPARE(outcome.refusal, refusal);
    QCOMPARE(QDir(f.Data_Path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    // Test_Sets has two sets, and a refusal adds none to the list.
    QCOMPARE(f.Combo()->count(), 2);
}

void Test_New_Data_Window::a_name_that_exists_asks_first_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("kept") << false;
    QTest::newRow("replaced") << true;
}

void Test_New_Data_Window::a_name_that_exists_asks_first() {
    QFETCH(bool, replace);
    Window_Fixture f(Swapflow_Program(), Test_Sets);
    const QString path = f.Data_Path() + QStringLiteral("/t312.txt");
    const QByteArray old_bytes = Read_File(path);
    QString question;
    const Outcome outcome = New_Data(f, [&](QWidget* dialog) {
        // Typing only builds the filler; the second pair of parentheses runs it on this dialog.
        Typing(QStringLiteral("t312"), QStringLiteral("9 8"))(dialog);
        // Started while filling, before New_Data presses OK: the question opens inside that click
        // and blocks it until this answer comes.
        When_Modal(QStringLiteral("New_Data_Overwrite"), [&](QWidget* box) {
            question = static_cast<QMessageBox*>(box)->text();
            QTest::mouseClick(Child<QPushButton>(box, replace ? "New_Data_Overwrite_Yes"
                                                              : "New_Data_Overwrite_No"),
                              Qt::LeftButton);
        });
    });
    QCOMPARE(question, QStringLiteral("「t312.txt」は既にあります。上書きしますか？"));
    // "No" leads back to the open dialog, where another name could be typed; only "yes" closes it.
    QCOMPARE(outcome.stayed_open, !replace);
    QCOMPARE(Read_File(path), replace ? QByteArray(" 9\r\n 8\r\n") : old_bytes);
    // No set was chosen beforehand, so after a "no" the rows are still empty.
    QCOMPARE(f.Rows(), replace ? Padded({"9", "8"}) : QStringList());
}

// Every control of the dialog has a name a test and a screen reader use,
// in English too.
void Test_New_Data_Window::every_control_is_named() {
    Window_Fixture f(Swapflow_Program(),
                     Trainer_Setup().With_Sets(Test_Sets).In(Language::English));
    QStringList unnamed;
    QString title;
    // The outcome is not used: everything of interest is gathered while the dialog is being
    // filled.
    New_Data(f, [&](QWidget* dialog) {
        title = dialog->windowTitle();
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            // A spin box's own field is part of the named spin box.
            if (control->objectName().startsWith(QStringLiteral("qt_"))) {
                continue;
            }
            // Only controls that can take the focus and are not hidden within the dialog need
            // names. The object name serves the tests, the accessible name the screen reader.
            if (control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(dialog) &&
                (control->objectName().isEmpty() || control->accessibleName().isEmpty())) {
                // Collects class and name of every offender, so one failure lists them all.
                unnamed.append(control->metaObject()->className() + (u' ' + control->objectName()));
            }
        }
        static_cast<QDialog*>(dialog)->reject();
    });
    QCOMPARE(title, QStringLiteral("New data set"));
    QCOMPARE(unnamed, QStringList());
}

// A file that another program puts into the folder, renames or removes
// shows in Combo1 within two seconds; the set chosen and its run go on.
void Test_New_Data_Window::files_of_another_program_show_without_a_restart() {
    Window_Fixture f(Swapflow_Program(), Test_Sets);
    QVERIFY(f.Choose(QStringLiteral("t312.txt")));
    f.Next(3);
    const QStringList rows = f.Rows();
    const QString data = f.Data_Path() + u'/';
    // The copy is made by a separate process, so the change reaches the window only through the
    // folder.
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {data + QStringLiteral("t_digits.txt"),
                                                      data + QStringLiteral("a.txt")}),
             0);
    // Tried again for up to two seconds while events are handled, since the window notices the
    // change by itself. Index 0 also shows that the new file is sorted in.
    QTRY_COMPARE_WITH_TIMEOUT(f.Combo()->findText(QStringLiteral("a.txt")), 0, 2000);
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("t312.txt"));
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("3"));
    QCOMPARE(f.Rows(), rows);
    QVERIFY(QFile::rename(data + QStringLiteral("a.txt"), data + QStringLiteral("z.txt")));
    // After both t sets z.txt is third, index 2. Finding it there means the renamed file was
    // sorted in anew.
    QTRY_COMPARE_WITH_TIMEOUT(f.Combo()->findText(QStringLiteral("z.txt")), 2, 2000);
    QCOMPARE(f.Combo()->findText(QStringLiteral("a.txt")), -1);
    // The chosen set's file goes: the run goes on.
    QVERIFY(QFile::remove(data + QStringLiteral("t312.txt")));
    QVERIFY(QFile::remove(data + QStringLiteral("z.txt")));
    // Three entries go down to two, though two files were removed: z.txt leaves, while the chosen
    // t312.txt stays beside t_digits.txt.
    QTRY_COMPARE_WITH_TIMEOUT(f.Combo()->count(), 2, 2000);
    QCOMPARE(f.Combo()->currentText(), QStringLiteral("t312.txt"));
    f.Click("cmdNext");
    // The count goes on from 3 to 4, so neither the relistings nor the lost file restarted the
    // run.
    QCOMPARE(f.Label("Label3")->text(), QStringLiteral("4"));
}

void Test_New_Data_Window::a_burst_of_files_relists_a_few_times_only() {
    Window_Fixture f(Swapflow_Program(), Test_Sets);
    int relistings = 0;
    // Rows inserted from row 0 are taken as one refilling of the list, which makes relistings
    // countable from outside.
    QObject::connect(f.Combo()->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int) { relistings += first == 0 ? 1 : 0; });
    for (int k = 0; k < 500; ++k) {
        // Padded to three digits, as in burst_007.txt, so the names sort in the order they are
        // written.
        QVERIFY(Write_File(
            f.Data_Path() + QStringLiteral("/burst_%1.txt").arg(k, 3, 10, QChar(u'0')), " 1\r\n"));
    }
    // The 500 new files and the two sets of the fixture make 502.
    QTRY_COMPARE_WITH_TIMEOUT(f.Combo()->count(), 502, 5000);
    // Half a second more gives a late relisting the chance to be counted before the check.
    QTest::qWait(500);
    // 500 changes may cause three relistings at most, so changes close together have to be
    // gathered into one.
    QVERIFY2(relistings <= 3, qPrintable(QString::number(relistings)));
}

// Widgets need a full QApplication, which this main function creates.
QTEST_MAIN(Test_New_Data_Window)
#include "test_new_data_window.moc"
