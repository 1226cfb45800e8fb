#pragma once

#include "listing.h"
#include "program_text.h"
#include "program_text_view.h"
#include "run_observer.h"

#include <QFont>
#include <QWidget>

#include <memory>
#include <vector>

class QTabBar;
class Announcer;
class Run_Control;
class Trainer_Window;

// The program of the trainer's flowchart beside the trainer window, in the
// common test's notation or in Python, with the lit box's line lit. It is
// one more view of the run: told after every input of the trainer window,
// it writes the program for the set shown, the order and the language, and
// lights the line of the box the trainer lights, so a jump anywhere, and a
// prediction question (whose half lights only the decision), show what the
// trainer shows. After each step a screen reader hears the lit line.
class Program_View : public QWidget, public Run_Observer {
public:
    Program_View(Trainer_Window& trainer, Run_Control& control, const Listing_Table& listing);
    ~Program_View() override;

    void Run_Changed(const Run_Control& control) override;
    // Leaves the run's observers; the view then shows what it showed last.
    void Stop_Observing();

    Notation Shown_Notation() const { return notation_; }
    void Show_Notation(Notation notation);
    const Program_Text& Text() const { return text_; }
    Program_Text_View* Text_View() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Write_Text(const Run_Control& control);
    void Say_Captions(Language language);
    void Place_Beside_Trainer();
    // Draws the view at the trainer's size: its text and tabs at `percent`
    // of the size they have at 100 %, the window grown or shrunk with them.
    void Follow_Zoom(int percent);

    Trainer_Window& trainer_;
    Run_Control& control_;
    const Listing_Table& listing_;
    QTabBar* tabs_;
    Program_Text_View* view_;
    Announcer* announcer_;
    Notation notation_ = Notation::Common_Test;

    // What the text was written for, so a step that changes none of it
    // only moves the lit line.
    Program_Text text_;
    bool written_ = false;
    bool shown_descending_ = false;
    Language shown_language_ = Language::Japanese;
    QString shown_trainer_title_;
    std::vector<double> shown_values_;
    std::uint64_t shown_list1_writes_ = 0;
    int shown_combo_ = -1;
    std::int64_t shown_step_ = -1;
    bool observing_ = false;
    int shown_zoom_ = 100;
    QFont tab_font_;  // at 100 %
};

// Opens the program view when the run asks for it (プログラム表示) and
// closes it when it no longer does.
class Program_View_Opener : public Run_Observer {
public:
    Program_View_Opener(Trainer_Window& trainer, Run_Control& control,
                        const Listing_Table& listing);
    ~Program_View_Opener();
    Program_View_Opener(const Program_View_Opener&) = delete;
    Program_View_Opener& operator=(const Program_View_Opener&) = delete;

    void Run_Changed(const Run_Control& control) override;
    Program_View* View() const { return view_.get(); }

private:
    Trainer_Window& trainer_;
    Run_Control& control_;
    const Listing_Table& listing_;
    std::unique_ptr<Program_View> view_;
};
