/*
 * Keeps the ticked ids of one archive kind and runs their export into one file. Ticks, the record
 * format and the running flag all report through the single `changed` signal, and most changes
 * that alter nothing stay silent. An export reads the items from the source when it starts, picks
 * out the ticked ones and passes them to the package service or, for records, to the export
 * service. Both ways end in the same warnings-or-error result, from which the notification is
 * chosen.
 */
#include "state/archive/archive_bulk_export_controller.h"

#include "application/archive/section_archive_service.h"
#include "application/errors/user_facing_error.h"
#include "application/export/export_service.h"
#include "core/logging/log.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>

#include <exception>

namespace sk {
namespace {

const QString kBulkExportLog = QStringLiteral("ArchiveBulkExport");

// How one export ended: its warnings when it wrote a file, else its error.
using Written = Result<QStringList, ExportError>;

// Walks the items rather than the set, because a QSet has no order: with b and a ticked in a
// source of a, b, c the result is a, b. A ticked id the source does not hold is passed over.
template <class List, class Item>
List selectedOf(const std::vector<Item>& items, const QSet<QString>& selected) {
    List chosen;
    for (const Item& item : items) {
        if (selected.contains(item.id)) chosen.push_back(item);
    }
    return chosen;
}

// A failed build ends before anything is saved. On success the warnings are those of the build, as
// the save adds only its own failure.
Written saved(SectionArchiveService& packages, const Result<ArchiveExportResult, ExportError>& built) {
    if (built.isFailure()) return Failure(built.error());
    const auto written = packages.saveArchive(built.value());
    if (written.isFailure()) return Failure(written.error());
    return Success(built.value().warnings);
}

QCoro::Task<Written> exportedRecords(ExportService& exports, QList<SavedRecord> records, ExportFormat format) {
    // The result needs a value before the switch; this failure stands only if no case matches,
    // since each listed format overwrites it.
    Result<ExportResult, ExportError> result = Failure(ExportError::noRecords());
    switch (format) {
        case ExportFormat::vasorec: result = co_await exports.exportToVasoRec(std::move(records)); break;
        case ExportFormat::csv: result = co_await exports.exportToCsv(std::move(records)); break;
        case ExportFormat::xlsx: result = co_await exports.exportToXlsx(std::move(records)); break;
        case ExportFormat::pdf: result = co_await exports.exportToPdf(std::move(records)); break;
    }
    if (result.isFailure()) co_return Written(Failure(result.error()));
    co_return Written(Success(result.value().warnings));
}

}  // namespace

ArchiveBulkExportController::ArchiveBulkExportController(ArchivePackageKind kind,
                                                         ArchiveBulkExportCollaborators collaborators, QObject* parent)
    : QObject(parent), kind_(kind), collaborators_(std::move(collaborators)) {}

void ArchiveBulkExportController::toggle(const QString& id) {
    // `remove` tells whether the id was there, so one call both tests and unticks; the id is
    // inserted only when nothing was removed.
    if (!selected_.remove(id)) selected_.insert(id);
    Q_EMIT changed();
}

bool ArchiveBulkExportController::allSelected(const QStringList& visibleIds) const {
    // `all_of` answers true for an empty range, so an empty list has to be turned away first.
    if (visibleIds.isEmpty()) return false;
    return std::all_of(visibleIds.cbegin(), visibleIds.cend(), [this](const QString& id) { return selected_.contains(id); });
}

void ArchiveBulkExportController::toggleAll(const QStringList& visibleIds) {
    if (visibleIds.isEmpty()) return;
    // Decided once before the loop, because the loop changes the very set it tests. With a and b
    // visible and only a ticked, this is false and both end up ticked; a second call finds both
    // ticked and unticks them.
    const bool untick = allSelected(visibleIds);
    for (const QString& id : visibleIds) {
        if (untick) selected_.remove(id);
        else selected_.insert(id);
    }
    Q_EMIT changed();
}

void ArchiveBulkExportController::clearSelection() {
    if (selected_.isEmpty()) return;
    selected_.clear();
    Q_EMIT changed();
}

void ArchiveBulkExportController::setRecordFormat(ExportFormat format) {
    if (format == recordFormat_) return;
    recordFormat_ = format;
    Q_EMIT changed();
}

void ArchiveBulkExportController::keepListed(const QStringList& listedIds) {
    const QSet<QString> listed(listedIds.cbegin(), listedIds.cend());
    const qsizetype before = selected_.size();
    // An intersection can only take ids away, so an equal size means an unchanged set and no
    // signal is due.
    selected_.intersect(listed);
    if (selected_.size() != before) Q_EMIT changed();
}

QCoro::Task<> ArchiveBulkExportController::exportSelection() {
    if (!canExport()) co_return;
    // Set before the first suspension, so that a second call made while this one waits finds
    // `canExport` false and returns.
    setExporting(true);
    // Becomes null if the controller is destroyed while the records export is awaited; the check
    // after the try block then leaves before any notification is shown or the flag is cleared.
    QPointer<ArchiveBulkExportController> self(this);
    const BulkExportItems items = collaborators_.currentItems();
    // A finished export fills `written` and an exception fills `unexpected`, which is looked at
    // first when the outcome is told.
    std::optional<Written> written;
    std::optional<QString> unexpected;
    try {
        SectionArchiveService& packages = collaborators_.packages;
        switch (kind_) {
            case ArchivePackageKind::forms:
                written = saved(packages, packages.buildFormsArchive(selectedOf<QList<FormTemplate>>(items.forms, selected_)));
                break;
            case ArchivePackageKind::classes:
                written = saved(packages,
                                packages.buildClassesArchive(selectedOf<std::vector<ClassGroup>>(items.classes, selected_)));
                break;
            case ArchivePackageKind::groups:
                written = saved(packages, packages.buildGroupsArchive(selectedOf<std::vector<Group>>(items.groups, selected_)));
                break;
            case ArchivePackageKind::records: {
                QList<SavedRecord> records;
                // Records are held through shared pointers, so they are picked here by hand and
                // copied by value into the list the exporter takes.
                for (const SharedSavedRecord& record : items.records) {
                    if (selected_.contains(record->id)) records.push_back(*record);
                }
                auto exporting = exportedRecords(collaborators_.exports, std::move(records), recordFormat_);
                written = co_await exporting;
                break;
            }
            case ArchivePackageKind::profile:
            case ArchivePackageKind::master: break;
        }
    } catch (...) {
        const AnyError error(std::current_exception());
        log(QStringLiteral("Bulk export failed unexpectedly"), kBulkExportLog, LogLevel::warning, error.textForm());
        unexpected = userFacingErrorMessage(error, collaborators_.texts.unexpected);
    }
    if (!self) co_return;
    AppNotificationService notices(collaborators_.notifications);
    if (unexpected) {
        notices.showError(*unexpected);
    } else if (written && written->isFailure()) {
        // A closed save dialog ends quietly; the selection stays either way.
        if (!written->error().isCancelled()) notices.showError(written->error().message());
    } else {
        notices.showSuccess(collaborators_.texts.completed);
        // What the exporter had to leave out is said after it, so that a success never hides it.
        if (written && !written->value().isEmpty()) notices.showWarning(written->value().front());
    }
    // Reached after success, error and cancel alike, so the selection can be exported again.
    setExporting(false);
}

// The signal matters beyond the flag itself: `canExport` depends on it too, so both ends of an
// export change what the screen may offer.
void ArchiveBulkExportController::setExporting(bool exporting) {
    if (exporting_ == exporting) return;
    exporting_ = exporting;
    Q_EMIT changed();
}

}  // namespace sk
