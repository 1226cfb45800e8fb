/*
 * Pins down how numbers become texts and texts become numbers. Number_Text, Value_Text and
 * Pad_Value write, while Scan_Number, Row_Value and Row_Value_Text read. The two kinds of reading
 * differ: Scan_Number takes the number a text starts with and gives 0 when there is none, while
 * Row_Value accepts a whole row or gives no value. Qt Test runs a slot that has a _data twin once
 * for each row the twin adds. Near the end the two directions are joined in a round trip, and then
 * a few conversions are repeated under a German locale.
 */
#include "value_text.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

class Test_Value_Text : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void number_text_data();
    void number_text();
    void value_text_drops_only_the_blank();
    void pad_value_data();
    void pad_value();
    void row_value_data();
    void row_value();
    void scan_number_data();
    void scan_number();
    void scan_number_reads_long_lines_exactly_data();
    void scan_number_reads_long_lines_exactly();
    void scan_number_is_always_finite_data();
    void scan_number_is_always_finite();
    void rows_read_back_what_was_written_data();
    void rows_read_back_what_was_written();
    // Qt Test runs the slots in the order they are declared, so the one that changes the locale of
    // the whole process comes after the others.
    void point_is_a_dot_in_every_locale();
};

void Test_Value_Text::number_text_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    // A number that is not negative starts with a blank where a negative one has its minus: 7
    // gives " 7", -7 gives "-7".
    QTest::newRow("7") << 7.0 << " 7";
    QTest::newRow("-7") << -7.0 << "-7";
    QTest::newRow("0") << 0.0 << " 0";
    // Minus zero compares equal to zero but carries a sign bit, which must not show up as "-0".
    QTest::newRow("-0") << -0.0 << " 0";
    // The zero before the point is left out, so 0.5 is " .5" and not " 0.5".
    QTest::newRow("0.5") << 0.5 << " .5";
    QTest::newRow("1.25") << 1.25 << " 1.25";
    // Texts carry at most 15 significant digits: 1/3 ends after fifteen threes, and the last digit
    // of 2/3 is rounded up to 7.
    QTest::newRow("1/3") << 1.0 / 3 << " .333333333333333";
    QTest::newRow("2/3") << 2.0 / 3 << " .666666666666667";
    QTest::newRow("15 digits") << 123456789012345.0 << " 123456789012345";
    // 1E+15 is the first whole number with 16 digits, one more than the plain form holds, so the
    // exponent form starts here. The row above, with 15 digits, is still written out.
    QTest::newRow("1e15") << 1e15 << " 1E+15";
    QTest::newRow("16 digits") << 1234567890123456.0 << " 1.23456789012346E+15";
    QTest::newRow("0.0001") << 0.0001 << " .0001";
    // The exponent form also starts below 0.0001, and its exponent has at least two digits: 1E-05,
    // but 1E+100.
    QTest::newRow("0.00001") << 0.00001 << " 1E-05";
    QTest::newRow("1.5e-10") << 1.5e-10 << " 1.5E-10";
    QTest::newRow("1e100") << 1e100 << " 1E+100";
    QTest::newRow("-2.5e-7") << -2.5e-7 << "-2.5E-07";
    // Rounding to 15 digits comes before the choice of form. The value is below 1E+15, but its
    // rounded digits are 1 and fifteen zeros, so it takes the exponent form.
    QTest::newRow("rounds up to next power") << 999999999999999.9 << " 1E+15";
    QTest::newRow("int max") << 2147483647.0 << " 2147483647";
    QTest::newRow("int min") << -2147483648.0 << "-2147483648";
    QTest::newRow("100") << 100.0 << " 100";
    QTest::newRow("10.05") << 10.05 << " 10.05";
}

void Test_Value_Text::number_text() {
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(Number_Text(x), text);
}

// Value_Text is Number_Text without the leading blank. A negative number has no blank to lose, so
// its minus stays in front.
void Test_Value_Text::value_text_drops_only_the_blank() {
    QCOMPARE(Value_Text(7), QStringLiteral("7"));
    QCOMPARE(Value_Text(0), QStringLiteral("0"));
    QCOMPARE(Value_Text(0.5), QStringLiteral(".5"));
    QCOMPARE(Value_Text(0.00001), QStringLiteral("1E-05"));
    QCOMPARE(Value_Text(1234567), QStringLiteral("1234567"));
    QCOMPARE(Value_Text(-7), QStringLiteral("-7"));
    QCOMPARE(Value_Text(-0.5), QStringLiteral("-.5"));
}

