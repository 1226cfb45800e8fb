#include "bubble_table.h"
#include "load_values.h"
#include "trainer_state.h"
#include "value_list.h"
#include "value_text.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

class Test_Value_List : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_keep_every_text_data();
    void rows_keep_every_text();
    void moved_long_texts_reuse_their_places();
    void rows_from_a_copy_write_what_differs_data();
    void rows_from_a_copy_write_what_differs();
    void bytes_count_every_text_data();
    void bytes_count_every_text();
    void loading_writes_the_texts_of_the_rules_data();
    void loading_writes_the_texts_of_the_rules();
    void every_write_counts_and_nothing_else_data();
    void every_write_counts_and_nothing_else();
};

// Rows are kept compactly when short and Latin-1, and as they are
// otherwise; a row rewritten from one kind to the other reads back right.
void Test_Value_List::rows_keep_every_text_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a row") << "    57";
    QTest::newRow("empty") << "";
    QTest::newRow("15 characters") << "123456789012345";
    QTest::newRow("16 characters") << "1234567890123456";
    QTest::newRow("a long number text") << "-1.79769313486232E+308";
    QTest::newRow("Latin-1") << "  \u00E9\u00FF";
    QTest::newRow("beyond Latin-1") << "５７";
}

void Test_Value_List::rows_keep_every_text() {
    QFETCH(QString, text);
    Value_List list;
    list.Set_Rows(QStringList{"     1", text, "1234567890123456789"});
    QCOMPARE(list.Row(1), text);
    QCOMPARE(list.Rows(), QStringList({"     1", text, "1234567890123456789"}));
    for (const QString& other : {QStringLiteral("    .5"), QStringLiteral("a rather long row text"),
                                 QStringLiteral("５")}) {
        list.Set_Row(1, other);
        QCOMPARE(list.Row(1), other);
        list.Set_Row(1, text);
        QCOMPARE(list.Row(1), text);
    }
    QCOMPARE(list.Numbers().at(1), Scan_Number(text));
    list.Update_Rows({text, "     2", text});
    QCOMPARE(list.Rows(), QStringList({text, "     2", text}));
    QCOMPARE(list.Numbers(), (std::vector<double>{Scan_Number(text), 2, Scan_Number(text)}));
}

// A run moves long and short texts through the rows a step at a time, as
// a stepper exchanges two rows through a held copy: a long text landing on a
// row that held a short one takes a place that a row made short gave back,
// so however many steps a run makes, the storage holds no more places than
// rows were long at once (here half the rows, and the copy the exchange
// writes before the other row is overwritten).
void Test_Value_List::moved_long_texts_reuse_their_places() {
    constexpr int rows = 64;
    Row_Texts texts;
    QStringList expected;
    for (int k = 0; k < rows; ++k) {
        const QString text = k % 2 != 0 ? QString::number(k + 1.0 / 3, 'g', 17)
                                        : QString::number(k).rightJustified(Row_Width);
        texts.Append(text);
        expected.append(text);
    }
    QRandomGenerator random(26);
    for (int move = 0; move < 100000; ++move) {
        const int i = random.bounded(rows - 1);
        const QString held = texts.At(i);
        texts.Set(i, texts.At(i + 1));
        texts.Set(i + 1, held);
        expected.swapItemsAt(i, i + 1);
    }
    QVERIFY2(texts.Beside_Places() <= rows / 2 + 1,
             qPrintable(QString::number(texts.Beside_Places())));
    for (int k = 0; k < rows; ++k) {
        QCOMPARE(texts.At(k), expected[k]);
    }
}

namespace {

Row_Texts Texts_Of(const QStringList& rows) {
    Row_Texts texts;
    for (const QString& row : rows) {
        texts.Append(row);
    }
    return texts;
}

std::vector<double> Numbers_Of(const QStringList& rows) {
    std::vector<double> numbers;
    for (const QString& row : rows) {
        numbers.push_back(Scan_Number(row));
    }
    return numbers;
}

}  // namespace

