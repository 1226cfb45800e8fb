#include "icon.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace {

// The sixteen-colour palette's greys.
const QColor White(255, 255, 255);
const QColor Face_Grey(192, 192, 192);
const QColor Shadow(128, 128, 128);
const QColor Black(0, 0, 0);

}  // namespace

QPixmap Trainer_Icon_Image(Icon_Mark mark, int size) {
    return QPixmap::fromImage(Trainer_Icon_Picture(mark, size));
}

QImage Trainer_Icon_Picture(Icon_Mark mark, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Face_Grey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int last = size - 1;
    const int edge = std::max(1, size / 16);

    // Raised square: light top and left, dark bottom and right, black outside.
    for (int k = 0; k < edge; ++k) {
        p.setPen(White);
        p.drawLine(k, k, last - 1 - k, k);
        p.drawLine(k, k, k, last - 1 - k);
        p.setPen(k < std::max(1, edge / 2) ? Black : Shadow);
        p.drawLine(k, last - k, last - k, last - k);
        p.drawLine(last - k, k, last - k, last - k);
    }
    if (edge == 1) {
        p.setPen(Shadow);
        p.drawLine(1, last - 1, last - 1, last - 1);
        p.drawLine(last - 1, 1, last - 1, last - 1);
    }

    // Engraved triangle. Moved right and down, the triangle uncovers its
    // upper-left edges, which lie in shadow; moved left, it uncovers its
    // right-hand edges, which catch the light.
    const qreal unit = size / 16.0;
    QPolygonF corners = mark == Icon_Mark::Triangle_Down
                            ? QPolygonF({QPointF(3, 4), QPointF(13, 4), QPointF(8, 12)})
                            : QPolygonF({QPointF(4, 3), QPointF(12, 8), QPointF(4, 13)});
    for (QPointF& corner : corners) {
        corner *= unit;
    }
    corners.append(corners.first());
    QPainterPath triangle;
    triangle.addPolygon(corners);
    const qreal depth = edge;
    const QPainterPath pushed =
        triangle.translated(depth, 0).intersected(triangle.translated(0, depth));
    p.fillPath(triangle.subtracted(triangle.translated(-depth, 0)), White);
    p.fillPath(triangle.subtracted(pushed), Shadow);
    return image;
}

QIcon Trainer_Icon(Icon_Mark mark) {
    QIcon icon;
    for (const int size : Icon_Sizes) {
        icon.addPixmap(Trainer_Icon_Image(mark, size));
    }
    return icon;
}
