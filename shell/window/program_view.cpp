#include "program_view.h"

#include "display.h"
#include "fonts.h"
#include "palette.h"
#include "run_control.h"
#include "trainer_window.h"
#include "widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

const char* const Title = QT_TRANSLATE_NOOP("Trainer", "プログラム — %1");
const char* const Common_Test_Tab = QT_TRANSLATE_NOOP("Trainer", "共通テスト用プログラム表記");
const char* const Notation_Name = QT_TRANSLATE_NOOP("Trainer", "表記");
const char* const Text_Name = QT_TRANSLATE_NOOP("Trainer", "プログラム");
const char* const Lit_Line_Said = QT_TRANSLATE_NOOP("Trainer", "%1 行目：%2");

constexpr int View_Width = 560;

// A line as it is said: without block marks and indentation.
QString Spoken_Line(const QString& line) {
    QString text = line;
    text.remove(u'｜').remove(u'⎿');
    return text.trimmed();
}

// Whether two lists hold the same doubles bit for bit: a block compare, as
// fast as memory at 32,767 values on every step. Values equal but written
// differently (0 and -0) only cost a rewrite of the same text.
bool Same_Bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace

Program_View::Program_View(Trainer_Window& trainer, Run_Control& control,
                           const Listing_Table& listing)
    : trainer_(trainer),
      control_(control),
      listing_(listing),
      tabs_(new QTabBar(this)),
      view_(new Program_Text_View(this)),
      announcer_(new Announcer(this)) {
    setObjectName(QStringLiteral("Program_View"));
    setWindowFlag(Qt::Window);
    // Closing the trainer ends the program, this view open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    tabs_->setObjectName(QStringLiteral("Notation_Tabs"));
    tab_font_ = tabs_->font();
    tabs_->addTab(QString());
    tabs_->addTab(QStringLiteral("Python"));
    view_->setObjectName(QStringLiteral("Program_Text"));
    announcer_->setObjectName(QStringLiteral("Line_Announcer"));
    announcer_->setGeometry(0, 0, 1, 1);
    announcer_->lower();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(view_);
    setFocusProxy(view_);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        Show_Notation(index == 1 ? Notation::Python : Notation::Common_Test);
    });
    const auto key = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_1), [this] { Show_Notation(Notation::Common_Test); });
    key(QKeySequence(Qt::CTRL | Qt::Key_2), [this] { Show_Notation(Notation::Python); });
    key(QKeySequence::ZoomIn, [this] { view_->Set_Points(view_->Points() + 1); });
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { view_->Set_Points(view_->Points() + 1); });
    key(QKeySequence::ZoomOut, [this] { view_->Set_Points(view_->Points() - 1); });
    // The text view copies by itself when it has the focus; this is for the tabs.
    key(QKeySequence::Copy, [this] { view_->Copy(); });

    control_.Observers().Add(*this);
    observing_ = true;
    Run_Changed(control_);
    Place_Beside_Trainer();
    view_->setFocus();
}

Program_View::~Program_View() {
    Stop_Observing();
}

void Program_View::Stop_Observing() {
    if (observing_) {
        control_.Observers().Remove(*this);
        observing_ = false;
    }
}

void Program_View::Show_Notation(Notation notation) {
    if (notation == notation_ && written_) {
        return;
    }
    notation_ = notation;
    tabs_->setCurrentIndex(notation == Notation::Python ? 1 : 0);
    Write_Text(control_);
}

void Program_View::Write_Text(const Run_Control& control) {
    const Trainer_State& s = control.State();
    shown_descending_ = s.Descending();
    shown_language_ = control.Current_Language();
    shown_values_ = Program_Values(s);
    shown_list1_writes_ = s.list1.Writes();
    shown_combo_ = s.combo_index;
    text_ =
        Write_Program_Text(listing_, notation_, shown_descending_, shown_language_, shown_values_);
    written_ = true;
    view_->Set_Lines(text_.lines);
    view_->Light_Line(Lit_Line(text_, s), Screen_Colour(Colour::Green, palette()));
}

void Program_View::Say_Captions(Language language) {
    tabs_->setTabText(0, Translate(language, Phrase{Common_Test_Tab}));
    tabs_->setAccessibleName(Translate(language, Phrase{Notation_Name}));
    view_->setAccessibleName(Translate(language, Phrase{Text_Name}));
}

