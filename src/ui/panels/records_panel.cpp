/*
 * Builds the content of the records panel from the scope's data and the router's location.
 * buildRecordsPanel reads the folder state, the record lists and the tables up front, then fills
 * the content from top to bottom. The folder entries share one path and move the folder through
 * its notifier, so their selection comes from the folder state, while a recent record is selected
 * by its own path. A list without data counts as zero or leaves its part out.
 */
#include "domain/entities/saved_record_display_title.h"
#include "state/panels/panel_list_order.h"
#include "state/panels/panel_path_match.h"
#include "state/panels/recent_records.h"
#include "state/panels/record_folder_entries.h"
#include "state/records/record_folder_notifier.h"
#include "ui/colour/color_palettes.h"
#include "ui/panels/panel_shared_entries.h"
#include "ui/panels/secondary_panel_builders.h"
#include "ui/panels/secondary_panel_texts.h"

namespace sk {
namespace {

const QString kRecordsPath = QStringLiteral("/records");

SecondaryPanelItem folderEntry(const QString& title, PanelIcon icon, const char* asset, bool selected,
                               std::function<void()> onTap) {
    SecondaryPanelItem entry;
    entry.icon = icon;
    entry.iconAsset = QStringLiteral("assets/images/icons/") + QString::fromUtf8(asset);
    entry.title = title;
    entry.selected = selected;
    entry.onTap = std::move(onTap);
    return entry;
}

SecondaryPanelItem recentRecordTile(const SavedRecord& record, const QList<TransitTable>& tables,
                                    const PanelNavigation& navigation) {
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    SecondaryPanelItem tile;
    tile.icon = PanelIcon::description;
    const QString code = snapshot.code.value_or(QString());
    // The cast keeps the low 32 bits as alpha, red, green and blue, and fromRgba keeps the alpha,
    // which the plain QColor constructor would drop. With no stored colour, `own` is an invalid
    // QColor.
    const QColor own = snapshot.colorValue ? QColor::fromRgba(static_cast<QRgb>(*snapshot.colorValue)) : QColor();
    // An absent code and an empty one both fall back to the template's title. Records with the
    // same template reference pass the same colour key; one without a reference passes its own id.
    tile.avatar = PanelCodeAvatar{code.isEmpty() ? snapshot.title : code,
                                  getConsistentColor(record.templateRefId.value_or(record.id), own)};
    const auto version = snapshot.version;
    // Version 3 is passed as true with "v3", a missing version as false with no text.
    tile.title = buildSavedRecordDisplayTitle(record, tables, version.has_value(),
                                              version ? std::optional(QStringLiteral("v%1").arg(*version)) : std::nullopt);
    tile.titleMaxLines = 2;
    tile.subtitle = recentRecordSubtitle(record);
    const QString path = panelItemPath(kRecordsPath, record.id);
    tile.selected = panelPathSelects(navigation.path(), path, PanelPathMatch::within);
    tile.onTap = navigation.goTo(path);
    return tile;
}

// A list without data gives 0 as well, so the result cannot tell it from an empty list.
std::int64_t countOrZero(const AsyncValue<SavedRecordList>& records) {
    return records.hasData() ? static_cast<std::int64_t>(records.data().size()) : 0;
}

}  // namespace

SecondaryPanelContent buildRecordsPanel(PanelScope& scope) {
    const PanelNavigation& navigation = scope.navigation;
    // The tap callbacks below capture this reference and run later, so the notifier must outlive
    // the content built here.
    RecordFolderNotifier& folder = scope.data.recordFolder();
    const RecordLocation location = folder.state().location;
    const auto& manual = scope.data.manualSavedRecords();
    const auto& imported = scope.data.importedSavedRecords();
    const auto& all = scope.data.allSavedRecords();
    const auto& archived = scope.data.archivedSavedRecords();
    const auto& tables = scope.data.transitTablesIncludingArchived();

    SecondaryPanelContent content;
    content.title = SecondaryPanelTexts::recordsHeading();
    content.artwork = PanelIcon::folder;
    content.primaryTile = folderEntry(SecondaryPanelTexts::recordsHome(), PanelIcon::home, "icons8-Records-Home.svg",
                                      location == RecordLocation::root,
                                      navigation.goTo(kRecordsPath, [&folder] { folder.goToRoot(); }));
    SecondaryPanelItem saved = folderEntry(SecondaryPanelTexts::savedRecords(), PanelIcon::folder,
                                           "icons8-Records-Saved Records.svg", isInSavedRecordsFolder(location),
                                           navigation.goTo(kRecordsPath, [&folder] { folder.goToSavedRecords(); }));
    saved.subtitle = SecondaryPanelTexts::recordCount(countOrZero(manual));
    SecondaryPanelItem importedEntry = folderEntry(
        SecondaryPanelTexts::importedRecords(), PanelIcon::folder, "icons8-Records-Imported Records.svg",
        location == RecordLocation::importedRecords, navigation.goTo(kRecordsPath, [&folder] { folder.goToImportedRecords(); }));
    importedEntry.subtitle = SecondaryPanelTexts::recordCount(countOrZero(imported));
    content.items = {std::move(saved), std::move(importedEntry)};

    if (manual.hasData()) {
        // Without the tables the recent records are still listed; their titles are then built from
        // an empty table list.
        const QList<TransitTable> tableList =
            tables.hasData() ? QList<TransitTable>(tables.data().begin(), tables.data().end()) : QList<TransitTable>();
        const SavedRecordList recent = newestRecords(manual.data());
        // The divider is added only when a record follows it, so the list never ends in a bare
        // line.
        if (!recent.empty()) {
            SecondaryPanelItem divider;
            divider.separator = true;
            content.items.push_back(std::move(divider));
            for (const SharedSavedRecord& record : recent)
                content.items.push_back(recentRecordTile(*record, tableList, navigation));
        }
    }
    content.quickLinks.push_back(archivedQuickLink(navigation, kRecordsPath, countOrZero(archived)));
    // The size is read only once the full list has data; until then the export flag is false.
    content.footer = importExportRow(navigation, kRecordsPath, all.hasData() && panelExportEnabled(all.data().size()));
    return content;
}

}  // namespace sk
