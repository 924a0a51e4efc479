#include "application/archive/archive_import_turns.h"

#include <qcoro/qcorosignal.h>

namespace sk {

QCoro::Task<void> ArchiveImportTurns::take() {
    // Every waiter wakes when the turn is freed; the first to run takes it, the others wait again.
    while (held_) co_await qCoro(this, &ArchiveImportTurns::freed);
    held_ = true;
}

void ArchiveImportTurns::release() {
    held_ = false;
    QMetaObject::invokeMethod(this, &ArchiveImportTurns::freed, Qt::QueuedConnection);
}

}  // namespace sk
