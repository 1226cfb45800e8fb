/*
 * Puts into words what the trainer's state shows by colour and caption. The two composing
 * functions and the descriptions only read the state, so they have to be called after the handler
 * has coloured its boxes and fields; Announce then stores the finished text and raises the count
 * that marks it as new. Parts that do not apply are left out, and the rest is joined in the
 * current language.
 */
#include "announcement.h"

#include "display.h"
#include "value_text.h"

namespace {

// The words that join an announcement's parts, in the user's language.
const Phrase Separator{QT_TRANSLATE_NOOP("Trainer", "、")};
const Phrase Is{QT_TRANSLATE_NOOP("Trainer", "は")};

// "a = " names the variable a, "D( i ) = " names D( i ).
QString Variable_Of(const QString& caption) {
    QString name = caption.trimmed();
    if (name.endsWith(u'=')) {
        name.chop(1);
    }
    // Trimmed again for the space that stood before the sign: "D( i ) = " is "D( i ) " once the
    // sign is gone, then "D( i )".
    return name.trimmed();
}

QString Value_Phrase(const Trainer_State& s, const QString& variable, const QString& value) {
    return variable + u' ' + s.Text(Is) + u' ' + value;
}

// Step_Announcement passes over these labels when it gathers assignments; a decision gets its
// words from Blinking_Decision.
bool Is_Judgement_Label(Name name) {
    return name == Name::Label_Q1 || name == Name::Label_Q2 || name == Name::Label_Q3;
}

}  // namespace

QString Step_Announcement(const Trainer_State& s) {
    QStringList parts;
    const int box = Lit_Box(s);
    // A negative number means that no box is lit, and the announcement starts with the next part.
    if (box >= 0) {
        parts.append(s.boxes[static_cast<size_t>(box)].caption.trimmed());
    }
    // A variable the step assigned has its name in red.
    for (const Named_By_Row& row : s.Table().named_by) {
        // Both signs are needed: a field being compared is light red, so a red name beside it does
        // not count as an assignment.
        if (!Is_Judgement_Label(row.label) && s[row.label].text == Colour::Red &&
            s[row.control].back == Colour::Light_Blue) {
            parts.append(
                Value_Phrase(s, Variable_Of(s[row.label].caption), s[row.control].caption));
        }
    }
    // A decision starts its marker's blink.
    if (const std::optional<Decision_Taken> decision = Blinking_Decision(s)) {
        parts.append(s.Text(Judgement_Phrase(decision->yes)));
        parts.append(s[decision->Marker()].caption);
    }
    // The status line speaks too: the finish, or what it asks or reports.
    if (!s[Name::Label4].caption.isEmpty()) {
        parts.append(s[Name::Label4].caption);
    }
    return parts.join(s.Text(Separator));
}

QString Load_Announcement(const Trainer_State& s) {
    // Without a selected item there is no name or n to speak of, so the status line is read
    // instead.
    if (s.combo_index < 0) {
        return s[Name::Label4].caption;
    }
    return s[Name::Combo1].caption + s.Text(Separator) +
           Value_Phrase(s, QStringLiteral("n"), Value_Text(s.run.n));
}

void Announce(Trainer_State& s, const QString& text) {
    s.announcement = text;
    ++s.announcements;
}

QString Box_Description(const Trainer_State& s, const Element& box) {
    return box.back == Colour::Green ? s.Text({QT_TRANSLATE_NOOP("Trainer", "実行中")}) : QString();
}

QString Field_Description(const Trainer_State& s, const Element& field) {
    switch (field.back) {
        case Colour::Light_Blue:
            return s.Text({QT_TRANSLATE_NOOP("Trainer", "代入")});
        case Colour::Light_Red:
            return s.Text({QT_TRANSLATE_NOOP("Trainer", "比較")});
        default:
            return {};
    }
}

QString Marker_Description(const Trainer_State& s, Name marker) {
    const std::optional<Decision_Taken> decision = Blinking_Decision(s);
    // Only the marker of the exit taken gets the words; any other, or any marker while no decision
    // blinks, gets an empty text.
    return decision && marker == decision->Marker()
               ? s.Text({QT_TRANSLATE_NOOP("Trainer", "点滅中")})
               : QString();
}
