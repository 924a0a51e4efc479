/*
 * Keeps one sanitised settings value and redraws the cards and the preview from it. A slider move,
 * a card's edit and a suggestion source chosen in the preview each derive new settings from the
 * current ones and pass them to update(), which adopts and then reports them; showSettings()
 * adopts without a report. adopt() also drops preview values whose input is gone or has another
 * type.
 */
#include "features/builder/custom_header_settings_editor.h"

#include "features/builder/band_editor_parts.h"
#include "features/builder/block_band_editor_frame.h"
#include "features/builder/header_block_editor_card.h"
#include "features/builder/page_artwork_panels.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/header_footer/custom_header_texts.h"

#include <QVBoxLayout>
#include <QEvent>

namespace sk {
namespace {

// Width shares of the cards in a row: three blocks divide it 3:5:3, so the centre card gets 5 of
// 11 parts.
constexpr int kCenterShare = 5;
constexpr int kSideShare = 3;

}  // namespace

// settings_ is declared before previewFieldTypes_, so the types are read from settings that are
// already sanitised.
CustomHeaderSettingsEditor::CustomHeaderSettingsEditor(const CustomHeaderSettings& settings,
                                                       const FieldInputEnvironment& environment,
                                                       const ImageAssetStore& images, QWidget* parent)
    : QWidget(parent), images_(images), settings_(sanitizeCustomHeaderSettings(settings)),
      previewFieldTypes_(headerPreviewFieldTypes(settings_)) {
    setObjectName(QStringLiteral("CustomHeaderSettingsEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new CustomHeaderSection(environment, images);
    frame_ = new BlockBandEditorFrame(preview_, false, this);
    column->addWidget(frame_);
    connect(frame_, &BlockBandEditorFrame::countMoved, this, [this](int value) {
        if (value != settings_.contentCount) update(withHeaderContentCount(settings_, value));
    });
    showCards();
    showPreview();
    retranslate();
}

void CustomHeaderSettingsEditor::showSettings(const CustomHeaderSettings& settings) {
    // Sanitised before the comparison, so settings that differ only in what sanitising changes
    // count as equal and redraw nothing.
    const CustomHeaderSettings next = sanitizeCustomHeaderSettings(settings);
    if (next == settings_) return;
    adopt(next);
}

void CustomHeaderSettingsEditor::update(const CustomHeaderSettings& next) {
    adopt(sanitizeCustomHeaderSettings(next));
    Q_EMIT settingsChanged(settings_);
}

void CustomHeaderSettingsEditor::adopt(const CustomHeaderSettings& next) {
    settings_ = next;
    const HeaderPreviewFieldTypes types = headerPreviewFieldTypes(settings_);
    // previewFieldTypes_ still describes the previous settings here and may be replaced only after
    // this call. When a block turns from text input to image under the same id, the two maps
    // disagree and its value is dropped.
    previewValues_ = reconcileHeaderPreviewValues(previewValues_, previewFieldTypes_, types);
    previewFieldTypes_ = types;
    showCards();
    showPreview();
}

void CustomHeaderSettingsEditor::setPreviewValue(const QString& fieldId, const std::optional<Json>& value) {
    // No value and a JSON null both clear the entry. The settings stay as they are, so nothing is
    // reported.
    if (value && !value->is_null()) {
        previewValues_.insert(fieldId, *value);
    } else {
        previewValues_.remove(fieldId);
    }
    preview_->refreshField(fieldId);
}

void CustomHeaderSettingsEditor::showPreview() {
    auto args = builderPreviewArgs<CustomHeaderSectionArgs>(this, previewValues_);
    args.settings = settings_;
    preview_->showHeader(std::move(args));
}

void CustomHeaderSettingsEditor::chooseSuggestionSource(const QString& fieldId,
                                                        const TextInputSuggestionSourceSelection& selection) {
    if (const auto next = withHeaderSuggestionSource(settings_, fieldId, selection)) update(*next);
}

void CustomHeaderSettingsEditor::showPicking(const QStringList& blockIds) {
    if (blockIds == picking_) return;
    // Remembered so that a card made later by showCards() starts with the right state; the loop
    // below also reaches kept cards of hidden blocks.
    picking_ = blockIds;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) it.value()->showPicking(picking_.contains(it.key()));
}

void CustomHeaderSettingsEditor::showCards() {
    QList<QWidget*> panels;
    QList<int> shares;
    for (const HeaderContentBlock& block : settings_.visibleBlocks()) {
        HeaderBlockEditorCard* card = cards_.value(block.id);
        if (card && card->block().position != block.position) {
            // The card's handlers hold the position it was made with, so a block that moved needs
            // a new card. Deleting the panel deletes the card as its child.
            delete card->parentWidget();
            card = nullptr;
        }
        if (!card) {
            card = new HeaderBlockEditorCard(block, images_);
            new TintedPanel(card, frame_);
            // Copied for the handlers, which run after this loop has ended. They read settings_
            // when they run, so an edit is applied to the settings of that moment.
            const HeaderContentBlockPosition position = block.position;
            connect(card, &HeaderBlockEditorCard::blockChanged, this, [this, position](const HeaderContentBlock& edited) {
                update(withHeaderBlock(settings_, position, edited));
            });
            connect(card, &HeaderBlockEditorCard::pickImageRequested, this,
                    [this, position] { Q_EMIT pickImageRequested(position); });
            cards_.insert(block.id, card);
            card->showPicking(picking_.contains(block.id));
        } else {
            card->showBlock(block);
        }
        panels.append(card->parentWidget());
        shares.append(block.position == HeaderContentBlockPosition::center ? kCenterShare : kSideShare);
    }
    frame_->showCards(panels, shares);
    frame_->showCount(settings_.contentCount, CustomHeaderTexts::blockCount(settings_.contentCount));
}

QList<HeaderBlockEditorCard*> CustomHeaderSettingsEditor::visibleCards() const {
    QList<HeaderBlockEditorCard*> visible;
    // While the cards are being made a layout pass may ask for them: the ones made so far.
    for (const HeaderContentBlock& block : settings_.visibleBlocks()) {
        if (HeaderBlockEditorCard* card = cards_.value(block.id)) visible.append(card);
    }
    return visible;
}

QLabel* CustomHeaderSettingsEditor::countText() const { return frame_->countText(); }
QSlider* CustomHeaderSettingsEditor::countSlider() const { return frame_->countSlider(); }
bool CustomHeaderSettingsEditor::cardsInRow() const { return frame_->cardsInRow(); }

void CustomHeaderSettingsEditor::retranslate() {
    frame_->setTexts(CustomHeaderTexts::title(), CustomHeaderTexts::preview());
    // The count text depends on the language too, so it is made again with the titles.
    frame_->showCount(settings_.contentCount, CustomHeaderTexts::blockCount(settings_.contentCount));
}

void CustomHeaderSettingsEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
