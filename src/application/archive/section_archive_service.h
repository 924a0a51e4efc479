#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/backup_children.h"
#include "application/archive/archive_package_codec.h"
#include "application/archive/forms_archive_reader.h"
#include "application/archive/archive_package_types.h"
#include "application/export/export_error.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_template.h"
#include "domain/entities/class_group.h"
#include "domain/entities/group.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace sk {

class AppProfileService;
class ArchiveImportTurns;
class AttachmentService;
class ClassGroupRepository;
class Clock;
class ConnectionLinkService;
class ExportSaveDialog;
class ExportShareSheet;
class FormTemplateRepository;
class GroupRepository;
class ImportService;
struct ImportResult;
class SavedRecordRepository;
class StorageCalculator;
class StudentRepository;
class UsageStatsService;
class UuidSource;
class VasoRecExporter;
class ZipFileReader;

// What an import of groups did: groups created, left alone and overwritten; each package group
// id that was brought in as a copy or matched to a group already here, with the local id it now
// stands for; error and warning sentences in the order they arose.
struct GroupImportOutcome {
    std::int64_t created = 0;
    std::int64_t skipped = 0;
    std::int64_t replaced = 0;
    QHash<QString, QString> groupIdMap;
    QStringList errors;
    QStringList warnings;

    bool operator==(const GroupImportOutcome&) const = default;
};

// What the package service works with; everything must outlive it.
struct SectionArchiveServiceParts {
    GroupRepository& groups;
    const Clock& clock;
    UuidSource& ids;  // export ids, ids of imported copies
    ExportSaveDialog& saveDialog;
    ExportShareSheet& shareSheet;
    UsageStatsService* usage = nullptr;        // none: nothing is counted
    ConnectionLinkService* links = nullptr;    // none: no Link IDs to recompute after an import
    // Moves a saved package's finished temporary file over its target (true when it did);
    // std::rename unless a test makes it fail.
    std::function<bool(const QString& from, const QString& to)> renameFile = {};
    // The classes packages' stores; none: building one fails and importing one writes nothing.
    ClassGroupRepository* classGroups = nullptr;
    StudentRepository* students = nullptr;
    // Where avatars are read from and stored; none: packages are built without them and
    // imported students keep none.
    AttachmentService* attachments = nullptr;
    // Forms packages need the three below; without them they are refused.
    FormTemplateRepository* formTemplates = nullptr;
    const ImageAssetStore* formNoteAssets = nullptr;
    const ImageAssetStore* customHeaderAssets = nullptr;
    ImportService* imports = nullptr;  // the record packages inside other packages
    // The personal profile that profile packages carry (with `attachments` for its pictures);
    // none: building one fails and importing one writes nothing.
    AppProfileService* profile = nullptr;
    // The records whose template snapshots keep template pictures from the clean-up after a forms
    // import; none: no clean-up runs, so nothing a record shows is deleted. A full backup carries
    // them too.
    SavedRecordRepository* savedRecords = nullptr;
    // Full backups: the record exporter that writes their records child, the storage calculator
    // that estimates them (none: only the profile's pictures are counted), and the program's own
    // temporary folder, where their child packages are built and extracted (empty, or none: no
    // full backup can be built, checked or restored).
    std::shared_ptr<const VasoRecExporter> recordExporter;
    const StorageCalculator* storage = nullptr;
    std::function<QString()> temporaryDirectory = {};
};

// The most a full backup may hold by its estimate, and the estimate above which building one warns.
inline constexpr std::int64_t kMaxFullBackupEstimatedBytes = 10'737'418'240;
inline constexpr std::int64_t kLargeFullBackupEstimatedBytes = 2'147'483'647;

// What a forms import may lean on besides the package: groups that stand in for a package that
// carries none (those its forms reference are imported), the review's choices (only
// `keepLocalFormIds` is read), and whether groups already here (by id, else by name) are used in
// place of the package's (the starter templates).
struct FormsArchiveImportOptions {
    std::vector<Group> availableDependencyGroups;
    std::optional<ArchiveImportConflictOverrides> conflictOverrides;
    bool preferExistingDependencyGroups = false;
};

