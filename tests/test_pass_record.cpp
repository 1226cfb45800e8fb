/*
 * Checks the record of passes, and the texts built from it, against runs computed independently on
 * plain numbers. Learner drives a run control without a window, from a temporary data folder, and
 * gathers what a learner would see at a step into strings that can be compared. Two small
 * reference sorts supply the expected comparisons, exchanges and arrays; other tests compare
 * against fixed sentences, step numbers or a second run. The later tests go through jumps, open
 * questions, resets and pass commands, and end with the table cells that report what one step
 * changed.
 */
#include "display.h"
#include "menu_commands.h"
#include "pass_cells.h"
#include "pass_record.h"
#include "run_control.h"
#include "support.h"
#include "value_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace {

// A trainer of either program on its own temporary data folder holding one
// set, started up, the order chosen and the set loaded.
class Learner {
public:
    // Writes one value per line, starts the control up and then acts as a user would. The order is
    // chosen before the set is loaded, so the loaded run has that order from step 0. Index 0 is
    // the one set in the folder.
    Learner(const Program* program, const std::vector<double>& values, bool descending,
            History_Limits limits = {}) {
        const QString data = dir_.filePath(QStringLiteral("Data"));
        QDir().mkpath(data);
        QByteArray bytes;
        for (const double value : values) {
            bytes += Number_Text(value).toUtf8() + "\r\n";
        }
        if (!Write_File(data + QStringLiteral("/list.txt"), bytes)) {
            qFatal("cannot write the data set");
        }
        stepper_ = program->make_stepper();
        control_ =
            std::make_unique<Run_Control>(program->table, *stepper_, Data_Folder(data), limits);
        control_->Start_Up();
        if (descending) {
            control_->Option2_Click();
        }
        control_->Combo1_Click(0);
    }

    Run_Control& Control() { return *control_; }
    const Trainer_State& S() const { return control_->State(); }
    void Step(int steps = 1) {
        for (int k = 0; k < steps; ++k) {
            control_->cmdNext_Click();
        }
    }
    // The end is recognised by the disabled next button. The loops that step until the end depend
    // on this, and they run without prediction mode.
    bool Ended() const { return !S()[Name::cmdNext].enabled; }
    QString Table() const { return Pass_Table_Text(S(), control_->Passes(), Table_Format::Tabs); }
    QString Caption() const {
        const int box = Lit_Box(S());
        // Lit_Box gives a negative number when no box is lit, which must be caught before it is
        // used as an index.
        return box < 0 ? QString() : S().boxes[static_cast<size_t>(box)].caption.trimmed();
    }
    // What the learning view shows of the step: sentence, counters, passes
    // and the settled rows.
    QString Shown() const {
        // Joining everything into one string lets a single comparison cover it all. The settled
        // rows are a half-open range counted from 0: 2 and 3 mean just the third row.
        const Pass_Record::Range settled = control_->Passes().Settled(S());
        return control_->Explain() + u'\n' + Counters_Line(S()) + u'\n' + Table() +
               QStringLiteral("settled %1 %2").arg(settled.first).arg(settled.last);
    }

private:
    // The control is built from the stepper and from a folder inside dir_. Members are destroyed
    // in reverse order, so it goes first, while both still exist; keep this order.
    QTemporaryDir dir_;
    std::unique_ptr<Stepper> stepper_;
    std::unique_ptr<Run_Control> control_;
};

// One pass of the flowchart on plain numbers.
struct Expected_Pass {
    int compares = 0;
    int exchanges = 0;
    std::vector<double> after;
};

// Each pass compares all n - 1 neighbours, without shortening, and a pass without an exchange ends
// the sort. For 3, 1, 2 ascending, pass 1 exchanges twice and leaves 1 2 3, and pass 2 exchanges
// nothing: 4 comparisons, 2 exchanges, 2 passes. Even a sorted list or a single value gives one
// pass.
std::vector<Expected_Pass> Bubble_Passes(std::vector<double> v, bool descending) {
    std::vector<Expected_Pass> passes;
    const int n = static_cast<int>(v.size());
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        Expected_Pass pass;
        for (int i = 0; i + 1 < n; ++i) {
            ++pass.compares;
            // The comparison is strict, so equal values are not exchanged. With a non-strict one,
            // two equal neighbours would be exchanged in every pass and the loop would not end.
            if (descending ? v[i] < v[i + 1] : v[i] > v[i + 1]) {
                std::swap(v[i], v[i + 1]);
                exchanged = true;
                ++pass.exchanges;
            }
        }
        pass.after = v;
        passes.push_back(pass);
    }
    return passes;
}

