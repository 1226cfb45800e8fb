#include "trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// A name whose bytes Qt's QString paths carry unchanged.
bool Qt_Can_Name(const QByteArray& path) {
    return QFile::encodeName(QFile::decodeName(path)) == path;
}

bool Make_Private_Folder(const QByteArray& path) {
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

// The freedesktop home trash for a file whose name Qt cannot carry (not
// valid in the file-name encoding): the same steps QFile::moveToTrash takes
// for the home trash, by the name's bytes. Only for a file on the trash's
// own file system, so the move is a rename.
bool Move_To_Home_Trash(const QByteArray& path) {
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data_home.isEmpty()) {
        return false;
    }
    const QByteArray trash = Native(data_home) + "/Trash";
    const QByteArray files = trash + "/files";
    const QByteArray info = trash + "/info";
    if (!QDir().mkpath(data_home) || !Make_Private_Folder(trash) || !Make_Private_Folder(files) ||
        !Make_Private_Folder(info)) {
        return false;
    }
    struct stat source {};
    struct stat target {};
    if (::lstat(path.constData(), &source) != 0 || ::stat(files.constData(), &target) != 0 ||
        source.st_dev != target.st_dev) {
        return false;
    }
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    const QByteArray record =
        "[Trash Info]\nPath=" + path.toPercentEncoding("/") +
        "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + '\n';
    constexpr int Tries = 1000;
    for (int k = 1; k <= Tries; ++k) {
        const QByteArray name = k == 1 ? base : base + '.' + QByteArray::number(k);
        const QByteArray info_path = info + '/' + name + ".trashinfo";
        const QByteArray trashed = files + '/' + name;
        struct stat taken {};
        if (::lstat(trashed.constData(), &taken) == 0) {
            continue;
        }
        // The info file is made first and exclusively: it reserves the name.
        const int fd = ::open(info_path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        const bool written = ::write(fd, record.constData(), static_cast<size_t>(record.size())) ==
                             static_cast<ssize_t>(record.size());
        const bool closed = ::close(fd) == 0;
        if (written && closed && ::rename(path.constData(), trashed.constData()) == 0) {
            return true;
        }
        ::unlink(info_path.constData());
        return false;
    }
    return false;
}

// Qt 6.4's moveToTrash, when it finds no trash folder, moves the file into
// "files" under the working folder and says it succeeded, with a relative
// path. That is undone here: the file goes back and is then removed as if
// there were no trash.
bool Undo_Misplaced_Trash(const QString& where, const QByteArray& path) {
    const QString info =
        QStringLiteral("info/") + QFileInfo(where).fileName() + QStringLiteral(".trashinfo");
    static_cast<void>(QFile::remove(info));
    static_cast<void>(::rename(Native(where).constData(), path.constData()));
    static_cast<void>(QDir().rmdir(QStringLiteral("info")));
    static_cast<void>(QDir().rmdir(QFileInfo(where).path()));
    return false;
}

}  // namespace

bool Move_To_Trash(const QByteArray& path) {
    if (!Qt_Can_Name(path)) {
        return Move_To_Home_Trash(path);
    }
    // Qt makes the home trash but not the folder it stands in.
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data_home.isEmpty()) {
        static_cast<void>(QDir().mkpath(data_home));
    }
    QString where;
    if (!QFile::moveToTrash(QFile::decodeName(path), &where)) {
        return false;
    }
    return QDir::isAbsolutePath(where) || Undo_Misplaced_Trash(where, path);
}
