/*
 * Checks that the language changes what a trainer says and nothing of what it does. The first
 * tests take language names and single phrases alone; the later ones drive whole trainers through
 * their control object, as a user's clicks would. Two snapshots carry most of the checks: Captions
 * gathers the texts a switch may change, and Run_Data gathers the values it must leave alone. A
 * test takes them before and after a switch and compares them, or searches the gathered captions
 * for Japanese characters.
 */
#include "language.h"
#include "support.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Kana, kanji and the full-width forms: what an English window never shows.
bool Has_Japanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // The first range runs from the Japanese punctuation, such as 「 at U+300C, through kana
        // and kanji; the second holds full-width forms such as ？ at U+FF1F. The curly quotes
        // (U+201C) and the arrow ← (U+2190) of the English texts lie below both, so they pass.
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// Either program over the samples, in a language chosen before start-up;
// "choose" takes data_03.txt.
Trainer_Setup Samples(Language language = Language::Japanese) {
    return Trainer_Setup().In(language).Choosing(QStringLiteral("data_03.txt"));
}

// Every caption the state holds, each named by where it shows.
QStringList Captions(const Trainer& t) {
    // The prefix says which control a failing caption belongs to, and lets a test look for one
    // control's text, as in "Label_Q2_v: true". Prefixes are Latin-1 only, so they can't set off
    // Has_Japanese themselves.
    QStringList captions{"window: " + t.s().window.caption};
    for (const Control_Row& row : t.s().Table().controls) {
        captions.append(QLatin1String(row.object_name) + ": " + t.s()[row.name].caption);
    }
    for (size_t k = 0; k < t.s().boxes.size(); ++k) {
        captions.append(QStringLiteral("Label2(%1): ").arg(k) + t.s().boxes[k].caption);
    }
    return captions;
}

// Everything of the state but its captions.
QStringList Run_Data(const Trainer& trainer) {
    // Everything is flattened into strings, so one comparison covers the whole state and a failure
    // names the first entry that differs. A new state value that a language switch must keep has
    // to be added here, or no test will notice its loss.
    const Trainer_State& t = trainer.s();
    QStringList data;
    for (const Control_Row& row : t.Table().controls) {
        const Element& e = t[row.name];
        data.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QLatin1String(row.object_name))
                        .arg(int(e.back))
                        .arg(int(e.text))
                        .arg(e.enabled)
                        .arg(e.checked));
    }
    for (const Element& box : t.boxes) {
        data.append(QString::number(int(box.back)));
    }
    for (const Colour line : t.lines) {
        data.append(QString::number(int(line)));
    }
    // Row texts count as data, not captions: a switch must leave both lists as they are.
    data.append(t.list1.Rows());
    data.append(t.list2.Rows());
    for (const int row : t.list2.Selected_Rows()) {
        data.append(QStringLiteral("selected %1").arg(row));
    }
    data.append(t.combo_items);
    data.append(QStringLiteral("combo %1").arg(t.combo_index));
    for (const Timer_State* timer : {&t.timer1, &t.timer2, &t.timer3}) {
        // The start count shows up a timer that was stopped and started again, which would look
        // the same by its running flag and period. A timer without a period is written as -1.
        data.append(QStringLiteral("timer %1 %2 %3")
                        .arg(timer->Running())
                        .arg(timer->Period().value_or(-1))
                        .arg(timer->Starts()));
    }
    const Run_Values& r = t.run;
    data.append(QStringLiteral("run %1 %2 %3 %4 %5 %6")
                    .arg(r.state)
                    .arg(r.n)
                    .arg(r.i)
                    .arg(r.step_count)
                    .arg(r.compare_count)
                    .arg(r.blink_code));
    return data;
}

}  // namespace

class Test_Language : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void language_names_data();
    void language_names();
    void translate_data();
    void translate();
    void a_source_in_reused_memory();
    void japanese_whatever_the_system_says();
    void english_shows_no_japanese_data();
    void english_shows_no_japanese();
    void prediction_speaks_the_language();
    void a_run_brought_back_speaks_todays_language();
    void switching_keeps_every_run_value_data();
    void switching_keeps_every_run_value();
};

void Test_Language::language_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");  // -1: no language
    QTest::newRow("ja") << "ja" << int(Language::Japanese);
    QTest::newRow("en") << "en" << int(Language::English);
    // Names match exactly: capitals, whole words and regions are refused, not brought down to the
    // nearest language.
    QTest::newRow("capitals") << "EN" << -1;
    QTest::newRow("a whole name") << "english" << -1;
    QTest::newRow("a region") << "en_US" << -1;
    QTest::newRow("another language") << "fr" << -1;
    QTest::newRow("empty") << "" << -1;
}

