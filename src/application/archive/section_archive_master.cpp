// Building a full backup through files: SectionArchiveService::buildMasterArchive.
#include "application/archive/section_archive_service.h"

#include "application/archive/backup_work_folder.h"
#include "application/export/vasorec_exporter.h"
#include "application/profile/app_profile_service.h"
#include "application/storage/storage_calculator.h"
#include "core/ids/uuid_source.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "domain/common/digest.h"

#include <QFile>
#include <QStorageInfo>

#include <qcoro/qcorofuture.h>

namespace sk {
namespace {

// How many saved records a backup holds in memory at once while it writes them.
constexpr std::size_t kBackupRecordsBatch = 256;

const QString kNotEnoughDiskSpace = QStringLiteral("Not enough free disk space to build this backup.");
// Given both when no temporary directory is configured and when the work folder cannot be created
// inside it.
const QString kNoBackupFolder = QStringLiteral("The program's temporary folder cannot be used to build this backup.");

// Ends the build before anything is written: the caller fails with this text, whereas the sentence
// of largeBackup is only a warning and the build goes on.
QString backupTooLarge(std::int64_t estimate) {
    return QStringLiteral("Full backup is too large to export safely. Included data is estimated at ") +
           StorageInfo::formatBytes(estimate) + QStringLiteral(" while the safe in-memory limit is ") +
           StorageInfo::formatBytes(kMaxFullBackupEstimatedBytes) +
           QStringLiteral(". Full backups include only forms, classes, groups, and saved records. Cache and other "
                          "auxiliary app data are excluded.");
}

QString largeBackup(std::int64_t estimate) {
    return QStringLiteral("Large full backup detected (") + StorageInfo::formatBytes(estimate) +
           QStringLiteral(" estimated). Export may take longer and requires enough free disk space.");
}

// Adds the count to one of the same name, else appends it.
void addCount(ArchiveEntityCounts& counts, const QString& name, std::int64_t count) {
    // A linear scan keeps the names in the order they first came, which a map would not. If one
    // child reports 2 of a name and a later one 3 of the same name, the list holds a single pair
    // with 5.
    for (auto& [held, value] : counts)
        if (held == name) {
            value += count;
            return;
        }
    counts.emplace_back(name, count);
}

// A name that is not in the list counts as 0, so a child that does not report an entity still
// gives a usable number.
std::int64_t countOf(const ArchiveEntityCounts& counts, const QString& name) {
    for (const auto& [held, value] : counts)
        if (held == name) return value;
    return 0;
}

// Converts to UTF-8 std::string, the text type the JSON values are built from here. An empty list
// gives an empty array, not null.
Json textArray(const QStringList& texts) {
    Json array = Json::array();
    for (const QString& text : texts) array.push_back(text.toStdString());
    return array;
}

// The children of one backup as they are written into its work folder.
class BackupChildren {
public:
    explicit BackupChildren(BackupWorkFolder folder) : folder_(std::move(folder)) {}

    QString fileFor(const QString& name) const { return folder_.filePath(name); }

    // A child built in memory: written to its file, hashed as it is written, and let go.
    Result<Unit, ExportError> addBytes(const QString& entry, const QString& name, const QByteArray& bytes) {
        const QString path = fileFor(name);
        QFile file(path);
        // NewOnly makes the open fail if the file already exists, so two children given the same
        // name cannot overwrite each other. A short write counts as a failure, and the flush
        // brings out errors that would otherwise stay in Qt's buffer until the file closes, after
        // success was reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
            return Failure(ExportError::fileCreation(QStringLiteral("Failed to write ") + entry + QStringLiteral(": ") +
                                                     file.errorString()));
        members_.push_back({entry, {}, path, sha256Hex(bytes)});
        entries_ << entry;
        return Success(Unit{});
    }

