/*
 * Holds the selection sort as program text in two notations, each with ascending and descending
 * wording where they differ. A line with a box number belongs to that flowchart box; lines without
 * one, such as the input, the counting and the printing, have no box of their own.
 * Selection_Listing hands out both arrays as one table.
 */
#include "selection_listing.h"

#include <QtGlobal>

#include <array>

namespace {

// Each decision's line holds the box's own test; "not" runs the block when
// the box answers No: the loops go on while "i > n - 1 ?" and "j > n ?"
// answer No, and the exchange happens when the compare answers No.

const char* const Title =
    QT_TRANSLATE_NOOP("Trainer", "選択法ソート（選びながら交換する）：D を昇順に並べる");
// Replaces Title when sorting downwards; the only other lines that change with the direction are
// those of box 7.
const char* const Descending_Title =
    QT_TRANSLATE_NOOP("Trainer", "選択法ソート（選びながら交換する）：D を降順に並べる");
const char* const Count_Comment = QT_TRANSLATE_NOOP("Trainer", "比較回数");
// "not" applies to the whole comparison. With n = 3, i = 2 gives not 2 > 2 and the loop runs; i =
// 3 gives not 3 > 2 and it ends.
const char* const Pass_Exit =
    QT_TRANSLATE_NOOP("Trainer", "「i > n - 1 ?」が Yes なら繰り返しを抜ける");
const char* const Rival_Exit =
    QT_TRANSLATE_NOOP("Trainer", "「j > n ?」が Yes なら繰り返しを抜ける");
// Equal values answer Yes and skip the block: with a = 2 and b = 2 nothing is exchanged.
const char* const Exchange =
    QT_TRANSLATE_NOOP("Trainer", "「a ≦ b ?」が No のとき：a を D[j] に置き、b を新しい a にする");
const char* const Descending_Exchange =
    QT_TRANSLATE_NOOP("Trainer", "「a ≧ b ?」が No のとき：a を D[j] に置き、b を新しい a にする");
const char* const End = QT_TRANSLATE_NOOP("Trainer", "終わり");

// The bars draw the nesting, and the corner sign stands on the last line of a block, so it has to
// move if a line is added after it. The count line stands before the test of box 7, outside its
// block, so comparisons that lead to no exchange count too.
constexpr auto common_test = std::to_array<Listing_Line>({
    {.box = 0, .comment = Title, .descending_comment = Descending_Title},
    {.comment = QT_TRANSLATE_NOOP("Trainer", "配列 D の添字は 1 から始まる：D[1] から D[n] まで")},
    {.code = "D = [{values}]"},
    {.code = "n = 要素数(D)"},
    {.code = "count = 0", .comment = Count_Comment},
    {.box = 1, .code = "i = 1"},
    {.box = 2, .code = "not i > n - 1 の間繰り返す:", .comment = Pass_Exit},
    {.box = 3, .code = "｜ a = D[i]"},
    {.box = 4, .code = "｜ j = i + 1"},
    {.box = 5, .code = "｜ not j > n の間繰り返す:", .comment = Rival_Exit},
    {.box = 6, .code = "｜ ｜ b = D[j]"},
    {.code = "｜ ｜ count = count + 1"},
    {.box = 7,
     .code = "｜ ｜ もし not a <= b ならば:",
     .comment = Exchange,
     .descending_code = "｜ ｜ もし not a >= b ならば:",
     .descending_comment = Descending_Exchange},
    {.box = 8, .code = "｜ ｜ ｜ D[j] = a"},
    {.box = 9, .code = "｜ ｜ ⎿ a = b"},
    {.box = 10, .code = "｜ ⎿ j = j + 1"},
    {.box = 11, .code = "｜ D[i] = a"},
    {.box = 12, .code = "⎿ i = i + 1"},
    {.code = "表示する(D)"},
    {.code = "表示する(count)"},
    {.box = 13, .comment = End},
});

// Matches common_test line for line, so a change to the algorithm there needs its twin here. None
// fills D[0] to make indexes start at 1: three values give len(D) = 4 and n = 3, and D[1:] leaves
// the filler out when printing.
constexpr auto python = std::to_array<Listing_Line>({
    {.box = 0, .comment = Title, .descending_comment = Descending_Title},
    {.comment = QT_TRANSLATE_NOOP(
         "Trainer", "D は流れ図と同じく 1 から数える：D[1] から D[n] まで（D[0] は使わない）")},
    {.code = "D = [None, {values}]"},
    {.code = "n = len(D) - 1"},
    {.code = "count = 0", .comment = Count_Comment},
    {.box = 1, .code = "i = 1"},
    {.box = 2, .code = "while not i > n - 1:", .comment = Pass_Exit},
    {.box = 3, .code = "    a = D[i]"},
    {.box = 4, .code = "    j = i + 1"},
    {.box = 5, .code = "    while not j > n:", .comment = Rival_Exit},
    {.box = 6, .code = "        b = D[j]"},
    {.code = "        count = count + 1"},
    {.box = 7,
     .code = "        if not a <= b:",
     .comment = Exchange,
     .descending_code = "        if not a >= b:",
     .descending_comment = Descending_Exchange},
    {.box = 8, .code = "            D[j] = a"},
    {.box = 9, .code = "            a = b"},
    {.box = 10, .code = "        j = j + 1"},
    {.box = 11, .code = "    D[i] = a"},
    {.box = 12, .code = "    i = i + 1"},
    {.code = "print(D[1:])"},
    {.code = "print(count)"},
    {.box = 13, .comment = End},
});

}  // namespace

const Listing_Table& Selection_Listing() {
    static const Listing_Table listing{common_test, python};
    return listing;
}
