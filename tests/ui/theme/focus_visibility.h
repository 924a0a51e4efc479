#pragma once

#include "ui/installed_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sk::test {

// What a teacher sees of the keyboard focus: the window's picture around `widget` (4 px beyond
// its edges, where a ring may stand) with the focus on it and with it elsewhere.
inline bool focusShowsOn(QWidget& window, QWidget& widget, QWidget& elsewhere) {
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) scroll->ensureWidgetVisible(&widget, 8, 8);
    QApplication::processEvents();
    const QRect around =
        QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()).adjusted(-4, -4, 4, 4).intersected(window.rect());
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = window.grab(around).toImage();
    elsewhere.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage unfocused = window.grab(around).toImage();
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return focused != unfocused;
}

// A short name of the widget for a failure message: its class, object name and text.
inline QString focusStopName(const QWidget& widget) {
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty()) name += u'#' + widget.objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button && !button->text().isEmpty())
        name += QStringLiteral(" \"") + button->text() + u'"';
    else if (!widget.accessibleName().isEmpty())
        name += QStringLiteral(" [") + widget.accessibleName() + u']';
    return name;
}

// The next widget Tab stops at after `widget`, in the focus chain.
inline QWidget* nextTabStop(QWidget& widget) {
    for (QWidget* next = widget.nextInFocusChain(); next && next != &widget; next = next->nextInFocusChain())
        // A scrolling page itself is left out: its focus is that of what it holds.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
            !qobject_cast<QScrollArea*>(next))
            return next;
    return nullptr;
}

// Walks the window's Tab stops from `first` (at most `maxStops`, once round) and names those
// whose focus cannot be seen. `elsewhere` takes the focus while a stop is pictured without it; it
// must not be one of the stops (a spare line edit outside the window's picture will do).
inline QStringList tabStopsWithoutVisibleFocus(QWidget& window, QWidget& first, QWidget& elsewhere,
                                               int maxStops = 80) {
    QStringList unseen;
    QList<QWidget*> visited;
    first.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (int stop = 0; stop < maxStops; ++stop) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || visited.contains(focused) || !window.isAncestorOf(focused)) break;
        visited << focused;
        if (!focusShowsOn(window, *focused, elsewhere)) unseen << focusStopName(*focused);
        QWidget* next = nextTabStop(*focused);
        if (!next) break;
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    return unseen;
}

// The same over all of the window's Tab stops, from its first; a spare line edit outside its
// picture takes the focus in between.
inline QStringList windowTabStopsWithoutVisibleFocus(QWidget& window, int maxStops = 120) {
    QLineEdit elsewhere(&window);
    elsewhere.setFocusPolicy(Qt::ClickFocus);
    elsewhere.setGeometry(-200, -200, 40, 20);
    elsewhere.show();
    QWidget* first = nextTabStop(window);
    if (!first) return {QStringLiteral("no Tab stop")};
    return tabStopsWithoutVisibleFocus(window, *first, elsewhere, maxStops);
}

// The window `open` makes, walked in the light and then the dark theme: a failure names the Tab
// stops whose focus cannot be seen.
inline void expectVisibleFocusInBothThemes(const std::function<std::unique_ptr<QWidget>()>& open) {
    for (const bool dark : {false, true}) {
        const InstalledTheme theme(dark);
        const std::unique_ptr<QWidget> window = open();
        const QStringList unseen = windowTabStopsWithoutVisibleFocus(*window);
        EXPECT_TRUE(unseen.isEmpty()) << (dark ? "dark:\n" : "light:\n") << unseen.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace sk::test
