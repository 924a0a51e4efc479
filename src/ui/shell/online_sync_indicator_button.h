#pragma once

#include "state/shell/online_sync_badge.h"

#include <QAbstractButton>

#include <optional>

namespace sk {

// The rail's sync badge: a coloured glyph (or a progress ring) over a short code, 52 wide, with
// the badge's tooltip, which is also its accessible name. Without a badge it is hidden and takes
// no space. It follows the inputs' notifier; a click is the caller's (it opens the Sync settings).
class OnlineSyncIndicatorButton final : public QAbstractButton {
    Q_OBJECT
public:
    // `inputs` must outlive the button.
    explicit OnlineSyncIndicatorButton(const ValueNotifier<OnlineSyncBadgeInputs>& inputs, QWidget* parent = nullptr);

    const std::optional<OnlineSyncBadge>& badge() const { return badge_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    const ValueNotifier<OnlineSyncBadgeInputs>& inputs_;
    std::optional<OnlineSyncBadge> badge_;
};

}  // namespace sk
