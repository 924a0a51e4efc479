/*
 * Builds the general settings page as four cards in one scrolling column and keeps the start
 * destination tile in step with the stored preference. The constructor lays out headings and tiles
 * without their texts; `retranslate` fills them in at the end of construction and again on a
 * language change. It ends in `showState`, which the preference's change signal runs as well. A
 * click on the tile opens a modal dialog, and a differing choice goes to the store rather than
 * straight to the tile.
 */
#include "features/settings/settings_general_screen.h"

#include "features/settings/default_view_dialog.h"
#include "features/settings/settings_page_parts.h"
#include "features/settings/settings_tiles.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// A card of the page: its heading over `rows`.
ContentCard* card(QLabel* heading, const QList<QWidget*>& rows) {
    // Made without a parent, since the caller has none yet. Adding the rows to a layout installed
    // on `content` makes them its children, wherever they were created.
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(6);
    heading->setParent(content);
    layout->addWidget(heading);
    for (QWidget* row : rows) layout->addWidget(row);
    return new ContentCard(content, QMargins(16, 10, 16, 10));
}

// The info tiles of a card, filled in by `retranslate`.
QWidget* infoTiles(const QStringList& icons) {
    auto* tiles = new QWidget;
    auto* layout = new QVBoxLayout(tiles);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QString& icon : icons) layout->addWidget(new SettingsInfoTile(icon, tiles));
    return tiles;
}

// Pairs tiles and texts by position: the first tile made by `infoTiles` gets the first pair. The
// loop stops at the shorter list, so three tiles with two pairs leave the third tile as it was.
void setInfoTexts(QWidget* tiles, const QList<std::pair<QString, QString>>& texts) {
    const QList<SettingsInfoTile*> rows = tiles->findChildren<SettingsInfoTile*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < rows.size() && i < texts.size(); ++i) rows[i]->setTexts(texts[i].first, texts[i].second);
}

}  // namespace

// `seams` comes by value so that its wallpaper part can be moved into the card; the other members
// read their own fields, which that move does not touch.
SettingsGeneralScreen::SettingsGeneralScreen(SettingsGeneralSeams seams, QWidget* parent)
    : QWidget(parent),
      startup_(seams.startup),
      desktop_(seams.desktop),
      notifications_(seams.notifications),
      router_(seams.router),
      defaultView_(new SettingsTileButton),
      wallpaper_(new SecondaryPanelWallpaperCard(std::move(seams.wallpaper))),
      wallpaperText_(settingsCardText(13, false, nullptr)),
      behavior_(infoTiles({QStringLiteral("notifications"), QStringLiteral("auto_awesome"), QStringLiteral("backup")})),
      confirmation_(infoTiles({QStringLiteral("delete_outline"), QStringLiteral("exit_to_app")})) {
    setObjectName(QStringLiteral("SettingsGeneralScreen"));
    defaultView_->setObjectName(QStringLiteral("SettingsDefaultView"));
    // The index ties a heading to its card below and to its text in `retranslate`: 0 Display, 1
    // Wallpaper, 2 Behavior, 3 Confirmation.
    for (int i = 0; i < 4; ++i) headings_.append(settingsCardHeading(nullptr));

    QVBoxLayout* column = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 16, &column));
    tourTarget_ = new GuidedTutorialTarget(card(headings_[0], {defaultView_}), QString());
    column->addWidget(tourTarget_);
    column->addWidget(card(headings_[1], {wallpaperText_, wallpaper_}));
    column->addWidget(card(headings_[2], {behavior_}));
    column->addWidget(card(headings_[3], {confirmation_}));
    column->addStretch(1);

    connect(defaultView_, &QAbstractButton::clicked, this, &SettingsGeneralScreen::openDefaultViewDialog);
    connect(&startup_, &ProviderState::changed, this, &SettingsGeneralScreen::showState);
    // Has to come after the cards are built, because it writes to the headings, the tour target
    // and the info tiles.
    retranslate();
}

// Compares the choice with the destination that was current when the dialog opened: no choice, or
// the same one again, writes nothing. After a successful write the tile is not touched here; the
// `changed` connection does that.
void SettingsGeneralScreen::openDefaultViewDialog() {
    const StartupDestination shown = startup_.state().defaultDestination;
    DefaultViewDialog dialog(shown, this);
    desktop_.runModal(dialog);
    const std::optional<StartupDestination> chosen = dialog.chosen();
    if (!chosen || *chosen == shown) return;
    const auto stored = startup_.setDefaultDestination(*chosen);
    if (stored.isFailure()) reportRefusedSetting(notifications_, QStringLiteral("the start destination"), stored.error());
}

void SettingsGeneralScreen::showState() {
    defaultView_->setSubtitle(startupDestinationLabel(startup_.state().defaultDestination));
}

void SettingsGeneralScreen::retranslate() {
    headings_[0]->setText(tr("Display"));
    tourTarget_->setTitle(tr("General"));
    headings_[1]->setText(QStringLiteral("Wallpaper"));
    headings_[2]->setText(tr("Behavior"));
    headings_[3]->setText(tr("Confirmation"));
    defaultView_->setTitle(tr("Default View"));
    wallpaperText_->setText(
        tr("Choose a wallpaper for the secondary panel. It appears in the lower half with a subtle top fade."));
    // The pairs follow the icons given to `infoTiles` in the constructor: notifications,
    // auto_awesome, backup. Reordering one list without the other puts a text beside the wrong
    // icon.
    setInfoTexts(behavior_, {{tr("Notifications"), tr("Notifications are not enabled in this beta.")},
                             {tr("Auto-save"), tr("Form drafts save automatically while you edit.")},
                             {tr("Auto-backup"), tr("Create backups manually from Sync and Data.")}});
    setInfoTexts(confirmation_, {{tr("Confirm before delete"), tr("Destructive actions confirm in the flow where they happen.")},
                                 {tr("Confirm on exit"), tr("Closing the app exits immediately.")}});
    // Sets the tile's subtitle for the first time during construction, and asks for its label
    // again after a language change.
    showState();
}

void SettingsGeneralScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/home")); }

void SettingsGeneralScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
