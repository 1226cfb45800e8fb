/*
 * Makes a list of values the trainer's current data: the display and step counters go back to the
 * start, then both lists are filled and n is set from them.
 */
#include "load_values.h"

#include "display.h"
#include "value_text.h"

void Load_Values(Trainer_State& s, const std::vector<double>& values) {
    Clear_Highlights(s);
    s.boxes.front().back = Colour::Green;
    s.lines.front() = Colour::Red;
    s[Name::Label3].caption = QStringLiteral("0");
    s.run.step_count = 0;
    s.run.i = 0;
    s.run.state = 0;

    QStringList numbers;
    QStringList rows;
    numbers.reserve(static_cast<qsizetype>(values.size()));
    rows.reserve(static_cast<qsizetype>(values.size()));
    for (const double value : values) {
        const QString text = Number_Text(value);
        numbers.append(text);
        // List2's number is read back from the text List1 shows, so both lists agree even where
        // Number_Text shortens a value.
        rows.append(Pad_Value(Scan_Number(text), Row_Width));
    }
    s.list1.Set_Rows(numbers);
    s.list2.Set_Rows(rows);
    s.run.n = s.list1.Count();

    s[Name::Label_n].text = Colour::Red;
    Write_Field(s, Name::Label_n_v, Value_Text(s.run.n));
    for (const Name button : {Name::cmdNext, Name::cmdAuto, Name::cmdPause}) {
        s[button].enabled = true;
    }
    s[Name::Label4].caption.clear();
    s.timer2.Stop();
}
