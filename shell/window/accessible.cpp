/*
 * Supplies the accessibility interfaces through which a screen reader sees the trainer's widgets,
 * and installs the factory that picks them. Qt calls the factory with an object, and the factory
 * tests the widget's type and returns a matching wrapper, or null to leave the widget to Qt's own
 * handling. The wrappers keep no copies: each query for text, state or selection reads the live
 * widget, so nothing has to be updated when the window changes. Actions go the other way, from the
 * screen reader through the wrapper to the widget's own click, popup or selection.
 * Install_Trainer_Accessibility has to run before an object is first queried for that object to
 * get its wrapper.
 */
#include "accessible.h"

#include "program_text_view.h"
#include "row_view.h"
#include "trainer_window.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

#include <tuple>

namespace {

// Whether a control lies wholly outside its window's client area, where the
// user never sees it.
bool Outside(const QWidget* widget) {
    const QWidget* window = widget->window();
    // A top-level widget is its own window, so there is no client area around it to lie outside
    // of.
    if (window == widget) {
        return false;
    }
    // mapTo gives the position in window coordinates even when the control sits inside a frame.
    // One shared pixel counts as inside: in a window 400 pixels wide, a control at x = 399 is
    // inside and one at x = 400 is outside. A control of zero width and height intersects nothing
    // and so counts as outside.
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return !window->rect().intersects(place);
}

// Adds the offscreen flag to a state the caller has already built and leaves its other flags
// alone. The place is worked out at each call, so a control that moves reports correctly at the
// next query.
QAccessible::State With_Place(QAccessible::State state, const QWidget* widget) {
    if (Outside(widget)) {
        state.offscreen = true;
    }
    return state;
}

// Serves both plain labels and the status line, which differ just in the role passed in. Name and
// value are kept apart: a field with the accessible name "n = 10" and the text "10" gives the
// first as its name and the second as its value.
class Label_Accessible : public QAccessibleWidget {
public:
    explicit Label_Accessible(QLabel* label, QAccessible::Role role)
        : QAccessibleWidget(label, role) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        switch (t) {
            case QAccessible::Name:
                return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
            case QAccessible::Value:
                return label->text();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        return With_Place(QAccessibleWidget::state(), widget());
    }
};

// Offers a press action that goes through the button's own click, so a press from a screen reader
// emits the same clicked signal as the mouse and reaches the same handler.
class Button_Accessible : public QAccessibleWidget {
public:
    explicit Button_Accessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const auto* button = static_cast<const QAbstractButton*>(widget());
        if (t == QAccessible::Name) {
            return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = With_Place(QAccessibleWidget::state(), widget());
        // Read from the button at query time, so it is true just while the button is held down.
        state.pressed = static_cast<const QAbstractButton*>(widget())->isDown();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        auto* button = static_cast<QAbstractButton*>(widget());
        // A press on a disabled button is passed to the base class instead of clicking.
        if (action == pressAction() && button->isEnabled()) {
            button->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// Combo1 keeps its own name while its value is the chosen set; on Linux a
// combo box would otherwise be named by its text.
class Combo_Accessible : public QAccessibleWidget {
public:
    explicit Combo_Accessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Combo()->accessibleName();
            case QAccessible::Value:
                return Combo()->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    // This count, child and indexOfChild must agree on one numbering: 0 is the popup's list view,
    // 1 is the text part. A combo box that is not editable has no line edit, and then has one
    // child.
    int childCount() const override { return Combo()->lineEdit() != nullptr ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Combo()->view());
        }
        if (index == 1 && Combo()->lineEdit() != nullptr) {
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        // Children are matched by the widget behind the interface, not by the interface's address.
        if (child->object() == Combo()->view()) {
            return 0;
        }
        if (Combo()->lineEdit() != nullptr && child->object() == Combo()->lineEdit()) {
            return 1;
        }
        return -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // The list view is visible just while the popup is open, so its visibility tells expanded
        // from collapsed; exactly one of the two flags is set.
        state.expanded = Combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = Combo()->isEditable();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // Both actions open the popup; neither closes it.
        if ((action == showMenuAction() || action == pressAction()) && Combo()->isEnabled()) {
            Combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

// A list outside the client area keeps its role and reports not showing.
class Outside_Accessible : public QAccessibleWidget {
public:
    Outside_Accessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QAccessible::State state() const override {
        return With_Place(QAccessibleWidget::state(), widget());
    }
};

// The lines carry no meaning of their own: the boxes and fields say it all.
class Canvas_Accessible : public QAccessibleWidget {
public:
    explicit Canvas_Accessible(QWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Graphic) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

// The program view's text as a read-only, multi-line text a screen reader
// reads and moves through: the whole program, the caret and the selection.
class Program_Text_Accessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Program_Text_Accessible(Program_Text_View* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    Program_Text_View* View() const { return static_cast<Program_Text_View*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The cast must come before the conversion to void*: the text interface is the second
            // base class, so its address differs from that of the object's first base, and the
            // caller casts the pointer straight back to the text interface.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return View()->Text();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The role is that of editable text, so this flag is what tells a screen reader that the
        // program cannot be changed.
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // The view has at most one selection, so index 0 is the one valid index. Any other index,
        // or no selection, gives the empty range 0 to 0.
        if (index == 0 && View()->Has_Selection()) {
            std::tie(*start, *end) = View()->Selection_Offsets();
        }
    }
    int selectionCount() const override { return View()->Has_Selection() ? 1 : 0; }
    // With a single selection to hold, adding one replaces the present one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            // Selecting from the caret to itself drops the selection and leaves the caret where it
            // was.
            const Program_Text_View::Place cursor = View()->Cursor();
            View()->Select(cursor, cursor);
        }
    }
    void setSelection(int index, int start, int end) override {
        // Offsets count characters through the whole program, while the view works in places on
        // lines; Place_Of and Offset_Of convert between the two throughout this class.
        if (index == 0) {
            View()->Select(View()->Place_Of(start), View()->Place_Of(end));
        }
    }
    int cursorPosition() const override { return View()->Offset_Of(View()->Cursor()); }
    void setCursorPosition(int position) override {
        const Program_Text_View::Place place = View()->Place_Of(position);
        View()->Select(place, place);
    }
    // Parts of the text come from the lines they lie on, not from the
    // whole program, which holds 32,767 values at most.
    QString text(int start, int end) const override {
        return View()->Text_Between(View()->Place_Of(start), View()->Place_Of(end));
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        // Other boundaries, such as words, go to Qt's default, which works on the whole text;
        // reading line by line avoids that cost.
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        }
        // A line runs from its own start to the start of the next. If the line begins at offset 10
        // and the next at 17, the range is 10 to 17.
        const int line = View()->Place_Of(offset).line;
        *start = View()->Offset_Of({line, 0});
        *end = View()->Offset_Of({line + 1, 0});
        // After the last line there is no later start to find, so an end that does not lie beyond
        // the start is replaced by the end of the text.
        if (*end <= *start) {
            *end = characterCount();
        }
        return text(*start, *end);
    }
    int characterCount() const override { return View()->Character_Count(); }
    QRect characterRect(int offset) const override {
        // The view measures in viewport coordinates, but accessibility clients expect screen
        // coordinates; offsetAtPoint converts the other way.
        const QRect box = View()->Character_Rect(View()->Place_Of(offset));
        return QRect(View()->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = View()->viewport()->mapFromGlobal(point);
        return View()->Offset_Of(View()->Place_At(at));
    }
    void scrollToSubstring(int start, int end) override {
        // The start is shown last, so that its line has the final say on the scroll position when
        // the range is taller than the view.
        View()->Show_Line(View()->Place_Of(end).line);
        View()->Show_Line(View()->Place_Of(start).line);
    }
    QString attributes(int offset, int* start, int* end) const override {
        // One run of plain text, without attributes.
        *start = 0;
        *end = characterCount();
        (void)offset;
        return {};
    }
};

// The class name Qt passes is ignored, as the casts test the object itself. Each new interface is
// handed over to Qt, which keeps it and deletes it.
QAccessibleInterface* Trainer_Accessible(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // Tested before Trainer_Label, so a widget that is both gets the status bar role.
    if (auto* label = dynamic_cast<Status_Line*>(widget)) {
        return new Label_Accessible(label, QAccessible::StatusBar);
    }
    if (auto* label = dynamic_cast<Trainer_Label*>(widget)) {
        return new Label_Accessible(label, QAccessible::StaticText);
    }
    if (auto* button = dynamic_cast<Wrapping_Button*>(widget)) {
        return new Button_Accessible(button);
    }
    // Limited to a combo box placed directly in the trainer window; others keep Qt's own
    // interface.
    if (auto* combo = qobject_cast<QComboBox*>(widget);
        combo != nullptr && dynamic_cast<Trainer_Window*>(combo->parentWidget()) != nullptr) {
        return new Combo_Accessible(combo);
    }
    if (dynamic_cast<Line_Canvas*>(widget) != nullptr) {
        return new Canvas_Accessible(widget);
    }
    // A list within the client area falls through to null, so Qt's own item view interface exposes
    // its rows.
    if ((dynamic_cast<Row_View*>(widget) != nullptr ||
         dynamic_cast<Hidden_List*>(widget) != nullptr) &&
        Outside(widget)) {
        return new Outside_Accessible(widget, QAccessible::List);
    }
    if (auto* text = dynamic_cast<Program_Text_View*>(widget)) {
        return new Program_Text_Accessible(text);
    }
    if (dynamic_cast<Announcer*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (dynamic_cast<Trainer_Window*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void Install_Trainer_Accessibility() {
    // Makes repeated calls harmless: the factory is installed on the first call and later ones do
    // nothing.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&Trainer_Accessible);
        installed = true;
    }
}
