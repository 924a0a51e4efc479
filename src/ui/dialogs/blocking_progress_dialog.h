#pragma once

#include "ui/dialogs/barrier_dialog.h"

#include <QPointer>

namespace sk {

// The modal progress a teacher waits behind while a long action runs: a dimmed window with a
// progress indicator in the middle. Neither Escape, a press outside nor closing it ends it; only
// finish() does.
class BlockingProgressDialog final : public BarrierDialog {
    Q_OBJECT
public:
    explicit BlockingProgressDialog(QWidget* parent);

    void finish();
    QRect panelGeometry() const override;
    void reject() override {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* panel_;
    bool finishing_ = false;
};

// Shows a BlockingProgressDialog over `anchor`'s window while it lives, opened at once (not
// waited for) and closed exactly once when it goes, whether the action it covers ended or threw.
// The window may go first; then nothing is closed.
class BlockingProgress {
public:
    explicit BlockingProgress(QWidget* anchor);
    ~BlockingProgress();
    BlockingProgress(const BlockingProgress&) = delete;
    BlockingProgress& operator=(const BlockingProgress&) = delete;

private:
    QPointer<BlockingProgressDialog> dialog_;
};

}  // namespace sk
