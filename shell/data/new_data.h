#pragma once

#include "language.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A new data set made in the program: the values typed or made by a preset,
// the name it is saved under, and the bytes of its file. Window-free.

// Values typed by the user: numbers separated by line ends, blanks (the
// ideographic space too), commas (full-width too) or the Japanese comma
// "、"; full-width digits, signs and points read as their half-width forms
// and each number as a data file's line reads it. A piece that is no number
// is refused, and so are no values at all and more than
// Largest_Data_Set_Values of them.
struct Typed_Values {
    std::vector<double> values;
    Phrase refusal;  // empty when the values were read
};
Typed_Values Read_Typed_Values(const QString& text);

enum class Preset : std::uint8_t {
    Random,         // 乱数: n whole numbers from least to greatest
    Ascending,      // 昇順: 1 ... n
    Descending,     // 降順: n ... 1
    Nearly_Sorted,  // ほぼ整列: 1 ... n with a few neighbours exchanged
    Many_Equal,     // 同じ値が多い: n values from 1 to Many_Equal_Top
};
inline constexpr int Many_Equal_Top = 5;

struct Preset_Request {
    Preset preset = Preset::Random;
    int n = 10;
    int least = 0;       // Random only
    int greatest = 100;  // Random only
    std::uint64_t seed = 0;
};

// Why the request makes no data set (n outside 1 ... Largest_Data_Set_Values,
// least above greatest), or empty.
Phrase Preset_Refusal(const Preset_Request& request);
// The values of a request that Preset_Refusal accepts; the same seed gives
// the same values. Nearly_Sorted exchanges about one neighbour pair in 20,
// at least one, no value moving more than one place.
std::vector<double> Make_Preset(const Preset_Request& request);

// A name typed for the new file. The ".txt" is added when the name does not
// end in it (any letter case); blanks around the name are dropped.
struct Data_Set_Name {
    QByteArray name;  // the file's name as the file system is given it
    QString shown;    // the name as Combo1 lists it
    Phrase refusal;   // why the name is refused, or empty
};
Data_Set_Name Check_Data_Set_Name(const QString& typed);

// What 新しいデータ… writes: the name checked, the values, and whether the
// user agreed to replace a file of that name.
struct New_Data_Set {
    Data_Set_Name name;
    std::vector<double> values;
    bool replace = false;
};

// The file of the values: one number a line, each as the samples write it
// (a blank or "-" before it, CR LF after it).
QByteArray Data_Set_Bytes(const std::vector<double>& values);
