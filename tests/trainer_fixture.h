#pragma once

#include "display.h"
#include "layout.h"
#include "load_values.h"
#include "stepper.h"
#include "trainer_state.h"
#include "value_text.h"

#include <QStringList>

#include <vector>

// Looks a control up by its object name in a program's table.
inline Name Name_Of(const Program_Table& table, const QString& object_name) {
    for (const Control_Row& row : table.controls) {
        if (object_name == QLatin1String(row.object_name)) {
            return row.name;
        }
    }
    qFatal("no control named %s", qPrintable(object_name));
}

inline QStringList Rows_Of(const std::vector<double>& values) {
    QStringList rows;
    for (const double value : values) {
        rows.append(Pad_Value(value, 6));
    }
    return rows;
}

inline std::vector<double> Values_Of(const Value_List& list) {
    std::vector<double> values;
    for (int row = 0; row < list.Count(); ++row) {
        values.push_back(Row_Value(list.Row(row)).value_or(-1e300));
    }
    return values;
}

// A window state as run control leaves it after a reset, the order chosen
// and a data set loaded.
inline void Reset_And_Load(Trainer_State& s, const std::vector<double>& values, bool descending) {
    s[Name::Option1].checked = !descending;
    s[Name::Option2].checked = descending;
    s.run.compare_count = 0;
    s[Name::Label7].caption = QStringLiteral("0");
    Load_Values(s, values);
}

// Steps until the End box has run; gives the number of steps taken.
inline int Run_To_End(Stepper& stepper, Trainer_State& s, int limit = 10'000'000) {
    int steps = 0;
    while (s[Name::cmdNext].enabled && steps < limit) {
        stepper.Step(s);
        ++steps;
    }
    return steps;
}
