#pragma once

#include "domain/entities/saved_record.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>
#include <optional>

namespace sk {

// The title a saved record is listed under. Records of the student-growth (transit) folders are
// named after their table and column ("Math Year 4: rpm - Week 1") and never carry a version
// label; other records are titled by their form, with " - " and `templateVersionLabel` when
// `includeTemplateVersion` is set, the snapshot has a version and the label is not blank. A
// blank form title reads "Record". `transitTables` are searched in the order given.
QString buildSavedRecordDisplayTitle(const SavedRecord& record, const QList<TransitTable>& transitTables,
                                     bool includeTemplateVersion = false,
                                     const std::optional<QString>& templateVersionLabel = std::nullopt);

}  // namespace sk
