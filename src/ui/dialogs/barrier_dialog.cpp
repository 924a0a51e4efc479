/*
 * Keeps a frameless, translucent dialog exactly over its parent's window and fills it with the
 * barrier colour. An event filter on that window calls coverWindow() again whenever it moves or
 * changes size.
 */
#include "ui/dialogs/barrier_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace sk {

BarrierDialog::BarrierDialog(QColor barrier, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      barrier_(barrier),
      covered_(parent ? parent->window() : nullptr) {
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    if (covered_) covered_->installEventFilter(this);
    coverWindow();
}

void BarrierDialog::coverWindow() {
    if (covered_) {
        setGeometry(covered_->geometry());
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800));
}

void BarrierDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), barrier_);
}

void BarrierDialog::mousePressEvent(QMouseEvent* event) {
    // The panel is asked for at each press, as a subclass may have moved it. The rejection goes
    // through the virtual reject(), so a subclass can refuse it.
    if (!panelGeometry().contains(event->position().toPoint())) {
        event->accept();
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void BarrierDialog::showEvent(QShowEvent* event) {
    coverWindow();
    QDialog::showEvent(event);
}

bool BarrierDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == covered_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        coverWindow();
    // Passes the event on, so the covered window still handles its own move or resize.
    return QDialog::eventFilter(watched, event);
}

}  // namespace sk
