#pragma once

#include "language.h"

#include <QStringView>

#include <cstdint>
#include <optional>

// The steps ステップへ移動… can go to: from the first step the history
// holds on. Until the run's End box has been reached its last step is not
// known, and a step beyond it stops there; once it is known, no step lies
// beyond it.
struct Step_Range {
    std::int64_t first = 0;
    std::optional<std::int64_t> last;  // the run's last step, once known
};

// A typed step number read against a range: the step, or the reason it is
// refused. Only a whole number of the range is a step; nothing typed is cut
// or rounded into one.
//
//   range 0 to 500:  "42" -> 42   "00042" -> 42   " 7 " -> 7   "７" -> 7
//                    "501", "99999999999" -> refused, the run ends at 500
//                    "-5" -> refused, none before 0
//                    "1e3", "4.0", "+5", "" -> refused, not a whole number
//
// With the end not yet known, any number from the first step on is taken;
// one beyond every 64-bit count stands for the largest, the end surely.
struct Step_Choice {
    std::optional<std::int64_t> step;
    Phrase refusal;  // empty when step holds a value
};
Step_Choice Read_Step_Number(QStringView text, const Step_Range& range);

// The dialog's range text: "ステップ（0〜106、106 で終了）：" once the end is
// known, "ステップ（0 以上、終わりより先は最後のステップ）：" before.
Phrase Range_Phrase(const Step_Range& range);
