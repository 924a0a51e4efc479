#pragma once

#include "core/time/timestamp.h"
#include "state/home/home_quick_start.h"

#include <QWidget>

#include <vector>

namespace sk {

class HomeClampedText;
class HomePreviewTile;
class HomeTapArea;

// One numbered quick-start step on a content card. Without previews the whole card is one tap
// target with the step's picture in a tinted square; with previews only the heading row is, and
// the previews follow the description, each a tap target of its own. `opened` names the route.
class HomeQuickStartCard final : public QWidget {
    Q_OBJECT
public:
    HomeQuickStartCard(const HomeQuickStartStep& step, const Timestamp& now, QWidget* parent = nullptr);

    // Whether cards made for `a` show `b` as well, their previews changed in place: the same steps
    // with as many previews each.
    static bool sameCards(const std::vector<HomeQuickStartStep>& a, const std::vector<HomeQuickStartStep>& b);
    // The card's previews set to those of `step` (a step of the same shape) and worded for `now`.
    void refreshPreviews(const HomeQuickStartStep& step, const Timestamp& now);

    HomeTapArea* headingTarget() const { return heading_; }
    const std::vector<HomePreviewTile*>& previewTiles() const { return previews_; }
    QString headingText() const;

signals:
    void opened(const QString& route);

private:
    HomeTapArea* heading_;
    HomeClampedText* title_;
    std::vector<HomePreviewTile*> previews_;
};

// Lays the cards out side by side (equal widths, the height of the tallest, at least 112) or
// stacked (each its own height), 12 apart.
QWidget* homeQuickStartCards(const std::vector<HomeQuickStartStep>& steps, const Timestamp& now, bool sideBySide,
                             const std::function<void(const QString&)>& open);

}  // namespace sk
