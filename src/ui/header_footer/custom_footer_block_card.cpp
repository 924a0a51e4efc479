/*
 * Shows one footer block as a heading above three slot widgets that are made once and then only
 * refilled. showBlock() keeps copies of the block and its place but only a pointer to the
 * arguments, so these must stay alive at the same address. refreshField() and language changes
 * work from what the last showBlock() left.
 */
#include "ui/header_footer/custom_footer_block_card.h"

#include "domain/entities/footer_slots.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/header_footer/footer_field_slot.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kSlotSpacing = 12;

}  // namespace

CustomFooterBlockCard::CustomFooterBlockCard(const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(kSlotSpacing);
    heading_ = dialogText({}, DialogTextStyle::emphasis, content);
    column->addWidget(heading_);
    for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
        auto* slot = new FooterFieldSlot(environment, content);
        slot->hide();
        slots_.append(slot);
        column->addWidget(slot);
    }
    outer->addWidget(new ContentCard(content, ContentCard::kDefaultPadding, this));
}

// An unlabelled block takes its heading from its place: of two visible blocks, index 1 gives
// "Right". The slots get the same heading text.
void CustomFooterBlockCard::showBlock(const FooterContentBlock& block, int visibleBlocks, int blockIndex,
                                      const CustomFooterSectionArgs& args) {
    args_ = &args;
    block_ = block;
    visibleBlocks_ = visibleBlocks;
    blockIndex_ = blockIndex;
    setObjectName(QStringLiteral("custom-footer-preview-") + block_.id);
    const QString label = block_.label.trimmed();
    const QString heading = label.isEmpty() ? CustomFooterTexts::positionLabel(visibleBlocks_, blockIndex_) : label;
    heading_->setText(heading);
    for (int slotIndex = 0; slotIndex < slots_.size(); ++slotIndex)
        slots_[slotIndex]->showSlot(footerSlot(block_, slotIndex), slotIndex, heading, args);
}

void CustomFooterBlockCard::refreshField(const QString& fieldId) {
    for (FooterFieldSlot* slot : slots_) {
        if (slot->holdsField(fieldId)) slot->refreshValue();
    }
}

void CustomFooterBlockCard::changeEvent(QEvent* event) {
    // args_ is null until the first showBlock(), and before that there is nothing to translate.
    // Showing the kept block again resolves a position heading in the new language.
    if (event->type() == QEvent::LanguageChange && args_) showBlock(block_, visibleBlocks_, blockIndex_, *args_);
    QWidget::changeEvent(event);
}

}  // namespace sk
