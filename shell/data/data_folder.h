#pragma once

#include "data_text.h"

#include <QString>
#include <QStringList>

// The data folder and the data-set files in it.
//
// A data set is a "*.txt" file (extension in any letter case) in the folder
// Data beside the program: text, one number a line. Both programs placed in
// one folder share it.

// Creates the folder; an existing folder and any failure are ignored.
void Make_Folder(const QString& path);

// Asks the desktop to open the folder in its file manager. The result is
// the desktop's answer; no caller needs it.
bool Open_Folder(const QString& path);

// The data folder for a program in `program_dir`: program_dir/Data, created
// there when missing; or, when program_dir cannot hold it (read-only, or a
// file named Data in the way), the per-user folder
// <generic data location>/sort-trainers/Data shared by both programs.
QString Locate_Data_Folder(const QString& program_dir);

class Data_Folder {
public:
    explicit Data_Folder(QString path);

    const QString& Path() const { return path_; }

    // True when the folder holds at least one data-set file: a file whose
    // name ends in ".txt" in any letter case, not hidden (no leading dot),
    // and that is a regular file or a link to one. Folders, dangling links
    // and device or pipe entries so named are not data sets.
    bool Has_Data_Sets() const;

    // Writes the three samples (data_01.txt random, data_02.txt 1..10,
    // data_03.txt 10..1), each atomically: a sample is either whole or
    // absent. True when all three were written.
    bool Write_Samples() const;

    // The data-set file names in ascending order, letter case ignored;
    // names equal but for case in plain code-unit order ("A.txt", "a.txt").
    QStringList Listing() const;

    // Reads the named data set. The name must be a plain file name in this
    // folder; a path, "." or ".." is refused like a missing file.
    Load_Result Load(const QString& name) const;

    // Removes every regular file and link that stands directly in the
    // folder; never a subfolder, never anything outside it. A file that
    // cannot be removed stays.
    void Delete_All() const;

private:
    QString path_;
};
