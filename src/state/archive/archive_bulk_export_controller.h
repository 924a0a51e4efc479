#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/export/export_format.h"
#include "state/archive/archive_bulk_export_rows.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace sk {

class AppNotificationHostController;
class ExportService;
class SectionArchiveService;

// The notifications' texts in the language of the screen.
struct ArchiveBulkExportTexts {
    QString completed;   // "Export completed." / "Eksport selesai."
    QString unexpected;  // "Unable to export this archive right now." / "Tidak dapat mengeksport arkib ini sekarang."
};

// What the bulk export works with; all outlive the controller.
struct ArchiveBulkExportCollaborators {
    SectionArchiveService& packages;
    ExportService& exports;
    AppNotificationHostController& notifications;
    // The kind's items as its source holds them now (none while it loads).
    std::function<BulkExportItems()> currentItems;
    ArchiveBulkExportTexts texts;
};

// The state of the bulk export screen: which items are ticked, whether an export runs, and the
// format records are exported in (the record package first). The selection lasts as long as the
// screen, through searches, sorts and exports; once the kind's list changes, ids of items no
// longer listed (deleted elsewhere) are let go, while ids the search merely hides stay. The export
// takes the ticked items the source holds when it starts, in the source's order, writes them into
// one file of the kind (records in the chosen format) and says how it went: "Export completed.",
// the first warning of the exporter after it, the export error's own message, or "Unable to
// export this archive right now."; a closed save dialog ends quietly. Main thread only.
class ArchiveBulkExportController final : public QObject {
    Q_OBJECT
public:
    ArchiveBulkExportController(ArchivePackageKind kind, ArchiveBulkExportCollaborators collaborators,
                                QObject* parent = nullptr);

    ArchivePackageKind kind() const { return kind_; }
    const QSet<QString>& selectedIds() const { return selected_; }
    bool isSelected(const QString& id) const { return selected_.contains(id); }
    bool isExporting() const { return exporting_; }
    ExportFormat recordFormat() const { return recordFormat_; }
    bool canExport() const { return !selected_.isEmpty() && !exporting_; }

    void toggle(const QString& id);
    // Whether every one of the visible ids is ticked (never for none): the button then reads
    // "Deselect All".
    bool allSelected(const QStringList& visibleIds) const;
    // "Select All" ticks every visible id; "Deselect All" unticks them, leaving the hidden ones.
    void toggleAll(const QStringList& visibleIds);
    void clearSelection();
    void setRecordFormat(ExportFormat format);
    // The kind's list as it is now: ticked ids it no longer holds are let go.
    void keepListed(const QStringList& listedIds);

    QCoro::Task<> exportSelection();

signals:
    void changed();

private:
    void setExporting(bool exporting);

    ArchivePackageKind kind_;
    ArchiveBulkExportCollaborators collaborators_;
    QSet<QString> selected_;
    bool exporting_ = false;
    ExportFormat recordFormat_ = ExportFormat::vasorec;
};

}  // namespace sk
