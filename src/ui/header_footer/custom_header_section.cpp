/*
 * Keeps one preview widget per block id and lays out those whose blocks are visible. showHeader()
 * stores the host's arguments, derives the visible blocks from them, makes missing widgets, fills
 * the layout and ends in arrange(), which picks row or column. resizeEvent() calls arrange() again
 * when the new width asks for the other direction, and refreshField() reaches only the widgets of
 * currently visible blocks.
 */
#include "ui/header_footer/custom_header_section.h"

#include "ui/header_footer/custom_header_preview_block.h"

#include <QBoxLayout>

namespace sk {
namespace {

constexpr int kBlockSpacing = 12;
constexpr int kCenterShare = 5;
constexpr int kSideShare = 3;

}  // namespace

CustomHeaderSection::CustomHeaderSection(const FieldInputEnvironment& environment, const ImageAssetStore& images,
                                         QWidget* parent)
    : QWidget(parent), environment_(environment), images_(images) {
    setObjectName(QStringLiteral("CustomHeaderSection"));
    blocksLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    blocksLayout_->setContentsMargins(0, 0, 0, 0);
    blocksLayout_->setSpacing(kBlockSpacing);
}

void CustomHeaderSection::showHeader(CustomHeaderSectionArgs args) {
    args_ = std::move(args);
    args_.settings = sanitizeCustomHeaderSettings(args_.settings);
    visible_ = args_.settings.visibleBlocks();
    // Widgets of blocks that drop out stay hidden in blocks_ for reuse. Deleting a layout item
    // leaves its widget alive, so the loop below empties the layout without losing a view.
    for (CustomHeaderPreviewBlock* block : blocks_) block->hide();
    while (blocksLayout_->count() > 0) delete blocksLayout_->takeAt(0);
    for (const HeaderContentBlock& block : visible_) {
        // The reference is to the map's own entry, so a widget made here is stored under its id.
        CustomHeaderPreviewBlock*& view = blocks_[block.id];
        if (!view) view = new CustomHeaderPreviewBlock(environment_, images_, this);
        view->showBlock(block, args_);
        blocksLayout_->addWidget(view);
        view->show();
    }
    arrange();
}

void CustomHeaderSection::refreshField(const QString& fieldId) {
    for (CustomHeaderPreviewBlock* block : visibleBlocks()) {
        if (block->holdsField(fieldId)) block->refreshValues();
    }
}

QList<CustomHeaderPreviewBlock*> CustomHeaderSection::visibleBlocks() const {
    QList<CustomHeaderPreviewBlock*> shown;
    // While the views are being made a layout pass may ask for them: the ones made so far.
    for (const HeaderContentBlock& block : visible_) {
        if (CustomHeaderPreviewBlock* view = blocks_.value(block.id)) shown.append(view);
    }
    return shown;
}

bool CustomHeaderSection::blocksInRow() const { return blocksLayout_->direction() == QBoxLayout::LeftToRight; }

void CustomHeaderSection::arrange() {
    // At 720 px with three blocks, the two gaps leave 696 px, shared 3:5:3 as about 190, 316 and
    // 190 if the widgets' size limits allow. resizeEvent() repeats this condition, so both must
    // change together.
    const bool row = width() >= kRowWidth && visible_.size() > 1;
    blocksLayout_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (int i = 0; i < visible_.size(); ++i) {
        QWidget* view = blocks_.value(visible_[i].id);
        if (!view) continue;
        const bool center = visible_[i].position == HeaderContentBlockPosition::center;
        // The column values are set explicitly, as the shares and alignment of an earlier row
        // would otherwise stay.
        blocksLayout_->setStretchFactor(view, row ? (center ? kCenterShare : kSideShare) : 0);
        blocksLayout_->setAlignment(view, row ? Qt::AlignTop : Qt::Alignment());
    }
}

void CustomHeaderSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (blocksInRow() != (width() >= kRowWidth && visible_.size() > 1)) arrange();
}

}  // namespace sk
