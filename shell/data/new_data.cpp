/*
 * Turns typed text or a preset request into a list of doubles, checks a typed file name, and
 * formats a list of doubles as file bytes. No function here opens a file or keeps state between
 * calls; unusable input comes back as a non-empty Phrase. Make_Preset runs Preset_Refusal again
 * and returns no values for a refused request, so a caller who wants the reason has to ask
 * Preset_Refusal itself.
 */
#include "new_data.h"

#include "data_text.h"
#include "value_text.h"

#include <QFile>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

constexpr qsizetype Longest_Name_Bytes = 255;  // what a Linux file system takes
constexpr qsizetype Longest_Piece_Shown = 20;
constexpr int Nearly_Sorted_Share = 20;  // one exchange for every 20 values

// Separators after the half-width forms are made: the ideographic space is
// a blank by then, the full-width comma a comma.
bool Is_Separator(QChar c) {
    switch (c.unicode()) {
        case u'\r':
        case u'\n':
        case u' ':
        case u'\t':
        case u',':
        case u'\u3001':  // 、
        case u'\uFF64':  // half-width 、
            return true;
        default:
            return false;
    }
}

// A piece is a number when it reads as one whole, as a list row does, or
// starts as a data file's hexadecimal or octal number (&H1F, &O17).
bool Is_Number_Piece(QStringView piece) {
    if (Row_Value(piece)) {
        return true;
    }
    // The size is tested first, so the two indexes stay in range and a bare "&H" is no number.
    return piece.size() > 2 && piece[0] == u'&' &&
           (piece[1].toUpper() == u'H' || piece[1].toUpper() == u'O');
}

// A piece of 25 characters shows as its first 20 and "…"; the text is copied, so the phrase does
// not depend on the caller's buffer.
Phrase No_Number(QStringView piece) {
    const QString shown = piece.size() > Longest_Piece_Shown
                              ? piece.left(Longest_Piece_Shown).toString() + u'…'
                              : piece.toString();
    return {QT_TRANSLATE_NOOP("Trainer", "「%1」は数として読めません。"), {shown}};
}

}  // namespace

Typed_Values Read_Typed_Values(const QString& typed) {
    QString text = typed;
    Make_Half_Width(text);
    Typed_Values result;
    // The pieces are views into `text`, which must stay unchanged until the loop ends.
    const QStringView all(text);
    qsizetype start = 0;
    // Runs one step past the last character so that the end of the text closes the last piece: "3,
    // 5" gives [0, 1) at the comma, nothing at the blank, and [3, 4) at the end.
    for (qsizetype at = 0; at <= all.size(); ++at) {
        if (at < all.size() && !Is_Separator(all[at])) {
            continue;
        }
        if (at > start) {
            const QStringView piece = all.sliced(start, at - start);
            if (!Is_Number_Piece(piece)) {
                return {{}, No_Number(piece)};
            }
            // Tested before the push, so exactly 1,000,000 values pass and one more refuses the
            // whole text.
            if (static_cast<qsizetype>(result.values.size()) >= Largest_Data_Set_Values) {
                return {{}, {QT_TRANSLATE_NOOP("Trainer", "値が多すぎます（1,000,000 個まで）。")}};
            }
            result.values.push_back(Scan_Number(piece));
        }
        start = at + 1;
    }
    if (result.values.empty()) {
        result.refusal = {QT_TRANSLATE_NOOP("Trainer", "値を一つ以上入力してください。")};
    }
    return result;
}

Phrase Preset_Refusal(const Preset_Request& request) {
    if (request.n < 1 || request.n > Largest_Data_Set_Values) {
        return {QT_TRANSLATE_NOOP("Trainer", "個数は 1 から 1,000,000 までです。")};
    }
    if (request.preset == Preset::Random && request.least > request.greatest) {
        return {QT_TRANSLATE_NOOP("Trainer", "最小値が最大値より大きくなっています。")};
    }
    return {};
}

