#pragma once

#include "palette.h"
#include "program_view.h"
#include "support.h"
#include "trainer_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A program's window on a Trainer; with no sets, start-up writes the three
// samples into its data folder. The actions of an action string are done
// through the window's controls, as a user does them.
struct Window_Fixture : Trainer {
    std::unique_ptr<Trainer_Window> window;
    std::unique_ptr<Program_View_Opener> program_view;

    explicit Window_Fixture(const Program& program, const Trainer_Setup& setup = {})
        : Trainer(program, setup) {
        window = std::make_unique<Trainer_Window>(*control);
        program_view = std::make_unique<Program_View_Opener>(*window, *control, program.listing);
        window->show();
    }
    Window_Fixture(const Program& program, const Data_Files& sets)
        : Window_Fixture(program, Trainer_Setup().With_Sets(sets)) {}
    ~Window_Fixture() override {
        program_view.reset();
        window.reset();
    }

    template <class T = QWidget>
    T* Find(const char* name) const {
        T* widget = window->findChild<T*>(QLatin1String(name));
        if (widget == nullptr) {
            qFatal("no widget %s", name);
        }
        return widget;
    }
    QLabel* Label(const char* name) const { return Find<QLabel>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QComboBox* Combo() const { return Find<QComboBox>("Combo1"); }
    QAbstractItemView* List2() const { return Find<QAbstractItemView>("List2"); }
    QTimer* Timer(const char* name) const { return Find<QTimer>(name); }

    void Click(const char* button) const { QTest::mouseClick(Button(button), Qt::LeftButton); }
    void Click(Name name) const override {
        QTest::mouseClick(window->Control(name), Qt::LeftButton);
    }
    bool Enabled(Name name) const override { return window->Control(name)->isEnabled(); }
    // As the window's own inputs run: through its one dispatch.
    void Run(Handler handler) const override {
        window->Dispatch([handler](Run_Control& run) { (run.*handler)(); });
    }
    void Next(int times) const {
        for (int k = 0; k < times; ++k) {
            Click("cmdNext");
        }
    }

    // Chooses a set the way a user does: open the list, click the item.
    // False when the set is not listed or the list does not open and close.
    [[nodiscard]] bool Choose(const QString& name) const override {
        QComboBox* combo = Combo();
        const int index = combo->findText(name);
        if (index < 0) {
            return false;
        }
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        if (!QTest::qWaitForWindowExposed(view->window())) {
            return false;
        }
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        return QTest::qWaitFor([view] { return !view->isVisible(); });
    }

    QStringList Rows() const {
        QStringList rows;
        const QAbstractItemModel* model = List2()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.append(model->index(row, 0).data().toString());
        }
        return rows;
    }
    QList<int> Selected_Rows() const {
        QList<int> rows;
        for (const QModelIndex& at : List2()->selectionModel()->selectedIndexes()) {
            rows.append(at.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// The sets most window tests choose from: the worked example and five
// values of different widths.
inline const Data_Files Test_Sets = {
    {QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"},
    {QStringLiteral("t_digits.txt"), "7\r\n-7\r\n42\r\n12345\r\n300\r\n"}};

// The window of the program named "Swapflow" or "Pickflow".
inline std::unique_ptr<Window_Fixture> Make_Window(const QString& program,
                                                   const Data_Files& sets = Test_Sets) {
    return std::make_unique<Window_Fixture>(Program_Named(program), sets);
}

inline constexpr const char* Markers[] = {"Label_Yes1", "Label_Yes2", "Label_Yes3",
                                          "Label_No1",  "Label_No2",  "Label_No3"};

inline QRect Client(const Window_Fixture& f) {
    return QRect(QPoint(0, 0), f.window->size());
}

// Values right-aligned as List2 shows them.
inline QStringList Padded(const QStringList& values) {
    QStringList rows;
    for (const QString& value : values) {
        rows.append(value.rightJustified(Row_Width));
    }
    return rows;
}

// Tests look the same on every desktop: Fusion and its own palette.
inline void Use_Standard_Look() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

inline void Close_All_Windows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
}

inline QColor Back(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}
inline QColor Text(const QWidget* widget) {
    return widget->palette().color(widget->foregroundRole());
}
inline QColor Button_Face() {
    return QApplication::palette().color(QPalette::Button);
}
inline QColor Screen(Colour colour) {
    return Screen_Colour(colour, QApplication::palette());
}

// The widget that holds the focus, as the control it belongs to.
inline QWidget* Focused() {
    QWidget* widget = QApplication::focusWidget();
    if (widget != nullptr && qobject_cast<QComboBox*>(widget->parentWidget()) != nullptr) {
        return widget->parentWidget();
    }
    return widget;
}

// One chosen step of a worked trace through a window's controls: what the
// user sees after `steps` clicks of cmdNext on t312.txt (3, 1, 2) ascending.
struct Window_Step {
    int steps = 0;
    int box = 0;
    QStringList captions;    // "object=caption" of the fields this row names
    QStringList light_blue;  // value fields; every other one is white
    QStringList light_red;
    QStringList red_names;  // name labels; every other one is black
    QList<int> red_lines;   // every other line is grey
    QString lit_marker;     // every other decision marker is button face
    QList<int> selected;
    QStringList rows;  // List2's values
    int comparisons = 0;
    bool blinking = false;  // Timer3
};
Q_DECLARE_METATYPE(Window_Step)

// What the window shows of the elements a Window_Step names, one line an
// element; with Expected_Window_Looks it compares as one list.
inline QStringList Window_Looks(const Window_Fixture& f, const Window_Step& row) {
    const Trainer_State& s = f.control->State();
    const auto on = [](bool yes) { return yes ? QStringLiteral("on") : QStringLiteral("off"); };
    QStringList looks;
    looks << QStringLiteral("Label3 '%1' Label7 '%2'")
                 .arg(f.Label("Label3")->text(), f.Label("Label7")->text());
    for (int k = 0; k < static_cast<int>(s.boxes.size()); ++k) {
        looks << QStringLiteral("box %1 %2").arg(k).arg(Back(f.window->Box(k)).name());
    }
    for (int k = 0; k < static_cast<int>(s.lines.size()); ++k) {
        looks << QStringLiteral("line %1 %2").arg(k).arg(f.window->Line_Colour(k).name());
    }
    for (const QString& caption : row.captions) {
        const QString name = caption.section(u'=', 0, 0);
        looks << name + u'=' + f.Label(qPrintable(name))->text();
    }
    for (const Name field : s.Table().value_fields) {
        const QWidget* label = f.window->Control(field);
        looks << label->objectName() + QStringLiteral(" on ") + Back(label).name();
    }
    for (const Name name : s.Table().name_labels) {
        const QWidget* label = f.window->Control(name);
        looks << label->objectName() + QStringLiteral(" in ") + Text(label).name();
    }
    for (const char* marker : Markers) {
        looks << QLatin1String(marker) + QStringLiteral(" on ") + Back(f.Label(marker)).name();
    }
    looks << QStringLiteral("rows ") + f.Rows().join(u'|');
    QStringList selected;
    for (const int k : f.Selected_Rows()) {
        selected << QString::number(k);
    }
    looks << QStringLiteral("selected ") + selected.join(u' ');
    looks << QStringLiteral("Timer3 ") + on(f.Timer("Timer3")->isActive());
    looks << QStringLiteral("Label4 '%1' Timer2 %2")
                 .arg(f.Label("Label4")->text(), on(f.Timer("Timer2")->isActive()));
    for (const char* button : {"cmdNext", "cmdAuto", "cmdPause", "cmdReset"}) {
        looks << QLatin1String(button) + u' ' + on(f.Button(button)->isEnabled());
    }
    looks << QStringLiteral("Frame1 ") + on(f.Find("Frame1")->isEnabled());
    return looks;
}

// What the window should show: the row's elements as the row says, and the
// status line, buttons and Frame1 as run control's state has them (whose
// phases the phase table checks).
inline QStringList Expected_Window_Looks(const Window_Fixture& f, const Window_Step& row) {
    const Trainer_State& s = f.control->State();
    const auto on = [](bool yes) { return yes ? QStringLiteral("on") : QStringLiteral("off"); };
    QStringList looks;
    looks << QStringLiteral("Label3 '%1' Label7 '%2'").arg(row.steps).arg(row.comparisons);
    for (int k = 0; k < static_cast<int>(s.boxes.size()); ++k) {
        looks << QStringLiteral("box %1 %2")
                     .arg(k)
                     .arg(Screen(k == row.box ? Colour::Green : Colour::White).name());
    }
    for (int k = 0; k < static_cast<int>(s.lines.size()); ++k) {
        looks << QStringLiteral("line %1 %2")
                     .arg(k)
                     .arg(Screen(row.red_lines.contains(k) ? Colour::Red : Colour::Grey).name());
    }
    looks << row.captions;
    for (const Name field : s.Table().value_fields) {
        const QString name = f.window->Control(field)->objectName();
        const Colour back = row.light_blue.contains(name)  ? Colour::Light_Blue
                            : row.light_red.contains(name) ? Colour::Light_Red
                                                           : Colour::White;
        looks << name + QStringLiteral(" on ") + Screen(back).name();
    }
    for (const Name label : s.Table().name_labels) {
        const QString name = f.window->Control(label)->objectName();
        looks << name + QStringLiteral(" in ") +
                     Screen(row.red_names.contains(name) ? Colour::Red : Colour::Black).name();
    }
    for (const char* marker : Markers) {
        const QColor back =
            row.lit_marker == QLatin1String(marker) ? Screen(Colour::Light_Red) : Button_Face();
        looks << QLatin1String(marker) + QStringLiteral(" on ") + back.name();
    }
    looks << QStringLiteral("rows ") + Padded(row.rows).join(u'|');
    QStringList selected;
    for (const int k : row.selected) {
        selected << QString::number(k);
    }
    looks << QStringLiteral("selected ") + selected.join(u' ');
    looks << QStringLiteral("Timer3 ") + on(row.blinking);
    // The status line, the buttons and Frame1 as run control left them.
    looks << QStringLiteral("Label4 '%1' Timer2 %2")
                 .arg(s[Name::Label4].caption, on(s.timer2.Ticking()));
    for (const Name button : {Name::cmdNext, Name::cmdAuto, Name::cmdPause, Name::cmdReset}) {
        looks << Object_Name(s.Table(), button) + u' ' + on(s[button].enabled);
    }
    looks << QStringLiteral("Frame1 ") + on(s[Name::Frame1].enabled);
    return looks;
}
