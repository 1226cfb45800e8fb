#include "word_text.h"

#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// QChar::isSpace asks Unicode's tables about every character past ASCII,
// and most of the Japanese texts' are; none past U+3000 is a space.
bool Is_Space(QChar c) {
    return c.unicode() <= 0x3000 && c.isSpace();
}

// The device-independent bounds of an image's pixels that are not
// `blank` (its ground), widened to whole pixels.
QRect Ink_Of(const QImage& image, QRgb blank) {
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != blank) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    const qreal ratio = image.devicePixelRatio();
    return QRect(QPoint(qFloor(left / ratio), qFloor(top / ratio)),
                 QPoint(qCeil((right + 1) / ratio) - 1, qCeil((bottom + 1) / ratio) - 1));
}

}  // namespace

void Word_Images::Set_Look(const QFont& font, const QColor& colour, const QColor& ground,
                           qreal ratio) {
    if (ratio == ratio_ && colour == colour_ && ground == ground_ && font == font_) {
        return;
    }
    font_ = font;
    colour_ = colour;
    ground_ = ground;
    ratio_ = ratio;
    const QFontMetricsF metrics(font_);
    line_height_ = qCeil(metrics.height());
    ascent_ = metrics.ascent();
    Forget_Words();
    spaces_.clear();
}

void Word_Images::Forget_Words() {
    entries_.clear();
    texts_.clear();
    slots_.assign(2 * Most_Kept, 0);
    ++generation_;
}

void Word_Images::Grow_Slots() {
    std::vector<std::uint64_t> slots(std::max(2 * Most_Kept, 2 * slots_.size()), 0);
    const size_t mask = slots.size() - 1;
    for (size_t k = 0; k < entries_.size(); ++k) {
        const Entry& entry = entries_[k];
        const size_t hash = qHash(QStringView(texts_).sliced(entry.from, entry.length));
        size_t at = hash & mask;
        while (slots[at] != 0) {
            at = (at + 1) & mask;
        }
        slots[at] = (static_cast<std::uint64_t>(hash >> 32) << 32) | (k + 1);
    }
    slots_ = std::move(slots);
}

