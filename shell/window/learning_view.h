#pragma once

#include "layout.h"
#include "lesson.h"
#include "run_control.h"
#include "run_observer.h"
#include "word_text.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class Array_View;
class Pass_Table_View;
class Trainer_Window;
class Word_Label;

// The learning view: a window beside the trainer that shows what the
// trainer does not say. The sentence for the step (Explanation), the array
// as bars (Array_View), the record of the passes (Pass_Table) and, under
// the sentence, the counters of passes, exchanges, steps and comparisons.
// It reads them from
// run control after every input of the trainer; its buttons and keys are
// inputs of the trainer, sent through the trainer's dispatch.
class Learning_View : public QWidget {
public:
    Learning_View(Trainer_Window& trainer, Run_Control& control);
    ~Learning_View() override;

    // Brings everything up to date from the run.
    void Show_Run();
    // Places the window beside the trainer where the screen has room.
    void Place_Beside_Trainer();
    // Draws the view at the trainer's size `percent`, when it is not the one
    // shown: fonts, the chart's lengths and the window's size, then its place.
    void Follow_Zoom(int percent);

    // Where 保存… writes, asked of the user; empty: cancelled. Tests set it.
    std::function<QString(QWidget* parent, const QString& title)> ask_file;
    // The pass record as CSV (UTF-8 with a byte-order mark) into `path`;
    // false when it could not be written.
    bool Save_To(const QString& path) const;
    void Copy_Table() const;
    void Save();

    Array_View* Array() const { return array_; }
    Pass_Table_View* Table() const { return table_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Say_Texts();
    void Show_Zoom(int percent);

    Trainer_Window& trainer_;
    Run_Control& control_;
    Word_Label* explanation_ = nullptr;
    Array_View* array_ = nullptr;
    Pass_Table_View* table_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* copy_ = nullptr;
    Language shown_language_ = Language::Japanese;
    bool texts_said_ = false;
    int shown_zoom_ = 100;
    // The view's font as it is at 100 %.
    QFont base_font_;
};

// Opens and closes the learning view as run control asks (the context
// menu's 学習ビュー, the view's own close) and passes every change on to it.
class Learning_View_Host : public Run_Observer {
public:
    Learning_View_Host(Trainer_Window& trainer, Run_Control& control);
    ~Learning_View_Host();
    void Run_Changed(const Run_Control& control) override;
    Learning_View* View() const { return view_.get(); }

private:
    Trainer_Window& trainer_;
    Run_Control& control_;
    std::unique_ptr<Learning_View> view_;
};

// The array as a bar chart: one bar per value, its height by the value,
// with a zero line when values are negative; the index under each bar and
// the value above it while n is at most Labelled_Values; bars that share a
// pixel column drawn as that column's least and greatest value. Compared
// values are light red, values just written light blue, the settled part
// muted and marked 確定; Pickflow's a stands beside the array as its own bar.
// After a step only the bars that changed are painted again.
class Array_View : public QWidget {
public:
    static constexpr int Labelled_Values = 40;

    explicit Array_View(QWidget* parent = nullptr);

    // Takes the state shown; reads every row only when the run is not the
    // one step on from the last shown.
    void Show(const Run_Control& control);

    // What a screen reader says of value k: "D(3) = 10、比較".
    QString Item_Text(int k) const;
    int Count() const { return static_cast<int>(values_.size()); }
    std::optional<double> Held() const { return marks_.held; }
    QString Held_Text() const;
    // The region painted again since the last call; for tests and benches.
    QRegion Take_Repainted();
    // Lengths follow the trainer's size `percent`; the chart is painted anew.
    void Set_Zoom(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // `held_left`: Held_Left of the held value, if any.
    void Paint_Part(QPainter& painter, const QRect& part, int held_left);
    // The words of `text` in `rect` whose ink reaches `part`: a bar painted
    // again has the label above it just touching it, and draws none of it.
    void Draw_Label(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
                    const QString& text, const QRect& part);
    void Follow_Look();
    int Label_Width(const QString& text);
    // How far from the middle of its column a label may reach: half the
    // widest label, kept until the values are read again or a wider value
    // is written.
    int Label_Reach();
    QRect Bar_Rect(int k) const;
    QRect Bar_Rect(int k, double value) const;
    QRect Column_Rect(int k) const;
    QRect Plot() const;
    // Whether `part` lies within one bar, which covers it all: a bar that
    // only changed colour is painted without the ground under it.
    bool Within_One_Bar(const QRect& part) const;
    // Row k's bar changed colour; with `before`, its value was `before`.
    void Repaint_Row(int k, std::optional<double> before = std::nullopt);
    // The held a's bar for `value` (nothing for none), where the value
    // above such a bar is drawn, and where its name "a" is.
    QRect Held_Bar(std::optional<double> value) const;
    QRect Held_Value_Rect(const QRect& bar) const;
    // The least x the held bar's drawing reaches, labels included; while
    // painting.
    int Held_Left(double value, bool labelled);
    QRect Held_Name_Rect() const;
    void Reload(const Trainer_State& s);
    // Row k's colour under `marks` with `settled` settled.
    static QColor Colour_Of(int k, const Array_Marks& marks, const Pass_Record::Range& settled);
    QColor Bar_Colour(int k) const;
    // A length of `pixels` at 100 % at the size shown.
    // Pixels at the zoom; asked for often in every paint.
    int Px(int pixels) const { return Twips_To_Pixels(pixels * 15, percent_); }
    int Margin() const { return Px(6); }
    int Label_Height() const { return Px(16); }
    int Held_Width() const { return Px(28); }

    int percent_ = 100;
    const Trainer_State* state_ = nullptr;
    std::vector<double> values_;
    double low_ = 0.0;
    double high_ = 0.0;
    Array_Marks marks_;
    Pass_Record::Range settled_;
    std::int64_t step_ = -1;
    std::int64_t first_ = -1;
    int combo_ = -1;
    Language language_ = Language::Japanese;
    QRegion repainted_;
    Word_Images words_;
    int widest_label_ = -1;  // -1: not measured
    QFont widest_font_;
};
