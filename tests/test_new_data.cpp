/*
 * Qt Test cases that follow a new data set from typed text or a preset request to bytes, to a file
 * in a folder and to the trainer's list. The early cases call the parsing, preset and naming
 * functions directly, the middle ones replace files and force a failed write in temporary folders,
 * and most of the later ones drive a Trainer over its own data folder. A slot ending in _data
 * fills the table that the slot of the same name reads row by row with QFETCH. Where a case
 * changes the trainer's folder by hand, it calls Relist itself before it checks the list.
 */
#include "data_home.h"
#include "file_snapshot.h"
#include "new_data.h"
#include "new_file.h"
#include "support.h"
#include "swapflow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numeric>
#include <set>

using Values = std::vector<double>;
// Test tables look up a column's type as a Qt meta-type; these declarations supply Values and
// Preset for addColumn and QFETCH, and must stand outside any namespace.
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Preset)

namespace {

// A file that cannot be opened reads as no bytes, so a missing file fails a comparison with
// expected content instead of stopping the run.
QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are included so that a leftover temporary file shows even under a
// dotted name. The order by name lets two listings be compared directly.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs `write` with the file-size limit at `bytes`, as on a full disk.
template <class Write>
auto With_File_Size_Limit(rlim_t bytes, Write write) {
    // The limit holds for the whole process, so the old one is kept and put back as soon as
    // `write` returns.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write call fail with an error that
    // the tested code can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, because a process without privileges
    // could not raise it again afterwards.
    rlimit small = saved;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
    auto result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    // The result is held until limit and handler are restored, so the caller's checks, and any log
    // they write to a file, run without the limit.
    return result;
}

// With no choice the index is negative; the null string returned then differs from every file
// name, and the list is not indexed out of range.
QString Chosen(const Trainer& t) {
    const int index = t.s().combo_index;
    return index < 0 ? QString() : t.s().combo_items[index];
}

}  // namespace

// Qt Test runs the private slots in the order declared here and calls each _data slot just before
// its partner. Cases share no members: each one that needs a folder builds its own Trainer or
// temporary directory, so they can also run singly.
class Test_New_Data : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typed_values_data();
    void typed_values();
    void typed_values_at_the_limit();

    void presets_data();
    void presets();
    void nearly_sorted_exchanges_a_few_neighbours();
    void presets_follow_their_seed();
    void preset_refusals_data();
    void preset_refusals();

    void names_data();
    void names();
    void file_bytes_read_back();

    void replacing_a_file_data();
    void replacing_a_file();
    void full_disk_leaves_no_file_data();
    void full_disk_leaves_no_file();

    void relisting_keeps_the_chosen_set_data();
    void relisting_keeps_the_chosen_set();
    void vanished_set_runs_on_and_leaves_at_the_next_choice();
    void reset_run_keeps_its_set_across_a_relisting();

    void new_set_is_listed_and_chosen();
    void new_set_replaces_only_when_asked();
    void first_free_name();
};

void Test_New_Data::typed_values_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Values>("values");  // none: refused
    QTest::newRow("commas and blanks") << "5, 3, 8, 1" << Values{5, 3, 8, 1};
    // All three kinds of line end separate values, and the pair \r\n counts as one gap, not as an
    // empty value between two.
    QTest::newRow("line ends") << "5\n3\r\n8\r1\n" << Values{5, 3, 8, 1};
    QTest::newRow("japanese comma") << "5、3、8" << Values{5, 3, 8};
    // Full-width digits, minus sign, full stop and comma and the ideographic space must read as
    // their plain forms do.
    QTest::newRow("full-width") << "５，－３．５　８" << Values{5, -3.5, 8};
    // Separators at the start, at the end or in a row add no zeros and no refusal: two values come
    // out, 7 and 9.
    QTest::newRow("runs of separators") << " ,\t7 ,, 、\n 9 " << Values{7, 9};
    // 1F in base 16 is 1 * 16 + 15 = 31.
    QTest::newRow("hexadecimal as a data file") << "&H1F 2" << Values{31, 2};
    QTest::newRow("fractions and signs") << "-7 +2 .5" << Values{-7, 2, 0.5};
    QTest::newRow("nothing") << "" << Values{};
    QTest::newRow("separators only") << " , 、\n" << Values{};
    // One unreadable word refuses the whole text; the 5 and the 8 around it are not kept.
    QTest::newRow("a word") << "5, x, 8" << Values{};
    // A number must fill its word, so this is refused and not read as 3.
    QTest::newRow("text after a number") << "3abc" << Values{};
}

