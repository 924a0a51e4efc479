#pragma once

#include "ui/cards/staggered_entry.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace sk {

// The staggered entry of a list's rows or cards, played once per list on the frame ticker: the
// items in view when it starts enter one after another (grid cards as a diagonal wave), the
// others show at once. The view's delegates ask for each item's frame while painting; the
// viewport is repainted on every frame until the last item settled.
class ModularListEntry final : public QObject {
    Q_OBJECT
public:
    ModularListEntry(QWidget& viewport, const AnimationSeams& seams);

    // Starts the entry of the first `count` items; later calls do nothing. `columnCount` paces
    // grid cards (1 for rows).
    void start(int count, const StaggeredEntry& entry, int columnCount);
    bool hasStarted() const { return started_; }
    bool isRunning() const;

    StaggeredEntry::Frame frameFor(int index) const;

private:
    void step();

    QPointer<QWidget> viewport_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    StaggeredEntry entry_;
    int count_ = 0;
    int columns_ = 1;
    qint64 startMicros_ = 0;
    double elapsedMs_ = 0;
    bool started_ = false;
};

}  // namespace sk
