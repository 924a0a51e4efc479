#pragma once

#include <QApplication>
#include <QTimer>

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

}  // namespace sk::test