void Program_View::Run_Changed(const Run_Control& control) {
    const Trainer_State& s = control.State();
    const Language language = control.Current_Language();
    if (const QString trainer_title = trainer_.windowTitle();
        trainer_title != shown_trainer_title_ || language != shown_language_ || !written_) {
        setWindowTitle(Translate(language, Phrase{Title, {trainer_title}}));
        shown_trainer_title_ = trainer_title;
    }
    if (!written_ || language != shown_language_) {
        Say_Captions(language);
    }
    // List1's numbers are compared only after List1 was written, and then
    // without a copy: a step writes List2 alone.
    bool same_values = true;
    if (s.combo_index < 0) {
        same_values = shown_values_ == Program_Values(s);
    } else if (s.list1.Writes() != shown_list1_writes_ || s.combo_index != shown_combo_) {
        same_values = Same_Bits(shown_values_, s.list1.Numbers());
        shown_list1_writes_ = s.list1.Writes();
        shown_combo_ = s.combo_index;
    }
    if (!written_ || !same_values || s.Descending() != shown_descending_ ||
        language != shown_language_) {
        Write_Text(control);
    } else if (const int line = Lit_Line(text_, s); line != view_->Lit_Line()) {
        view_->Light_Line(line, Screen_Colour(Colour::Green, palette()));
    }
    const int line = view_->Lit_Line();
    if (s.run.step_count != shown_step_) {
        // Opening the view says nothing; each step after it says its line.
        if (shown_step_ >= 0 && line >= 0) {
            const QString said = Translate(
                language,
                Phrase{Lit_Line_Said, {QString::number(line + 1), Spoken_Line(text_.lines[line])}});
            // Showing the notification anew is what a screen reader hears;
            // without one listening, its name is enough.
            if (QAccessible::isActive()) {
                announcer_->Announce(said);
            } else {
                announcer_->setAccessibleName(said);
            }
        }
        shown_step_ = s.run.step_count;
    }
    Follow_Zoom(control.Current_Zoom().percent);
}

void Program_View::Follow_Zoom(int percent) {
    if (percent == shown_zoom_) {
        return;
    }
    // The text keeps the size the user chose with the view's own keys, as
    // it would be at 100 %.
    view_->Set_Points(view_->Points() * percent / shown_zoom_);
    tabs_->setFont(Zoomed_Font(tab_font_, percent));
    const QSize size = this->size() * percent / shown_zoom_;
    shown_zoom_ = percent;
    resize(size);
}

void Program_View::closeEvent(QCloseEvent* event) {
    // Closing is an input like any other; the opener then lets this view go.
    // While a long jump runs no input is taken, and the view stays.
    trainer_.Dispatch([](Run_Control& run) { run.Close_Program_View(); });
    if (control_.Program_View_Shown()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void Program_View::Place_Beside_Trainer() {
    resize(Twips_To_Pixels(View_Width * 15, shown_zoom_),
           std::max(trainer_.frameGeometry().height(), 200));
    QRect beside = trainer_.frameGeometry();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Learning_View") && widget->isVisible()) {
            beside = beside.united(widget->frameGeometry());
        }
    }
    const QScreen* screen = trainer_.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
    const int width = frameGeometry().width();
    QPoint place(beside.right() + 1, trainer_.frameGeometry().top());
    if (room.isValid() && place.x() + width - 1 > room.right()) {
        if (beside.left() - width >= room.left()) {
            place.setX(beside.left() - width);
        } else {
            place.setX(std::max(room.left(), room.right() - width + 1));
        }
    }
    move(place);
}

Program_View_Opener::Program_View_Opener(Trainer_Window& trainer, Run_Control& control,
                                         const Listing_Table& listing)
    : trainer_(trainer), control_(control), listing_(listing) {
    control_.Observers().Add(*this);
}

Program_View_Opener::~Program_View_Opener() {
    control_.Observers().Remove(*this);
}

void Program_View_Opener::Run_Changed(const Run_Control& control) {
    if (control.Program_View_Shown() && !view_) {
        view_ = std::make_unique<Program_View>(trainer_, control_, listing_);
        view_->show();
    } else if (!control.Program_View_Shown() && view_) {
        // The view may be the one closing now: it stops listening at once
        // (the run may be gone before it is) and goes when its events are
        // done.
        Program_View* view = view_.release();
        view->Stop_Observing();
        view->hide();
        view->deleteLater();
    }
}
