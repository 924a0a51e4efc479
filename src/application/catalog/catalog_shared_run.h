#pragma once

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace sk {

// Where the callers of one shared run wait for its end.
class CatalogRunEnd final : public QObject {
    Q_OBJECT
public:
    bool over = false;

    void end() {
        over = true;
        Q_EMIT done();
    }

Q_SIGNALS:
    void done();
};

template <class T>
struct CatalogSharedRun {
    CatalogRunEnd end;
    std::optional<T> value;
};

// The result of the run in `slot` when one is under way; otherwise starts `start()` there and
// gives its result. Every caller gets the same result; the slot is emptied when its run ends, so
// the next call starts afresh. `ownerAlive` lives as long as the slot's owner: a run that ends
// after the owner went leaves the slot alone.
template <class T, class Start>
QCoro::Task<T> joinOrStartCatalogRun(std::shared_ptr<CatalogSharedRun<T>>& slot, const std::shared_ptr<bool>& ownerAlive,
                                     Start start) {
    std::shared_ptr<CatalogSharedRun<T>> run = slot;
    if (!run) {
        run = std::make_shared<CatalogSharedRun<T>>();
        slot = run;
        // Awaited on its own, so that it ends whichever caller waits for it.
        [](QCoro::Task<T> task, std::shared_ptr<CatalogSharedRun<T>> shared, std::shared_ptr<CatalogSharedRun<T>>* owner,
           std::weak_ptr<bool> alive) -> QCoro::Task<void> {
            shared->value.emplace(co_await std::move(task));
            if (!alive.expired() && *owner == shared) owner->reset();
            shared->end.end();
        }(start(), run, &slot, ownerAlive);
    }
    if (!run->end.over) co_await qCoro(&run->end, &CatalogRunEnd::done);
    // A copy for each caller: the others read the same value.
    T result = *run->value;
    co_return result;
}

}  // namespace sk