// Builds, saves, shares and imports the program's packages (".kgrp" and the other kinds, see
// ArchivePackageKind). A package is built in memory by the builder of its kind, encoded by
// ArchivePackageCodec with a manifest of this service, and leaves through the save dialog or the
// share sheet. Imports write straight to the repositories, queue nothing for online sync
// themselves, report per-item problems as sentences and never undo what they wrote: a package that
// cannot be read changes nothing. Main thread only.
// What a forms package's check reads of it in a worker (section_archive_validation.cpp).
struct FormsPackageReading;

class SectionArchiveService {
public:
    explicit SectionArchiveService(SectionArchiveServiceParts parts);
    ~SectionArchiveService();
    SectionArchiveService(const SectionArchiveService&) = delete;
    SectionArchiveService& operator=(const SectionArchiveService&) = delete;

    // -- Checking a chosen package before it is imported.
    // Never fails: every problem is in the preview. A file named ".krcd" in any letter case, or
    // any file when records are expected, is checked as a record package. Otherwise the container
    // is decoded and its manifest's kind read: none gives "Unsupported or missing package kind.",
    // a kind other than `expectedKind` "Expected <display name>, but the selected file is
    // <display name>." and no section is looked at. Then the sections of the kind are checked
    // (classes and groups: their section is an array; forms: see the forms checks in the .cpp;
    // profile: its section is an object and every picture it names is packaged, a missing
    // thumbnail only a warning; full backup: each child package checked in order, written to the
    // temporary folder first, a forms child seeing the backup's group ids, a records child held to
    // the backup's limits; none gives "Full backup archive does not contain any child packages.").
    // Format errors (the container, a
    // section that is no JSON) give their own message, any other failure (a value of the wrong
    // JSON type) "Archive could not be validated: " + its text. `availableGroupIds` are groups
    // that will be here by the time the package is imported. Nothing is stored: pictures are only
    // looked at, in a worker; the Link ID check may store Link IDs worked out afresh.
    QCoro::Task<ArchiveImportPreview> validateArchive(QByteArray bytes, std::optional<QString> fileName,
                                                      QSet<QString> availableGroupIds = {},
                                                      std::optional<ArchivePackageKind> expectedKind = std::nullopt);
    // The files of a full backup that are child packages (".kfrm", ".kcls", ".kgrp", ".krcd",
    // ".kapp" in any letter case; a nested ".kall" is none), in the package's order.
    static std::vector<std::pair<QString, QByteArray>> extractChildPackages(const ArchiveDecodedPackage& files);
    // The groups of the first child package named ".kgrp" (none without one, or when it cannot
    // be read), and their ids.
    std::vector<Group> extractMasterGroups(const std::vector<std::pair<QString, QByteArray>>& children) const;
    QSet<QString> extractMasterGroupIds(const std::vector<std::pair<QString, QByteArray>>& children) const;
    // The group ids one raw form object's fields reference, each once, in order, untrimmed: a
    // dropdown's "optionSourceId" when its "optionSourceType" trims to "group", a text input's
    // "textSuggestionSourceId" when its "textSuggestionSourceType" does ("allowUseGroup" is not
    // consulted). A field that is no object fails with a sentence.
    static Result<QStringList, QString> extractReferencedGroupIdsFromJson(const Json& form);

    // -- The container, shared by every kind.
    // "packageKind", "packageVersion" 1, a fresh "exportId", "exportedAt" now in UTC,
    // "exportedByAppVersion" "Vaso Ledger v1.0.0" (stored files carry it: it never changes),
    // "entityCounts", "sections", then the members of `extra` in their order.
    Json buildManifest(const ArchiveEntityCounts& entityCounts, ArchivePackageKind kind, const Json& sections,
                       const Json& extra = Json::object()) const;
    // The kind's stem, "-", the UTC time now to the second with "-" for ":", the extension:
    // "groups-export-2026-03-05T08-30-12.kgrp".
    QString buildDefaultFilename(ArchivePackageKind kind) const;
    static QByteArray encodeJsonBytes(const Json& value) { return ArchivePackageCodec::encodeJson(value); }
    // The sum of the counts; 0 for none.
    static std::int64_t countArchiveEntities(const ArchiveEntityCounts& entityCounts);

