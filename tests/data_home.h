#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>
#include <string>
#include <system_error>

// Points XDG_DATA_HOME -- where the per-user data folder and the home trash
// live -- at a folder of the test while this lives, then back.
class Private_Data_Home {
public:
    explicit Private_Data_Home(const QString& path) : saved_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(path));
    }
    ~Private_Data_Home() { qputenv("XDG_DATA_HOME", saved_); }
    Private_Data_Home(const Private_Data_Home&) = delete;
    Private_Data_Home& operator=(const Private_Data_Home&) = delete;

private:
    QByteArray saved_;
};

// Every test program runs with a data home of its own in the temporary
// folder, made before any test starts, so that no test, whatever it
// deletes or writes, reaches the user's own data folder or trash; tests
// that look into a trash give themselves a fresh one besides.
// It is removed without Qt, whose own statics may already be gone when
// this one is destroyed at exit.
struct Test_Program_Data_Home {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/sort-trainers-test-home-XXXXXX")};
    Private_Data_Home home{dir.isValid() ? dir.filePath(QStringLiteral("share"))
                                         : QStringLiteral("/nonexistent/sort-trainers-test-home")};
    std::string path = QFile::encodeName(dir.path()).toStdString();

    Test_Program_Data_Home() { dir.setAutoRemove(false); }
    ~Test_Program_Data_Home() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Test_Program_Data_Home(const Test_Program_Data_Home&) = delete;
    Test_Program_Data_Home& operator=(const Test_Program_Data_Home&) = delete;
};
inline const Test_Program_Data_Home The_Test_Program_Data_Home;
