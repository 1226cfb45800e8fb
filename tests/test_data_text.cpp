/*
 * Tests how raw bytes become numbers, file names and data sets, whatever encoding and line ends
 * they come in. Qt Test runs the private slots one by one; a slot ending in _data only fills a
 * table, and the slot of the same name then runs once per row, fetching the columns by name.
 * Expected values are therefore kept in the tables, and the short slots below them only call the
 * reader and compare. Random and out-of-range input is checked apart, in a loop that asks only for
 * finite values.
 */
#include "data_text.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// Bytes of a literal, embedded NULs included.
template <size_t N>
QByteArray Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so N - 1 leaves it out: "12abc" has N = 6 and gives 5
    // bytes. Passing the length keeps QByteArray from stopping at an earlier NUL.
    return QByteArray(text, N - 1);
}

// QCOMPARE wants the same type on both sides, and the table column holds a QList.
QList<double> As_List(const std::vector<double>& values) {
    return QList<double>(values.begin(), values.end());
}

}  // namespace

// Q_OBJECT in a source file needs the moc output included at the end of that same file, after the
// class.
class Test_Data_Text : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shift_jis_decoder_is_there();
    void read_values_data();
    void read_values();
    void read_values_of_hostile_bytes();
    void decode_file_name_data();
    void decode_file_name();
    void read_data_set_limits_data();
    void read_data_set_limits();
};

// Shift-JIS comes through ICU; a Qt built without it must fail here rather
// than read every Shift-JIS file as Latin-1.
void Test_Data_Text::shift_jis_decoder_is_there() {
    QVERIFY(QStringDecoder("windows-31j").isValid());
    // "５７個" and "－３．５" in Shift-JIS: not UTF-8, so decoded as code page 932.
    QCOMPARE(
        Decode_Data_Text(Bytes("\x82\x54\x82\x56\x8C\xC2\r\n\x81\x7C\x82\x52\x81\x44\x82\x54")),
        QStringLiteral("５７個\r\n－３．５"));
}

