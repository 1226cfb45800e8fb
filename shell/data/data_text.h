#pragma once

#include "language.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// The one reader of outside bytes: what a data-set file's bytes say as text,
// and the values of its lines. Any byte is accepted; nothing here fails.

// A data set larger than this is refused rather than read.
inline constexpr qint64 Largest_Data_Set_Bytes = 64 * 1024 * 1024;
// And so is a data set of more values than this, counted before any is read.
inline constexpr qsizetype Largest_Data_Set_Values = 1'000'000;

// The text of a data-set file's bytes. It is UTF-16 when it starts with a
// UTF-16 byte-order mark, or without a mark when most of the first units
// have a NUL in the same byte, or when the bytes are not valid UTF-8 and all
// NULs of the first units are in the same byte; else UTF-8 when it is valid
// UTF-8 (a UTF-8 byte-order mark is dropped), else Shift-JIS (code page 932)
// when it is valid as such, else Latin-1.
QString Decode_Data_Text(QByteArrayView bytes);

// A file name's bytes as a name to show: UTF-8 when they are valid UTF-8,
// else Shift-JIS (code page 932, what unpacking a Japanese Windows archive
// gives) when valid as such, else UTF-8 with every byte that is no part of a
// valid character written as "\xNN". The bytes stay the file's name; this
// is only how it is shown.
QString Decode_File_Name(QByteArrayView bytes);

// The values of a data-set file's bytes: one per line that is not exactly
// empty, each line read by Scan_Number. Lines end at CR LF, LF or CR;
// full-width digits, signs and points read as their half-width forms.
std::vector<double> Read_Values(QByteArrayView bytes);

// The text with full-width digits, signs, points and blanks (and the dash
// and kana forms a Japanese keyboard types for them) in their half-width
// forms, as Read_Values reads them.
void Make_Half_Width(QString& text);
// The same as a new text.
QString Half_Width_Text(QString text);

// The number a text the user typed holds, read as a data-set line is read
// ("１０" and "10.0" hold 10), when it holds nothing else ("1O" holds none).
std::optional<double> Read_Typed_Number(const QString& text);

struct Load_Result {
    std::vector<double> values;
    Phrase error;  // empty when the set was read; else one short sentence for the status line
    bool Ok() const { return error.Empty(); }
};

// Reads the values of an open data-set file shown as `name`. Nothing larger
// than Largest_Data_Set_Bytes is ever held in memory: such a file is refused,
// also when it grows while it is read. A file of more than
// Largest_Data_Set_Values values is refused too, before any value is read.
Load_Result Read_Data_Set(QIODevice& file, const QString& name);

// The sentence for a data set that cannot be opened or read.
Phrase Read_Failed(const QString& name);
