#pragma once

#include "trainer_state.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

// The step display model: the procedures that put the window's elements back
// to their idle look, the head that every step runs first, the marking a
// step does, and the blink of the decision markers. The elements each
// procedure covers come from the program's table.

// Every flowchart box back to white.
void Clear_All_Boxes(Trainer_State& s);
// Every name label, judgement name label and decision marker to black text.
void Clear_All_Labels(Trainer_State& s);
// Every line grey, every value and judgement field on white, every decision
// marker on button face.
void Clear_All_Lines(Trainer_State& s);
// Every value and judgement field to "-" on white.
void Reset_All_Labels(Trainer_State& s);
// All four of the above: the window without any highlighting.
void Clear_Highlights(Trainer_State& s);

// The common first part of every step: stop Timer3, lock the order choice,
// count the step into Label3 and clear all highlighting.
void Step_Head(Trainer_State& s);

// One tick of Timer3: flip the marker that blink_code names between light
// red and button face.
void Blink_Tick(Trainer_State& s);

// The marks a step makes.
void Light_Box(Trainer_State& s, int box);
void Mark_Path(Trainer_State& s, std::initializer_list<int> lines);
// A value written by this step: the field gets the caption on light blue.
void Write_Field(Trainer_State& s, Name field, const QString& caption);
// A word written by this step, in the user's language ("真" or "true").
void Write_Field(Trainer_State& s, Name field, const Phrase& phrase);
// A variable assigned by this step: its name turns red and its field shows
// the new value on light blue.
void Assign(Trainer_State& s, Name label, Name field, const QString& caption);
void Set_Back(Trainer_State& s, Name element, Colour colour);
void Set_Text_Colour(Trainer_State& s, Name element, Colour colour);
// A decision: store blink_code (+k Yes, -k No) and start Timer3.
void Decide(Trainer_State& s, int decision, bool yes);

// The word a judgement field shows for a decision's outcome.
Phrase Judgement_Phrase(bool yes);

// The End box: stepping stops for good, and the status line reports the
// finish and starts blinking.
void Finish_Run(Trainer_State& s);
// The status line's text at the finish: "ソートは終了しました！".
const Phrase& Finished_Status();

// What a step reads from a list row. Every row the program writes holds a
// number; should one hold none (or not exist) the variable takes 0 so the run
// goes on, and its field shows "-".
double Row_Value_Or_Zero(const Value_List& list, int row);
QString Row_Value_Text_Or_Dash(const Value_List& list, int row);

// Each flowchart has three decision boxes, each with a Yes and a No marker.
inline constexpr int Decision_Count = 3;

// The decision markers of pair k (1..Decision_Count).
Name Yes_Marker(int decision);
Name No_Marker(int decision);

// A decision a step took: its number (1..Decision_Count) and its outcome.
struct Decision_Taken {
    int decision = 0;
    bool yes = false;
    // The marker that blinks for it.
    Name Marker() const { return yes ? Yes_Marker(decision) : No_Marker(decision); }
};
// The decision a blink_code names (+k Yes, -k No); none for 0 or a code
// beyond the decisions.
std::optional<Decision_Taken> Coded_Decision(std::int32_t blink_code);
// The decision whose marker blinks now: the one blink_code names while
// Timer3 runs.
std::optional<Decision_Taken> Blinking_Decision(const Trainer_State& s);

// The flowchart box lit green; -1 when none is.
int Lit_Box(const Trainer_State& s);

// Adds one to a counter, stopping at its largest value (which no run reaches).
void Count_Up(std::int64_t& counter);
