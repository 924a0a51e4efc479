#pragma once

#include "domain/entities/group.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace sk {

class ContentCard;

// The head of a group's page, in a content card: its name with its version (large, bold) and an
// "Inactive" chip; the share button, then chips for the code (when not blank), the item count,
// every Link ID and "Pinned"; the description, muted, when not blank.
class GroupSummaryCard final : public QWidget {
    Q_OBJECT
public:
    explicit GroupSummaryCard(QWidget* parent = nullptr);

    void show(const Group& group, const QStringList& linkIds);
    QToolButton* shareButton() const { return share_; }
    // While a share runs the button shows an hourglass in place of its icon and cannot be pressed.
    void setSharing(bool sharing);
    // The chips' texts as shown, for readers and tests.
    QStringList chipTexts() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showShareIcon();

    bool sharing_ = false;
    QLabel* title_;
    QLabel* inactive_;
    QWidget* chips_;
    QToolButton* share_;
    QLabel* description_;
};

// The shimmering page a group's page shows while the group loads: a card with a title line, two
// chips and two lines of description; a card with "Items" and "Usage"; four placeholder rows.
QWidget* groupDetailSkeleton(const AnimationSeams& animation, QWidget* parent = nullptr);

// The shimmering cards of the Usage tab while the fields that use the group are looked up.
QWidget* groupUsageSkeleton(const AnimationSeams& animation, QWidget* parent = nullptr);

}  // namespace sk