    // A child its builder wrote to `fileFor(name)`.
    Result<Unit, ExportError> takeWrittenFile(const QString& entry, const QString& name) {
        const QString path = fileFor(name);
        // The digest is taken by reading the file back, since its bytes never pass through this
        // class. Call this only once the builder has finished the file; a later write would leave
        // the recorded digest wrong.
        const std::optional<QString> digest = fileSha256(path);
        if (!digest) return Failure(ExportError::fileCreation(QStringLiteral("Failed to read ") + entry));
        members_.push_back({entry, {}, path, *digest});
        entries_ << entry;
        return Success(Unit{});
    }

    const std::vector<ArchivePackageMember>& members() const { return members_; }
    const QStringList& entries() const { return entries_; }

private:
    // The paths in members_ point into this folder, so the folder is held here and must last until
    // encodeToFile has read every member.
    BackupWorkFolder folder_;
    std::vector<ArchivePackageMember> members_;
    // Kept in step with members_: both grow together, and only after a child succeeded. The
    // manifest lists its child packages from here.
    QStringList entries_;
};

// Copies the items, because the forms builder takes a QList while the repository result is
// iterated as a standard range. The source stays untouched.
template <class T>
QList<T> asQList(const std::vector<T>& items) {
    return QList<T>(items.begin(), items.end());
}

}  // namespace

// The directory comes from an optional callback. Without one the result is an empty string, which
// writeMasterArchive turns into a failure rather than using it as a path.
QString SectionArchiveService::temporaryDirectory() const {
    return parts_.temporaryDirectory ? parts_.temporaryDirectory() : QString();
}

QCoro::Task<std::int64_t> SectionArchiveService::estimateMasterArchiveIncludedBytes() const {
    // A part that is not supplied adds nothing instead of failing. Without the storage calculator
    // the estimate is the profile's share alone, so the size and disk checks that rest on it then
    // see only that share.
    std::int64_t estimate = parts_.profile ? parts_.profile->estimateIncludedBytes() : 0;
    if (!parts_.storage) co_return estimate;
    const StorageInfo storage = co_await parts_.storage->calculate();
    // Only the four sections a backup carries besides the profile are added. A new section in the
    // backup needs its bytes added here too, or the limits will be checked against too small a
    // number.
    co_return estimate + storage.formsBytes + storage.classesBytes + storage.groupsBytes + storage.savedRecordsBytes;
}

// The only wait is for the estimate; after it writeMasterArchive runs straight through in one
// call. The service must outlive the wait, because the coroutine goes on using its members when it
// resumes.
QCoro::Task<Result<ArchiveExportResult, ExportError>> SectionArchiveService::buildMasterArchive(bool includeDeleted) {
    const std::int64_t estimate = co_await estimateMasterArchiveIncludedBytes();
    // Both limits are exclusive: an estimate equal to the maximum still builds, and one equal to
    // the large threshold gives no warning.
    if (estimate > kMaxFullBackupEstimatedBytes) co_return Failure(ExportError::fileCreation(backupTooLarge(estimate)));
    QStringList warnings;
    if (estimate > kLargeFullBackupEstimatedBytes) warnings << largeBackup(estimate);
    co_return writeMasterArchive(estimate, includeDeleted, std::move(warnings));
}

// Writes every child to the work folder first, then the manifest that names and counts them, then
// the package. The first failing step ends the build. The caller has already held the estimate
// against the upper limit; here it serves the disk check and the manifest.
Result<ArchiveExportResult, ExportError> SectionArchiveService::writeMasterArchive(std::int64_t estimate,
                                                                                   bool includeDeleted,
                                                                                   QStringList warnings) {
    const QString temporary = temporaryDirectory();
    if (temporary.isEmpty()) return Failure(ExportError::fileCreation(kNoBackupFolder));
    // The children and the backup stand side by side until the backup is complete.
    const QStorageInfo disk(temporary);
    // Room is needed for two copies, so an estimate of 300 MB asks for 600 MB free. Qt reports -1
    // bytes when the volume cannot be determined; in that case the check is passed over and a full
    // disk shows up as a failed write instead.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < 2 * estimate)
        return Failure(ExportError::fileCreation(kNotEnoughDiskSpace));
    std::optional<BackupWorkFolder> folder = BackupWorkFolder::create(temporary);
    if (!folder) return Failure(ExportError::fileCreation(kNoBackupFolder));
    BackupChildren children(std::move(*folder));
    ArchiveEntityCounts counts;
    // Takes a plain word such as "forms", so that the section loads share one sentence. The
    // repository's own error text is not passed on.
    const auto loadFailed = [](const char* what) {
        return Failure(ExportError::fileCreation(QStringLiteral("Failed to load %1 for full backup export.").arg(QLatin1String(what))));
    };

    {  // each child's bytes go once they are in its file
        // The profile child is written in each backup, unlike the sections below, which are left
        // out when empty. Pictures missing from storage do not fail it; they come back as warnings
        // and are passed on.
        auto profile = buildProfileArchive();
        if (profile.isFailure()) return Failure(profile.error());
        for (const auto& [name, count] : profile.value().entityCounts) addCount(counts, name, count);
        warnings << profile.value().warnings;
        if (auto added = children.addBytes(QStringLiteral("packages/profile/profile.kapp"), QStringLiteral("profile.kapp"),
                                           profile.value().bytes);
            added.isFailure())
            return Failure(added.error());
    }

    // An absent repository is a failure, not an empty section; otherwise the backup would look
    // complete while lacking its forms. Classes and records follow the same rule.
    if (!parts_.formTemplates) return loadFailed("forms");
    const auto templates = includeDeleted ? parts_.formTemplates->getAllIncludingDeleted()
                                          : parts_.formTemplates->getAllIncludingArchived();
    if (templates.isFailure()) return loadFailed("forms");
    // With no templates there is no child, no entry in childPackages and no count. An empty
    // section is not an error.
    if (!templates.value().empty()) {
        auto forms = buildFormsArchive(asQList(templates.value()), false);
        if (forms.isFailure()) return Failure(forms.error());
        for (const auto& [name, count] : forms.value().entityCounts) addCount(counts, name, count);
        warnings << forms.value().warnings;
        if (auto added = children.addBytes(QStringLiteral("packages/forms/forms.kfrm"), QStringLiteral("forms.kfrm"),
                                           forms.value().bytes);
            added.isFailure())
            return Failure(added.error());
    }

    if (!parts_.classGroups) return loadFailed("classes");
    const auto classes = includeDeleted ? parts_.classGroups->getAllIncludingDeleted()
                                        : parts_.classGroups->getAllIncludingArchived();
    if (classes.isFailure()) return loadFailed("classes");
    if (!classes.value().empty()) {
        auto built = buildClassesArchive(classes.value(), includeDeleted);
        if (built.isFailure()) return Failure(built.error());
        // Only these two counts are taken over. Any other name the classes package reports stays
        // out of the backup's totals, unlike the forms and profile counts, which are merged whole.
        addCount(counts, QStringLiteral("classes"), countOf(built.value().entityCounts, QStringLiteral("classes")));
        addCount(counts, QStringLiteral("students"), countOf(built.value().entityCounts, QStringLiteral("students")));
        if (auto added = children.addBytes(QStringLiteral("packages/classes/classes.kcls"), QStringLiteral("classes.kcls"),
                                           built.value().bytes);
            added.isFailure())
            return Failure(added.error());
    }

    const auto groups = includeDeleted ? parts_.groups.getAllIncludingDeleted() : parts_.groups.getAllIncludingArchived();
    if (groups.isFailure()) return loadFailed("groups");
    if (!groups.value().empty()) {
        auto built = buildGroupsArchive(groups.value());
        if (built.isFailure()) return Failure(built.error());
        // As with classes, just the group count is taken from the child, so whatever else it
        // counts is not added to totals that other children supply.
        addCount(counts, QStringLiteral("groups"), countOf(built.value().entityCounts, QStringLiteral("groups")));
        if (auto added = children.addBytes(QStringLiteral("packages/groups/groups.kgrp"), QStringLiteral("groups.kgrp"),
                                           built.value().bytes);
            added.isFailure())
            return Failure(added.error());
    }

    if (!parts_.savedRecords || !parts_.recordExporter) return loadFailed("saved records");
    {  // the records go into their child a batch at a time, read for it and let go
        // Carries a read failure past the exporter, which calls the lambda below and returns only
        // its own result. It stays false if the exporter never asks for a batch.
        bool unreadable = false;
        const auto batches = [&](const std::function<bool(const SavedRecordList&)>& take) {
            unreadable = parts_.savedRecords->visitInBatches(includeDeleted, kBackupRecordsBatch, take).isFailure();
            return !unreadable;
        };
        const QString name = QStringLiteral("records.krcd");
        auto exported = parts_.recordExporter->exportAllRecordsToFile(batches, children.fileFor(name));
        // Must come before the look at the exporter's result: a failed read could otherwise pass
        // as noRecords, and the backup would succeed without its records.
        if (unreadable) return loadFailed("saved records");
        // Having no records is the one exporter error that is let through; the backup is then
        // built without a records child.
        if (exported.isFailure() && exported.error().kind() != ExportError::Kind::noRecords)
            return Failure(exported.error());
        if (exported.isSuccess()) {
            if (auto added = children.takeWrittenFile(QStringLiteral("packages/records/records.krcd"), name);
                added.isFailure())
                return Failure(added.error());
            // The exporter's count replaces one that earlier children may have given under this
            // name. If the list held 5 and 120 records were written, the manifest says 120, not
            // 125.
            std::erase_if(counts, [](const auto& count) { return count.first == QLatin1String("records"); });
            counts.emplace_back(QStringLiteral("records"), exported.value().count);
            warnings << exported.value().warnings;
        }
    }

    Json extra = Json::object();
    extra["childPackages"] = textArray(children.entries());
    // A fixed list of what a full backup covers, not of what this one holds. With no groups,
    // "groups" still stands here while childPackages has no groups.kgrp.
    extra["backupScope"] = Json{{"includedSections", textArray({"profile", "forms", "classes", "groups", "records"})},
                                {"excludedStorage", textArray({"cache", "temporaryFiles"})}};
    extra["estimatedIncludedBytes"] = estimate;
    // Readers do not interpret it; it stays as backups have always carried it.
    extra["sizeConstraints"] = Json{{"builder", "in-memory"}, {"maxEstimatedBytes", kMaxFullBackupEstimatedBytes}};
    const Json manifest =
        buildManifest(counts, ArchivePackageKind::master, Json{{"packages", "packages/"}}, extra);
    // The package goes beside the work folder, not into it, so it does not depend on that folder's
    // lifetime. The generated id keeps it apart from other files in the directory; the name shown
    // to users is fileName below.
    const QString target = temporary + QLatin1Char('/') + parts_.ids.next() + fileExtension(ArchivePackageKind::master);
    const auto written = ArchivePackageCodec::encodeToFile(children.members(), manifest, target);
    if (written.isFailure()) {
        // A failed encode may leave part of a file behind, and no result would name it, so it is
        // removed before returning.
        QFile::remove(target);
        return Failure(ExportError::fileCreation(written.error().message));
    }
    ArchiveExportResult result;
    result.kind = ArchivePackageKind::master;
    result.fileName = buildDefaultFilename(ArchivePackageKind::master);
    // The move is possible only now, since buildManifest above still needed the counts.
    result.entityCounts = std::move(counts);
    result.warnings = std::move(warnings);
    // The backup is handed over as a path, not as bytes in memory. The file is left in place for
    // the caller, who takes it from there.
    result.filePath = target;
    return Success(std::move(result));
}

}  // namespace sk
