/*
 * Turns the text typed for a step into a step number or a phrase saying why it is refused.
 * Read_Step_Number checks the form first, then the value against the range, so a refusal names the
 * first thing wrong. Range_Phrase words the same range for display.
 */
#include "step_number.h"

#include <QString>

#include <limits>

namespace {

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr int Largest_Digits = 19;  // 9223372036854775807

const Phrase Nothing_Typed{QT_TRANSLATE_NOOP("Trainer", "ステップの番号を入力してください。")};
const Phrase Not_Whole{
    QT_TRANSLATE_NOOP("Trainer", "整数ではありません。数字 0〜9 だけで入力してください。")};

// The value of a digit, ASCII or full width (as a Japanese input method
// types it), or -1.
int Digit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'０' && u <= u'９') {
        return u - u'０';
    }
    return -1;
}

bool All_Digits(QStringView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (Digit(c) < 0) {
            return false;
        }
    }
    return true;
}

// The number the digits say, or Largest when it is larger.
std::int64_t Value_Of(QStringView digits) {
    qsizetype start = 0;
    // Leading zeros go first so that they do not count towards the 19 digits. The last digit
    // stays, so "000" is read as 0.
    while (start + 1 < digits.size() && Digit(digits[start]) == 0) {
        ++start;
    }
    digits = digits.sliced(start);
    if (digits.size() > Largest_Digits) {
        return Largest;
    }
    std::int64_t value = 0;
    for (const QChar c : digits) {
        const int digit = Digit(c);
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580
        // a 7 still fits and gives Largest exactly, while an 8 does not.
        if (value > (Largest - digit) / 10) {
            return Largest;
        }
        value = value * 10 + digit;
    }
    return value;
}

Phrase Before_First(std::int64_t first) {
    return {QT_TRANSLATE_NOOP("Trainer", "ステップ %1 より前はありません。"),
            {QString::number(first)}};
}

}  // namespace

Step_Choice Read_Step_Number(QStringView text, const Step_Range& range) {
    text = text.trimmed();
    if (text.isEmpty()) {
        return {std::nullopt, Nothing_Typed};
    }
    const bool minus = text.front() == u'-' || text.front() == u'−' || text.front() == u'－';
    // "-5" and even "-0" are refused as lying before the first step. "-" alone or "-1.5" fails
    // here and is refused below as not a whole number.
    if (minus && All_Digits(text.sliced(1))) {
        return {std::nullopt, Before_First(range.first)};
    }
    if (!All_Digits(text)) {
        return {std::nullopt, Not_Whole};
    }
    const std::int64_t step = Value_Of(text);
    if (step < range.first) {
        return {std::nullopt, Before_First(range.first)};
    }
    // With no last step known, even Largest passes.
    if (range.last && step > *range.last) {
        return {std::nullopt,
                {QT_TRANSLATE_NOOP("Trainer", "この実行はステップ %1 で終わります。"),
                 {QString::number(*range.last)}}};
    }
    return {step, {}};
}

Phrase Range_Phrase(const Step_Range& range) {
    if (range.last) {
        return {QT_TRANSLATE_NOOP("Trainer", "ステップ（%1〜%2、%2 で終了）："),
                {QString::number(range.first), QString::number(*range.last)}};
    }
    return {QT_TRANSLATE_NOOP("Trainer", "ステップ（%1 以上、終わりより先は最後のステップ）："),
            {QString::number(range.first)}};
}
