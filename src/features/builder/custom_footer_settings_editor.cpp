#include "features/builder/custom_footer_settings_editor.h"

#include "features/builder/custom_footer_editing.h"
#include "features/builder/footer_block_editor_card.h"
#include "features/builder/band_editor_parts.h"
#include "features/builder/page_artwork_panels.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/field_reuse.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/custom_footer_texts.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QSlider>

namespace sk {
namespace {

constexpr int kFooterCardSpacing = 12;

}  // namespace

CustomFooterSettingsEditor::CustomFooterSettingsEditor(const CustomFooterSettings& settings,
                                                       const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), settings_(sanitizeCustomFooterSettings(settings)),
      previewFieldTypes_(footerPreviewFieldTypes(settings_)) {
    setObjectName(QStringLiteral("CustomFooterSettingsEditor"));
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
    cardsLayout_->setSpacing(kFooterCardSpacing);
    column->addLayout(cardsLayout_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    previewTitle_ = dialogText({}, DialogTextStyle::emphasis, this);
    preview_ = new CustomFooterSection(environment, this);
    column->addSpacing(6);
    column->addWidget(divider);
    column->addWidget(previewTitle_);
    column->addWidget(preview_);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (value != settings_.contentCount) update(withFooterContentCount(settings_, value));
    });
    showCards();
    showPreview();
    retranslate();
}

void CustomFooterSettingsEditor::showSettings(const CustomFooterSettings& settings) {
    const CustomFooterSettings next = sanitizeCustomFooterSettings(settings);
    if (next == settings_) return;
    adopt(next);
}

void CustomFooterSettingsEditor::update(const CustomFooterSettings& next) {
    adopt(sanitizeCustomFooterSettings(next));
    Q_EMIT settingsChanged(settings_);
}

void CustomFooterSettingsEditor::adopt(const CustomFooterSettings& next) {
    settings_ = next;
    const FooterPreviewFieldTypes types = footerPreviewFieldTypes(settings_);
    previewValues_ = reconcileFooterPreviewValues(previewValues_, previewFieldTypes_, types);
    previewFieldTypes_ = types;
    showCards();
    showPreview();
}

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
    picking_ = fieldIds;
    for (FooterBlockEditorCard* card : cards_) card->showPicking(picking_);
}

void CustomFooterSettingsEditor::showPreview() {
    auto args = builderPreviewArgs<CustomFooterSectionArgs>(this, previewValues_);
    args.settings = settings_;
    preview_->showFooter(std::move(args));
}

void CustomFooterSettingsEditor::showCards() {
    const QList<FooterContentBlock> visible = settings_.visibleBlocks();
    for (FooterBlockEditorCard* card : cards_) card->parentWidget()->hide();
    while (cardsLayout_->count() > 0) delete cardsLayout_->takeAt(0);
    for (int index = 0; index < visible.size(); ++index) {
        const FooterContentBlock& block = visible[index];
        FooterBlockEditorCard* card = cards_.value(block.id);
        if (card && card->blockIndex() != index) {
            delete card->parentWidget();
            card = nullptr;
        }
        if (!card) {
            card = new FooterBlockEditorCard(block, int(visible.size()), index);
            new TintedPanel(card, this);
            connect(card, &FooterBlockEditorCard::blockChanged, this, [this, index](const FooterContentBlock& edited) {
                update(withFooterBlock(settings_, index, edited));
            });
            connect(card, &FooterBlockEditorCard::pickImageRequested, this,
                    &CustomFooterSettingsEditor::pickImageRequested);
            card->showPicking(picking_);
            cards_.insert(block.id, card);
        } else {
            card->showBlock(block, int(visible.size()));
        }
        cardsLayout_->addWidget(card->parentWidget());
        card->parentWidget()->show();
    }
    slider_->blockSignals(true);
    slider_->setValue(settings_.contentCount);
    slider_->blockSignals(false);
    count_->setText(CustomFooterTexts::blockCount(settings_.contentCount));
    slider_->setToolTip(count_->text());
    arrange();
}

QList<FooterBlockEditorCard*> CustomFooterSettingsEditor::visibleCards() const {
    QList<FooterBlockEditorCard*> visible;
    // While the cards are being made a layout pass may ask for them: the ones made so far.
    for (const FooterContentBlock& block : settings_.visibleBlocks()) {
        if (FooterBlockEditorCard* card = cards_.value(block.id)) visible.append(card);
    }
    return visible;
}

bool CustomFooterSettingsEditor::cardsInRow() const { return cardsLayout_->direction() == QBoxLayout::LeftToRight; }

void CustomFooterSettingsEditor::arrange() {
    const QList<FooterBlockEditorCard*> visible = visibleCards();
    const bool row = width() >= kRowWidth && settings_.visibleBlocks().size() > 1;
    cardsLayout_->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (FooterBlockEditorCard* card : visible) {
        cardsLayout_->setStretchFactor(card->parentWidget(), row ? 1 : 0);
        cardsLayout_->setAlignment(card->parentWidget(), row ? Qt::AlignTop : Qt::Alignment());
    }
}

void CustomFooterSettingsEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (cardsInRow() != (width() >= kRowWidth && settings_.visibleBlocks().size() > 1)) arrange();
}

void CustomFooterSettingsEditor::retranslate() {
    title_->setText(CustomFooterTexts::title());
    previewTitle_->setText(CustomFooterTexts::preview());
    count_->setText(CustomFooterTexts::blockCount(settings_.contentCount));
    slider_->setToolTip(count_->text());
    slider_->setAccessibleName(count_->text());
}

void CustomFooterSettingsEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
