/*
 * Checks the tables that describe the Swapflow and Pickflow windows, without opening either. Most
 * tests take a table pointer from their data rows and walk its rows: names must be unique,
 * controls must lie on the proper side of the client area's edge, connectors must join the boxes,
 * and name lists must refer to fitting controls. The helpers above the class look up rows, work
 * out rectangles in twips and group connected parts. The last test checks the conversion from
 * twips to pixels by itself.
 */
#include "bubble_table.h"
#include "selection_table.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

// Lets test columns carry these types; the declarations must stand at global scope, before
// addColumn and QFETCH use the types.
Q_DECLARE_METATYPE(const Program_Table*)
Q_DECLARE_METATYPE(std::vector<Name>)

namespace {

// Returns a copy of the first row with this name, or nothing. names_appear_once is what makes the
// first match the only one.
std::optional<Control_Row> Find_Row(const Program_Table& table, Name name) {
    const auto row = std::ranges::find(table.controls, name, &Control_Row::name);
    if (row == table.controls.end()) {
        return std::nullopt;
    }
    return *row;
}

// The edges count as inside: with left 0 and width 100, x = 100 still passes. Connectors that end
// exactly on a box's border rely on this.
bool Within(int x, int y, const Twips_Rect& r) {
    return x >= r.left && x <= r.left + r.width && y >= r.top && y <= r.top + r.height;
}

// Where a control sits in the client area: option buttons are placed in
// their frame, and start-up stretches the status line across the window.
Twips_Rect Client_Rect(const Program_Table& table, const Control_Row& row) {
    Twips_Rect r = row.rect;
    if (row.kind == Kind::Option) {
        // An option's own position is relative to the frame: at left 100 in a frame at left 200 it
        // sits at 300. A table with options but no Frame1 makes value() throw.
        const Twips_Rect frame = Find_Row(table, Name::Frame1).value().rect;
        r.left += frame.left;
        r.top += frame.top;
    }
    if (row.name == Name::Label4) {
        // At full client width the label passes the inside check only if its left is 0.
        r.width = table.client_width;
    }
    return r;
}

// Boxes share left, width and height and differ only in their top, so they stand in one column.
Twips_Rect Box_Rect(const Program_Table& table, const Box_Row& box) {
    return {table.box_left, box.top, table.box_width, table.box_height};
}

// Groups numbers from 0 to count - 1 into connected sets. A number whose parent is itself is the
// root of its set, and two numbers are connected exactly when their roots are equal.
struct Union_Find {
    explicit Union_Find(int count) : parent(static_cast<size_t>(count)) {
        std::iota(parent.begin(), parent.end(), 0);
    }
    int Root(int k) {
        while (parent[static_cast<size_t>(k)] != k) {
            k = parent[static_cast<size_t>(k)];
        }
        return k;
    }
    // Hangs the root of a's set below the root of b's. If both are already in one set, the root is
    // assigned to itself and nothing changes.
    void Join(int a, int b) { parent[static_cast<size_t>(Root(a))] = Root(b); }
    std::vector<int> parent;
};

}  // namespace

class Test_Tables : public QObject {
    Q_OBJECT

private:
    static void Add_Programs() {
        QTest::addColumn<const Program_Table*>("table");
        QTest::newRow("Swapflow") << &Bubble_Table();
        QTest::newRow("Pickflow") << &Selection_Table();
    }

private Q_SLOTS:
    void names_appear_once_data() { Add_Programs(); }
    void names_appear_once() {
        QFETCH(const Program_Table*, table);
        std::set<Name> names;
        // Views compare the characters; a set of plain char pointers would compare addresses and
        // could miss two equal names.
        std::set<std::string_view> object_names;
        for (const Control_Row& row : table->controls) {
            QVERIFY2(names.insert(row.name).second, row.object_name);
            QVERIFY2(object_names.insert(row.object_name).second, row.object_name);
        }
    }

