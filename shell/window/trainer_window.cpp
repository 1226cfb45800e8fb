#include "trainer_window.h"

#include "accessible.h"
#include "announcement.h"
#include "command_menu.h"
#include "display.h"
#include "event_table.h"
#include "fonts.h"
#include "icon.h"
#include "learning_view.h"
#include "open_folder.h"
#include "palette.h"
#include "prediction_input.h"
#include "row_view.h"
#include "widgets.h"
#include "zoomed_style.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace {

Trainer_Window::Input Handler_Input(Handler handler) {
    return [handler](Run_Control& control) { (control.*handler)(); };
}

// The dynamic property that holds the name a screen reader says before a
// value field's value.
constexpr char Spoken_Name[] = "spoken_name";
// The dynamic property that holds a button's font as its table gives it.
constexpr char Table_Font[] = "table_font";

const List_Row* Find_List(std::span<const List_Row> lists, Name name) {
    for (const List_Row& row : lists) {
        if (row.list == name) {
            return &row;
        }
    }
    return nullptr;
}

QRect Pixels(const Twips_Rect& r, int percent = 100) {
    return {Twips_To_Pixels(r.left, percent), Twips_To_Pixels(r.top, percent),
            Twips_To_Pixels(r.width, percent), Twips_To_Pixels(r.height, percent)};
}

// A label's border is a pixel wide at 100 %.
constexpr int Border_Twips = 15;

// True for a control the user never sees, wholly right of or below the
// client area.
bool Outside_Client_Area(const Program_Table& table, const Control_Row& row) {
    const QRect client(0, 0, Twips_To_Pixels(table.client_width),
                       Twips_To_Pixels(table.client_height));
    return !client.intersects(Pixels(row.rect));
}

const Control_Row& Row_Of(const Program_Table& table, Name name) {
    for (const Control_Row& row : table.controls) {
        if (row.name == name) {
            return row;
        }
    }
    qFatal("the table has no row for control %d", static_cast<int>(name));
}

