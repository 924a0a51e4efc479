#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/settings/page_view_settings.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "domain/entities/saved_record_list.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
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

// The rows of one kind's items, made once per item: each keeps its texts folded for the search
// (folded at the first search, so that opening does not pay for it), and the order of the last
// sort asked is kept until the items change, so that a keystroke only tests folded texts. The search text is trimmed and lower-cased; an empty one keeps everything,
// otherwise a row is kept when one of its texts (those the archive tools' search looks in)
// contains it. A form shows its title over "<n> fields", a class its name over its code or "No
// code", a group its name over "<n> items", a record its form's title over its class ("No
// class" without one), " • <n> students • " and the saved time. Profile and master list nothing.
class BulkExportRowIndex {
public:
    // The kind's items as its source holds them now. A record that is still the very same stored
    // value keeps the row made for it.
    void setItems(ArchivePackageKind kind, const BulkExportItems& items);
    // Drops every row made, for texts that changed language.
    void forget();

    // The rows the search and sort leave, in the order shown.
    std::vector<BulkExportRow> rows(const QString& search, PageSortOption sort);

private:
    struct Entry {
        BulkExportRow row;
        QStringList texts;                   // the searched texts as stored
        QStringList folded;                  // the same lower-cased, once searched
        Timestamp date;                      // what the date sorts go by
        std::shared_ptr<const void> source;  // the record the row was made of; none for other kinds
    };

    const std::vector<int>& orderFor(PageSortOption sort);

    std::vector<Entry> entries_;
    std::optional<PageSortOption> sortedFor_;
    std::vector<int> order_;  // entries_ in the order of `sortedFor_`
};

// The ids of every item of the kind, searched or not.
QStringList bulkExportListedIds(ArchivePackageKind kind, const BulkExportItems& items);

}  // namespace sk