    // The controls the user must never see lie wholly right of or below the
    // client area; everything else, the flowchart included, lies wholly in it.
    void controls_inside_or_outside_data() {
        QTest::addColumn<const Program_Table*>("table");
        QTest::addColumn<std::vector<Name>>("outside");
        const std::vector<Name> both = {
            Name::cmdReset_Data, Name::List1,      Name::File1,      Name::Command1,
            Name::Command2,      Name::Label_Q1,   Name::Label_Q2,   Name::Label_Q3,
            Name::Label_Q1_v,    Name::Label_Q2_v, Name::Label_Q3_v,
        };
        // Pickflow keeps the two fg labels out of sight as well. In Swapflow they are not on the
        // list, so rows for them there must lie inside.
        std::vector<Name> pickflow = both;
        pickflow.push_back(Name::Label_fg);
        pickflow.push_back(Name::Label_fg_v);
        QTest::newRow("Swapflow") << &Bubble_Table() << both;
        QTest::newRow("Pickflow") << &Selection_Table() << pickflow;
    }
    void controls_inside_or_outside() {
        QFETCH(const Program_Table*, table);
        QFETCH(std::vector<Name>, outside);
        const Twips_Rect client = {0, 0, table->client_width, table->client_height};
        // Two opposite corners inside the client area put the whole rectangle inside.
        const auto inside = [&](const Twips_Rect& r) {
            return Within(r.left, r.top, client) &&
                   Within(r.left + r.width, r.top + r.height, client);
        };
        // The loop below visits existing rows only, so a listed control without a row would
        // otherwise go unnoticed.
        for (const Name name : outside) {
            QVERIFY2(Find_Row(*table, name).has_value(), "an outside control is missing");
        }
        for (const Control_Row& row : table->controls) {
            const Twips_Rect r = Client_Rect(*table, row);
            if (std::ranges::find(outside, row.name) != outside.end()) {
                // Clearing one edge is enough. With a client width of 13305, a left of 13305
                // already counts as outside.
                QVERIFY2(r.left >= client.width || r.top >= client.height, row.object_name);
            } else {
                QVERIFY2(inside(r), row.object_name);
            }
            if (row.kind == Kind::Option) {
                const Twips_Rect frame = Find_Row(*table, Name::Frame1)->rect;
                // Both sizes are taken before the frame's offset is added, since the option's
                // position is relative to the frame. The client check alone would let an option
                // stick out of its frame.
                QVERIFY2(row.rect.left + row.rect.width <= frame.width &&
                             row.rect.top + row.rect.height <= frame.height,
                         row.object_name);
            }
        }
        for (const Box_Row& box : table->boxes) {
            QVERIFY2(inside(Box_Rect(*table, box)), box.caption);
        }
        for (const Line_Row& line : table->lines) {
            QVERIFY(Within(line.x1, line.y1, client) && Within(line.x2, line.y2, client));
        }
    }

