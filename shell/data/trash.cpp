#include "trash.h"

#include "new_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <stdio.h>   // renameat2
#include <stdlib.h>  // realpath
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace {

constexpr int Name_Tries = 10000;
constexpr mode_t Private_Folder = 0700;
constexpr mode_t Private_File = 0600;

bool No_Room(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// The folder, made when missing (its parent must be there).
bool Make_Folder_At(const QByteArray& path, int* error) {
    if (::mkdir(path.constData(), Private_Folder) == 0 || errno == EEXIST) {
        return true;
    }
    *error = errno;
    return false;
}

int Open_Folder_Fd(const QByteArray& path, bool follow) {
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
}

// A trash folder of a file system's top: a folder of this user's own, not a
// link, that nobody else may change.
bool Is_Own_Private_Folder(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
}

// The device the path is on, or would be on once made: that of its nearest
// existing folder.
std::optional<dev_t> Device_Of(QByteArray path) {
    for (;;) {
        struct stat info {};
        if (::stat(path.constData(), &info) == 0) {
            return info.st_dev;
        }
        const qsizetype slash = path.lastIndexOf('/');
        if (slash < 0 || path == "/") {
            return std::nullopt;
        }
        path = slash == 0 ? QByteArray("/") : path.left(slash);
    }
}

// The top of the file system the folder is on: its highest ancestor on
// the same device, found from the folder's real path (the folder may be a
// link to another file system).
QByteArray Top_Folder(const QByteArray& folder, dev_t device) {
    const std::unique_ptr<char, decltype(&::free)> real(::realpath(folder.constData(), nullptr),
                                                        &::free);
    if (!real) {
        return {};
    }
    QByteArray top(real.get());
    while (top != "/") {
        const qsizetype slash = top.lastIndexOf('/');
        const QByteArray parent = slash > 0 ? top.left(slash) : QByteArray("/");
        struct stat info {};
        if (::stat(parent.constData(), &info) != 0 || info.st_dev != device) {
            break;
        }
        top = parent;
    }
    return top;
}

// The trash folder of a file system's top, made where the rules allow:
// $topdir/.Trash/$uid inside an administrator's sticky, unlinked .Trash,
// else $topdir/.Trash-$uid.
QByteArray Top_Trash(const QByteArray& top, int* error) {
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray shared = base + "/.Trash";
    struct stat info {};
    if (::lstat(shared.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        (info.st_mode & S_ISVTX) != 0) {
        const QByteArray own = shared + '/' + uid;
        int ignored = 0;
        if (Make_Folder_At(own, &ignored) && Is_Own_Private_Folder(own)) {
            return own;
        }
    }
    const QByteArray own = base + "/.Trash-" + uid;
    if (Make_Folder_At(own, error) && Is_Own_Private_Folder(own)) {
        return own;
    }
    return {};
}

QByteArray Record(const QByteArray& path) {
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/") +
           "\nDeletionDate=" + now.toLatin1() + '\n';
}

bool Rename_Without_Replacing(int from_dir, const QByteArray& from, int to_dir,
                              const QByteArray& to) {
    if (::renameat2(from_dir, from.constData(), to_dir, to.constData(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Where the file system cannot rename without replacing, the record
    // made exclusively under this name has reserved it.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        return ::renameat(from_dir, from.constData(), to_dir, to.constData()) == 0;
    }
    return false;
}

}  // namespace

std::optional<Trash> Trash::For_Folder(const QByteArray& folder, bool* full) {
    if (full != nullptr) {
        *full = false;
    }
    struct stat folder_info {};
    if (::stat(folder.constData(), &folder_info) != 0) {
        return std::nullopt;
    }
    int error = 0;
    QByteArray trash;
    bool follow = false;
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QByteArray home_trash =
        data_home.isEmpty() ? QByteArray() : QFile::encodeName(data_home) + "/Trash";
    if (!home_trash.isEmpty() && Device_Of(home_trash) == folder_info.st_dev) {
        // The user's own data home: made like any folder of it.
        if (QDir().mkpath(data_home) && Make_Folder_At(home_trash, &error)) {
            trash = home_trash;
            follow = true;
        }
    } else {
        const QByteArray top = Top_Folder(folder, folder_info.st_dev);
        if (!top.isEmpty()) {
            trash = Top_Trash(top, &error);
        }
    }
    int files = -1;
    int info = -1;
    if (!trash.isEmpty() && Make_Folder_At(trash + "/files", &error) &&
        Make_Folder_At(trash + "/info", &error)) {
        files = Open_Folder_Fd(trash + "/files", follow);
        info = Open_Folder_Fd(trash + "/info", follow);
    }
    struct stat files_info {};
    if (files < 0 || info < 0 || ::fstat(files, &files_info) != 0 ||
        files_info.st_dev != folder_info.st_dev) {
        if (files >= 0) {
            ::close(files);
        }
        if (info >= 0) {
            ::close(info);
        }
        if (full != nullptr) {
            *full = No_Room(error);
        }
        return std::nullopt;
    }
    return Trash(folder, files, info, folder_info.st_dev);
}

Trash::Trash(QByteArray folder, int files, int info, dev_t device)
    : folder_(std::move(folder)), files_(files), info_(info), device_(device) {}

Trash::Trash(Trash&& other) noexcept
    : folder_(std::move(other.folder_)),
      files_(std::exchange(other.files_, -1)),
      info_(std::exchange(other.info_, -1)),
      device_(other.device_) {}

Trash& Trash::operator=(Trash&& other) noexcept {
    std::swap(folder_, other.folder_);
    std::swap(files_, other.files_);
    std::swap(info_, other.info_);
    std::swap(device_, other.device_);
    return *this;
}

Trash::~Trash() {
    if (files_ >= 0) {
        ::close(files_);
    }
    if (info_ >= 0) {
        ::close(info_);
    }
}

Trash::Moved Trash::Move(int folder_fd, const QByteArray& name) const {
    struct stat entry {};
    if (::fstatat(folder_fd, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
        entry.st_dev != device_) {
        return Moved::No_Trash;
    }
    const QByteArray record = Record(folder_ + '/' + name);
    for (int k = 1; k <= Name_Tries; ++k) {
        const QByteArray trashed = k == 1 ? name : name + '.' + QByteArray::number(k);
        struct stat taken {};
        if (::fstatat(files_, trashed.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            continue;
        }
        // The record is made first and exclusively: it reserves the name.
        const QByteArray record_name = trashed + ".trashinfo";
        const int fd = ::openat(info_, record_name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Private_File);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return Moved::Failed;
        }
        const bool written = Write_Whole(fd, record);
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlinkat(info_, record_name.constData(), 0);
            return Moved::Failed;
        }
        if (Rename_Without_Replacing(folder_fd, name, files_, trashed)) {
            return Moved::Yes;
        }
        const int error = errno;
        ::unlinkat(info_, record_name.constData(), 0);
        if (error == EEXIST) {
            continue;  // the name was taken in files/ meanwhile
        }
        return error == EXDEV ? Moved::No_Trash : Moved::Failed;
    }
    return Moved::Failed;
}
