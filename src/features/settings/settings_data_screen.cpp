/*
 * Lays out the storage card, the backup card and a list of action tiles in one column, and passes
 * clicks on. A tile click goes through run() to the matching coroutine in SettingsDataActions,
 * with the page itself as the guard; the import button only opens another route. The tiles are
 * built from kTiles and later found by their enum value, so the table, the enum and tiles_ must
 * stay in the same order. Wording is set apart from building: retranslate() fills it in at the end
 * of the constructor and again on a language change.
 */
#include "features/settings/settings_data_screen.h"

#include "features/settings/settings_data_actions.h"
#include "features/settings/settings_data_texts.h"
#include "features/settings/settings_page_parts.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/widgets/storage_card.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Must list the enum's values in declaration order, without gaps. buildDangerZone() appends one
// button per entry, while tile() and retranslate() index tiles_ by the enum value: records has the
// value 3 and so must be the fourth entry. A swapped pair would put one action's text on the
// button that runs the other.
constexpr SettingsDataScreen::Tile kTiles[] = {
    SettingsDataScreen::Tile::forms,      SettingsDataScreen::Tile::classes,   SettingsDataScreen::Tile::groups,
    SettingsDataScreen::Tile::records,    SettingsDataScreen::Tile::profile,   SettingsDataScreen::Tile::clearCache,
    SettingsDataScreen::Tile::deleteAll,  SettingsDataScreen::Tile::resetAll,
};

// resetAll leaves the switch for the last return. Without a default case, a compiler can warn when
// a new tile has no icon here.
const char16_t* tileIcon(SettingsDataScreen::Tile tile) {
    switch (tile) {
        case SettingsDataScreen::Tile::forms: return u"description";
        case SettingsDataScreen::Tile::classes: return u"class";
        case SettingsDataScreen::Tile::groups: return u"dataset_linked";
        case SettingsDataScreen::Tile::records: return u"folder_delete";
        case SettingsDataScreen::Tile::profile: return u"palette";
        case SettingsDataScreen::Tile::clearCache: return u"cleaning_services";
        case SettingsDataScreen::Tile::deleteAll: return u"delete_forever";
        case SettingsDataScreen::Tile::resetAll: break;
    }
    return u"restart_alt";
}

// The section a deletion tile deletes; none for the other tiles.
std::optional<ArchivePackageKind> tileSection(SettingsDataScreen::Tile tile) {
    switch (tile) {
        case SettingsDataScreen::Tile::forms: return ArchivePackageKind::forms;
        case SettingsDataScreen::Tile::classes: return ArchivePackageKind::classes;
        case SettingsDataScreen::Tile::groups: return ArchivePackageKind::groups;
        case SettingsDataScreen::Tile::records: return ArchivePackageKind::records;
        case SettingsDataScreen::Tile::profile: return ArchivePackageKind::profile;
        default: return std::nullopt;
    }
}

ContentCard* dataPageCard(QWidget* content) { return new ContentCard(content, QMargins(15, 12, 15, 12)); }

}  // namespace

SettingsDataScreen::SettingsDataScreen(std::shared_ptr<SettingsDataActions> actions, AppRouter& router,
                                       QWidget* parent, const AnimationSeams& animation)
    : QWidget(parent), actions_(std::move(actions)), router_(router) {
    setObjectName(QStringLiteral("SettingsDataScreen"));
    QVBoxLayout* column = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 12, &column));
    // Created without a parent; it joins the page through the card that wraps it on the next line.
    storage_ = new StorageCard(nullptr, animation);
    column->addWidget(dataPageCard(storage_));
    column->addWidget(dataPageCard(buildBackupCard()));
    column->addWidget(dataPageCard(buildDangerZone()));
    column->addStretch(1);
    // Needs both build methods to have run: it writes to their labels and buttons and indexes
    // tiles_ for each entry of kTiles.
    retranslate();
}

// Members are destroyed before the QWidget base deletes the child widgets, so the page lets go of
// what kept_ holds while the cards it may be feeding still exist.
SettingsDataScreen::~SettingsDataScreen() = default;

QWidget* SettingsDataScreen::buildBackupCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(10);
    backupTitle_ = settingsCardHeading(content);
    backupText_ = settingsCardText(13, true, content);
    export_ = new QPushButton(content);
    export_->setObjectName(QStringLiteral("SettingsDataExportFullBackup"));
    export_->setIcon(materialIcon(u"archive", installedColorScheme().onPrimary));
    applyButtonRole(*export_, ButtonRole::filled);
    import_ = new QPushButton(content);
    import_->setObjectName(QStringLiteral("SettingsDataImportFullBackup"));
    import_->setIcon(materialIcon(u"restore_page", installedColorScheme().primary));
    applyButtonRole(*import_, ButtonRole::outlined);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(export_);
    buttons->addWidget(import_);
    buttons->addStretch(1);
    column->addWidget(backupTitle_);
    column->addWidget(backupText_);
    column->addLayout(buttons);
    // `this` becomes a QPointer in the action, which turns null when the page is deleted. The
    // returned task is dropped on purpose: a QCoro task runs on without its handle, and the action
    // holds its own share of the actions object.
    connect(export_, &QPushButton::clicked, this, [this] { actions_->exportFullBackup(this); });
    connect(import_, &QPushButton::clicked, this, [this] { router_.push(QStringLiteral("/settings/data/restore")); });
    return content;
}