    // -- Groups packages.
    // One "sections/groups.json" with the groups in the given order. No groups: `fileCreation`
    // "No groups were selected for export.".
    Result<ArchiveExportResult, ExportError> buildGroupsArchive(const std::vector<Group>& groups) const;
    // The groups of a groups package imported with `mode` (no reuse of groups already here), then
    // the Link IDs recomputed. A package that cannot be decoded, or whose groups cannot be read,
    // fails and writes nothing.
    Result<ArchiveImportStats, ArchiveFormatError> importGroupsArchive(
        const QByteArray& package, const std::optional<ArchiveImportConflictOverrides>& overrides,
        ArchiveDuplicateMode mode);
    // The same for a package file, read one member at a time.
    Result<ArchiveImportStats, ArchiveFormatError> importGroupsArchiveFile(
        const QString& packagePath, const std::optional<ArchiveImportConflictOverrides>& overrides,
        ArchiveDuplicateMode mode);
    // Imports package groups one by one; a group that fails adds its sentence and the others go
    // on. An id listed in the overrides' `keepLocalGroupIds` that is here is skipped in every
    // mode. A copy (`duplicate`) takes new ids, the times of now and the first free name of the
    // form "Name (2)", "Name (3)"... With `preferExistingDependencyGroups`, a group already here
    // of the same id, or else of the same trimmed, lower-cased name, is used in place of the
    // package's (skipped, with a warning when code, description, colour or items differ).
    GroupImportOutcome importGroups(const std::vector<Group>& groups,
                                    const std::optional<ArchiveImportConflictOverrides>& overrides,
                                    ArchiveDuplicateMode mode, bool preferExistingDependencyGroups = false);
    // Trimmed codes, trimmed descriptions (absent counting as empty), colours or item values
    // differ. Names, ids, flags and times are not compared.
    static bool groupContentDiffers(const Group& package, const Group& local);

    // -- Forms packages.
    // The templates with every records-compiler source they need (followed transitively, the
    // given version of a template winning over the stored one), and, with
    // `includeDependencyGroups`, the groups their fields take choices from; their header and
    // footer images and their note and custom header pictures travel as members. The manifest
    // carries "dependencySummary". Refusals are `fileCreation`: no templates, a source or group
    // that cannot be found or loaded, a records compiler without a source; a missing picture
    // file only adds a warning.
    Result<ArchiveExportResult, ExportError> buildFormsArchive(const QList<FormTemplate>& templates,
                                                               bool includeDependencyGroups = true) const;
    // The templates of a forms package's bytes, read in checking mode (nothing is written) and
    // without their warnings. The codec's errors; "Archive is not a forms package." for another
    // kind; the readers' sentence for a template of the wrong shape.
    Result<QList<FormTemplate>, ArchiveFormatError> decodeFormsArchiveBytes(const QByteArray& bytes) const;
    // The templates of a decoded forms package in the given mode, the readers' warnings appended
    // to `warnings`.
    Result<QList<FormTemplate>, QString> readFormsSection(const ArchiveDecodedPackage& files, FormsArchiveImageMode mode,
                                                          QStringList& warnings) const;
    // The forms of a checked forms package written into the template store; see the steps in
    // section_archive_forms_import.cpp. Groups come first (the package's, or those of the options
    // its forms need); a referenced group or Records Compiler source still missing refuses every
    // form after the groups were written. Each template then takes its id by the mode (a
    // template here only as deleted comes back in skip and replace mode; a copy's id is followed
    // by the packaged forms that depend on it), its references are re-pointed, and the forms are
    // written sources first; one that fails adds one sentence and the others go on. Afterwards
    // the pictures nothing names any more are removed and the Link IDs synchronised. Failures:
    // the package cannot be decoded or read, or no Link ID is free for two forms or more (the
    // Link ID sentence). One import runs at a time; a second waits for the first.
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> importFormsArchive(QByteArray package,
                                                                                   ArchiveDuplicateMode mode,
                                                                                   FormsArchiveImportOptions options = {});
    // A built-in forms package (the starter templates): a preview with errors gives those errors;
    // one of another kind "Starter template assets must use the .kfrm archive format."; else the
    // import in mode duplicate, preferring the groups already here.
    QCoro::Task<ArchiveImportStats> importBundledFormsArchive(ArchiveImportPreview preview);

