/*
 * Arranges a title, a count slider, a run of card panels and a preview in one column, and turns
 * the panels between a row and a stack. showCards replaces the panels and resizeEvent watches the
 * width; both go through arrange, which asks wantsRow for the direction. A move of the slider is
 * reported through countMoved, while showCount sets it silently.
 */
#include "features/builder/block_band_editor_frame.h"

#include "features/builder/page_artwork_panels.h"
#include "ui/dialogs/dialog_parts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSlider>

namespace sk {
namespace {

constexpr int kBandCardSpacing = 12;

}  // namespace

BlockBandEditorFrame::BlockBandEditorFrame(QWidget* preview, bool dividerBeforePreview, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    title_ = dialogText({}, DialogTextStyle::emphasis, this);
    count_ = dialogText({}, DialogTextStyle::body, this);
    slider_ = blockCountSlider(this);
    column->addWidget(title_);
    column->addWidget(count_);
    column->addWidget(slider_);
    cardsLayout_ = new QBoxLayout(QBoxLayout::TopToBottom);
    cardsLayout_->setSpacing(kBandCardSpacing);
    column->addLayout(cardsLayout_);
    previewTitle_ = dialogText({}, DialogTextStyle::emphasis, this);
    column->addSpacing(6);
    if (dividerBeforePreview) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setForegroundRole(QPalette::Mid);
        column->addWidget(divider);
    }
    column->addWidget(previewTitle_);
    column->addWidget(preview);
    connect(slider_, &QSlider::valueChanged, this, &BlockBandEditorFrame::countMoved);
}

// Deleting an item taken from the layout leaves its panel alive, so the same panels can be handed
// in again on the next call.
void BlockBandEditorFrame::showCards(const QList<QWidget*>& panels, const QList<int>& rowShares) {
    for (QWidget* panel : std::as_const(panels_)) {
        // A panel that stays is not hidden in between, since hiding it would take the focus from
        // an input inside it.
        if (!panels.contains(panel)) panel->hide();
    }
    while (cardsLayout_->count() > 0) delete cardsLayout_->takeAt(0);
    panels_ = panels;
    rowShares_ = rowShares;
    for (QWidget* panel : panels) {
        cardsLayout_->addWidget(panel);
        panel->show();
    }
    arrange();
}

void BlockBandEditorFrame::showCount(int count, const QString& countText) {
    // Blocked so that a count set from outside does not come back as countMoved, as if the teacher
    // had moved the slider.
    slider_->blockSignals(true);
    slider_->setValue(count);
    slider_->blockSignals(false);
    count_->setText(countText);
    slider_->setToolTip(countText);
    slider_->setAccessibleName(countText);
}

void BlockBandEditorFrame::setTexts(const QString& title, const QString& previewTitle) {
    title_->setText(title);
    previewTitle_->setText(previewTitle);
}

bool BlockBandEditorFrame::cardsInRow() const { return cardsLayout_->direction() == QBoxLayout::LeftToRight; }

// With two panels, 899 px gives a stack and 900 px a row; a single panel is stacked at any width.
bool BlockBandEditorFrame::wantsRow() const { return width() >= kRowWidth && panels_.size() > 1; }

void BlockBandEditorFrame::arrange() {
    const bool row = wantsRow();
    cardsLayout_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (qsizetype i = 0; i < panels_.size(); ++i) {
        // A panel without a share in the list counts as 1. When stacked, the stretch goes back to
        // 0 and the alignment is cleared, because the layout would otherwise keep the values of
        // the former row.
        cardsLayout_->setStretchFactor(panels_[i], row ? rowShares_.value(i, 1) : 0);
        cardsLayout_->setAlignment(panels_[i], row ? Qt::AlignTop : Qt::Alignment());
    }
}

void BlockBandEditorFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Arranged anew only when the width crosses the limit; other resizes keep the direction,
    // stretches and alignments as they are.
    if (cardsInRow() != wantsRow()) arrange();
}

}  // namespace sk