const Word_Images::Word& Word_Images::Image(QStringView word) {
    // Half full at most, so that a probe ends soon at an empty slot.
    if (slots_.size() < 2 * (entries_.size() + 1)) {
        Grow_Slots();
    }
    const size_t hash = qHash(word);
    const auto high = static_cast<std::uint64_t>(hash >> 32) << 32;
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    for (; slots_[at] != 0; at = (at + 1) & mask) {
        const std::uint64_t slot = slots_[at];
        if ((slot & ~std::uint64_t{0xffffffff}) != high) {
            continue;
        }
        Entry& entry = entries_[static_cast<size_t>(slot & 0xffffffff) - 1];
        if (QStringView(texts_).sliced(entry.from, entry.length) == word) {
            return entry.word;
        }
    }
    QTextLayout layout(word.toString(), font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    Word made;
    made.advance = line.naturalTextWidth();
    const QSize size(qCeil(made.advance) + 2 * Pad, line_height_ + 2 * Pad);
    const bool opaque = ground_.alpha() == 255;
    made.image =
        QImage(size * ratio_, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    made.image.setDevicePixelRatio(ratio_);
    made.size = made.image.deviceIndependentSize().toSize();
    made.image.fill(opaque ? ground_ : QColor(Qt::transparent));
    {
        QPainter painter(&made.image);
        painter.setPen(colour_);
        // Every word on the font's baseline, whatever face its glyphs took.
        layout.draw(&painter, QPointF(Pad, Pad + ascent_ - line.ascent()));
    }
    // Only the ink is kept and drawn: wherever a text is drawn its ground
    // is filled first, so the blank rows and columns need no copying. A
    // pixel ratio that is not whole keeps the whole image, a part of which
    // would not begin on a whole device-independent pixel.
    made.ink = Ink_Of(made.image, opaque ? ground_.rgb() : QRgb{0});
    if (ratio_ == std::floor(ratio_)) {
        const auto whole = static_cast<int>(ratio_);
        made.image =
            made.ink.isEmpty()
                ? QImage()
                : made.image.copy(QRect(made.ink.topLeft() * whole, made.ink.size() * whole));
        made.image.setDevicePixelRatio(ratio_);
        made.drawn_at = made.ink.topLeft();
    }
    slots_[at] = high | (entries_.size() + 1);
    entries_.push_back({texts_.size(), word.size(), std::move(made)});
    texts_ += word;
    return entries_.back().word;
}

qreal Word_Images::Space_Advance(QChar space) {
    for (const auto& [kept, advance] : spaces_) {
        if (kept == space) {
            return advance;
        }
    }
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(space);
    spaces_.emplace_back(space, advance);
    return advance;
}

Word_Images::Laid_Out Word_Images::Lay_Out(const QString& text, qreal width, qreal until) {
    return Lay_Out_After({}, {}, text, width, until);
}

Word_Images::Laid_Out Word_Images::Lay_Out_After(const Laid_Out& before, QStringView before_text,
                                                 const QString& text, qreal width, qreal until) {
    // Only here, before any word of this text is found, are the images
    // dropped for being too many.
    if (entries_.size() >= Most_Kept) {
        Forget_Words();
    }
    Laid_Out out;
    out.generation = generation_;
    out.asked_width = width;
    out.asked_until = until;
    // Room for a sentence's words; a longer text grows it.
    out.words.reserve(16);
    qreal x = 0.0;
    int line = 0;
    bool line_empty = true;
    const qsizetype n = text.size();
    qsizetype k = 0;
    if (!before.words.empty() && Holds(before) && before.asked_width == width &&
        before.asked_until == until) {
        qsizetype same = 0;
        const qsizetype shorter = std::min(n, before_text.size());
        while (same < shorter && text[same] == before_text[same]) {
            ++same;
        }
        // A word and what follows it alike in both texts lies where it lay.
        for (const Placed& placed : before.words) {
            if (placed.end >= same) {
                break;
            }
            out.words.push_back(placed);
            x = placed.at.x() + placed.kept->advance;
            line = line_height_ > 0 ? qRound(placed.at.y() / line_height_) : 0;
            out.width = std::max(out.width, x);
            line_empty = false;
            k = placed.end;
        }
    }
    while (k < n && out.width <= until) {
        const QChar c = text[k];
        if (c == u'\n') {
            ++line;
            x = 0.0;
            line_empty = true;
            ++k;
            continue;
        }
        if (Is_Space(c)) {
            x += line_empty ? 0.0 : Space_Advance(c);
            ++k;
            continue;
        }
        qsizetype end = k + 1;
        while (end < n && !Is_Space(text[end])) {
            ++end;
        }
        const Word& word = Image(QStringView(text).sliced(k, end - k));
        if (width >= 0 && !line_empty && x + word.advance > width) {
            ++line;
            x = 0.0;
        }
        out.words.push_back(
            {QPointF(x, static_cast<qreal>(line) * line_height_), &word, word.size, end});
        x += word.advance;
        out.width = std::max(out.width, x);
        line_empty = false;
        k = end;
    }
    out.lines = out.words.empty() ? 0 : line + 1;
    return out;
}

QRect Word_Images::Placed::Image_Rect(QPointF origin) const {
    const QPointF top_left = origin + at;
    return {QPoint(qRound(top_left.x()) - Pad, qRound(top_left.y()) - Pad), size};
}

Word_Images::Line Word_Images::Lay_Out_Line(const QRect& rect, Qt::Alignment alignment,
                                            Qt::TextElideMode elide, const QString& text,
                                            const Line* before, QStringView before_text) {
    // Elided, the words past the first that ends beyond the rectangle are
    // not drawn: they are not laid out either.
    const qreal until = elide != Qt::ElideNone && !text.contains(u'\n')
                            ? rect.width()
                            : std::numeric_limits<qreal>::infinity();
    Laid_Out out = Lay_Out_After(before != nullptr ? before->laid_out : Laid_Out{}, before_text,
                                 text, -1, until);
    if (elide != Qt::ElideNone && out.width > rect.width()) {
        // Whole words while they leave room for "…" after a space.
        const Word& dots = Image(u"…");
        const qreal space = Space_Advance(u' ');
        while (!out.words.empty() &&
               out.words.back().at.x() + out.words.back().Image().advance + space + dots.advance >
                   rect.width()) {
            out.words.pop_back();
        }
        const qreal x = out.words.empty()
                            ? 0.0
                            : out.words.back().at.x() + out.words.back().Image().advance + space;
        out.words.push_back({QPointF(x, 0.0), &dots, dots.size});
        out.width = x + dots.advance;
    }
    qreal left = rect.left();
    if (alignment & Qt::AlignHCenter) {
        left += (rect.width() - out.width) / 2.0;
    } else if (alignment & Qt::AlignRight) {
        left += rect.width() - out.width;
    }
    int top = rect.top();
    if (alignment & Qt::AlignBottom) {
        top = rect.bottom() + 1 - line_height_;
    } else if (!(alignment & Qt::AlignTop)) {
        top += (rect.height() - line_height_) / 2;
    }
    return {std::move(out), QPointF(left, top)};
}

Word_Label::Word_Label(int least_lines, QWidget* parent)
    : QWidget(parent), least_lines_(least_lines) {
    Install_Word_Label_Accessibility();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // It paints its own ground: what changed is painted, nothing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Follow_Look();
}

void Word_Label::Follow_Look() {
    const QPalette& colours = palette();
    ground_ = colours.color(backgroundRole());
    words_.Set_Look(font(), colours.color(foregroundRole()), ground_, devicePixelRatioF());
}

void Word_Label::Follow_Look_Again() {
    Follow_Look();
    if (!words_.Holds(main_.laid_out) || (has_under_ && !words_.Holds(under_.laid_out))) {
        Lay_Out_Parts();
        update();
    }
}

void Word_Label::Follow_Ratio() {
    if (devicePixelRatioF() != words_.Ratio()) {
        Follow_Look();
    }
}

void Word_Label::Lay_Out_Parts() {
    main_.laid_out = words_.Lay_Out(main_.text, width());
    if (has_under_) {
        under_.laid_out = words_.Lay_Out(under_.text, width());
    }
}

int Word_Label::Under_Height(int lines) const {
    return has_under_ ? gap_ + std::max(1, lines) * words_.Line_Height() : 0;
}

QPointF Word_Label::Origin(const Part& part) const {
    const int above = height() - Under_Height(under_.laid_out.lines);
    if (&part == &under_) {
        return {0.0, static_cast<qreal>(above + gap_)};
    }
    const int lines = std::max(1, main_.laid_out.lines);
    return {0.0, static_cast<qreal>((above - lines * words_.Line_Height()) / 2)};
}

int Word_Label::Height_For_Lines(int lines, int under_lines) const {
    return std::max(least_lines_, lines) * words_.Line_Height() + Under_Height(under_lines);
}

void Word_Label::Show_Under(int gap) {
    has_under_ = true;
    gap_ = gap;
    Lay_Out_Parts();
    updateGeometry();
    update();
}

void Word_Label::Set_Text(const QString& text) {
    if (text == main_.text) {
        return;
    }
    Show_Part(main_, text);
    // A screen reader reads the text as the description; told of it only
    // while one listens.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void Word_Label::Set_Under(const QString& text) {
    if (!has_under_ || text == under_.text) {
        return;
    }
    Show_Part(under_, text);
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(this);
            label != nullptr && label->childCount() > 0) {
            QAccessibleEvent changed(label->child(0), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

void Word_Label::Show_Part(Part& part, const QString& text) {
    if (text == part.text) {
        return;
    }
    const QString before = std::exchange(part.text, text);
    // Words laid out in images of a pixel ratio the label left are laid out
    // again when it paints, all of it painted anew on its new screen.
    const QPointF old_origin = Origin(part);
    const Word_Images::Laid_Out old = std::exchange(
        part.laid_out, words_.Lay_Out_After(part.laid_out, before, part.text, width()));
    // Within the lines it has room for, the label keeps its size and the
    // window its layout.
    const int least = &part == &main_ ? least_lines_ : 1;
    if (std::max(least, old.lines) != std::max(least, part.laid_out.lines)) {
        updateGeometry();
    }
    // Only the words that changed or moved are painted again, when the old
    // words are still kept to compare with.
    const QPointF origin = Origin(part);
    // The look changed, or the under text's lines moved the text above.
    if (old.generation != part.laid_out.generation ||
        (&part == &under_ && old.lines != part.laid_out.lines)) {
        update();
        return;
    }
    // Of those, only where their ink goes: the rest is ground before and
    // after.
    QRect changed;
    const size_t words = std::max(old.words.size(), part.laid_out.words.size());
    for (size_t k = 0; k < words; ++k) {
        const Word_Images::Placed* before = k < old.words.size() ? &old.words[k] : nullptr;
        const Word_Images::Placed* now =
            k < part.laid_out.words.size() ? &part.laid_out.words[k] : nullptr;
        if (before != nullptr && now != nullptr && before->kept == now->kept &&
            before->at == now->at && old_origin == origin) {
            continue;
        }
        if (before != nullptr) {
            changed |= before->Ink_Rect(old_origin);
        }
        if (now != nullptr) {
            changed |= now->Ink_Rect(origin);
        }
    }
    update(changed);
}

QSize Word_Label::sizeHint() const {
    const int width = qCeil(std::max(words_.Lay_Out(main_.text, -1).width,
                                     has_under_ ? words_.Lay_Out(under_.text, -1).width : 0.0));
    return {width, Height_For_Lines(1, 1)};
}

QSize Word_Label::minimumSizeHint() const {
    return {0, Height_For_Lines(1, 1)};
}

int Word_Label::heightForWidth(int width) const {
    return Height_For_Lines(words_.Lay_Out(main_.text, width).lines,
                            has_under_ ? words_.Lay_Out(under_.text, width).lines : 0);
}

void Word_Label::paintEvent(QPaintEvent* event) {
    Follow_Ratio();
    if (!words_.Holds(main_.laid_out) || (has_under_ && !words_.Holds(under_.laid_out))) {
        Lay_Out_Parts();
    }
    QPainter painter(this);
    // Each rectangle of the region apart, under a clip of that rectangle:
    // images drawn through a clip of several rectangles go pixel run by
    // pixel run, many times slower than copied whole.
    const QRegion& region = event->region();
    for (const QRect& rect : region) {
        if (region.rectCount() > 1) {
            painter.setClipRect(rect);
        }
        painter.fillRect(rect, ground_);
        for (const Part* part : {&main_, &under_}) {
            const QPointF origin = Origin(*part);
            // The two texts lie one above the other: a rectangle of one
            // needs no look at the other's words.
            const int lines = std::max(1, part->laid_out.lines);
            if (rect.bottom() < origin.y() - Word_Images::Pad ||
                rect.top() > origin.y() + lines * words_.Line_Height() + Word_Images::Pad) {
                continue;
            }
            for (const Word_Images::Placed& placed : part->laid_out.words) {
                const QRect place = placed.Image_Rect(origin);
                if (rect.intersects(place)) {
                    painter.drawImage(place.topLeft() + placed.Image().drawn_at,
                                      placed.Image().image);
                }
            }
        }
    }
}

void Word_Label::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Lay_Out_Parts();
}

void Word_Label::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        Follow_Look();
        Lay_Out_Parts();
        updateGeometry();
        update();
    } else if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange) {
        Follow_Look_Again();
    }
}

