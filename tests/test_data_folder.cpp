#include "data_folder.h"
#include "file_snapshot.h"
#include "new_file.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <optional>

namespace {

// Bytes of a literal, embedded NULs included.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool Make_Socket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (native.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    std::copy(native.begin(), native.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

// Builds folder entries from short descriptions: "file:x.txt", "dir:x.txt",
// "fifo:x.txt", "socket:x.txt", and links: "link:x.txt" (to a file outside
// the folder), "dangling:x.txt" (to nothing), "fifo-link:x.txt" (to a pipe
// outside), "device-link:x.txt" (to a device outside, made only by root),
// "dir-link:x.txt" (to a folder outside).
bool Make_Entries(const QString& folder, const QString& outside, const QStringList& entries) {
    for (const QString& entry : entries) {
        const QString kind = entry.section(u':', 0, 0);
        const QString path = QDir(folder).filePath(entry.section(u':', 1));
        bool made = false;
        if (kind == u"file") {
            made = Write_File(path, " 1\r\n");
        } else if (kind == u"dir") {
            made = QDir().mkpath(path);
        } else if (kind == u"link") {
            made = Write_File(outside, " 1\r\n") && QFile::link(outside, path);
        } else if (kind == u"dangling") {
            made = QFile::link(outside + QStringLiteral(".gone"), path);
        } else if (kind == u"fifo") {
            made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        } else if (kind == u"socket") {
            made = Make_Socket(path);
        } else if (kind == u"fifo-link") {
            const QString fifo = outside + QStringLiteral(".fifo");
            made =
                ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
        } else if (kind == u"device-link") {
            // The null device's numbers, as the system's /dev/null has them.
            const QString device = outside + QStringLiteral(".dev");
            made = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) ==
                       0 &&
                   QFile::link(device, path);
        } else if (kind == u"dir-link") {
            const QString dir = outside + QStringLiteral(".dir");
            made = QDir().mkpath(dir) && QFile::link(dir, path);
        }
        if (!made) {
            return false;
        }
    }
    return true;
}

// Sets or clears the immutable attribute, which stops even root from
// removing the file, where the file system and the capabilities allow it.
bool Set_Immutable(const QString& path, bool immutable) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

class Immutable_File {
public:
    explicit Immutable_File(QString path)
        : path_(std::move(path)), set_(Set_Immutable(path_, true)) {}
    ~Immutable_File() {
        if (set_) {
            Set_Immutable(path_, false);
        }
    }
    Immutable_File(const Immutable_File&) = delete;
    Immutable_File& operator=(const Immutable_File&) = delete;
    bool Set() const { return set_; }

private:
    QString path_;
    bool set_;
};

// The names in a folder as the file system holds them, sorted.
QList<QByteArray> Raw_Names(const QString& folder) {
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                names.append(name);
            }
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Writes a file whose name is given as bytes, which need not be valid text.
bool Write_Raw(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// "データ.txt" as a Japanese Windows machine writes it (code page 932).
const QByteArray Shift_Jis_Name("\x83\x66\x81\x5B\x83\x5E.txt");

QByteArray Read_Raw(const QString& folder, const QByteArray& name) {
    QFile file;
    const int fd = ::open((QFile::encodeName(folder) + '/' + name).constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return {};
    }
    return file.readAll();
}

// Removes files by their names' bytes when the test ends: QTemporaryDir
// removes by QString names, which cannot name bytes that are not valid text.
class Raw_Cleanup {
public:
    explicit Raw_Cleanup(QList<QByteArray> paths) : paths_(std::move(paths)) {}
    ~Raw_Cleanup() {
        for (const QByteArray& path : paths_) {
            ::unlink(path.constData());
        }
    }
    Raw_Cleanup(const Raw_Cleanup&) = delete;
    Raw_Cleanup& operator=(const Raw_Cleanup&) = delete;

private:
    QList<QByteArray> paths_;
};

bool Refuse_Writes(const QString&) {
    return false;
}

}  // namespace

class Test_Data_Folder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void samples_in_an_empty_folder();
    void samples_are_whole_or_absent();
    void samples_when_writes_fail_midway();
    void samples_in_a_full_folder();
    void samples_never_write_through_a_name_data();
    void samples_never_write_through_a_name();
    void new_file_outcomes_data();
    void new_file_outcomes();

    void data_set_files_data();
    void data_set_files();

    void load_keeps_every_value();
    void load_errors_data();
    void load_errors();
    void load_of_a_file_deleted_after_the_listing();

    void delete_all_keeps_folders_and_link_targets();
    void delete_all_keeps_a_file_it_cannot_remove();
    void delete_all_in_a_read_only_folder();
    void delete_all_moves_files_to_the_trash_data();
    void delete_all_moves_files_to_the_trash();
    void delete_all_keeps_a_set_whose_record_cannot_be_written_data();
    void delete_all_keeps_a_set_whose_record_cannot_be_written();
    void delete_all_on_another_file_system();
    void delete_all_without_a_trash_removes();

    void a_name_that_is_not_utf8();
    void sets_beside_the_program_stay_offered_read_only();

    void locate_data_folder_data();
    void locate_data_folder();
    void locate_data_folder_probes_by_writing();
    void is_installed_data();
    void is_installed();
    void is_installed_at_the_compiled_in_locations();
    void make_folder();