// A rival that takes the lead is written at once into its own slot.
std::vector<Expected_Pass> Selection_Passes(std::vector<double> v, bool descending) {
    std::vector<Expected_Pass> passes;
    const int n = static_cast<int>(v.size());
    for (int i = 0; i + 1 < n; ++i) {
        Expected_Pass pass;
        // The candidate is kept in a while v[i] still holds its old value; the slot is written
        // after the inner loop. For 3, 1, 2 ascending, a = 3 meets 1, so 3 goes into the second
        // slot and a becomes 1; it stays 1 against 2, and the pass leaves 1 3 2 after 2
        // comparisons and 1 exchange.
        double a = v[i];
        for (int j = i + 1; j < n; ++j) {
            ++pass.compares;
            // Equal values keep the present candidate, so a tie counts as a comparison but not as
            // an exchange.
            if (!(descending ? a >= v[j] : a <= v[j])) {
                std::swap(a, v[j]);
                ++pass.exchanges;
            }
        }
        v[i] = a;
        pass.after = v;
        passes.push_back(pass);
    }
    return passes;
}

// Cuts the list at the same limit as the record and marks the cut with an ellipsis. A list of
// exactly that length gets no mark.
QString Array_Of(const std::vector<double>& values) {
    QStringList texts;
    for (size_t k = 0; k < values.size() && k < Pass_Record::Array_Values; ++k) {
        texts.append(Value_Text(values[k]));
    }
    QString text = texts.join(u' ');
    if (values.size() > Pass_Record::Array_Values) {
        text += QStringLiteral(" …");
    }
    return text;
}

// Builds the finished table: a header, one row per pass numbered from 1, and the totals. The total
// row ends in a tab because its array column is empty. With no passes, as for one value in
// Pickflow, the header and a total of 0 and 0 remain.
QString Expected_Table(const std::vector<Expected_Pass>& passes) {
    QString text = QStringLiteral("パス\t比較\t交換\t配列\n");
    int compares = 0;
    int exchanges = 0;
    for (size_t k = 0; k < passes.size(); ++k) {
        text += QStringLiteral("%1\t%2\t%3\t%4\n")
                    .arg(k + 1)
                    .arg(passes[k].compares)
                    .arg(passes[k].exchanges)
                    .arg(Array_Of(passes[k].after));
        compares += passes[k].compares;
        exchanges += passes[k].exchanges;
    }
    return text + QStringLiteral("合計\t%1\t%2\t\n").arg(compares).arg(exchanges);
}

// The values n, n - 1 and so on down to 1: sorting them ascending exchanges at every comparison of
// unequal neighbours that is out of order, while descending they need no exchange.
std::vector<double> Down_From(int n) {
    std::vector<double> values;
    for (int k = n; k >= 1; --k) {
        values.push_back(k);
    }
    return values;
}

// The name is a borrowed pointer, here to string literals; addRow formats it into the row's tag
// together with the program and the order.
struct Named_List {
    const char* name;
    std::vector<double> values;
};

// The columns program, descending and values, and a row for each list run
// by both programs in both orders.
void Add_Runs(std::span<const Named_List> lists) {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<std::vector<double>>("values");
    for (const Program* program : Programs) {
        for (const bool descending : {false, true}) {
            for (const Named_List& list : lists) {
                // Two programs in two orders make four rows per list, so the seven lists of
                // whole_runs give 28 rows. The tag must differ between rows, because it is what a
                // failure report shows.
                QTest::addRow("%s %s, %s", program == &Swapflow_Program() ? "swapflow" : "pickflow",
                              descending ? "descending" : "ascending", list.name)
                    << program << descending << list.values;
            }
        }
    }
}

}  // namespace

class Test_Pass_Record : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void explanations_data();
    void explanations();
    void whole_runs_data();
    void whole_runs();
    void worked_numbers_data();
    void worked_numbers();
    void a_pass_in_progress();
    void jumps_show_what_stepping_showed_data();
    void jumps_show_what_stepping_showed();
    void a_changed_run_forgets_the_passes_beyond();
    void an_open_question_keeps_its_outcome();
    void an_open_value_question_keeps_its_value();
    void a_new_run_starts_empty();
    void the_record_as_csv();
    void pass_jumps_data();
    void pass_jumps();
    void the_cells_name_what_a_step_changed_data();
    void the_cells_name_what_a_step_changed();
    void the_cells_start_again_after_a_jump();
};

