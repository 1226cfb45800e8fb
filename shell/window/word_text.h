#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

// Text drawn from kept images of its words. Shaping a line of text and
// drawing its glyphs costs tens of microseconds, and the learning view's
// texts change in a word or two a step ("i は 4 になる" after "i は 3 になる"):
// each word is shaped and drawn once into an image, and a text is its words'
// images side by side, broken into lines at its spaces. Words are what lies
// between white space (the ideographic space of "パス数 1　交換回数 0" too).
// On an opaque ground the images are opaque, which copies fastest; words
// then need the space between them, as they have.
class Word_Images {
public:
    // A word's image, Pad pixels wider on each side than its advance (and
    // taller than the line) so that glyphs reaching past it are kept whole.
    struct Word {
        // The part of the image that holds ink, drawn at `drawn_at` within
        // it; empty for a word without ink.
        QImage image;
        QPoint drawn_at;
        qreal advance = 0.0;
        // The whole image's size in device-independent pixels, kept beside
        // the advance: placing a word then reads no image.
        QSize size;
        // Where in the image it is not its ground (transparent or opaque): a
        // word whose ink misses a rectangle draws nothing in it.
        QRect ink;
    };
    // A word of a laid-out text, its top left at `at`.
    struct Placed {
        QPointF at;
        const Word* kept = nullptr;
        // The image's size, with the word: comparing a text with the last
        // one reads no word it no longer shows.
        QSize size;
        // Where the word ends in its text; a word the layout added ("…")
        // ends nowhere.
        qsizetype end = std::numeric_limits<qsizetype>::max();
        const Word& Image() const { return *kept; }
        // Where its image goes when the text is drawn at `origin`.
        QRect Image_Rect(QPointF origin) const;
        // Where its ink goes then.
        QRect Ink_Rect(QPointF origin) const {
            return kept->ink.translated(Image_Rect(origin).topLeft());
        }
    };
    // The words point at the images kept while Holds() says so.
    struct Laid_Out {
        std::vector<Placed> words;
        int lines = 0;
        qreal width = 0.0;  // of the widest line
        std::uint64_t generation = 0;
        // The width and the end Lay_Out was asked for.
        qreal asked_width = 0.0;
        qreal asked_until = 0.0;
    };
    static constexpr int Pad = 1;

    // The font, colour, ground (opaque or transparent) and device pixel ratio
    // the words are drawn in; a new one drops the images kept.
    void Set_Look(const QFont& font, const QColor& colour, const QColor& ground, qreal ratio);
    int Line_Height() const { return line_height_; }
    qreal Ratio() const { return ratio_; }

    const Word& Image(QStringView word);
    // Whether the words of `laid_out` are still kept: a new look, or a
    // Lay_Out that found the store full, drops them all.
    bool Holds(const Laid_Out& laid_out) const { return laid_out.generation == generation_; }
    // `text` in lines no wider than `width` where it has spaces to break at
    // (a word wider than the line has a line of its own); `width` < 0: one
    // line.
    // With `until`, the words after the first that ends past it are left
    // out: an elided line draws no more.
    Laid_Out Lay_Out(const QString& text, qreal width,
                     qreal until = std::numeric_limits<qreal>::infinity());
    // Lay_Out of `text` after `before` laid out `before_text` alike: the
    // words that end within the start the two texts share keep their
    // places, taken from `before` without looking them up again (a step's
    // counters change in their last words).
    Laid_Out Lay_Out_After(const Laid_Out& before, QStringView before_text, const QString& text,
                           qreal width, qreal until = std::numeric_limits<qreal>::infinity());
    // One line of `text` in `rect` at `alignment`, its words placed from
    // `origin`. A text wider than the rectangle goes past it, or with
    // Qt::ElideRight loses its last words to "…". A view that keeps the
    // words can paint again only those that changed.
    struct Line {
        Laid_Out laid_out;
        QPointF origin;
    };
    // With `before`, the line it laid out before of `before_text` in the
    // same rectangle, alike: its words that stay are not looked up again.
    Line Lay_Out_Line(const QRect& rect, Qt::Alignment alignment, Qt::TextElideMode elide,
                      const QString& text, const Line* before = nullptr,
                      QStringView before_text = {});

private:
    qreal Space_Advance(QChar space);

    QFont font_;
    QColor colour_;
    QColor ground_;
    qreal ratio_ = 0.0;
    int line_height_ = 0;
    qreal ascent_ = 0.0;
    // The words kept, found by their texts. A step looks up a few dozen
    // words, and a look-up that follows pointers to nodes and strings of
    // their own, spread over the heap, waits on memory at each: the words lie
    // side by side in one deque (which keeps them in place as it grows),
    // their texts in one string, and a table of hashes finds them, each slot
    // a hash's high half and the word's index + 1 (0: empty). Emptied when
    // it grows past Most_Kept.
    struct Entry {
        qsizetype from = 0;  // in texts_
        qsizetype length = 0;
        Word word;
    };
    static constexpr size_t Most_Kept = 2048;
    std::deque<Entry> entries_;
    QString texts_;
    std::vector<std::uint64_t> slots_;
    void Forget_Words();
    void Grow_Slots();
    std::uint64_t generation_ = 0;
    std::vector<std::pair<QChar, qreal>> spaces_;
};

// A label of plain text whose text changes often: it is drawn from word
// images, and a new text asks the window for a new layout only when it needs
// another number of lines, where a word-wrapped QLabel lays out the whole
// window again for every new text. At least `least_lines` lines high, the
// text at the left and in the middle of them; a screen reader reads its
// accessible name and the text as its description.
//
// Under the text it may show a second one, `gap` pixels below, that changes
// as often: the two are painted in one pass, where a label for each would
// paint twice. A screen reader reads the second as a static text of its own
// inside the label, by its name, its text as its description.
class Word_Label : public QWidget {
public:
    Word_Label(int least_lines, QWidget* parent);

    const QString& Text() const { return main_.text; }
    void Set_Text(const QString& text);

    // From now on the label shows `Under` texts.
    void Show_Under(int gap);
    bool Shows_Under() const { return has_under_; }
    const QString& Under() const { return under_.text; }
    void Set_Under(const QString& text);
    const QString& Under_Name() const { return under_name_; }
    void Set_Under_Name(const QString& name) { under_name_ = name; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Takes the font and colours from the widget, when they may have
    // changed: comparing them for every step's text costs as much as
    // drawing its words.
    void Follow_Look();
    // Follow_Look, painting everything again when the look changed.
    void Follow_Look_Again();
    // Takes the look again when the label moved to a screen of another
    // pixel ratio.
    void Follow_Ratio();
    // A text of the label and its words, laid out at the label's width.
    struct Part {
        QString text;
        Word_Images::Laid_Out laid_out;
    };
    // Takes `text` for `part`, painting again the words that changed.
    void Show_Part(Part& part, const QString& text);
    void Lay_Out_Parts();
    // The height of the Under texts and the gap above them; none without.
    int Under_Height(int lines) const;
    int Height_For_Lines(int lines, int under_lines) const;
    // Where the laid-out part starts: the text in the middle of the height
    // above the Under texts, these at the bottom.
    QPointF Origin(const Part& part) const;

    int least_lines_;
    QColor ground_;
    // Mutable for the size hints.
    mutable Word_Images words_;
    Part main_;
    Part under_;
    bool has_under_ = false;
    int gap_ = 0;
    QString under_name_;
};

// Makes screen readers read Word_Label as static text. Call once.
void Install_Word_Label_Accessibility();