// Rows put back from a copy (as a jump restores a kept step) write only the
// rows that differ, in one change notice over them, keeping the selection
// and the numbers; another row count sets them all. The copy keeps its
// texts however the list is written after it was made.
void Test_Value_List::rows_from_a_copy_write_what_differs_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("first");  // the first and last rows told changed; -1 none
    QTest::addColumn<int>("last");
    const QString third = QStringLiteral("0.33333333333333331");
    const QString largest = QStringLiteral("-1.79769313486232E+308");
    QTest::newRow("nothing differs")
        << QStringList{"     1", third, "５"} << QStringList{"     1", third, "５"} << -1 << -1;
    QTest::newRow("short rows") << QStringList{"     1", "     2", "     3", "     4"}
                                << QStringList{"     1", "     3", "     2", "     4"} << 1 << 2;
    QTest::newRow("long rows") << QStringList{third, "     2", largest}
                               << QStringList{"0.66666666666666663", "     2", largest} << 0 << 0;
    QTest::newRow("long and short change places")
        << QStringList{"     1", third, "     3"} << QStringList{third, "     1", "     3"} << 0
        << 1;
    QTest::newRow("beyond Latin-1") << QStringList{"５７", "     2", "  \u00E9\u00FF"}
                                    << QStringList{"     2", "５７", "  \u00E9\u00FF"} << 0 << 1;
    QTest::newRow("Latin-1 upper half")
        << QStringList{"  \u00E9", "    .5"} << QStringList{"  \u00E8", "    .5"} << 0 << 0;
    QTest::newRow("15 and 16 characters") << QStringList{"     1", "123456789012345"}
                                          << QStringList{"     1", "1234567890123456"} << 1 << 1;
    QTest::newRow("more rows") << QStringList{"     1", "     2"}
                               << QStringList{"     1", "     2", third} << -1 << -1;
    QTest::newRow("no rows") << QStringList{"     1", third} << QStringList{} << -1 << -1;
}

void Test_Value_List::rows_from_a_copy_write_what_differs() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, first);
    QFETCH(int, last);
    Value_List list;
    list.Set_Rows(before);
    const Row_Texts kept = list.Texts();
    const std::vector<int> selected = {0, static_cast<int>(before.size()) - 1};
    list.Set_Selected_Rows(selected);
    list.Numbers();  // read now, so they must be kept in step
    QSignalSpy changed(list.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(list.Model(), &QAbstractItemModel::modelReset);

    list.Update_Rows(Texts_Of(after));
    QCOMPARE(list.Rows(), after);
    QCOMPARE(list.Numbers(), Numbers_Of(after));
    if (after.size() != before.size()) {
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), first < 0 ? 0 : 1);
        if (first >= 0) {
            QCOMPARE(changed[0][0].value<QModelIndex>().row(), first);
            QCOMPARE(changed[0][1].value<QModelIndex>().row(), last);
        }
        QCOMPARE(list.Selected_Rows(), selected);
    }

    for (qsizetype row = 0; row < kept.Size(); ++row) {
        QCOMPARE(kept.At(row), before[row]);
    }
    list.Update_Rows(kept);
    QCOMPARE(list.Rows(), before);
    // A row made short gave its place beside back for the next long one.
    const auto long_rows = [](const QStringList& rows) {
        return std::count_if(rows.begin(), rows.end(), [](const QString& row) {
            return row.size() > 15 || row.contains(QStringLiteral("５"));
        });
    };
    if (after.size() == before.size()) {
        QVERIFY(list.Texts().Beside_Places() <= long_rows(before) + long_rows(after));
    }
    QCOMPARE(list.Numbers(), Numbers_Of(before));
}

// What the rows are said to hold is at least what they hold: 16 bytes a row,
// and two a character for every text kept beside. The step history's
// memory limits rest on it.
void Test_Value_List::bytes_count_every_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::size_t>("beside");  // the least bytes a text kept beside takes
    QTest::newRow("short") << "     1" << std::size_t{0};
    QTest::newRow("long") << "0.33333333333333331" << std::size_t{2 * 19};
    QTest::newRow("beyond Latin-1") << "５７" << std::size_t{2 * 2};
}

