#pragma once

#include <QByteArray>

#include <sys/types.h>

#include <optional>

// The desktop's trash for the files of one folder, as the freedesktop trash
// rules lay it out: a trashed file stands in files/ under a free name, and
// a record of the same name plus ".trashinfo" in info/ says where it stood
// and when it went, so that a file manager can put it back.
//
// One folder has one trash: the user's home trash ($XDG_DATA_HOME/Trash)
// when the folder is on its file system, else that file system's own
// ($topdir/.Trash/$uid where an administrator made $topdir/.Trash, else
// $topdir/.Trash-$uid). Nothing else is ever created, and the trash is
// prepared only on the folder's own file system: a link is trashed as the
// link it is, whatever it leads to.
class Trash {
public:
    enum class Moved {
        Yes,       // the file is in the trash with its whole record
        No_Trash,  // this file cannot go to the folder's trash; it stays
        Failed,    // the record or the move failed (a full disk); it stays
    };

    // The trash for files in the folder `folder` (an absolute path, as
    // records name it), made where it is missing; nullopt where there is
    // none, and `full` is then set when the file system had no room for it.
    static std::optional<Trash> For_Folder(const QByteArray& folder, bool* full = nullptr);

    Trash(Trash&& other) noexcept;
    Trash& operator=(Trash&& other) noexcept;
    Trash(const Trash&) = delete;
    Trash& operator=(const Trash&) = delete;
    ~Trash();

    // Moves the entry `name` of the folder opened as `folder_fd`, a file or
    // a link (never followed), after writing its record whole.
    Moved Move(int folder_fd, const QByteArray& name) const;

private:
    Trash(QByteArray folder, int files, int info, dev_t device);

    QByteArray folder_;
    int files_ = -1;
    int info_ = -1;
    dev_t device_ = 0;
};
