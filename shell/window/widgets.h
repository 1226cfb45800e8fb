#pragma once

#include "layout.h"
#include "painted_looks.h"

#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLine>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPainter;

// The advances of the ASCII characters in one font, each measured once, so
// that a text of them is known to fit a width without shaping it (as eliding
// or a font's full metrics would).
class Ascii_Advances {
public:
    // True when `text` is ASCII and its characters' advances in `font` add up
    // to less than `room` pixels, with a pixel to spare for any kerning.
    bool Surely_Fits(const QString& text, const QFont& font, int room);

private:
    QFont font_;
    std::array<int, 128> advances_{};  // 0: not measured yet
};

// Every line of the flowchart, painted 5 pixels wide (at 100 %) beneath the
// controls.
class Line_Canvas : public QWidget {
public:
    Line_Canvas(std::span<const Line_Row> rows, QWidget* parent);

    // Places the lines and their width at `percent` of the table's size.
    void Set_Zoom(int percent);

    Colour Line_Colour(int k) const { return colours_.at(static_cast<size_t>(k)); }
    // The pixels line k covers, in the canvas's coordinates.
    QRect Line_Rect(int k) const;

    // Repaints only the lines whose colour changed: a repaint of the whole
    // canvas would repaint every control above it on every step.
    void Set_Colours(const std::vector<Colour>& colours);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where a horizontal and a vertical line meet end to end: the square the
    // two widths make there is filled, as a square join would fill it. It
    // takes the colour of the line drawn later.
    struct Corner {
        QRect square;
        size_t line;
    };

    static constexpr int Line_Width_Twips = 75;
    std::span<const Line_Row> rows_;
    int width_ = 5;
    std::vector<QLine> lines_;
    std::vector<Colour> colours_;
    std::vector<Corner> corners_;
};

// A label with an optional thin single border. QFrame would draw the border
// in the text colour, so a status text blinked into its back colour would
// take the border with it; this border keeps the system's text colour.
//
// Its palette holds every colour word once, each in a role of its own, so a
// new back or text colour is a change of role, not of palette: setPalette
// resolves and propagates the whole palette and costs a step more than all
// its painting. backgroundRole() and foregroundRole() name the colours shown;
// WindowText stays the system's text colour for the border.
class Trainer_Label : public QLabel {
public:
    Trainer_Label(bool border, QWidget* parent);

    void Set_Colours(Colour back, Colour text);
    // The border's width in pixels, and the margin it takes from the text.
    void Set_Border_Width(int pixels);
    // A dotted frame inside the border: the box the keyboard points at.
    void Set_Framed(bool framed);
    bool Framed() const { return framed_; }

    // The font its table gives the label, which a long caption shrinks from.
    void Set_Table_Font(const QFont& font) { table_font_ = font; }
    const QFont& Table_Font() const { return table_font_; }
    // True when `caption` is known to fit `room` pixels in the table font
    // without shaping it (see Ascii_Advances).
    bool Surely_Fits(const QString& caption, int room) const {
        return advances_.Surely_Fits(caption, table_font_, room);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything a label's painting depends on but its background; the font,
    // sizes and border width make a look of each zoom its own.
    struct Look {
        QString caption;
        qint64 palette_key = 0;
        QPalette::ColorGroup group = QPalette::Active;
        QPalette::ColorRole back = QPalette::Window;
        QPalette::ColorRole text = QPalette::Text;
        bool enabled = true;
        Qt::Alignment alignment;
        QFont font;
        QRect contents;
        int border_width = 1;
        QSize size;
        qreal ratio = 1.0;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };

    void Paint_Caption(QPainter& painter) const;
    void Paint_Border(QPainter& painter) const;
    void Paint_Frame(QPainter& painter) const;
    // The label as painted whole in `look`, from the looks kept.
    const QImage& Painted(const Look& look);

    bool border_;
    int border_width_ = 1;
    bool framed_ = false;
    // The last looks painted: a box's colours come back every few steps,
    // and drawing a kept image skips laying out its text.
    Painted_Looks<Look, 4> painted_;
    bool painted_before_ = false;
    bool words_in_palette_ = false;
    QFont table_font_;
    mutable Ascii_Advances advances_;
};

// Where a button draws its caption, and how: a push button wraps it onto
// further lines, an option button keeps it on one.
QRect Caption_Rect(const QAbstractButton* button);
int Caption_Flags(const QAbstractButton* button);

// Gives the button its table font, or a smaller size of that font when its
// caption would not fit its rectangle otherwise, as labels do: a caption is
// made smaller, never cut. An option button's caption, one line, must fit
// across (its 14.25-point line is taller than the option in either
// language, as the layout gives it); a push button's wrapped lines must fit
// across and down.
void Fit_Button_Caption(QAbstractButton* button, const QFont& table_font);

// Gives the label its table font, or a smaller size of that font when its
// caption would be wider than the label: a long value stays readable whole
// rather than cut at both ends.
void Fit_Caption(Trainer_Label* label);

// The font itself when `text` fits `room` pixels across in it, else the
// largest smaller size of it (down to the smallest size) in which it fits.
QFont Font_To_Fit(const QFont& font, const QString& text, int room);

// The status line: a label that a screen reader knows as a status bar.
class Status_Line : public Trainer_Label {
public:
    using Trainer_Label::Trainer_Label;
};

// A push button whose caption wraps onto further lines when it is wider
// than the button, as the folder button's caption needs. Return and the
// keypad's Enter press it as Space does, though no button is the default.
class Wrapping_Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// An option button that a click anywhere in its rectangle selects, not only
// on its circle and caption.
class Option_Button : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override;
};

// A frame without a title whose outline runs along its own top edge; a
// group box leaves room above the outline for a title.
class Option_Frame : public QGroupBox {
public:
    explicit Option_Frame(QWidget* parent) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    // The outline's offset is found again at a new size.
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<int> outline_offset_;
};

// What the window says to a screen reader. Qt 6.4 has no announcement call,
// and the change events of a name or description reach the accessibility bus
// without their text, so Orca cannot speak them; it does speak a
// notification when one appears. Each announcement is such a notification,
// shown anew even when its words repeat. It lies outside the client area and
// paints nothing.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
    QString Text() const { return text_; }

private:
    QString text_;
};

// Calls `first` before the first key of the application is looked up among
// the shortcuts, then watches no more.
class Key_Watch : public QObject {
public:
    Key_Watch(QObject* parent, std::function<void()> first);
    ~Key_Watch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> first_;
};