void Test_Pass_Record::explanations_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("sentence");  // after the box's caption and "："

    // The values 3, 1, 2: every box of both programs and each outcome of
    // every decision, at the first step that shows it.
    const auto swapflow = [](const char* name, bool descending, int step, const char* sentence) {
        QTest::newRow(name) << &Swapflow_Program() << descending << false << step
                            << QString::fromUtf8(sentence);
    };
    // The step numbers follow the flowchart. Two steps open a pass, a turn with an exchange takes
    // 8 steps and one without takes 5, and two decisions close the pass. For 3, 1, 2 the turns are
    // steps 3 to 10 and 11 to 18, the decisions are 19 and 20, and pass 2 begins at 21.
    swapflow("swapflow fg ← 0", false, 1, "fg を 0 にして、パス 1 を始める");
    swapflow("swapflow i ← 1", false, 2, "i は 1 になる");
    swapflow("swapflow i < n, Yes", false, 3, "1 < 3 は真 → Yes、D(1) と D(2) を比べる");
    swapflow("swapflow a ← D(i)", false, 4, "D(1) の値 3 を a に入れる");
    swapflow("swapflow b ← D(i+1)", false, 5, "D(2) の値 1 を b に入れる");
    swapflow("swapflow a > b, Yes", false, 6, "3 > 1 は真 → Yes、D(1) と D(2) を入れ替える");
    swapflow("swapflow D(i) ← b", false, 7, "b の値 1 を D(1) に入れる");
    swapflow("swapflow D(i+1) ← a", false, 8, "a の値 3 を D(2) に入れる");
    swapflow("swapflow fg ← 1", false, 9, "入れ替えたので fg を 1 にする");
    swapflow("swapflow i ← i + 1", false, 10, "i は 2 になる");
    swapflow("swapflow i < n, No", false, 19, "3 < 3 は偽 → No、このパスの比較は終わり");
    swapflow("swapflow fg = 0, No", false, 20,
             "1 = 0 は偽 → No、このパスで入れ替えがあったので次のパスへ");
    swapflow("swapflow pass 2", false, 21, "fg を 0 にして、パス 2 を始める");
    swapflow("swapflow a > b, No", false, 26, "1 > 2 は偽 → No、入れ替えない");
    swapflow("swapflow fg = 0, Yes", false, 34,
             "0 = 0 は真 → Yes、このパスで入れ替えがなかったのでソートは終わり");
    swapflow("swapflow End", false, 35, "ソート終了。ステップ 35、比較 4 回、交換 2 回、パス 2 回");
    // Descending, 3 and 1 already stand in order, so the first turn takes 5 steps instead of 8 and
    // the second comparison comes at step 11. One exchange less than in the ascending run makes
    // the end 3 steps earlier, 32 instead of 35.
    swapflow("swapflow descending a < b, No", true, 6, "3 < 1 は偽 → No、入れ替えない");
    swapflow("swapflow descending a < b, Yes", true, 11,
             "1 < 2 は真 → Yes、D(2) と D(3) を入れ替える");
    swapflow("swapflow descending D(i) ← b", true, 12, "b の値 2 を D(2) に入れる");
    swapflow("swapflow descending End", true, 32,
             "ソート終了。ステップ 32、比較 4 回、交換 1 回、パス 2 回");

    const auto pickflow = [](const char* name, bool descending, int step, const char* sentence) {
        QTest::newRow(name) << &Pickflow_Program() << descending << false << step
                            << QString::fromUtf8(sentence);
    };
    // A turn of the inner loop takes 6 steps with an exchange and 4 without. In pass 1 of 3, 1, 2
    // the turns are steps 5 to 10 and 11 to 14; at 15 j is 4, past n = 3, and the pass closes by
    // writing a into its slot.
    pickflow("pickflow i ← 1", false, 1, "i は 1 になる");
    pickflow("pickflow i > n - 1, No", false, 2, "1 > 2 は偽 → No、パス 1 で D(1) に入る値を選ぶ");
    pickflow("pickflow a ← D(i)", false, 3, "D(1) の値 3 を a に入れる");
    pickflow("pickflow j ← i + 1", false, 4, "j は 2 になる");
    pickflow("pickflow j > n, No", false, 5, "2 > 3 は偽 → No、D(2) と比べる");
    pickflow("pickflow b ← D(j)", false, 6, "D(2) の値 1 を b に入れる");
    pickflow("pickflow a ≦ b, No", false, 7,
             "3 ≦ 1 は偽 → No、a を D(2) に入れ、b を a にする（交換）");
    pickflow("pickflow D(j) ← a", false, 8, "a の値 3 を D(2) に入れる");
    pickflow("pickflow a ← b", false, 9, "b の値 1 を a に入れる");
    pickflow("pickflow j ← j + 1", false, 10, "j は 3 になる");
    pickflow("pickflow a ≦ b, Yes", false, 13, "1 ≦ 2 は真 → Yes、a はそのまま");
    pickflow("pickflow j > n, Yes", false, 15,
             "4 > 3 は真 → Yes、比べ終わったので a を D(1) に入れる");
    pickflow("pickflow D(i) ← a", false, 16, "a の値 1 を D(1) に入れる");
    pickflow("pickflow i ← i + 1", false, 17, "i は 2 になる。パス 1 は終わり");
    pickflow("pickflow pass 2", false, 18, "2 > 2 は偽 → No、パス 2 で D(2) に入る値を選ぶ");
    pickflow("pickflow i > n - 1, Yes", false, 30, "3 > 2 は真 → Yes、すべてのパスが終わった");
    pickflow("pickflow End", false, 31, "ソート終了。ステップ 31、比較 3 回、交換 2 回、パス 2 回");
    pickflow("pickflow descending a ≧ b, Yes", true, 7, "3 ≧ 1 は真 → Yes、a はそのまま");
    // Pass 1 makes no exchange in this order, so pass 2 compares 1 with 2 already at step 21.
    pickflow("pickflow descending a ≧ b, No", true, 21,
             "1 ≧ 2 は偽 → No、a を D(3) に入れ、b を a にする（交換）");
    pickflow("pickflow descending End", true, 29,
             "ソート終了。ステップ 29、比較 3 回、交換 1 回、パス 2 回");

    // English says the same with the same values.
    QTest::newRow("swapflow English a > b, Yes")
        << &Swapflow_Program() << false << true << 6
        << QStringLiteral("3 > 1 is true → Yes, so D(1) and D(2) are exchanged");
    QTest::newRow("swapflow English End")
        << &Swapflow_Program() << false << true << 35
        << QStringLiteral(
               "the sort is finished after 35 steps, 4 comparisons, 2 exchanges and 2 passes");
    QTest::newRow("pickflow English a ≦ b, No")
        << &Pickflow_Program() << false << true << 7
        << QStringLiteral("3 ≦ 1 is false → No: a goes into D(2) and b becomes a (an exchange)");
    QTest::newRow("pickflow English b ← D(j)") << &Pickflow_Program() << false << true << 6
                                               << QStringLiteral("the value 1 of D(2) goes into b");
}

