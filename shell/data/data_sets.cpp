#include "data_sets.h"

#include "value_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUrl>

#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <random>
#include <utility>

namespace {

constexpr int Random_Sample_Count = 10;
constexpr int Random_Sample_Range = 101;  // values 0..100
constexpr int Counted_Sample_Top = 10;
constexpr qint64 Read_Chunk_Bytes = 1 << 20;

QString Read_Failed(const QString& name) {
    return QStringLiteral("「%1」を読み込めませんでした。").arg(name);
}

QString Too_Large(const QString& name) {
    return QStringLiteral("「%1」は大きすぎるため読み込めません（64 MiB まで）。").arg(name);
}

bool Is_Data_Set(const QFileInfo& info) {
    return info.isFile() && !info.fileName().startsWith(u'.') &&
           info.fileName().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// Regular files and links to them; hidden files, folders, dangling links,
// devices and pipes are left out by the filter itself.
constexpr QDir::Filters Data_Set_Filter = QDir::Files;

// A name that stays inside the folder: no path, no "." or "..".
bool Is_Plain_Name(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QDir::separator()) && !name.contains(QChar(u'\0'));
}

// ---- Decoding -------------------------------------------------------------

// An iconv converter to host-order UTF-16 from the first of `sources` that
// this C library knows.
class Iconv {
public:
    explicit Iconv(std::initializer_list<const char*> sources) {
        const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
        for (const char* source : sources) {
            handle_ = iconv_open(utf16, source);
            if (Ok()) {
                break;
            }
        }
    }
    ~Iconv() {
        if (Ok()) {
            iconv_close(handle_);
        }
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool Ok() const { return handle_ != Invalid(); }
    iconv_t Handle() const { return handle_; }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_ = Invalid();
};

// The text of Shift-JIS bytes, or nothing when they are not valid Shift-JIS.
// Code page 932 is tried first: it is what Japanese Windows editors write,
// and it keeps 0x5C and 0x7E as backslash and tilde.
std::optional<QString> Decode_Shift_Jis(QByteArrayView bytes) {
    const Iconv converter({"CP932", "SHIFT_JIS"});
    if (!converter.Ok()) {
        return std::nullopt;
    }
    // Every character of Shift-JIS takes one or two bytes and is one UTF-16
    // code unit, so the text never has more units than the input has bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = static_cast<size_t>(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    size_t out_left = static_cast<size_t>(text.size()) * sizeof(char16_t);
    if (iconv(converter.Handle(), &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    text.truncate(text.size() - static_cast<qsizetype>(out_left / sizeof(char16_t)));
    return text;
}

std::optional<QString> Decode_Strict(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

QString Decode(QByteArrayView bytes) {
    static constexpr char utf8_bom[] = "\xEF\xBB\xBF";
    static constexpr char utf16le_bom[] = "\xFF\xFE";
    static constexpr char utf16be_bom[] = "\xFE\xFF";
    if (bytes.startsWith(utf8_bom)) {
        bytes = bytes.sliced(3);
    } else if (bytes.startsWith(utf16le_bom)) {
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.sliced(2));
    } else if (bytes.startsWith(utf16be_bom)) {
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.sliced(2));
    }
    if (auto text = Decode_Strict(bytes, QStringConverter::Utf8)) {
        return std::move(*text);
    }
    if (auto text = Decode_Shift_Jis(bytes)) {
        return std::move(*text);
    }
    return QString::fromLatin1(bytes);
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

void Make_Half_Width(QString& text) {
    for (QChar& c : text) {
        if (c.unicode() >= 0x2010) {
            c = QChar(Half_Width(c.unicode()));
        }
    }
}

// ---- Reading the file -----------------------------------------------------

enum class Read_Outcome { Read, Failed, Too_Large };

// Reads at most Largest_Data_Set_Bytes + 1 bytes, so a file that grows while
// it is read is refused too, and nothing larger is ever held in memory.
Read_Outcome Read_Bounded(QFile& file, QByteArray& bytes) {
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

// ---- Samples --------------------------------------------------------------

// Uniform in [0, 1): 53 random bits scaled by 2^-53, so 1 is never reached.
double Uniform_Unit(std::mt19937_64& engine) {
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

QByteArray Sample_Bytes(const std::vector<int>& values) {
    QByteArray bytes;
    for (const int v : values) {
        bytes += ' ' + QByteArray::number(v) + "\r\n";
    }
    return bytes;
}

bool Write_Atomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
    }
    return file.commit();
}

}  // namespace

// The callers go on without the folder: listing it then finds nothing, and
// writing the samples fails quietly.
void Make_Folder(const QString& path) {
    static_cast<void>(QDir().mkpath(path));
}

bool Open_Folder(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString Locate_Data_Folder(const QString& program_dir) {
    const QString beside = QDir(program_dir).filePath(QStringLiteral("Data"));
    if (QFileInfo(beside).isDir() || QDir().mkpath(beside)) {
        return beside;
    }
    const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (shared.isEmpty()) {
        return beside;  // no per-user folder either; every use then fails quietly
    }
    return shared + QStringLiteral("/sort-trainers/Data");
}

std::vector<double> Read_Values(const QByteArray& bytes) {
    QString text = Decode(bytes);
    Make_Half_Width(text);
    // CR LF, a lone LF and a lone CR all end a line. Splitting at every CR
    // and every LF gives the same values, since the empty piece between CR
    // and LF is an empty line and is skipped like any other.
    std::vector<double> values;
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

Data_Folder::Data_Folder(QString path) : path_(std::move(path)) {}

bool Data_Folder::Has_Data_Sets() const {
    QDirIterator entries(path_, Data_Set_Filter);
    while (entries.hasNext()) {
        entries.next();
        if (Is_Data_Set(entries.fileInfo())) {
            return true;
        }
    }
    return false;
}

bool Data_Folder::Write_Samples() const {
    const auto seed = std::chrono::system_clock::now().time_since_epoch().count();
    std::mt19937_64 engine(static_cast<std::mt19937_64::result_type>(seed));
    std::vector<int> random(Random_Sample_Count);
    for (int& v : random) {
        v = std::min(Random_Sample_Range - 1,
                     static_cast<int>(std::floor(Uniform_Unit(engine) * Random_Sample_Range)));
    }
    std::vector<int> ascending(Counted_Sample_Top);
    std::iota(ascending.begin(), ascending.end(), 1);
    const std::vector<int> descending(ascending.rbegin(), ascending.rend());

    const QDir dir(path_);
    bool written =
        Write_Atomically(dir.filePath(QStringLiteral("data_01.txt")), Sample_Bytes(random));
    written &=
        Write_Atomically(dir.filePath(QStringLiteral("data_02.txt")), Sample_Bytes(ascending));
    written &=
        Write_Atomically(dir.filePath(QStringLiteral("data_03.txt")), Sample_Bytes(descending));
    return written;
}

QStringList Data_Folder::Listing() const {
    QStringList names;
    QDirIterator entries(path_, Data_Set_Filter);
    while (entries.hasNext()) {
        entries.next();
        if (Is_Data_Set(entries.fileInfo())) {
            names.append(entries.fileName());
        }
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

Load_Result Data_Folder::Load(const QString& name) const {
    if (!Is_Plain_Name(name)) {
        return {{}, Read_Failed(name)};
    }
    const QString path = QDir(path_).filePath(name);
    // Only regular files (or links to them) are opened: a pipe would block
    // and a device could be endless.
    if (!QFileInfo(path).isFile()) {
        return {{}, Read_Failed(name)};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, Read_Failed(name)};
    }
    QByteArray bytes;
    switch (Read_Bounded(file, bytes)) {
        case Read_Outcome::Read:
            return {Read_Values(bytes), {}};
        case Read_Outcome::Too_Large:
            return {{}, Too_Large(name)};
        case Read_Outcome::Failed:
            break;
    }
    return {{}, Read_Failed(name)};
}

void Data_Folder::Delete_All() const {
    QDirIterator entries(path_,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        // A link is removed itself, whatever it points to; a folder is kept
        // with all it holds.
        if (info.isSymLink() || info.isFile()) {
            static_cast<void>(QFile::remove(info.filePath()));  // a file that cannot go stays
        }
    }
}
