#pragma once

#include <cstdint>
#include <span>

// A program's flowchart written out as a program text, in the notation of
// the common test's programs (共通テスト用プログラム表記) and in Python.
// Each line says which box of the flowchart it is, so the box lit in the
// window names the line to light:
//
//   {.box = 4, .code = "｜ ｜ a = D[i]"}                 box 4 "a ← D(i)"
//   {.code = "｜ ｜ count = count + 1"}                  no box lights it
//   {.box = 6, .code = "｜ ｜ もし a > b ならば:",
//    .descending_code = "｜ ｜ もし a < b ならば:"}      the order's compare
//
// Every box of the flowchart is on exactly one line of each notation, Start
// on the first line and End on the last.

enum class Notation : std::uint8_t { Common_Test, Python };

// A line that no box lights.
inline constexpr int No_Box = -1;

struct Listing_Line {
    int box = No_Box;  // k of the box Label2(k) whose step lights this line
    // UTF-8, with its block marks or indentation; "" for a line that is only
    // a comment. "{values}" stands for the data set's values, joined by ", ".
    const char* code = "";
    // Marked for translation in the "Trainer" context; written after "# ".
    const char* comment = nullptr;
    // Where the descending program differs; nullptr: as above.
    const char* descending_code = nullptr;
    const char* descending_comment = nullptr;
};

struct Listing_Table {
    std::span<const Listing_Line> common_test;
    std::span<const Listing_Line> python;

    std::span<const Listing_Line> In(Notation notation) const {
        return notation == Notation::Python ? python : common_test;
    }
};
