#include "prediction_input.h"

#include "display.h"
#include "event_table.h"
#include "trainer_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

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

bool Prediction_Input::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    if (!control_.Prediction_Mode().Asking() || !In_Window(watched)) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int decision = control_.Prediction_Mode().Asked_Decision();
        if (mouse->button() != Qt::LeftButton) {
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
    const auto* key = static_cast<QKeyEvent*>(event);
    const Handler handler = Question_Key_Handler(key->key(), key->modifiers());
    if (handler == nullptr) {
        return false;
    }
    // Claiming the shortcut override keeps every shortcut off the key; the
    // key press that follows is the answer.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (!key->isAutoRepeat()) {
        window_.Dispatch([handler](Run_Control& control) { (control.*handler)(); });
    }
    return true;
}
