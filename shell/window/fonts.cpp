#include "fonts.h"

#include <QStringList>

namespace {

// Qt does not report IPAGothic as fixed-pitch, so a style hint would pick a
// face without Japanese glyphs: the families are named one by one instead.
QStringList Families(Face face) {
    if (face == Face::Fixed) {
        return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic"),
                QStringLiteral("Noto Sans Mono CJK JP")};
    }
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
            QStringLiteral("Noto Sans CJK JP")};
}

}  // namespace

QFont Trainer_Font(const Font_Look& look) {
    QFont font;
    font.setFamilies(Families(look.face));
    font.setPointSizeF(look.points);
    font.setWeight(look.bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont Default_Font() {
    return Trainer_Font(Font_Look{});
}

QFont Zoomed_Font(const QFont& font, int percent) {
    if (percent == 100) {
        return font;
    }
    QFont zoomed = font;
    zoomed.setPointSizeF(font.pointSizeF() * percent / 100.0);
    return zoomed;
}
