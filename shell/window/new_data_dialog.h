#pragma once

#include "data_folder.h"
#include "new_data.h"
#include "trainer_state.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The dialog of 新しいデータ…: a name (the first free data_NN.txt at first),
// the values typed or made by a preset, and a preview of the first values
// with their count. Its OK checks the name and the values, saying below them
// why it refuses either; asks before replacing a name that exists; and then
// hands the set to `write`, which gives what went wrong (a full disk) or an
// empty phrase. It closes only once the set was written.
class New_Data_Dialog : public QDialog {
public:
    using Writer = std::function<Phrase(const New_Data_Set& set)>;
    New_Data_Dialog(QWidget* parent, const Trainer_State& s, const Data_Folder& folder,
                    Writer write);

    void accept() override;

private:
    // The values the dialog would write now, or why there are none.
    Typed_Values Values() const;
    void Show_Preview();
    void Refuse(const Phrase& why);
    QString Text(const char* source) const { return state_.Text({source}); }

    const Trainer_State& state_;
    const Data_Folder& folder_;
    Writer write_;
    std::uint64_t seed_;
    QLineEdit* name_ = nullptr;
    QComboBox* preset_ = nullptr;
    QPlainTextEdit* values_ = nullptr;
    QSpinBox* count_ = nullptr;
    QSpinBox* least_ = nullptr;
    QSpinBox* greatest_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* refusal_ = nullptr;
};
