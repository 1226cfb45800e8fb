/*
 * Holds the flowchart's bubble sort as two program texts, one in Japanese exam-style pseudocode
 * and one in Python, and hands both out as a single table. Each row may carry a flowchart box
 * number, which ties that line of text to the box the stepper executes. Rows stand in the order of
 * the program text, not of the boxes, so box 11 comes before box 1. The two arrays carry the same
 * boxes and must be changed together, along with the stepper's states.
 */
#include "bubble_listing.h"

#include <QtGlobal>

#include <array>

namespace {

// Neither notation has a loop that tests at its end, as box 11 "fg = 0 ?"
// does: fg starts at 1 so the loop's first test passes, and the loop's line
// is box 11's. Each decision's line holds the box's own test; "not" leaves
// the block when the box answers Yes.

const char* const Title =
    QT_TRANSLATE_NOOP("Trainer", "バブルソート（交換フラグ fg 付き）：D を昇順に並べる");
// Used in place of Title for a descending run. The title and the box 6 test are the only rows with
// a descending form.
const char* const Descending_Title =
    QT_TRANSLATE_NOOP("Trainer", "バブルソート（交換フラグ fg 付き）：D を降順に並べる");
// Shared by both notations, like the texts below. QT_TRANSLATE_NOOP only marks a string for
// translation and leaves it as it is; Qt looks a translation up by the source text, so rewording
// one here also means updating its translation.
const char* const Count_Comment = QT_TRANSLATE_NOOP("Trainer", "比較回数");
const char* const First_Pass =
    QT_TRANSLATE_NOOP("Trainer", "「fg = 0 ?」を繰り返しの先頭で調べるので、初めの 1 回は通す");
const char* const Flag_Exit =
    QT_TRANSLATE_NOOP("Trainer", "「fg = 0 ?」が Yes なら繰り返しを抜ける");
const char* const End = QT_TRANSLATE_NOOP("Trainer", "終わり");

// The bars show nesting and ⎿ closes a block: box 9 ends the "if", and box 10 ends both loops at
// once, hence its two marks. Rows without a box, such as the count, have no counterpart in the
// flowchart. count goes up before the test of box 6, so it counts comparisons whether or not they
// exchange: 3, 1, 2 gives 4.
constexpr auto common_test = std::to_array<Listing_Line>({
    {.box = 0, .comment = Title, .descending_comment = Descending_Title},
    {.comment = QT_TRANSLATE_NOOP("Trainer", "配列 D の添字は 1 から始まる：D[1] から D[n] まで")},
    {.code = "D = [{values}]"},
    {.code = "n = 要素数(D)"},
    {.code = "count = 0", .comment = Count_Comment},
    {.code = "fg = 1", .comment = First_Pass},
    {.box = 11, .code = "not fg == 0 の間繰り返す:", .comment = Flag_Exit},
    {.box = 1, .code = "｜ fg = 0"},
    {.box = 2, .code = "｜ i = 1"},
    {.box = 3, .code = "｜ i < n の間繰り返す:"},
    {.box = 4, .code = "｜ ｜ a = D[i]"},
    {.box = 5, .code = "｜ ｜ b = D[i + 1]"},
    {.code = "｜ ｜ count = count + 1"},
    {.box = 6, .code = "｜ ｜ もし a > b ならば:", .descending_code = "｜ ｜ もし a < b ならば:"},
    {.box = 7, .code = "｜ ｜ ｜ D[i] = b"},
    {.box = 8, .code = "｜ ｜ ｜ D[i + 1] = a"},
    {.box = 9, .code = "｜ ｜ ⎿ fg = 1"},
    {.box = 10, .code = "⎿ ⎿ i = i + 1"},
    {.code = "表示する(D)"},
    {.code = "表示する(count)"},
    {.box = 12, .comment = End},
});

// The leading None shifts the values so that D[1] is the first, as in the flowchart. With 3, 1, 2
// the list has four entries, n = 4 - 1 = 3, and D[1:] prints the values without None. In Python
// "not fg == 0" means not (fg == 0), so fg = 1 enters the loop. The indentation is part of the
// program: box 10 stands one level left of box 9, so i advances even when nothing was exchanged.
constexpr auto python = std::to_array<Listing_Line>({
    {.box = 0, .comment = Title, .descending_comment = Descending_Title},
    {.comment = QT_TRANSLATE_NOOP(
         "Trainer", "D は流れ図と同じく 1 から数える：D[1] から D[n] まで（D[0] は使わない）")},
    {.code = "D = [None, {values}]"},
    {.code = "n = len(D) - 1"},
    {.code = "count = 0", .comment = Count_Comment},
    {.code = "fg = 1", .comment = First_Pass},
    {.box = 11, .code = "while not fg == 0:", .comment = Flag_Exit},
    {.box = 1, .code = "    fg = 0"},
    {.box = 2, .code = "    i = 1"},
    {.box = 3, .code = "    while i < n:"},
    {.box = 4, .code = "        a = D[i]"},
    {.box = 5, .code = "        b = D[i + 1]"},
    {.code = "        count = count + 1"},
    {.box = 6, .code = "        if a > b:", .descending_code = "        if a < b:"},
    {.box = 7, .code = "            D[i] = b"},
    {.box = 8, .code = "            D[i + 1] = a"},
    {.box = 9, .code = "            fg = 1"},
    {.box = 10, .code = "        i = i + 1"},
    {.code = "print(D[1:])"},
    {.code = "print(count)"},
    {.box = 12, .comment = End},
});

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The pseudocode goes first and Python second.
const Listing_Table& Bubble_Listing() {
    static const Listing_Table listing{common_test, python};
    return listing;
}
