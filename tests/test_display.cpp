/*
 * Checks how a trainer's state is taken back to its idle look, and how the decision markers blink.
 * The state is a plain object, so the tests set it, call one display function and read colours and
 * captions straight from it, with no window. Mark_Everything first puts the state far from idle,
 * so a reset that skips something shows up. The blink tests instead set run.blink_code and call
 * Blink_Tick by hand, without waiting for a timer.
 */
#include "bubble_table.h"
#include "display.h"
#include "selection_table.h"

#include <QTest>

namespace {

// The order matters, because blink_tick_data gives indexes into this array: Yes of pairs 1 to 3 at
// 0 to 2, No at 3 to 5. Code +2 is thus index 1 and code -2 index 4.
const Name Markers[] = {Name::Label_Yes1, Name::Label_Yes2, Name::Label_Yes3,
                        Name::Label_No1,  Name::Label_No2,  Name::Label_No3};

// Marks everything a step can mark, as a decision step leaves it.
void Mark_Everything(Trainer_State& s) {
    for (Element& box : s.boxes) {
        box.back = Colour::Green;
    }
    for (Colour& line : s.lines) {
        line = Colour::Red;
    }
    for (const Name label : s.Table().name_labels) {
        s[label].text = Colour::Red;
    }
    for (const Name field : s.Table().value_fields) {
        // A text other than the dash, so the tests can tell a caption that was kept from one that
        // was reset.
        Write_Field(s, field, QStringLiteral("42"));
    }
    for (const Name marker : Markers) {
        s[marker].back = Colour::Light_Red;
    }
    s.list2.Set_Rows({QStringLiteral("     1"), QStringLiteral("     2")});
    s.list2.Select(1);
    Decide(s, 2, true);
}

}  // namespace

class Test_Display : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void step_head_returns_everything_to_idle_data();
    void step_head_returns_everything_to_idle();
    void reset_all_labels_writes_a_dash_on_white();
    void blink_tick_data();
    void blink_tick();
    void the_blink_alternates();
};

void Test_Display::step_head_returns_everything_to_idle_data() {
    QTest::addColumn<const Program_Table*>("table");
    QTest::newRow("Swapflow") << &Bubble_Table();
    QTest::newRow("Pickflow") << &Selection_Table();
}

void Test_Display::step_head_returns_everything_to_idle() {
    QFETCH(const Program_Table*, table);
    Trainer_State s(*table);
    Mark_Everything(s);
    // Starting from 6 shows that the count goes on by one, to 7, and is not set afresh.
    s.run.step_count = 6;

    Step_Head(s);

    QVERIFY(!s.timer3.Running());
    QVERIFY(!s[Name::Frame1].enabled);
    QCOMPARE(s.run.step_count, 7);
    QCOMPARE(s[Name::Label3].caption, QStringLiteral("7"));
    for (const Element& box : s.boxes) {
        QCOMPARE(box.back, Colour::White);
    }
    for (const Colour line : s.lines) {
        QCOMPARE(line, Colour::Grey);
    }
    for (const Name label : table->name_labels) {
        QCOMPARE(s[label].text, Colour::Black);
    }
    for (const Name field : table->value_fields) {
        QCOMPARE(s[field].back, Colour::White);
        QCOMPARE(s[field].caption, QStringLiteral("42"));  // captions stay
    }
    for (const Name marker : Markers) {
        QCOMPARE(s[marker].back, Colour::Button_Face);
    }
    QCOMPARE(s.list2.Row(1), QStringLiteral("     2"));
    QCOMPARE(s.list2.Selected_Rows(), std::vector<int>{1});
}

void Test_Display::reset_all_labels_writes_a_dash_on_white() {
    Trainer_State s(Selection_Table());
    Mark_Everything(s);
    Reset_All_Labels(s);
    // Without this count, a table that lost its fields would leave the loop below with nothing to
    // check.
    QCOMPARE(static_cast<int>(s.Table().value_fields.size()), 11);
    for (const Name field : s.Table().value_fields) {
        QCOMPARE(s[field].caption, QStringLiteral("-"));
        QCOMPARE(s[field].back, Colour::White);
    }
    QCOMPARE(s[Name::Label_fg_v].caption, QStringLiteral("-"));
}

void Test_Display::blink_tick_data() {
    QTest::addColumn<int>("blink_code");
    QTest::addColumn<int>("lit");  // index into Markers, or -1 for none
    QTest::newRow("0 changes nothing") << 0 << -1;
    QTest::newRow("+1 Yes of pair 1") << 1 << 0;
    QTest::newRow("+2 Yes of pair 2") << 2 << 1;
    QTest::newRow("+3 Yes of pair 3") << 3 << 2;
    QTest::newRow("-1 No of pair 1") << -1 << 3;
    QTest::newRow("-2 No of pair 2") << -2 << 4;
    QTest::newRow("-3 No of pair 3") << -3 << 5;
    QTest::newRow("4 is no pair") << 4 << -1;
    // This value has no positive counterpart in an int, so a tick that negated the code to get the
    // pair would overflow.
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << -1;
}

void Test_Display::blink_tick() {
    QFETCH(int, blink_code);
    QFETCH(int, lit);
    Trainer_State s(Bubble_Table());
    // A tick lights a marker only from button face, so the markers must have that colour before
    // it.
    Clear_All_Lines(s);
    s.run.blink_code = blink_code;
    Blink_Tick(s);
    for (int k = 0; k < 6; ++k) {
        // All six are compared, so a second marker lit by mistake fails too; a lit of -1 equals no
        // k and expects none.
        QCOMPARE(s[Markers[k]].back, k == lit ? Colour::Light_Red : Colour::Button_Face);
    }
    // The marker that blinks is the decision a screen reader and prediction
    // mode hear of, but only while Timer3 runs.
    QVERIFY(!Blinking_Decision(s));
    s.timer3.Start();
    const std::optional<Decision_Taken> blinking = Blinking_Decision(s);
    // Codes 0, 4 and the most negative one give no decision even with the timer running.
    QCOMPARE(blinking.has_value(), lit >= 0);
    if (blinking) {
        QCOMPARE(blinking->Marker(), Markers[lit]);
    }
}

void Test_Display::the_blink_alternates() {
    Trainer_State s(Bubble_Table());
    Clear_All_Lines(s);
    s.run.blink_code = -2;
    Blink_Tick(s);
    QCOMPARE(s[Name::Label_No2].back, Colour::Light_Red);
    Blink_Tick(s);
    QCOMPARE(s[Name::Label_No2].back, Colour::Button_Face);
    // White goes to button face, not to red, so the tick is more than a swap of two colours.
    s[Name::Label_No2].back = Colour::White;  // any other look turns button face
    Blink_Tick(s);
    QCOMPARE(s[Name::Label_No2].back, Colour::Button_Face);
}

QTEST_GUILESS_MAIN(Test_Display)
#include "test_display.moc"