Qt::Alignment Alignment(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void Paint_Label(QLabel* label, Colour back, Colour text) {
    static_cast<Trainer_Label*>(label)->Set_Colours(back, text);
}

QLabel* Make_Label(QWidget* parent, const QString& caption, const Font_Look& font, bool border,
                   Align align, bool status_line = false) {
    auto* label = status_line ? new Status_Line(border, parent) : new Trainer_Label(border, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setText(caption);
    label->setAccessibleName(caption);
    label->setFont(Trainer_Font(font));
    label->Set_Table_Font(label->font());
    label->setAlignment(Alignment(align));
    label->setAutoFillBackground(true);
    // Its colours, and the roles that show them, come from Paint_Label.
    return label;
}

}  // namespace

Trainer_Window::Trainer_Window(Run_Control& control, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      control_(control) {
    Install_Trainer_Accessibility();
    control_.Set_Folder_Opener([](const QString& folder) { Open_Folder(folder); });
    control_.Set_Fit_Measure([this] { return Fit_Percent(); });
    const Program_Table& table = control_.State().Table();
    setFont(Default_Font());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    const QSize client(Twips_To_Pixels(table.client_width), Twips_To_Pixels(table.client_height));
    setFixedSize(client);

    canvas_ = new Line_Canvas(table.lines, this);
    canvas_->setObjectName(QStringLiteral("Line1"));
    canvas_->setGeometry(QRect(QPoint(0, 0), client));
    // Placed outside the client area, like the controls the user never sees.
    announcer_ = new Announcer(this);
    announcer_->setObjectName(QStringLiteral("Announcer"));
    announcer_->setGeometry(client.width(), 0, 1, 1);
    // The controls that need no font are built while the font configuration
    // may still be read beside the window (see Font_Configuration_Reader).
    // Combo1's text part and a shown list measure their font as they are
    // made, and the captions are fitted: once it is read. Those two then
    // take their places among the controls again.
    std::vector<Name> measured;
    for (const Control_Row& row : table.controls) {
        shown_[static_cast<int>(row.name)] = {QString::fromUtf8(row.caption), row.back, row.text};
        if (row.kind == Kind::Combo ||
            (row.kind == Kind::List && !Outside_Client_Area(table, row))) {
            measured.push_back(row.name);
        } else {
            Create_Control(row);
        }
    }
    for (size_t k = 0; k < table.boxes.size(); ++k) {
        Create_Box(static_cast<int>(k), table.boxes[k]);
    }
    Await_Font_Configuration();
    for (const Name name : measured) {
        Create_Control(Row_Of(table, name));
        Restack(name);
    }
    for (const Control_Row& row : table.controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(Control(row.name))) {
            Fit_Button_Caption(button, button->font());
        }
    }
    for (const Placed_In_Row& row : table.placed_in) {
        QWidget* control = Control(row.control);
        QWidget* container = Control(row.container);
        if (control != nullptr && container != nullptr) {
            const QRect place = control->geometry();
            control->setParent(container);
            control->setGeometry(place);
        }
    }
    canvas_->lower();
    // The icon is drawn in eight sizes, which takes longer than building the
    // rest of the window: it is set once the first frame is on screen.
    canvas_->installEventFilter(this);
    Set_Tab_Order();
    Watch_Folders();
    Set_Spoken_Names();

    static_assert(std::tuple_size_v<decltype(timers_)> == Tick_Handlers.size());
    for (size_t k = 0; k < timers_.size(); ++k) {
        timers_[k].timer = new QTimer(this);
        timers_[k].timer->setObjectName(QStringLiteral("Timer%1").arg(k + 1));
        const Handler handler = Tick_Handlers[k];
        connect(timers_[k].timer, &QTimer::timeout, this,
                [this, handler] { Dispatch(Handler_Input(handler)); });
    }

    if (QWidget* status = Control(Name::Label4)) {
        status->resize(client.width(), status->height());
    }
    new Prediction_Input(*this, control_);
    shown_announcements_ = control_.State().announcements;
    // The menu's many entries are not needed for the first frame: it is
    // built right after it, or before the first key a shortcut could take.
    first_key_ = new Key_Watch(this, [this] { Build_Commands(); });
    learning_ = std::make_unique<Learning_View_Host>(*this, control_);
    // Shift+F10 opens the menu as the Menu key does, at the focused control.
    auto* menu_key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menu_key, &QShortcut::activated, this, [this] {
        QWidget* at = QApplication::focusWidget();
        if (at == nullptr || at->window() != this) {
            at = this;
        }
        Commands()->Show(at->mapToGlobal(at->rect().center()));
    });
    // The window has one context menu: the controls that bring their own
    // (Combo1's text part, List2's scroll bars) leave the click to it.
    if (combo_ != nullptr) {
        combo_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (QScrollBar* bar : findChildren<QScrollBar*>()) {
        bar->setContextMenuPolicy(Qt::NoContextMenu);
    }
    Sync();
    for (const Name name : table.tab_order) {
        QWidget* widget = Control(name);
        if (widget != nullptr && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

Trainer_Window::~Trainer_Window() {
    // Run control outlives the window: without it, the fit is 100 %.
    control_.Set_Fit_Measure({});
    // The controls let go of the zoomed style before it goes.
    if (zoomed_style_) {
        Use_Zoomed_Style(this, nullptr);
    }
}

void Trainer_Window::Set_Spoken_Names() {
    const Program_Table& table = control_.State().Table();
    for (const Named_By_Row& row : table.named_by) {
        auto* label = qobject_cast<QLabel*>(Control(row.label));
        QWidget* control = Control(row.control);
        if (label == nullptr || control == nullptr) {
            continue;
        }
        // A field's name carries its label's caption; any other control is
        // related to its label, which a screen reader speaks as its name.
        if (auto* field = qobject_cast<QLabel*>(control)) {
            field->setProperty(Spoken_Name, label->text());
            field->setAccessibleName(label->text() + field->text());
        } else {
            label->setBuddy(control);
        }
    }
}

QWidget* Trainer_Window::Control(Name name) const {
    return controls_[static_cast<int>(name)];
}

QLabel* Trainer_Window::Box(int k) const {
    return k >= 0 && k < static_cast<int>(boxes_.size()) ? boxes_[static_cast<size_t>(k)] : nullptr;
}

QColor Trainer_Window::Line_Colour(int k) const {
    return Screen_Colour(canvas_->Line_Colour(k), palette());
}

QRect Trainer_Window::Line_Rect(int k) const {
    return canvas_->Line_Rect(k).translated(canvas_->pos());
}

void Trainer_Window::Create_Control(const Control_Row& row) {
    const QString caption = QString::fromUtf8(row.caption);
    Trainer_State& s = control_.State();
    QWidget* widget = nullptr;
    switch (row.kind) {
        case Kind::Label: {
            QLabel* label = Make_Label(this, caption, row.font, row.border, row.align,
                                       row.name == Name::Label4);
            Paint_Label(label, row.back, row.text);
            widget = label;
            break;
        }
        case Kind::Button: {
            // The caption comes after construction: setting it asks for the
            // button's accessibility interface, which must see the whole
            // class.
            auto* button = new Wrapping_Button(this);
            button->setText(caption);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleName(caption);
            widget = button;
            break;
        }
        case Kind::Option: {
            auto* option = new Option_Button(caption, this);
            option->setAutoExclusive(true);
            option->setFont(Trainer_Font(row.font));
            option->setAccessibleName(caption);
            widget = option;
            break;
        }
        case Kind::Frame: {
            auto* frame = new Option_Frame(this);
            frame->setTitle(caption);
            widget = frame;
            break;
        }
        case Kind::Combo: {
            combo_ = new QComboBox(this);
            combo_->setEditable(true);
            combo_->setInsertPolicy(QComboBox::NoInsert);
            combo_->setCompleter(nullptr);
            combo_->setEditText(caption);
            combo_->installEventFilter(this);
            combo_->lineEdit()->installEventFilter(this);
            // What the user types is Combo1's text, so a reset that empties
            // it is a change the window shows.
            connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
                Dispatch([text](Run_Control& control) { control.Combo1_Change(text); });
            });
            shown_edit_text_ = caption;
            widget = combo_;
            break;
        }
        case Kind::List: {
            const List_Row* list = Find_List(s.Table().lists, row.name);
            if (list == nullptr) {
                qFatal("the table gives %s no rows", row.object_name);
            }
            Value_List& rows = s.*(list->rows);
            QAbstractItemView* view = nullptr;
            if (Outside_Client_Area(s.Table(), row)) {
                view = new Hidden_List(this, rows.Model(), Trainer_Font(row.font));
            } else {
                view = new Row_View(this, rows.Model(), Trainer_Font(row.font), Qt::AlignRight);
            }
            Use_Selection(view, rows.Selection());
            view->setSelectionMode(list->multi_selection ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
            widget = view;
            break;
        }
        case Kind::File_List: {
            file_model_ = new QStringListModel(this);
            if (Outside_Client_Area(s.Table(), row)) {
                widget = new Hidden_List(this, file_model_, Trainer_Font(row.font));
            } else {
                widget = new Row_View(this, file_model_, Trainer_Font(row.font), Qt::AlignLeft);
            }
            break;
        }
    }
    widget->setObjectName(QString::fromLatin1(row.object_name));
    widget->setGeometry(Pixels(row.rect));
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setProperty(Table_Font, button->font());
    }
    widget->setFocusPolicy(Qt::NoFocus);
    controls_[static_cast<int>(row.name)] = widget;
    Wire(row.name, widget);
}

void Trainer_Window::Restack(Name name) {
    // Under the control that follows it in the table, or the first box. In
    // the focus chain the late controls stay after the rest, next to each
    // other in the table's order; Tab follows Set_Tab_Order's order of the
    // controls that take the focus, which that leaves as it was.
    const Program_Table& table = control_.State().Table();
    QWidget* widget = Control(name);
    QWidget* next = boxes_.empty() ? nullptr : boxes_.front();
    for (auto row = table.controls.rbegin(); row != table.controls.rend() && row->name != name;
         ++row) {
        if (QWidget* later = Control(row->name)) {
            next = later;
        }
    }
    if (widget != nullptr && next != nullptr) {
        widget->stackUnder(next);
    }
}

void Trainer_Window::Create_Box(int k, const Box_Row& row) {
    const Program_Table& table = control_.State().Table();
    const QString caption = QString::fromUtf8(row.caption);
    QLabel* box = Make_Label(this, caption, Font_Look{}, true, Align::Centre);
    box->setObjectName(QStringLiteral("Label2"));
    box->setProperty("index", k);
    box->setGeometry(Pixels({table.box_left, row.top, table.box_width, table.box_height}));
    Paint_Label(box, row.back, Colour::Button_Text);
    boxes_.push_back(box);
    shown_boxes_.push_back({caption, row.back, Colour::Button_Text});
}

void Trainer_Window::Wire(Name name, QWidget* widget) {
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        const Handler handler = Click_Handler(name);
        // The option that has just become selected by the user raises its
        // handler; Sync's own changes raise nothing.
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on && !syncing_) {
                Dispatch(Handler_Input(handler));
            }
        });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (const Handler handler = Click_Handler(name)) {
            connect(button, &QPushButton::clicked, this,
                    [this, handler] { Dispatch(Handler_Input(handler)); });
        }
    } else if (widget == combo_) {
        // Only a choice in the list (mouse or arrow keys) raises activated;
        // typing into the text part does not.
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            Dispatch([index](Run_Control& control) { control.Combo1_Click(index); });
        });
    }
}