private:
    QTemporaryDir home_;
    std::optional<Private_Data_Home> home_setting_;
};

// The per-user folder and the trash live in a temporary folder, so that no
// test writes into the real ones.
void Test_Data_Folder::initTestCase() {
    QVERIFY(home_.isValid());
    home_setting_.emplace(home_.filePath("share"));
}

void Test_Data_Folder::cleanupTestCase() {
    home_setting_.reset();
}

void Test_Data_Folder::samples_in_an_empty_folder() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const Data_Folder folder(tmp.path());
    QVERIFY(!folder.Has_Data_Sets());

    QVERIFY(folder.Write_Samples());

    QCOMPARE(Entries(tmp.path()), QStringList({"data_01.txt", "data_02.txt", "data_03.txt"}));
    QVERIFY(folder.Has_Data_Sets());
    QCOMPARE(Read_File(tmp.filePath("data_02.txt")),
             Bytes(" 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n 6\r\n 7\r\n 8\r\n 9\r\n 10\r\n"));
    QCOMPARE(Read_File(tmp.filePath("data_03.txt")),
             Bytes(" 10\r\n 9\r\n 8\r\n 7\r\n 6\r\n 5\r\n 4\r\n 3\r\n 2\r\n 1\r\n"));

    const QByteArray random = Read_File(tmp.filePath("data_01.txt"));
    static const QRegularExpression ten_lines(QStringLiteral("\\A( \\d{1,3}\\r\\n){10}\\z"));
    QVERIFY2(ten_lines.match(QString::fromLatin1(random)).hasMatch(), random.constData());
    const Load_Result loaded = folder.Load("data_01.txt");
    QVERIFY(loaded.Ok());
    QCOMPARE(loaded.values.size(), size_t(10));
    for (const double v : loaded.values) {
        QVERIFY2(v >= 0 && v <= 100 && v == std::floor(v), qPrintable(QString::number(v)));
    }
}

void Test_Data_Folder::samples_are_whole_or_absent() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // A folder in the way of one sample: the other two are written, and no
    // temporary file is left behind.
    QVERIFY(QDir().mkpath(tmp.filePath("data_02.txt")));
    QVERIFY(!Data_Folder(tmp.path()).Write_Samples());
    QCOMPARE(Entries(tmp.path()), QStringList({"data_01.txt", "data_02.txt", "data_03.txt"}));
    QVERIFY(QFileInfo(tmp.filePath("data_02.txt")).isDir());
    QCOMPARE(Read_File(tmp.filePath("data_03.txt")).count("\r\n"), 10);

    // A folder that is a file: nothing can be written, nothing breaks.
    const QString not_a_folder = tmp.filePath("data_03.txt");
    QVERIFY(!Data_Folder(not_a_folder).Write_Samples());
    QVERIFY(QFileInfo(not_a_folder).isFile());
}

namespace {

// Every sample that is there holds its ten lines: none is short or empty.
bool Samples_Whole_Or_Absent(const QString& folder) {
    for (const QString& name : QDir(folder).entryList({"data_0*"}, QDir::Files)) {
        const QByteArray bytes = Read_File(QDir(folder).filePath(name));
        if (bytes.count("\r\n") != 10 || !bytes.endsWith("\r\n")) {
            qWarning("%s holds %lld bytes", qPrintable(name), static_cast<long long>(bytes.size()));
            return false;
        }
    }
    return true;
}

}  // namespace

// A write that stops midway, as on a full disk: here through the file-size
// limit, which stops root too. The error shows only at the flush.
void Test_Data_Folder::samples_when_writes_fail_midway() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;  // a sample is 31 to 41 bytes
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    const bool written = Data_Folder(tmp.path()).Write_Samples();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    QVERIFY(!written);
    QCOMPARE(Entries(tmp.path()), QStringList());
    QVERIFY(!Data_Folder(tmp.path()).Has_Data_Sets());  // so the next start writes them again
}

// A full 8 KiB file system: each sample is whole or absent.
void Test_Data_Folder::samples_in_a_full_folder() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray where = QFile::encodeName(tmp.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=8k") != 0) {
        QSKIP("this user cannot mount a small file system");
    }
    QFile filler(tmp.filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(512, 'x')) == 512) {
    }
    filler.close();
    const bool written = Data_Folder(tmp.path()).Write_Samples();
    const bool whole = Samples_Whole_Or_Absent(tmp.path());
    const QStringList left = Entries(tmp.path());
    QVERIFY(::umount(where.constData()) == 0);

    QVERIFY(!written);
    QVERIFY(whole);
    QCOMPARE(left, QStringList({"filler"}));
}