std::vector<double> Make_Preset(const Preset_Request& request) {
    // Past this check n is at least 1 and, for Random, least is not above greatest, which
    // uniform_int_distribution requires.
    if (!Preset_Refusal(request).Empty()) {
        return {};
    }
    const auto n = static_cast<size_t>(request.n);
    // The engine's sequence is fixed by the C++ standard but the distributions' mapping is not, so
    // a seed repeats its values only with the same standard library.
    std::mt19937_64 engine(request.seed);
    std::vector<double> values(n);
    switch (request.preset) {
        case Preset::Random: {
            std::uniform_int_distribution<std::int64_t> draw(request.least, request.greatest);
            for (double& v : values) {
                v = static_cast<double>(draw(engine));
            }
            break;
        }
        case Preset::Ascending:
            std::iota(values.begin(), values.end(), 1.0);
            break;
        case Preset::Descending:
            // Counts up from the back: n = 3 gives 3, 2, 1.
            std::iota(values.rbegin(), values.rend(), 1.0);
            break;
        case Preset::Nearly_Sorted: {
            std::iota(values.begin(), values.end(), 1.0);
            // With n = 1 there is no pair, and the unsigned n - 2 below would wrap round.
            if (n < 2) {
                break;
            }
            // Pairs (k, k + 1) that touch no pair exchanged before, so that no
            // value moves more than one place and every exchange shows.
            const size_t exchanges = std::max<size_t>(1, n / Nearly_Sorted_Share);
            std::vector<bool> moved(n, false);
            std::uniform_int_distribution<size_t> place(0, n - 2);
            size_t done = 0;
            // Draws that hit a moved value are wasted, so the tries are capped at 8 per exchange:
            // n = 60 wants 3 exchanges and stops after 24 tries, perhaps with fewer done. The
            // first draw always succeeds, so at least one pair is exchanged.
            for (size_t tries = 0; done < exchanges && tries < exchanges * 8; ++tries) {
                const size_t k = place(engine);
                if (!moved[k] && !moved[k + 1]) {
                    std::swap(values[k], values[k + 1]);
                    moved[k] = moved[k + 1] = true;
                    ++done;
                }
            }
            break;
        }
        case Preset::Many_Equal: {
            std::uniform_int_distribution<int> draw(1, Many_Equal_Top);
            for (double& v : values) {
                v = draw(engine);
            }
            break;
        }
    }
    return values;
}

Data_Set_Name Check_Data_Set_Name(const QString& typed) {
    Data_Set_Name result;
    QString shown = typed.trimmed();
    if (shown.contains(u'/') || shown.contains(u'\\')) {
        result.refusal = {
            QT_TRANSLATE_NOOP("Trainer", "名前にフォルダの区切り（/ や \\）は使えません。")};
        return result;
    }
    if (shown.contains(QChar(u'\0'))) {
        result.refusal = {QT_TRANSLATE_NOOP("Trainer", "名前に NUL 文字は使えません。")};
        return result;
    }
    if (!shown.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        shown += QStringLiteral(".txt");
    }
    // Four characters are the bare extension, from an empty name or a typed ".txt"; tested before
    // the leading dot, which would otherwise give the less fitting message.
    if (shown.size() == 4) {
        result.refusal = {QT_TRANSLATE_NOOP("Trainer", "「.txt」の前に名前を入力してください。")};
        return result;
    }
    if (shown.startsWith(u'.')) {
        // A hidden file is no data set: it would never be listed.
        result.refusal = {QT_TRANSLATE_NOOP("Trainer", "名前を「.」で始めることはできません。")};
        return result;
    }
    QByteArray name = QFile::encodeName(shown);
    // The limit counts encoded bytes, not characters: in UTF-8, 84 kana and ".txt" make 256 bytes
    // and are refused.
    if (name.size() > Longest_Name_Bytes) {
        result.refusal = {QT_TRANSLATE_NOOP("Trainer", "名前が長すぎます。")};
        return result;
    }
    result.name = std::move(name);
    result.shown = std::move(shown);
    return result;
}

QByteArray Data_Set_Bytes(const std::vector<double>& values) {
    QByteArray bytes;
    // Eight bytes a value is only a starting size; longer numbers make the array grow.
    bytes.reserve(static_cast<qsizetype>(values.size()) * 8);
    char text[Number_Text_Capacity];
    for (const double v : values) {
        bytes.append(text, Write_Number_Text(v, text));
        bytes.append("\r\n");
    }
    return bytes;
}
