#pragma once

#include <QAccessibleInterface>
#include <QWidget>

// Teaches Qt's accessibility how to present the trainer window's own
// widgets: the window as a frame with its caption, the status line as a
// status bar, the canvas of lines as nothing a screen reader stops at, and
// every control placed outside the client area as not showing (its buttons
// still pressable). Call once, before any window is built.
void Install_Trainer_Accessibility();

// What a screen reader reads of a part of a widget that is no widget itself
// (a bar of the chart, a cell of the record, the text under a label): a
// read-only item of `owner` without children, which a subclass names,
// places and gives its role.
class Widget_Part_Accessible : public QAccessibleInterface {
public:
    explicit Widget_Part_Accessible(QWidget* owner) : owner_(owner) {}

    bool isValid() const override { return owner_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

protected:
    // The owner's whole rectangle on the screen.
    QRect Owner_Rect() const { return owner_->rect().translated(owner_->mapToGlobal(QPoint())); }

private:
    QWidget* owner_;
};
