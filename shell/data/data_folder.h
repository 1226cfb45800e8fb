#pragma once

#include "data_text.h"
#include "new_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The data folder and the data-set files in it.
//
// A data set is a "*.txt" file (extension in any letter case) in the folder
// Data beside the program: text, one number a line. Both programs placed in
// one folder share it. Files are listed, opened and removed by their names'
// own bytes, which need not be valid text; the decoded name is only shown.

// Creates the folder; an existing folder and any failure are ignored.
void Make_Folder(const QString& path);

// True when this user can create a file in the folder: tried, since mode
// bits say nothing true for root or under access lists.
bool Can_Create_File_In(const QString& folder);

// Where a program's data sets are.
struct Data_Location {
    QString own;        // the folder samples are written to and deleted from
    QString read_only;  // a folder whose sets are listed too, never changed; or empty
};

// True when the program in `program_dir` is installed: that folder is the
// install location compiled into the programs (this build's or the Debian
// package's), or a folder "bin" beside a folder "share" holding the
// programs' desktop entries or metainfo. share/doc is not needed.
bool Is_Installed(const QString& program_dir);

// The data folder for a program in `program_dir`: program_dir/Data, created
// there when missing, when this user can create files in it and the program
// is not installed; else the
// per-user folder <generic data location>/sort-trainers/Data shared by both
// programs, with the sets of an existing program_dir/Data still offered,
// read-only. `can_write` is the probe (a test gives its own).
Data_Location Locate_Data_Folder(const QString& program_dir,
                                 bool (*can_write)(const QString& folder) = Can_Create_File_In);

// One data-set file as listed.
struct Data_Set_File {
    QByteArray folder;  // the folder it stands in, as the file system names it
    QByteArray name;    // its name as the file system holds it
    QString shown;      // that name as the list shows it (Decode_File_Name)
    bool read_only = false;
};

// The list's order: ascending shown names, letter case ignored; names equal
// but for case in plain code-unit order ("A.txt", "a.txt"), then by bytes.
bool Listed_Before(const Data_Set_File& a, const Data_Set_File& b);
// The same file: its folder and its name.
bool Same_File(const Data_Set_File& a, const Data_Set_File& b);

class Data_Folder {
public:
    explicit Data_Folder(QString path);
    explicit Data_Folder(Data_Location location);

    const QString& Path() const { return location_.own; }
    const QString& Read_Only_Path() const { return location_.read_only; }

    // True when this user's folder holds at least one data-set file: a file
    // whose name ends in ".txt" in any letter case, not hidden (no leading
    // dot), and that is a regular file or a link to one. Folders, dangling
    // links and device or pipe entries so named are not data sets.
    bool Has_Data_Sets() const;

    // Writes the three samples (data_01.txt random, data_02.txt 1..10,
    // data_03.txt 10..1) into this user's folder, each as a new regular
    // file that is whole or absent (Write_New_File): a sample whose name is
    // taken by anything, a link or a pipe too, is skipped, so nothing is
    // ever written through a name. True when all three were written.
    bool Write_Samples() const;

    // The data-set files of both folders in ascending order of their shown
    // names, letter case ignored; names equal but for case in plain
    // code-unit order ("A.txt", "a.txt"). Where both folders hold a name,
    // only this user's file is listed.
    std::vector<Data_Set_File> Files() const;
    // The shown names of Files(), in the same order.
    QStringList Listing() const;

    // The first name data_NN.txt (NN from 01) that neither folder holds.
    QString First_Free_Name() const;
    // True when this user's folder holds anything of the name, or the set
    // of that name is listed from the read-only folder.
    bool Name_Exists(const QByteArray& name) const;
    // Writes a new data set into this user's folder, whole or not at all:
    // as a new file, or with `replace` in place of a regular file of the
    // name (Replace_File) that the user agreed to replace.
    New_File Write_Data_Set(const QByteArray& name, const QByteArray& bytes, bool replace) const;

    // Reads a listed data set; one that is no longer a regular file (gone,
    // replaced by a pipe) is refused like a missing file.
    Load_Result Load(const Data_Set_File& file) const;
    // Reads the listed data set shown by this name; a name that is not
    // listed (a path, "." or "..", a missing file) is refused.
    Load_Result Load(const QString& shown) const;

    // Moves the data sets of this user's folder -- every "*.txt" regular
    // file and link standing directly in it, dangling links too, but no
    // hidden file -- to the folder's one trash (Trash), each only after
    // its record is written whole; where the folder has no trash, removes
    // them. Never a subfolder or another file, never anything a link leads
    // to, never the read-only folder. Returns how many sets stay because
    // they could be neither moved nor removed (a full disk, a file the
    // system keeps).
    int Delete_All() const;

private:
    Data_Location location_;
};
