/*
 * Turns a saved record into the plain texts and marks that a list tile shows. The display title
 * and the saved time are worked out first; the display mode then decides which of them, or the
 * class name, becomes the title and which the subtitle, and the options add badges and pill text.
 * The badge wordings at the end are looked up separately, at the moment of asking, so a built tile
 * carries a status value and a flag instead of translated words.
 */
#include "ui/records/saved_record_tile.h"

#include "domain/entities/saved_record_display_title.h"
#include "domain/text/date_pattern_format.h"

#include <QCoreApplication>

namespace sk {
namespace {

// The result keeps the order primary, secondary, tertiary text, and an empty text leaves no gap.
// The tone does not follow the text's name: the primary text is toned tertiary and the tertiary
// one secondary.
QList<CompilerBadge> compilerBadgesOf(const SavedRecordTileOptions& options) {
    QList<CompilerBadge> badges;
    if (!options.compilerPrimaryText.isEmpty()) badges.push_back({options.compilerPrimaryText, CompilerBadgeTone::tertiary});
    if (!options.compilerSecondaryText.isEmpty()) {
        badges.push_back({options.compilerSecondaryText,
                          options.compilerSecondaryIsError ? CompilerBadgeTone::error : CompilerBadgeTone::primary});
    }
    if (!options.compilerTertiaryText.isEmpty()) badges.push_back({options.compilerTertiaryText, CompilerBadgeTone::secondary});
    return badges;
}

}  // namespace

SavedRecordTile buildSavedRecordTile(const SavedRecord& record, const QList<TransitTable>& transitTables,
                                     const SavedRecordTileOptions& options, RecordTileDisplayMode mode) {
    SavedRecordTile tile;
    tile.recordId = record.id;
    const auto version = record.templateSnapshot.version;
    // A snapshot version of 3 is passed on as "v3"; without a version the title builder gets no
    // label.
    const QString title = buildSavedRecordDisplayTitle(
        record, transitTables, options.includeTemplateVersion,
        version ? std::optional(QStringLiteral("v%1").arg(*version)) : std::nullopt);
    const QString savedTime = formatLocalMediumDateTime(record.savedAt);
    switch (mode) {
    case RecordTileDisplayMode::byClass:
        tile.title = record.classSnapshot ? record.classSnapshot->name : savedTime;
        tile.subtitle = record.classSnapshot ? savedTime : title;
        break;
    case RecordTileDisplayMode::byTemplate:
        tile.title = title;
        tile.subtitle = savedTime;
        break;
    case RecordTileDisplayMode::byDate:
        tile.title = title;
        tile.subtitle = savedTime;
        if (record.classSnapshot) tile.subtitle += QStringLiteral(" \u2022 ") + record.classSnapshot->name;
        break;
    }
    if (options.showStatusBadge && record.status != RecordStatus::complete) tile.statusBadge = record.status;
    tile.editedBadge = record.editedFromRecordId.has_value();
    tile.pillText = options.pillText;
    tile.compilerBadges = compilerBadgesOf(options);
    return tile;
}

QString recordStatusBadgeText(RecordStatus status) {
    switch (status) {
    case RecordStatus::draft:
        return QCoreApplication::translate("RecordStatusBadge", "Draft");
    case RecordStatus::complete:
        return QCoreApplication::translate("RecordStatusBadge", "Complete");
    case RecordStatus::archived:
        return QCoreApplication::translate("RecordStatusBadge", "Archived");
    }
    // A value outside the enum gives an empty text.
    return {};
}

QString editedRecordBadgeText() { return QCoreApplication::translate("EditedRecordBadge", "Edited copy"); }

}  // namespace sk
