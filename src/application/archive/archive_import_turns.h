#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace sk {

// One import at a time: an import that waits (for pictures read in a worker) holds its turn until
// it is done, and the next one starts only then, so the writes of two imports never interleave.
// Main thread only.
class ArchiveImportTurns : public QObject {
    Q_OBJECT
public:
    // Returns once the caller holds the turn; it must call release() when done.
    QCoro::Task<void> take();
    // Hands the turn on (to a waiting import, in a later turn of the event loop).
    void release();
    bool isHeld() const { return held_; }

signals:
    void freed();

private:
    bool held_ = false;
};

// Holds a turn for a scope and releases it at its end, however the scope is left.
class ArchiveImportTurn {
public:
    explicit ArchiveImportTurn(ArchiveImportTurns& turns) : turns_(turns) {}
    ~ArchiveImportTurn() { turns_.release(); }
    ArchiveImportTurn(const ArchiveImportTurn&) = delete;
    ArchiveImportTurn& operator=(const ArchiveImportTurn&) = delete;

private:
    ArchiveImportTurns& turns_;
};

}  // namespace sk
