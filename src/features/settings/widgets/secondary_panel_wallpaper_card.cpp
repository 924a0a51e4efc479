/*
 * Presents a wallpaper chooser as a view over a controller that holds the state. Button clicks and
 * picked tiles go to the controller; when it signals a change, showState() reads the state afresh
 * and sets the preview, the buttons, the error line and the marked tile from it. Texts, icons and
 * colours belong to retranslate(), which also runs on language and palette changes. The
 * constructor connects everything, then calls both once.
 */
#include "features/settings/widgets/secondary_panel_wallpaper_card.h"

#include "features/settings/widgets/wallpaper_asset_tiles.h"
#include "features/settings/widgets/wallpaper_preview.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

QPushButton* wallpaperActionButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Auto-default lets Enter press the button while it has the focus; outside a dialog a
    // QPushButton would otherwise answer only to Space.
    button->setAutoDefault(true);
    return button;
}

}  // namespace

// `seams` is taken by value so that its byte source can be moved into the controller; do not read
// `seams.storedBytes` after that. The picker is kept as a reference for pickImage().
SecondaryPanelWallpaperCard::SecondaryPanelWallpaperCard(WallpaperCardSeams seams, QWidget* parent)
    : QWidget(parent),
      picker_(seams.picker),
      controller_(new WallpaperCardController(seams.wallpaper, std::move(seams.storedBytes), this)),
      preview_(new WallpaperPreview(this)),
      pick_(wallpaperActionButton(ButtonRole::tonal, this)),
      remove_(wallpaperActionButton(ButtonRole::outlined, this)),
      error_(new QLabel(this)),
      heading_(new QLabel(this)),
      tiles_(new WallpaperAssetListModel(this)),
      grid_(new WallpaperAssetGrid(this)) {
    setObjectName(QStringLiteral("SecondaryPanelWallpaperCard"));
    pick_->setObjectName(QStringLiteral("WallpaperPickImage"));
    remove_->setObjectName(QStringLiteral("WallpaperRemoveImage"));
    error_->setObjectName(QStringLiteral("WallpaperError"));
    error_->setWordWrap(true);
    error_->setFont(sizedFont(error_->font(), 12, QFont::Normal));
    heading_->setFont(sizedFont(heading_->font(), 14, QFont::DemiBold));
    grid_->setModel(tiles_);
    grid_->setItemDelegate(new WallpaperAssetTileDelegate(grid_));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addWidget(pick_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(preview_);
    layout->addLayout(buttons);
    layout->addWidget(error_);
    layout->addSpacing(8);
    layout->addWidget(heading_);
    layout->addWidget(grid_);

    connect(pick_, &QPushButton::clicked, this, &SecondaryPanelWallpaperCard::pickImage);
    connect(remove_, &QPushButton::clicked, controller_, &WallpaperCardController::clear);
    // The grid reports a model index while the controller works with paths, so the path is read
    // from the model's role here.
    connect(grid_, &ColumnCardGrid::picked, this, [this](const QModelIndex& index) {
        controller_->selectAsset(index.data(WallpaperAssetListModel::AssetPathRole).toString());
    });
    connect(controller_, &WallpaperCardController::changed, this, &SecondaryPanelWallpaperCard::showState);
    retranslate();
    // The first state is shown by hand, since showState() otherwise runs only when the controller
    // signals a change.
    showState();
}

// The controller receives a function instead of finished files, so the dialog opens only when the
// controller calls it. The dialog gets the card's top-level window, looked up at that moment.
void SecondaryPanelWallpaperCard::pickImage() {
    controller_->pickCustomImage([this] {
        return picker_.pickFiles(window(), {tr("Pick Image"), tr("Images"), pictureFileExtensions(), false});
    });
}

void SecondaryPanelWallpaperCard::showState() {
    const WallpaperCardController::State& state = controller_->state();
    preview_->showWallpaper(state.effectiveAssetPath(), state.effectiveCustomBytes(), state.loadingExistingPreview);
    // Any busy state blocks a new pick, while removing is blocked only during saving.
    pick_->setEnabled(!state.isBusy());
    pick_->setText(state.picking ? tr("Picking…") : tr("Pick Image"));
    remove_->setVisible(state.hasWallpaperSelection());
    remove_->setEnabled(!state.saving);
    error_->setVisible(state.failed);
    // The grid gets the same path as the preview, so the marked tile and the previewed wallpaper
    // agree.
    tiles_->setSelected(state.effectiveAssetPath());
}

void SecondaryPanelWallpaperCard::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    // The state is asked here too, so a language change during a pick keeps the "Picking…" text.
    pick_->setText(controller_->state().picking ? tr("Picking…") : tr("Pick Image"));
    // The icons are made again because each is built with a colour of the current theme.
    pick_->setIcon(materialIcon(u"photo_library", buttonRoleForeground(ButtonRole::tonal)));
    remove_->setText(tr("Remove Image"));
    remove_->setIcon(materialIcon(u"delete", buttonRoleForeground(ButtonRole::outlined)));
    // The text is set even while the line is hidden; showState() alone decides whether it is seen.
    error_->setText(tr("Failed to pick image. Please try again."));
    setTextColour(*error_, scheme.error);
    heading_->setText(tr("Default wallpapers"));
    // An item view draws its tiles on the viewport, so the viewport is what must be repainted.
    grid_->viewport()->update();
    preview_->update();
}

void SecondaryPanelWallpaperCard::changeEvent(QEvent* event) {
    // A palette change takes the same path as a language change, because the icons and the error
    // colour come from the theme.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
