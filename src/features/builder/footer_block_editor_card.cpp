/*
 * Lets the user edit one footer block through a label box, an export toggle and three slot editors
 * that share one working copy, block_. An edit changes block_ first and then leaves as the whole
 * block through blockChanged(). A block handed in with showBlock() goes the other way, into the
 * slot editors, the copy, the toggle and, by a deferred sync, the label box. During that sync
 * syncing_ is set, which keeps the text it writes from being taken for typing.
 */
#include "features/builder/footer_block_editor_card.h"

#include "features/builder/custom_footer_editing.h"
#include "features/builder/footer_field_editor.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sk {

FooterBlockEditorCard::FooterBlockEditorCard(FooterContentBlock block, int visibleBlocks, int blockIndex,
                                             QWidget* parent)
    : QWidget(parent), block_(std::move(block)), visibleBlocks_(visibleBlocks), blockIndex_(blockIndex) {
    setObjectName(QStringLiteral("footer-block-editor-") + block_.id);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    heading_ = dialogText({}, DialogTextStyle::emphasis, this);
    column->addWidget(heading_);

    AppTextField::Options options;
    options.decoration.outlined = true;
    options.initialValue = block_.label;
    label_ = new AppTextField(std::move(options), this);
    label_->setObjectName(QStringLiteral("footer-block-label-") + block_.id);
    connect(label_, &AppTextField::textChanged, this, [this](const QString& text) {
        // Text set by the deferred sync arrives here like typed text; without the syncing_ test it
        // would go out again as an edit.
        if (syncing_ || text == block_.label) return;
        FooterContentBlock next = block_;
        next.label = text;
        // The copy is replaced before the signal, so an owner that answers with showBlock() and
        // the same block meets the early return there.
        block_ = next;
        Q_EMIT blockChanged(next);
    });
    column->addWidget(label_);

    displayLabel_ = new ToggleTextButton(materialIcon(u"label", palette().color(QPalette::PlaceholderText)), {}, {}, this);
    displayLabel_->setSelected(block_.displayLabelInExport);
    connect(displayLabel_, &ToggleTextButton::clicked, this, [this] {
        FooterContentBlock next = block_;
        next.displayLabelInExport = !block_.displayLabelInExport;
        block_ = next;
        displayLabel_->setSelected(next.displayLabelInExport);
        Q_EMIT blockChanged(next);
    });
    auto* toggles = new QHBoxLayout;
    toggles->setContentsMargins(0, 0, 0, 0);
    toggles->addWidget(displayLabel_);
    toggles->addStretch(1);
    column->addLayout(toggles);
    for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
        auto* editor = new FooterFieldEditor(footerSlot(block_, slotIndex), visibleBlocks_, blockIndex_, slotIndex, this);
        // The slot index is captured by value, so each editor keeps writing to its own slot after
        // the loop has moved on.
        connect(editor, &FooterFieldEditor::fieldChanged, this, [this, slotIndex](const FooterContentField& field) {
            block_ = withFooterSlot(block_, slotIndex, field);
            Q_EMIT blockChanged(block_);
        });
        connect(editor, &FooterFieldEditor::pickImageRequested, this, &FooterBlockEditorCard::pickImageRequested);
        slots_.append(editor);
        column->addWidget(editor);
    }
    column->addStretch(1);
    retranslate();
}

// The slot editors are updated before the equality test because a changed number of visible blocks
// alters their headings even when the block itself is the same.
void FooterBlockEditorCard::showBlock(const FooterContentBlock& block, int visibleBlocks) {
    const bool placed = visibleBlocks != visibleBlocks_;
    visibleBlocks_ = visibleBlocks;
    if (placed) retranslate();
    for (int slotIndex = 0; slotIndex < slots_.size(); ++slotIndex)
        slots_[slotIndex]->showField(footerSlot(block, slotIndex), visibleBlocks_);
    if (block == block_) return;
    block_ = block;
    displayLabel_->setSelected(block_.displayLabelInExport);
    DeferredTextSyncOptions options;
    options.focusNode = label_->input();
    // The sync runs later than this call, so the flag is raised and lowered around the actual
    // write and not here.
    options.beforeSet = [this] { syncing_ = true; };
    options.afterSet = [this] { syncing_ = false; };
    scheduleDeferredTextControllerSync(this, label_->lineEdit(), block_.label, options);
}

// Each editor gets a yes or no, so an id missing from the list also ends a pick shown earlier.
void FooterBlockEditorCard::showPicking(const QStringList& fieldIds) {
    for (FooterFieldEditor* editor : slots_) editor->showPicking(fieldIds.contains(editor->field().id));
}

// The heading and label depend on the number of visible blocks as well as the language, so both
// kinds of change lead here.
void FooterBlockEditorCard::retranslate() {
    heading_->setText(CustomFooterTexts::positionLabel(visibleBlocks_, blockIndex_));
    label_->setLabelAndHint(CustomFooterTexts::prefixed(visibleBlocks_, blockIndex_, CustomFooterTexts::blockLabel()),
                            CustomFooterTexts::blockLabel());
    displayLabel_->setText(CustomFooterTexts::displayBlockLabelInExport());
}

void FooterBlockEditorCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
