#pragma once

#include "layout.h"

#include <QtGlobal>

#include <array>

// The names a screen reader says for the controls both windows have, before
// a label's caption ("比較回数 3", "判定 1 Yes").
inline constexpr auto Shell_Spoken_Names = std::to_array<Spoken_Row>({
    {Name::List2, QT_TRANSLATE_NOOP("Trainer", "値の一覧")},
    {Name::Frame1, QT_TRANSLATE_NOOP("Trainer", "並べる順序")},
    {Name::Combo1, QT_TRANSLATE_NOOP("Trainer", "データの選択")},
    {Name::Label3, QT_TRANSLATE_NOOP("Trainer", "ステップ数")},
    {Name::Label7, QT_TRANSLATE_NOOP("Trainer", "比較回数")},
    {Name::Label_Yes1, QT_TRANSLATE_NOOP("Trainer", "判定 1")},
    {Name::Label_No1, QT_TRANSLATE_NOOP("Trainer", "判定 1")},
    {Name::Label_Yes2, QT_TRANSLATE_NOOP("Trainer", "判定 2")},
    {Name::Label_No2, QT_TRANSLATE_NOOP("Trainer", "判定 2")},
    {Name::Label_Yes3, QT_TRANSLATE_NOOP("Trainer", "判定 3")},
    {Name::Label_No3, QT_TRANSLATE_NOOP("Trainer", "判定 3")},
});
