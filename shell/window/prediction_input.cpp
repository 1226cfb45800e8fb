#include "prediction_input.h"

#include "data_text.h"
#include "display.h"
#include "event_table.h"
#include "trainer_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// A character typed for a value: a digit, a sign or a point, in either
// width, as a data-set line may hold them.
bool Is_Value_Text(const QString& text) {
    static const QString accepted = QStringLiteral("0123456789+-.");
    const QString half = Half_Width_Text(text);
    return half.size() == 1 && accepted.contains(half.front());
}

}  // namespace

Prediction_Input::Prediction_Input(Trainer_Window& window, const Run_Control& control)
    : QObject(&window), window_(window), control_(control) {
    // Keys go to the focus widget, whichever it is, so the whole application
    // is watched; only this window's widgets are answered for.
    qApp->installEventFilter(this);
}

bool Prediction_Input::In_Window(QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget != nullptr && widget->window() == &window_;
}

bool Prediction_Input::Clicked(QObject* watched) {
    const Prediction& prediction = control_.Prediction_Mode();
    if (prediction.Asked_Kind() == Question_Kind::Next_Box) {
        for (int k = 0; window_.Box(k) != nullptr; ++k) {
            if (watched == window_.Box(k)) {
                window_.Dispatch([k](Run_Control& control) { control.Box_Click(k); });
                return true;
            }
        }
        return false;
    }
    const int decision = prediction.Asked_Decision();
    if (decision == 0) {
        return false;
    }
    for (const Name marker : {Yes_Marker(decision), No_Marker(decision)}) {
        if (watched == window_.Control(marker)) {
            window_.Dispatch([marker](Run_Control& control) { control.Marker_Click(marker); });
            return true;
        }
    }
    return false;
}

bool Prediction_Input::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const Question_Kind asked = control_.Prediction_Mode().Asked_Kind();
    if (asked == Question_Kind::None || !In_Window(watched)) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && Clicked(watched);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Handler handler = Question_Key_Handler(asked, key->key(), key->modifiers());
    const bool typed =
        handler == nullptr && asked == Question_Kind::Value &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        Is_Value_Text(key->text());
    if (handler == nullptr && !typed) {
        return false;
    }
    // Claiming the shortcut override keeps every shortcut off the key; the
    // key press that follows is the answer.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (typed) {
        // A held digit repeats as typing does.
        const QString text = key->text();
        window_.Dispatch([text](Run_Control& control) { control.Type_Answer(text); });
    } else if (!key->isAutoRepeat() || key->key() == Qt::Key_Backspace ||
               (asked == Question_Kind::Next_Box && key->key() != Qt::Key_Return &&
                key->key() != Qt::Key_Enter && key->key() != Qt::Key_Escape)) {
        // Held arrows and Backspace repeat; an answer is given once.
        window_.Dispatch([handler](Run_Control& control) { (control.*handler)(); });
    }
    return true;
}