// The sentence begins with the lit box's caption, as the window shows it.
void Test_Pass_Record::explanations() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(bool, english);
    QFETCH(int, step);
    QFETCH(QString, sentence);
    Learner t(program, {3, 1, 2}, descending);
    if (english) {
        t.Control().Set_Language(Language::English);
    }
    // The step count is checked first, so that a wrong sentence is not mistaken for a run that
    // stopped at another step.
    t.Step(step);
    QCOMPARE(t.S().run.step_count, step);
    // The expected caption comes from the state, so this test covers the separator and the
    // sentence but not the wording of the boxes. The separator depends on the language too.
    QCOMPARE(t.Control().Explain(),
             t.Caption() + (english ? QStringLiteral(": ") : QStringLiteral("：")) + sentence);
}

void Test_Pass_Record::whole_runs_data() {
    // The lists cover the edges: no exchange at all, equal values, signs and fractions, a single
    // value, which is one pass in Swapflow and none in Pickflow, and a list long enough for the
    // array column to be cut.
    const std::vector<double> long_list = Down_From(33);
    const Named_List lists[] = {
        {"3 1 2", {3, 1, 2}},
        {"sorted", {1, 2, 3, 4}},
        {"ties", {2, 1, 2, 1, 2}},
        {"negatives and fractions", {2.5, -1, 0, -0.5, 2.5, -12, .25}},
        {"one value", {7}},
        {"two values", {2, 1}},
        {"more than the array shows", long_list},
    };
    Add_Runs(lists);
}

// The record at the end is the passes of the flowchart on plain numbers; at
// every step its total is the counters, and after each pass the settled
// rows hold their final values.
void Test_Pass_Record::whole_runs() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(std::vector<double>, values);
    const std::vector<Expected_Pass> expected = program == &Swapflow_Program()
                                                    ? Bubble_Passes(values, descending)
                                                    : Selection_Passes(values, descending);
    // The values are sorted once more by the standard library, which gives the final value of each
    // row without relying on either reference sort.
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (descending) {
        std::reverse(sorted.begin(), sorted.end());
    }
    Learner t(program, values, descending);
    const Pass_Record& record = t.Control().Passes();
    std::int64_t ended = 0;
    while (!t.Ended()) {
        t.Step();
        const Trainer_State& s = t.S();
        const Pass_Record::Row total = record.Total(s);
        QCOMPARE(total.compares, s.run.compare_count);
        QCOMPARE(total.exchanges, s.run.exchange_count);
        QCOMPARE(record.Passes(s), s.run.pass_count);
        // True just at the step that ends a pass, so the settled rows are examined once per pass.
        // Each ended pass must have settled one row more, and those rows must already hold their
        // final values.
        if (record.Ended(s) > ended) {
            ended = record.Ended(s);
            QCOMPARE(record.Pass(s, ended - 1).in_progress, false);
            const Pass_Record::Range settled = record.Settled(s);
            QCOMPARE(settled.last - settled.first, std::min<std::int64_t>(ended, s.run.n));
            const std::vector<double> now = Values_Of(s.list2);
            for (std::int64_t row = settled.first; row < settled.last; ++row) {
                QCOMPARE(now[static_cast<size_t>(row)], sorted[static_cast<size_t>(row)]);
            }
        }
    }
    QCOMPARE(t.Table(), Expected_Table(expected));
    const Pass_Record::Range settled = record.Settled(t.S());
    // At the end all rows are settled, even those no pass was needed for. A sorted list in
    // Swapflow ends after one pass, and Pickflow makes one pass fewer than it has values.
    QCOMPARE(settled.first, 0);
    QCOMPARE(settled.last, static_cast<std::int64_t>(values.size()));
}

