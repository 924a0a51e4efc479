#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/settings/page_view_settings.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// What the bulk export of one kind lists: archived items included, deleted ones not, in the order
// of the kind's source. Only the list of the kind is filled.
struct BulkExportItems {
    std::vector<FormTemplate> forms;
    std::vector<ClassGroup> classes;
    std::vector<Group> groups;
    SavedRecordList records;
};

// One row of the bulk export's list.
struct BulkExportRow {
    QString id;
    QString title;
    QString subtitle;

    bool operator==(const BulkExportRow&) const = default;
};

// The rows the search and sort leave of the kind's items, in the order shown: a form's title over
// "<n> fields", a class's name over its code or "No code", a group's name over "<n> items", a
// record's form title over its class ("No class" without one), " • <n> students • " and the
// saved time. Profile and master list nothing.
std::vector<BulkExportRow> bulkExportRows(ArchivePackageKind kind, const BulkExportItems& items,
                                          const QString& search, PageSortOption sort);

// The ids of every item of the kind, searched or not.
QStringList bulkExportListedIds(ArchivePackageKind kind, const BulkExportItems& items);

}  // namespace sk
