#include "load_values.h"

#include "display.h"
#include "value_text.h"

#include <utility>

void Load_Values(Trainer_State& s, const std::vector<double>& values) {
    Clear_Highlights(s);
    s.boxes.front().back = Colour::Green;
    s.lines.front() = Colour::Red;
    s[Name::Label3].caption = QStringLiteral("0");
    s.run.step_count = 0;
    s.run.pass_count = 0;
    s.run.exchange_count = 0;
    s.run.i = 0;
    s.run.state = 0;

    // List1 holds each value's number text t, and List2 the row of t read
    // back. A number text has 15 significant digits, which a double keeps,
    // so t read back has the number text t again: the row is made from t
    // itself, and each value is converted to text once.
    Row_Texts numbers;
    Row_Texts rows;
    numbers.Reserve(static_cast<qsizetype>(values.size()));
    rows.Reserve(static_cast<qsizetype>(values.size()));
    char text[Number_Text_Capacity];
    char row[Number_Text_Capacity];
    for (const double value : values) {
        const int size = Write_Number_Text(value, text);
        numbers.Append(QLatin1StringView(text, size));
        rows.Append(QLatin1StringView(row, Write_Row_Text(text, size, Row_Width, row)));
    }
    s.list1.Set_Rows(std::move(numbers));
    s.list2.Set_Rows(std::move(rows));
    s.run.n = s.list1.Count();

    s[Name::Label_n].text = Colour::Red;
    Write_Field(s, Name::Label_n_v, Value_Text(s.run.n));
    for (const Name button : {Name::cmdNext, Name::cmdAuto, Name::cmdPause}) {
        s[button].enabled = true;
    }
    s[Name::Label4].caption.clear();
    s.timer2.Stop();
}
