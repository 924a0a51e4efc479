/*
 * Builds the card of one artwork band and keeps it in step with the builder's state. Clicks and
 * slider moves go to the controller or out as signals and do not restyle the card themselves; its
 * look follows when showState brings a view that differs from the last one. That last view is kept
 * in view_, from which restyle and retranslate redraw after a theme or language change without
 * needing a new state. Exactly one custom blocks editor exists per card, chosen by the band at
 * construction.
 */
#include "features/builder/page_artwork_card.h"

#include "features/builder/builder_option_button.h"
#include "application/assets/custom_header_asset_service.h"
#include "features/builder/custom_footer_settings_editor.h"
#include "features/builder/custom_header_settings_editor.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/page_artwork_panels.h"
#include "features/builder/page_artwork_preview.h"
#include "features/builder/page_artwork_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kTitleIconSize = 20;
constexpr int kButtonIconSize = 18;
constexpr int kSettingIconSize = 16;
constexpr int kSettingHeight = 36;
// Dynamic property holding a setting button's on state: written with its colours, read back by
// showsOn.
constexpr const char* kOnProperty = "artworkSettingOn";

QPushButton* artworkActionButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Keeps Enter elsewhere in a dialog from pressing this button, which Qt would otherwise allow
    // for a push button inside a QDialog.
    button->setAutoDefault(false);
    button->setIconSize({kButtonIconSize, kButtonIconSize});
    return button;
}

QToolButton* artworkSettingButton(QWidget* parent) {
    QToolButton* button = builderOptionButton(parent);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setMinimumHeight(kSettingHeight);
    return button;
}

// A setting button's look: the primary container colours while on, the neutral surface ones
// while off, as a pill ringed in the primary colour while it has the keyboard focus.
void paintArtworkSetting(QToolButton& button, QStringView icon, bool on) {
    button.setProperty(kOnProperty, on);
    const ColorScheme scheme = installedColorScheme();
    // Half of the 36 px minimum height, 18, is what rounds the ends into a pill.
    paintBuilderOption(button, icon, kSettingIconSize, on ? scheme.onPrimaryContainer : scheme.onSurfaceVariant,
                       on ? scheme.primaryContainer : scheme.surfaceContainerHighest,
                       {kSettingHeight / 2, scheme.primary});
}

}  // namespace