void Trainer_Window::Set_Tab_Order() {
    const Trainer_State& s = control_.State();
    QWidget* previous = nullptr;
    for (const Name name : s.Table().tab_order) {
        QWidget* widget = Control(name);
        // A control outside the client area would take the focus unseen, and
        // the next Space would press it; a screen reader still reaches it.
        if (widget == nullptr || Outside_Client_Area(s.Table(), Row_Of(s.Table(), name))) {
            continue;
        }
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    // List2 takes the focus only from a control that was disabled while it
    // had it; Tab goes on from there to the first control again.
    QWidget* list = Control(Name::List2);
    if (list != nullptr && previous != nullptr) {
        setTabOrder(previous, list);
    }
}

void Trainer_Window::Follow_Selected_Rows() {
    auto* list = dynamic_cast<Row_View*>(Control(Name::List2));
    const Value_List& rows = control_.State().list2;
    if (list == nullptr) {
        return;
    }
    // A step selects a few rows, so this costs the same at any row count.
    const std::vector<int> selected = rows.Selected_Rows();
    if (!selected.empty()) {
        list->Show_Rows(selected.front(), selected.back());
    }
}

void Trainer_Window::Keep_Focus_From_Run_Buttons(QWidget* widget) {
    // Qt would hand the focus of a control a step disables to the next one
    // in Tab order, such as リセット after the last step, which the learner's
    // next Space would press: it goes to the list of values, where keys
    // change nothing.
    QWidget* focus = focusWidget();
    QWidget* list = Control(Name::List2);
    if (focus != nullptr && list != nullptr && (focus == widget || widget->isAncestorOf(focus))) {
        list->setFocus(Qt::OtherFocusReason);
    }
}

bool Trainer_Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas_ && event->type() == QEvent::Paint && !icon_set_) {
        icon_set_ = true;
        QTimer::singleShot(0, this, [this] {
            canvas_->removeEventFilter(this);
            Build_Commands();
            const QIcon icon = Trainer_Icon(control_.State().Table().icon_mark);
            QApplication::setWindowIcon(icon);
            setWindowIcon(icon);
        });
    }
    if (combo_ != nullptr && (watched == combo_ || watched == combo_->lineEdit())) {
        // Return in the text part would choose the item of the typed name,
        // and a wheel turn over the closed box would load a data set by
        // accident. Keys reach the combo box first, which hands them to its
        // text part directly, so both are watched.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                return true;
            }
        }
        if (event->type() == QEvent::Wheel && watched == combo_) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Trainer_Window::Watch_Folders() {
    // A copy of many files is many changes: they are relisted once the
    // folder has been quiet a moment, and at the latest after a second, so
    // a new file shows within two seconds and a burst relists a few times.
    constexpr int Quiet_Ms = 250;
    constexpr qint64 Latest_Ms = 1000;
    relist_timer_ = new QTimer(this);
    relist_timer_->setObjectName(QStringLiteral("Relist_Timer"));
    relist_timer_->setSingleShot(true);
    relist_timer_->setInterval(Quiet_Ms);
    connect(relist_timer_, &QTimer::timeout, this, [this] {
        if (busy_) {
            relist_timer_->start();  // after the long input that runs now
            return;
        }
        first_change_.invalidate();
        Dispatch([](Run_Control& control) { control.Relist(); });
    });
    watcher_ = new QFileSystemWatcher(this);
    for (const QString& folder : {control_.Folder().Path(), control_.Folder().Read_Only_Path()}) {
        if (!folder.isEmpty()) {
            watcher_->addPath(folder);
        }
    }
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this, Latest_Ms] {
        if (!first_change_.isValid()) {
            first_change_.start();
        }
        if (first_change_.elapsed() < Latest_Ms) {
            relist_timer_->start();
        }
    });
}

