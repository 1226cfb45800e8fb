#pragma once

#include <QByteArray>
#include <QString>

// Writing a new file into a folder the program owns, so that nothing
// outside the folder is ever created, replaced or truncated.
//
// The bytes go to a hidden temporary file made in the folder (never through
// a link), and that file is then given its name only where the name is
// free: a name already taken by anything -- a file, a link whether it leads
// somewhere or not, a folder, a pipe, a device, a socket -- keeps what it
// is. The new file is whole or absent.

enum class New_File {
    Written,     // the file stands under its name, whole
    Name_Taken,  // something already had the name; nothing was written
    Failed,      // the folder or the file system refused; nothing is left
    No_Space,    // the disk (or the user's quota or file-size limit) is full; nothing is left
};

// Writes every byte to the open file, then to the disk: a full disk shows
// here, before the file is given its name or anything counts on it.
bool Write_Whole(int fd, const QByteArray& bytes);

// Writes `bytes` as the new regular file `name` (a plain name, no '/') in
// `folder`. The folder itself may be reached through a link.
New_File Write_New_File(const QString& folder, const QByteArray& name, const QByteArray& bytes);

// Writes `bytes` as `name` in `folder`, replacing a regular file of that
// name standing directly in the folder, as the user asked: the bytes go to a
// hidden temporary file first, which then takes the name by one rename, so
// the old file stays whole until the new one is. A name taken by anything
// but a regular file (a link, a folder, a pipe) is Name_Taken and keeps what
// it is; nothing is ever written through a link. A free name is written as
// Write_New_File writes it.
New_File Replace_File(const QString& folder, const QByteArray& name, const QByteArray& bytes);
