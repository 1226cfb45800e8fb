#include "instant_sort.h"
#include "support.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

std::vector<double> To_Vector(const QList<double>& values) {
    return std::vector<double>(values.begin(), values.end());
}

Sort_Report Run(int command, Value_List& list) {
    return command == 1 ? Command1(list) : Command2(list);
}

Sort_Report Run(int command, std::vector<double>& values) {
    return command == 1 ? Command1_Sort(values) : Command2_Sort(values);
}

// Pairs i < j with values[i] < values[j]: each exchange of a largest-first
// bubble sort removes exactly one of them.
// Command2's writes counted by the plain loop: one per exchange and one per
// slot i at the end of its pass.
std::int64_t Selection_Writes(std::vector<double> v) {
    std::int64_t writes = 0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        double a = v[i];
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (a < v[j]) {
                std::swap(a, v[j]);
                ++writes;
            }
        }
        v[i] = a;
        ++writes;
    }
    return writes;
}

std::int64_t Inversions(const std::vector<double>& values) {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j) {
            count += values[i] < values[j] ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

class Test_Instant_Sort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vector_sorts_data();
    void vector_sorts();
    void random_lists_match_standard_sort_data();
    void random_lists_match_standard_sort();
    void list_rows_rewritten_data();
    void list_rows_rewritten();
    void selection_marks_stay_on_rows_data();
    void selection_marks_stay_on_rows();
    void random_lists_on_value_list_data();
    void random_lists_on_value_list();
    void rows_written_between_clicks_data();
    void rows_written_between_clicks();
};

void Test_Instant_Sort::vector_sorts_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("sorted");
    QTest::addColumn<int>("passes1");
    QTest::addColumn<qint64>("writes1");
    QTest::addColumn<qint64>("writes2");

    QTest::newRow("empty") << QList<double>{} << QList<double>{} << 0 << qint64(0) << qint64(0);
    QTest::newRow("one row") << QList<double>{7} << QList<double>{7} << 0 << qint64(0) << qint64(0);
    // Each pass carries the smallest value to the end; the ninth exchanges
    // only the first pair and is the last.
    QTest::newRow("1..10 ascending")
        << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
        << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 9 << qint64(90) << qint64(54);
    // The first pass exchanges rows 1 and 2; the second compares only rows 0
    // and 1.
    QTest::newRow("3,1,2") << QList<double>{3, 1, 2} << QList<double>{3, 2, 1} << 2 << qint64(2)
                           << qint64(3);
    // Command2 still writes rows 0..m-1, each with its own value.
    QTest::newRow("already largest first")
        << QList<double>{5, 4, 3, 2, 1} << QList<double>{5, 4, 3, 2, 1} << 1 << qint64(0)
        << qint64(4);
    QTest::newRow("all equal") << QList<double>{2, 2, 2} << QList<double>{2, 2, 2} << 1 << qint64(0)
                               << qint64(2);
    // An exchange of the two 2s would cost Command1 a third exchange and
    // Command2 a fifth write.
    QTest::newRow("equal pair behind a smaller value")
        << QList<double>{1, 2, 2} << QList<double>{2, 2, 1} << 2 << qint64(4) << qint64(4);
    // Rounded to integers 2.4 and 2.5 would tie; by magnitude -3.5 would
    // come before -1.
    QTest::newRow("fractions and negatives")
        << QList<double>{2.4, -1, 2.5, -3.5} << QList<double>{2.5, 2.4, -1, -3.5} << 2 << qint64(4)
        << qint64(5);
}

void Test_Instant_Sort::vector_sorts() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, sorted);
    QFETCH(int, passes1);
    QFETCH(qint64, writes1);
    QFETCH(qint64, writes2);

    std::vector<double> bubble = To_Vector(values);
    const Sort_Report report1 = Command1_Sort(bubble);
    QCOMPARE(bubble, To_Vector(sorted));
    QCOMPARE(report1.passes, passes1);
    QCOMPARE(report1.writes, writes1);

    std::vector<double> selection = To_Vector(values);
    const Sort_Report report2 = Command2_Sort(selection);
    QCOMPARE(selection, To_Vector(sorted));
    QCOMPARE(report2.writes, writes2);
}

// Short lists try both forms of a pass on their first passes of mixed
// outcomes; lists of thousands of values run thousands of such passes, on
// which the sorts try the other form again as they time them.
void Test_Instant_Sort::random_lists_match_standard_sort_data() {
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("fewest_values");
    QTest::addColumn<int>("most_values");
    QTest::newRow("short lists") << 300 << 0 << 40;
    QTest::newRow("long lists") << 3 << 2000 << 3000;
}

void Test_Instant_Sort::random_lists_match_standard_sort() {
    QFETCH(int, rounds);
    QFETCH(int, fewest_values);
    QFETCH(int, most_values);
    QRandomGenerator random(20240611);
    for (int round = 0; round < rounds; ++round) {
        const int count = random.bounded(fewest_values, most_values + 1);
        std::vector<double> values;
        // Halves from -5 to 5, so ties and fractions are common.
        for (int k = 0; k < count; ++k) {
            values.push_back(random.bounded(-10, 11) / 2.0);
        }
        std::vector<double> expected = values;
        std::sort(expected.begin(), expected.end(), std::greater<double>());

        std::vector<double> bubble = values;
        const Sort_Report report1 = Command1_Sort(bubble);
        QCOMPARE(bubble, expected);
        QCOMPARE(report1.writes, 2 * Inversions(values));
        QVERIFY(report1.passes <= std::max(count - 1, 0));

        std::vector<double> selection = values;
        const Sort_Report report2 = Command2_Sort(selection);
        QCOMPARE(selection, expected);
        QCOMPARE(report2.writes, Selection_Writes(values));
    }
}

