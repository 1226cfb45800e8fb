/*
 * Builds a form whose preview and whose OK both read their values through Values(), so what the
 * user sees is what gets written. A change in the preset box, the value field or a spin box runs
 * Show_Preview, which also enables the fields that the chosen preset uses. OK runs accept, which
 * checks the name, then the values, then whether the name is taken, and calls write_ last. Each
 * failing step leaves the dialog open with its fields as they are. The random seed is drawn once
 * per dialog, so repeated calls of Values() ask for the same random data.
 */
#include "new_data_dialog.h"

#include "value_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int Preview_Values = 20;
constexpr int Default_Count = 10;
constexpr int Default_Greatest = 100;
// The bounds of the two value boxes, on both sides of zero. Both the bound and the widest span,
// 2,000,000,000, fit a 32-bit int.
constexpr int Widest_Value = 1'000'000'000;

// The preset box's items after 入力した値, in the order of the enum.
constexpr std::pair<Preset, const char*> Presets[] = {
    {Preset::Random, QT_TRANSLATE_NOOP("Trainer", "乱数")},
    {Preset::Ascending, QT_TRANSLATE_NOOP("Trainer", "昇順")},
    {Preset::Descending, QT_TRANSLATE_NOOP("Trainer", "降順")},
    {Preset::Nearly_Sorted, QT_TRANSLATE_NOOP("Trainer", "ほぼ整列")},
    {Preset::Many_Equal, QT_TRANSLATE_NOOP("Trainer", "同じ値が多い")},
};

// The range is set before the value, because a new spin box runs from 0 to 99 and setValue clamps
// to the range: a starting value of 100 would become 99.
QSpinBox* Spin_Box(QWidget* parent, const char* name, int least, int greatest, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(least, greatest);
    box->setValue(value);
    return box;
}

}  // namespace