bool Word_Label::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // A window's colours may differ while it is not the active one.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        Follow_Look_Again();
    }
    return done;
}

void Word_Label::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Follow_Look_Again();
}

namespace {

// The text under a label's text, as a static text inside the label.
class Under_Text : public Widget_Part_Accessible {
public:
    explicit Under_Text(Word_Label* label) : Widget_Part_Accessible(label), label_(label) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return label_->Under_Name().isEmpty() ? label_->Under() : label_->Under_Name();
        }
        return t == QAccessible::Description ? label_->Under() : QString();
    }
    QRect rect() const override { return Owner_Rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }

private:
    Word_Label* label_;
};

class Word_Label_Accessible : public QAccessibleWidget {
public:
    explicit Word_Label_Accessible(Word_Label* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    ~Word_Label_Accessible() override {
        if (under_ != 0) {
            QAccessible::deleteAccessibleInterface(under_);
        }
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return Label()->accessibleName().isEmpty() ? Label()->Text()
                                                       : Label()->accessibleName();
        }
        if (t == QAccessible::Description && Label()->accessibleDescription().isEmpty()) {
            return Label()->Text();
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Label()->Shows_Under() ? 1 : 0; }
    QAccessibleInterface* child(int k) const override {
        if (k != 0 || childCount() == 0) {
            return nullptr;
        }
        if (under_ == 0) {
            under_ = QAccessible::registerAccessibleInterface(
                new Under_Text(const_cast<Word_Label*>(Label())));
        }
        return QAccessible::accessibleInterface(under_);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return under_ != 0 && QAccessible::accessibleInterface(under_) == child ? 0 : -1;
    }

private:
    const Word_Label* Label() const { return static_cast<const Word_Label*>(widget()); }
    mutable QAccessible::Id under_ = 0;
};

QAccessibleInterface* Word_Label_Factory(const QString& class_name, QObject* object) {
    // Word_Label has no meta-object of its own: Qt asks for it as a QWidget.
    if (class_name == u"QWidget" && object != nullptr && object->isWidgetType()) {
        if (auto* label = dynamic_cast<Word_Label*>(object)) {
            return new Word_Label_Accessible(label);
        }
    }
    return nullptr;
}

}  // namespace

void Install_Word_Label_Accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Word_Label_Factory);
        return true;
    }();
    (void)installed;
}