void Test_New_Data::typed_values() {
    QFETCH(QString, typed);
    QFETCH(Values, values);
    const Typed_Values read = Read_Typed_Values(typed);
    QCOMPARE(read.values, values);
    // Values and refusal exclude each other: a refusal comes exactly when no values do. Empty text
    // is therefore refused as well.
    QCOMPARE(read.refusal.Empty(), !values.empty());
}

void Test_New_Data::typed_values_at_the_limit() {
    // The text ends in a line end, which must not count as one more value. It also keeps the "2"
    // added below apart from the last 1, so that text is over the limit by exactly one value.
    const QString most = QStringLiteral("1\n").repeated(Largest_Data_Set_Values);
    QCOMPARE(Read_Typed_Values(most).values.size(), size_t(Largest_Data_Set_Values));
    const Typed_Values over = Read_Typed_Values(most + QStringLiteral("2"));
    QVERIFY(over.values.empty());
    QVERIFY(!over.refusal.Empty());
}

// The bounds serve twice: they go into the request, and they are the smallest and greatest value
// expected back. For presets that count from 1 to n they therefore have to be 1 and n.
void Test_New_Data::presets_data() {
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("least");     // of every value made
    QTest::addColumn<int>("greatest");  // of every value made
    QTest::newRow("random") << Preset::Random << 1000 << -3 << 3;
    // Equal bounds are a valid range of one number, so the single value can only be 42.
    QTest::newRow("random, one value") << Preset::Random << 1 << 42 << 42;
    QTest::newRow("ascending") << Preset::Ascending << 12 << 1 << 12;
    QTest::newRow("descending") << Preset::Descending << 12 << 1 << 12;
    QTest::newRow("nearly sorted") << Preset::Nearly_Sorted << 200 << 1 << 200;
    QTest::newRow("many equal") << Preset::Many_Equal << 500 << 1 << Many_Equal_Top;
    QTest::newRow("largest") << Preset::Descending << int(Largest_Data_Set_Values) << 1
                             << int(Largest_Data_Set_Values);
}

void Test_New_Data::presets() {
    QFETCH(Preset, preset);
    QFETCH(int, n);
    QFETCH(int, least);
    QFETCH(int, greatest);
    // The fixed seed gives the random rows the same values on every run, so a row cannot pass once
    // and fail the next time.
    const Values made = Make_Preset({preset, n, least, greatest, 7});
    QCOMPARE(made.size(), size_t(n));
    // The size check above has to come first: for an empty vector both iterators would be the end
    // and could not be read.
    const auto [low, high] = std::minmax_element(made.begin(), made.end());
    // Every value of the range is made: n is large enough for the random ones.
    QCOMPARE(*low, double(least));
    QCOMPARE(*high, double(greatest));
    // Values are doubles but have to be whole. floor also catches negative fractions: -2.5 would
    // become -3 and differ.
    QVERIFY(std::all_of(made.begin(), made.end(), [](double v) { return v == std::floor(v); }));
    if (preset == Preset::Ascending || preset == Preset::Descending) {
        Values sorted = made;
        std::sort(sorted.begin(), sorted.end());
        if (preset == Preset::Descending) {
            std::reverse(sorted.begin(), sorted.end());
        }
        QCOMPARE(made, sorted);
    }
    // Whole numbers from 1 to Many_Equal_Top leave at most that many distinct values, however
    // large n is.
    if (preset == Preset::Many_Equal) {
        QVERIFY(std::set<double>(made.begin(), made.end()).size() <= size_t(Many_Equal_Top));
    }
}

