#pragma once

#include "application/usage/account_achievements.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace sk {

// One achievement: its glyph square beside the title and description, the status pill, the
// unlock line (or the locked hint) and the lifetime line.
QWidget* achievementTile(const AccountAchievementProgress& achievement);

// A section's tiles side by side, wrapping, each 340 px wide or the section's whole width when
// that is narrower; `empty` instead when there are none.
class AchievementSection final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileWidth = 340;

    AchievementSection(const std::vector<AccountAchievementProgress>& achievements, const QString& empty,
                       QWidget* parent = nullptr);

    QList<QWidget*> tiles() const { return tiles_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> tiles_;
    QLabel* empty_ = nullptr;
};

// The history's row: the glyph, the title and the unlock time below it.
QWidget* achievementHistoryRow(const AccountAchievementProgress& achievement);

}  // namespace sk
