#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// Every entry under a folder as the file system holds it, links not
// followed: its place, inode, kind, device numbers, size, time, and a
// link's target or a regular file's bytes (a folder's size and time change
// with its entries, which are listed themselves). Equal snapshots mean
// nothing was created, replaced, truncated or written.
inline QStringList File_Snapshot(const QString& root) {
    QStringList seen;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            seen << path + QStringLiteral(" gone");
            continue;
        }
        QString line = QStringLiteral("%1 ino %2 mode %3 rdev %4")
                           .arg(QDir(root).relativeFilePath(path))
                           .arg(info.st_ino)
                           .arg(info.st_mode, 0, 8)
                           .arg(info.st_rdev);
        if (!S_ISDIR(info.st_mode)) {
            line += QStringLiteral(" size %1 mtime %2.%3")
                        .arg(info.st_size)
                        .arg(info.st_mtim.tv_sec)
                        .arg(info.st_mtim.tv_nsec);
        }
        if (S_ISLNK(info.st_mode)) {
            line += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : "unread";
            line += QStringLiteral(" bytes ") + QString::fromLatin1(bytes.toHex());
        }
        seen << line;
    }
    seen.sort();
    return seen;
}