void Trainer_Window::Dispatch(const Input& input, Input_Length length) {
    if (busy_) {
        return;
    }
    const bool long_input = length == Input_Length::Long;
    QWidget* list = Control(Name::List2);
    busy_ = true;
    // The list shows the rows at the end of a long jump, not each step's.
    if (long_input && list != nullptr) {
        list->setUpdatesEnabled(false);
    }
    input(control_);
    if (long_input && list != nullptr) {
        list->setUpdatesEnabled(true);
    }
    busy_ = false;
    Sync();
    control_.Observers().Tell(control_);
}

Command_Menu* Trainer_Window::Commands() {
    Build_Commands();
    return commands_;
}

void Trainer_Window::Build_Commands() {
    if (commands_ != nullptr) {
        return;
    }
    delete first_key_;
    first_key_ = nullptr;
    commands_ = new Command_Menu(*this, control_);
}

void Trainer_Window::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->window() == this) {
            at = focus->mapToGlobal(focus->rect().center());
        }
    }
    Commands()->Show(at);
    event->accept();
}

void Trainer_Window::Sync() {
    syncing_ = true;
    const Trainer_State& s = control_.State();
    if (control_.Current_Zoom().percent != shown_zoom_) {
        Show_Zoom(control_.Current_Zoom().percent);
    }
    if (shown_language_ != s.Current_Language() || windowTitle() != s.window.caption) {
        Say_Window_Texts();
    }
    // A step (or a jump) moved the run since the last look.
    stepped_ = s.run.step_count != shown_step_;
    shown_step_ = s.run.step_count;
    for (const Control_Row& row : s.Table().controls) {
        Sync_Control(row, s[row.name]);
    }
    const int framed = control_.Prediction_Mode().Framed_Box();
    for (size_t k = 0; k < boxes_.size() && k < s.boxes.size(); ++k) {
        Sync_Label(boxes_[k], s.boxes[k], shown_boxes_[k]);
        static_cast<Trainer_Label*>(boxes_[k])->Set_Framed(static_cast<int>(k) == framed);
    }
    canvas_->Set_Colours(s.lines);
    Sync_Descriptions();
    Sync_Combo();
    Sync_Timer(timers_[0], s.timer1);
    Sync_Timer(timers_[1], s.timer2);
    Sync_Timer(timers_[2], s.timer3);
    if (commands_ != nullptr) {
        commands_->Update();
    }
    syncing_ = false;
    if (s.announcements != shown_announcements_) {
        // Every step and jump is announced: the list then follows the rows
        // in play. A click in the list is not, so it never scrolls under the
        // mouse.
        shown_announcements_ = s.announcements;
        Follow_Selected_Rows();
        announcer_->Announce(s.announcement);
    }
}

