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

    bool Empty() const { return source == nullptr; }
    // The same marked source is the same pointer.
    bool operator==(const Phrase&) const = default;
};

// The phrase in a language. Japanese is the source itself; an English phrase
// without a translation shows its source, so a missing translation is seen,
// never an empty caption.
QString Translate(Language language, const Phrase& phrase);