void Test_Language::language_names() {
    QFETCH(QString, name);
    QFETCH(int, language);
    const std::optional<Language> named = Language_Named(name);
    QCOMPARE(named.has_value() ? int(*named) : -1, language);
}

void Test_Language::translate_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    const QByteArray failed = "「%1」を読み込めませんでした。";
    const QByteArray wrong = "残念！ 正解は Yes。 予想 %1";
    QTest::newRow("Japanese is the source") << Language::Japanese << failed << QStringList{"a.txt"}
                                            << "「a.txt」を読み込めませんでした。";
    QTest::newRow("English") << Language::English << failed << QStringList{"a.txt"}
                             << "Could not read “a.txt”.";
    // Text put in for a placeholder must not be searched for placeholders again: %1 becomes
    // "%2/%1" and stays that way.
    QTest::newRow("an argument holding a placeholder")
        << Language::English << wrong << QStringList{"%2/%1"}
        << "Not this time! The answer is Yes. Predictions %2/%1";
    QTest::newRow("a name holding %1") << Language::Japanese << failed << QStringList{"%1.txt"}
                                       << "「%1.txt」を読み込めませんでした。";
    // A percent sign with no digit after it is plain text, and %9 stays as written because only
    // one argument is given.
    QTest::newRow("a percent sign, and a placeholder without its argument")
        << Language::Japanese << QByteArray("100% の %1 と %9") << QStringList{"a"}
        << "100% の a と %9";
    QTest::newRow("no translation shows the source")
        << Language::English << QByteArray("Start") << QStringList{} << "Start";
}

void Test_Language::translate() {
    QFETCH(Language, language);
    QFETCH(QByteArray, source);
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    // The phrase is given a bare pointer into source, which stays valid here because source lives
    // until the function ends.
    QCOMPARE(Translate(language, Phrase{source.constData(), arguments}), text);
}

// A phrase is found again by where its source lies: another text written
// where a source was reads as itself.
void Test_Language::a_source_in_reused_memory() {
    char source[32];
    qstrcpy(source, "開始 %1");
    QCOMPARE(Translate(Language::Japanese, Phrase{source, {"1"}}), QStringLiteral("開始 1"));
    // Both texts take 10 bytes in UTF-8 (two kanji of 3 bytes, a space, %1 and the end mark), so
    // neither the address nor the length shows that the text changed. Only a look at the content
    // does.
    qstrcpy(source, "停止 %1");
    QCOMPARE(Translate(Language::Japanese, Phrase{source, {"2"}}), QStringLiteral("停止 2"));
}

// The trainers never ask the system for a language.
void Test_Language::japanese_whatever_the_system_says() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("LANGUAGE", "en");
    const Trainer swapflow(Swapflow_Program(), Samples());
    // The locale and the variable are put back before the first check, since a failing QCOMPARE
    // returns at once and would leave the English locale to the tests that follow.
    QLocale::setDefault(before);
    qunsetenv("LANGUAGE");
    QCOMPARE(swapflow.s().window.caption, QStringLiteral("バブルソート"));
    QCOMPARE(swapflow.s()[Name::Label4].caption, QStringLiteral("データを選択してください！"));
    QCOMPARE(swapflow.s()[Name::cmdNext].caption, QStringLiteral("次のステップ"));
}

void Test_Language::english_shows_no_japanese_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("Swapflow") << &Swapflow_Program() << "Bubble Sort";
    QTest::newRow("Pickflow") << &Pickflow_Program() << "Selection Sort";
}