void Test_Data_Folder::samples_never_write_through_a_name_data() {
    QTest::addColumn<QStringList>("entries");  // in the data folder, before the samples
    QTest::addColumn<QStringList>("written");  // the samples then written

    const QStringList all{"data_01.txt", "data_02.txt", "data_03.txt"};
    QTest::newRow("links to a device and a pipe outside")
        << QStringList{"device-link:data_01.txt", "fifo-link:data_02.txt"}
        << QStringList{"data_03.txt"};
    QTest::newRow("link to a pipe outside")
        << QStringList{"fifo-link:data_02.txt"} << QStringList{"data_01.txt", "data_03.txt"};
    QTest::newRow("dangling link out of the folder")
        << QStringList{"dangling:data_01.txt"} << QStringList{"data_02.txt", "data_03.txt"};
    QTest::newRow("link to a file outside")
        << QStringList{"link:data_03.txt"} << QStringList{"data_01.txt", "data_02.txt"};
    QTest::newRow("link to a folder outside")
        << QStringList{"dir-link:data_01.txt"} << QStringList{"data_02.txt", "data_03.txt"};
    QTest::newRow("pipe, socket and folder in the folder")
        << QStringList{"fifo:data_01.txt", "socket:data_02.txt", "dir:data_03.txt"}
        << QStringList();
    QTest::newRow("nothing in the way") << QStringList() << all;
}

// A name taken by anything keeps what it is, and whatever it leads to
// outside the folder stays byte for byte and inode for inode; only the
// free names get samples, whole.
void Test_Data_Folder::samples_never_write_through_a_name() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, written);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("app/Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QDir().mkpath(tmp.filePath("outside")));
    const bool device = entries.join(u' ').contains(QStringLiteral("device-link:"));
    if (!Make_Entries(data, tmp.filePath("outside/victim.txt"), entries)) {
        if (device) {
            QSKIP("only root with the right to make devices can make a device node");
        }
        QFAIL("cannot make the entries");
    }
    const QStringList before = File_Snapshot(tmp.path());

    const bool all_written = Data_Folder(data).Write_Samples();

    QCOMPARE(all_written, written.size() == 3);
    QStringList after = File_Snapshot(tmp.path());
    for (const QString& name : written) {
        const QString sample = QStringLiteral("app/Data/") + name;
        const auto it = std::find_if(after.begin(), after.end(), [&](const QString& line) {
            return line.startsWith(sample + u' ');
        });
        QVERIFY2(it != after.end(), qPrintable(name));
        QVERIFY2(it->contains(QStringLiteral(" mode 100")), qPrintable(*it));  // a regular file
        after.erase(it);
        QCOMPARE(Read_File(QDir(data).filePath(name)).count("\r\n"), 10);
    }
    QCOMPARE(after, before);
}

void Test_Data_Folder::new_file_outcomes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("outcome");
    QTest::newRow("free name") << QStringList() << QByteArray("new.txt") << int(New_File::Written);
    QTest::newRow("a file of its own")
        << QStringList{"file:new.txt"} << QByteArray("new.txt") << int(New_File::Name_Taken);
    QTest::newRow("dangling link")
        << QStringList{"dangling:new.txt"} << QByteArray("new.txt") << int(New_File::Name_Taken);
    QTest::newRow("a path, not a name")
        << QStringList() << QByteArray("../new.txt") << int(New_File::Failed);
    QTest::newRow("dot dot") << QStringList() << QByteArray("..") << int(New_File::Failed);
    QTest::newRow("empty name") << QStringList() << QByteArray() << int(New_File::Failed);
}

// What the writer answers, and that it leaves nothing but a written file.
void Test_Data_Folder::new_file_outcomes() {
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, name);
    QFETCH(int, outcome);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, tmp.filePath("outside.txt"), entries));
    const QStringList before = File_Snapshot(tmp.path());

    QCOMPARE(int(Write_New_File(data, name, "new\r\n")), outcome);

    QStringList after = File_Snapshot(tmp.path());
    if (outcome == int(New_File::Written)) {
        QCOMPARE(Read_File(QDir(data).filePath(QString::fromUtf8(name))), QByteArray("new\r\n"));
        after.removeIf([&](const QString& line) { return line.startsWith("Data/" + name + ' '); });
    }
    QCOMPARE(after, before);
    QCOMPARE(int(Write_New_File(tmp.filePath("missing"), "x.txt", "x")), int(New_File::Failed));
}

void Test_Data_Folder::data_set_files_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("listing");

    QTest::newRow("empty folder") << QStringList() << QStringList();
    QTest::newRow("other extensions only")
        << QStringList({"file:notes.md", "file:data.txt.bak", "file:txt", "file:data_txt"})
        << QStringList();
    QTest::newRow("one capital extension") << QStringList({"file:X.TXT"}) << QStringList({"X.TXT"});
    QTest::newRow("order ignores case, then exact")
        << QStringList({"file:b.txt", "file:a.TXT", "file:C.Txt", "file:a.Txt", "file:A.txt",
                        "file:10.txt", "file:9.txt", "file:readme.md", "dir:B.txt"})
        << QStringList({"10.txt", "9.txt", "A.txt", "a.TXT", "a.Txt", "b.txt", "C.Txt"});
    QTest::newRow("folder named like a data set") << QStringList({"dir:a.txt"}) << QStringList();
    QTest::newRow("hidden file") << QStringList({"file:.x.txt"}) << QStringList();
    QTest::newRow("link to a file")
        << QStringList({"link:shared.txt"}) << QStringList({"shared.txt"});
    QTest::newRow("dangling link") << QStringList({"dangling:gone.txt"}) << QStringList();
    QTest::newRow("pipe") << QStringList({"fifo:pipe.txt"}) << QStringList();
}