// Creates all widgets first, then connects them, and fills them last, because show and retranslate
// reach nearly every member. With no explicit tab order set here, Tab follows the order of
// creation, so moving a creation line also moves its stop.
PageArtworkCard::PageArtworkCard(FormBuilderController& controller, PageBand band,
                                 const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), controller_(controller), band_(band) {
    setObjectName(band == PageBand::header ? QStringLiteral("HeaderArtworkCard") : QStringLiteral("FooterArtworkCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 6);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    icon_ = new QLabel(this);
    title_ = dialogText({}, DialogTextStyle::emphasis, this);
    titleRow->addWidget(icon_);
    titleRow->addWidget(title_, 1);
    column->addLayout(titleRow);

    preview_ = new ArtworkPreview(pageBandLook(band).aspectRatio, this);
    column->addWidget(preview_, 0, Qt::AlignLeft);
    hint_ = dialogText({}, DialogTextStyle::small, this);
    column->addWidget(hint_);

    auto* buttons = new QWidget(this);
    auto* flow = new FlowLayout(buttons, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    pick_ = artworkActionButton(ButtonRole::tonal, buttons);
    // Over the picture icon while a pick runs.
    busy_ = new MediaProcessingLoadingIndicator(16, installedColorScheme().onSecondaryContainer,
                                                PageArtworkTexts::processing(), pick_);
    busy_->hide();
    remove_ = artworkActionButton(ButtonRole::dangerOutlined, buttons);
    custom_ = artworkSettingButton(buttons);
    allowPick_ = artworkSettingButton(buttons);
    allPages_ = artworkSettingButton(buttons);
    divider_ = artworkSettingButton(buttons);
    padding_ = artworkSettingButton(buttons);
    // The list needs its type spelled out because it mixes QPushButton and QToolButton pointers,
    // from which no common type would be deduced.
    for (QWidget* button : std::initializer_list<QWidget*>{pick_, remove_, custom_, allowPick_, allPages_, divider_,
                                                          padding_})
        flow->addWidget(button);
    column->addWidget(buttons);

    customSlot_ = new QWidget(this);
    auto* slotLayout = new QVBoxLayout(customSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    customSlot_->hide();
    // The editor of the other band stays null, and showState relies on that to tell which one to
    // feed. The editor starts from the controller's current settings, while the rest of the card
    // starts from a default view until showState is called.
    if (band == PageBand::header) {
        customHeaderEditor_ = new CustomHeaderSettingsEditor(controller.state().page.header.customSettings, environment,
                                                             controller.headerImages(), customSlot_);
        slotLayout->addWidget(customHeaderEditor_);
        connect(customHeaderEditor_, &CustomHeaderSettingsEditor::settingsChanged, this,
                [this](const CustomHeaderSettings& settings) { controller_.setCustomHeaderSettings(settings); });
        connect(customHeaderEditor_, &CustomHeaderSettingsEditor::pickImageRequested, this,
                &PageArtworkCard::customHeaderImageRequested);
    } else {
        customFooterEditor_ =
            new CustomFooterSettingsEditor(controller.state().page.footer.customSettings, environment, customSlot_);
        slotLayout->addWidget(customFooterEditor_);
        connect(customFooterEditor_, &CustomFooterSettingsEditor::settingsChanged, this,
                [this](const CustomFooterSettings& settings) { controller_.setCustomFooterSettings(settings); });
        connect(customFooterEditor_, &CustomFooterSettingsEditor::pickImageRequested, this,
                &PageArtworkCard::customFooterImageRequested);
    }
    paddingPanel_ = new ArtworkPaddingPanel(this);
    paddingPanel_->hide();
    dividerPanel_ = new ArtworkDividerPanel(this);
    dividerPanel_->hide();
    column->addWidget(customSlot_);
    column->addWidget(paddingPanel_);
    column->addWidget(dividerPanel_);

    connect(pick_, &QPushButton::clicked, this, [this] { Q_EMIT pickImageRequested(band_); });
    connect(remove_, &QPushButton::clicked, this, [this] { controller_.removeArtworkImage(band_); });
    connect(custom_, &QToolButton::clicked, this, [this] { controller_.toggleArtworkCustom(band_); });
    connect(allowPick_, &QToolButton::clicked, this, [this] { controller_.toggleArtworkImagePick(band_); });
    connect(allPages_, &QToolButton::clicked, this, [this] { controller_.toggleArtworkFirstPageOnly(band_); });
    connect(divider_, &QToolButton::clicked, this, [this] { controller_.toggleArtworkDivider(band_); });
    connect(padding_, &QToolButton::clicked, this, [this] { controller_.toggleArtworkPadding(band_); });
    // Fires for moves by the user only: showPadding sets the slider with its signals blocked, so
    // showing a state does not write back to the controller.
    connect(paddingPanel_->padding(), &ArtworkSliderBlock::valueChanged, this,
            [this](int px) { controller_.setArtworkPaddingPx(band_, px); });
    connect(dividerPanel_->length(), &ArtworkSliderBlock::valueChanged, this,
            [this](int percent) { controller_.setArtworkDividerLengthPercent(band_, percent); });
    connect(dividerPanel_, &ArtworkDividerPanel::selectColorRequested, this,
            [this] { Q_EMIT dividerColorRequested(band_); });
    // Clearing needs no dialog, so it goes straight to the controller, with nullopt standing for
    // no colour; choosing a colour is left to the owner.
    connect(dividerPanel_, &ArtworkDividerPanel::clearColorRequested, this,
            [this] { controller_.setArtworkDividerColor(band_, std::nullopt); });
    // Shows the default view, so the sliders move from their minimum to its values (padding from 5
    // to 35) without reporting. retranslate must follow, as the hint, the remove button and the
    // setting buttons get their texts only there.
    show(view_);
    retranslate();
}

// Tells what the button was last painted as, which can lag behind the controller until showState
// runs.
bool PageArtworkCard::showsOn(const QToolButton& button) { return button.property(kOnProperty).toBool(); }

// Feeds the custom editor before the comparison below, because ArtworkBandView holds neither the
// custom settings nor the running block picks. Behind the early return, a change to a single block
// would not reach the editor.
void PageArtworkCard::showState(const FormBuilderState& state) {
    if (customHeaderEditor_) {
        customHeaderEditor_->showSettings(state.page.header.customSettings);
        customHeaderEditor_->showPicking(state.pickingHeaderBlocks);
    }
    if (customFooterEditor_) {
        customFooterEditor_->showSettings(state.page.footer.customSettings);
        customFooterEditor_->showPicking(state.pickingFooterSlots);
    }
    ArtworkBandView next = artworkBandView(state, band_);
    // Compares every field, the picture's bytes included, so changes elsewhere in the form do not
    // set the preview's picture and the icons again.
    if (next == view_) return;
    // Must be stored before show, which ends in restyle, and that reads view_ rather than the
    // argument.
    view_ = std::move(next);
    show(view_);
}

// Applies a whole view, hidden parts included, so they are up to date when they appear. The name
// hides QWidget::show() for calls through this type; setVisible(true) still works.
void PageArtworkCard::show(const ArtworkBandView& view) {
    const bool custom = view.customEnabled;
    // An image that is present but holds no bytes counts as no picture: the hint shows and the
    // remove button hides.
    const bool hasImage = view.image.has_value() && !view.image->isEmpty();
    title_->setText(custom ? PageArtworkTexts::customTitle(band_) : PageArtworkTexts::imageTitle(band_));
    preview_->setVisible(!custom);
    preview_->showPicture(view.image);
    hint_->setVisible(!custom && !hasImage);
    pick_->setEnabled(!custom && !view.picking);
    pick_->setText(view.picking ? PageArtworkTexts::processing() : PageArtworkTexts::pickImage());
    const QColor pickColor = installedColorScheme().onSecondaryContainer;
    // While busy the icon keeps its place under the indicator, so the button keeps its shape.
    pick_->setIcon(materialIcon(u"photo_library", view.picking ? QColor(Qt::transparent) : pickColor));
    // Comes after the text and icon, since both affect the size hint. The hint is used because the
    // layout may not have sized the button yet; a 40 px hint and a 16 px high indicator give y =
    // 12.
    busy_->move(14, (pick_->sizeHint().height() - busy_->height()) / 2);
    busy_->setVisible(view.picking);
    // Depends on the picture alone, so a stored picture can still be removed while custom blocks
    // are on.
    remove_->setVisible(hasImage);
    customSlot_->setVisible(custom);
    paddingPanel_->setVisible(view.paddingEnabled);
    paddingPanel_->showPadding(view.paddingPx);
    dividerPanel_->setVisible(view.dividerEnabled);
    dividerPanel_->showDivider(view.dividerLengthPercent, view.dividerColorValue);
    restyle();
}

// Repaints from view_ and the installed colour scheme, so it can run at any time after
// construction. It also rewrites each setting button's on property.
void PageArtworkCard::restyle() {
    paintArtworkSetting(*custom_, u"dashboard_customize", view_.customEnabled);
    paintArtworkSetting(*allowPick_, u"add_photo_alternate", view_.imagePickEnabled);
    // Inverted: the button says "All Pages" while the band stores first page only, so the default
    // view, with firstPageOnly true, shows it off.
    paintArtworkSetting(*allPages_, u"layers", !view_.firstPageOnly);
    paintArtworkSetting(*divider_, u"horizontal_rule", view_.dividerEnabled);
    paintArtworkSetting(*padding_, u"padding", view_.paddingEnabled);
    const ColorScheme scheme = installedColorScheme();
    icon_->setPixmap(materialIcon(u"image", scheme.primary).pixmap(kTitleIconSize, kTitleIconSize));
    remove_->setIcon(materialIcon(u"delete", buttonRoleForeground(ButtonRole::dangerOutlined)));
}

// Title and pick button depend on the state as well as the language, so the choices made here must
// match those in show.
void PageArtworkCard::retranslate() {
    title_->setText(view_.customEnabled ? PageArtworkTexts::customTitle(band_) : PageArtworkTexts::imageTitle(band_));
    hint_->setText(PageArtworkTexts::pickHint());
    pick_->setText(view_.picking ? PageArtworkTexts::processing() : PageArtworkTexts::pickImage());
    remove_->setText(PageArtworkTexts::removeImage());
    custom_->setText(PageArtworkTexts::customTitle(band_));
    custom_->setToolTip(PageArtworkTexts::customTooltip(band_));
    allowPick_->setText(PageArtworkTexts::allowPickImage());
    allowPick_->setToolTip(PageArtworkTexts::allowPickImageTooltip());
    allPages_->setText(PageArtworkTexts::allPages());
    allPages_->setToolTip(PageArtworkTexts::allPagesTooltip());
    divider_->setText(PageArtworkTexts::addDivider());
    divider_->setToolTip(PageArtworkTexts::addDividerTooltip());
    padding_->setText(PageArtworkTexts::addPadding());
    padding_->setToolTip(PageArtworkTexts::paddingTooltip(band_));
}

void PageArtworkCard::changeEvent(QEvent* event) {
    // The texts are set by hand, so they are fetched again when the application's language
    // changes.
    if (event->type() == QEvent::LanguageChange) retranslate();
    // Icons and button colours are fixed when painted and would keep the old theme without this.
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

}  // namespace sk