void Test_New_Data::nearly_sorted_exchanges_a_few_neighbours() {
    for (const int n : {2, 10, 100, 1000}) {
        // Both bounds are 0 here and yet 1 ... n is expected, so this preset must not take its
        // values from the range.
        const Values made = Make_Preset({Preset::Nearly_Sorted, n, 0, 0, 3});
        Values sorted = made;
        std::sort(sorted.begin(), sorted.end());
        Values ascending(static_cast<size_t>(n), 0.0);
        std::iota(ascending.begin(), ascending.end(), 1.0);
        QCOMPARE(sorted, ascending);  // the values 1 ... n, each once
        int out_of_place = 0;
        for (int k = 0; k < n; ++k) {
            // The value at index k belongs there if it is k + 1. In 1 3 2 4 the indexes 1 and 2
            // are each off by 1, which is one exchange of neighbours; a value off by 2 or more
            // would have travelled further.
            const double moved = std::abs(made[size_t(k)] - (k + 1));
            QVERIFY2(moved <= 1, qPrintable(QString::number(k)));
            out_of_place += moved != 0 ? 1 : 0;
        }
        // At least one pair is exchanged, even for n = 2, where the result must be 2 1.
        QVERIFY2(out_of_place >= 2, qPrintable(QString::number(n)));
        // At most a fifth of the values may be moved, but never fewer than one pair is allowed:
        // the limit is 2 for n = 2 and n = 10, 20 for n = 100 and 200 for n = 1000.
        QVERIFY2(out_of_place <= std::max(2, n / 5), qPrintable(QString::number(n)));
    }
}

void Test_New_Data::presets_follow_their_seed() {
    // These are the presets whose result depends on the seed.
    for (const Preset preset : {Preset::Random, Preset::Nearly_Sorted, Preset::Many_Equal}) {
        const Preset_Request request{preset, 300, 0, 1000, 11};
        Preset_Request other = request;
        other.seed = 12;
        // Equal requests give equal values, so no generator state may carry over from one call to
        // the next. A seed differing by 1 must already change the result.
        QCOMPARE(Make_Preset(request), Make_Preset(request));
        QVERIFY(Make_Preset(request) != Make_Preset(other));
    }
}

void Test_New_Data::preset_refusals_data() {
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("greatest");
    // Each row breaks one rule. 0 and the limit plus one lie just outside the allowed counts; the
    // last row has a valid count but reversed bounds.
    QTest::newRow("no values") << Preset::Ascending << 0 << 0 << 0;
    QTest::newRow("too many") << Preset::Random << int(Largest_Data_Set_Values) + 1 << 0 << 9;
    QTest::newRow("least above greatest") << Preset::Random << 5 << 10 << 9;
}

void Test_New_Data::preset_refusals() {
    QFETCH(Preset, preset);
    QFETCH(int, n);
    QFETCH(int, least);
    QFETCH(int, greatest);
    const Preset_Request request{preset, n, least, greatest, 1};
    QVERIFY(!Preset_Refusal(request).Empty());
    // Make_Preset refuses by itself too: a caller that skips Preset_Refusal gets no values, not a
    // shortened set.
    QVERIFY(Make_Preset(request).empty());
}

void Test_New_Data::names_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // empty: refused
    QTest::newRow("txt added") << "mine"
                               << "mine.txt";
    // The extension is recognised in any case and kept as typed, so no second one is added.
    QTest::newRow("txt kept in any case") << "Mine.TXT"
                                          << "Mine.TXT";
    QTest::newRow("blanks around dropped") << "  a b  "
                                           << "a b.txt";
    QTest::newRow("japanese") << "授業の例"
                              << "授業の例.txt";
    QTest::newRow("other extension kept") << "x.csv"
                                          << "x.csv.txt";
    QTest::newRow("folder separator") << "a/b"
                                      << "";
    QTest::newRow("backslash") << "a\\b"
                               << "";
    // The length is given because a conversion that stops at the NUL would test only "a".
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << "";
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("blanks") << "   "
                            << "";
    // Once the blanks are dropped nothing stands before the extension, so there is no name.
    QTest::newRow("only .txt") << " .TXT "
                               << "";
    QTest::newRow("hidden") << ".mine"
                            << "";
    // 300 characters exceed the 255 bytes that common file systems allow for one name.
    QTest::newRow("too long") << QString(300, u'x') << "";
}

void Test_New_Data::names() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const Data_Set_Name name = Check_Data_Set_Name(typed);
    QCOMPARE(name.shown, shown);
    QCOMPARE(name.refusal.Empty(), !shown.isEmpty());
    // The name for the file system is the encoded form of the shown one. For a refused name both
    // are empty.
    QCOMPARE(name.name, QFile::encodeName(shown));
}