void Test_Data_Folder::data_set_files() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listing);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, tmp.filePath("outside.txt"), entries));

    const Data_Folder folder(data);
    QCOMPARE(folder.Listing(), listing);
    QCOMPARE(folder.Has_Data_Sets(), !listing.isEmpty());
}

void Test_Data_Folder::load_keeps_every_value() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    constexpr int count = 40000;
    QByteArray bytes;
    for (int k = 1; k <= count; ++k) {
        bytes += ' ' + QByteArray::number(k) + "\r\n";
    }
    QVERIFY(Write_File(tmp.filePath("big.txt"), bytes));

    const Load_Result loaded = Data_Folder(tmp.path()).Load("big.txt");
    QVERIFY(loaded.Ok());
    QCOMPARE(loaded.values.size(), size_t(count));
    QCOMPARE(loaded.values.front(), 1.0);
    QCOMPARE(loaded.values.back(), double(count));
}

void Test_Data_Folder::load_errors_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "nothing.txt";
    QTest::newRow("folder named like a file") << "dir.txt";
    QTest::newRow("parent path") << "../outside.txt";
    QTest::newRow("subfolder path") << "sub/inner.txt";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty name") << "";
    QTest::newRow("pipe") << "pipe.txt";
    QTest::newRow("dangling link") << "gone.txt";
}

// Every name that is not a readable data set in the folder, including those
// that would reach a readable file outside it, gives one sentence naming it.
void Test_Data_Folder::load_errors() {
    QFETCH(QString, name);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data + "/sub"));
    QVERIFY(Write_File(tmp.filePath("outside.txt"), " 1\r\n"));
    QVERIFY(Write_File(data + "/sub/inner.txt", " 2\r\n"));
    QVERIFY(Make_Entries(data, tmp.filePath("outside.txt"),
                         {"dir:dir.txt", "fifo:pipe.txt", "dangling:gone.txt"}));

    const Load_Result loaded = Data_Folder(data).Load(name);
    QVERIFY(!loaded.Ok());
    QVERIFY(loaded.values.empty());
    QCOMPARE(Translate(Language::Japanese, loaded.error),
             QStringLiteral("「%1」を読み込めませんでした。").arg(name));
}

void Test_Data_Folder::load_of_a_file_deleted_after_the_listing() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const Data_Folder folder(tmp.path());
    QVERIFY(Write_File(tmp.filePath("data_01.txt"), " 5\r\n"));
    QCOMPARE(folder.Listing(), QStringList({"data_01.txt"}));
    QVERIFY(QFile::remove(tmp.filePath("data_01.txt")));

    const Load_Result loaded = folder.Load("data_01.txt");
    QVERIFY(loaded.values.empty());
    QCOMPARE(Translate(Language::Japanese, loaded.error),
             QStringLiteral("「data_01.txt」を読み込めませんでした。"));
}

void Test_Data_Folder::delete_all_keeps_folders_and_link_targets() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("Data");
    const QString outside_file = tmp.filePath("outside.txt");
    const QString outside_dir = tmp.filePath("outside_dir");
    QVERIFY(QDir().mkpath(data + "/sub"));
    QVERIFY(QDir().mkpath(outside_dir));
    QVERIFY(Write_File(data + "/sub/keep.txt", " 1\r\n"));
    QVERIFY(Write_File(outside_dir + "/deep.txt", " 2\r\n"));
    QVERIFY(Make_Entries(data, outside_file,
                         {"file:a.txt", "file:B.dat", "file:.hidden.txt", "file:notes",
                          "link:link.txt", "dangling:gone.TXT", "fifo:pipe.txt"}));
    QVERIFY(QFile::link(outside_dir, data + "/dir_link.txt"));  // goes, as a link

    QCOMPARE(Data_Folder(data).Delete_All(), 0);

    QCOMPARE(Entries(data), QStringList({".hidden.txt", "B.dat", "notes", "pipe.txt", "sub"}));
    QCOMPARE(Read_File(data + "/sub/keep.txt"), Bytes(" 1\r\n"));
    QCOMPARE(Read_File(outside_file), Bytes(" 1\r\n"));
    QCOMPARE(Read_File(outside_dir + "/deep.txt"), Bytes(" 2\r\n"));
}

void Test_Data_Folder::delete_all_keeps_a_file_it_cannot_remove() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(Make_Entries(tmp.path(), {}, {"file:a.txt", "file:stuck.txt", "file:z.txt"}));
    const Immutable_File stuck(tmp.filePath("stuck.txt"));
    if (!stuck.Set()) {
        QSKIP("this file system or user cannot make a file immutable");
    }

    QCOMPARE(Data_Folder(tmp.path()).Delete_All(), 1);

    QCOMPARE(Entries(tmp.path()), QStringList({"stuck.txt"}));
}

