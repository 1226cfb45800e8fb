#include "data_folder.h"

#include "new_file.h"
#include "trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <utility>

namespace {

constexpr int Random_Sample_Count = 10;
constexpr int Random_Sample_Range = 101;  // values 0..100
constexpr int Counted_Sample_Top = 10;

// Where an install puts the programs: the folder this build installs into,
// and the Debian package's. Both are compiled in.
constexpr std::array Install_Locations = {SORT_TRAINER_INSTALL_BINDIR, SORT_TRAINER_PACKAGE_BINDIR};

// Files an install puts into the share folder beside the programs' bin
// folder; any one of them tells an install. The documents are no sign:
// systems may leave share/doc out.
constexpr std::array Installed_Data_Files = {
    "applications/io.github.sorttrainers.Swapflow.desktop",
    "applications/io.github.sorttrainers.Pickflow.desktop",
    "metainfo/io.github.sorttrainers.Swapflow.metainfo.xml",
    "metainfo/io.github.sorttrainers.Pickflow.metainfo.xml"};

// ---- The folder by its entries' own bytes ----------------------------------

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QByteArray Join(const QByteArray& folder, const QByteArray& name) {
    return folder + '/' + name;
}

// The names of the entries standing directly in the folder, "." and ".."
// left out; none when it cannot be read.
std::vector<QByteArray> Entry_Names(const QString& folder) {
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(Native(folder).constData());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// "*.txt" in any letter case, not hidden.
bool Is_Data_Set_Name(const QByteArray& name) {
    return !name.startsWith('.') && name.size() >= 4 && name.right(4).toLower() == ".txt";
}

// A data-set name of a regular file or a link to one: folders, dangling
// links, devices and pipes are no data sets.
bool Is_Data_Set(const QByteArray& folder, const QByteArray& name) {
    if (!Is_Data_Set_Name(name)) {
        return false;
    }
    struct stat info {};
    return ::stat(Join(folder, name).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<Data_Set_File> Data_Sets_In(const QString& folder, bool read_only) {
    std::vector<Data_Set_File> files;
    const QByteArray native = Native(folder);
    for (QByteArray& name : Entry_Names(folder)) {
        if (Is_Data_Set(native, name)) {
            QString shown = Decode_File_Name(name);
            files.push_back({native, std::move(name), std::move(shown), read_only});
        }
    }
    return files;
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

}  // namespace

// The callers go on without the folder: listing it then finds nothing, and
// writing the samples fails quietly.
void Make_Folder(const QString& path) {
    static_cast<void>(QDir().mkpath(path));
}

bool Can_Create_File_In(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();  // removed again when the probe goes
}

bool Is_Installed(const QString& program_dir) {
    const QFileInfo folder(program_dir);
    for (const char* location : Install_Locations) {
        const QFileInfo installed(QString::fromUtf8(location));
        if (QDir::cleanPath(folder.absoluteFilePath()) == QDir::cleanPath(location) ||
            (folder.exists() && installed.exists() &&
             folder.canonicalFilePath() == installed.canonicalFilePath())) {
            return true;
        }
    }
    if (folder.fileName() != QStringLiteral("bin")) {
        return false;
    }
    const QDir share(QDir(program_dir).filePath(QStringLiteral("../share")));
    return std::any_of(Installed_Data_Files.begin(), Installed_Data_Files.end(),
                       [&](const char* file) {
                           return QFileInfo(share.filePath(QString::fromUtf8(file))).isFile();
                       });
}

Data_Location Locate_Data_Folder(const QString& program_dir,
                                 bool (*can_write)(const QString& folder)) {
    const QString beside = QDir(program_dir).filePath(QStringLiteral("Data"));
    // An installed program never writes beside itself, not even as root:
    // its folder is the system's (or the user's) folder of programs.
    const bool installed = Is_Installed(program_dir);
    const bool there = QFileInfo(beside).isDir() || (!installed && QDir().mkpath(beside));
    if (there && !installed && can_write(beside)) {
        return {beside, {}};
    }
    const QString user_data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (user_data.isEmpty()) {
        return {beside, {}};  // no per-user folder either; every change then fails quietly
    }
    // Sets put beside the program (for a class, or by an earlier run as
    // another user) are still offered, read-only.
    return {user_data + QStringLiteral("/sort-trainers/Data"), there ? beside : QString()};
}

bool Listed_Before(const Data_Set_File& a, const Data_Set_File& b) {
    const int folded = a.shown.compare(b.shown, Qt::CaseInsensitive);
    if (folded != 0) {
        return folded < 0;
    }
    return a.shown != b.shown ? a.shown < b.shown : a.name < b.name;
}

bool Same_File(const Data_Set_File& a, const Data_Set_File& b) {
    return a.folder == b.folder && a.name == b.name;
}

Data_Folder::Data_Folder(QString path) : location_{std::move(path), {}} {}

Data_Folder::Data_Folder(Data_Location location) : location_(std::move(location)) {}

bool Data_Folder::Has_Data_Sets() const {
    const QByteArray native = Native(location_.own);
    const std::vector<QByteArray> names = Entry_Names(location_.own);
    return std::any_of(names.begin(), names.end(),
                       [&](const QByteArray& name) { return Is_Data_Set(native, name); });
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

    const std::pair<const char*, QByteArray> samples[] = {
        {"data_01.txt", Sample_Bytes(random)},
        {"data_02.txt", Sample_Bytes(ascending)},
        {"data_03.txt", Sample_Bytes(descending)}};
    bool written = true;
    for (const auto& [name, bytes] : samples) {
        written &= Write_New_File(location_.own, name, bytes) == New_File::Written;
    }
    return written;
}

std::vector<Data_Set_File> Data_Folder::Files() const {
    std::vector<Data_Set_File> files = Data_Sets_In(location_.own, false);
    if (!location_.read_only.isEmpty()) {
        std::set<QByteArray> own_names;
        for (const Data_Set_File& file : files) {
            own_names.insert(file.name);
        }
        for (Data_Set_File& file : Data_Sets_In(location_.read_only, true)) {
            if (own_names.count(file.name) == 0) {
                files.push_back(std::move(file));
            }
        }
    }
    std::sort(files.begin(), files.end(), Listed_Before);
    return files;
}

QStringList Data_Folder::Listing() const {
    QStringList names;
    for (const Data_Set_File& file : Files()) {
        names.append(file.shown);
    }
    return names;
}

QString Data_Folder::First_Free_Name() const {
    for (int k = 1;; ++k) {
        const QString name = QStringLiteral("data_%1.txt").arg(k, 2, 10, QChar(u'0'));
        if (!Name_Exists(Native(name))) {
            return name;
        }
    }
}

bool Data_Folder::Name_Exists(const QByteArray& name) const {
    struct stat info {};
    if (::lstat(Join(Native(location_.own), name).constData(), &info) == 0) {
        return true;
    }
    return !location_.read_only.isEmpty() && Is_Data_Set(Native(location_.read_only), name);
}

New_File Data_Folder::Write_Data_Set(const QByteArray& name, const QByteArray& bytes,
                                     bool replace) const {
    Make_Folder(location_.own);
    return replace ? Replace_File(location_.own, name, bytes)
                   : Write_New_File(location_.own, name, bytes);
}

Load_Result Data_Folder::Load(const Data_Set_File& listed) const {
    // Opened without blocking and then checked on the open file itself, so
    // that a pipe or device put in its place is refused, not read.
    const QByteArray path = Join(listed.folder, listed.name);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {{}, Read_Failed(listed.shown)};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {{}, Read_Failed(listed.shown)};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, Read_Failed(listed.shown)};
    }
    return Read_Data_Set(file, listed.shown);
}

Load_Result Data_Folder::Load(const QString& shown) const {
    for (const Data_Set_File& file : Files()) {
        if (file.shown == shown) {
            return Load(file);
        }
    }
    return {{}, Read_Failed(shown)};
}

int Data_Folder::Delete_All() const {
    // Absolute, since the trash records where each file stood.
    const QByteArray folder = Native(QDir(location_.own).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return 0;  // nothing is listed there either
    }
    std::optional<Trash> trash;
    bool prepared = false;
    bool full = false;
    int kept = 0;
    for (const QByteArray& name : Entry_Names(location_.own)) {
        struct stat info {};
        // A link goes itself, whatever it points to; a folder, and any file
        // that is no data set, is kept with all it holds.
        if (!Is_Data_Set_Name(name) ||
            ::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) {
            continue;
        }
        // Prepared for the first set, and the one trash of every set.
        if (!prepared) {
            trash = Trash::For_Folder(folder, &full);
            prepared = true;
        }
        const Trash::Moved moved = trash  ? trash->Move(dir, name)
                                   : full ? Trash::Moved::Failed
                                          : Trash::Moved::No_Trash;
        // Where there is no trash for the folder, a set is removed as it
        // always was; one whose record could not be written stays.
        if (moved == Trash::Moved::Yes ||
            (moved == Trash::Moved::No_Trash && ::unlinkat(dir, name.constData(), 0) == 0)) {
            continue;
        }
        ++kept;
    }
    ::close(dir);
    return kept;
}
