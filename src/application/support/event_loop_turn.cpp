#include "application/support/event_loop_turn.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace sk {

QCoro::Task<void> nextEventLoopTurn() {
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await qCoro(turn).waitForTimeout();
}

}  // namespace sk
