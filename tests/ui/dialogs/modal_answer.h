#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace sk::test {

// Acts on the next modal dialog once its own event loop runs, as a teacher would.
template <typename Dialog>
void whenModalOpens(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog open";
        act(*dialog);
    });
}

// Acts once `window` is the active window, as a teacher can only type into a window that has the
// keyboard: at once when it is already.
inline void whenActive(QWidget& window, std::function<void()> act) {
    if (window.isActiveWindow()) return act();
    class ActivationWatch final : public QObject {
    public:
        ActivationWatch(QWidget& watched, std::function<void()> then)
            : QObject(&watched), then_(std::move(then)) {
            watched.installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowActivate) {
                QTimer::singleShot(0, parent(), then_);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> then_;
    };
    new ActivationWatch(window, std::move(act));
}

}  // namespace sk::test