// A whole English run, from start-up through a pause, every step of
// data_03.txt to the finish, and a set that cannot be read: every caption
// it ever shows is English, and the named texts are the ones a user reads.
void Test_Language::english_shows_no_japanese() {
    QFETCH(const Program*, program);
    QFETCH(QString, title);
    const Trainer t(*program, Samples(Language::English));
    Trainer_State& s = t.s();
    // Captions are gathered at each stage and searched at the end, so a text shown for only one
    // step is still caught.
    QStringList seen = Captions(t);
    QCOMPARE(s.window.caption, title);
    const QList<std::pair<Name, QString>> captions = {
        {Name::Folder_Button, "Open data folder"},
        {Name::Label1, "Choose data:"},
        {Name::Option1, "Ascending"},
        {Name::Option2, "Descending"},
        {Name::Label6, "Comparisons:"},
        {Name::cmdNext, "Next step"},
        {Name::cmdAuto, "Auto"},
        {Name::cmdPause, "Pause"},
        {Name::cmdReset, "Reset"},
        {Name::cmdReset_Data, "Reset existing data"},
        {Name::Label4, "Please choose a data set!"},
    };
    for (const auto& [name, caption] : captions) {
        QCOMPARE(s[name].caption, caption);
    }

    QVERIFY(t.Choose("data_03.txt"));
    QCOMPARE(s.announcement, QStringLiteral("data_03.txt, n is 10"));
    t.control->cmdPause_Click();
    QCOMPARE(s[Name::cmdPause].caption, QStringLiteral("Continue"));
    seen += Captions(t);
    t.control->cmdPause_Click();
    QCOMPARE(s[Name::cmdPause].caption, QStringLiteral("Pause"));
    // The loop relies on the finish disabling cmdNext. Announcements are added separately because
    // Captions doesn't hold them.
    while (s[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        seen += Captions(t);
        seen += s.announcement;
    }
    QCOMPARE(s[Name::Label4].caption, QStringLiteral("The sort has finished!"));
    QCOMPARE(s.announcement, QStringLiteral("End, The sort has finished!"));
    // The address tells the programs apart, so Swapflow_Program() has to return the same object at
    // each call. These entries also prove that the run went through both outcomes of a judgement,
    // so the search below covers both.
    if (program == &Swapflow_Program()) {
        QVERIFY(seen.contains("Label_Q2_v: true"));
        QVERIFY(seen.contains("Label_Q2_v: false"));
        QVERIFY(seen.contains("a > b ?, true, Yes"));
        QVERIFY(seen.contains("a ← D(i), a is 10"));
    }

    t.control->cmdReset_Click();
    QVERIFY(QFile::remove(t.control->Folder().Path() + "/data_01.txt"));
    // Choose still returns true with the file gone: the failed read is reported by the status
    // line, not by the result.
    QVERIFY(t.Choose("data_01.txt"));
    QCOMPARE(s[Name::Label4].caption, QStringLiteral("Could not read “data_01.txt”."));
    seen += Captions(t);

    for (const QString& caption : seen) {
        QVERIFY2(!Has_Japanese(caption), qPrintable(caption));
    }
}

// Prediction mode's questions and scores follow the language; a question
// open while the language changes is completed in the new one.
void Test_Language::prediction_speaks_the_language() {
    const Trainer t(Swapflow_Program(), Samples());
    Trainer_State& s = t.s();
    t.control->Prediction_Click();
    QVERIFY(t.Choose("data_03.txt"));
    // Three steps reach the first judgement, which prediction mode holds open as a question.
    for (int k = 0; k < 3; ++k) {
        t.control->cmdNext_Click();
    }
    QCOMPARE(
        s[Name::Label4].caption,
        QStringLiteral("予想：「i < n ?」は Yes？ No？（Y / N キー、またはマーカーをクリック）"));
    t.control->Set_Language(Language::English);
    QCOMPARE(s[Name::Label4].caption,
             QStringLiteral("Predict: is “i < n ?” Yes or No? (Y / N key, or click a marker)"));
    // The answer goes to the question asked before the switch. It is scored once, 1/1, and the
    // judgement's own field fills in English too.
    t.control->Answer_Yes();
    QCOMPARE(s[Name::Label4].caption, QStringLiteral("Right! Predictions 1/1"));
    QCOMPARE(s[Name::Label_Q1_v].caption, QStringLiteral("true"));
    QStringList seen = Captions(t);
    while (s[Name::cmdNext].enabled) {
        t.control->cmdNext_Click();
        if (s[Name::Label4].caption.startsWith(u"Predict:")) {
            // No is given whatever the question, so the run goes on without the test working out
            // the answers. This run has true and false judgements, so both the right and the wrong
            // wording come up.
            t.control->Answer_No();
        }
        seen += Captions(t);
    }
    // Only the start and the end of the text are checked, which leaves the score between them
    // free.
    QVERIFY2(s[Name::Label4].caption.startsWith(u"The sort has finished! "),
             qPrintable(s[Name::Label4].caption));
    QVERIFY(s[Name::Label4].caption.endsWith(u" right"));
    for (const QString& caption : seen) {
        QVERIFY2(!Has_Japanese(caption), qPrintable(caption));
    }
    t.control->Set_Language(Language::Japanese);
    QVERIFY(s[Name::Label4].caption.startsWith(QStringLiteral("ソートは終了しました！ 予想 ")));
}

// A run a reset replaced comes back in the language switched to since.
void Test_Language::a_run_brought_back_speaks_todays_language() {
    const Trainer t(Swapflow_Program(), Samples());
    QVERIFY(t.Choose("data_03.txt"));
    for (int k = 0; k < 20; ++k) {
        t.control->cmdNext_Click();
    }
    const QStringList data = Run_Data(t);
    // The reset comes before the switch, so the run is put away while the trainer still speaks
    // Japanese and must be put into English when it returns.
    t.control->cmdReset_Click();
    t.control->Set_Language(Language::English);
    t.control->Back_One();
    // One step back undoes the whole reset: the count is 20 again.
    QCOMPARE(t.s().run.step_count, 20);
    for (const QString& caption : Captions(t)) {
        QVERIFY2(!Has_Japanese(caption), qPrintable(caption));
    }
    t.control->Set_Language(Language::Japanese);
    // A step forward and one back must land on the same state, which shows that the run brought
    // back can be carried on, not just looked at.
    t.control->cmdNext_Click();
    t.control->Back_One();
    // Timer2's start count is the reset's; nothing else differs.
    const auto no_timers = [](QStringList lines) {
        // The parameter is a copy, so the caller's list stays whole. The entries of all three
        // timers go, as each starts with this word.
        lines.removeIf([](const QString& line) { return line.startsWith(u"timer "); });
        return lines;
    };
    QCOMPARE(no_timers(Run_Data(t)), no_timers(data));
}

void Test_Language::switching_keeps_every_run_value_data() {
    QTest::addColumn<const Program*>("program");
    // Words for Do, which the test joins with spaces and plays in order before the switch.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("status");  // Label4 in English
    QTest::addColumn<QString>("pause");   // cmdPause in English
    const QString prompt = "Please choose a data set!";
    QTest::newRow("at start-up") << &Swapflow_Program() << QStringList{} << prompt << "Pause";
    QTest::newRow("paused mid-run")
        << &Swapflow_Program() << QStringList{"choose", "auto", "tick", "tick", "pause", "next"}
        << ""
        << "Continue";
    QTest::newRow("after a judgement")
        << &Swapflow_Program() << QStringList{"choose", "next", "next", "next"} << ""
        << "Pause";
    QTest::newRow("finished") << &Swapflow_Program() << QStringList{"choose", "end"}
                              << "The sort has finished!"
                              << "Pause";
    QTest::newRow("finished, status blinked")
        << &Pickflow_Program() << QStringList{"choose", "end", "blink"} << "The sort has finished!"
        << "Pause";
    // The message holds a file name, so a switch has to translate the sentence again and keep the
    // name in it.
    QTest::newRow("a set that cannot be read")
        << &Pickflow_Program() << QStringList{"lose", "choose"} << "Could not read “data_03.txt”."
        << "Pause";
    // A reset doesn't end a pause: the button still offers to continue, and must say so in the new
    // language.
    QTest::newRow("reset after a pause")
        << &Pickflow_Program() << QStringList{"choose", "pause", "reset"} << prompt << "Continue";
}

// A switch of language mid-run says every caption again, the status line
// already shown too, and changes nothing else; switching back gives the
// Japanese captions exactly as they were.
void Test_Language::switching_keeps_every_run_value() {
    QFETCH(const Program*, program);
    QFETCH(QStringList, actions);
    QFETCH(QString, status);
    QFETCH(QString, pause);
    const Trainer t(*program, Samples());
    QVERIFY(Do(t, actions.join(u' ')));
    const QStringList japanese = Captions(t);
    // Both snapshots belong before the first switch; taken later, they would already hold whatever
    // the switch changed.
    const QStringList data = Run_Data(t);

    t.control->Set_Language(Language::English);
    QCOMPARE(t.control->Current_Language(), Language::English);
    QCOMPARE(t.s()[Name::Label4].caption, status);
    QCOMPARE(t.s()[Name::cmdPause].caption, pause);
    // Run_Data includes the timers' start counts, so a switch that restarted a timer fails here.
    QCOMPARE(Run_Data(t), data);
    for (const QString& caption : Captions(t)) {
        QVERIFY2(!Has_Japanese(caption), qPrintable(caption));
    }

    t.control->Set_Language(Language::Japanese);
    QCOMPARE(Captions(t), japanese);
    QCOMPARE(Run_Data(t), data);
}

QTEST_GUILESS_MAIN(Test_Language)
#include "test_language.moc"