void Test_Value_List::bytes_count_every_text() {
    QFETCH(QString, text);
    QFETCH(std::size_t, beside);
    constexpr int rows = 1000;
    Row_Texts texts;
    for (int k = 0; k < rows; ++k) {
        // Texts of their own, as rows written one by one hold them.
        texts.Append(QString(text.data(), text.size()));
    }
    QVERIFY(texts.Bytes() >= rows * (16 + beside));
    // A copy counts the texts it shares too: they are its own once the
    // rows it was made from are written.
    const Row_Texts copy = texts;
    QVERIFY(copy.Bytes() >= rows * (16 + beside));
}

// Loading converts each value once, and must give exactly the texts of
// converting it as the rules say: List1 the number text t, List2
// Pad_Value(Scan_Number(t)).
void Test_Value_List::loading_writes_the_texts_of_the_rules_data() {
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << 57.0;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -7.0;
    QTest::newRow("six digits") << 123456.0;
    QTest::newRow("seven digits") << 1234567.0;
    QTest::newRow("largest whole below 1E+15") << 999999999999999.0;
    QTest::newRow("1E+15") << 1e15;
    QTest::newRow("16 digits") << 1234567890123456.0;
    QTest::newRow("fraction") << 3.7;
    QTest::newRow("one third") << 1.0 / 3;
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
    QTest::newRow("rounds up to 1E+15") << 999999999999999.9;
    QTest::newRow("small") << 1e-5;
    QTest::newRow("negative fraction") << -0.5;
    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
}

void Test_Value_List::loading_writes_the_texts_of_the_rules() {
    QFETCH(double, value);
    Trainer_State s(Bubble_Table());
    Load_Values(s, {value, 1.0});
    const QString text = Number_Text(value);
    QCOMPARE(s.list1.Row(0), text);
    QCOMPARE(s.list2.Row(0), Pad_Value(Scan_Number(text), Row_Width));
    QCOMPARE(s.list2.Row(1), QStringLiteral("     1"));
    QCOMPARE(s.run.n, 2);
}

// A view skips comparing the rows while Writes() stands still, so every way
// of writing them counts; reading and selecting do not.
void Test_Value_List::every_write_counts_and_nothing_else_data() {
    QTest::addColumn<std::function<void(Value_List&)>>("action");
    QTest::addColumn<bool>("writes");
    using Action = std::function<void(Value_List&)>;
    QTest::newRow("Set_Row") << Action([](Value_List& l) { l.Set_Row(1, "     9"); }) << true;
    QTest::newRow("Set_Row, same text")
        << Action([](Value_List& l) { l.Set_Row(1, "     2"); }) << true;
    QTest::newRow("Set_Rows, texts")
        << Action([](Value_List& l) { l.Set_Rows(QStringList{"     7"}); }) << true;
    QTest::newRow("Set_Rows, moved") << Action([](Value_List& l) {
        Row_Texts rows;
        rows.Append(QStringLiteral("     7"));
        l.Set_Rows(std::move(rows));
    }) << true;
    QTest::newRow("Update_Rows") << Action([](Value_List& l) {
        l.Update_Rows({"     1", "     2", "     4"});
    }) << true;
    QTest::newRow("Update_Rows, compact") << Action([](Value_List& l) {
        Row_Texts rows;
        for (const char* row : {"     1", "     2", "     4"}) {
            rows.Append(QLatin1StringView(row));
        }
        l.Update_Rows(rows);
    }) << true;
    QTest::newRow("Clear") << Action([](Value_List& l) { l.Clear(); }) << true;
    QTest::newRow("Take_Rows") << Action([](Value_List& l) { (void)l.Take_Rows(); }) << true;
    QTest::newRow("reading") << Action([](Value_List& l) {
        (void)l.Rows();
        (void)l.Numbers();
        (void)l.Row(2);
    }) << false;
    QTest::newRow("selecting") << Action([](Value_List& l) {
        l.Select(1);
        l.Set_Selected_Rows({0, 2});
        l.Clear_Selection();
    }) << false;
}

void Test_Value_List::every_write_counts_and_nothing_else() {
    QFETCH(std::function<void(Value_List&)>, action);
    QFETCH(bool, writes);
    Value_List list;
    list.Set_Rows(QStringList{"     1", "     2", "     3"});
    const std::uint64_t before = list.Writes();
    action(list);
    QCOMPARE(list.Writes() != before, writes);
}

QTEST_GUILESS_MAIN(Test_Value_List)
#include "test_value_list.moc"