    // -- Classes packages (".kcls").
    // One "sections/classes.json" with the classes in the given order, each with its students in
    // the store's order (pinned, active, inactive, then by sort order), deleted ones only with
    // `includeDeletedStudents`, and one "assets/blobs/<sha256>.bin" per distinct avatar. An avatar
    // that cannot be read adds the warning "Class \"…\" was exported without the avatar for \"…\"
    // because the stored image is missing." and the student still names it. No classes:
    // `fileCreation` "No classes were selected for export."; students that cannot be loaded:
    // `fileCreation` "Failed to load students for class \"…\".".
    Result<ArchiveExportResult, ExportError> buildClassesArchive(const std::vector<ClassGroup>& classes,
                                                                 bool includeDeletedStudents = false) const;
    // The classes of a classes package imported with `mode`, entry by entry: an entry that fails
    // adds its sentence and the next is read; nothing written is undone, except the rollbacks of a
    // class whose students could not be written. Every student is imported into the class that
    // holds it in the package. Avatars are stored (as pictures of the type their bytes show) before
    // the class is matched, so a class left alone still brings its avatars. A class here only as
    // deleted comes back with the package's students in mode skip too, unless the overrides keep
    // the local one. A package that cannot be decoded fails and writes nothing.
    Result<ArchiveImportStats, ArchiveFormatError> importClassesArchive(
        const QByteArray& package, ArchiveDuplicateMode mode,
        const std::optional<ArchiveImportConflictOverrides>& overrides = std::nullopt);
    // The same for a package file, read one member at a time.
    Result<ArchiveImportStats, ArchiveFormatError> importClassesArchiveFile(
        const QString& packagePath, ArchiveDuplicateMode mode,
        const std::optional<ArchiveImportConflictOverrides>& overrides = std::nullopt);
    // A package that ships with the program, in mode skip: a class already here stays as it is.
    // A preview with errors gives those errors and no counts; one of another kind the error
    // "Bundled class assets must use the .kcls archive format.".
    ArchiveImportStats importBundledClassesArchive(const ArchiveImportPreview& preview);

    // -- Profile packages (".kapp").
    // The profile as stored with the pictures it names: "assets/blobs/<sha256>.bin" for each home
    // image (then "assets/thumbnails/<sha256>.bin" for its thumbnail), the custom and the selected
    // photo and the custom wallpaper, "assets/school_logo/<sha256>.bin" for the logo, then
    // "sections/profile.json". A picture whose stored file is missing adds a warning and its
    // reference is taken out, so the packaged profile names only what the package holds. The
    // manifest counts the theme, home images and notes, page views, list orders, overrides, the
    // photo and the logo when there, and carries "assetSummary" {"blobFiles", "thumbnailFiles"}.
    Result<ArchiveExportResult, ExportError> buildProfileArchive() const;
    // The package's profile put in place of this device's whole, its pictures stored first as
    // the type their bytes show (bytes that are no picture count as not stored); a picture that
    // does not come along adds its sentence and its reference is taken out. Never fails: a
    // package without a profile section gives "Profile archive is missing sections/profile.json.",
    // any other failure "Profile archive could not be imported: " + its text and no warnings (what
    // was applied before it stays). Success counts one profile imported.
    ArchiveImportStats importProfileArchive(const QByteArray& package);

    // -- Full backups (".kall"): one whole package per section under "packages/".
    // Refused above kMaxFullBackupEstimatedBytes by the estimate, and when the temporary folder's
    // disk cannot hold the children and the backup together ("Not enough free disk space to build
    // this backup."), before anything is written. Then the profile, forms (all, without groups),
    // classes, groups and records children, each built into a file of its own in the temporary
    // folder and hashed, and the backup streamed from them into a file there (the result's
    // `filePath`); the children go when it is done. With `includeDeleted` deleted items come
    // along, otherwise archived ones. A section that cannot be loaded refuses with its sentence;
    // the child builders' refusals pass through.
    QCoro::Task<Result<ArchiveExportResult, ExportError>> buildMasterArchive(bool includeDeleted = false);
    // The storage calculator's forms, classes, groups and records bytes plus the profile's pictures.
    QCoro::Task<std::int64_t> estimateMasterArchiveIncludedBytes() const;
    // The order children are restored in, by the extension of their path: groups 0, forms 1,
    // classes 2, records 3, profile 4, a full backup 5, anything else 6.
    static int childImportPriority(const QString& path);