    // Every connector runs straight across or down, each of its ends lies in
    // a box or meets the end of another connector, and from Start every box
    // can be reached.
    void flowchart_is_connected_data() { Add_Programs(); }
    void flowchart_is_connected() {
        QFETCH(const Program_Table*, table);
        const int box_count = static_cast<int>(table->boxes.size());
        const int line_count = static_cast<int>(table->lines.size());
        Union_Find parts(box_count + line_count);
        const auto line_part = [&](int k) { return box_count + k; };

        for (int k = 0; k < line_count; ++k) {
            const Line_Row& line = table->lines[static_cast<size_t>(k)];
            QVERIFY2(line.x1 == line.x2 || line.y1 == line.y2, qPrintable(QString::number(k)));
            for (const auto& [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
                bool touches = false;
                for (int b = 0; b < box_count; ++b) {
                    // The search goes on after a hit, so an end that touches several boxes joins
                    // them all.
                    if (Within(x, y, Box_Rect(*table, table->boxes[static_cast<size_t>(b)]))) {
                        parts.Join(line_part(k), b);
                        touches = true;
                    }
                }
                for (int other = 0; other < line_count; ++other) {
                    const Line_Row& o = table->lines[static_cast<size_t>(other)];
                    // Only a shared end point counts here; an end that lands midway along another
                    // line does not. The line itself is left out because it would always match its
                    // own end.
                    if (other != k && ((o.x1 == x && o.y1 == y) || (o.x2 == x && o.y2 == y))) {
                        parts.Join(line_part(k), line_part(other));
                        touches = true;
                    }
                }
                QVERIFY2(touches, qPrintable(QStringLiteral("line %1 ends at (%2, %3) in nothing")
                                                 .arg(k)
                                                 .arg(x)
                                                 .arg(y)));
            }
        }
        for (int b = 1; b < box_count; ++b) {
            // Joins have no direction: a box passes when some chain of lines and boxes links it to
            // box 0.
            QVERIFY2(parts.Root(b) == parts.Root(0), table->boxes[static_cast<size_t>(b)].caption);
        }
    }

    // The names that the shell walks are rows of the table, each listed once,
    // of a kind that fits what the shell does with them.
    void lists_name_rows_data() { Add_Programs(); }
    void lists_name_rows() {
        QFETCH(const Program_Table*, table);
        // What is wrong with a list of names, or nothing.
        const auto problem = [&](std::span<const Name> names,
                                 std::initializer_list<Kind> kinds) -> QString {
            std::set<Name> seen;
            for (const Name name : names) {
                const std::optional<Control_Row> row = Find_Row(*table, name);
                if (!row.has_value()) {
                    return QStringLiteral("a listed name has no row");
                }
                if (std::ranges::find(kinds, row->kind) == kinds.end()) {
                    return QLatin1String(row->object_name) + QStringLiteral(" is of another kind");
                }
                if (!seen.insert(name).second) {
                    return QLatin1String(row->object_name) + QStringLiteral(" is listed twice");
                }
            }
            return {};
        };
        QCOMPARE(problem(table->tab_order, {Kind::Button, Kind::Combo, Kind::Option}), QString());
        QCOMPARE(problem(table->name_labels, {Kind::Label}), QString());
        QCOMPARE(problem(table->value_fields, {Kind::Label}), QString());
        // A name without a row gives an empty optional, which equals no kind, so the comparisons
        // below fail instead of reading a row that is not there.
        const auto kind_of = [&](Name name) {
            const std::optional<Control_Row> row = Find_Row(*table, name);
            return row ? std::optional(row->kind) : std::nullopt;
        };
        for (const List_Row& list : table->lists) {
            QCOMPARE(kind_of(list.list), Kind::List);
        }
        for (const Placed_In_Row& row : table->placed_in) {
            QCOMPARE(kind_of(row.control), Kind::Option);
            QCOMPARE(kind_of(row.container), Kind::Frame);
        }
        for (const Spoken_Row& row : table->spoken_names) {
            QVERIFY(kind_of(row.control).has_value());
        }
        // Every value and judgement field is named by the label beside it.
        for (const Name field : table->value_fields) {
            const auto named = std::ranges::find(table->named_by, field, &Named_By_Row::control);
            // QVERIFY leaves the function on failure, so the end iterator is not dereferenced
            // below.
            QVERIFY(named != table->named_by.end());
            QCOMPARE(kind_of(named->label), Kind::Label);
        }
        // Every list and option has its row.
        for (const Control_Row& row : table->controls) {
            if (row.kind == Kind::List) {
                QVERIFY2(std::ranges::find(table->lists, row.name, &List_Row::list) !=
                             table->lists.end(),
                         row.object_name);
            }
            if (row.kind == Kind::Option) {
                QVERIFY2(std::ranges::find(table->placed_in, row.name, &Placed_In_Row::control) !=
                             table->placed_in.end(),
                         row.object_name);
            }
        }
    }

    // A pixel is 15 twips and the result is rounded to the nearest: 13305 / 15 = 887, 7 / 15 is
    // about 0.47 and gives 0, 8 / 15 is about 0.53 and gives 1. Plain integer division would turn
    // 8 into 0. As 15 is odd, no whole number of twips falls exactly on half a pixel.
    void twips_to_pixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Swapflow width") << 13305 << 887;
        QTest::newRow("Swapflow height") << 10515 << 701;
        QTest::newRow("under half a pixel") << 7 << 0;
        QTest::newRow("half a pixel and more") << 8 << 1;
        QTest::newRow("whole pixels") << 480 << 32;
    }
    void twips_to_pixels() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(Twips_To_Pixels(twips), pixels);
    }
};

QTEST_GUILESS_MAIN(Test_Tables)
#include "test_tables.moc"