void Test_Data_Folder::delete_all_in_a_read_only_folder() {
    if (::geteuid() == 0) {
        QSKIP("permissions do not stop root");
    }
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, {}, {"file:a.txt", "file:b.txt"}));
    QFile::Permissions writable = QFile::permissions(data);
    QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));

    const int kept = Data_Folder(data).Delete_All();
    const QStringList left = Entries(data);
    QFile::setPermissions(data, writable);
    QCOMPARE(kept, 2);

    QCOMPARE(left, QStringList({"a.txt", "b.txt"}));
}

void Test_Data_Folder::delete_all_moves_files_to_the_trash_data() {
    QTest::addColumn<bool>("folder_is_a_link");
    QTest::newRow("folder") << false;
    QTest::newRow("folder that is a link") << true;
}

// Every set goes to the home trash with a record that puts it back where it
// stood, by its own bytes; nothing is made but the sets' trash entries.
void Test_Data_Folder::delete_all_moves_files_to_the_trash() {
    QFETCH(bool, folder_is_a_link);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const Private_Data_Home home(tmp.filePath("share"));
    const QString data = tmp.filePath("Data");
    const QString real = folder_is_a_link ? tmp.filePath("real") : data;
    QVERIFY(QDir().mkpath(real + "/sub"));
    if (folder_is_a_link) {
        QVERIFY(QFile::link(real, data));
    }
    QVERIFY(Make_Entries(real, tmp.filePath("outside.txt"),
                         {"file:a.txt", "file:B.dat", "link:link.txt"}));
    QVERIFY(Write_Raw(real, Shift_Jis_Name, " 3\r\n"));
    const QByteArray trash_bytes = QFile::encodeName(tmp.filePath("share/Trash"));
    const Raw_Cleanup cleanup({QFile::encodeName(real) + '/' + Shift_Jis_Name,
                               trash_bytes + "/files/" + Shift_Jis_Name,
                               trash_bytes + "/info/" + Shift_Jis_Name + ".trashinfo"});
    const QStringList before = File_Snapshot(tmp.path());

    QCOMPARE(Data_Folder(data).Delete_All(), 0);

    QCOMPARE(Raw_Names(real), QList<QByteArray>({"B.dat", "sub"}));
    const QString trash = tmp.filePath("share/Trash");
    QCOMPARE(Raw_Names(trash + "/files"), QList<QByteArray>({"a.txt", "link.txt", Shift_Jis_Name}));
    QCOMPARE(Raw_Names(trash + "/info"), QList<QByteArray>({"a.txt.trashinfo", "link.txt.trashinfo",
                                                            Shift_Jis_Name + ".trashinfo"}));
    QCOMPARE(Read_File(trash + "/files/a.txt"), Bytes(" 1\r\n"));
    QVERIFY(QFileInfo(trash + "/files/link.txt").isSymLink());
    // Each can be put back from its record: where it stood, by its own bytes.
    const QByteArray where = QFile::encodeName(data).toPercentEncoding("/");
    QVERIFY(Read_File(trash + "/info/a.txt.trashinfo").contains("Path=" + where + "/a.txt\n"));
    const QByteArray record = Read_Raw(trash + "/info", Shift_Jis_Name + ".trashinfo");
    QVERIFY2(record.startsWith("[Trash Info]\nPath=" + where + "/%83f%81%5B%83%5E.txt\n"),
             record.constData());
    static const QRegularExpression date(
        QStringLiteral("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n\\z"));
    QVERIFY2(date.match(QString::fromLatin1(record)).hasMatch(), record.constData());
    // Outside the folder and the trash nothing changed: the link's target
    // was not touched and no trash was made for it.
    const auto elsewhere = [](QStringList lines) {
        lines.removeIf([](const QString& line) {
            return line.startsWith(u"Data") || line.startsWith(u"real") ||
                   line.startsWith(u"share");
        });
        return lines;
    };
    QCOMPARE(elsewhere(File_Snapshot(tmp.path())), elsewhere(before));
}

// A set whose record cannot be written whole (the file-size limit stops a
// write as a full disk does, and stops root too; or a full file system)
// stays where it is, and no record is left without its file.
void Test_Data_Folder::delete_all_keeps_a_set_whose_record_cannot_be_written_data() {
    QTest::addColumn<bool>("full_file_system");
    QTest::newRow("file-size limit") << false;
    QTest::newRow("full file system") << true;
}

