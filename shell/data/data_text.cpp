#include "data_text.h"

#include "value_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr qint64 Read_Chunk_Bytes = 1 << 20;

Phrase Too_Large(const QString& name) {
    return {QT_TRANSLATE_NOOP("Trainer", "「%1」は大きすぎるため読み込めません（64 MiB まで）。"),
            {name}};
}

Phrase Too_Many_Values(const QString& name) {
    return {QT_TRANSLATE_NOOP("Trainer",
                              "「%1」は値が多すぎるため読み込めません（1,000,000 個まで）。"),
            {name}};
}

// UTF-16 written without a byte-order mark, told by its NULs: text of digits
// and line ends has a NUL in the high byte of every unit. Most units of the
// first few KiB must show it in one byte of the pair and almost none in the
// other, so a UTF-8 file with a stray NUL or a file of NULs only stays UTF-8.
// Full-width digits have no NUL byte, so text of them shows NULs only in its
// line ends: NULs all in one byte of the pair, in bytes that are not valid
// UTF-8, are UTF-16 too. UTF-8 may hold NULs and is kept; Shift-JIS text
// holds none.
constexpr qsizetype Utf16_Probe_Bytes = 4096;

std::optional<QStringConverter::Encoding> Utf16_By_Nuls(QByteArrayView bytes) {
    const qsizetype units = std::min(bytes.size(), Utf16_Probe_Bytes) / 2;
    if (units == 0) {
        return std::nullopt;
    }
    qsizetype even_nuls = 0;
    qsizetype odd_nuls = 0;
    for (qsizetype unit = 0; unit < units; ++unit) {
        even_nuls += bytes[2 * unit] == '\0' ? 1 : 0;
        odd_nuls += bytes[2 * unit + 1] == '\0' ? 1 : 0;
    }
    auto most = [units](qsizetype nuls) { return nuls * 4 >= units * 3; };
    auto few = [units](qsizetype nuls) { return nuls * 8 <= units; };
    if (most(odd_nuls) && few(even_nuls)) {
        return QStringConverter::Utf16LE;
    }
    if (most(even_nuls) && few(odd_nuls)) {
        return QStringConverter::Utf16BE;
    }
    if ((even_nuls == 0) == (odd_nuls == 0) || bytes.isValidUtf8()) {
        return std::nullopt;  // no NUL, NULs on both sides, or UTF-8
    }
    return even_nuls == 0 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

// The number of lines that are not exactly empty, which is the number of
// values the text gives.
qsizetype Count_Values(QStringView text) {
    qsizetype count = 0;
    bool in_line = false;
    for (const QChar c : text) {
        const bool end = c == u'\r' || c == u'\n';
        count += !end && !in_line ? 1 : 0;
        in_line = !end;
    }
    return count;
}

// The text of the bytes, or nothing when they are not valid in `decoder`'s
// encoding. Stateless, so a character cut at the end is an error too.
std::optional<QString> Decode_Strict(QStringDecoder&& decoder, QByteArrayView bytes) {
    QString text = decoder(bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

constexpr auto Strict = QStringConverter::Flag::Stateless;

// Code page 932 is what Japanese Windows editors write; it keeps 0x5C and
// 0x7E as backslash and tilde. Qt reaches it through ICU.
std::optional<QString> Decode_Shift_Jis(QByteArrayView bytes) {
    return Decode_Strict(QStringDecoder("windows-31j", Strict), bytes);
}

// The half-width form of what a Japanese keyboard gives for a digit, sign,
// point or blank: the full-width ASCII block ("５７", "－３．５"), the
// ideographic space, the minus and dash variants an input method or
// Shift-JIS decoder produces, and the kana-mode "ー" and "。" typed on the
// minus and point keys.
char16_t Half_Width(char16_t c) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') {
        return static_cast<char16_t>(c - u'\uFF01' + u'!');
    }
    switch (c) {
        case u'\u3000':
            return u' ';
        case u'\u2010':  // hyphen
        case u'\u2011':  // non-breaking hyphen
        case u'\u2012':  // figure dash
        case u'\u2013':  // en dash
        case u'\u2212':  // minus sign
        case u'\uFE63':  // small hyphen-minus
        case u'\u30FC':  // prolonged sound mark
        case u'\uFF70':  // half-width prolonged sound mark
            return u'-';
        case u'\u3002':  // ideographic full stop
        case u'\uFF61':  // half-width ideographic full stop
            return u'.';
        default:
            return c;
    }
}

// CR LF, a lone LF and a lone CR all end a line. Splitting at every CR and
// every LF gives the same values, since the empty piece between CR and LF is
// an empty line and is skipped like any other.
std::vector<double> Values_Of(QString text) {
    Make_Half_Width(text);
    std::vector<double> values;
    values.reserve(static_cast<size_t>(Count_Values(text)));
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype at = 0; at <= all.size(); ++at) {
        if (at == all.size() || all[at] == u'\r' || all[at] == u'\n') {
            if (at > start) {
                values.push_back(Scan_Number(all.sliced(start, at - start)));
            }
            start = at + 1;
        }
    }
    return values;
}