// The width is a minimum: shorter texts are filled with blanks on the left, and longer ones are
// never cut, since a cut row would read back as another number.
void Test_Value_Text::pad_value_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("row");
    QTest::newRow("5") << 5.0 << "     5";
    QTest::newRow("exactly six") << 123456.0 << "123456";
    QTest::newRow("seven digits stay whole") << 1234567.0 << "1234567";
    QTest::newRow("0.5") << 0.5 << "    .5";
    QTest::newRow("long fraction stays whole") << 1.23456789 << "1.23456789";
    // "1E+20" has five characters, so one blank fills it up to six.
    QTest::newRow("1e20") << 1e20 << " 1E+20";
    QTest::newRow("1.5e-10 stays whole") << 1.5e-10 << "1.5E-10";
    QTest::newRow("negative keeps its sign") << -7.0 << "    -7";
    QTest::newRow("0") << 0.0 << "     0";
}

void Test_Value_Text::pad_value() {
    QFETCH(double, x);
    QFETCH(QString, row);
    QCOMPARE(Pad_Value(x, 6), row);
}

// Row_Value takes blanks around a number but nothing else beside it. Row_Value_Text gives the
// value in its standard form, so "  +4  " becomes "4" and "5." becomes "5".
void Test_Value_Text::row_value_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.5 keeps its fraction") << "   2.5" << true << 2.5 << "2.5";
    QTest::newRow("3.5") << "   3.5" << true << 3.5 << "3.5";
    QTest::newRow(".5") << "    .5" << true << 0.5 << ".5";
    QTest::newRow("0") << "     0" << true << 0.0 << "0";
    QTest::newRow("negative") << "    -7" << true << -7.0 << "-7";
    QTest::newRow("exponent") << " 1E+20" << true << 1e20 << "1E+20";
    QTest::newRow("lower-case exponent") << "1.5e-10" << true << 1.5e-10 << "1.5E-10";
    QTest::newRow("plus sign") << "  +4  " << true << 4.0 << "4";
    QTest::newRow("trailing point") << "    5." << true << 5.0 << "5";
    QTest::newRow("empty") << "" << false << 0.0 << "";
    QTest::newRow("blanks") << "      " << false << 0.0 << "";
    QTest::newRow("text") << "   abc" << false << 0.0 << "";
    // Scan_Number would read 12 here; Row_Value refuses the row because of what follows the
    // digits.
    QTest::newRow("trailing text") << "  12ab" << false << 0.0 << "";
    QTest::newRow("point alone") << "     ." << false << 0.0 << "";
    QTest::newRow("exponent without digits") << "   1E+" << false << 0.0 << "";
    // A well-formed number that is too large is not refused: it is read as the largest double,
    // whose text is rounded to 15 digits.
    QTest::newRow("beyond a double")
        << "1E+999" << true << std::numeric_limits<double>::max() << "1.79769313486232E+308";
    QTest::newRow("comma") << "   1,5" << false << 0.0 << "";
}

void Test_Value_Text::row_value() {
    QFETCH(QString, row);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(QString, text);
    const auto read = Row_Value(row);
    const auto shown = Row_Value_Text(row);
    QCOMPARE(read.has_value(), ok);
    QCOMPARE(shown.has_value(), ok);
    // Rows without a value have only fillers in the value and text columns, and an empty optional
    // must not be dereferenced.
    if (ok) {
        QCOMPARE(*read, value);
        QCOMPARE(*shown, text);
    }
}

