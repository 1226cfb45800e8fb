#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

// The language the trainers speak. It is Japanese unless the user asks for
// English; it is never taken from the system's locale.
enum class Language : std::uint8_t { Japanese, English };

// The language a command line names: "ja" or "en"; nullopt for anything else.
std::optional<Language> Language_Named(QStringView name);

// A text the trainers show in the user's language. Its source is the
// Japanese text itself, marked where it is written so that lupdate finds it:
//
//   Phrase{QT_TRANSLATE_NOOP("Trainer", "「%1」を読み込めませんでした。"), {name}}
//
// and its arguments, when it has any, fill the source's %1, %2, ...
struct Phrase {
    const char* source = nullptr;  // UTF-8; nullptr: no phrase
    QStringList arguments = {};
    // Tells apart two uses of one source that say different things in
    // English, as QT_TRANSLATE_NOOP3 marks them (see Marked_Phrase).
    const char* disambiguation = nullptr;

    bool Empty() const { return source == nullptr; }
    // The same marked source is the same pointer.
    bool operator==(const Phrase&) const = default;
};

// A phrase marked with its disambiguation:
//
//   Marked_Phrase(QT_TRANSLATE_NOOP3("Trainer", "比較", "pass table column"))
struct Marked_Text {
    const char* source;
    const char* comment;
};
inline Phrase Marked_Phrase(Marked_Text text) {
    return {text.source, {}, text.comment};
}

// The phrase in a language. Japanese is the source itself; an English phrase
// without a translation shows its source, so a missing translation is seen,
// never an empty caption.
QString Translate(Language language, const Phrase& phrase);
