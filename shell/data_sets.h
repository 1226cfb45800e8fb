#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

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

// The data folder for a program in `program_dir`: program_dir/Data, or a
// per-user folder shared by both programs when program_dir cannot hold it.
QString Locate_Data_Folder(const QString& program_dir);

// The values of a data-set file's bytes: one per line that is not exactly
// empty, each line read by Scan_Number. Lines end at CR LF, LF or CR; a
// UTF-8 byte-order mark is ignored; full-width digits, signs and points (in
// UTF-8 or Shift-JIS) read as their half-width forms.
std::vector<double> Read_Values(const QByteArray& bytes);

struct Load_Result {
    std::vector<double> values;
    QString error;  // empty when the set was read; else one short sentence for the status line
    bool Ok() const { return error.isEmpty(); }
};

class Data_Folder {
public:
    explicit Data_Folder(QString path);

    const QString& Path() const { return path_; }

    // True when the folder holds at least one data-set file.
    bool Has_Data_Sets() const;

    // Writes the three samples (data_01.txt random, data_02.txt 1..10,
    // data_03.txt 10..1), each atomically.
    void Write_Samples() const;

    // The data-set file names in ascending order, letter case ignored.
    QStringList Listing() const;

    // Reads the named data set.
    Load_Result Load(const QString& name) const;

    // Removes every regular file and link that stands directly in the
    // folder; never a subfolder, never anything outside it. A file that
    // cannot be removed stays.
    void Delete_All() const;

private:
    QString path_;
};
