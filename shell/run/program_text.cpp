/*
 * Turns a listing table into program text for one data set, and finds the line of that text that
 * belongs to a flowchart box. Write_Program_Text walks the listing once, translating comments,
 * spelling out the values and noting in box_lines where each box's line landed; Line_Of and
 * Lit_Line read those notes afterwards. The notes are indexes into `lines` counted from 0, so a
 * line inserted later would shift them. Write_Program takes the same path for a file: it loads the
 * file into a Trace_Run and writes the text for that run's state.
 */
#include "program_text.h"

#include "display.h"
#include "trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

const QString Values_Mark = QStringLiteral("{values}");
constexpr int Values_Per_Line = 10;
// A whole number below this is written in digits; each one is a double.
constexpr double Digits_Limit = 1e15;

// The values' line: "D = [3, 1, 2]", or several lines of ten values.
void Append_Values(QStringList& lines, const QString& code, const std::vector<double>& values) {
    // The caller has checked that the mark is there, so indexOf gives no -1 here.
    const qsizetype mark = code.indexOf(Values_Mark);
    QString head = code.left(mark);
    const QString tail = code.mid(mark + Values_Mark.size());
    // "[None, ]" would read as a list, but says nothing.
    if (values.empty() && head.endsWith(QStringLiteral(", "))) {
        head.chop(2);
    }
    const QString indent(head.size(), u' ');
    QString line = head;
    for (size_t k = 0; k < values.size(); ++k) {
        if (k > 0) {
            // The comma goes on before the break, so a full line ends in "," without a trailing
            // space. The eleventh value (k = 10) is the first to open a new line.
            line += u',';
            if (k % Values_Per_Line == 0) {
                lines.append(line);
                line = indent;
            } else {
                line += u' ';
            }
        }
        line += Number_Literal(values[k]);
    }
    lines.append(line + tail);
}

}  // namespace

int Program_Text::Line_Of(int box) const {
    return box >= 0 && static_cast<size_t>(box) < box_lines.size()
               ? box_lines[static_cast<size_t>(box)]
               : -1;
}

QString Program_Text::Text() const {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return text;
}

Program_Text Write_Program_Text(const Listing_Table& listing, Notation notation, bool descending,
                                Language language, const std::vector<double>& values) {
    Program_Text text;
    for (const Listing_Line& line : listing.In(notation)) {
        const char* code = descending && line.descending_code ? line.descending_code : line.code;
        const char* comment =
            descending && line.descending_comment ? line.descending_comment : line.comment;
        QString written = QString::fromUtf8(code);
        // A values line may become several lines, so it skips the comment and the box note below.
        if (written.contains(Values_Mark)) {
            Append_Values(text.lines, written, values);
            continue;
        }
        if (comment != nullptr) {
            written += (written.isEmpty() ? QStringLiteral("# ") : QStringLiteral("  # ")) +
                       Translate(language, Phrase{comment});
        }
        if (line.box >= 0) {
            const auto box = static_cast<size_t>(line.box);
            // The size only grows, so a lower box after a higher one cuts nothing off. If box 4
            // comes first, the size becomes 5 and boxes 0 to 3 hold -1.
            text.box_lines.resize(std::max(text.box_lines.size(), box + 1), -1);
            text.box_lines[box] = static_cast<int>(text.lines.size());
        }
        text.lines.append(written);
    }
    return text;
}

std::vector<double> Program_Values(const Trainer_State& s) {
    if (s.combo_index < 0) {
        return {3, 1, 2};
    }
    return s.list1.Numbers();
}

int Lit_Line(const Program_Text& text, const Trainer_State& s) {
    return text.Line_Of(Lit_Box(s));
}

QString Number_Literal(double value) {
    // The limit also keeps the cast within qint64; infinity equals its own trunc and is stopped
    // only here.
    if (value == std::trunc(value) && std::abs(value) < Digits_Limit) {
        // Minus zero is zero in both notations.
        return QString::number(static_cast<qint64>(value));
    }
    // The shortest form of a double takes at most 24 characters. to_chars writes no terminating
    // zero, so the length is passed on.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return QString::fromLatin1(digits, written.ptr - digits);
}

std::optional<Notation> Notation_Named(QStringView name) {
    if (name == u"dncl") {
        return Notation::Common_Test;
    }
    if (name == u"python") {
        return Notation::Python;
    }
    return std::nullopt;
}

int Write_Program(const Program& program, Notation notation, const QByteArray& path,
                  bool descending, std::FILE* out, std::FILE* err, Language language) {
    const std::unique_ptr<Stepper> stepper = program.make_stepper();
    Trace_Run run(program.table, *stepper);
    const QString error = run.Load(path, descending, language);
    if (!error.isEmpty()) {
        const QByteArray bytes = error.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), err);
        return 1;
    }
    const QByteArray bytes = Write_Program_Text(program.listing, notation, descending, language,
                                                Program_Values(run.State()))
                                 .Text()
                                 .toUtf8();
    const auto size = static_cast<size_t>(bytes.size());
    // fwrite may only fill the buffer, so a full disk can first show at the flush.
    if (std::fwrite(bytes.constData(), 1, size, out) != size || std::fflush(out) != 0) {
        const QByteArray message = QStringLiteral("%1: the program could not be written.\n")
                                       .arg(QString::fromUtf8(program.table.program_name).toLower())
                                       .toUtf8();
        std::fwrite(message.constData(), 1, static_cast<size_t>(message.size()), err);
        return 1;
    }
    return 0;
}
