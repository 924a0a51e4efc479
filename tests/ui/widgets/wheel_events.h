#pragma once

#include <QApplication>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

namespace sk::test {

// Sends a wheel event as a mouse (or the given device) would, over the middle of `target`.
// `angle` is in eighths of a degree: 120 is one notch, positive away from the user.
inline bool sendWheel(QWidget* target, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QPointingDevice* device = QPointingDevice::primaryPointingDevice()) {
    const QPointF at = target->rect().center();
    QWheelEvent event(at, target->mapToGlobal(at), {}, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false, Qt::MouseEventNotSynthesized, device);
    QCoreApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// Pixels one wheel notch scrolls.
inline double notchPixels() { return QApplication::wheelScrollLines() * 20.0; }

}  // namespace sk::test