void Test_Pass_Record::worked_numbers_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("counters");

    // data_03.txt, 10 down to 1.
    QTest::newRow("swapflow ascending")
        << &Swapflow_Program() << false
        << QStringLiteral("パス数 10　交換回数 45　ステップ数 626　比較回数 90");
    // Pickflow takes 6 steps per pass, 4 per comparison, 2 more per exchange, and 3 outside the
    // passes: 54 + 180 + 90 + 3 = 327. Without exchanges 237 remain. The comparisons are 9 + 8 +
    // ... + 1 = 45 in either order.
    QTest::newRow("pickflow ascending")
        << &Pickflow_Program() << false
        << QStringLiteral("パス数 9　交換回数 45　ステップ数 327　比較回数 45");
    QTest::newRow("swapflow descending")
        << &Swapflow_Program() << true
        << QStringLiteral("パス数 1　交換回数 0　ステップ数 50　比較回数 9");
    QTest::newRow("pickflow descending")
        << &Pickflow_Program() << true
        << QStringLiteral("パス数 9　交換回数 0　ステップ数 237　比較回数 45");
}

void Test_Pass_Record::worked_numbers() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(QString, counters);
    Learner t(program, Down_From(10), descending);
    while (!t.Ended()) {
        t.Step();
    }
    QCOMPARE(Counters_Line(t.S()), counters);
}

// Swapflow on 3, 1, 2: the pass in progress counts as far as the step.
void Test_Pass_Record::a_pass_in_progress() {
    Learner t(&Swapflow_Program(), {3, 1, 2}, false);
    QCOMPARE(t.Table(), QStringLiteral("パス\t比較\t交換\t配列\n合計\t0\t0\t\n"));
    // Ten steps reach the end of the first turn: 3 and 1 were compared and exchanged, 3 and 2 not
    // yet. The row is marked as in progress and shows the array as it stands.
    t.Step(10);
    QCOMPARE(t.Table(),
             QStringLiteral("パス\t比較\t交換\t配列\n1 途中\t1\t1\t1 3 2\n合計\t1\t1\t\n"));
    // Step 20 is the decision that closes pass 1, so the mark disappears. The largest value has
    // reached the bottom, which settles row 2 counted from 0.
    t.Step(10);
    QCOMPARE(t.Table(), QStringLiteral("パス\t比較\t交換\t配列\n1\t2\t2\t1 2 3\n合計\t2\t2\t\n"));
    const Pass_Record::Range settled = t.Control().Passes().Settled(t.S());
    QCOMPARE(settled.first, 2);
    QCOMPARE(settled.last, 3);
    // The first box of pass 2 adds a row with zero counts at once, while the totals keep those of
    // pass 1.
    t.Step();
    QCOMPARE(t.Table(),
             QStringLiteral("パス\t比較\t交換\t配列\n1\t2\t2\t1 2 3\n2 途中\t0\t0\t1 2 3\n"
                            "合計\t2\t2\t\n"));
    t.Control().Set_Language(Language::English);
    QCOMPARE(t.Table(), QStringLiteral("Pass\tComparisons\tExchanges\tArray\n1\t2\t2\t1 2 3\n"
                                       "2 in progress\t0\t0\t1 2 3\nTotal\t2\t2\t\n"));
}

void Test_Pass_Record::jumps_show_what_stepping_showed_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<bool>("descending");
    QTest::newRow("swapflow") << &Swapflow_Program() << false;
    QTest::newRow("pickflow descending") << &Pickflow_Program() << true;
}

// Every step's view is kept while stepping; jumps back and forth (history
// limits so small that most restore a checkpoint and replay) then show the
// same, and so do the steps taken again after going back.
void Test_Pass_Record::jumps_show_what_stepping_showed() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    const History_Limits tiny = {4000, 30000, 3, 4};
    Learner t(program, {4, -1, 3.5, 2, 4, 0}, descending, tiny);
    // Index 0 holds the view before any step, so an index in this list is also a step number.
    std::vector<QString> shown{t.Shown()};
    while (!t.Ended()) {
        t.Step();
        shown.push_back(t.Shown());
    }
    const int last = static_cast<int>(shown.size()) - 1;
    // The targets alternate between far and near, backward and forward, and include both ends. The
    // remainder keeps 77 inside the run. The last target matters: Back_One below starts from last
    // / 3 and must show the step before it.
    for (const int step : {last / 2, 3, last - 1, 0, 77 % last, last, 1, last / 3}) {
        t.Control().Go_To_Step(step);
        QCOMPARE(t.S().run.step_count, step);
        QCOMPARE(t.Shown(), shown[static_cast<size_t>(step)]);
    }
    t.Control().Back_One();
    QCOMPARE(t.Shown(), shown[static_cast<size_t>(last / 3 - 1)]);
    t.Control().To_Start();
    for (int step = 1; step <= last; ++step) {
        t.Step();
        QCOMPARE(t.Shown(), shown[static_cast<size_t>(step)]);
    }
    // Going to the end from an earlier step must lead to the same final view as the first run did.
    t.Control().Go_To_Step(last / 4);
    t.Control().To_End();
    QCOMPARE(t.Shown(), shown.back());
}

