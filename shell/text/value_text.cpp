#include "value_text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr int Significant_Digits = 15;
constexpr double Largest = std::numeric_limits<double>::max();

bool Is_Digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The magnitude's text: 15 significant digits, fixed notation for decimal
// exponents -4..14 and scientific otherwise, which is exactly printf's %.15g.
// The rules then want no "0" before the point and a capital "E":
// 0.5 gives ".5", 1e-05 gives "1E-05".
int Write_Magnitude(double magnitude, char* out) {
    // A whole number below 10^15 is its digits, in fixed notation: the
    // common case, and much quicker than rounding to 15 digits.
    constexpr double Whole_Below = 1e15;
    if (magnitude < Whole_Below && magnitude == std::floor(magnitude)) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        return static_cast<int>(std::to_chars(out, out + Number_Text_Capacity - 1, whole).ptr -
                                out);
    }
    char buffer[Number_Text_Capacity];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::general, Significant_Digits);
    const char* from = buffer;
    if (result.ptr - buffer > 1 && buffer[0] == '0' && buffer[1] == '.') {
        ++from;
    }
    int size = 0;
    for (const char* at = from; at < result.ptr; ++at) {
        out[size++] = *at == 'e' ? 'E' : *at;
    }
    return size;
}

// The longest number at the start of a text: an optional sign, digits with
// an optional point and fraction, and an exponent only when at least one
// digit follows its letter.
//
// The magnitude is kept as its significant digits (an integer) and a power of
// ten: "0.0250e3" is 25 x 10^0. Only the first Kept_Digits digits are kept;
// a double's rounding never needs more than 768 of them, and a non-zero digit
// dropped after them is kept as one more "1", which rounds halfway cases the
// way the whole text would. The power is a 64-bit number, saturated far
// beyond any double, so a line of millions of digits reads exactly and costs
// no more than reading it.
struct Number_Prefix {
    bool negative = false;
    bool has_digits = false;
    std::string digits;   // significant digits, no leading zero
    long long power = 0;  // of ten, by which the digits are multiplied
    qsizetype end = 0;    // where the number stops
};

constexpr size_t Kept_Digits = 800;
constexpr long long Exponent_Cap = 1'000'000'000'000'000;  // saturation of the written exponent

Number_Prefix Read_Number_Prefix(QStringView text) {
    Number_Prefix number;
    qsizetype at = 0;
    bool dropped_non_zero = false;
    auto take_digits = [&](bool fraction) {
        while (at < text.size() && Is_Digit(text[at])) {
            const char digit = static_cast<char>(text[at++].unicode());
            number.has_digits = true;
            if (number.digits.empty() && digit == '0') {
                number.power -= fraction ? 1 : 0;
            } else if (number.digits.size() < Kept_Digits) {
                number.digits += digit;
                number.power -= fraction ? 1 : 0;
            } else {
                dropped_non_zero |= digit != '0';
                number.power += fraction ? 0 : 1;
            }
        }
    };
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        number.negative = text[at] == u'-';
        ++at;
    }
    take_digits(false);
    if (at < text.size() && text[at] == u'.') {
        ++at;
        take_digits(true);
    }
    if (!number.has_digits) {
        return number;
    }
    number.end = at;
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype probe = at + 1;
        bool negative_exponent = false;
        if (probe < text.size() && (text[probe] == u'+' || text[probe] == u'-')) {
            negative_exponent = text[probe++] == u'-';
        }
        const qsizetype digits_from = probe;
        long long exponent = 0;
        while (probe < text.size() && Is_Digit(text[probe])) {
            exponent = std::min(exponent * 10 + (text[probe++].unicode() - u'0'), Exponent_Cap);
        }
        if (probe > digits_from) {
            number.end = probe;
            number.power += negative_exponent ? -exponent : exponent;
        }
    }
    if (dropped_non_zero) {
        number.digits += '1';
        number.power -= 1;
    }
    return number;
}

// The magnitude a prefix's digits and power stand for, never infinite:
// beyond a double it is the largest one, below the smallest it is 0.
double Magnitude_Of(const Number_Prefix& number) {
    if (number.digits.empty()) {
        return 0.0;
    }
    const long long first = number.power + static_cast<long long>(number.digits.size()) - 1;
    if (first > std::numeric_limits<double>::max_exponent10) {
        return Largest;
    }
    if (first < std::numeric_limits<double>::min_exponent10 - 20) {
        return 0.0;  // below half the smallest subnormal (about 4.9E-324)
    }
    // Up to 15 digits and a power of ten that a double holds exactly: one
    // multiplication or division, which rounds once and so exactly. Every
    // value a data file usually holds takes this road.
    constexpr size_t Exact_Digits = 15;
    constexpr long long Exact_Power = 22;
    if (number.digits.size() <= Exact_Digits && number.power >= -Exact_Power &&
        number.power <= Exact_Power) {
        std::uint64_t whole = 0;
        for (const char digit : number.digits) {
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const auto exact = static_cast<double>(whole);
        return number.power >= 0 ? exact * Powers[number.power] : exact / Powers[-number.power];
    }
    const std::string text = number.digits + 'e' + std::to_string(number.power);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return first > 0 ? Largest : 0.0;
    }
    return std::isfinite(value) ? value : Largest;
}

