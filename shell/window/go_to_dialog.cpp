/*
 * Asks for a step number and lets the dialog close as accepted only when Read_Step_Number finds a
 * step in the text. Each change of the text and each refused acceptance passes through
 * Show_Refusal, which writes the reason under the field. The caller reads Step() after exec() has
 * returned Accepted; until then it is empty.
 */
#include "go_to_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

Go_To_Dialog::Go_To_Dialog(QWidget* parent, const Trainer_State& s, Step_Range range,
                           std::int64_t position)
    : QDialog(parent), state_(s), range_(range) {
    setObjectName(QStringLiteral("Go_To_Dialog"));
    setWindowTitle(s.Text({QT_TRANSLATE_NOOP("Trainer", "ステップへ移動")}));
    auto* layout = new QVBoxLayout(this);

    const QString range_text = s.Text(Range_Phrase(range));
    range_label_ = new QLabel(range_text, this);
    range_label_->setObjectName(QStringLiteral("Go_To_Range"));
    layout->addWidget(range_label_);

    // The field starts at the current position brought into the range: with a range of 5 to 20,
    // position 30 starts as 20 and position 2 as 5. Without a last step only the lower end
    // applies.
    if (range.last) {
        position = std::min(position, *range.last);
    }
    field_ = new QLineEdit(QString::number(std::max(position, range.first)), this);
    field_->setObjectName(QStringLiteral("Go_To_Step"));
    field_->setAccessibleName(range_text);
    field_->selectAll();
    range_label_->setBuddy(field_);
    layout->addWidget(field_);

    refusal_ = new QLabel(this);
    refusal_->setObjectName(QStringLiteral("Go_To_Refusal"));
    refusal_->setWordWrap(true);
    layout->addWidget(refusal_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* go = buttons_->button(QDialogButtonBox::Ok);
    go->setText(s.Text({QT_TRANSLATE_NOOP("Trainer", "移動")}));
    go->setObjectName(QStringLiteral("Go_To_Go"));
    go->setAccessibleName(go->text());
    QPushButton* cancel = buttons_->button(QDialogButtonBox::Cancel);
    cancel->setText(s.Text({QT_TRANSLATE_NOOP("Trainer", "キャンセル")}));
    cancel->setObjectName(QStringLiteral("Go_To_Cancel"));
    cancel->setAccessibleName(cancel->text());
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &Go_To_Dialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &Go_To_Dialog::reject);
    // Connected after the field has its first text, so the dialog opens without a refusal.
    connect(field_, &QLineEdit::textChanged, this, &Go_To_Dialog::Show_Refusal);
}

void Go_To_Dialog::Show_Refusal() {
    const Step_Choice choice = Read_Step_Number(field_->text(), range_);
    const QString reason = choice.refusal.Empty() ? QString() : state_.Text(choice.refusal);
    refusal_->setText(reason);
    // A reason may wrap onto more lines than the dialog was laid out for:
    // it grows to show them whole (and keeps its size while one types on).
    layout()->activate();
    // Only the height is adjusted; the width stays, and a shorter reason does not shrink the
    // dialog.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height()) {
        resize(width(), needed);
    }
    // A screen reader in the field hears why its text is no step.
    field_->setAccessibleDescription(reason);
}

void Go_To_Dialog::accept() {
    const Step_Choice choice = Read_Step_Number(field_->text(), range_);
    // The text is read afresh here. On a refusal the base accept() is not called, which keeps the
    // dialog open with the focus back in the field.
    if (!choice.step) {
        Show_Refusal();
        field_->setFocus();
        return;
    }
    step_ = choice.step;
    QDialog::accept();
}
