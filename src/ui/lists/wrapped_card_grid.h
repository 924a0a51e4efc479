#pragma once

#include "ui/lists/card_grid_metrics.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QMargins>
#include <QWidget>

class QScrollArea;

namespace sk {

class AppSilkySingleChildScrollView;

// Cards of one width in rows that wrap, top-left aligned, 12 apart both ways, in a smoothly
// scrolling area. Every card is the maximum card width wide, or the grid's width when that is
// smaller. When the grid is first shown the cards enter in a staggered wave, paced by the column
// count; cards added later appear at once.
class WrappedCardGrid final : public QWidget {
    Q_OBJECT
public:
    WrappedCardGrid(QList<QWidget*> cards, double maxCardWidth, QMargins padding = {}, QWidget* parent = nullptr,
                    const AnimationSeams& seams = AnimationSeams::system());

    // The card width and column count for the width the cards have now.
    CardGridMetrics metrics() const;
    AppSilkySingleChildScrollView* scrollView() const { return scroll_; }
    const QList<QWidget*>& cards() const { return cards_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyCardWidth();

    QList<QWidget*> cards_;
    double maxCardWidth_;
    QMargins padding_;
    AnimationSeams seams_;
    QWidget* content_;
    AppSilkySingleChildScrollView* scroll_;
    bool entered_ = false;
};

}  // namespace sk