void Test_Data_Folder::delete_all_keeps_a_set_whose_record_cannot_be_written() {
    QFETCH(bool, full_file_system);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray where = QFile::encodeName(tmp.path());
    if (full_file_system && ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=8k") != 0) {
        QSKIP("this user cannot mount a small file system");
    }
    const Private_Data_Home home(tmp.filePath("share"));
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, {}, {"file:a.txt", "file:b.txt"}));
    QVERIFY(QDir().mkpath(tmp.filePath("share/Trash/files")));
    QVERIFY(QDir().mkpath(tmp.filePath("share/Trash/info")));
    int kept = 0;
    if (full_file_system) {
        QFile filler(tmp.filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(512, 'x')) == 512) {
        }
        filler.close();
        kept = Data_Folder(data).Delete_All();
    } else {
        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;  // a record is longer
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        kept = Data_Folder(data).Delete_All();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, old_handler);
    }
    const QStringList left = Entries(data);
    const QStringList trashed = Entries(tmp.filePath("share/Trash/files"));
    const QStringList records = Entries(tmp.filePath("share/Trash/info"));
    const QByteArray a = Read_File(data + "/a.txt");
    if (full_file_system) {
        QVERIFY(::umount(where.constData()) == 0);
    }

    QCOMPARE(kept, 2);
    QCOMPARE(left, QStringList({"a.txt", "b.txt"}));
    QCOMPARE(a, Bytes(" 1\r\n"));
    QCOMPARE(trashed, QStringList());
    QCOMPARE(records, QStringList());
}

// A data folder on a file system of its own, the data home on another: the
// sets go to that file system's trash, one trash for names in any encoding;
// a link to a file on a third file system goes as a link, and that file
// system gets no trash. Nothing appears where the program was started.
void Test_Data_Folder::delete_all_on_another_file_system() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString mount_a = tmp.filePath("a");
    const QString mount_b = tmp.filePath("b");
    QVERIFY(QDir().mkpath(mount_a) && QDir().mkpath(mount_b));
    const QByteArray a_bytes = QFile::encodeName(mount_a);
    const QByteArray b_bytes = QFile::encodeName(mount_b);
    if (::mount("tmpfs", a_bytes.constData(), "tmpfs", 0, "size=1m") != 0) {
        QSKIP("this user cannot mount a file system");
    }
    if (::mount("tmpfs", b_bytes.constData(), "tmpfs", 0, "size=1m") != 0) {
        ::umount(a_bytes.constData());
        QFAIL("cannot mount the second file system");
    }
    const Private_Data_Home home(tmp.filePath("share"));
    const QString data = mount_a + "/Data";
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, mount_b + "/target.txt", {"file:x.txt", "link:link.txt"}));
    QVERIFY(Write_Raw(data, Shift_Jis_Name, " 3\r\n"));
    const QString started_in = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));

    const int kept = Data_Folder(data).Delete_All();
    QVERIFY(QDir::setCurrent(started_in));
    const QByteArray trash = "/.Trash-" + QByteArray::number(::getuid());
    const QList<QByteArray> trashed = Raw_Names(mount_a + QString::fromLatin1(trash) + "/files");
    const QList<QByteArray> records = Raw_Names(mount_a + QString::fromLatin1(trash) + "/info");
    const QList<QByteArray> top_a = Raw_Names(mount_a);
    const QList<QByteArray> top_b = Raw_Names(mount_b);
    const QList<QByteArray> beside = Raw_Names(tmp.path());
    // The trashed files on the mounts go with them.
    QVERIFY(::umount(b_bytes.constData()) == 0);
    QVERIFY(::umount(a_bytes.constData()) == 0);

    QCOMPARE(kept, 0);
    QCOMPARE(trashed, QList<QByteArray>({"link.txt", "x.txt", Shift_Jis_Name}));
    QCOMPARE(records, QList<QByteArray>({"link.txt.trashinfo", "x.txt.trashinfo",
                                         Shift_Jis_Name + ".trashinfo"}));
    QCOMPARE(top_a, QList<QByteArray>({trash.mid(1), "Data"}));
    QCOMPARE(top_b, QList<QByteArray>({"target.txt"}));
    QCOMPARE(beside, QList<QByteArray>({"a", "b"}));  // no data home, no files/ or info/
}

// No trash can be made (the data home is a file): the files are removed as
// they always were, and none lands in a "files" folder where the program
// was started, as Qt 6.4's moveToTrash would leave it.
void Test_Data_Folder::delete_all_without_a_trash_removes() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(Write_File(tmp.filePath("not_a_folder"), "x"));
    const Private_Data_Home home(tmp.filePath("not_a_folder"));
    const QString data = tmp.filePath("Data");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(Make_Entries(data, {}, {"file:a.txt", "file:b.txt"}));
    QVERIFY(Write_Raw(data, Shift_Jis_Name, " 3\r\n"));
    const Raw_Cleanup cleanup({QFile::encodeName(data) + '/' + Shift_Jis_Name});
    const QString started_in = QDir::currentPath();
    QVERIFY(QDir::setCurrent(tmp.path()));

    QCOMPARE(Data_Folder(data).Delete_All(), 0);
    const QList<QByteArray> left = Raw_Names(data);
    const QList<QByteArray> beside = Raw_Names(tmp.path());
    QVERIFY(QDir::setCurrent(started_in));

    QCOMPARE(left, QList<QByteArray>());
    QCOMPARE(beside, QList<QByteArray>({"Data", "not_a_folder"}));
}

