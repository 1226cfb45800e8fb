#include "trainer_window.h"

#include "fonts.h"
#include "icon.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

// Every line of the flowchart, painted 5 pixels wide beneath the controls.
class Line_Canvas : public QWidget {
public:
    Line_Canvas(std::span<const Line_Row> rows, QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        for (const Line_Row& row : rows) {
            lines_.emplace_back(Twips_To_Pixels(row.x1), Twips_To_Pixels(row.y1),
                                Twips_To_Pixels(row.x2), Twips_To_Pixels(row.y2));
            colours_.push_back(row.colour);
        }
    }

    Colour Line_Colour(int k) const { return colours_.at(static_cast<size_t>(k)); }

    // Repaints only the lines whose colour changed: a repaint of the whole
    // canvas would repaint every control above it on every step.
    void Set_Colours(const std::vector<Colour>& colours) {
        if (colours.size() != colours_.size()) {
            colours_ = colours;
            update();
            return;
        }
        for (size_t k = 0; k < colours.size() && k < lines_.size(); ++k) {
            if (colours[k] != colours_[k]) {
                colours_[k] = colours[k];
                const QLine& line = lines_[k];
                update(QRect(line.p1(), line.p2())
                           .normalized()
                           .adjusted(-Line_Width, -Line_Width, Line_Width, Line_Width));
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (size_t k = 0; k < lines_.size() && k < colours_.size(); ++k) {
            painter.setPen(QPen(Screen_Colour(colours_[k], palette()), Line_Width, Qt::SolidLine,
                                Qt::RoundCap));
            painter.drawLine(lines_[k]);
        }
    }

private:
    static constexpr int Line_Width = 5;
    std::vector<QLine> lines_;
    std::vector<Colour> colours_;
};

// A label with an optional thin single border. QFrame would draw the border
// in the text colour, so a status text blinked into its back colour would
// take the border with it; this border keeps the system's text colour.
class Trainer_Label : public QLabel {
public:
    Trainer_Label(bool border, QWidget* parent) : QLabel(parent), border_(border) {
        if (border_) {
            setContentsMargins(1, 1, 1, 1);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (border_) {
            // Four filled edges stay one pixel wide at any device pixel ratio.
            QPainter painter(this);
            const QColor colour = palette().color(QPalette::WindowText);
            const int w = width();
            const int h = height();
            painter.fillRect(0, 0, w, 1, colour);
            painter.fillRect(0, h - 1, w, 1, colour);
            painter.fillRect(0, 0, 1, h, colour);
            painter.fillRect(w - 1, 0, 1, h, colour);
        }
    }

private:
    bool border_;
};

// A push button whose caption wraps onto further lines when it is wider
// than the button, as the folder button's caption needs.
class Wrapping_Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        const QRect text_rect =
            style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        style()->drawItemText(&painter, text_rect, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    }
};

namespace {

// The dynamic property that holds the name a screen reader says before a
// value field's value.
constexpr char Spoken_Name[] = "spoken_name";
// The dynamic property that holds a label's font as its table gives it.
constexpr char Table_Font[] = "table_font";

// A caption wider than its label is drawn in a smaller size of the same face
// rather than cut at both ends, so a long value stays readable whole.
void Fit_Caption(QLabel* label) {
    QFont font = label->property(Table_Font).value<QFont>();
    const int room = label->contentsRect().width() - 2;
    const int width = QFontMetrics(font).horizontalAdvance(label->text());
    if (room > 0 && width > room) {
        font.setPointSizeF(std::max(4.0, font.pointSizeF() * room / width));
    }
    if (label->font() != font) {
        label->setFont(font);
    }
}

using Handler = void (Trainer::*)();

Handler Click_Handler(Name name) {
    switch (name) {
        case Name::cmdNext:
            return &Trainer::cmdNext_Click;
        case Name::cmdAuto:
            return &Trainer::cmdAuto_Click;
        case Name::cmdPause:
            return &Trainer::cmdPause_Click;
        case Name::cmdReset:
            return &Trainer::cmdReset_Click;
        case Name::cmdReset_Data:
            return &Trainer::cmdReset_Data_Click;
        case Name::Folder_Button:
            return &Trainer::Folder_Button_Click;
        case Name::Command1:
            return &Trainer::Command1_Click;
        case Name::Command2:
            return &Trainer::Command2_Click;
        case Name::Option1:
            return &Trainer::Option1_Click;
        case Name::Option2:
            return &Trainer::Option2_Click;
        default:
            return nullptr;
    }
}

QRect Pixels(const Twips_Rect& r) {
    return {Twips_To_Pixels(r.left), Twips_To_Pixels(r.top), Twips_To_Pixels(r.width),
            Twips_To_Pixels(r.height)};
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

// A label paints its back colour in the Window role and its text in the Text
// role; WindowText stays the system's text colour for its border.
void Paint_Label(QLabel* label, Colour back, Colour text) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Screen_Colour(back, palette));
    palette.setColor(QPalette::Text, Screen_Colour(text, palette));
    label->setPalette(palette);
}

QLabel* Make_Label(QWidget* parent, const QString& caption, const Font_Spec& font, bool border,
                   Align align) {
    auto* label = new Trainer_Label(border, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setText(caption);
    label->setAccessibleName(caption);
    label->setFont(Trainer_Font(font));
    label->setProperty(Table_Font, label->font());
    label->setAlignment(Alignment(align));
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::Text);
    label->setBackgroundRole(QPalette::Window);
    return label;
}

// Draws a row flush against one edge of its cell, without the style's
// text margin: a six-character row just fits the list beside its scroll bar.
// A row too long for the cell loses its far end to an ellipsis, so a number
// keeps its last digits (and its exponent) in sight.
class Row_Delegate : public QStyledItemDelegate {
public:
    Row_Delegate(Qt::Alignment align, QObject* parent)
        : QStyledItemDelegate(parent), align_(align) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = item.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const bool selected = (item.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const Qt::TextElideMode elide = align_ & Qt::AlignRight ? Qt::ElideLeft : Qt::ElideRight;
        const QRect cell = item.rect.adjusted(1, 0, -1, 0);
        painter->drawText(cell, static_cast<int>(align_ | Qt::AlignVCenter),
                          item.fontMetrics.elidedText(text, elide, cell.width()));
        painter->restore();
    }

private:
    Qt::Alignment align_;
};

// A list of rows as a one-column table whose column always fills the view:
// a change to one row repaints that row alone, where a list view lays out
// every row again.
class Row_View : public QTableView {
public:
    Row_View(QWidget* parent, QAbstractItemModel* model, const QFont& font, Qt::Alignment align)
        : QTableView(parent) {
        setFont(font);
        setModel(model);
        setItemDelegate(new Row_Delegate(align, this));
        horizontalHeader()->hide();
        QHeaderView* rows = verticalHeader();
        rows->hide();
        rows->setMinimumSectionSize(1);
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(QFontMetrics(font).height());
        setShowGrid(false);
        setWordWrap(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The viewport narrows when the vertical scroll bar appears.
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            setColumnWidth(0, viewport()->width());
        }
        return QTableView::viewportEvent(event);
    }
};

void Use_Selection(QAbstractItemView* view, QItemSelectionModel* selection) {
    QItemSelectionModel* own = view->selectionModel();
    view->setSelectionModel(selection);
    delete own;
}

}  // namespace

QColor Screen_Colour(Colour colour, const QPalette& palette) {
    switch (colour) {
        case Colour::White:
            return {255, 255, 255};
        case Colour::Green:
            return {0, 255, 0};
        case Colour::Grey:
            return {128, 128, 128};
        case Colour::Red:
            return {255, 0, 0};
        case Colour::Black:
            return {0, 0, 0};
        case Colour::Light_Blue:
            return {192, 192, 255};
        case Colour::Light_Red:
            return {255, 128, 128};
        case Colour::Button_Face:
            return palette.color(QPalette::Button);
        case Colour::Button_Text:
            return palette.color(QPalette::ButtonText);
        case Colour::Status_Back:
            return {255, 224, 192};
        case Colour::Light_Grey:
            return {192, 192, 192};
    }
    return {0, 0, 0};
}

Trainer_Window::Trainer_Window(Trainer& trainer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      trainer_(trainer) {
    const Program_Table& table = trainer_.State().Table();
    setWindowTitle(QString::fromUtf8(table.window_caption));
    setWindowIcon(Trainer_Icon());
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
    for (const Control_Row& row : table.controls) {
        Create_Control(row);
        shown_[static_cast<int>(row.name)] = {QString::fromUtf8(row.caption), row.back, row.text};
    }
    for (size_t k = 0; k < table.boxes.size(); ++k) {
        Create_Box(static_cast<int>(k), table.boxes[k]);
    }
    // Option buttons are placed in their frame.
    for (const Control_Row& row : table.controls) {
        if (row.kind == Kind::Option && Control(Name::Frame1) != nullptr) {
            QWidget* option = Control(row.name);
            option->setParent(Control(Name::Frame1));
            option->setGeometry(Pixels(row.rect));
        }
    }
    canvas_->lower();
    Set_Tab_Order();
    // A screen reader names the combo box by the label above it, and each
    // value field by its name label and value ("n = 10").
    if (auto* label = qobject_cast<QLabel*>(Control(Name::Label1)); label != nullptr) {
        label->setBuddy(combo_);
    }
    for (const Control_Row& row : table.controls) {
        const QByteArray name(row.object_name);
        if (row.kind != Kind::Label || !name.endsWith("_v")) {
            continue;
        }
        for (const Control_Row& label : table.controls) {
            if (name.chopped(2) == label.object_name) {
                auto* field = static_cast<QLabel*>(Control(row.name));
                field->setProperty(Spoken_Name, QString::fromUtf8(label.caption));
                field->setAccessibleName(QString::fromUtf8(label.caption) + field->text());
            }
        }
    }
    if (QWidget* list = Control(Name::List2)) {
        list->setAccessibleName(QStringLiteral("値の一覧"));
    }
    if (QWidget* frame = Control(Name::Frame1)) {
        frame->setAccessibleName(QStringLiteral("並べる順序"));
    }

    for (int k = 0; k < 3; ++k) {
        timers_[k].timer = new QTimer(this);
        timers_[k].timer->setObjectName(QStringLiteral("Timer%1").arg(k + 1));
    }
    connect(timers_[0].timer, &QTimer::timeout, this, [this] { Run(&Trainer::Timer1_Tick); });
    connect(timers_[1].timer, &QTimer::timeout, this, [this] { Run(&Trainer::Timer2_Tick); });
    connect(timers_[2].timer, &QTimer::timeout, this, [this] { Run(&Trainer::Timer3_Tick); });

    if (QWidget* status = Control(Name::Label4)) {
        status->resize(client.width(), status->height());
    }
    trainer_.Start_Up();
    Sync();
    for (const Name name : table.tab_order) {
        QWidget* widget = Control(name);
        if (widget != nullptr && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            break;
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

void Trainer_Window::Create_Control(const Control_Row& row) {
    const QString caption = QString::fromUtf8(row.caption);
    Trainer_State& s = trainer_.State();
    QWidget* widget = nullptr;
    switch (row.kind) {
        case Kind::Label: {
            QLabel* label = Make_Label(this, caption, row.font, row.border, row.align);
            Paint_Label(label, row.back, row.text);
            widget = label;
            break;
        }
        case Kind::Button: {
            auto* button = new Wrapping_Button(caption, this);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleName(caption);
            widget = button;
            break;
        }
        case Kind::Option: {
            auto* option = new QRadioButton(caption, this);
            option->setAutoExclusive(true);
            option->setFont(Trainer_Font(row.font));
            option->setAccessibleName(caption);
            widget = option;
            break;
        }
        case Kind::Frame: {
            auto* frame = new QGroupBox(caption, this);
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
                trainer_.State()[Name::Combo1].caption = text;
                shown_edit_text_ = text;
            });
            shown_edit_text_ = caption;
            widget = combo_;
            break;
        }
        case Kind::List: {
            Value_List& list = row.name == Name::List2 ? s.list2 : s.list1;
            auto* view = new Row_View(this, list.Model(), Trainer_Font(row.font), Qt::AlignRight);
            Use_Selection(view, list.Selection());
            if (row.name == Name::List2) {
                view->setSelectionMode(QAbstractItemView::MultiSelection);
            }
            widget = view;
            break;
        }
        case Kind::File_List: {
            file_model_ = new QStringListModel(this);
            widget = new Row_View(this, file_model_, Trainer_Font(row.font), Qt::AlignLeft);
            break;
        }
    }
    widget->setObjectName(QString::fromLatin1(row.object_name));
    widget->setGeometry(Pixels(row.rect));
    widget->setFocusPolicy(Qt::NoFocus);
    controls_[static_cast<int>(row.name)] = widget;
    Wire(row.name, widget);
}

void Trainer_Window::Create_Box(int k, const Box_Row& row) {
    const Program_Table& table = trainer_.State().Table();
    const QString caption = QString::fromUtf8(row.caption);
    QLabel* box = Make_Label(this, caption, Font_Spec{}, true, Align::Centre);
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
                Run(handler);
            }
        });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (const Handler handler = Click_Handler(name)) {
            connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
        }
    } else if (widget == combo_) {
        // Only a choice in the list (mouse or arrow keys) raises activated;
        // typing into the text part does not.
        connect(combo_, &QComboBox::activated, this, [this](int index) {
            trainer_.Combo1_Click(index);
            Sync();
        });
    }
}