void Test_Value_Text::scan_number_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("leading blanks") << "  42" << 42.0;
    // Blanks are skipped even between digits, so "1 000" is 1000. In "24 and 57" it is the letter
    // a, not the blank, that ends the number.
    QTest::newRow("inner blank") << "1 000" << 1000.0;
    QTest::newRow("text after") << "24 and 57" << 24.0;
    QTest::newRow("unit") << "3.5kg" << 3.5;
    QTest::newRow("no integer digits") << "-.5" << -0.5;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("comma ends") << "1,5" << 1.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "     " << 0.0;
    QTest::newRow("tabs and line feeds vanish") << "\t1\n2" << 12.0;
    QTest::newRow("digits then letters") << "12abc" << 12.0;
    QTest::newRow("plus sign") << "+8" << 8.0;
    // An E counts as an exponent only when digits follow it, with or without a sign between;
    // otherwise the number ends before the E.
    QTest::newRow("exponent letter without digits") << "5E" << 5.0;
    QTest::newRow("exponent sign without digits") << "5e+x" << 5.0;
    QTest::newRow("lower-case exponent") << "2e2" << 200.0;
    QTest::newRow("negative zero is zero") << "-0" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    // The length 3 carries the NUL and the 8 into the string. Without it fromUtf8 would stop at
    // the NUL, and the row would test a plain "7".
    QTest::newRow("NUL ends the number") << QString::fromUtf8(
                                                "7\0"
                                                "8",
                                                3)
                                         << 7.0;
    QTest::newRow("hex") << "&HFF" << 255.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    // All sixteen bits are set, yet the value is 65535 and not the -1 of a signed 16-bit integer.
    QTest::newRow("hex is never negative") << "&HFFFF" << 65535.0;
    QTest::newRow("hex stops at a non-digit") << "&H1G" << 1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&o78" << 7.0;
    QTest::newRow("ampersand without digits") << "&H" << 0.0;
    QTest::newRow("other ampersand") << "&X5" << 0.0;
    QTest::newRow("exponent with leading zeros") << "1E0000000005" << 1e5;
    QTest::newRow("underflow") << "1E-999" << 0.0;
    QTest::newRow("tiny") << "0.0000001E-330" << 0.0;
    QTest::newRow("fifty digits") << "12345678901234567890123456789012345678901234567890"
                                  << 12345678901234567890123456789012345678901234567890.0;
    QTest::newRow("one and fifty zeros") << QStringLiteral("1") + QString(50, u'0') << 1e50;
    // The digits and the exponent count together: 1 with 60 zeros is 1E+60, and E-55 brings it
    // down to 1E+5.
    QTest::newRow("many digits then an exponent")
        << QStringLiteral("1") + QString(60, u'0') + QStringLiteral("E-55") << 1e5;
    QTest::newRow("many fraction digits")
        << QStringLiteral("0.") + QString(45, u'3') << 0.333333333333333333;
    QTest::newRow("a one after many zeros")
        << QStringLiteral("0.") + QString(500, u'0') + u'1' << 0.0;
}

void Test_Value_Text::scan_number() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const double read = Scan_Number(text);
    QCOMPARE(read, value);
    // QCOMPARE takes -0.0 and 0.0 as equal, so the sign bit needs a check of its own: it may be
    // set only when the value is not zero.
    QVERIFY(!std::signbit(read) || read != 0.0);
}

// Digits far beyond a double's precision, and exponents that only the
// digits' count brings back into range, still read as the exact text would
// round.
void Test_Value_Text::scan_number_reads_long_lines_exactly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QString million_zeros(1'000'001, u'0');
    // million_zeros holds 1,000,001 zeros, so the digits make 10^1000001 and the exponent leaves
    // 10^1. Limiting the exponent before the digits are counted would give a wrong result.
    QTest::newRow("a million integer zeros against the exponent")
        << u'1' + million_zeros + QStringLiteral("e-1000000") << 10.0;
    // The 1 stands at fraction place 1,000,002, so the value is 10^(1000010 - 1000002), which is
    // 1e8.
    QTest::newRow("a million leading fraction zeros")
        << QStringLiteral("0.") + million_zeros + QStringLiteral("1e1000010") << 1e8;
    QTest::newRow("two million zeros")
        << u'1' + QString(2'000'000, u'0') + QStringLiteral("e-2000000") << 1.0;
    // Doubles are 2 apart from 2^53 = 9007199254740992 on. This text lies midway between ...992
    // and ...994, and the tie goes to the one with the even last bit.
    QTest::newRow("halfway goes to even") << "9007199254740993" << 9007199254740992.0;
    // The 1 after fifty zeros breaks the tie upwards. Dropping digits beyond some count without
    // noting that one was not zero would give ...992.
    QTest::newRow("just above halfway, 50 digits later")
        << QStringLiteral("9007199254740993.") + QString(50, u'0') + u'1' << 9007199254740994.0;
    QTest::newRow("just above halfway, 5,000 digits later")
        << QStringLiteral("9007199254740993") + QString(5000, u'0') + QStringLiteral("1e-5001")
        << 9007199254740994.0;
    // However many nines follow, the value stays below the midpoint ...993 and so rounds down.
    QTest::newRow("just below halfway, many nines")
        << QStringLiteral("9007199254740992.") + QString(900, u'9') << 9007199254740992.0;
    QTest::newRow("smallest subnormal") << "4.9406564584124654E-324" << 4.9406564584124654E-324;
    // Half the smallest subnormal is about 2.47E-324; 2.4E-324 is below that and rounds to zero.
    QTest::newRow("below half the smallest subnormal") << "2.4E-324" << 0.0;
}