void Test_New_Data::file_bytes_read_back() {
    // A number that is not negative gets a blank where the minus sign would stand, and a fraction
    // below one loses its leading zero: 0.5 becomes " .5". Lines end in \r\n.
    QCOMPARE(Data_Set_Bytes({5, -3, 0.5}), QByteArray(" 5\r\n-3\r\n .5\r\n"));
    // A negative, a fraction, zero, a very small and a nine-digit number must all come back
    // exactly, whatever notation the writer picks for them.
    const Values values{5, 3, 8, 1, -7, 3.5, 0, 1e-5, 123456789};
    QCOMPARE(Read_Values(Data_Set_Bytes(values)), values);
}

// What stands under the name before, and what a replacement leaves there.
void Test_New_Data::replacing_a_file_data() {
    QTest::addColumn<QString>("before");  // file, none, link, folder
    // Outcomes travel as int, so New_File needs no meta-type and a failure prints a number.
    QTest::addColumn<int>("outcome");
    QTest::newRow("a regular file") << "file" << int(New_File::Written);
    QTest::newRow("nothing") << "none" << int(New_File::Written);
    QTest::newRow("a link to a file outside") << "link" << int(New_File::Name_Taken);
    QTest::newRow("a folder") << "folder" << int(New_File::Name_Taken);
}

void Test_New_Data::replacing_a_file() {
    QFETCH(QString, before);
    QFETCH(int, outcome);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // The replaced name lives one level below the temporary directory, so the outside file is not
    // part of the folder's listing or snapshot.
    const QString folder = tmp.filePath("Data");
    const QString outside = tmp.filePath("outside.txt");
    const QString target = folder + QStringLiteral("/set.txt");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(Write_File(outside, "outside\n"));
    if (before == u"file") {
        QVERIFY(Write_File(target, " 1\r\n"));
    } else if (before == u"link") {
        QVERIFY(QFile::link(outside, target));
    } else if (before == u"folder") {
        QVERIFY(QDir().mkpath(target));
    }
    // A reader holding the old file open still reads it whole: the file
    // was replaced by a rename, never rewritten.
    QFile old(target);
    const bool was_open = before == u"file" && old.open(QIODevice::ReadOnly);
    // A snapshot is needed only where the replacement must be refused; in the other rows the
    // folder is meant to change.
    const QStringList untouched =
        before == u"file" || before == u"none" ? QStringList() : File_Snapshot(folder);

    QCOMPARE(int(Replace_File(folder, "set.txt", " 2\r\n")), outcome);

    // Checked in every row but decisive for the link: writing through it would change the file it
    // points to.
    QCOMPARE(Read_File(outside), QByteArray("outside\n"));
    if (outcome == int(New_File::Written)) {
        QCOMPARE(Read_File(target), QByteArray(" 2\r\n"));
        QCOMPARE(Entries(folder), QStringList{"set.txt"});  // no temporary file left
    } else {
        QCOMPARE(File_Snapshot(folder), untouched);
    }
    if (was_open) {
        QCOMPARE(old.readAll(), QByteArray(" 1\r\n"));
    }
}

void Test_New_Data::full_disk_leaves_no_file_data() {
    QTest::addColumn<bool>("replace");
    // No file exists beforehand here, so the listing before the write is empty and has to be empty
    // again afterwards.
    QTest::newRow("new file") << false;
    QTest::newRow("replacing a file") << true;
}

// A write that stops midway, as on a full disk: here through the file-size
// limit, which stops root too. A new set leaves no file; a replaced one
// stays whole as it was.
void Test_New_Data::full_disk_leaves_no_file() {
    QFETCH(bool, replace);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray old_bytes = " 1\r\n";
    if (replace) {
        QVERIFY(Write_File(tmp.filePath("set.txt"), old_bytes));
    }
    const QStringList before = Entries(tmp.path());
    const Data_Folder folder(tmp.path());
    // The numbers 1 to 1000 take 9 * 4 + 90 * 5 + 900 * 6 + 7 = 5893 bytes, far above the limit of
    // 64, so the write cannot complete.
    const QByteArray bytes = Data_Set_Bytes(Make_Preset({Preset::Ascending, 1000, 0, 0, 0}));
    const New_File written =
        With_File_Size_Limit(64, [&] { return folder.Write_Data_Set("set.txt", bytes, replace); });
    QCOMPARE(int(written), int(New_File::No_Space));
    // Entries lists hidden names too, so a half-written temporary file left in the folder would
    // fail here.
    QCOMPARE(Entries(tmp.path()), before);
    if (replace) {
        QCOMPARE(Read_File(tmp.filePath("set.txt")), old_bytes);
    }
}

