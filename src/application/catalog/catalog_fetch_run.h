#pragma once

#include "application/catalog/catalog_fetch.h"

#include <QObject>

#include <memory>

namespace sk {

// Reads one reply into memory under the cap and the stall limit and wakes the waiting task
// through `ended`. It belongs to the task; a reply whose client closed under it only ends the run.
class CatalogFetchRun final : public QObject {
    Q_OBJECT

public:
    CatalogFetchRun(std::unique_ptr<HttpReply> reply, std::int64_t maxBytes, TimerSource& timers,
                    std::chrono::milliseconds stallLimit);
    ~CatalogFetchRun() override;

    bool isOver() const { return over_; }
    const CatalogFetchOutcome& outcome() const { return outcome_; }
    // The redirect target of a finished 3xx answer, resolved against the request; empty otherwise.
    const QUrl& redirectTarget() const { return redirect_; }

signals:
    void ended();

private:
    void armDeadline();
    void readAvailable();
    void replyFinished();
    void finish(CatalogFetchOutcome::Kind kind, const QString& error = {});

    std::unique_ptr<HttpReply> reply_;  // let go (aborted unless it finished) when the run ends
    std::int64_t maxBytes_;
    TimerSource& timers_;
    std::chrono::milliseconds stallLimit_;
    std::unique_ptr<PlannedCall> deadline_;
    CatalogFetchOutcome outcome_;
    QUrl redirect_;
    bool over_ = false;
};

}  // namespace sk
