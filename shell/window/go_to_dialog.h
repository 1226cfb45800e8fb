#pragma once

#include "step_number.h"
#include "trainer_state.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The dialog of ステップへ移動…: it asks for a step number in the range
// that run control gives, shows the range above the field and, below it,
// why the text typed is no step (as it is typed, and again when 移動 is
// pressed, which then leaves the dialog open). It is accepted only with a
// step of the range, exactly the one typed.
class Go_To_Dialog : public QDialog {
public:
    Go_To_Dialog(QWidget* parent, const Trainer_State& s, Step_Range range, std::int64_t position);

    // The step typed, once accepted.
    std::optional<std::int64_t> Step() const { return step_; }

    void accept() override;

private:
    void Show_Refusal();

    const Trainer_State& state_;
    Step_Range range_;
    QLabel* range_label_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* refusal_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::optional<std::int64_t> step_;
};
