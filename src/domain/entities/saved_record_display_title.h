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

// Whether a form title is one of the generic titles of the student-growth folders ("RPM", "TP",
// "RPM - STUDENT GROWTH RECORD", ...), compared trimmed and without case.
bool isTransitRecordFolderTitle(const QString& title);

// The list name (transitTableListName) of the table a record was saved from, as its display title
// finds it: the table id of a "transit_table:" source reference (a blank id names no table and the
// template reference is not consulted), else the first of `transitTables` for which the trimmed
// template reference begins with "transit-subpage-template-" + its id + "-". None when no table is
// named, none of `transitTables` has that id, or its names are blank.
std::optional<QString> savedRecordTransitTableName(const SavedRecord& record, const QList<TransitTable>& transitTables);

}  // namespace sk
