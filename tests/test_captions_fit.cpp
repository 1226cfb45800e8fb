#include "command_menu.h"
#include "widgets.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A long data-set name, so the status line's error sentence is wider than
// the window.
const QString Long_Name = QString(150, u'x') + QStringLiteral(".txt");

// Either program's window over a data folder with the samples and a set of
// a long name, in a language chosen before start-up.
Trainer_Setup Samples_And_Long_Name(Language language) {
    return Trainer_Setup().With_Sets({{Long_Name, " 1\r\n"}}).With_Samples().In(language);
}

// Every label and button of the window whose caption does not fit the
// rectangle it is drawn in, with the room it has and what it needs. A label's
// glyphs must fit across and down, a push button's wrapped lines across and
// down, an option's line across (its 14.25-point glyphs are a pixel or two
// taller than its 17 pixels in the layout itself, in both languages).
QStringList Clipped_Captions(const QWidget* window) {
    QStringList clipped;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const QSize needed(metrics.horizontalAdvance(label->text()),
                           metrics.tightBoundingRect(label->text()).height());
        if (!label->text().isEmpty() &&
            (needed.width() > room.width() || needed.height() > room.height())) {
            clipped.append(QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                               .arg(label->objectName(), label->text())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height()));
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            continue;  // the list views' corner buttons
        }
        const QRect room = Caption_Rect(button);
        const QFontMetrics metrics(button->font());
        const bool one_line = (Caption_Flags(button) & Qt::TextSingleLine) != 0;
        const QSize needed =
            one_line ? QSize(metrics.horizontalAdvance(button->text()), 0)
                     : metrics.boundingRect(room, Caption_Flags(button), button->text()).size();
        if (needed.width() > room.width() || needed.height() > room.height()) {
            clipped.append(QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                               .arg(button->objectName(), button->text())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height()));
        }
    }
    return clipped;
}

// Kana, kanji and the full-width forms.
bool Has_Japanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

}  // namespace

class Test_Captions_Fit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void every_caption_fits_data();
    void every_caption_fits();
    void switching_says_the_window_again_data();
    void switching_says_the_window_again();
};

void Test_Captions_Fit::initTestCase() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void Test_Captions_Fit::every_caption_fits_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<Language>("language");
    QTest::newRow("Swapflow, Japanese") << &Swapflow_Program() << Language::Japanese;
    QTest::newRow("Swapflow, English") << &Swapflow_Program() << Language::English;
    QTest::newRow("Pickflow, Japanese") << &Pickflow_Program() << Language::Japanese;
    QTest::newRow("Pickflow, English") << &Pickflow_Program() << Language::English;
}

// Every caption the window shows during a run, shrunk to fit where it is
// wider than its control, is drawn whole: at start-up, with a set loaded,
// paused, at every step, at the finish and with an error naming a long file.
void Test_Captions_Fit::every_caption_fits() {
    QFETCH(const Program*, program);
    QFETCH(Language, language);
    const Window_Fixture t(*program, Samples_And_Long_Name(language));
    const QSize size = t.window->size();
    QCOMPARE(Clipped_Captions(t.window.get()), QStringList{});

    QVERIFY(t.Choose(QStringLiteral("data_03.txt")));
    t.Run(&Run_Control::cmdPause_Click);
    QCOMPARE(Clipped_Captions(t.window.get()), QStringList{});
    t.Run(&Run_Control::cmdPause_Click);
    while (t.control->State()[Name::cmdNext].enabled) {
        t.Run(&Run_Control::cmdNext_Click);
        QCOMPARE(Clipped_Captions(t.window.get()), QStringList{});
    }

    t.Run(&Run_Control::cmdReset_Click);
    QVERIFY(QFile::remove(t.control->Folder().Path() + u'/' + Long_Name));
    // Its item is wider than the screen, so it is chosen through the
    // window's dispatch, not by a click into the open list.
    const int index = static_cast<int>(t.s().combo_items.indexOf(Long_Name));
    QVERIFY(index >= 0);
    t.window->Dispatch([index](Run_Control& run) { run.Combo1_Click(index); });
    QVERIFY(t.control->State()[Name::Label4].caption.contains(Long_Name));
    QCOMPARE(Clipped_Captions(t.window.get()), QStringList{});
    QCOMPARE(t.window->size(), size);
}

