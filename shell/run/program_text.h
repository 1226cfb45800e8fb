#pragma once

#include "language.h"
#include "listing.h"
#include "program.h"
#include "trainer_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdio>
#include <optional>
#include <vector>

// A program's flowchart written out for one data set's values, in one
// notation, order and language. With Swapflow's listing and the values
// 3, 1.5, -2 in Python the text begins
//
//   # バブルソート（交換フラグ fg 付き）：D を昇順に並べる      <- box 0, Start
//   # D は流れ図と同じく 1 から数える：...
//   D = [None, 3, 1.5, -2]
//
// and Line_Of(4) is the line "        a = D[i]". Ten values go on a line;
// more continue on the lines below, lined up after the bracket.
struct Program_Text {
    QStringList lines;
    std::vector<int> box_lines;  // the line of box k, or -1 for a box on none

    // The line that box k lights; -1 for none.
    int Line_Of(int box) const;
    // Every line followed by "\n".
    QString Text() const;
};

Program_Text Write_Program_Text(const Listing_Table& listing, Notation notation, bool descending,
                                Language language, const std::vector<double>& values);

// The values a program text is written for while s shows a data set: each
// List1 row's number, which is the number its List2 row holds when the set
// was chosen. Before a set is chosen, a short example.
std::vector<double> Program_Values(const Trainer_State& s);

// The line lit while s shows its lit box: that box's line, or -1 when no
// box is lit.
int Lit_Line(const Program_Text& text, const Trainer_State& s);

// A number as both notations write it, read back as the same double: a
// whole number below 10^15 in digits ("3", "-7"), any other number in the
// shortest form that reads back exactly ("1.5", "1e+20").
QString Number_Literal(double value);

// The notation that --program names: "dncl" or "python".
std::optional<Notation> Notation_Named(QStringView name);

// The program text for `path`'s values (read as --trace reads it) on `out`
// (UTF-8); the status sentence on `err` when the file cannot be read. The
// exit code: 0, or 1 when the file cannot be read or the text not written.
int Write_Program(const Program& program, Notation notation, const QByteArray& path,
                  bool descending, std::FILE* out, std::FILE* err,
                  Language language = Language::Japanese);
