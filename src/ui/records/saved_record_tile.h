#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"
#include "ui/fields/field_display_mode.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace sk {

// What a list asks of one saved-record tile besides the record itself.
struct SavedRecordTileOptions {
    bool showStatusBadge = false;  // a badge for a record that is not complete
    bool includeTemplateVersion = false;
    QString pillText;  // under the subtitle when not empty (the recent list's age label)
    // The records compiler's three texts, each shown when not empty; the flag marks the second
    // as an error.
    QString compilerPrimaryText, compilerSecondaryText, compilerTertiaryText;
    bool compilerSecondaryIsError = false;
};

// The colours of a records-compiler badge, named by the scheme's container roles.
enum class CompilerBadgeTone { tertiary, primary, error, secondary };

struct CompilerBadge {
    QString text;
    CompilerBadgeTone tone;
    bool operator==(const CompilerBadge&) const = default;
};

// One tile's texts and marks, worked out once from the record so that painting decides nothing.
struct SavedRecordTile {
    QString recordId;
    QString title;     // by the display mode: see buildSavedRecordTile
    QString subtitle;
    std::optional<RecordStatus> statusBadge;
    bool editedBadge = false;
    QString pillText;
    QList<CompilerBadge> compilerBadges;

    // A tile with badges takes a third line.
    bool hasBadges() const { return editedBadge || !compilerBadges.isEmpty(); }

    bool operator==(const SavedRecordTile&) const = default;
};

// The tile of `record` among `transitTables` (in their order; empty while they load or fail),
// titled by `mode` from the display title (buildSavedRecordDisplayTitle), the saved time (in local
// time, with the skeletons "yMMMd" and "jm" of the default formatting locale) and the class name:
//   byDate      the display title over the saved time, then " • " and the class name
//   byTemplate  the display title over the saved time
//   byClass     the class name over the saved time; without a class, the saved time over the
//               display title
SavedRecordTile buildSavedRecordTile(const SavedRecord& record, const QList<TransitTable>& transitTables,
                                     const SavedRecordTileOptions& options, RecordTileDisplayMode mode);

// The tooltip of a status badge: "Draft", "Complete" or "Archived", in the current language.
QString recordStatusBadgeText(RecordStatus status);
// The tooltip of the edited-copy badge.
QString editedRecordBadgeText();

}  // namespace sk

Q_DECLARE_METATYPE(sk::SavedRecordTile)
