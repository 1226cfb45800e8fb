#pragma once

#include "trainer_state.h"

#include <QString>

// What a screen reader says after an event, composed from the window's state
// alone: the colours say it to the eye, these words say it to the ear.
//
// After a step: the box that ran, then what it did. An assignment names each
// variable it wrote ("a ← D(i)、a は 3"), a decision its judgement and the
// exit taken ("a > b ?、真、Yes"); a status text follows, as the End box's
// ("End、ソートは終了しました！").
QString Step_Announcement(const Trainer_State& s);

// After choosing a data set: its name and n ("data_03.txt、n は 10"), or the
// status line's message when it could not be loaded.
QString Load_Announcement(const Trainer_State& s);

// Hands the window a new announcement; it is spoken even when it repeats the
// one before.
void Announce(Trainer_State& s, const QString& text);

// What the colours of one element say, as its accessible description.
// The lit box: "実行中"; a value field just written: "代入", being compared:
// "比較"; a decision marker while it blinks: "点滅中". Empty otherwise.
QString Box_Description(const Trainer_State& s, const Element& box);
QString Field_Description(const Trainer_State& s, const Element& field);
QString Marker_Description(const Trainer_State& s, Name marker);