void Test_Data_Text::read_values_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<double>>("values");

    QTest::newRow("CR LF") << Bytes(" 57\r\n 3\r\n") << QList<double>{57, 3};
    QTest::newRow("CR only") << Bytes("1\r2\r3") << QList<double>{1, 2, 3};
    QTest::newRow("LF only") << Bytes("1\n2\n") << QList<double>{1, 2};
    QTest::newRow("mixed ends") << Bytes("1\r\n2\n3\r4") << QList<double>{1, 2, 3, 4};
    // CR LF counts as one end and a lone CR or LF as one too, so only empty lines lie between 1
    // and 2, and they give no value.
    QTest::newRow("empty lines skipped") << Bytes("1\r\n\r\n\n\r\r\n2") << QList<double>{1, 2};
    QTest::newRow("last line unended") << Bytes(" 5\r\n 6") << QList<double>{5, 6};
    QTest::newRow("zero bytes") << QByteArray() << QList<double>{};
    QTest::newRow("empty lines only") << Bytes("\r\n\r\n\n\r") << QList<double>{};
    // A line of blanks is not an empty line: it counts as a value, 0. Skipping it would shift the
    // values after it.
    QTest::newRow("blanks only is 0") << Bytes("   \r\n\t\r\n") << QList<double>{0, 0};
    QTest::newRow("text only is 0") << Bytes("abc\r\n") << QList<double>{0};
    QTest::newRow("12abc") << Bytes("12abc") << QList<double>{12};
    QTest::newRow("two blanks and 7") << Bytes("  7") << QList<double>{7};
    QTest::newRow("fraction kept") << Bytes("3.7") << QList<double>{3.7};
    // Blanks may stand between the sign and the digits.
    QTest::newRow("negative") << Bytes("-4.25\r\n- 2") << QList<double>{-4.25, -2};
    // The literal is split because "\0" followed by a digit would be read as one octal escape. The
    // three lines are 1 NUL 2, NUL 3 and a lone NUL without a line end, giving 1, 0 and 0.
    QTest::newRow("NUL ends the number") << Bytes(
                                                "1"
                                                "\0"
                                                "2\r\n"
                                                "\0"
                                                "3\r\n"
                                                "\0")
                                         << QList<double>{1, 0, 0};
    // Split after the mark, since a hex escape takes in every hex digit that follows it, here the
    // 1 and 2.
    QTest::newRow("UTF-8 BOM") << Bytes(
                                      "\xEF\xBB\xBF"
                                      "12\r\n 3")
                               << QList<double>{12, 3};
    QTest::newRow("UTF-8 BOM only") << Bytes("\xEF\xBB\xBF") << QList<double>{};
    QTest::newRow("UTF-8 full-width digits") << Bytes("５７\r\n") << QList<double>{57};
    QTest::newRow("UTF-8 full-width minus and point") << Bytes("－３．５") << QList<double>{-3.5};
    QTest::newRow("UTF-8 minus sign") << Bytes("−４") << QList<double>{-4};
    QTest::newRow("UTF-8 full-width space and plus") << Bytes("　＋　８") << QList<double>{8};
    QTest::newRow("UTF-8 full-width exponent") << Bytes("１．５Ｅ３") << QList<double>{1500};
    // The long vowel mark counts as a minus and the ideographic full stop as a decimal point.
    QTest::newRow("UTF-8 kana-mode minus and point") << Bytes("ー２。５") << QList<double>{-2.5};
    QTest::newRow("UTF-8 digits then kanji") << Bytes("１２個") << QList<double>{12};
    QTest::newRow("Shift-JIS full-width digits")
        << Bytes("\x82\x54\x82\x56\r\n") << QList<double>{57};
    QTest::newRow("Shift-JIS full-width minus and point")
        << Bytes("\x81\x7C\x82\x52\x81\x44\x82\x54") << QList<double>{-3.5};
    QTest::newRow("Shift-JIS full-width space and plus")
        << Bytes("\x81\x40\x81\x7B\x82\x58") << QList<double>{9};
    QTest::newRow("Shift-JIS digits then kanji")
        << Bytes("\x82\x54\x8C\xC2\r\n 6") << QList<double>{5, 6};
    // 0xFF is no Shift-JIS byte: the whole file is Latin-1, so the full-width
    // digit of its first line is no digit.
    QTest::newRow("neither UTF-8 nor Shift-JIS")
        << Bytes("\x82\x54\r\n 7\xFF") << QList<double>{0, 7};
    // The incomplete character still makes a line that is not empty, so it gives 0 instead of
    // vanishing.
    QTest::newRow("cut UTF-8 character") << Bytes("4\r\n\xE3\x81") << QList<double>{4, 0};
    QTest::newRow("UTF-16LE with BOM") << Bytes(
                                              "\xFF\xFE"
                                              "1\0\r\0\n\0\x15\xFF")
                                       << QList<double>{1, 5};
    // Here each NUL follows its character, so the low byte comes first; in the UTF-16BE row below,
    // it precedes it.
    QTest::newRow("UTF-16LE without BOM") << Bytes(
                                                 "1\0\r\0\n\0"
                                                 "2\0"
                                                 "5\0")
                                          << QList<double>{1, 25};
    QTest::newRow("UTF-16BE without BOM") << Bytes(
                                                 "\0"
                                                 "3\0\n\0"
                                                 "4")
                                          << QList<double>{3, 4};
    QTest::newRow("UTF-16LE without BOM, full-width digit")
        << Bytes("1\0\r\0\n\0\x11\xFF") << QList<double>{1, 1};
    // Full-width digits have no NUL byte; only the line ends show the order.
    QTest::newRow("UTF-16LE without BOM, full-width digits only")
        << Bytes("\x11\xFF\x12\xFF\r\0\n\0\x13\xFF\r\0\n\0\x14\xFF\x15\xFF\r\0\n\0")
        << QList<double>{12, 3, 45};
    QTest::newRow("UTF-16BE without BOM, full-width digits only")
        << Bytes("\xFF\x11\xFF\x12\0\r\0\n\xFF\x13") << QList<double>{12, 3};
    // NULs alone must not pass for UTF-16: the four of them are one line of text without a number,
    // hence a single 0.
    QTest::newRow("NULs only stay UTF-8") << Bytes("\0\0\0\0\r\n") << QList<double>{0};
    // "５" and a NUL on one side only, but valid UTF-8.
    QTest::newRow("UTF-8 with a NUL stays UTF-8") << Bytes("５\0\r\n") << QList<double>{5};
    QTest::newRow("UTF-16BE with BOM") << Bytes(
                                              "\xFE\xFF"
                                              "\0"
                                              "8\0\n\0"
                                              "9")
                                       << QList<double>{8, 9};
}

void Test_Data_Text::read_values() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<double>, values);
    QCOMPARE(As_List(Read_Values(bytes)), values);
}