// A name in Shift-JIS bytes, and one valid in no encoding, are data sets
// like any other: listed by a readable name, loaded, and removed.
void Test_Data_Folder::a_name_that_is_not_utf8() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(Write_Raw(tmp.path(), Shift_Jis_Name, " 5\r\n 2\r\n"));
    QVERIFY(Write_Raw(tmp.path(), "bad\xFF.txt", " 1\r\n"));
    QTemporaryDir share;
    QVERIFY(share.isValid());
    const Private_Data_Home home(share.path());
    QList<QByteArray> made;
    for (const QByteArray& name : {Shift_Jis_Name, QByteArray("bad\xFF.txt")}) {
        made << QFile::encodeName(tmp.path()) + '/' + name
             << QFile::encodeName(share.path()) + "/Trash/files/" + name
             << QFile::encodeName(share.path()) + "/Trash/info/" + name + ".trashinfo";
    }
    const Raw_Cleanup cleanup(made);
    const Data_Folder folder(tmp.path());

    QVERIFY(folder.Has_Data_Sets());  // so no samples are written beside them
    QCOMPARE(folder.Listing(), QStringList({"bad\\xFF.txt", "データ.txt"}));
    const std::vector<Data_Set_File> files = folder.Files();
    QCOMPARE(files.at(1).name, Shift_Jis_Name);
    const Load_Result loaded = folder.Load(files.at(1));
    QVERIFY(loaded.Ok());
    QCOMPARE(loaded.values, std::vector<double>({5, 2}));
    QCOMPARE(folder.Load(QStringLiteral("bad\\xFF.txt")).values, std::vector<double>({1}));

    folder.Delete_All();
    QCOMPARE(Raw_Names(tmp.path()), QList<QByteArray>());
}

// Sets in an unwritable folder beside the program are listed with the
// user's own; the user's file wins a name both hold; samples and deleting
// touch only the user's folder.
void Test_Data_Folder::sets_beside_the_program_stay_offered_read_only() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString beside = tmp.filePath("prog/Data");
    const QString own = tmp.filePath("user/Data");
    QVERIFY(QDir().mkpath(beside));
    QVERIFY(QDir().mkpath(own));
    QVERIFY(Write_File(beside + "/class.txt", " 9\r\n 8\r\n"));
    QVERIFY(Write_File(beside + "/data_01.txt", " 7\r\n"));
    const Data_Folder folder(Data_Location{own, beside});

    QVERIFY(!folder.Has_Data_Sets());  // the user's folder gets its samples
    QVERIFY(folder.Write_Samples());
    QCOMPARE(folder.Listing(),
             QStringList({"class.txt", "data_01.txt", "data_02.txt", "data_03.txt"}));
    const std::vector<Data_Set_File> files = folder.Files();
    QVERIFY(files.at(0).read_only);
    QCOMPARE(files.at(1).folder, QFile::encodeName(own));
    QVERIFY(!files.at(1).read_only);
    QCOMPARE(folder.Load(QStringLiteral("class.txt")).values, std::vector<double>({9, 8}));
    QCOMPARE(folder.Load(QStringLiteral("data_01.txt")).values.size(), size_t(10));

    folder.Delete_All();
    QCOMPARE(Raw_Names(own), QList<QByteArray>());
    QCOMPARE(Raw_Names(beside), QList<QByteArray>({"class.txt", "data_01.txt"}));
    QCOMPARE(folder.Listing(), QStringList({"class.txt", "data_01.txt"}));
}

void Test_Data_Folder::locate_data_folder_data() {
    QTest::addColumn<QString>("program");     // the program's folder, in the temporary one
    QTest::addColumn<QStringList>("beside");  // what stands there already (Make_Entries)
    QTest::addColumn<bool>("writable");       // whether this user can create files in Data
    QTest::addColumn<bool>("shared");         // the per-user folder is the user's own
    QTest::addColumn<bool>("read_only");      // Data beside the program is offered read-only
    const QStringList entry = {
        "dir:usr/share/applications",
        "file:usr/share/applications/io.github.sorttrainers.Swapflow.desktop"};
    QTest::newRow("writable program folder") << "prog" << QStringList{} << true << false << false;
    QTest::newRow("Data already there")
        << "prog" << QStringList{"dir:prog/Data"} << true << false << false;
    QTest::newRow("file named Data")
        << "prog" << QStringList{"dir:prog", "file:prog/Data"} << true << true << false;
    QTest::newRow("program folder is a file")
        << "prog" << QStringList{"file:prog"} << true << true << false;
    // An empty Data this user cannot create files in, or one a run as root
    // made, is not the user's; the sets in it are still offered.
    QTest::newRow("Data this user cannot write")
        << "prog" << QStringList{"dir:prog/Data"} << false << true << true;
    // An install (its desktop entry beside) keeps its sets in the per-user
    // folder even where it could write beside itself, as root can in
    // /usr/bin; sets an administrator put beside it are still offered.
    QTest::newRow("installed") << "usr/bin" << (QStringList{"dir:usr/bin"} + entry) << true << true
                               << false;
    QTest::newRow("installed, with sets beside")
        << "usr/bin" << (QStringList{"dir:usr/bin/Data"} + entry) << true << true << true;
}

