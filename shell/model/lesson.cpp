/*
 * Builds the sentences about a step as phrases: a translatable source plus the arguments for its
 * %1, %2 and so on, with the box's caption always first. Nothing is translated here, so one phrase
 * can be said in either language. Row_Name and Test_Text make plain text to pass in as arguments.
 */
#include "lesson.h"

#include "value_text.h"

namespace {

const char* const Question_Source = QT_TRANSLATE_NOOP("Trainer", "%1：%2 は真か偽か？");

}  // namespace

bool Asks_Only(const Phrase& sentence) {
    // Judged_Sentence puts this same constant into its questions, so both must keep using it.
    return sentence.source == Question_Source;
}

Phrase Judged_Sentence(const Step_Facts& f, const QString& test, const char* yes_source,
                       const char* no_source, const QStringList& more) {
    // Handled first because f.yes has no meaning while asking; `more` is left out of the question.
    if (f.asking) {
        return {Question_Source, {f.caption, test}};
    }
    return {f.yes ? yes_source : no_source, QStringList{f.caption, test} + more};
}

Phrase Becomes_Sentence(const Step_Facts& f, const QString& variable, const QString& value) {
    return {QT_TRANSLATE_NOOP("Trainer", "%1：%2 は %3 になる"), {f.caption, variable, value}};
}

Phrase Moves_Sentence(const Step_Facts& f, const QString& from, const QString& value,
                      const QString& to) {
    return {QT_TRANSLATE_NOOP("Trainer", "%1：%2 の値 %3 を %4 に入れる"),
            {f.caption, from, value, to}};
}

Phrase End_Sentence(const Step_Facts& f) {
    return {QT_TRANSLATE_NOOP("Trainer",
                              "%1：ソート終了。ステップ %2、比較 %3 回、交換 %4 回、パス %5 回"),
            {f.caption, Value_Text(f.run.step_count), Value_Text(f.run.compare_count),
             Value_Text(f.run.exchange_count), Value_Text(f.run.pass_count)}};
}

QString Row_Name(std::int64_t index) {
    // Built in one piece: a sentence names a row or two every step.
    const QString number = QString::number(index);
    QString name;
    // The 3 covers "D(" and ")": index 12 gives the five characters "D(12)".
    name.reserve(number.size() + 3);
    name += u"D(";
    name += number;
    name += u')';
    return name;
}

QString Test_Text(double left, const char* relation, double right) {
    return Value_Text(left) + u' ' + QString::fromUtf8(relation) + u' ' + Value_Text(right);
}
