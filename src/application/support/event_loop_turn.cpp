#include "application/support/event_loop_turn.h"

#include <QCoreApplication>
#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace sk {

QCoro::Task<void> nextEventLoopTurn() {
    const QObject& program = *QCoreApplication::instance();
    co_await nextEventLoopTurn(program);
}

QCoro::Task<void> nextEventLoopTurn(const QObject& owner) {
    QTimer turn;
    turn.setSingleShot(true);
    QObject::connect(&owner, &QObject::destroyed, &turn, &QTimer::stop);
    turn.start(0);
    co_await qCoro(turn).waitForTimeout();
}

}  // namespace sk
