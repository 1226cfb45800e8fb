#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The text forms of numbers that the trainers show and keep.
//
//   Number_Text(7)     == " 7"        Value_Text(7)     == "7"
//   Number_Text(-7)    == "-7"        Value_Text(-7)    == "-7"
//   Number_Text(0.5)   == " .5"       Pad_Value(0.5, 6) == "    .5"
//   Number_Text(1e-5)  == " 1E-05"    Pad_Value(1234567, 6) == "1234567"
//
// Doubles are shown with 15 significant digits, in fixed notation for decimal
// exponents -4..14 and in scientific notation otherwise. The decimal point is
// "." in every locale. Integers convert to double exactly, so one overload
// serves the counters and variables too.

// The decimal text whose first character is the sign position: a blank for
// zero and positive numbers, "-" for negative ones.
QString Number_Text(double x);

// The text shown in value fields and counters: the number text without its
// leading blank; a negative number keeps its minus sign.
QString Value_Text(double x);

// The text of a counter: all its digits, however many (Value_Text keeps 15).
QString Count_Text(std::int64_t count);

// A list row: Value_Text(x) right-aligned in `width` characters. A longer
// text is returned whole, so no value is ever cut on its way into the list.
QString Pad_Value(double x, int width);

// The width the lists' rows are padded to.
inline constexpr int Row_Width = 6;

// The number a list row holds, as read (fractions kept). Blanks around the
// number are ignored; empty or other text holds no number. Like Scan_Number,
// a magnitude beyond a double reads as the largest finite one.
std::optional<double> Row_Value(QStringView row);

// The same texts as Latin-1 characters written into a buffer, for the one
// place that makes a million of them at once (loading): no text is made
// twice and nothing is allocated. Both give the number of characters.
inline constexpr int Number_Text_Capacity = 32;  // a number text never takes more
// Number_Text(x) into out[0..Number_Text_Capacity).
int Write_Number_Text(double x, char* out);
// Pad_Value of the number whose number text is given, into
// out[0..max(width, size)): Value_Text needs only the number text.
int Write_Row_Text(const char* number_text, int size, int width, char* out);

// Value_Text of the number a row holds, or nothing when it holds none.
std::optional<QString> Row_Value_Text(QStringView row);

// The number at the start of a data-file line. Never fails: text without a
// number reads as 0, and the result is always finite (magnitudes beyond a
// double's range give the largest finite double of that sign).
double Scan_Number(QStringView text);

// The number of a text that holds a number and nothing else, read by the
// same rules as Scan_Number ("10", " 1 0 ", "1E1" and "&HA" all hold 10);
// nothing for text without one or with more after it ("1O", "", "-").
std::optional<double> Whole_Number(QStringView text);
