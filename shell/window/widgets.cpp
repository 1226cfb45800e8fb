#include "widgets.h"

#include "palette.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <utility>

bool Ascii_Advances::Surely_Fits(const QString& text, const QFont& font, int room) {
    if (font != font_) {
        font_ = font;
        advances_.fill(0);
    }
    int width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= advances_.size()) {
            return false;
        }
        int& advance = advances_[code];
        if (advance == 0) {
            // Kept one more than measured, so a character of no width is
            // measured once too.
            advance = QFontMetrics(font).horizontalAdvance(c) + 1;
        }
        width += advance - 1;
    }
    return width + 1 <= room;
}

Line_Canvas::Line_Canvas(std::span<const Line_Row> rows, QWidget* parent)
    : QWidget(parent), rows_(rows) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The canvas covers the client area and paints the window's background
    // beneath its lines, so the window itself never repaints under it.
    setAutoFillBackground(true);
    for (const Line_Row& row : rows) {
        colours_.push_back(row.colour);
    }
    Set_Zoom(100);
}

void Line_Canvas::Set_Zoom(int percent) {
    width_ = std::max(1, Twips_To_Pixels(Line_Width_Twips, percent));
    lines_.clear();
    corners_.clear();
    for (const Line_Row& row : rows_) {
        lines_.emplace_back(Twips_To_Pixels(row.x1, percent), Twips_To_Pixels(row.y1, percent),
                            Twips_To_Pixels(row.x2, percent), Twips_To_Pixels(row.y2, percent));
    }
    const auto straight = [](const QLine& line) { return line.dx() == 0 || line.dy() == 0; };
    for (size_t k = 0; k < lines_.size(); ++k) {
        for (size_t m = k + 1; m < lines_.size(); ++m) {
            const QLine& a = lines_[k];
            const QLine& b = lines_[m];
            if (!straight(a) || !straight(b) || (a.dx() == 0) == (b.dx() == 0)) {
                continue;
            }
            for (const QPoint end : {a.p1(), a.p2()}) {
                if (end == b.p1() || end == b.p2()) {
                    const int half = width_ / 2;
                    corners_.push_back({QRect(end - QPoint(half, half), QSize(width_, width_)), m});
                }
            }
        }
    }
    update();
}

