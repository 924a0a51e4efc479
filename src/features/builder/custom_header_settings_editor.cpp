#include "features/builder/custom_header_settings_editor.h"

#include "features/builder/band_editor_parts.h"
#include "features/builder/header_block_editor_card.h"
#include "features/builder/page_artwork_panels.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/header_footer/custom_header_texts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QSlider>

namespace sk {
namespace {

constexpr int kBlockCardSpacing = 12;
constexpr int kCenterShare = 5;
constexpr int kSideShare = 3;

}  // namespace

CustomHeaderSettingsEditor::CustomHeaderSettingsEditor(const CustomHeaderSettings& settings,
                                                       const FieldInputEnvironment& environment,
                                                       const ImageAssetStore& images, QWidget* parent)
    : QWidget(parent), images_(images), settings_(sanitizeCustomHeaderSettings(settings)),
      previewFieldTypes_(headerPreviewFieldTypes(settings_)) {
    setObjectName(QStringLiteral("CustomHeaderSettingsEditor"));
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
    cardsLayout_->setSpacing(kBlockCardSpacing);
    column->addLayout(cardsLayout_);
    previewTitle_ = dialogText({}, DialogTextStyle::emphasis, this);
    preview_ = new CustomHeaderSection(environment, images, this);
    column->addSpacing(6);
    column->addWidget(previewTitle_);
    column->addWidget(preview_);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (value != settings_.contentCount) update(withHeaderContentCount(settings_, value));
    });
    showCards();
    showPreview();
    retranslate();
}

void CustomHeaderSettingsEditor::showSettings(const CustomHeaderSettings& settings) {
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
    previewValues_ = reconcileHeaderPreviewValues(previewValues_, previewFieldTypes_, types);
    previewFieldTypes_ = types;
    showCards();
    showPreview();
}

void CustomHeaderSettingsEditor::setPreviewValue(const QString& fieldId, const std::optional<Json>& value) {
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
    picking_ = blockIds;
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) it.value()->showPicking(picking_.contains(it.key()));
}

void CustomHeaderSettingsEditor::showCards() {
    const QList<HeaderContentBlock> visible = settings_.visibleBlocks();
    for (HeaderBlockEditorCard* card : cards_) card->parentWidget()->hide();
    while (cardsLayout_->count() > 0) delete cardsLayout_->takeAt(0);
    for (const HeaderContentBlock& block : visible) {
        HeaderBlockEditorCard* card = cards_.value(block.id);
        if (card && card->block().position != block.position) {
            delete card->parentWidget();
            card = nullptr;
        }
        if (!card) {
            card = new HeaderBlockEditorCard(block, images_);
            new TintedPanel(card, this);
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
        cardsLayout_->addWidget(card->parentWidget());
        card->parentWidget()->show();
    }
    slider_->blockSignals(true);
    slider_->setValue(settings_.contentCount);
    slider_->blockSignals(false);
    slider_->setToolTip(CustomHeaderTexts::blockCount(settings_.contentCount));
    count_->setText(CustomHeaderTexts::blockCount(settings_.contentCount));
    arrange();
}

QList<HeaderBlockEditorCard*> CustomHeaderSettingsEditor::visibleCards() const {
    QList<HeaderBlockEditorCard*> visible;
    // While the cards are being made a layout pass may ask for them: the ones made so far.
    for (const HeaderContentBlock& block : settings_.visibleBlocks()) {
        if (HeaderBlockEditorCard* card = cards_.value(block.id)) visible.append(card);
    }
    return visible;
}

bool CustomHeaderSettingsEditor::cardsInRow() const { return cardsLayout_->direction() == QBoxLayout::LeftToRight; }

void CustomHeaderSettingsEditor::arrange() {
    const QList<HeaderBlockEditorCard*> visible = visibleCards();
    const bool row = width() >= kRowWidth && visible.size() > 1;
    cardsLayout_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (HeaderBlockEditorCard* card : visible) {
        const bool center = card->block().position == HeaderContentBlockPosition::center;
        cardsLayout_->setStretchFactor(card->parentWidget(), row ? (center ? kCenterShare : kSideShare) : 0);
        cardsLayout_->setAlignment(card->parentWidget(), row ? Qt::AlignTop : Qt::Alignment());
    }
}

void CustomHeaderSettingsEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (cardsInRow() != (width() >= kRowWidth && visibleCards().size() > 1)) arrange();
}

void CustomHeaderSettingsEditor::retranslate() {
    title_->setText(CustomHeaderTexts::title());
    previewTitle_->setText(CustomHeaderTexts::preview());
    count_->setText(CustomHeaderTexts::blockCount(settings_.contentCount));
    slider_->setToolTip(count_->text());
    slider_->setAccessibleName(count_->text());
}

void CustomHeaderSettingsEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