// An instant sort after going back rewrites the list: the passes beyond
// were another run's, and the record shows what a run that took the same
// way without going back shows.
void Test_Pass_Record::a_changed_run_forgets_the_passes_beyond() {
    const std::vector<double> values = {5, 1, 4, 2, 3};
    Learner went_back(&Swapflow_Program(), values, false);
    went_back.Control().To_End();
    // Step 30 is the fourth comparison of pass 1, 5 against 3. The rest of that pass and the later
    // ones are thus already recorded from the first run when Command2 changes the list.
    went_back.Control().Go_To_Step(30);
    went_back.Control().Command2_Click();
    went_back.Control().To_End();

    // The reference takes the same 30 steps and the same instant sort but has recorded nothing
    // beyond them, so leftover passes in the other run would show as a difference.
    Learner straight(&Swapflow_Program(), values, false);
    straight.Step(30);
    straight.Control().Command2_Click();
    straight.Control().To_End();
    QCOMPARE(went_back.Shown(), straight.Shown());
}

// While prediction mode asks about a decision, the sentence asks too and
// the counters are those the trainer shows; the answer shows the rest.
void Test_Pass_Record::an_open_question_keeps_its_outcome() {
    Learner t(&Swapflow_Program(), {3, 1, 2}, false);
    t.Control().Prediction_Click();
    while (t.S().run.step_count < 6) {
        // Escape closes a question that an earlier decision may have left open, so the next step
        // can be taken. No Escape follows the sixth step, which leaves its question open.
        t.Control().Escape_Key();
        t.Step();
    }
    QVERIFY(t.Control().Prediction_Mode().Asking());
    QCOMPARE(t.Control().Explain(), QStringLiteral("a > b ?：3 > 1 は真か偽か？"));
    QCOMPARE(Counters_Line(t.S()),
             QStringLiteral("パス数 1　交換回数 0　ステップ数 6　比較回数 0"));
    // The composed line must agree with the trainer's own label, which also holds the comparison
    // back while the question is open.
    QVERIFY(Counters_Line(t.S()).endsWith(t.S()[Name::Label7].caption));
    QCOMPARE(t.Table(),
             QStringLiteral("パス\t比較\t交換\t配列\n1 途中\t0\t0\t3 1 2\n合計\t0\t0\t\n"));
    // No is the wrong answer, as 3 > 1 is true. The sentence still gives the real outcome, and the
    // comparison is now counted although the step stays 6.
    t.Control().Answer_No();
    QCOMPARE(t.Control().Explain(),
             QStringLiteral("a > b ?：3 > 1 は真 → Yes、D(1) と D(2) を入れ替える"));
    QCOMPARE(Counters_Line(t.S()),
             QStringLiteral("パス数 1　交換回数 0　ステップ数 6　比較回数 1"));
}

// At the level that asks each assigned value, the sentence keeps it too; a
// question about the next box comes before its step, whose sentence stays.
void Test_Pass_Record::an_open_value_question_keeps_its_value() {
    Learner t(&Swapflow_Program(), {3, 1, 2}, false);
    t.Control().Choose_Prediction_Level(Prediction_Level::Value);
    t.Step();
    QCOMPARE(t.Control().Prediction_Mode().Asked_Kind(), Question_Kind::Value);
    QCOMPARE(t.Control().Explain(), QStringLiteral("fg ← 0：この箱が何を代入するか予想しよう"));
    t.Control().Escape_Key();
    QCOMPARE(t.Control().Explain(), QStringLiteral("fg ← 0：fg を 0 にして、パス 1 を始める"));
    t.Control().Choose_Prediction_Level(Prediction_Level::Next_Box);
    // Here the click opens the question about the box to come, so the sentence compared below is
    // still the one of step 1.
    t.Step();
    QCOMPARE(t.Control().Prediction_Mode().Asked_Kind(), Question_Kind::Next_Box);
    QCOMPARE(t.Control().Explain(), QStringLiteral("fg ← 0：fg を 0 にして、パス 1 を始める"));
}