void Test_Data_Folder::locate_data_folder() {
    QFETCH(QString, program);
    QFETCH(QStringList, beside);
    QFETCH(bool, writable);
    QFETCH(bool, shared);
    QFETCH(bool, read_only);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString program_dir = tmp.filePath(program);
    QVERIFY(
        Make_Entries(tmp.path(), {}, beside.isEmpty() ? QStringList{"dir:" + program} : beside));
    const bool had_data = QFileInfo(program_dir + "/Data").isDir();

    const Data_Location location =
        writable ? Locate_Data_Folder(program_dir) : Locate_Data_Folder(program_dir, Refuse_Writes);

    QCOMPARE(location.own,
             shared ? home_.filePath("share/sort-trainers/Data") : program_dir + "/Data");
    QCOMPARE(location.read_only, read_only ? program_dir + "/Data" : QString());
    // Only a folder of the user's own is made beside the program.
    QCOMPARE(QFileInfo(program_dir + "/Data").isDir(), had_data || !shared);
}

// The probe of a folder the user may write in tries, and leaves nothing
// behind; a folder without write permission is refused as the double above
// refuses it.
void Test_Data_Folder::locate_data_folder_probes_by_writing() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString program_dir = tmp.filePath("prog");
    QVERIFY(QDir().mkpath(program_dir + "/Data"));
    QVERIFY(Can_Create_File_In(program_dir + "/Data"));
    QCOMPARE(Raw_Names(program_dir + "/Data"), QList<QByteArray>());
    QVERIFY(Write_File(tmp.filePath("file"), "x"));
    QVERIFY(!Can_Create_File_In(tmp.filePath("file")));
    if (::geteuid() == 0) {
        QSKIP("permissions do not stop root; the probe double stands in");
    }
    const Data_Location refused = Locate_Data_Folder(program_dir, Refuse_Writes);
    QVERIFY(QFile::setPermissions(program_dir + "/Data", QFile::ReadOwner | QFile::ExeOwner));
    const Data_Location read_only = Locate_Data_Folder(program_dir);
    QFile::setPermissions(program_dir + "/Data",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(read_only.own, refused.own);
    QCOMPARE(read_only.read_only, refused.read_only);
}

// Which folders of programs are installs. An install is told by the files
// it puts into share beside bin; share/doc is never needed, since systems
// may leave it out.
void Test_Data_Folder::is_installed_data() {
    QTest::addColumn<QString>("program_dir");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("installed");
    QTest::newRow("desktop entry beside, no share/doc")
        << "usr/bin"
        << QStringList{"usr/share/applications/io.github.sorttrainers.Pickflow.desktop"} << true;
    QTest::newRow("metainfo beside")
        << "opt/st/bin"
        << QStringList{"opt/st/share/metainfo/io.github.sorttrainers.Swapflow.metainfo.xml"}
        << true;
    QTest::newRow("documents only")
        << "usr/bin" << QStringList{"usr/share/doc/sort-trainers/copyright"} << false;
    QTest::newRow("another program's entry")
        << "usr/bin" << QStringList{"usr/share/applications/other.desktop"} << false;
    QTest::newRow("not a bin folder")
        << "usr/lib"
        << QStringList{"usr/share/applications/io.github.sorttrainers.Swapflow.desktop"} << false;
    QTest::newRow("a build tree") << "build/bin" << QStringList{"build/bin/Data/data_01.txt"}
                                  << false;
}

void Test_Data_Folder::is_installed() {
    QFETCH(QString, program_dir);
    QFETCH(QStringList, files);
    QFETCH(bool, installed);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir().mkpath(tmp.filePath(program_dir)));
    for (const QString& file : files) {
        QVERIFY(QDir().mkpath(QFileInfo(tmp.filePath(file)).path()));
        QVERIFY(Write_File(tmp.filePath(file), "x"));
    }
    QCOMPARE(Is_Installed(tmp.filePath(program_dir)), installed);
}

// The install locations compiled in are installs whatever lies beside them
// (they need not even exist on this machine), and so is a link to one.
void Test_Data_Folder::is_installed_at_the_compiled_in_locations() {
    QVERIFY(Is_Installed(QStringLiteral(INSTALL_BINDIR)));
    QVERIFY(Is_Installed(QStringLiteral(INSTALL_BINDIR "/")));
    QVERIFY(Is_Installed(QStringLiteral("/usr/bin")));
    QVERIFY(!Is_Installed(QStringLiteral(INSTALL_BINDIR "/Data")));
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QFile::link(QStringLiteral("/usr/bin"), tmp.filePath("programs")));
    QVERIFY(Is_Installed(tmp.filePath("programs")));
}

void Test_Data_Folder::make_folder() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    Make_Folder(tmp.filePath("a/b/Data"));
    QVERIFY(QFileInfo(tmp.filePath("a/b/Data")).isDir());
    Make_Folder(tmp.filePath("a/b/Data"));
    QVERIFY(QFileInfo(tmp.filePath("a/b/Data")).isDir());

    QVERIFY(Write_File(tmp.filePath("file"), "x"));
    Make_Folder(tmp.filePath("file/Data"));
    QVERIFY(QFileInfo(tmp.filePath("file")).isFile());
}

QTEST_GUILESS_MAIN(Test_Data_Folder)
#include "test_data_folder.moc"