// Random bytes drawn mostly from those that matter to the reader (line ends,
// byte-order marks, Shift-JIS lead bytes, signs, exponents, NUL) never crash
// it and never give a value that is not finite.
void Test_Data_Text::read_values_of_hostile_bytes() {
    static const QByteArray alphabet = Bytes(
        "0123456789+-.eE&HhOo \t\r\n"
        "\0"
        "\x81\x82\x7C\x44\xEF\xBB\xBF\xFF\xFE\xE3\xC0");
    // The fixed seed gives the same engine output on each run, so a failure can be repeated.
    std::mt19937 engine(12345);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<int> any_byte(0, 255);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes;
        // The length is drawn once per round, and 0 is possible, so empty input is tried too.
        for (int k = length(engine); k > 0; --k) {
            // Rounds 0, 4, 8 and so on use any byte value; the others draw from the alphabet,
            // where meaningful sequences come up far more often.
            bytes += round % 4 == 0 ? char(any_byte(engine)) : alphabet[pick(engine)];
        }
        for (const double v : Read_Values(bytes)) {
            QVERIFY2(std::isfinite(v), bytes.toHex().constData());
        }
    }
    // 1E999 and a 1 with 400 zeros exceed the largest double, about 1.8E308; the hexadecimal line
    // is wider than 64 bits.
    const QByteArray beyond_double =
        "1E999\n-1E999\n&HFFFFFFFFFFFFFFFFFFFFFFFF\n1" + QByteArray(400, '0');
    const std::vector<double> values = Read_Values(beyond_double);
    // The count shows that out-of-range lines still give a value each; without it the loop would
    // also pass on an empty result.
    QCOMPARE(values.size(), size_t(4));
    for (const double v : values) {
        QVERIFY(std::isfinite(v));
    }
}

void Test_Data_Text::decode_file_name_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // A bare literal streamed into a row becomes a QString, so the bytes column needs QByteArray
    // or Bytes around it.
    QTest::newRow("UTF-8") << QByteArray("データ.txt") << "データ.txt";
    QTest::newRow("Shift-JIS") << Bytes("\x83\x66\x81\x5B\x83\x5E.txt") << "データ.txt";
    // Unlike file contents, a name does not fall back to Latin-1 as a whole: only the undecodable
    // byte is written out as \xFF.
    QTest::newRow("neither: the byte escaped") << Bytes("a\xFF.txt") << "a\\xFF.txt";
    QTest::newRow("valid UTF-8 kept around the escape") << Bytes("デ\xFF.txt") << "デ\\xFF.txt";
    // Each byte of the incomplete character is escaped on its own.
    QTest::newRow("cut UTF-8 character") << Bytes("\xFF\xE3\x83") << "\\xFF\\xE3\\x83";
    QTest::newRow("byte-order mark is a character")
        << Bytes("\xEF\xBB\xBF") << QString(QChar(0xFEFF));
}

void Test_Data_Text::decode_file_name() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(Decode_File_Name(bytes), shown);
}

void Test_Data_Text::read_data_set_limits_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("values");  // read; -1 when refused
    QTest::addColumn<QString>("refusal");

    const QString too_many =
        QStringLiteral("「many.txt」は値が多すぎるため読み込めません（1,000,000 個まで）。");
    QByteArray most;
    // The 1,000 extra empty lines would push the count to 1,001,000 if they were taken for values.
    // The array is about 3 MB, far below the byte limit, so only the value limit is at stake.
    for (int k = 0; k < Largest_Data_Set_Values; ++k) {
        most += k % 1000 == 0 ? "7\r\n\r\n" : "7\r\n";  // empty lines are no values
    }
    QTest::newRow("1,000,000 values") << most << qsizetype(1'000'000) << QString();
    // The unended last line is the one value too many.
    QTest::newRow("1,000,001 values") << most + " 7" << qsizetype(-1) << too_many;
    // Exactly at the byte limit, so the size is accepted and the 33,554,432 values are what gets
    // it refused.
    QTest::newRow("64 MiB of 1 lines")
        << QByteArray("1\n").repeated(Largest_Data_Set_Bytes / 2) << qsizetype(-1) << too_many;
    // Line feeds alone hold no values, so only the size can cause this refusal.
    QTest::newRow("a byte over 64 MiB")
        << QByteArray(Largest_Data_Set_Bytes + 1, '\n') << qsizetype(-1)
        << QStringLiteral("「many.txt」は大きすぎるため読み込めません（64 MiB まで）。");
}

void Test_Data_Text::read_data_set_limits() {
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, values);
    QFETCH(QString, refusal);
    // QBuffer reads from the array it is given without copying it, so bytes must outlive file.
    QBuffer file(&bytes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Load_Result loaded = Read_Data_Set(file, QStringLiteral("many.txt"));
    // A refused file must leave no partial values behind, and its message must name the file as
    // passed in.
    if (values < 0) {
        QVERIFY(loaded.values.empty());
        QCOMPARE(Translate(Language::Japanese, loaded.error), refusal);
    } else {
        QVERIFY(loaded.Ok());
        // The cast gives both sides of QCOMPARE the same type.
        QCOMPARE(qsizetype(loaded.values.size()), values);
    }
}

QTEST_GUILESS_MAIN(Test_Data_Text)
#include "test_data_text.moc"
