#include "state/archive/archive_bulk_export_rows.h"

#include "domain/text/date_pattern_format.h"
#include "state/archive/archive_item_filters.h"

namespace sk {
namespace {

QString recordSubtitle(const SavedRecord& record) {
    const QString className = record.classSnapshot ? record.classSnapshot->name : QStringLiteral("No class");
    return className + QStringLiteral(" • ") + QString::number(record.students.size()) + QStringLiteral(" students • ") +
           formatLocalMediumDateTime(record.savedAt);
}

template <class List, class MakeRow>
std::vector<BulkExportRow> rowsOf(const List& items, MakeRow makeRow) {
    std::vector<BulkExportRow> rows;
    rows.reserve(items.size());
    for (const auto& item : items) rows.push_back(makeRow(item));
    return rows;
}

}  // namespace

std::vector<BulkExportRow> bulkExportRows(ArchivePackageKind kind, const BulkExportItems& items,
                                          const QString& search, PageSortOption sort) {
    switch (kind) {
        case ArchivePackageKind::forms:
            return rowsOf(filterArchiveTemplates(items.forms, search, sort), [](const FormTemplate& form) {
                return BulkExportRow{form.id, form.title, QString::number(form.fields.size()) + QStringLiteral(" fields")};
            });
        case ArchivePackageKind::classes:
            return rowsOf(filterArchiveClasses(items.classes, search, sort), [](const ClassGroup& group) {
                const QString code = group.code.value_or(QString());
                return BulkExportRow{group.id, group.name, code.isEmpty() ? QStringLiteral("No code") : code};
            });
        case ArchivePackageKind::groups:
            return rowsOf(filterArchiveGroups(items.groups, search, sort), [](const Group& group) {
                return BulkExportRow{group.id, group.name, QString::number(group.items.size()) + QStringLiteral(" items")};
            });
        case ArchivePackageKind::records:
            return rowsOf(filterArchiveRecords(items.records, search, sort), [](const SharedSavedRecord& record) {
                return BulkExportRow{record->id, record->templateSnapshot.title, recordSubtitle(*record)};
            });
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: return {};
    }
    return {};
}

QStringList bulkExportListedIds(ArchivePackageKind kind, const BulkExportItems& items) {
    QStringList ids;
    const auto add = [&ids](const QString& id) { ids.push_back(id); };
    switch (kind) {
        case ArchivePackageKind::forms:
            for (const FormTemplate& form : items.forms) add(form.id);
            break;
        case ArchivePackageKind::classes:
            for (const ClassGroup& group : items.classes) add(group.id);
            break;
        case ArchivePackageKind::groups:
            for (const Group& group : items.groups) add(group.id);
            break;
        case ArchivePackageKind::records:
            for (const SharedSavedRecord& record : items.records) add(record->id);
            break;
        case ArchivePackageKind::profile:
        case ArchivePackageKind::master: break;
    }
    return ids;
}

}  // namespace sk
