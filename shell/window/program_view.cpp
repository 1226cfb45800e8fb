#include "program_view.h"

#include "display.h"
#include "fonts.h"
#include "palette.h"
#include "run_control.h"
#include "trainer_window.h"
#include "widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <QtMath>

#include <algorithm>
#include <cstring>

namespace {

const char* const Title = QT_TRANSLATE_NOOP("Trainer", "プログラム — %1");
const char* const Common_Test_Tab = QT_TRANSLATE_NOOP("Trainer", "共通テスト用プログラム表記");
const char* const Notation_Name = QT_TRANSLATE_NOOP("Trainer", "表記");
const char* const Text_Name = QT_TRANSLATE_NOOP("Trainer", "プログラム");
const char* const Lit_Line_Said = QT_TRANSLATE_NOOP("Trainer", "%1 行目：%2");

constexpr double Default_Points = 11.0;
constexpr double Smallest_Points = 6.0;
constexpr double Largest_Points = 40.0;
constexpr int Margin_Gap = 6;  // pixels between the numbers and the text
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

// The left margin of a Program_Text_View: each line's number, 1 first.
class Line_Number_Margin : public QWidget {
public:
    explicit Line_Number_Margin(Program_Text_View* view) : QWidget(view), view_(view) {
        setObjectName(QStringLiteral("Line_Numbers"));
    }

protected:
    void paintEvent(QPaintEvent* event) override { view_->Paint_Margin(event); }

private:
    Program_Text_View* view_;
};

Program_Text_View::Program_Text_View(QWidget* parent)
    : QPlainTextEdit(parent), margin_(new Line_Number_Margin(this)) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(Trainer_Font({Face::Fixed, Default_Points}));
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(Margin_Width(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            margin_->scroll(0, dy);
        } else {
            margin_->update(0, rect.y(), margin_->width(), rect.height());
        }
    });
    setViewportMargins(Margin_Width(), 0, 0, 0);
}

int Program_Text_View::Margin_Width() const {
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    return fontMetrics().horizontalAdvance(QString(digits, u'9')) + 2 * Margin_Gap;
}

void Program_Text_View::Paint_Margin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().color(QPalette::Button));
    QTextBlock block = firstVisibleBlock();
    auto top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int width = margin_->width() - Margin_Gap;
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top() && width > 0 && height > 0) {
            painter.drawImage(0, top, Number_Image(block.blockNumber(), width, height));
        }
        block = block.next();
        top += height;
    }
}

const QImage& Program_Text_View::Number_Image(int line, int width, int height) {
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2 %3 %4").arg(line).arg(width).arg(height).arg(ratio);
    if (const QImage* image = number_images_.object(key)) {
        return *image;
    }
    auto* image = new QImage(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(ratio);
    image->fill(palette().color(QPalette::Button));
    QPainter painter(image);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(0, 0, width, height, Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line + 1));
    painter.end();
    number_images_.insert(key, image);
    return *number_images_.object(key);
}

const QImage& Program_Text_View::Line_Image(const QTextBlock& block, int width) {
    const bool lit = block.blockNumber() == lit_line_;
    const QRectF place = blockBoundingRect(block);
    const int height = qCeil(place.height());
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2 %3 %4 %5|")
                            .arg(ratio)
                            .arg(width)
                            .arg(height)
                            .arg(lit ? lit_colour_.name(QColor::HexArgb) : QString())
                            .arg(block.blockNumber()) +
                        block.text();
    if (const QImage* image = line_images_.object(key)) {
        return *image;
    }
    auto* image = new QImage(QSize(width, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(ratio);
    image->fill(palette().color(QPalette::Base));
    QPainter painter(image);
    if (lit) {
        painter.fillRect(QRect(0, 0, width, height), lit_colour_);
    }
    painter.setPen(palette().color(QPalette::Text));
    block.layout()->draw(&painter, place.topLeft() - QPointF(0, place.top()));
    painter.end();
    line_images_.insert(key, image);
    return *line_images_.object(key);
}

void Program_Text_View::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        line_images_.clear();
        number_images_.clear();
    }
    QPlainTextEdit::changeEvent(event);
}

void Program_Text_View::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), Margin_Width(), area.height());
}

void Program_Text_View::Copy() {
    // Nothing selected: the whole program, as a worksheet wants it.
    if (textCursor().hasSelection()) {
        copy();
    } else {
        QGuiApplication::clipboard()->setText(toPlainText() + u'\n');
    }
}

void Program_Text_View::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Program_Text_View::Set_Points(double points) {
    QFont text_font = font();
    text_font.setPointSizeF(std::clamp(points, Smallest_Points, Largest_Points));
    setFont(text_font);
    setViewportMargins(Margin_Width(), 0, 0, 0);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), Margin_Width(), area.height());
    Light_Line(lit_line_, lit_colour_);
}

QRect Program_Text_View::Line_Rect(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    if (line < 0 || !block.isValid()) {
        return {};
    }
    const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
    return QRect(0, qFloor(place.top()), viewport()->width(), qCeil(place.height()));
}

void Program_Text_View::paintEvent(QPaintEvent* event) {
    if (textCursor().hasSelection()) {
        // A selection is drawn by the text edit itself, over the lit band.
        if (const QRect band = Line_Rect(lit_line_).intersected(event->rect()); !band.isEmpty()) {
            QPainter painter(viewport());
            painter.fillRect(band, lit_colour_);
        }
        QPlainTextEdit::paintEvent(event);
        return;
    }
    // Otherwise each line in the region is its kept image; the viewport's
    // own background shows below the last line.
    QPainter painter(viewport());
    const QRect region = event->rect();
    const QPointF offset = contentOffset();
    // Lines reach from the document's left edge to the viewport's right.
    const int left = qFloor(offset.x());
    const int width = viewport()->width() - left;
    QTextBlock block = firstVisibleBlock();
    while (block.isValid()) {
        const QRectF place = blockBoundingGeometry(block).translated(offset);
        if (place.top() > region.bottom()) {
            break;
        }
        if (block.isVisible() && place.bottom() >= region.top() && width > 0) {
            painter.drawImage(QPoint(left, qFloor(place.top())), Line_Image(block, width));
        }
        block = block.next();
    }
}

void Program_Text_View::Light_Line(int line, const QColor& colour) {
    // Only the two lines repaint, the margin not at all: a step costs the
    // paint of two lines of text.
    viewport()->update(Line_Rect(lit_line_));
    lit_line_ = document()->findBlockByNumber(line).isValid() ? line : -1;
    lit_colour_ = colour;
    if (lit_line_ < 0) {
        return;
    }
    // Without wrapping, the scroll bar counts lines. A line out of view
    // comes to the middle, so the lines around it show too.
    QScrollBar* bar = verticalScrollBar();
    const int shown = std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
    if (line < bar->value() || line >= bar->value() + shown) {
        bar->setValue(line - shown / 2);
    }
    viewport()->update(Line_Rect(lit_line_));
}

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
    shown_combo_ = s.combo_index;
    text_ =
        Write_Program_Text(listing_, notation_, shown_descending_, shown_language_, shown_values_);
    written_ = true;
    view_->setPlainText(text_.lines.join(u'\n'));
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
    const QString title = Translate(language, Phrase{Title, {trainer_.windowTitle()}});
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
    if (!written_ || language != shown_language_) {
        Say_Captions(language);
    }
    // The values compare without a copy: List1's numbers are read once per set.
    const bool same_values = s.combo_index < 0 ? shown_values_ == Program_Values(s)
                                               : Same_Bits(shown_values_, s.list1.Numbers());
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
