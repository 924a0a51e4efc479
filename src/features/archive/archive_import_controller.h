#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_kind.h"
#include "application/archive/archive_package_types.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/notifications/app_notification_service.h"
#include "ui/widgets/platform/file_picker.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace sk {

class SectionArchiveService;

// The teacher's answer before a full backup is restored.
enum class PreRestoreDecision { cancel, continueWithoutBackup, createBackup };

// What the import page shows: how items already here are handled (kept across files), whether a
// file is being chosen and checked, a safety backup made or an import run, the sections of a full
// backup to restore, the last checked file and the last failure.
struct ArchiveImportState {
    ArchiveDuplicateMode duplicateMode = ArchiveDuplicateMode::skip;
    bool picking = false;
    bool backingUp = false;
    bool importing = false;
    std::set<ArchivePackageKind> selectedSections;
    std::optional<ArchiveImportPreview> preview;
    std::optional<QString> fileName;
    std::optional<QString> errorText;

    bool operator==(const ArchiveImportState&) const = default;
};

// What the import asks the teacher; the page answers with its dialogs. Each blocks until answered.
struct ArchiveImportQuestions {
    // Files of the request's kind; empty when the teacher cancelled.
    std::function<std::vector<PickedFile>(const FilePickRequest& request)> pickFiles;
    std::function<PreRestoreDecision()> askSafetyBackup;
    // The Link ID limit, until the teacher closes it.
    std::function<void()> showLinkIdLimit;
};

// What the import works with; the service and the notifications' host outlive the controller.
struct ArchiveImportCollaborators {
    SectionArchiveService& packages;
    AppNotificationService notifications;
    // Runs after every import that reached the service, whether or not the page is still there.
    DataChangeRefresh refresh;
    std::function<void()> backupSaved;  // the backup figures read again
    std::function<void(const QString& location)> go;
};

// The state and the steps of the archive import page for one package kind: a file is chosen and
// checked (a full backup from its file, any other package after its size was checked), the
// preview shown with the sections of a full backup all ticked, then the import in the chosen mode,
// for a full backup after the safety backup question. Nothing is stored before the import. A
// second file or import is refused while one runs. The page owns the controller; when it goes
// mid-way, the steps stop quietly after the wait, except the refresh after an import. Main thread
// only.
class ArchiveImportController final : public QObject {
    Q_OBJECT
public:
    ArchiveImportController(ArchivePackageKind kind, QString returnRoute,
                            ArchiveImportCollaborators collaborators, ArchiveImportQuestions questions,
                            QObject* parent = nullptr);

    ArchivePackageKind kind() const { return kind_; }
    const QString& returnRoute() const { return returnRoute_; }
    const ArchiveImportState& state() const { return state_; }

    // The sections the current preview offers; none without a preview.
    std::vector<ArchivePackageKind> availableSections() const;
    bool canImport() const;
    // Whether a new file may be taken now (nothing is checked, backed up or imported).
    bool canChooseFile() const;
    // Whether the mode and the sections may change now: not while a safety backup or an import
    // runs, which took them when it began (the window stays live meanwhile).
    bool canChangeChoices() const;

    // Both refused while they cannot change.
    void setDuplicateMode(ArchiveDuplicateMode mode);
    void setSectionSelected(ArchivePackageKind kind, bool selected);

    // Opens the picker, then checks the file chosen.
    QCoro::Task<> pickFile();
    // Checks a file the teacher dropped on the page; refused while another is checked or imported.
    QCoro::Task<> takeFile(PickedFile file);
    QCoro::Task<> importArchive();

signals:
    void changed();
    // A newly checked file's preview is in the state (after `changed`).
    void previewChanged();

private:
    void update(const std::function<void(ArchiveImportState&)>& change);
    QCoro::Task<> validate(PickedFile file);
    QCoro::Task<bool> prepareForImport();
    QCoro::Task<bool> createSafetyBackup();

    ArchivePackageKind kind_;
    QString returnRoute_;
    ArchiveImportCollaborators collaborators_;
    ArchiveImportQuestions questions_;
    ArchiveImportState state_;
};

}  // namespace sk