QRect Line_Canvas::Line_Rect(int k) const {
    const QLine& line = lines_.at(static_cast<size_t>(k));
    const int half = width_ / 2 + 1;
    return QRect(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
}

void Line_Canvas::Set_Colours(const std::vector<Colour>& colours) {
    if (colours.size() != colours_.size()) {
        colours_ = colours;
        update();
        return;
    }
    for (size_t k = 0; k < colours.size() && k < lines_.size(); ++k) {
        if (colours[k] != colours_[k]) {
            colours_[k] = colours[k];
            update(Line_Rect(static_cast<int>(k)));
        }
    }
}

void Line_Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (size_t k = 0; k < lines_.size() && k < colours_.size(); ++k) {
        if (!Line_Rect(static_cast<int>(k)).intersects(dirty)) {
            continue;
        }
        painter.setPen(
            QPen(Screen_Colour(colours_[k], palette()), width_, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(lines_[k]);
    }
    for (const Corner& corner : corners_) {
        if (corner.line < colours_.size() && corner.square.intersects(dirty)) {
            painter.fillRect(corner.square, Screen_Colour(colours_[corner.line], palette()));
        }
    }
}

Trainer_Label::Trainer_Label(bool border, QWidget* parent) : QLabel(parent), border_(border) {
    if (border_) {
        setContentsMargins(1, 1, 1, 1);
    }
}

void Trainer_Label::Set_Border_Width(int pixels) {
    if (border_ && pixels != border_width_) {
        border_width_ = pixels;
        setContentsMargins(pixels, pixels, pixels, pixels);
        update();
    }
}

namespace {

// The role of each colour word in a label's palette. The button colours keep
// their own roles, so they stay the system's; no word takes a role a style
// draws with (Light, Dark, Mid, Shadow, ...), Window, Text or WindowText.
QPalette::ColorRole Role_Of(Colour colour) {
    switch (colour) {
        case Colour::White:
            return QPalette::Base;
        case Colour::Green:
            return QPalette::AlternateBase;
        case Colour::Grey:
            return QPalette::ToolTipBase;
        case Colour::Red:
            return QPalette::ToolTipText;
        case Colour::Black:
            return QPalette::BrightText;
        case Colour::Light_Blue:
            return QPalette::Link;
        case Colour::Light_Red:
            return QPalette::LinkVisited;
        case Colour::Button_Face:
            return QPalette::Button;
        case Colour::Button_Text:
            return QPalette::ButtonText;
        case Colour::Status_Back:
            return QPalette::Highlight;
        case Colour::Light_Grey:
            return QPalette::HighlightedText;
    }
    return QPalette::PlaceholderText;
}

constexpr Colour Colour_Words[] = {
    Colour::White,       Colour::Green,       Colour::Grey,       Colour::Red,
    Colour::Black,       Colour::Light_Blue,  Colour::Light_Red,  Colour::Button_Face,
    Colour::Button_Text, Colour::Status_Back, Colour::Light_Grey,
};

// `from` with every colour word in its role. A window's labels all start
// from the window's palette, so the palette made last is kept for the next.
const QPalette& Words_Palette(const QPalette& from) {
    static std::optional<QPalette> made_from;
    static QPalette words;
    if (!made_from || *made_from != from || made_from->resolveMask() != from.resolveMask()) {
        words = from;
        for (const Colour word : Colour_Words) {
            words.setColor(Role_Of(word), Screen_Colour(word, from));
        }
        made_from = from;
    }
    return words;
}

}  // namespace

void Trainer_Label::Set_Colours(Colour back, Colour text) {
    if (!words_in_palette_) {
        setPalette(Words_Palette(palette()));
        words_in_palette_ = true;
    }
    // Each role change is a palette change event and a repaint of its own.
    if (backgroundRole() != Role_Of(back)) {
        setBackgroundRole(Role_Of(back));
    }
    if (foregroundRole() != Role_Of(text)) {
        setForegroundRole(Role_Of(text));
    }
}

void Trainer_Label::paintEvent(QPaintEvent*) {
    // What QLabel paints for a plain-text caption without frame, margin or
    // indent, in the one painter that also draws the border: QLabel's own
    // painter, its frame drawing and style option would double the cost.
    QPainter painter(this);
    // Over its own opaque background the label's pixels depend on its look
    // alone, so a look painted before is drawn from its image, made with
    // the same painting on an image of the screen's own format. The first
    // paint, which the window's first frame waits for, is drawn directly:
    // images are kept from the second paint on, once a look can come back.
    const QPaintDevice* device =
        painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
    const QBrush& back = palette().brush(backgroundRole());
    const bool first_paint = !painted_before_;
    painted_before_ = true;
    if (!first_paint && autoFillBackground() && back.style() == Qt::SolidPattern &&
        back.isOpaque() && device != nullptr && device->devType() == QInternal::Image &&
        device->logicalDpiX() == logicalDpiX() && device->logicalDpiY() == logicalDpiY()) {
        const Look look{text(),
                        palette().cacheKey(),
                        palette().currentColorGroup(),
                        backgroundRole(),
                        foregroundRole(),
                        isEnabled(),
                        alignment(),
                        font(),
                        contentsRect(),
                        border_width_,
                        size(),
                        devicePixelRatio(),
                        static_cast<const QImage*>(device)->format()};
        painter.drawImage(0, 0, Painted(look));
    } else {
        Paint_Caption(painter);
        if (border_) {
            Paint_Border(painter);
        }
    }
    if (framed_) {
        Paint_Frame(painter);
    }
}

void Trainer_Label::Set_Framed(bool framed) {
    if (framed_ != framed) {
        framed_ = framed;
        update();
    }
}

void Trainer_Label::Paint_Frame(QPainter& painter) const {
    painter.save();
    QPen pen(palette().color(foregroundRole()));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
    painter.restore();
}

void Trainer_Label::Paint_Caption(QPainter& painter) const {
    const QString caption = text();
    const int flags =
        static_cast<int>(QStyle::visualAlignment(
            caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment())) |
        (caption.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), caption,
                          foregroundRole());
}

const QImage& Trainer_Label::Painted(const Look& look) {
    return painted_.Image(look, [this](QPainter& painter) {
        painter.fillRect(rect(), palette().brush(backgroundRole()));
        painter.setFont(font());
        painter.setLayoutDirection(layoutDirection());
        Paint_Caption(painter);
        if (border_) {
            Paint_Border(painter);
        }
    });
}

void Trainer_Label::Paint_Border(QPainter& painter) const {
    // Four filled edges stay whole pixels wide at any device pixel ratio.
    const QColor colour = palette().color(QPalette::WindowText);
    const int w = width();
    const int h = height();
    const int b = border_width_;
    painter.fillRect(0, 0, w, b, colour);
    painter.fillRect(0, h - b, w, b, colour);
    painter.fillRect(0, 0, b, h, colour);
    painter.fillRect(w - b, 0, b, h, colour);
}

namespace {

// A caption too wide for its control shrinks in steps of a quarter point,
// down to 4 points at the least.
constexpr double Smallest_Points = 4.0;
constexpr double Shrink_Step = 0.25;

bool Is_Option(const QAbstractButton* button) {
    return qobject_cast<const QRadioButton*>(button) != nullptr;
}

}  // namespace

QRect Caption_Rect(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement element =
        Is_Option(button) ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

int Caption_Flags(const QAbstractButton* button) {
    return Is_Option(button) ? int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine)
                             : int(Qt::AlignCenter | Qt::TextWordWrap);
}

void Fit_Button_Caption(QAbstractButton* button, const QFont& table_font) {
    const QRect room = Caption_Rect(button);
    const int flags = Caption_Flags(button);
    QFont font = table_font;
    // An option's single line must fit across; a push button's wrapped
    // lines must fit across and down.
    const bool option = Is_Option(button);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(button->text());
        if (option) {
            return width <= room.width();
        }
        // A caption that fits across on one line, with room for its line's
        // leading, needs no wrapped layout to know it fits.
        if (width <= room.width() &&
            metrics.height() + std::max(0, metrics.leading()) <= room.height()) {
            return true;
        }
        const QRect needed = metrics.boundingRect(room, flags, button->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    while (!room.isEmpty() && !fits() && font.pointSizeF() > Smallest_Points) {
        font.setPointSizeF(std::max(Smallest_Points, font.pointSizeF() - Shrink_Step));
    }
    if (button->font() != font) {
        button->setFont(font);
    }
}

void Fit_Caption(Trainer_Label* label) {
    const QString caption = label->text();
    const int room = label->contentsRect().width() - 2;
    if (label->Surely_Fits(caption, room)) {
        if (label->font() != label->Table_Font()) {
            label->setFont(label->Table_Font());
        }
        return;
    }
    const QFont font = Font_To_Fit(label->Table_Font(), caption, room);
    if (label->font() != font) {
        label->setFont(font);
    }
}

QFont Font_To_Fit(const QFont& font, const QString& text, int room) {
    QFont fitted = font;
    const int width = QFontMetrics(fitted).horizontalAdvance(text);
    if (room > 0 && width > room) {
        fitted.setPointSizeF(std::max(Smallest_Points, fitted.pointSizeF() * room / width));
        // Sizes round to whole pixels, so the proportional size can still
        // be a pixel too wide.
        while (fitted.pointSizeF() > Smallest_Points &&
               QFontMetrics(fitted).horizontalAdvance(text) > room) {
            fitted.setPointSizeF(std::max(Smallest_Points, fitted.pointSizeF() - Shrink_Step));
        }
    }
    return fitted;
}

void Wrapping_Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    const QRect text_rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    style()->drawItemText(&painter, text_rect, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}

void Wrapping_Button::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool Option_Button::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void Option_Frame::paintEvent(QPaintEvent*) {
    QStyleOptionGroupBox group;
    initStyleOption(&group);
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(group);
    frame.features = group.features;
    frame.lineWidth = group.lineWidth;
    frame.midLineWidth = group.midLineWidth;
    // A style draws the outline some way below the top it is given, as if
    // for a title; find how far once and give it a top that much higher.
    if (!outline_offset_) {
        QImage probe(size(), QImage::Format_ARGB32_Premultiplied);
        probe.fill(Qt::transparent);
        QPainter painter(&probe);
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        painter.end();
        outline_offset_ = 0;
        for (int y = 0; y < probe.height() && *outline_offset_ == 0; ++y) {
            for (int x = 0; x < probe.width(); ++x) {
                if (qAlpha(probe.pixel(x, y)) != 0) {
                    outline_offset_ = y;
                    break;
                }
            }
        }
    }
    frame.rect.setTop(-*outline_offset_);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}

void Option_Frame::resizeEvent(QResizeEvent* event) {
    outline_offset_.reset();
    QGroupBox::resizeEvent(event);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Announcer::Announce(const QString& text) {
    text_ = text;
    hide();
    setAccessibleName(text);
    show();
}

Key_Watch::Key_Watch(QObject* parent, std::function<void()> first)
    : QObject(parent), first_(std::move(first)) {
    QCoreApplication::instance()->installEventFilter(this);
}

Key_Watch::~Key_Watch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Key_Watch::eventFilter(QObject*, QEvent* event) {
    // A key is offered to the focus widget as a shortcut override before
    // the shortcuts are searched.
    if (event->type() == QEvent::ShortcutOverride && first_) {
        const auto first = std::exchange(first_, {});
        first();
    }
    return false;
}