void Trainer_Window::Set_Tab_Order() {
    QWidget* previous = nullptr;
    for (const Name name : trainer_.State().Table().tab_order) {
        QWidget* widget = Control(name);
        if (widget == nullptr) {
            continue;
        }
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

bool Trainer_Window::eventFilter(QObject* watched, QEvent* event) {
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

void Trainer_Window::Run(Handler handler) {
    (trainer_.*handler)();
    Sync();
}

void Trainer_Window::Sync() {
    syncing_ = true;
    const Trainer_State& s = trainer_.State();
    for (const Control_Row& row : s.Table().controls) {
        Sync_Control(row, s[row.name]);
    }
    for (size_t k = 0; k < boxes_.size() && k < s.boxes.size(); ++k) {
        Sync_Label(boxes_[k], s.boxes[k], shown_boxes_[k]);
    }
    canvas_->Set_Colours(s.lines);
    Sync_Combo();
    Sync_Timer(timers_[0], s.timer1);
    Sync_Timer(timers_[1], s.timer2);
    Sync_Timer(timers_[2], s.timer3);
    syncing_ = false;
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
        widget->setEnabled(element.enabled);
        shown.enabled = element.enabled;
    }
}

void Trainer_Window::Sync_Label(QLabel* label, const Element& element, Element& shown) {
    if (shown.caption != element.caption) {
        label->setText(element.caption);
        label->setAccessibleName(label->property(Spoken_Name).toString() + element.caption);
        Fit_Caption(label);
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

void Trainer_Window::Sync_Combo() {
    if (combo_ == nullptr) {
        return;
    }
    const Trainer_State& s = trainer_.State();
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
    // Text the user typed stays until the trainer writes a new one.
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

int Run_Trainer(int argc, char** argv, const Program_Table& table, Stepper& stepper) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Trainer_Icon());
    // Popups such as Combo1's list are windows of their own and take the
    // application's font, not the window's.
    QApplication::setFont(Default_Font());
    Trainer trainer(table, stepper,
                    Data_Folder(Locate_Data_Folder(QCoreApplication::applicationDirPath())));
    Trainer_Window window(trainer);
    window.show();
    return QApplication::exec();
}
