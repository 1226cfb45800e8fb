#include "data_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>

namespace {

constexpr int Random_Sample_Count = 10;
constexpr int Random_Sample_Range = 101;  // values 0..100
constexpr int Counted_Sample_Top = 10;

// "*.txt" in any letter case; regular files and links to them. Hidden files,
// folders, dangling links, devices and pipes are left out by the filter.
QStringList Data_Set_Names(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::NoSort);
}

// A name that stays inside the folder: no path, no "." or "..".
bool Is_Plain_Name(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QDir::separator()) && !name.contains(QChar(u'\0'));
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

// write() only fills Qt's buffer, and a full disk shows at the flush; Qt
// 6.4's commit() would then still put the short file in place. So the flush
// is checked here, and a failed write is cancelled: the file is whole or
// absent, and an old file of that name stays as it was.
bool Write_Atomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        static_cast<void>(file.commit());  // fails by design and removes the temporary file
        return false;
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

Data_Folder::Data_Folder(QString path) : path_(std::move(path)) {}

bool Data_Folder::Has_Data_Sets() const {
    return !Data_Set_Names(path_).isEmpty();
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
    QStringList names = Data_Set_Names(path_);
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
    return Read_Data_Set(file, name);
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