void Test_Instant_Sort::list_rows_rewritten_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");

    const struct {
        const char* name;
        QStringList rows;
        QStringList expected;
    } cases[] = {
        {"empty", {}, {}},
        {"one row", {"   2.5"}, {"   2.5"}},
        {"already largest first",
         {"     9", "     5", "     5", "     1"},
         {"     9", "     5", "     5", "     1"}},
        // A row whose number stays keeps its text; moved rows get row text.
        {"unpadded rows", {"9", "1", "5"}, {"9", "     5", "     1"}},
        {"fractions and negatives",
         {"   2.4", "    -1", "   2.5", "  -3.5"},
         {"   2.5", "   2.4", "    -1", "  -3.5"}},
        {"long values stay whole",
         {"1234567", "    .5", "1.5E-10", " 1E+20"},
         {" 1E+20", "1234567", "    .5", "1.5E-10"}},
    };
    for (const int command : {1, 2}) {
        for (const auto& row : cases) {
            QTest::addRow("Command%d %s", command, row.name) << command << row.rows << row.expected;
        }
    }
}

void Test_Instant_Sort::list_rows_rewritten() {
    QFETCH(int, command);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);

    Value_List list;
    list.Set_Rows(rows);
    QSignalSpy changed(list.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(list.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(list.Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list.Model(), &QAbstractItemModel::rowsRemoved);

    Run(command, list);

    QCOMPARE(list.Rows(), expected);
    QCOMPARE(changed.count(), expected == rows ? 0 : 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
    QVERIFY(list.Selected_Rows().empty());
}

void Test_Instant_Sort::selection_marks_stay_on_rows_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Command1") << 1;
    QTest::newRow("Command2") << 2;
}

void Test_Instant_Sort::selection_marks_stay_on_rows() {
    QFETCH(int, command);

    Value_List list;
    list.Set_Rows(Rows_Of({1, 2, 3, 4, 5}));
    list.Select(0);
    list.Select(3);

    Run(command, list);

    QCOMPARE(list.Rows(), Rows_Of({5, 4, 3, 2, 1}));
    QCOMPARE(list.Selected_Rows(), (std::vector<int>{0, 3}));
}

void Test_Instant_Sort::random_lists_on_value_list_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Command1") << 1;
    QTest::newRow("Command2") << 2;
}

// The list-level command sorts the rows' numbers exactly as the vector sort
// does, and reports the same counts.
void Test_Instant_Sort::random_lists_on_value_list() {
    QFETCH(int, command);

    QRandomGenerator random(7);
    for (int round = 0; round < 100; ++round) {
        const int count = random.bounded(0, 30);
        std::vector<double> values;
        for (int k = 0; k < count; ++k) {
            values.push_back(random.bounded(-400, 401) / 4.0);
        }
        Value_List list;
        list.Set_Rows(Rows_Of(values));

        const Sort_Report report = Run(command, list);

        std::vector<double> expected = values;
        const Sort_Report expected_report = Run(command, expected);
        QCOMPARE(list.Rows(), Rows_Of(expected));
        QCOMPARE(report.writes, expected_report.writes);
        QCOMPARE(report.passes, expected_report.passes);
        std::sort(values.begin(), values.end(), std::greater<double>());
        QCOMPARE(expected, values);
    }
}

void Test_Instant_Sort::rows_written_between_clicks_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Command1") << 1;
    QTest::newRow("Command2") << 2;
}

// The list keeps its rows' numbers from one click to the next: a row written
// by a step, a batch of rows or a new data set in between is what the next
// click sorts.
void Test_Instant_Sort::rows_written_between_clicks() {
    QFETCH(int, command);

    Value_List list;
    list.Set_Rows(Rows_Of({1, 2, 3}));
    Run(command, list);
    QCOMPARE(list.Rows(), Rows_Of({3, 2, 1}));

    list.Set_Row(2, QStringLiteral("     9"));
    Run(command, list);
    QCOMPARE(list.Rows(), Rows_Of({9, 3, 2}));

    list.Update_Rows(Rows_Of({0, 4, 2}));
    Run(command, list);
    QCOMPARE(list.Rows(), Rows_Of({4, 2, 0}));

    list.Set_Rows(Rows_Of({5, 6, 7, 8}));
    const Sort_Report report = Run(command, list);
    QCOMPARE(list.Rows(), Rows_Of({8, 7, 6, 5}));
    QCOMPARE(report.writes,
             command == 1 ? 2 * Inversions({5, 6, 7, 8}) : Selection_Writes({5, 6, 7, 8}));
}

QTEST_GUILESS_MAIN(Test_Instant_Sort)
#include "test_instant_sort.moc"