enum class Read_Outcome { Read, Failed, Too_Large };

// Reads at most Largest_Data_Set_Bytes + 1 bytes, so a file that grows while
// it is read is refused too.
Read_Outcome Read_Bounded(QIODevice& file, QByteArray& bytes) {
    const qint64 limit = Largest_Data_Set_Bytes;
    if (file.size() > limit) {
        return Read_Outcome::Too_Large;
    }
    bytes.reserve(static_cast<qsizetype>(file.size()) + 1);
    while (bytes.size() <= limit) {
        const qsizetype before = bytes.size();
        const qint64 wanted = std::min(Read_Chunk_Bytes, limit + 1 - before);
        bytes.resize(before + static_cast<qsizetype>(wanted));
        const qint64 got = file.read(bytes.data() + before, wanted);
        if (got < 0) {
            return Read_Outcome::Failed;
        }
        bytes.resize(before + static_cast<qsizetype>(got));
        if (got == 0) {
            break;
        }
    }
    return bytes.size() > limit ? Read_Outcome::Too_Large : Read_Outcome::Read;
}

}  // namespace

void Make_Half_Width(QString& text) {
    for (QChar& c : text) {
        if (c.unicode() >= 0x2010) {
            c = QChar(Half_Width(c.unicode()));
        }
    }
}

QString Half_Width_Text(QString text) {
    Make_Half_Width(text);
    return text;
}

std::optional<double> Read_Typed_Number(const QString& text) {
    return Whole_Number(Half_Width_Text(text));
}

Phrase Read_Failed(const QString& name) {
    return {QT_TRANSLATE_NOOP("Trainer", "「%1」を読み込めませんでした。"), {name}};
}

QString Decode_Data_Text(QByteArrayView bytes) {
    static constexpr char utf8_bom[] = "\xEF\xBB\xBF";
    static constexpr char utf16le_bom[] = "\xFF\xFE";
    static constexpr char utf16be_bom[] = "\xFE\xFF";
    if (bytes.startsWith(utf8_bom)) {
        bytes = bytes.sliced(3);
    } else if (bytes.startsWith(utf16le_bom)) {
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.sliced(2));
    } else if (bytes.startsWith(utf16be_bom)) {
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.sliced(2));
    } else if (const auto utf16 = Utf16_By_Nuls(bytes)) {
        return QStringDecoder(*utf16)(bytes);
    }
    // A second byte-order mark is kept as a character, as any other text.
    if (auto text =
            Decode_Strict(QStringDecoder(QStringConverter::Utf8,
                                         Strict | QStringConverter::Flag::ConvertInitialBom),
                          bytes)) {
        return std::move(*text);
    }
    if (auto text = Decode_Shift_Jis(bytes)) {
        return std::move(*text);
    }
    return QString::fromLatin1(bytes);
}

QString Decode_File_Name(QByteArrayView bytes) {
    // A byte-order mark at the start is part of the name like any character.
    constexpr auto Whole = Strict | QStringConverter::Flag::ConvertInitialBom;
    if (auto name = Decode_Strict(QStringDecoder(QStringConverter::Utf8, Whole), bytes)) {
        return std::move(*name);
    }
    if (auto name = Decode_Shift_Jis(bytes)) {
        return std::move(*name);
    }
    QString name;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // The longest valid UTF-8 character here (1 to 4 bytes), else one
        // escaped byte.
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::optional<QString> character;
        if (at + length <= bytes.size()) {
            character = Decode_Strict(QStringDecoder(QStringConverter::Utf8, Whole),
                                      bytes.sliced(at, length));
        }
        if (character) {
            name += *character;
            at += length;
        } else {
            name +=
                QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++at;
        }
    }
    return name;
}

std::vector<double> Read_Values(QByteArrayView bytes) {
    return Values_Of(Decode_Data_Text(bytes));
}

Load_Result Read_Data_Set(QIODevice& file, const QString& name) {
    QByteArray bytes;
    switch (Read_Bounded(file, bytes)) {
        case Read_Outcome::Read: {
            // Counted before anything is built, so a refused set costs no
            // more than its decoding.
            QString text = Decode_Data_Text(bytes);
            bytes.clear();
            if (Count_Values(text) > Largest_Data_Set_Values) {
                return {{}, Too_Many_Values(name)};
            }
            return {Values_Of(std::move(text)), {}};
        }
        case Read_Outcome::Too_Large:
            return {{}, Too_Large(name)};
        case Read_Outcome::Failed:
            break;
    }
    return {{}, Read_Failed(name)};
}
