#pragma once

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace sk::test {

// Keys go where the keyboard focus is, as a teacher's keys do; the events they cause run.
struct FocusedKeys {
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    // One character at a time, each to the widget that has the focus by then.
    static void type(const QString& text) {
        for (const QChar character : text) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClicks(focused, QString(character));
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace sk::test