    // -- Importing a checked package: the one entry point.
    // A preview with errors gives exactly them and imports nothing. Otherwise the import of the
    // preview's kind with `mode` (records through the record import, the overrides'
    // `keepLocalRecordIds` kept; a profile only when the overrides let it in; a full backup
    // section by section, only `selectedKinds` when given), and with `trackUsage` one usage event
    // when nothing failed or something changed. A package that no longer decodes fails. A full
    // backup's restore gives the event loop a turn between its steps (nextEventLoopTurn), so that
    // the window repaints while it runs.
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> importArchive(
        ArchiveImportPreview preview, ArchiveDuplicateMode mode,
        std::optional<ArchiveImportConflictOverrides> conflictOverrides = std::nullopt,
        std::optional<std::set<ArchivePackageKind>> selectedKinds = std::nullopt, bool trackUsage = true);
    // Every `imported` count plus every `replaced` count.
    static std::int64_t countChangedArchiveItems(const ArchiveImportStats& stats);
    // validateArchive over a package file: a full backup is checked through files (each child
    // extracted to the temporary folder, then checked), and its preview keeps `filePath` in place
    // of the bytes; a package of no kind, or of another kind than expected, is refused from its
    // manifest alone; any other package is refused by its size before it is read (a record file
    // above 256 MB, another above 1 GiB: "File too large: ..."), then read and checked as
    // validateArchive does.
    QCoro::Task<ArchiveImportPreview> validateArchiveFile(QString filePath, std::optional<QString> fileName,
                                                          QSet<QString> availableGroupIds = {},
                                                          std::optional<ArchivePackageKind> expectedKind = std::nullopt);