// Reset and another set start again; before any set nothing is said.
void Test_Pass_Record::a_new_run_starts_empty() {
    Learner t(&Pickflow_Program(), {3, 1, 2}, false);
    QCOMPARE(t.Control().Explain(), QStringLiteral("n = 3 個の値を読み込んだ"));
    t.Step(20);
    // Kept before the reset, since the run that is brought back must match it in sentence,
    // counters, passes and settled rows.
    const QString before_reset = t.Shown();
    t.Control().cmdReset_Click();
    QCOMPARE(t.Control().Explain(), QString());
    QCOMPARE(t.Table(), QStringLiteral("パス\t比較\t交換\t配列\n合計\t0\t0\t\n"));
    // Going back brings the run a reset replaced back, with its passes.
    t.Control().Back_One();
    QCOMPARE(t.Shown(), before_reset);
    t.Control().cmdReset_Click();
    t.Control().Combo1_Click(0);
    // Pickflow's first pass begins at step 3, where a takes D(1). That is just enough for a row in
    // progress with nothing counted.
    t.Step(3);
    QCOMPARE(t.Table(),
             QStringLiteral("パス\t比較\t交換\t配列\n1 途中\t0\t0\t3 1 2\n合計\t0\t0\t\n"));
}

void Test_Pass_Record::the_record_as_csv() {
    Learner t(&Swapflow_Program(), {2, 1}, false);
    t.Control().To_End();
    // Same rows as the tabbed table with commas between the columns. The final comma of the total
    // row stands before its empty array column.
    QCOMPARE(Pass_Table_Text(t.S(), t.Control().Passes(), Table_Format::Csv),
             QStringLiteral("パス,比較,交換,配列\n1,1,1,1 2\n2,1,0,1 2\n合計,2,1,\n"));
}

void Test_Pass_Record::pass_jumps_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<int>("from");      // the step shown; -1: the run's end, reached
    QTest::addColumn<bool>("reached");  // the run went to its end before
    QTest::addColumn<bool>("next");     // 次のパスへ, else 前のパスへ
    QTest::addColumn<int>("to");        // -1: disabled, nothing changes

    // 3, 1, 2: Swapflow's passes begin at steps 1 and 21 and it ends at 35;
    // Pickflow's at 3 and 19, ending at 31.
    const Program* swapflow = &Swapflow_Program();
    const Program* pickflow = &Pickflow_Program();
    // From step 0 the next pass is the first one, so the target is step 1. In the last pass there
    // is no further beginning, and the command runs on to the end.
    QTest::newRow("swapflow next from step 0") << swapflow << 0 << false << true << 1;
    QTest::newRow("swapflow next, not reached") << swapflow << 5 << false << true << 21;
    QTest::newRow("swapflow next, reached") << swapflow << 5 << true << true << 21;
    QTest::newRow("swapflow next in the last pass ends the run")
        << swapflow << 25 << false << true << 35;
    QTest::newRow("swapflow next at the end") << swapflow << 35 << false << true << -1;
    // Previous means the beginning of the pass before the current one, not of the current one:
    // from step 30 in pass 2 it is step 1, and within pass 1 there is nothing to go to.
    QTest::newRow("swapflow previous from pass 2") << swapflow << 30 << true << false << 1;
    QTest::newRow("swapflow previous in pass 1") << swapflow << 10 << true << false << -1;
    QTest::newRow("pickflow next before the first pass") << pickflow << 1 << false << true << 3;
    QTest::newRow("pickflow next from pass 1") << pickflow << 3 << false << true << 19;
    QTest::newRow("pickflow previous at the end") << pickflow << 31 << false << false << 3;
}

// The pass entries go to the step at which a pass begins, through the
// history or by running on.
void Test_Pass_Record::pass_jumps() {
    QFETCH(const Program*, program);
    QFETCH(int, from);
    QFETCH(bool, reached);
    QFETCH(bool, next);
    QFETCH(int, to);
    Learner t(program, {3, 1, 2}, false);
    // Going to the end first puts the later passes into the history, so the jump can use them. In
    // the other case the run has not been past this step and must be run on to find the next
    // beginning.
    if (reached) {
        t.Control().To_End();
        t.Control().Go_To_Step(from);
    } else {
        t.Step(from);
    }
    QCOMPARE(t.S().run.step_count, from);
    const Menu_Command command = next ? Menu_Command::Next_Pass : Menu_Command::Previous_Pass;
    // The result tells whether the command was carried out. A disabled one must give false and
    // leave the step unchanged.
    QCOMPARE(Run_Menu_Command(t.Control(), command), to >= 0);
    QCOMPARE(t.S().run.step_count, to >= 0 ? to : from);
}