// The state and the folder are held by reference and must outlive the dialog. The signals are
// connected near the end, once the fields they read exist.
New_Data_Dialog::New_Data_Dialog(QWidget* parent, const Trainer_State& s, const Data_Folder& folder,
                                 Writer write)
    : QDialog(parent),
      state_(s),
      folder_(folder),
      write_(std::move(write)),
      seed_(QRandomGenerator::global()->generate64()) {
    setObjectName(QStringLiteral("New_Data_Dialog"));
    setWindowTitle(Text(QT_TRANSLATE_NOOP("Trainer", "新しいデータ")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // The caption serves twice: as the visible label, whose buddy is the field, and as the field's
    // name for a screen reader.
    const auto add_row = [&](const char* caption, QWidget* field) {
        const QString text = Text(caption);
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        field->setAccessibleName(text);
        form->addRow(label, field);
    };

    name_ = new QLineEdit(folder.First_Free_Name(), this);
    name_->setObjectName(QStringLiteral("New_Data_Name"));
    add_row(QT_TRANSLATE_NOOP("Trainer", "名前"), name_);

    preset_ = new QComboBox(this);
    preset_->setObjectName(QStringLiteral("New_Data_Preset"));
    // Typed values are item 0, so preset item k is Presets[k - 1]; Values() and Show_Preview rely
    // on this offset.
    preset_->addItem(Text(QT_TRANSLATE_NOOP("Trainer", "入力した値")));
    for (const auto& [preset, caption] : Presets) {
        preset_->addItem(Text(caption));
    }
    add_row(QT_TRANSLATE_NOOP("Trainer", "作り方"), preset_);

    values_ = new QPlainTextEdit(this);
    values_->setObjectName(QStringLiteral("New_Data_Values"));
    // Tab moves to the next field instead of entering a tab character, so the form can be walked
    // by keyboard.
    values_->setTabChangesFocus(true);
    add_row(QT_TRANSLATE_NOOP("Trainer", "値"), values_);

    count_ = Spin_Box(this, "New_Data_Count", 1, int(Largest_Data_Set_Values), Default_Count);
    add_row(QT_TRANSLATE_NOOP("Trainer", "個数"), count_);
    least_ = Spin_Box(this, "New_Data_Least", -Widest_Value, Widest_Value, 0);
    add_row(QT_TRANSLATE_NOOP("Trainer", "最小値"), least_);
    greatest_ = Spin_Box(this, "New_Data_Greatest", -Widest_Value, Widest_Value, Default_Greatest);
    add_row(QT_TRANSLATE_NOOP("Trainer", "最大値"), greatest_);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("New_Data_Preview"));
    preview_->setWordWrap(true);
    preview_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    add_row(QT_TRANSLATE_NOOP("Trainer", "プレビュー"), preview_);

    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("New_Data_Refusal"));
    refusal_->setWordWrap(true);
    layout->addWidget(refusal_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(Text(QT_TRANSLATE_NOOP("Trainer", "作成")));
    ok->setObjectName(QStringLiteral("New_Data_OK"));
    ok->setAccessibleName(ok->text());
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setText(Text(QT_TRANSLATE_NOOP("Trainer", "キャンセル")));
    cancel->setObjectName(QStringLiteral("New_Data_Cancel"));
    cancel->setAccessibleName(cancel->text());
    layout->addWidget(buttons);
    // The button reaches the override of accept, so OK closes the dialog only when that function
    // gets to QDialog::accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &New_Data_Dialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &New_Data_Dialog::reject);

    // Connected only now: adding the first item to the preset box already changes its current
    // index, and Show_Preview would then use fields not yet made. The call below fills the preview
    // once by hand.
    connect(preset_, &QComboBox::currentIndexChanged, this, &New_Data_Dialog::Show_Preview);
    connect(values_, &QPlainTextEdit::textChanged, this, &New_Data_Dialog::Show_Preview);
    for (QSpinBox* box : {count_, least_, greatest_}) {
        connect(box, &QSpinBox::valueChanged, this, &New_Data_Dialog::Show_Preview);
    }
    Show_Preview();
    values_->setFocus();
}

Typed_Values New_Data_Dialog::Values() const {
    const int index = preset_->currentIndex();
    // Covers item 0, the typed values, and -1, which the box gives when nothing is selected.
    if (index <= 0) {
        return Read_Typed_Values(values_->toPlainText());
    }
    // Item 1 gives Presets[0], the random preset. With seed_ unchanged, the same settings make the
    // same request in the preview and on OK.
    const Preset_Request request{Presets[index - 1].first, count_->value(), least_->value(),
                                 greatest_->value(), seed_};
    // Asked before Make_Preset, so a refused request is never made into values.
    const Phrase refusal = Preset_Refusal(request);
    if (!refusal.Empty()) {
        return {{}, refusal};
    }
    return {Make_Preset(request), {}};
}

void New_Data_Dialog::Show_Preview() {
    const bool typed = preset_->currentIndex() <= 0;
    values_->setEnabled(typed);
    count_->setEnabled(!typed);
    // Item 1 is the random preset because it stands first in Presets; moving it there means
    // changing this number too.
    const bool random = preset_->currentIndex() == 1;
    least_->setEnabled(random);
    greatest_->setEnabled(random);
    const Typed_Values made = Values();
    // The reason takes the place of the preview while the user is still editing; the label below
    // the form is left to Refuse.
    if (!made.refusal.Empty()) {
        preview_->setText(state_.Text(made.refusal));
        return;
    }
    QStringList first;
    // With 25 values the preview lists 20, adds the ellipsis and still gives the count 25; with
    // exactly 20 there is no ellipsis.
    for (size_t k = 0; k < made.values.size() && k < size_t(Preview_Values); ++k) {
        first.append(Value_Text(made.values[k]));
    }
    QString shown = first.join(QStringLiteral(", "));
    if (made.values.size() > size_t(Preview_Values)) {
        shown += QStringLiteral(", …");
    }
    preview_->setText(state_.Text(
        {QT_TRANSLATE_NOOP("Trainer", "%1 個：%2"), {QString::number(made.values.size()), shown}}));
}

void New_Data_Dialog::Refuse(const Phrase& why) {
    const QString text = state_.Text(why);
    refusal_->setText(text);
    // A screen reader hears the sentence where the focus is.
    setAccessibleDescription(text);
}

// Each check returns early after saying why, and nothing is written before the last one has
// passed.
void New_Data_Dialog::accept() {
    New_Data_Set set;
    set.name = Check_Data_Set_Name(name_->text());
    if (!set.name.refusal.Empty()) {
        Refuse(set.name.refusal);
        name_->setFocus();
        return;
    }
    // Made afresh from the fields, so the set does not depend on what the preview label holds.
    Typed_Values made = Values();
    if (!made.refusal.Empty()) {
        Refuse(made.refusal);
        return;
    }
    set.values = std::move(made.values);
    // Asked after the other checks, so the user is not asked to overwrite a file with data that
    // would be refused anyway.
    if (folder_.Name_Exists(set.name.name)) {
        QMessageBox ask(
            QMessageBox::Question, windowTitle(),
            state_.Text({QT_TRANSLATE_NOOP("Trainer", "「%1」は既にあります。上書きしますか？"),
                         {set.name.shown}}),
            QMessageBox::Yes | QMessageBox::No, this);
        ask.setObjectName(QStringLiteral("New_Data_Overwrite"));
        ask.button(QMessageBox::Yes)->setText(Text(QT_TRANSLATE_NOOP("Trainer", "上書き")));
        ask.button(QMessageBox::Yes)->setObjectName(QStringLiteral("New_Data_Overwrite_Yes"));
        ask.button(QMessageBox::No)->setText(Text(QT_TRANSLATE_NOOP("Trainer", "キャンセル")));
        ask.button(QMessageBox::No)->setObjectName(QStringLiteral("New_Data_Overwrite_No"));
        // Enter alone keeps the existing data set.
        ask.setDefaultButton(QMessageBox::No);
        // Any answer but Yes, closing the box included, goes back to the name so that another can
        // be typed.
        if (ask.exec() != QMessageBox::Yes) {
            name_->setFocus();
            return;
        }
        // Set only after a Yes, so the writer can tell an agreed replacement from a new name.
        set.replace = true;
    }
    // A phrase that is not empty means the write failed; the dialog stays open and the user can
    // try again.
    const Phrase failed = write_(set);
    if (!failed.Empty()) {
        Refuse(failed);
        return;
    }
    QDialog::accept();
}
