#include "fonts.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <system_error>

namespace {

Font_Configuration_Reader* running_reader = nullptr;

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

Font_Configuration_Reader::Font_Configuration_Reader() {
    try {
        // A configuration that cannot be read is tried again by the first
        // font, which then falls back as it always did.
        thread_.emplace([] { FcInit(); });
    } catch (const std::system_error&) {
        return;  // no thread: the first font reads it, as without a reader
    }
    running_reader = this;
    // The kernel may start a new thread on its parent's processor and leave
    // it there for milliseconds, the two taking turns: the reader moves to
    // another processor when there is one, and stays where it is otherwise.
    cpu_set_t others;
    const int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0) {
        CPU_CLR(here, &others);
        if (CPU_COUNT(&others) > 0) {
            pthread_setaffinity_np(thread_->native_handle(), sizeof others, &others);
        }
    }
}

Font_Configuration_Reader::~Font_Configuration_Reader() {
    if (running_reader == this) {
        running_reader = nullptr;
    }
}

void Font_Configuration_Reader::Wait() {
    if (thread_ && thread_->joinable()) {
        thread_->join();
    }
}

void Await_Font_Configuration() {
    if (running_reader != nullptr) {
        running_reader->Wait();
    }
}
