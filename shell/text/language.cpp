#include "language.h"

#include <QTranslator>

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
    QString text;
    if (language == Language::English) {
        text = English().translate("Trainer", phrase.source);
    }
    if (text.isEmpty()) {
        text = QString::fromUtf8(phrase.source);
    }
    return text.contains(u"%1") ? text.arg(phrase.argument) : text;
}
