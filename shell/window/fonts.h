#pragma once

#include "layout.h"

#include <QFont>

#include <optional>
#include <thread>

// The trainers' fonts. Each face names the layout's Japanese face first and
// then installed equivalents, so Japanese text never falls back to a face
// without its glyphs and the list of values stays fixed-pitch.
QFont Trainer_Font(const Font_Look& look);

// The window's default font: the proportional face at 9 points.
QFont Default_Font();

// `font` at `percent` of its size; at 100 the font itself.
QFont Zoomed_Font(const QFont& font, int percent);

// Reads the system's font configuration on a thread of its own from its
// construction to Await_Font_Configuration(), which the window calls
// before it looks up its first font. Fontconfig reads the whole
// configuration the first time any font is looked up, a fifth of the
// start, and needs no application for it. Constructed and awaited on the
// window's thread, at most one at a time.
class Font_Configuration_Reader {
public:
    Font_Configuration_Reader();
    ~Font_Configuration_Reader();
    Font_Configuration_Reader(const Font_Configuration_Reader&) = delete;
    Font_Configuration_Reader& operator=(const Font_Configuration_Reader&) = delete;

    // Returns once the configuration is read.
    void Wait();

private:
    std::optional<std::jthread> thread_;
};

// Waits for the reader that runs, if any. A font looked up while the
// reader still reads would read the whole configuration a second time.
void Await_Font_Configuration();