QWidget* SettingsDataScreen::buildDangerZone() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    auto* heading = new QHBoxLayout;
    auto* warning = new QLabel(content);
    warning->setPixmap(materialIcon(u"warning_amber", installedColorScheme().error).pixmap(22, 22));
    dangerTitle_ = settingsCardHeading(content);
    QPalette error = dangerTitle_->palette();
    error.setColor(QPalette::WindowText, installedColorScheme().error);
    dangerTitle_->setPalette(error);
    heading->addWidget(warning);
    heading->addWidget(dangerTitle_, 1);
    column->addLayout(heading);
    for (Tile tile : kTiles) {
        auto* button = new SettingsTileButton(content);
        // The name carries the enum value, from SettingsDataTile0 for forms to SettingsDataTile7
        // for resetAll, so reordering the enum renames the buttons.
        button->setObjectName(QStringLiteral("SettingsDataTile%1").arg(int(tile)));
        button->setIcons(QString::fromUtf16(tileIcon(tile)), QStringLiteral("chevron_right"));
        button->setDanger(tile == Tile::deleteAll || tile == Tile::resetAll);
        button->setSubtitleWraps(true);
        // tile is captured by value, since the loop variable is gone by the time of the click.
        connect(button, &SettingsTileButton::clicked, this, [this, tile] { run(tile); });
        column->addWidget(button);
        tiles_.push_back(button);
    }
    return content;
}

// Section tiles are sorted out first, through tileSection(). The last branch takes whatever is
// left, which today is only resetAll: a new tile needs its own branch above it, or its click would
// start the full deletion and reset.
void SettingsDataScreen::run(Tile tile) {
    if (const auto section = tileSection(tile)) {
        actions_->deleteSection(*section, this);
    } else if (tile == Tile::clearCache) {
        actions_->clearCache(this);
    } else if (tile == Tile::deleteAll) {
        actions_->deleteAllData(this);
    } else {
        actions_->deleteAllAndResetAll(this);
    }
}

void SettingsDataScreen::showStorage(const AsyncValue<StorageInfo>& value) { storage_->showValue(value); }

// The pointer is typed void because the page never uses the object; holding the share is the whole
// point. Entries are only added, never removed, until the page is destroyed.
void SettingsDataScreen::keep(std::shared_ptr<void> following) { kept_.push_back(std::move(following)); }

// Section tiles take their title and subtitle from the same SettingsDataTexts::section() entry as
// their confirmation dialog, so both use one title. As in run(), the last branch stands for
// resetAll, and a new tile would get its wording unless it has a branch of its own.
void SettingsDataScreen::retranslate() {
    backupTitle_->setText(tr("Full Backup"));
    backupText_->setText(
        tr("Create a .kall backup that bundles your personal profile, forms, classes, groups, and saved records into "
           "a single restore file. You can keep the package locally or upload the same bundle to Online Sync cloud "
           "backup."));
    export_->setText(tr("Export Full Backup (.kall)"));
    import_->setText(tr("Import Full Backup"));
    dangerTitle_->setText(tr("Danger Zone"));
    for (Tile tile : kTiles) {
        SettingsTileButton* button = tiles_[std::size_t(tile)];
        if (const auto section = tileSection(tile)) {
            const SectionDeletionTexts texts = SettingsDataTexts::section(*section);
            button->setTitle(texts.title);
            button->setSubtitle(texts.subtitle);
        } else if (tile == Tile::clearCache) {
            button->setTitle(SettingsDataTexts::clearCacheTitle());
            button->setSubtitle(SettingsDataTexts::clearCacheSubtitle());
        } else if (tile == Tile::deleteAll) {
            button->setTitle(SettingsDataTexts::deleteAllTitle());
            button->setSubtitle(SettingsDataTexts::deleteAllSubtitle());
        } else {
            button->setTitle(SettingsDataTexts::resetAllTitle());
            button->setSubtitle(SettingsDataTexts::resetAllSubtitle());
        }
    }
}

void SettingsDataScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

void SettingsDataScreen::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed. tr() looks the text up at the
    // moment of the call, so setting the texts again is enough to change the language.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
