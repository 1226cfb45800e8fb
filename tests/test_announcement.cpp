/*
 * Tests the text a trainer announces after each step, after a data set is chosen or reset, and
 * after a chosen set fails to load. Each test starts a Trainer over two small sets, drives it
 * through run control's handlers and reads the announcement from the state, in places with its
 * counter. A step's words are the box's caption followed by what it assigned or decided. The
 * counter tells repeated words apart, so it has to rise even when the text stays the same.
 */
#include "announcement.h"
#include "support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const Data_Files Sets = {{QStringLiteral("t312.txt"), "3\r\n1\r\n2\r\n"},
                         {QStringLiteral("empty.txt"), ""}};

}  // namespace

class Test_Announcement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // After step k of a run of 3, 1, 2: the box that ran and what it did.
    void each_step_says_its_box_data() {
        QTest::addColumn<const Program*>("program");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("words");
        const Program* swap = &Swapflow_Program();
        const Program* pick = &Pickflow_Program();
        // The number is the step of the run, not the box: steps 3 and 19 both run "i < n ?", first
        // with i = 1 and then with i = 3, where n = 3 turns the answer to No.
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
        QFETCH(const Program*, program);
        QFETCH(int, step);
        QFETCH(QString, words);
        Trainer t(*program, Sets);
        QVERIFY(t.Choose(QStringLiteral("t312.txt")));
        for (int k = 0; k < step; ++k) {
            // A run that ends too early fails here, before the words are compared.
            QVERIFY(t.s()[Name::cmdNext].enabled);
            t.control->cmdNext_Click();
        }
        QCOMPARE(t.s().announcement, words);
        QCOMPARE(t.s().announcements, std::uint64_t(2 + step));  // reset, choice, steps
        // Checks both directions: cmdNext is off after the two End rows, 35 and 31, and still on
        // after all the others.
        QCOMPARE(t.s()[Name::cmdNext].enabled, !words.endsWith(Finished_Text()));
    }

    // The same words twice are two announcements: a second Yes is heard.
    void a_repeated_step_is_announced_again() {
        Trainer t(Swapflow_Program(), Sets);
        QVERIFY(t.Choose(QStringLiteral("t312.txt")));
        for (int k = 0; k < 3; ++k) {
            t.control->cmdNext_Click();
        }
        const QString third = t.s().announcement;
        const std::uint64_t count = t.s().announcements;
        for (int k = 0; k < 8; ++k) {  // steps 4 to 11: the next pair's test
            t.control->cmdNext_Click();
        }
        // Step 3 asks with i = 1 and step 11 with i = 2, both below n = 3; the words name no value
        // of i, so they are equal.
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
        Trainer t(Swapflow_Program(), Sets);
        QCOMPARE(t.s().announcement, QStringLiteral("データを選択してください！"));
        QVERIFY(t.Choose(set));
        QCOMPARE(t.s().announcement, words);
        t.control->cmdReset_Click();
        QCOMPARE(t.s().announcement, QStringLiteral("データを選択してください！"));
    }

    // A set that cannot be loaded (gone since the listing) says why, as the
    // status line does.
    void a_refused_set_says_why() {
        Trainer t(Pickflow_Program(), Sets);
        // The Trainer has already listed its folder, so Choose still finds the name and returns
        // true; only the loading fails.
        QVERIFY(QFile::remove(t.dir.path() + QStringLiteral("/Data/t312.txt")));
        QVERIFY(t.Choose(QStringLiteral("t312.txt")));
        // Needed because two empty texts would pass the next comparison too.
        QVERIFY(!t.s()[Name::Label4].caption.isEmpty());
        QCOMPARE(t.s().announcement, t.s()[Name::Label4].caption);
    }

private:
    static QString Finished_Text() { return QStringLiteral("ソートは終了しました！"); }
};

QTEST_GUILESS_MAIN(Test_Announcement)
#include "test_announcement.moc"
