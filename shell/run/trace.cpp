/*
 * Runs a data set from start to end without a window and writes it as text. Trace_Run drives
 * Run_Control through the handlers the window uses, and Load must succeed before Step or Next_Line
 * does anything. An observer on the list gathers each step's row writes in written_, which
 * Next_Line joins with the captions, selection and lit lines into one tab-separated line.
 * Write_Trace prints such a line for every step, while Write_Passes runs to the end and prints the
 * pass table. Both return 0 on success and 1 on failure.
 */
#include "trace.h"

#include "display.h"

#include <QFile>

namespace {

const QString Tab = QStringLiteral("\t");

// Adds a number to the list that ends `text`: a list starts after a tab and
// its numbers are joined by ",".
void Append_Number(QString& text, int number) {
    // A text ending in a tab means that no number has been added yet, so the caller must have
    // written the column's tab before the first call.
    if (!text.endsWith(u'\t')) {
        text += u',';
    }
    text += QString::number(number);
}

void Put(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

Trace_Run::Trace_Run(const Program_Table& table, Stepper& stepper)
    : table_(table), stepper_(stepper) {
    // Names follow the order of value_fields, the order in which Next_Line writes the values. The
    // first control row with a matching name is used.
    for (const Name field : table.value_fields) {
        for (const Control_Row& row : table.controls) {
            if (row.name == field) {
                field_names_.push_back(QString::fromUtf8(row.object_name));
                break;
            }
        }
    }
}

// Returns an empty string on success, otherwise the message to show.
QString Trace_Run::Load(const QByteArray& path, bool descending, Language language) {
    // The file is offered as the only data set of its own folder, and the
    // window's handlers set the order, reset and load it. Folder and name
    // stay the path's bytes, so any name opens.
    const qsizetype slash = path.lastIndexOf('/');
    // "b.txt" gives folder "." and "/b.txt" gives "/", where cutting at the slash would leave the
    // folder empty; "a/b.txt" gives "a".
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    control_ =
        std::make_unique<Run_Control>(table_, stepper_, Data_Folder(QFile::decodeName(folder)));
    control_->Set_Language(language);
    // Nobody goes back in a trace: keeping its steps would only fill memory.
    control_->Keep_History(false);
    Trainer_State& s = control_->State();
    if (descending) {
        control_->Option2_Click();
    } else {
        control_->Option1_Click();
    }
    control_->cmdReset_Click();
    control_->Offer_Only(Data_Set_File{folder, name, Decode_File_Name(name)});
    control_->Combo1_Click(0);
    // The set offered has index 0, so any other index means it was not taken up, and the status
    // line is returned as the reason.
    if (s.combo_index != 0) {
        return s[Name::Label4].caption;
    }
    // Installed after loading, so the rows filled in by the load are not reported as writes. Two
    // writes in one step read "3:12,5:7", row before text.
    s.list2.Set_Write_Observer([this](int row, const QString&, const QString& after) {
        if (!written_.isEmpty()) {
            written_ += u',';
        }
        written_ += QString::number(row);
        written_ += u':';
        written_ += after;
    });
    return {};
}

QByteArray Trace_Run::Header() const {
    QString text = QStringLiteral("step\tcompares\tbox\tcaption");
    for (const QString& name : field_names_) {
        text += Tab + name;
    }
    text += QStringLiteral("\twritten\tselected\tpath\tdecision\tpass\texplanation\n");
    return text.toUtf8();
}

bool Trace_Run::Step() {
    if (!control_ || !control_->State()[Name::cmdNext].enabled) {
        return false;
    }
    // Cleared before the click, because the observer fills it while the step runs.
    written_.clear();
    control_->cmdNext_Click();
    return true;
}

bool Trace_Run::Next_Line(QByteArray& line) {
    if (!control_) {
        return false;
    }
    const Trainer_State& s = control_->State();
    // Read before the step: the count is compared afterwards to tell whether this step started
    // timer3, which marks a decision.
    const std::uint64_t decisions_before = s.timer3.Starts();
    if (!Step()) {
        return false;
    }

    text_.clear();
    text_ += s[Name::Label3].caption + Tab + s[Name::Label7].caption + Tab;
    if (const int box = Lit_Box(s); box >= 0) {
        text_ += QString::number(box) + Tab + s.boxes[static_cast<size_t>(box)].caption;
    }
    for (const Name field : table_.value_fields) {
        text_ += Tab + s[field].caption;
    }
    text_ += Tab + written_ + Tab;
    for (const int row : s.list2.Selected_Rows()) {
        Append_Number(text_, row);
    }
    text_ += Tab;
    for (size_t k = 0; k < s.lines.size(); ++k) {
        // The path column lists the indexes of the red lines, counted from 0.
        if (s.lines[k] == Colour::Red) {
            Append_Number(text_, static_cast<int>(k));
        }
    }
    text_ += Tab;
    if (s.timer3.Starts() == decisions_before) {
        text_ += u'-';
    } else {
        // blink_code is read only when timer3 was started by this step; otherwise it could belong
        // to an earlier decision.
        text_ += s.run.blink_code > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    text_ += Tab + QString::number(s.run.pass_count) + Tab + control_->Explain() + u'\n';
    line = text_.toUtf8();
    return true;
}

namespace {

int Not_Written(const Program_Table& table, const char* what, std::FILE* err) {
    Put(err, QStringLiteral("%1: the %2 could not be written.\n")
                 .arg(QString::fromUtf8(table.program_name).toLower(), QString::fromUtf8(what))
                 .toUtf8());
    return 1;
}

}  // namespace

int Write_Passes(const Program_Table& table, Stepper& stepper, const QByteArray& path,
                 bool descending, std::FILE* out, std::FILE* err, Language language) {
    Trace_Run run(table, stepper);
    const QString error = run.Load(path, descending, language);
    if (!error.isEmpty()) {
        Put(err, error.toUtf8() + '\n');
        return 1;
    }
    while (run.Step()) {
    }
    const QByteArray text =
        Pass_Table_Text(run.State(), run.Control().Passes(), Table_Format::Tabs).toUtf8();
    const bool written = std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), out) ==
                         static_cast<size_t>(text.size());
    // fwrite may only fill the stream's buffer, so a full disk can show up as late as the flush.
    if (!written || std::fflush(out) != 0) {
        return Not_Written(table, "pass record", err);
    }
    return 0;
}

int Write_Trace(const Program_Table& table, Stepper& stepper, const QByteArray& path,
                bool descending, std::FILE* out, std::FILE* err, Language language) {
    Trace_Run run(table, stepper);
    const QString error = run.Load(path, descending, language);
    if (!error.isEmpty()) {
        Put(err, error.toUtf8() + '\n');
        return 1;
    }
    // Lines leave through the stream's buffer as they are made; a reader
    // that goes away ends the run.
    QByteArray line = run.Header();
    bool written = true;
    // The header is written before any step is taken. A failed write ends the loop before
    // Next_Line is called, so no further step runs for output that cannot be delivered.
    do {
        written = std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out) ==
                  static_cast<size_t>(line.size());
    } while (written && run.Next_Line(line));
    if (!written || std::fflush(out) != 0) {
        return Not_Written(table, "trace", err);
    }
    return 0;
}
