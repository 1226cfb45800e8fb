/*
 * Changes and reads the display part of a Trainer_State. A step first wipes the previous marks
 * through Step_Head, then lights its box, writes fields and colours its path. A decision also
 * leaves a signed number in s.run.blink_code, which Blink_Tick reads on later ticks to find the
 * marker to flip. Step_Head stops timer3 but keeps that number, so the number counts as current
 * only while the timer runs.
 */
#include "display.h"

#include "value_text.h"

#include <array>
#include <limits>

namespace {

constexpr std::array<Name, Decision_Count> Yes_Markers = {Name::Label_Yes1, Name::Label_Yes2,
                                                          Name::Label_Yes3};
constexpr std::array<Name, Decision_Count> No_Markers = {Name::Label_No1, Name::Label_No2,
                                                         Name::Label_No3};

}  // namespace

// Decisions count from 1 and the array from 0, so 2 gives index 1, Label_Yes2. A decision of 0
// wraps to a huge index, and at() throws for it instead of reading outside the array.
Name Yes_Marker(int decision) {
    return Yes_Markers.at(static_cast<size_t>(decision - 1));
}

Name No_Marker(int decision) {
    return No_Markers.at(static_cast<size_t>(decision - 1));
}

std::optional<Decision_Taken> Coded_Decision(std::int32_t blink_code) {
    // Checking the range before the sign is removed also keeps the negation below from overflowing
    // on the smallest 32-bit value. A code of -2 passes and gives decision 2 with outcome No,
    // hence the marker Label_No2.
    if (blink_code == 0 || blink_code < -Decision_Count || blink_code > Decision_Count) {
        return std::nullopt;
    }
    return Decision_Taken{blink_code < 0 ? -blink_code : blink_code, blink_code > 0};
}

std::optional<Decision_Taken> Blinking_Decision(const Trainer_State& s) {
    if (!s.timer3.Running()) {
        return std::nullopt;
    }
    return Coded_Decision(s.run.blink_code);
}

int Lit_Box(const Trainer_State& s) {
    // The first green box wins. Light_Box leaves other boxes as they are, so a single lit box
    // depends on Clear_All_Boxes having run before it.
    for (size_t k = 0; k < s.boxes.size(); ++k) {
        if (s.boxes[k].back == Colour::Green) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

double Row_Value_Or_Zero(const Value_List& list, int row) {
    return Row_Value(list.Row(row)).value_or(0.0);
}

QString Row_Value_Text_Or_Dash(const Value_List& list, int row) {
    return Row_Value_Text(list.Row(row)).value_or(QStringLiteral("-"));
}

void Count_Up(std::int64_t& counter) {
    // Overflow of a signed integer is undefined behaviour, so a full counter stays where it is.
    if (counter < std::numeric_limits<std::int64_t>::max()) {
        ++counter;
    }
}

void Clear_All_Boxes(Trainer_State& s) {
    for (Element& box : s.boxes) {
        box.back = Colour::White;
    }
}

void Clear_All_Labels(Trainer_State& s) {
    for (const Name label : s.Table().name_labels) {
        s[label].text = Colour::Black;
    }
}

void Clear_All_Lines(Trainer_State& s) {
    for (Colour& line : s.lines) {
        line = Colour::Grey;
    }
    for (const Name field : s.Table().value_fields) {
        s[field].back = Colour::White;
    }
    // Timer3 can stop while a marker is light red, so both markers of each pair are put back here.
    // The first Blink_Tick after a decision then turns its marker light red.
    for (int decision = 1; decision <= Decision_Count; ++decision) {
        s[Yes_Marker(decision)].back = Colour::Button_Face;
        s[No_Marker(decision)].back = Colour::Button_Face;
    }
}

void Reset_All_Labels(Trainer_State& s) {
    for (const Name field : s.Table().value_fields) {
        // Only the caption changes. A phrase left from an earlier word stays until
        // Trainer_State::Say_Again finds that the caption no longer matches it.
        s[field].caption = QStringLiteral("-");
    }
    for (const Name field : s.Table().value_fields) {
        s[field].back = Colour::White;
    }
}

void Clear_Highlights(Trainer_State& s) {
    Clear_All_Boxes(s);
    Clear_All_Lines(s);
    Clear_All_Labels(s);
    Reset_All_Labels(s);
}

// Reset_All_Labels is not called here: the value fields lose their colour but keep their captions,
// so variables set by earlier steps stay readable.
void Step_Head(Trainer_State& s) {
    s.timer3.Stop();
    s[Name::Frame1].enabled = false;
    Count_Up(s.run.step_count);
    s[Name::Label3].caption = Count_Text(s.run.step_count);
    Clear_All_Labels(s);
    Clear_All_Boxes(s);
    Clear_All_Lines(s);
}

void Blink_Tick(Trainer_State& s) {
    const std::optional<Decision_Taken> decision = Coded_Decision(s.run.blink_code);
    if (!decision) {
        return;
    }
    Element& marker = s[decision->Marker()];
    // The marker's present colour is the only blink state, so no separate on/off flag has to be
    // kept in step with it.
    marker.back = marker.back == Colour::Button_Face ? Colour::Light_Red : Colour::Button_Face;
}

void Light_Box(Trainer_State& s, int box) {
    if (box >= 0 && box < static_cast<int>(s.boxes.size())) {
        s.boxes[static_cast<size_t>(box)].back = Colour::Green;
    }
}

void Mark_Path(Trainer_State& s, std::initializer_list<int> lines) {
    // Adds to the lines already red, and skips a number outside the table.
    for (const int line : lines) {
        if (line >= 0 && line < static_cast<int>(s.lines.size())) {
            s.lines[static_cast<size_t>(line)] = Colour::Red;
        }
    }
}

void Write_Field(Trainer_State& s, Name field, const QString& caption) {
    s[field].caption = caption;
    // Without its phrase the field is plain text, which a change of language leaves alone.
    s[field].phrase = {};
    s[field].back = Colour::Light_Blue;
}

void Write_Field(Trainer_State& s, Name field, const Phrase& phrase) {
    s.Say(field, phrase);
    s[field].back = Colour::Light_Blue;
}

void Assign(Trainer_State& s, Name label, Name field, const QString& caption) {
    s[label].text = Colour::Red;
    Write_Field(s, field, caption);
}

void Set_Back(Trainer_State& s, Name element, Colour colour) {
    s[element].back = colour;
}

void Set_Text_Colour(Trainer_State& s, Name element, Colour colour) {
    s[element].text = colour;
}

Phrase Judgement_Phrase(bool yes) {
    return {yes ? QT_TRANSLATE_NOOP("Trainer", "真") : QT_TRANSLATE_NOOP("Trainer", "偽")};
}

void Decide(Trainer_State& s, int decision, bool yes) {
    // The sign carries the outcome, so decisions must start at 1: No on decision 2 stores -2,
    // while 0 could not tell Yes from No.
    s.run.blink_code = yes ? decision : -decision;
    s.timer3.Start();
}

const Phrase& Finished_Status() {
    static const Phrase finished{QT_TRANSLATE_NOOP("Trainer", "ソートは終了しました！")};
    return finished;
}

// The three buttons stay disabled and timer2 keeps running until Load_Values enables the buttons
// and stops the timer.
void Finish_Run(Trainer_State& s) {
    s[Name::cmdNext].enabled = false;
    s[Name::cmdAuto].enabled = false;
    s[Name::cmdPause].enabled = false;
    s.timer1.Stop();
    s.Say(Name::Label4, Finished_Status());
    s.timer2.Start();
}