namespace {

// Every row of the cells, as Pass_Table_Text gives them.
std::vector<QStringList> All_Cells(const Pass_Cells& cells) {
    std::vector<QStringList> rows;
    for (std::int64_t row = 0; row < cells.Rows(); ++row) {
        QStringList texts;
        for (int column = 0; column < Pass_Cells::Columns; ++column) {
            texts.append(cells.Text(row, column));
        }
        rows.push_back(texts);
    }
    return rows;
}

// Empty parts are skipped between lines, where the closing newline would add a row, but kept
// between tabs: the total row needs its empty fourth cell to match the cells.
std::vector<QStringList> Table_Rows(const Learner& t) {
    std::vector<QStringList> rows;
    QStringList lines = t.Table().split(u'\n', Qt::SkipEmptyParts);
    lines.removeFirst();
    for (const QString& line : lines) {
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

}  // namespace

void Test_Pass_Record::the_cells_name_what_a_step_changed_data() {
    const Named_List lists[] = {
        {"3 1 2", {3, 1, 2}},
        {"ties, negatives and fractions", {2, -1, 2, 0.5, -1}},
        {"one value", {7}},
        {"more than the array shows", Down_From(33)},
    };
    Add_Runs(lists);
}

// Followed step by step, the cells are the record's, and each step names
// exactly the cells of the rows kept whose text changed; rows are only
// added, at the end, one at a time.
void Test_Pass_Record::the_cells_name_what_a_step_changed() {
    QFETCH(const Program*, program);
    QFETCH(bool, descending);
    QFETCH(std::vector<double>, values);
    Learner t(program, values, descending);
    Pass_Cells cells(t.Control());
    // The first Follow has nothing earlier to compare with, so it reports a reset.
    QVERIFY(cells.Follow().reset);
    QCOMPARE(All_Cells(cells), Table_Rows(t));
    QCOMPARE(cells.Header(3), QStringLiteral("配列"));
    int told = 0;
    while (!t.Ended()) {
        // Taken before the step, because the cells show the step last followed and the old texts
        // are gone after Follow.
        const std::vector<QStringList> before = All_Cells(cells);
        t.Step();
        const Pass_Cells::Change change = cells.Follow();
        const std::vector<QStringList> after = All_Cells(cells);
        QCOMPARE(after, Table_Rows(t));
        QVERIFY(!change.reset);
        QCOMPARE(change.rows_before, static_cast<std::int64_t>(before.size()));
        // A new pass takes over the place of the total row, and the total moves into the added
        // row. At step 21 of Swapflow on 3, 1, 2 the second row turns from the total with 2 and 2
        // into pass 2 with 0, 0 and the array, so all four of its cells count as changed.
        QVERIFY(after.size() == before.size() || after.size() == before.size() + 1);
        std::vector<Pass_Cells::Cell> changed;
        for (size_t row = 0; row < before.size() && row < after.size(); ++row) {
            for (int column = 0; column < Pass_Cells::Columns; ++column) {
                if (before[row][column] != after[row][column]) {
                    changed.push_back({static_cast<std::int64_t>(row), column});
                }
            }
        }
        // The comparison includes the order, row by row and column by column within a row, with no
        // cell named twice.
        QCOMPARE(change.cells, changed);
        told += static_cast<int>(changed.size());
    }
    // A single value in Pickflow ends without a pass, so no cell changes in that run. Elsewhere at
    // least one change proves that the comparison above was not empty throughout.
    QVERIFY(told > 0 || values.size() == 1);
    // A row or column just past the end gives an empty text, so a caller may ask there.
    QVERIFY(cells.Text(cells.Rows(), 0).isEmpty());
    QVERIFY(cells.Text(0, Pass_Cells::Columns).isEmpty());
}

// A jump, another run or another language changes everything: the cells
// start again from the step shown.
void Test_Pass_Record::the_cells_start_again_after_a_jump() {
    Learner t(&Swapflow_Program(), Down_From(6), false);
    Pass_Cells cells(t.Control());
    cells.Follow();
    // Forty steps without a Follow in between are more than a one-step change can describe, so the
    // cells have to start again.
    t.Step(40);
    QVERIFY(cells.Follow().reset);
    const std::vector<QStringList> at_40 = All_Cells(cells);
    // Makes the change, follows it, and expects a reset with cells equal to the table of the step
    // now shown.
    const auto again = [&](const auto& change_run) {
        change_run();
        const Pass_Cells::Change change = cells.Follow();
        QVERIFY(change.reset);
        QCOMPARE(All_Cells(cells), Table_Rows(t));
    };
    again([&] { t.Control().Back_One(); });
    again([&] { t.Control().Go_To_Step(90); });
    // Coming back to step 40 must give the same cells as when it was first reached, whatever was
    // shown in between.
    again([&] { t.Control().Go_To_Step(40); });
    QCOMPARE(All_Cells(cells), at_40);
    again([&] { t.Control().Set_Language(Language::English); });
    QCOMPARE(cells.Text(cells.Rows() - 1, 0), QStringLiteral("Total"));
    QCOMPARE(cells.Header(1), QStringLiteral("Comparisons"));
    again([&] { t.Control().Command2_Click(); });
    // Nothing changed since: nothing to tell.
    const Pass_Cells::Change none = cells.Follow();
    QVERIFY(!none.reset);
    QVERIFY(none.cells.empty());
}

// Runs without a GUI application, which is enough because no widget is made here.
QTEST_GUILESS_MAIN(Test_Pass_Record)
#include "test_pass_record.moc"