void Trainer_Window::Sync_Descriptions() {
    const Trainer_State& s = control_.State();
    const auto describe = [](QWidget* widget, const QString& description) {
        if (widget != nullptr && widget->accessibleDescription() != description) {
            widget->setAccessibleDescription(description);
        }
    };
    for (size_t k = 0; k < boxes_.size() && k < s.boxes.size(); ++k) {
        describe(boxes_[k], Box_Description(s, s.boxes[k]));
    }
    for (const Name field : s.Table().value_fields) {
        describe(Control(field), Field_Description(s, s[field]));
    }
    for (int decision = 1; decision <= Decision_Count; ++decision) {
        for (const Name marker : {Yes_Marker(decision), No_Marker(decision)}) {
            describe(Control(marker), Marker_Description(s, marker));
        }
    }
}

void Trainer_Window::Sync_Control(const Control_Row& row, const Element& element) {
    QWidget* widget = Control(row.name);
    Element& shown = shown_[static_cast<int>(row.name)];
    switch (row.kind) {
        case Kind::Label:
            Sync_Label(static_cast<QLabel*>(widget), element, shown);
            return;
        case Kind::Button:
        case Kind::Option:
            if (shown.caption != element.caption) {
                auto* button = static_cast<QAbstractButton*>(widget);
                button->setText(element.caption);
                button->setAccessibleName(element.caption);
                Fit_Button_Caption(
                    button, Zoomed_Font(button->property(Table_Font).value<QFont>(), shown_zoom_));
                shown.caption = element.caption;
            }
            break;
        case Kind::Frame:
        case Kind::Combo:
        case Kind::List:
        case Kind::File_List:
            break;
    }
    if (row.kind == Kind::Option) {
        // The user can change the check, so compare with the widget itself.
        // An auto-exclusive button refuses to uncheck itself.
        auto* option = static_cast<QRadioButton*>(widget);
        if (option->isChecked() != element.checked) {
            option->setAutoExclusive(!option->isChecked());
            option->setChecked(element.checked);
            option->setAutoExclusive(true);
        }
        // Tab reaches the group at its selected option only.
        option->setFocusPolicy(element.checked ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (shown.enabled != element.enabled) {
        if (!element.enabled && stepped_) {
            Keep_Focus_From_Run_Buttons(widget);
        }
        widget->setEnabled(element.enabled);
        shown.enabled = element.enabled;
    }
}

void Trainer_Window::Sync_Label(QLabel* label, const Element& element, Element& shown) {
    if (shown.caption != element.caption) {
        label->setText(element.caption);
        label->setAccessibleName(label->property(Spoken_Name).toString() + element.caption);
        Fit_Caption(static_cast<Trainer_Label*>(label));
        shown.caption = element.caption;
    }
    if (shown.back != element.back || shown.text != element.text) {
        Paint_Label(label, element.back, element.text);
        shown.back = element.back;
        shown.text = element.text;
    }
    if (shown.enabled != element.enabled) {
        label->setEnabled(element.enabled);
        shown.enabled = element.enabled;
    }
}

void Trainer_Window::Say_Window_Texts() {
    const Trainer_State& s = control_.State();
    shown_language_ = s.Current_Language();
    setWindowTitle(s.window.caption);
    for (const Spoken_Row& row : s.Table().spoken_names) {
        QWidget* control = Control(row.control);
        const QString name = s.Text({row.name});
        // A label's spoken name goes before its caption.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setProperty(Spoken_Name, name + u' ');
            label->setAccessibleName(name + u' ' + label->text());
        } else if (control != nullptr) {
            control->setAccessibleName(name);
        }
    }
}

void Trainer_Window::Sync_Combo() {
    if (combo_ == nullptr) {
        return;
    }
    const Trainer_State& s = control_.State();
    bool rewrite_text = false;
    if (s.combo_items != shown_items_) {
        combo_->clear();
        combo_->addItems(s.combo_items);
        if (file_model_ != nullptr) {
            file_model_->setStringList(s.combo_items);
        }
        shown_items_ = s.combo_items;
        rewrite_text = true;
    }
    if (combo_->currentIndex() != s.combo_index) {
        combo_->setCurrentIndex(s.combo_index);
        rewrite_text = true;
    }
    // Text the user typed stays until run control writes a new one.
    const QString& text = s[Name::Combo1].caption;
    if (rewrite_text || text != shown_edit_text_) {
        if (combo_->currentText() != text) {
            combo_->setEditText(text);
        }
        shown_edit_text_ = text;
    }
}

void Trainer_Window::Sync_Timer(Shown_Timer& shown, const Timer_State& timer) {
    // A timer without a period never ticks, even while it runs.
    const bool ticking = timer.Ticking() && *timer.Period() > 0;
    if (!ticking) {
        shown.timer->stop();
    } else if (!shown.timer->isActive() || timer.Starts() != shown.starts ||
               shown.timer->interval() != *timer.Period()) {
        shown.timer->start(*timer.Period());
    }
    shown.starts = timer.Starts();
}

void Trainer_Window::Show_Zoom(int percent) {
    shown_zoom_ = percent;
    const Program_Table& table = control_.State().Table();
    // The style's own sizes first: the captions fit the rooms it leaves.
    std::unique_ptr<Zoomed_Style> style =
        percent == 100 ? nullptr : std::make_unique<Zoomed_Style>(percent);
    Use_Zoomed_Style(this, style.get());
    zoomed_style_ = std::move(style);
    setFont(Zoomed_Font(Default_Font(), percent));
    const QSize client(Twips_To_Pixels(table.client_width, percent),
                       Twips_To_Pixels(table.client_height, percent));
    setFixedSize(client);
    canvas_->setGeometry(QRect(QPoint(0, 0), client));
    canvas_->Set_Zoom(percent);
    announcer_->setGeometry(client.width(), 0, 1, 1);
    const int border = std::max(1, Twips_To_Pixels(Border_Twips, percent));
    for (const Control_Row& row : table.controls) {
        QWidget* widget = Control(row.name);
        if (widget == nullptr) {
            continue;
        }
        // An option's place is inside its frame, as the table gives it.
        widget->setGeometry(Pixels(row.rect, percent));
        switch (row.kind) {
            case Kind::Label: {
                auto* label = static_cast<Trainer_Label*>(widget);
                label->Set_Border_Width(border);
                label->Set_Table_Font(Zoomed_Font(Trainer_Font(row.font), percent));
                Fit_Caption(label);
                break;
            }
            case Kind::Button:
            case Kind::Option: {
                auto* button = static_cast<QAbstractButton*>(widget);
                Fit_Button_Caption(
                    button, Zoomed_Font(button->property(Table_Font).value<QFont>(), percent));
                break;
            }
            case Kind::List:
            case Kind::File_List:
                if (auto* view = dynamic_cast<Row_View*>(widget)) {
                    view->Set_Row_Font(Zoomed_Font(Trainer_Font(row.font), percent));
                } else {
                    widget->setFont(Zoomed_Font(Trainer_Font(row.font), percent));
                }
                break;
            case Kind::Frame:
            case Kind::Combo:
                break;
        }
    }
    for (size_t k = 0; k < boxes_.size() && k < table.boxes.size(); ++k) {
        auto* box = static_cast<Trainer_Label*>(boxes_[k]);
        box->setGeometry(Pixels(
            {table.box_left, table.boxes[k].top, table.box_width, table.box_height}, percent));
        box->Set_Border_Width(border);
        box->Set_Table_Font(Zoomed_Font(Default_Font(), percent));
        Fit_Caption(box);
    }
    if (QWidget* status = Control(Name::Label4)) {
        status->resize(client.width(), status->height());
    }
    Keep_On_Screen();
}

void Trainer_Window::Keep_On_Screen() {
    const QScreen* on = screen();
    if (on == nullptr || !isWindow()) {
        return;
    }
    const QRect room = on->availableGeometry();
    QRect frame = frameGeometry();
    // Frame and client grow together: the frame keeps its margins.
    frame.setSize(size() + (frameGeometry().size() - geometry().size()));
    QPoint at = frame.topLeft();
    if (frame.right() > room.right()) {
        at.setX(room.right() - frame.width() + 1);
    }
    if (frame.bottom() > room.bottom()) {
        at.setY(room.bottom() - frame.height() + 1);
    }
    at.setX(std::max(at.x(), room.left()));
    at.setY(std::max(at.y(), room.top()));
    if (at != frame.topLeft()) {
        move(at);
    }
}

int Trainer_Window::Fit_Percent() const {
    const QScreen* on = screen();
    if (on == nullptr) {
        return 100;
    }
    const Program_Table& table = control_.State().Table();
    const QRect room = on->availableGeometry();
    const QSize margins = frameGeometry().size() - geometry().size();
    for (int percent = Largest_Zoom; percent > Smallest_Zoom; --percent) {
        if (Twips_To_Pixels(table.client_width, percent) + margins.width() <= room.width() &&
            Twips_To_Pixels(table.client_height, percent) + margins.height() <= room.height()) {
            return percent;
        }
    }
    return Smallest_Zoom;
}
