#pragma once

#include "ui/scheme_palettes.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/theme_style.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace sk::test {

// A shown, active window to open popovers in, and the keyboard as a user has it: each key goes
// to whichever widget has the focus. It is in the installed theme's palette (the default light
// theme's before any).
class PopoverWindow {
public:
    explicit PopoverWindow(QSize size = {800, 600}) {
        const AppTheme* theme = installedAppTheme();
        window.setPalette(theme ? paletteOf(*theme) : schemePalette(false));
        window.resize(size);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, key, modifiers);
    }

    // A press and release at `position` in the window, delivered to the widget there.
    void clickAt(QPoint position) {
        QWidget* target = window.childAt(position);
        if (!target) target = &window;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&window, position));
    }

    QWidget window;
};

}  // namespace sk::test