// A change in the folder while a set is chosen and stepped: the list shows
// the folder as it is now, in its order, with the chosen set still chosen.
void Test_New_Data::relisting_keeps_the_chosen_set_data() {
    // Form is action:name, with a second name for a rename. The test splits it at the colons.
    QTest::addColumn<QString>("change");  // what another program does to the folder
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("one appears") << "add:a.txt" << QStringList{"a.txt", "b.txt", "d.txt"};
    QTest::newRow("one vanishes") << "remove:d.txt" << QStringList{"b.txt"};
    QTest::newRow("one is renamed") << "rename:d.txt:A0.txt" << QStringList{"A0.txt", "b.txt"};
    QTest::newRow("not a data set") << "add:.hidden.txt" << QStringList{"b.txt", "d.txt"};
    // The chosen set stays listed without its file, because its run is still going.
    QTest::newRow("the chosen one vanishes") << "remove:b.txt" << QStringList{"b.txt", "d.txt"};
    // A rename looks like one file gone and another new: the chosen b.txt stays and c.txt joins
    // it.
    QTest::newRow("the chosen one is renamed")
        << "rename:b.txt:c.txt" << QStringList{"b.txt", "c.txt", "d.txt"};
}

void Test_New_Data::relisting_keeps_the_chosen_set() {
    QFETCH(QString, change);
    QFETCH(QStringList, listed);
    const Trainer t(Swapflow_Program(),
                    Data_Files{{"b.txt", File_Of({3, 1, 2})}, {"d.txt", File_Of({9, 8})}});
    QVERIFY(Do(t, "choose next next"));
    // Taken before the folder changes, so the comparison after Relist shows whether relisting
    // touched the run.
    const QStringList before = Looks(t.s());
    const QString data = t.Data_Path() + u'/';
    const QStringList parts = change.split(u':');
    if (parts[0] == u"add") {
        QVERIFY(Write_File(data + parts[1], " 4\r\n"));
    } else if (parts[0] == u"remove") {
        QVERIFY(QFile::remove(data + parts[1]));
    } else {
        QVERIFY(QFile::rename(data + parts[1], data + parts[2]));
    }

    t.control->Relist();

    QCOMPARE(t.s().combo_items, listed);
    QCOMPARE(Chosen(t), QStringLiteral("b.txt"));
    QCOMPARE(Looks(t.s()), before);  // the run is as it was
    // Looking unchanged is not enough: the run must also still be able to go on to its end.
    QVERIFY(Do(t, "end"));
    QCOMPARE(t.Status(), Finished);
}

void Test_New_Data::vanished_set_runs_on_and_leaves_at_the_next_choice() {
    const Trainer t(Swapflow_Program(),
                    Data_Files{{"b.txt", File_Of({3, 1, 2})}, {"d.txt", File_Of({9, 8})}});
    QVERIFY(Do(t, "choose next lose"));
    t.control->Relist();
    QVERIFY(Do(t, "end"));
    // The run sorts 3, 1, 2 to the end after the relisting, so it works on values already read and
    // not on the file.
    QCOMPARE(Values_Of(t.s().list2), (Values{1, 2, 3}));
    QVERIFY(Do(t, "reset"));
    // Relisting once more after the reset must not drop b.txt either; it leaves the list only when
    // d.txt is chosen below.
    t.control->Relist();
    QCOMPARE(t.s().combo_items, (QStringList{"b.txt", "d.txt"}));  // until another is chosen
    QVERIFY(Do(t, "choose:d.txt"));
    QCOMPARE(t.s().combo_items, QStringList{"d.txt"});
    QCOMPARE(Chosen(t), QStringLiteral("d.txt"));
}

