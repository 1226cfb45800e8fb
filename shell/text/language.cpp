#include "language.h"

#include <QTranslator>

#include <functional>
#include <unordered_map>

namespace {

// The compiled English translation, embedded in the program as a resource
// so an installed program finds it. It is loaded once and never changes.
const QTranslator& English() {
    static const QTranslator* const translator = [] {
        auto* loaded = new QTranslator;
        if (!loaded->load(QStringLiteral(":/i18n/trainers_en.qm"))) {
            qWarning("the English translation is missing; English shows the Japanese texts");
        }
        return loaded;
    }();
    return *translator;
}

// The text with each %1..%9 replaced by its argument, in one pass, so an
// argument that holds "%2" (a file name may) stays as it is.
QString Fill(const QString& text, const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return text;
    }
    QString filled;
    qsizetype size = text.size();
    for (const QString& argument : arguments) {
        size += argument.size();
    }
    filled.reserve(size);
    // The text between placeholders goes in whole, not a character at a time.
    const QStringView whole(text);
    qsizetype done = 0;
    for (qsizetype k = text.indexOf(u'%'); k >= 0 && k + 1 < text.size();
         k = text.indexOf(u'%', k + 1)) {
        const QChar digit = text[k + 1];
        if (digit < u'1' || digit > u'9') {
            continue;
        }
        const qsizetype n = digit.unicode() - u'1';
        if (n < arguments.size()) {
            filled += whole.sliced(done, k - done);
            filled += arguments[n];
            done = k + 2;
            ++k;
        }
    }
    filled += whole.sliced(done);
    return filled;
}

// A phrase's text before its arguments fill it. A step's sentences come from
// a few dozen phrases, and decoding a source (or finding its English) for
// each of them cost as much as filling it: each is found once, by where its
// source lies, and kept while the source there reads the same.
const QString& Unfilled(Language language, const Phrase& phrase) {
    struct Key {
        const char* source;
        const char* disambiguation;
        Language language;
        bool operator==(const Key&) const = default;
    };
    struct Key_Hash {
        size_t operator()(const Key& key) const {
            const std::hash<const void*> hash;
            return hash(key.source) ^ (hash(key.disambiguation) * 31) ^
                   static_cast<size_t>(key.language);
        }
    };
    struct Kept {
        QByteArray source;
        QByteArray disambiguation;
        QString text;
    };
    // Phrases of the program's own are a few hundred; a source that is not
    // (a test's, say) may take a new place each time.
    constexpr size_t Most_Kept = 1024;
    thread_local std::unordered_map<Key, Kept, Key_Hash> kept;
    const Key key{phrase.source, phrase.disambiguation, language};
    if (const auto found = kept.find(key); found != kept.end() &&
                                           found->second.source == phrase.source &&
                                           found->second.disambiguation == phrase.disambiguation) {
        return found->second.text;
    }
    QString text;
    if (language == Language::English) {
        text = English().translate("Trainer", phrase.source, phrase.disambiguation);
    }
    if (text.isEmpty()) {
        text = QString::fromUtf8(phrase.source);
    }
    if (kept.size() >= Most_Kept) {
        kept.clear();
    }
    Kept& entry = kept[key];
    entry = {QByteArray(phrase.source), QByteArray(phrase.disambiguation), std::move(text)};
    return entry.text;
}

}  // namespace

std::optional<Language> Language_Named(QStringView name) {
    if (name == u"ja") {
        return Language::Japanese;
    }
    if (name == u"en") {
        return Language::English;
    }
    return std::nullopt;
}

QString Translate(Language language, const Phrase& phrase) {
    if (phrase.Empty()) {
        return {};
    }
    return Fill(Unfilled(language, phrase), phrase.arguments);
}
