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

// The text with each %1..%9 replaced by its argument, in one pass, so an
// argument that holds "%2" (a file name may) stays as it is.
QString Fill(const QString& text, const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return text;
    }
    QString filled;
    filled.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (c == u'%' && k + 1 < text.size() && text[k + 1] >= u'1' && text[k + 1] <= u'9') {
            const qsizetype n = text[k + 1].unicode() - u'1';
            if (n < arguments.size()) {
                filled += arguments[n];
                ++k;
                continue;
            }
        }
        filled += c;
    }
    return filled;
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
        text = English().translate("Trainer", phrase.source, phrase.disambiguation);
    }
    if (text.isEmpty()) {
        text = QString::fromUtf8(phrase.source);
    }
    return Fill(text, phrase.arguments);
}