void Test_Value_Text::scan_number_reads_long_lines_exactly() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // Exactly equal: QCOMPARE on doubles would forgive a last-digit error.
    const double read = Scan_Number(text);
    QVERIFY2(read == value, qPrintable(QString::number(read, 'g', 17)));
}

void Test_Value_Text::scan_number_is_always_finite_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    constexpr double largest = std::numeric_limits<double>::max();
    QTest::newRow("huge exponent") << "1E999" << largest;
    QTest::newRow("huge negative") << "-2E400" << -largest;
    QTest::newRow("exponent past any integer") << "1E99999999999999999999" << largest;
    QTest::newRow("400 digits") << QString(400, u'9') << largest;
    // 300 hex digits reach about 10^361, past the largest double of about 1.8E+308, so hex numbers
    // are held to the same limit.
    QTest::newRow("long hex") << QStringLiteral("&H") + QString(300, u'F') << largest;
    QTest::newRow("fraction digits then huge exponent") << "0.001E400" << largest;
    // A large exponent alone must not decide: with zero digits the value is still 0.
    QTest::newRow("zero with huge exponent") << "0E999" << 0.0;
}

void Test_Value_Text::scan_number_is_always_finite() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Scan_Number(text), value);
    // The texts "inf" and "nan" both contain an n, which a finite number's text does not.
    QVERIFY(!Number_Text(Scan_Number(text)).contains(u'n'));
}

void Test_Value_Text::rows_read_back_what_was_written_data() {
    QTest::addColumn<double>("x");
    QTest::newRow("2.5") << 2.5;
    QTest::newRow("-7") << -7.0;
    QTest::newRow("1234567") << 1234567.0;
    QTest::newRow("1.23456789") << 1.23456789;
    QTest::newRow("1.5e-10") << 1.5e-10;
    QTest::newRow("4.6e16") << 4.6e16;
    QTest::newRow("largest") << std::numeric_limits<double>::max();
}

void Test_Value_Text::rows_read_back_what_was_written() {
    QFETCH(double, x);
    const auto read = Row_Value(Pad_Value(x, 6));
    QVERIFY(read.has_value());
    // Writing keeps 15 digits, so the row is compared with what its text says and not with x
    // itself. For the largest double the text lies slightly above it, and reading limits it again.
    QCOMPARE(*read, Scan_Number(Number_Text(x)));
    QCOMPARE(*Row_Value_Text(Pad_Value(x, 6)), Value_Text(x));
}

void Test_Value_Text::point_is_a_dot_in_every_locale() {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A null second argument only asks for the current locale. The text returned may be
    // overwritten by the next setlocale call, so it is copied first.
    const QByteArray saved = previous ? QByteArray(previous) : QByteArray("C");
    QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr,
             "the de_DE.UTF-8 locale must be installed (locale-gen)");
    // Qt's default locale is separate from the C library's, so both are switched to German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(QString::number(1.5, 'f', 1), QStringLiteral("1.5"));  // Qt itself stays C
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));       // the locale is live
    QCOMPARE(Value_Text(1.25), QStringLiteral("1.25"));
    QCOMPARE(Pad_Value(-2.5, 6), QStringLiteral("  -2.5"));
    QCOMPARE(Number_Text(1.5e-10), QStringLiteral(" 1.5E-10"));
    QCOMPARE(Scan_Number(u"3.5"), 3.5);
    QCOMPARE(Scan_Number(u"1,5"), 1.0);
    QCOMPARE(*Row_Value(u"   2.5"), 2.5);
    QVERIFY(!Row_Value(u"   2,5").has_value());
    // Both settings belong to the whole process: the C library gets its saved locale again, and
    // Qt's default is set to C.
    std::setlocale(LC_ALL, saved.constData());
    QLocale::setDefault(QLocale::c());
}

// The conversions need no widgets, so this main makes a core application only and runs without a
// display.
QTEST_GUILESS_MAIN(Test_Value_Text)
#include "test_value_text.moc"
