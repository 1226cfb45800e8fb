#pragma once

#include "elements.h"
#include "layout.h"
#include "value_list.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A timer as the trainer sees it. A timer without a period never ticks, even
// while it runs; every Start() counts, so the window restarts the real timer
// (and its 200 ms countdown) even when a step stops and starts it again.
class Timer_State {
public:
    void Set_Period(int ms) { period_ms_ = ms; }
    std::optional<int> Period() const { return period_ms_; }
    void Start() {
        running_ = true;
        ++starts_;
    }
    void Stop() { running_ = false; }
    // Starts a stopped timer or stops a running one; a running timer that
    // should run goes on without a new start.
    void Set_Running(bool running) {
        if (!running) {
            Stop();
        } else if (!running_) {
            Start();
        }
    }
    bool Running() const { return running_; }
    bool Ticking() const { return running_ && period_ms_.has_value(); }
    std::uint64_t Starts() const { return starts_; }

    bool operator==(const Timer_State&) const = default;

private:
    std::optional<int> period_ms_;
    bool running_ = false;
    std::uint64_t starts_ = 0;
};

// The values every stepper keeps and run control zeroes.
struct Run_Values {
    std::int32_t state = 0;
    std::int32_t n = 0;
    std::int32_t i = 0;
    // A long run takes billions of steps: the counters never stop or wrap.
    std::int64_t step_count = 0;
    std::int64_t compare_count = 0;
    std::int32_t blink_code = 0;
    // Not shown by the window: the passes begun and the exchanges made, for
    // the learning view. Each stepper counts them at its own boxes.
    std::int64_t pass_count = 0;
    std::int64_t exchange_count = 0;

    bool operator==(const Run_Values&) const = default;
};

// Everything a user can see of one trainer window, as plain data: the
// controls, boxes and lines with their captions and colours, the two lists,
// the combo box's items, the three timers and the stepper's common values.
// Handlers change it; the window brings its widgets up to date afterwards.
class Trainer_State {
public:
    explicit Trainer_State(const Program_Table& table);

    const Program_Table& Table() const { return table_; }

    // The language every phrase is said in; Japanese until told otherwise.
    Language Current_Language() const { return language_; }
    // Says every caption that still shows its phrase again in the language;
    // nothing else changes.
    void Set_Language(Language language);
    // Says every caption that shows its phrase, in whichever language, in
    // the current one: for a handler that put back a look saved earlier.
    void Say_Again();
    // The same for one element, kept aside or not.
    static void Say_Again(Element& element, Language language);
    QString Text(const Phrase& phrase) const { return Translate(language_, phrase); }
    // Shows the phrase as the element's caption, in the current language.
    void Say(Element& element, const Phrase& phrase);
    void Say(Name name, const Phrase& phrase) { Say((*this)[name], phrase); }

    Element& operator[](Name name) { return elements_[static_cast<int>(name)]; }
    const Element& operator[](Name name) const { return elements_[static_cast<int>(name)]; }

    Element window;              // the window itself: its caption
    std::vector<Element> boxes;  // Label2(k)
    std::vector<Colour> lines;   // Line1(k)
    Value_List list1;
    Value_List list2;
    QStringList combo_items;
    int combo_index = -1;  // -1: no item selected
    Timer_State timer1;
    Timer_State timer2;
    Timer_State timer3;
    Run_Values run;
    // The latest words for a screen reader, and how many were handed over
    // (the same words twice are two announcements).
    QString announcement;
    std::uint64_t announcements = 0;

    bool Descending() const { return (*this)[Name::Option2].checked; }

private:
    const Program_Table& table_;
    Language language_ = Language::Japanese;
    std::array<Element, Name_Count> elements_;
};