double Signed(bool negative, double magnitude) {
    if (magnitude == 0.0) {
        return 0.0;  // never "-0"
    }
    return negative ? -magnitude : magnitude;
}

int Radix_Digit(QChar c, int radix) {
    const char16_t u = c.unicode();
    int digit = -1;
    if (u >= u'0' && u <= u'9') {
        digit = u - u'0';
    } else if (u >= u'a' && u <= u'f') {
        digit = u - u'a' + 10;
    } else if (u >= u'A' && u <= u'F') {
        digit = u - u'A' + 10;
    }
    return digit < radix ? digit : -1;
}

// "&H" and "&O" numbers: the hexadecimal or octal digits that follow, read as
// a non-negative whole number ("&HFFFF" is 65535).
double Radix_Number(QStringView digits, int radix) {
    double value = 0.0;
    for (const QChar c : digits) {
        const int digit = Radix_Digit(c, radix);
        if (digit < 0) {
            break;
        }
        value = value * radix + digit;
    }
    return std::isfinite(value) ? value : Largest;
}

}  // namespace

int Write_Number_Text(double x, char* out) {
    if (x == 0.0 || std::isnan(x)) {
        out[0] = ' ';
        out[1] = '0';
        return 2;
    }
    out[0] = x < 0 ? '-' : ' ';
    return 1 + Write_Magnitude(std::isfinite(x) ? std::fabs(x) : Largest, out + 1);
}

int Write_Row_Text(const char* number_text, int size, int width, char* out) {
    // Value_Text: the number text without its blank; a minus stays.
    if (size > 0 && number_text[0] == ' ') {
        ++number_text;
        --size;
    }
    const int blanks = std::max(0, width - size);
    std::fill(out, out + blanks, ' ');
    std::copy(number_text, number_text + size, out + blanks);
    return blanks + size;
}

QString Number_Text(double x) {
    char text[Number_Text_Capacity];
    return QString::fromLatin1(text, Write_Number_Text(x, text));
}

QString Value_Text(double x) {
    char text[Number_Text_Capacity];
    const int size = Write_Number_Text(x, text);
    return text[0] == ' ' ? QString::fromLatin1(text + 1, size - 1)
                          : QString::fromLatin1(text, size);
}

QString Count_Text(std::int64_t count) {
    return QString::number(count);
}

QString Pad_Value(double x, int width) {
    char text[Number_Text_Capacity];
    const int size = Write_Number_Text(x, text);
    if (width <= Number_Text_Capacity) {
        char row[Number_Text_Capacity];
        return QString::fromLatin1(row, Write_Row_Text(text, size, width, row));
    }
    const QString value = Value_Text(x);
    return QString(width - value.size(), u' ') + value;
}

std::optional<double> Row_Value(QStringView row) {
    const QStringView text = row.trimmed();
    const Number_Prefix number = Read_Number_Prefix(text);
    if (!number.has_digits || number.end != text.size()) {
        return std::nullopt;
    }
    return Signed(number.negative, Magnitude_Of(number));
}

std::optional<QString> Row_Value_Text(QStringView row) {
    const auto value = Row_Value(row);
    if (!value) {
        return std::nullopt;
    }
    return Value_Text(*value);
}

namespace {

// A data line with its blanks dropped: a line is short, so it stays on the
// stack.
using Packed_Text = QVarLengthArray<QChar, 64>;

Packed_Text Packed(QStringView text) {
    Packed_Text packed;
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            packed.append(c);
        }
    }
    return packed;
}

// The radix of an "&H" or "&O" number, else 0.
int Radix_Of(const Packed_Text& packed) {
    if (packed.size() >= 2 && packed[0] == u'&') {
        const QChar radix = packed[1].toUpper();
        if (radix == u'H') {
            return 16;
        }
        if (radix == u'O') {
            return 8;
        }
    }
    return 0;
}

}  // namespace

double Scan_Number(QStringView text) {
    const Packed_Text packed = Packed(text);
    const QStringView all(packed.data(), packed.size());
    if (const int radix = Radix_Of(packed)) {
        return Radix_Number(all.mid(2), radix);
    }
    const Number_Prefix number = Read_Number_Prefix(all);
    if (!number.has_digits) {
        return 0.0;
    }
    return Signed(number.negative, Magnitude_Of(number));
}

std::optional<double> Whole_Number(QStringView text) {
    const Packed_Text packed = Packed(text);
    const QStringView all(packed.data(), packed.size());
    if (const int radix = Radix_Of(packed)) {
        const QStringView digits = all.mid(2);
        const bool whole = !digits.isEmpty() &&
                           std::all_of(digits.begin(), digits.end(),
                                       [radix](QChar c) { return Radix_Digit(c, radix) >= 0; });
        return whole ? std::optional(Radix_Number(digits, radix)) : std::nullopt;
    }
    const Number_Prefix number = Read_Number_Prefix(all);
    if (!number.has_digits || number.end != all.size()) {
        return std::nullopt;
    }
    return Signed(number.negative, Magnitude_Of(number));
}
