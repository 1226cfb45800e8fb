#include "new_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int Temporary_Name_Tries = 100;
constexpr mode_t New_File_Mode = 0666;  // narrowed by the umask, as any new file

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool Plain_Name(const QByteArray& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

// True when the entry `name` in the folder is the very file open as `fd`.
bool Is_Same_File(int dir, const QByteArray& name, int fd) {
    struct stat entry {};
    struct stat open_file {};
    return ::fstatat(dir, name.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open_file) == 0 && entry.st_dev == open_file.st_dev &&
           entry.st_ino == open_file.st_ino;
}

// Where the file system can neither rename without replacing nor link: the
// file is made under its own name, exclusively and not through a link, and
// removed again if it cannot be written whole.
New_File Write_In_Place(int dir, const QByteArray& name, const QByteArray& bytes) {
    Descriptor file(::openat(dir, name.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, New_File_Mode));
    if (file.Get() < 0) {
        return errno == EEXIST ? New_File::Name_Taken : New_File::Failed;
    }
    if (Write_Whole(file.Get(), bytes) && file.Close()) {
        return New_File::Written;
    }
    const int error = errno;
    if (file.Get() >= 0 && Is_Same_File(dir, name, file.Get())) {
        static_cast<void>(::unlinkat(dir, name.constData(), 0));
    }
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? New_File::No_Space
                                                                : New_File::Failed;
}

// Gives the written temporary file its name where the name is free.
New_File Name_It(int dir, const QByteArray& temporary, const QByteArray& name,
                 const QByteArray& bytes) {
    if (::renameat2(dir, temporary.constData(), dir, name.constData(), RENAME_NOREPLACE) == 0) {
        return New_File::Written;
    }
    const int rename_error = errno;
    New_File result = New_File::Failed;
    if (rename_error == EEXIST) {
        result = New_File::Name_Taken;
    } else if (rename_error == EINVAL || rename_error == ENOSYS || rename_error == ENOTSUP) {
        // No renaming without replacing here: a second link to the file
        // takes a free name and fails on a taken one, never following it.
        if (::linkat(dir, temporary.constData(), dir, name.constData(), 0) == 0) {
            result = New_File::Written;
        } else if (errno == EEXIST) {
            result = New_File::Name_Taken;
        } else if (errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
            static_cast<void>(::unlinkat(dir, temporary.constData(), 0));
            return Write_In_Place(dir, name, bytes);
        }
    }
    static_cast<void>(::unlinkat(dir, temporary.constData(), 0));
    return result;
}

}  // namespace

bool Write_Whole(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += wrote;
    }
    return ::fsync(fd) == 0;
}

namespace {

// A write that ran out of room rather than one the folder refused.
New_File Failure(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? New_File::No_Space
                                                                : New_File::Failed;
}

// Writes the bytes to a new hidden temporary file in the folder (hidden, so
// that a listing never takes it for a data set) and gives its name; on
// failure nothing is left.
New_File Write_Temporary(int dir, const QByteArray& name, const QByteArray& bytes,
                         QByteArray& temporary) {
    for (int k = 0; k < Temporary_Name_Tries; ++k) {
        temporary =
            '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        Descriptor file(::openat(dir, temporary.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                 New_File_Mode));
        if (file.Get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return Failure(errno);
        }
        if (!Write_Whole(file.Get(), bytes) || !file.Close()) {
            const int error = errno;
            static_cast<void>(::unlinkat(dir, temporary.constData(), 0));
            return Failure(error);
        }
        return New_File::Written;
    }
    return New_File::Failed;
}

}  // namespace

New_File Write_New_File(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    if (!Plain_Name(name)) {
        return New_File::Failed;
    }
    const Descriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        return New_File::Failed;
    }
    struct stat taken {};
    if (::fstatat(dir.Get(), name.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
        return New_File::Name_Taken;
    }
    if (errno != ENOENT) {
        return New_File::Failed;
    }
    QByteArray temporary;
    const New_File written = Write_Temporary(dir.Get(), name, bytes, temporary);
    if (written != New_File::Written) {
        return written;
    }
    return Name_It(dir.Get(), temporary, name, bytes);
}

New_File Replace_File(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    if (!Plain_Name(name)) {
        return New_File::Failed;
    }
    const Descriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        return New_File::Failed;
    }
    struct stat taken {};
    if (::fstatat(dir.Get(), name.constData(), &taken, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Write_New_File(folder, name, bytes) : New_File::Failed;
    }
    if (!S_ISREG(taken.st_mode)) {
        return New_File::Name_Taken;
    }
    QByteArray temporary;
    const New_File written = Write_Temporary(dir.Get(), name, bytes, temporary);
    if (written != New_File::Written) {
        return written;
    }
    // A rename replaces the entry itself: should a link have taken the
    // name meanwhile, the link goes, never what it leads to.
    if (::renameat(dir.Get(), temporary.constData(), dir.Get(), name.constData()) != 0) {
        const int error = errno;
        static_cast<void>(::unlinkat(dir.Get(), temporary.constData(), 0));
        return Failure(error);
    }
    return New_File::Written;
}
