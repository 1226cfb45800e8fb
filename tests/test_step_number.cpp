/*
 * Checks how text typed into the go-to dialog becomes a step number or a refusal, and how the
 * range is put into words for the prompt. The _data functions supply the rows, and the test
 * function of the same stem runs once per row. Rows carry plain numbers with -1 for an absent
 * value, from which the tests rebuild a range whose end is optional. Refusals are compared as
 * Japanese text and prompts in both languages, so a change of wording must be made here too.
 */
#include "step_number.h"

#include <QTest>

#include <limits>

// The step numbers the go-to dialog accepts: a whole number of the range,
// exactly as typed, and for anything else the reason it is refused.
class Test_Step_Number : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void range_text_data();
    void range_text();
};

void Test_Step_Number::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");  // -1: the end is not yet known
    QTest::addColumn<qint64>("step");  // -1: refused
    // Empty for a row whose step is accepted.
    QTest::addColumn<QString>("refusal");

    const QString not_whole =
        QStringLiteral("整数ではありません。数字 0〜9 だけで入力してください。");
    const QString ends_500 = QStringLiteral("この実行はステップ 500 で終わります。");
    const QString none_before_0 = QStringLiteral("ステップ 0 より前はありません。");
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // Typed into the range 0 to 500 of a finished run.
    QTest::newRow("a step") << "42" << 0LL << 500LL << 42LL << QString();
    QTest::newRow("the first") << "0" << 0LL << 500LL << 0LL << QString();
    QTest::newRow("the last") << "500" << 0LL << 500LL << 500LL << QString();
    // Longer than the 19 digits of the largest qint64, yet worth only 42: the value decides, not
    // the length of the text.
    QTest::newRow("leading zeros, any number of them")
        << "0000000000000000000000000000042" << 0LL << 500LL << 42LL << QString();
    QTest::newRow("blanks around") << "  7\t" << 0LL << 500LL << 7LL << QString();
    QTest::newRow("full-width digits") << "４０" << 0LL << 500LL << 40LL << QString();
    QTest::newRow("one beyond the end") << "501" << 0LL << 500LL << -1LL << ends_500;
    QTest::newRow("11 digits") << "99999999999" << 0LL << 500LL << -1LL << ends_500;
    // One more than the largest signed 32-bit number. Cut to 32 bits it would turn negative and
    // draw the "nothing before step 0" sentence instead of the one about the end.
    QTest::newRow("2147483648") << "2147483648" << 0LL << 500LL << -1LL << ends_500;
    // Too big for qint64 but still made of digits, so the answer names the end of the run and not
    // the wrong kind of input.
    QTest::newRow("beyond 64 bits")
        << "99999999999999999999999" << 0LL << 500LL << -1LL << ends_500;
    QTest::newRow("negative") << "-5" << 0LL << 500LL << -1LL << none_before_0;
    QTest::newRow("full-width minus") << "－５" << 0LL << 500LL << -1LL << none_before_0;
    QTest::newRow("exponent") << "1e3" << 0LL << 500LL << -1LL << not_whole;
    QTest::newRow("fraction") << "4.0" << 0LL << 500LL << -1LL << not_whole;
    QTest::newRow("plus sign") << "+5" << 0LL << 500LL << -1LL << not_whole;
    // Without a digit after it the minus makes no negative number, so the refusal differs from
    // that of "-5".
    QTest::newRow("a minus alone") << "-" << 0LL << 500LL << -1LL << not_whole;
    QTest::newRow("a blank between digits") << "1 2" << 0LL << 500LL << -1LL << not_whole;
    QTest::newRow("words") << "ten" << 0LL << 500LL << -1LL << not_whole;
    QTest::newRow("nothing") << "  " << 0LL << 500LL << -1LL
                             << QStringLiteral("ステップの番号を入力してください。");
    // History that starts later, after an instant sort.
    QTest::newRow("before the first")
        << "9" << 10LL << 500LL << -1LL << QStringLiteral("ステップ 10 より前はありません。");
    // Before the end is known, any step from the first on.
    QTest::newRow("end unknown, far") << "99999999999" << 0LL << -1LL << 99999999999LL << QString();
    QTest::newRow("end unknown, the largest count")
        << "9223372036854775807" << 0LL << -1LL << largest << QString();
    // One above the largest qint64. With no end to refuse it, the number is accepted and held at
    // the largest value.
    QTest::newRow("end unknown, beyond 64 bits")
        << "9223372036854775808" << 0LL << -1LL << largest << QString();
    QTest::newRow("end unknown, negative") << "-5" << 0LL << -1LL << -1LL << none_before_0;
}

void Test_Step_Number::read() {
    QFETCH(QString, text);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, step);
    QFETCH(QString, refusal);
    // The end stays empty for a row with last = -1; passing -1 on would make it a real end lying
    // before the first step.
    Step_Range range{first, std::nullopt};
    if (last >= 0) {
        range.last = last;
    }
    const Step_Choice choice = Read_Step_Number(text, range);
    // No row accepts a negative step, so -1 can stand for "no step" without being mistaken for a
    // result.
    QCOMPARE(choice.step.value_or(-1), step);
    QCOMPARE(Translate(Language::Japanese, choice.refusal), refusal);
    // A choice holds either a step or a reason, not both and not neither: 42 comes with an empty
    // refusal, 501 with no step and a sentence.
    QCOMPARE(choice.refusal.Empty(), step >= 0);
}

void Test_Step_Number::range_text_data() {
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::newRow("end known") << 106LL << QStringLiteral("ステップ（3〜106、106 で終了）：")
                               << QStringLiteral("Step (3 to 106; the run ends at 106):");
    QTest::newRow("end not yet known")
        << -1LL << QStringLiteral("ステップ（3 以上、終わりより先は最後のステップ）：")
        << QStringLiteral("Step (3 or later; beyond the end, the run's last step):");
}

void Test_Step_Number::range_text() {
    QFETCH(qint64, last);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    // The first step is fixed at 3, which is why the expected texts start from 3.
    Step_Range range{3, std::nullopt};
    if (last >= 0) {
        range.last = last;
    }
    QCOMPARE(Translate(Language::Japanese, Range_Phrase(range)), japanese);
    QCOMPARE(Translate(Language::English, Range_Phrase(range)), english);
}

QTEST_GUILESS_MAIN(Test_Step_Number)
#include "test_step_number.moc"
