/*
 * Keeps the current footer settings and brings the cards, the slider and the preview into line
 * with them after every change. An edit made in a card, on the slider or in the preview is first
 * turned into new settings by a function of custom_footer_editing.h, then goes through update(),
 * which adopts and reports it. Settings from outside come in through showSettings() and take the
 * same path without the report. Trial values of the preview sit beside the settings and never
 * enter them.
 */
#include "features/builder/custom_footer_settings_editor.h"

#include "features/builder/custom_footer_editing.h"
#include "features/builder/footer_block_editor_card.h"
#include "features/builder/band_editor_parts.h"
#include "features/builder/block_band_editor_frame.h"
#include "features/builder/page_artwork_panels.h"
#include "ui/fields/field_reuse.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/custom_footer_texts.h"

#include <QVBoxLayout>
#include <QEvent>

namespace sk {
// The preview field types are computed from settings_, which works because settings_ is declared,
// and so initialised, first.
CustomFooterSettingsEditor::CustomFooterSettingsEditor(const CustomFooterSettings& settings,
                                                       const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), settings_(sanitizeCustomFooterSettings(settings)),
      previewFieldTypes_(footerPreviewFieldTypes(settings_)) {
    setObjectName(QStringLiteral("CustomFooterSettingsEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new CustomFooterSection(environment);
    frame_ = new BlockBandEditorFrame(preview_, true, this);
    column->addWidget(frame_);
    connect(frame_, &BlockBandEditorFrame::countMoved, this, [this](int value) {
        // A value equal to the current count is dropped, so it causes no rebuild and no report.
        if (value != settings_.contentCount) update(withFooterContentCount(settings_, value));
    });
    // The first display calls the show functions directly instead of update(), so construction
    // emits no settingsChanged().
    showCards();
    showPreview();
    retranslate();
}

void CustomFooterSettingsEditor::showSettings(const CustomFooterSettings& settings) {
    // Sanitised before the comparison because settings_ is sanitised too; raw settings could
    // differ from it without meaning a change.
    const CustomFooterSettings next = sanitizeCustomFooterSettings(settings);
    if (next == settings_) return;
    adopt(next);
}

// Adopts before it reports, so a listener that reads settings() sees the new value, and one that
// hands the same value back through showSettings() changes nothing.
void CustomFooterSettingsEditor::update(const CustomFooterSettings& next) {
    adopt(sanitizeCustomFooterSettings(next));
    Q_EMIT settingsChanged(settings_);
}

// Expects sanitised settings, as both callers pass them.
void CustomFooterSettingsEditor::adopt(const CustomFooterSettings& next) {
    settings_ = next;
    const FooterPreviewFieldTypes types = footerPreviewFieldTypes(settings_);
    // Needs the old types and the new ones together, so previewFieldTypes_ is overwritten only
    // afterwards. The preview is shown last, once the values of hidden or retyped slots are gone.
    previewValues_ = reconcileFooterPreviewValues(previewValues_, previewFieldTypes_, types);
    previewFieldTypes_ = types;
    showCards();
    showPreview();
}

// A missing value and a JSON null both clear the entry. The settings stay as they are, so nothing
// is reported and only the one field is refreshed.
void CustomFooterSettingsEditor::setPreviewValue(const QString& fieldId, const std::optional<Json>& value) {
    if (value && !value->is_null()) {
        previewValues_.insert(fieldId, cloneReusableValue(*value));
    } else {
        previewValues_.remove(fieldId);
    }
    preview_->refreshField(fieldId);
}

void CustomFooterSettingsEditor::chooseSuggestionSource(const QString& fieldId,
                                                        const TextInputSuggestionSourceSelection& selection) {
    if (const auto next = withFooterSuggestionSource(settings_, fieldId, selection)) update(*next);
}

void CustomFooterSettingsEditor::showPicking(const QStringList& fieldIds) {
    if (fieldIds == picking_) return;
    // Remembered so that cards made later can be given it too. The loop also reaches the cards of
    // hidden blocks, which are then right when they come back.
    picking_ = fieldIds;
    for (FooterBlockEditorCard* card : cards_) card->showPicking(picking_);
}

void CustomFooterSettingsEditor::showPreview() {
    auto args = builderPreviewArgs<CustomFooterSectionArgs>(this, previewValues_);
    args.settings = settings_;
    preview_->showFooter(std::move(args));
}

// Reuses the card of each visible block by its id and makes only the missing ones. Cards of hidden
// blocks stay in cards_ but are left out of the panels given to the frame.
void CustomFooterSettingsEditor::showCards() {
    const QList<FooterContentBlock> visible = settings_.visibleBlocks();
    QList<QWidget*> panels;
    for (int index = 0; index < visible.size(); ++index) {
        const FooterContentBlock& block = visible[index];
        FooterBlockEditorCard* card = cards_.value(block.id);
        // A card's connection below holds the index it was made with, so a card whose block now
        // stands elsewhere would edit the wrong block. It is deleted along with its panel and made
        // anew; the insert below replaces the old pointer in the map.
        if (card && card->blockIndex() != index) {
            delete card->parentWidget();
            card = nullptr;
        }
        if (!card) {
            card = new FooterBlockEditorCard(block, int(visible.size()), index);
            // The panel is not stored anywhere here; it is reached later as the card's parent
            // widget.
            new TintedPanel(card, frame_);
            connect(card, &FooterBlockEditorCard::blockChanged, this, [this, index](const FooterContentBlock& edited) {
                // Reads settings_ when the edit arrives, not when the card was made, so changes to
                // other blocks in the meantime are kept.
                update(withFooterBlock(settings_, index, edited));
            });
            connect(card, &FooterBlockEditorCard::pickImageRequested, this,
                    &CustomFooterSettingsEditor::pickImageRequested);
            card->showPicking(picking_);
            cards_.insert(block.id, card);
        } else {
            // Visible cards are refreshed even when their own block is unchanged, because the
            // number of blocks may have changed.
            card->showBlock(block, int(visible.size()));
        }
        panels.append(card->parentWidget());
    }
    // Equal widths in a row.
    frame_->showCards(panels, QList<int>(panels.size(), 1));
    frame_->showCount(settings_.contentCount, CustomFooterTexts::blockCount(settings_.contentCount));
}

QList<FooterBlockEditorCard*> CustomFooterSettingsEditor::visibleCards() const {
    QList<FooterBlockEditorCard*> visible;
    // While the cards are being made a layout pass may ask for them: the ones made so far.
    for (const FooterContentBlock& block : settings_.visibleBlocks()) {
        if (FooterBlockEditorCard* card = cards_.value(block.id)) visible.append(card);
    }
    return visible;
}

QLabel* CustomFooterSettingsEditor::countText() const { return frame_->countText(); }
QSlider* CustomFooterSettingsEditor::countSlider() const { return frame_->countSlider(); }
bool CustomFooterSettingsEditor::cardsInRow() const { return frame_->cardsInRow(); }

void CustomFooterSettingsEditor::retranslate() {
    frame_->setTexts(CustomFooterTexts::title(), CustomFooterTexts::preview());
    // The count's wording depends on the language, so it is set again although the number is the
    // same.
    frame_->showCount(settings_.contentCount, CustomFooterTexts::blockCount(settings_.contentCount));
}

void CustomFooterSettingsEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
