#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QSlider;

namespace sk {

// The frame the custom header and footer editors share: the title, the block count text with its
// 1..3 slider, the cards of the visible blocks, side by side from 900 px of width (each with its
// share of the row, top-aligned) and stacked 12 px apart below that or with one card, then
// "Preview" (after a divider where asked) over the editor's preview. The editor owns what the
// cards and the preview show and hands the frame the cards' panels in order.
class BlockBandEditorFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowWidth = 900;

    // Takes `preview`.
    BlockBandEditorFrame(QWidget* preview, bool dividerBeforePreview, QWidget* parent = nullptr);

    // The panels of the visible cards, in order, each with its share of a row; the panels shown
    // before and not among them are hidden.
    void showCards(const QList<QWidget*>& panels, const QList<int>& rowShares);
    // The slider at `count` (without a report) and the count's text.
    void showCount(int count, const QString& countText);
    void setTexts(const QString& title, const QString& previewTitle);

    QLabel* countText() const { return count_; }
    QSlider* countSlider() const { return slider_; }
    bool cardsInRow() const;

signals:
    // The teacher moved the slider.
    void countMoved(int count);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool wantsRow() const;
    void arrange();

    QLabel* title_;
    QLabel* count_;
    QSlider* slider_;
    QBoxLayout* cardsLayout_;
    QLabel* previewTitle_;
    QList<QWidget*> panels_;
    QList<int> rowShares_;
};

}  // namespace sk
