#include "widgets.h"

#include "palette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

Line_Canvas::Line_Canvas(std::span<const Line_Row> rows, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const Line_Row& row : rows) {
        lines_.emplace_back(Twips_To_Pixels(row.x1), Twips_To_Pixels(row.y1),
                            Twips_To_Pixels(row.x2), Twips_To_Pixels(row.y2));
        colours_.push_back(row.colour);
    }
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
            const QLine& line = lines_[k];
            update(QRect(line.p1(), line.p2())
                       .normalized()
                       .adjusted(-Line_Width, -Line_Width, Line_Width, Line_Width));
        }
    }
}

void Line_Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (size_t k = 0; k < lines_.size() && k < colours_.size(); ++k) {
        painter.setPen(
            QPen(Screen_Colour(colours_[k], palette()), Line_Width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(lines_[k]);
    }
}

Trainer_Label::Trainer_Label(bool border, QWidget* parent) : QLabel(parent), border_(border) {
    if (border_) {
        setContentsMargins(1, 1, 1, 1);
    }
}

void Trainer_Label::paintEvent(QPaintEvent* event) {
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
