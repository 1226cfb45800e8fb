// Fuzzes the one reader of outside bytes: a data-set file's bytes and a file
// name's bytes.
//
// Invariants: nothing crashes; no value is infinity or NaN; Row_Value finds
// a number in each value's row, and the row read back and written again is
// the same row; a set of more values than the limit is refused.

#include "data_text.h"
#include "fuzz_check.h"
#include "language.h"
#include "value_text.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    for (const double value : Read_Values(bytes)) {
        Fuzz_Check(std::isfinite(value), "Read_Values gave a value that is not finite",
                   QString::number(value));
        const QString row = Pad_Value(value, Row_Width);
        const auto back = Row_Value(row);
        Fuzz_Check(back.has_value(), "Row_Value found no number in a value's row", row);
        Fuzz_Check(Pad_Value(*back, Row_Width) == row, "a row read back was written differently",
                   row);
    }

    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const Load_Result loaded = Read_Data_Set(file, QStringLiteral("fuzz.txt"));
    Fuzz_Check(loaded.Ok() || loaded.values.empty(), "a refused set still gave values",
               Translate(Language::Japanese, loaded.error));
    Fuzz_Check(loaded.values.size() <= static_cast<size_t>(Largest_Data_Set_Values),
               "more values than the limit were read", Translate(Language::Japanese, loaded.error));

    const QString name = Decode_File_Name(bytes);
    Fuzz_Check(size == 0 || !name.isEmpty(), "a file name showed as nothing", name);
    return 0;
}
