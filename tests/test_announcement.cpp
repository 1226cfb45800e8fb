#include "announcement.h"
#include "bubble_stepper.h"
#include "bubble_table.h"
#include "run_control.h"
#include "selection_stepper.h"
#include "selection_table.h"
#include "support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(const Program_Table*)

namespace {

// A started trainer of either program over a data folder holding 3, 1, 2.
struct Trainer {
    QTemporaryDir dir;
    std::unique_ptr<Stepper> stepper;
    std::unique_ptr<Run_Control> control;

    explicit Trainer(const Program_Table& table) {
        const QString data = dir.path() + QStringLiteral("/Data");
        Make_Folder(data);
        if (!Write_File(data + QStringLiteral("/t312.txt"), "3\r\n1\r\n2\r\n") ||
            !Write_File(data + QStringLiteral("/empty.txt"), "")) {
            qFatal("cannot write the data sets");
        }
        if (&table == &Bubble_Table()) {
            stepper = std::make_unique<Bubble_Stepper>();
        } else {
            stepper = std::make_unique<Selection_Stepper>();
        }
        control = std::make_unique<Run_Control>(table, *stepper, Data_Folder(data));
        control->Start_Up();
    }
    Trainer_State& s() { return control->State(); }
    void Choose(const QString& name) { control->Combo1_Click(s().combo_items.indexOf(name)); }
};

}  // namespace

class Test_Announcement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // After step k of a run of 3, 1, 2: the box that ran and what it did.
    void each_step_says_its_box_data() {
        QTest::addColumn<const Program_Table*>("table");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("words");
        const Program_Table* swap = &Bubble_Table();
        const Program_Table* pick = &Selection_Table();
        QTest::newRow("Swapflow 2 assigns") << swap << 2 << "i ← 1、i は 1";
        QTest::newRow("Swapflow 3 decides Yes") << swap << 3 << "i < n ?、真、Yes";
        QTest::newRow("Swapflow 4 reads a row") << swap << 4 << "a ← D(i)、a は 3";
        QTest::newRow("Swapflow 6 compares") << swap << 6 << "a > b ?、真、Yes";
        QTest::newRow("Swapflow 7 writes a row") << swap << 7 << "D(i) ← b、D(i) は 1";
        QTest::newRow("Swapflow 19 decides No") << swap << 19 << "i < n ?、偽、No";
        QTest::newRow("Swapflow 35 ends") << swap << 35 << "End、ソートは終了しました！";
        QTest::newRow("Pickflow 3 reads a row") << pick << 3 << "a ← D( i )、a は 3";
        QTest::newRow("Pickflow 7 compares") << pick << 7 << "a ≦ b ?、偽、No";
        QTest::newRow("Pickflow 8 writes a row") << pick << 8 << "D( j ) ← a、D( j ) は 3";
        QTest::newRow("Pickflow 31 ends") << pick << 31 << "End、ソートは終了しました！";
    }
    void each_step_says_its_box() {
        QFETCH(const Program_Table*, table);
        QFETCH(int, step);
        QFETCH(QString, words);
        Trainer t(*table);
        t.Choose(QStringLiteral("t312.txt"));
        for (int k = 0; k < step; ++k) {
            QVERIFY(t.s()[Name::cmdNext].enabled);
            t.control->cmdNext_Click();
        }
        QCOMPARE(t.s().announcement, words);
        QCOMPARE(t.s().announcements, std::uint64_t(2 + step));  // reset, choice, steps
        QCOMPARE(t.s()[Name::cmdNext].enabled, !words.endsWith(Finished_Text()));
    }

    // The same words twice are two announcements: a second Yes is heard.
    void a_repeated_step_is_announced_again() {
        Trainer t(Bubble_Table());
        t.Choose(QStringLiteral("t312.txt"));
        for (int k = 0; k < 3; ++k) {
            t.control->cmdNext_Click();
        }
        const QString third = t.s().announcement;
        const std::uint64_t count = t.s().announcements;
        for (int k = 0; k < 8; ++k) {  // steps 4 to 11: the next pair's test
            t.control->cmdNext_Click();
        }
        QCOMPARE(t.s().announcement, third);
        QCOMPARE(t.s().announcements, count + 8);
    }

    void choosing_and_resetting_data() {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("words");
        QTest::newRow("a set") << "t312.txt"
                               << "t312.txt、n は 3";
        QTest::newRow("an empty set") << "empty.txt"
                                      << "empty.txt、n は 0";
    }
    void choosing_and_resetting() {
        QFETCH(QString, set);
        QFETCH(QString, words);
        Trainer t(Bubble_Table());
        QCOMPARE(t.s().announcement, QStringLiteral("データを選択してください！"));
        t.Choose(set);
        QCOMPARE(t.s().announcement, words);
        t.control->cmdReset_Click();
        QCOMPARE(t.s().announcement, QStringLiteral("データを選択してください！"));
    }

    // A set that cannot be loaded (gone since the listing) says why, as the
    // status line does.
    void a_refused_set_says_why() {
        Trainer t(Selection_Table());
        QVERIFY(QFile::remove(t.dir.path() + QStringLiteral("/Data/t312.txt")));
        t.Choose(QStringLiteral("t312.txt"));
        QVERIFY(!t.s()[Name::Label4].caption.isEmpty());
        QCOMPARE(t.s().announcement, t.s()[Name::Label4].caption);
    }

private:
    static QString Finished_Text() { return QStringLiteral("ソートは終了しました！"); }
};

QTEST_GUILESS_MAIN(Test_Announcement)
#include "test_announcement.moc"