    // -- Saving and sharing.
    // Asks where the package goes ("Save " + its display name, its extension as the only file
    // type), fixes the extension, takes a name that replaces nothing ("... (1).kgrp"), makes the
    // missing folders and writes it through a temporary file renamed over the target; then counts
    // the export. The saved path; `cancelled` when the dialog was closed, `fileSave` when the
    // write failed (nothing of it is left behind).
    Result<QString, ExportError> saveArchive(const ArchiveExportResult& result);
    // The package through the share sheet under its file name with the kind's extension: true
    // when shared (then counted), false when dismissed; `fileShare` "Unable to share this archive
    // right now." when the sheet failed.
    QCoro::Task<Result<bool, ExportError>> shareArchive(ArchiveExportResult result);
    // The path with the kind's extension: kept when its extension is that one in any letter case,
    // replacing another extension, appended when there is none (a dot that starts the file name
    // starts no extension).
    static QString ensureArchiveExtension(const QString& path, ArchivePackageKind kind);

private:
    ArchiveImportPreview validateRecordArchive(const QByteArray& bytes, const std::optional<QString>& fileName) const;
    // The forms checks, in order, into `warnings` and `errors`, over the package's forms section,
    // pictures and templates as its decoding worker read them (none: read here); a failure for the
    // guard throws.
    QCoro::Task<void> checkFormsPackage(const ArchiveDecodedPackage& files, const QSet<QString>& availableGroupIds,
                                        QStringList& warnings, QStringList& errors,
                                        std::optional<FormsPackageReading> read);
    // The profile checks into `warnings` and `errors`; a profile that does not read throws.
    void checkProfilePackage(const ArchiveDecodedPackage& files, QStringList& warnings, QStringList& errors) const;
    // Each form's problems: `templateProblems` (validateFormTemplate of each form, in order), then
    // its group-backed fields' against their groups.
    QStringList validatePackagedForms(const QList<FormTemplate>& forms, const QList<QStringList>& templateProblems,
                                      const std::vector<Group>& packagedGroups) const;
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> importFormsPackage(QByteArray package,
                                                                                   ArchiveDuplicateMode mode,
                                                                                   FormsArchiveImportOptions options);
    QHash<QString, QString> planDuplicatedFormIds(const QList<FormTemplate>& templates, ArchiveDuplicateMode mode) const;
    void cleanupOrphanedTemplateImages() const;
    Result<ArchiveImportStats, ArchiveFormatError> importDecodedGroups(const ArchiveDecodedPackage& files,
                                                                       const std::optional<ArchiveImportConflictOverrides>& overrides,
                                                                       ArchiveDuplicateMode mode);
    Result<ArchiveExportResult, ExportError> writeMasterArchive(std::int64_t estimate, bool includeDeleted,
                                                                QStringList warnings);
    // The master checks over the backup's members into `warnings` and `errors`; over the bytes of
    // one, written to the temporary folder first.
    // A backup checked from its file (`backupFile`) keeps what the check of its records child
    // found, for the restore that follows.
    struct BackupFileCheck {
        QString path;
        std::optional<FileStamp> stamp;
    };
    QCoro::Task<void> checkMasterPackage(ZipFileReader& members, QStringList& warnings, QStringList& errors,
                                         std::optional<BackupFileCheck> backupFile = std::nullopt);
    QCoro::Task<void> checkMasterBytes(const QByteArray& bytes, QStringList& warnings, QStringList& errors);
    // What a record check found, with the number of records that read.
    ArchiveImportPreview recordPreview(const ImportResult& checked, std::int64_t recordCount,
                                       const std::optional<QString>& fileName) const;
    // A records child is checked without a file name, so that its records keep their own source
    // reference. Its records are counted, not kept (the import reads them from the file again);
    // what the check found goes into `checkedRecords` when one is given.
    QCoro::Task<ArchiveImportPreview> validateBackupChild(const BackupChild& child, QSet<QString> availableGroupIds,
                                                          std::shared_ptr<ImportResult> checkedRecords = nullptr);
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> importMasterArchive(QString filePath,
                                                        std::optional<ArchiveImportConflictOverrides> overrides,
                                                        ArchiveDuplicateMode mode,
                                                        std::optional<std::set<ArchivePackageKind>> selectedKinds);
    QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> importBackupChild(
        const BackupChild& child, const ArchiveImportPreview& preview,
        const std::optional<ArchiveImportConflictOverrides>& overrides, ArchiveDuplicateMode mode,
        const std::optional<std::set<ArchivePackageKind>>& selectedKinds, const std::vector<Group>& backupGroups,
        const ImportResult& checkedRecords);
    QCoro::Task<ArchiveImportStats> importRecordsPackage(const ArchiveImportPreview& preview, ArchiveDuplicateMode mode,
                                                         const std::optional<ArchiveImportConflictOverrides>& overrides);
    // The records a check read (from its package file again when it checked one, giving the event
    // loop its turns meanwhile), with the overrides' kept ids; a restore keeps each record's source.
    QCoro::Task<ArchiveImportStats> importCheckedRecords(const ImportResult& checked, ArchiveDuplicateMode mode,
                                                         const std::optional<ArchiveImportConflictOverrides>& overrides,
                                                         bool restoringBackup);
    QString temporaryDirectory() const;
    void recordExported(const ArchiveExportResult& result);
    Result<Unit, QString> moveIntoPlace(const QString& from, const QString& path);
    Result<Unit, QString> writeAtomically(const QString& path, const QByteArray& bytes);

    // The records child of the full backup checked last from its file, with that file's stamp
    // when its check began: the restore of the same file, unchanged since, imports the child
    // without reading and checking it again (a restore takes it, a new check replaces it).
    struct CheckedBackupRecords;
    std::unique_ptr<CheckedBackupRecords> checkedBackupRecords_;
    // What was kept for the backup file at `backupPath`, when that file is unchanged since its
    // check began; gives it up either way.
    std::unique_ptr<CheckedBackupRecords> takeCheckedBackupRecords(const QString& backupPath);
    // Whether something is kept for the file at `backupPath`, unchanged since its check began.
    bool keepsCheckOf(const QString& backupPath) const;

    SectionArchiveServiceParts parts_;
    std::unique_ptr<ArchiveImportTurns> importTurns_;
    // A restore's turns of the event loop end with the service: one suspended when it goes is
    // never resumed.
    QObject turnOwner_;
    // A check resumed after the service went ends without touching it; the service waits for the
    // decoding workers it started.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QList<QFuture<void>> decoding_;
};

}  // namespace sk