void Test_New_Data::reset_run_keeps_its_set_across_a_relisting() {
    const Trainer t(Swapflow_Program(), Data_Files{{"b.txt", File_Of({3, 1, 2})}});
    QVERIFY(Do(t, "choose next reset"));
    // a.txt sorts before b.txt and moves it from index 0 to 1. A run that remembered its set by
    // position would come back with a.txt.
    QVERIFY(Write_File(t.Data_Path() + QStringLiteral("/a.txt"), " 1\r\n"));
    t.control->Relist();
    QCOMPARE(t.s().combo_items, (QStringList{"a.txt", "b.txt"}));
    // After a reset nothing is chosen, and relisting must not choose anything by itself. The step
    // back then restores both the set and the one step taken.
    QCOMPARE(t.s().combo_index, -1);
    QVERIFY(Do(t, "back"));
    QCOMPARE(Chosen(t), QStringLiteral("b.txt"));
    QCOMPARE(t.Steps(), 1);
}

void Test_New_Data::new_set_is_listed_and_chosen() {
    const Trainer t(Swapflow_Program(),
                    Data_Files{{"b.txt", File_Of({3, 1, 2})}, {"d.txt", File_Of({9, 8})}});
    // Two steps are taken first, so that there is a run in progress for the new set to replace and
    // for "back" to restore.
    QVERIFY(Do(t, "choose next next"));
    const QStringList running = Looks(t.s());
    const Values typed = Read_Typed_Values(QStringLiteral("5, 3, 8, 1")).values;

    // The last argument is the permission to replace an existing file; c.txt is new, so it is not
    // needed.
    t.control->Add_Data_Set(Check_Data_Set_Name(QStringLiteral("c")), typed, false);

    QVERIFY(t.control->New_Data_Error().Empty());
    QCOMPARE(t.s().combo_items, (QStringList{"b.txt", "c.txt", "d.txt"}));
    QCOMPARE(Chosen(t), QStringLiteral("c.txt"));
    QCOMPARE(Values_Of(t.s().list2), typed);
    QCOMPARE(t.Steps(), 0);
    QCOMPARE(Read_File(t.Data_Path() + QStringLiteral("/c.txt")),
             QByteArray(" 5\r\n 3\r\n 8\r\n 1\r\n"));
    // The run it replaced comes back as after a reset.
    QVERIFY(Do(t, "back"));
    QCOMPARE(Looks(t.s()), running);
    QCOMPARE(Chosen(t), QStringLiteral("b.txt"));
}

void Test_New_Data::new_set_replaces_only_when_asked() {
    const Trainer t(Swapflow_Program(), Data_Files{{"b.txt", File_Of({3, 1, 2})}});
    const QString path = t.Data_Path() + QStringLiteral("/b.txt");
    const QByteArray old_bytes = Read_File(path);
    const Data_Set_Name name = Check_Data_Set_Name(QStringLiteral("b"));

    t.control->Add_Data_Set(name, {7, 6}, false);
    // Without permission nothing may change: the file keeps its bytes and no set becomes chosen.
    QVERIFY(!t.control->New_Data_Error().Empty());
    QCOMPARE(Read_File(path), old_bytes);
    QCOMPARE(t.s().combo_index, -1);

    // The same name and values again, so the permission alone makes the difference. Success also
    // has to clear the error left by the refusal.
    t.control->Add_Data_Set(name, {7, 6}, true);
    QVERIFY(t.control->New_Data_Error().Empty());
    QCOMPARE(Read_File(path), Data_Set_Bytes({7, 6}));
    QCOMPARE(Values_Of(t.s().list2), (Values{7, 6}));
    QCOMPARE(Entries(t.Data_Path()), QStringList{"b.txt"});
}

void Test_New_Data::first_free_name() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString own = tmp.filePath("own");
    const QString shared = tmp.filePath("shared");
    QVERIFY(QDir().mkpath(own) && QDir().mkpath(shared));
    // The names in both folders count, so a new set cannot get the name of a shared one.
    const Data_Folder folder(Data_Location{own, shared});
    QCOMPARE(folder.First_Free_Name(), QStringLiteral("data_01.txt"));
    QVERIFY(Write_File(own + QStringLiteral("/data_01.txt"), "1"));
    QVERIFY(QDir().mkpath(own + QStringLiteral("/data_02.txt")));  // taken though no set
    QVERIFY(Write_File(shared + QStringLiteral("/data_03.txt"), "1"));
    // 01 is taken by a file, 02 by a folder and 03 in the shared folder, which leaves 04.
    QCOMPARE(folder.First_Free_Name(), QStringLiteral("data_04.txt"));
}

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(Test_New_Data)
#include "test_new_data.moc"