void Test_Captions_Fit::switching_says_the_window_again_data() {
    QTest::addColumn<const Program*>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("Swapflow") << &Swapflow_Program() << "Bubble Sort";
    QTest::newRow("Pickflow") << &Pickflow_Program() << "Selection Sort";
}

// Switched mid-run by the menu's English entry, the window shows the English
// texts at once, the menu's own too, fitted, in the same places; steps kept
// from before come back in English; switched back, it is the Japanese window
// again.
void Test_Captions_Fit::switching_says_the_window_again() {
    QFETCH(const Program*, program);
    QFETCH(QString, title);
    const Window_Fixture t(*program, Samples_And_Long_Name(Language::Japanese));
    const QString japanese_title = t.window->windowTitle();
    QVERIFY(t.Choose(QStringLiteral("data_03.txt")));
    t.Run(&Run_Control::cmdPause_Click);
    for (int k = 0; k < 6; ++k) {
        t.Run(&Run_Control::cmdNext_Click);
    }
    // The menu is built before the places are taken: its widgets are children too.
    QAction* english = t.window->Commands()->Action(Menu_Command::English);
    QList<QRect> places;
    for (const QWidget* widget : t.window->findChildren<QWidget*>()) {
        places.append(widget->geometry());
    }
    QVERIFY(english->isCheckable());
    QVERIFY(!english->isChecked());

    english->trigger();
    QVERIFY(english->isChecked());
    QCOMPARE(english->text(), QStringLiteral("English"));
    const auto text = [&](const char* name) {
        return t.window->findChild<QWidget*>(QLatin1String(name))->property("text").toString();
    };
    QCOMPARE(t.window->windowTitle(), title);
    QCOMPARE(text("cmdPause"), QStringLiteral("Continue"));
    QCOMPARE(text("cmdNext"), QStringLiteral("Next step"));
    QCOMPARE(text("Option2"), QStringLiteral("Descending"));
    QCOMPARE(text("Label6"), QStringLiteral("Comparisons:"));
    QCOMPARE(text("Label3"), QStringLiteral("6"));
    QCOMPARE(t.window->findChild<QWidget*>(QStringLiteral("List2"))->accessibleName(),
             QStringLiteral("List of values"));
    QCOMPARE(t.window->findChild<QWidget*>(QStringLiteral("Label3"))->accessibleName(),
             QStringLiteral("Steps 6"));
    QCOMPARE(t.window->Commands()->Action(Menu_Command::Back_One)->text(),
             QStringLiteral("Back one step\tCtrl+Left, Ctrl+Z"));
    QCOMPARE(t.window->Commands()->Menu()->actions().at(6)->text(),
             QStringLiteral("Pace\tCtrl+Up / Ctrl+Down"));
    QCOMPARE(Clipped_Captions(t.window.get()), QStringList{});
    QList<QRect> english_places;
    for (const QWidget* widget : t.window->findChildren<QWidget*>()) {
        english_places.append(widget->geometry());
    }
    QCOMPARE(english_places, places);

    // Steps kept while the window spoke Japanese come back in English.
    t.Run(&Run_Control::To_Start);
    t.Run(&Run_Control::cmdNext_Click);
    t.Run(&Run_Control::cmdNext_Click);
    t.Run(&Run_Control::cmdNext_Click);
    QCOMPARE(text("Label3"), QStringLiteral("3"));
    for (const QLabel* label : t.window->findChildren<QLabel*>()) {
        QVERIFY2(!Has_Japanese(label->text()), qPrintable(label->text()));
    }

    english->trigger();
    QVERIFY(!english->isChecked());
    QCOMPARE(t.window->windowTitle(), japanese_title);
    QCOMPARE(text("cmdPause"), QStringLiteral("続行"));
    QCOMPARE(text("Label6"), QStringLiteral("比較回数："));
    QCOMPARE(t.window->Commands()->Action(Menu_Command::Back_One)->text(),
             QStringLiteral("一つ戻る\tCtrl+Left, Ctrl+Z"));
}

QTEST_MAIN(Test_Captions_Fit)
#include "test_captions_fit.moc"
