// Fuzzes the number rules with any text: a data-file line read by
// Scan_Number, and a list row read by Row_Value.
//
// Invariants: nothing crashes; no rule ever gives infinity or NaN; Row_Value
// finds a number in every row Pad_Value writes; a row read back and written
// again is the same row; a value's number text reads back as a number with
// the same text (what loading relies on to convert each value once).

#include "fuzz_check.h"
#include "value_text.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void Check_Row_Of(double x) {
    const QString row = Pad_Value(x, Row_Width);
    const auto back = Row_Value(row);
    Fuzz_Check(back.has_value(), "Row_Value found no number in a Pad_Value row", row);
    Fuzz_Check(std::isfinite(*back), "Row_Value gave a value that is not finite", row);
    Fuzz_Check(Pad_Value(*back, Row_Width) == row, "a row read back was written differently", row);
    Fuzz_Check(Row_Value_Text(row).has_value(), "Row_Value_Text found no number", row);
    const QString text = Number_Text(x);
    Fuzz_Check(Number_Text(Scan_Number(text)) == text, "a number text reads back differently",
               text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const QString text = QString::fromUtf8(chars, static_cast<qsizetype>(size));

    const double scanned = Scan_Number(text);
    Fuzz_Check(std::isfinite(scanned), "Scan_Number gave a value that is not finite", text);
    Check_Row_Of(scanned);

    if (const auto row = Row_Value(text)) {
        Fuzz_Check(std::isfinite(*row), "Row_Value gave a value that is not finite", text);
        Check_Row_Of(*row);
    }

    // Any bit pattern as a double, NaN and infinities included.
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        Check_Row_Of(bits);
        Fuzz_Check(!Value_Text(bits).contains(u'n'), "a value text names no number",
                   Value_Text(bits));
    }
    return 0;
}
