// Building the review of a received full backup and applying it.
//
// buildReview, in order:
//  1. Logs "Building Local Sync review for <file name or "unknown archive"> from <label> via
//     <address>.".
//  2. Refuses a preview with errors or of another kind than a full backup.
//  3. Opens the backup from its file (a preview held in memory is written to a work folder first),
//     its checksums verified; its failures are the review's.
//  4. Starts every section at 0 and the warnings with the preview's.
//  5. Finds the child packages: the manifest's "childPackages" that are members, else every member
//     under "packages/"; logs their number.
//  6. Captures this device's profile (stamped now).
//  7. Extracts each child of a known kind alone into a folder of its own and reviews it by its
//     section (below); the folder goes when the child has been read. A later child of one section
//     replaces that section's count.
//  8. Logs the counts, conflicts and warnings and returns the plan.
// Forms, classes and groups: the section's list counted whole; each object with an "id" looked up
// locally, deleted items included: not here, nothing; found, a conflict suggesting the incoming
// copy only when its "updatedAt" is known and not earlier than the local change (the later of
// `updatedAt` and `deletedAt`). Records: the record package's own check, its warnings and errors
// becoming the plan's; each record already here a conflict by `savedAt` (or a later `deletedAt`) on
// both sides. The profile: one conflict by the incoming object's "updatedAt" against the capture.
// A local item that cannot be looked up is a warning and a conflict that keeps the local copy,
// so that nothing is replaced that the teacher was not shown.
#include "application/localsync/local_sync_review_service.h"

#include "application/archive/archive_package_reading.h"
#include "application/archive/backup_children.h"
#include "application/archive/section_archive_service.h"
#include "application/import/import_service.h"
#include "application/import/package_document_stream.h"
#include "application/profile/app_profile_service.h"
#include "core/logging/log.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "data/repositories/saved_record_repository.h"
#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

#include <QFile>

#include <optional>
#include <vector>

namespace sk {
namespace {

const QString kReviewLog = QStringLiteral("LocalSyncReviewService");
const QString kInvalidArchive = QStringLiteral("Local Sync review requires a valid full backup archive.");
const QString kNoWorkFolder =
    QStringLiteral("The program's temporary folder cannot be used to review this full backup.");
const QString kProfileEntry = QStringLiteral("sections/profile.json");

// The local copy's last change: its update, or its deletion when that came later.
Timestamp latestOf(Timestamp changed, const std::optional<Timestamp>& deleted) {
    return deleted && *deleted > changed ? *deleted : changed;
}

// When the local copy of an item last changed; the repository's error when it cannot be read.
using LocalChangeLookup = std::function<Result<Timestamp, RepositoryError>(const QString& id)>;

template <class Repository>
LocalChangeLookup localChangesIn(Repository& repository) {
    return [&repository](const QString& id) {
        return repository.getByIdIncludingDeleted(id).map(
            [](const auto& item) { return latestOf(item.updatedAt, item.deletedAt); });
    };
}

// What a section of lists reads from its child and how its items are named.
struct ListedSection {
    LocalSyncSection section;
    QString entry;      // the JSON list in the child package
    const char* titleKey;
    QString untitled;   // the title of an item without one
    QString noun;       // in the warning of an item that cannot be looked up
    LocalChangeLookup localChange;
};

QString inspectionWarning(const QString& noun, const QString& name) {
    return QStringLiteral("Could not inspect local ") + noun + QLatin1Char(' ') + quotedText(name) +
           QStringLiteral(" during Local Sync review.");
}

// The incoming copy wins only when it is known to be at least as new as the local one.
LocalSyncConflictChoice suggestionFor(const std::optional<Timestamp>& incoming, const std::optional<Timestamp>& local) {
    return incoming && local && *incoming >= *local ? LocalSyncConflictChoice::useIncoming
                                                    : LocalSyncConflictChoice::keepLocal;
}

QString countsText(const std::map<LocalSyncSection, std::int64_t>& counts) {
    QStringList entries;
    for (const auto& [section, count] : counts)
        entries << QStringLiteral("LocalSyncSection.") + localSyncSectionName(section) + QStringLiteral(": ") +
                       QString::number(count);
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// The child packages of the backup, each path once: those the manifest lists, in its order, else
// every member under "packages/", in member order.
QStringList childPackagePaths(const Json& manifest, const QStringList& memberPaths) {
    QStringList children;
    const Json& listed = jsonMember(manifest, "childPackages");
    if (listed.is_array()) {
        for (const Json& entry : listed) {
            const QString path = textForm(entry);
            if (memberPaths.contains(path)) children << path;
        }
    }
    if (!children.isEmpty()) return children;
    for (const QString& path : memberPaths) {
        if (path.startsWith(QStringLiteral("packages/")) && !children.contains(path)) children << path;
    }
    return children;
}

// The JSON of one member of an opened child; none when the child has no such member.
Result<std::optional<Json>, LocalSyncReviewError> readChildJson(ArchivePackageFile& child, const QString& childPath,
                                                                const QString& entry) {
    if (!child.members.contains(entry)) return Success(std::optional<Json>());
    auto bytes = child.members.read(entry);
    if (bytes.isFailure()) return Failure(LocalSyncReviewError{childPath + QStringLiteral(": ") + toText(bytes.error())});
    Json value = Json::parse(bytes.value().cbegin(), bytes.value().cend(), nullptr, false);
    if (value.is_discarded())
        return Failure(LocalSyncReviewError{childPath + QStringLiteral(": ") + entry + QStringLiteral(" is not valid JSON")});
    return Success(std::optional<Json>(std::move(value)));
}

// The JSON list member of an opened child read as it inflates, each element handed to `each`:
// the member's root with the elements left out (an empty array), or the whole root when it is no
// list; none when the child has no such member.
Result<std::optional<Json>, LocalSyncReviewError> streamChildList(ArchivePackageFile& child, const QString& childPath,
                                                                  const QString& entry,
                                                                  const PackageDocumentStream::RecordSink& each) {
    if (!child.members.contains(entry)) return Success(std::optional<Json>());
    PackageDocumentStream list = PackageDocumentStream::ofList(each);
    bool refused = false;
    const auto read = child.members.readPieces(entry, [&](const char* data, std::int64_t size) {
        refused = !list.feed(data, size);
        return !refused;
    });
    if (read.isFailure() && !refused)
        return Failure(LocalSyncReviewError{childPath + QStringLiteral(": ") + toText(read.error())});
    auto streamed = list.finish();
    if (streamed.isFailure())
        return Failure(LocalSyncReviewError{childPath + QStringLiteral(": ") + entry + QStringLiteral(" is not valid JSON")});
    return Success(std::optional<Json>(std::move(streamed.value().head)));
}

// One review being built: the plan so far and the sections' readers.
class ReviewBuilder {
public:
    ReviewBuilder(LocalSyncReviewServiceParts& parts, LocalSyncReviewPlan& plan, const AppProfileState& localProfile)
        : parts_(parts), plan_(plan), localProfile_(localProfile) {}

    // The child at `childPath`, extracted to `filePath`, reviewed as `kind`.
    Result<Unit, LocalSyncReviewError> review(ArchivePackageKind kind, const QString& childPath, const QString& filePath) {
        switch (kind) {
        case ArchivePackageKind::forms:
            return reviewListed({LocalSyncSection::forms, QStringLiteral("sections/forms.json"), "title",
                                 QStringLiteral("Untitled form"), QStringLiteral("form"),
                                 localChangesIn(parts_.formTemplates)},
                                childPath, filePath);
        case ArchivePackageKind::classes:
            return reviewListed({LocalSyncSection::classes, QStringLiteral("sections/classes.json"), "name",
                                 QStringLiteral("Untitled class"), QStringLiteral("class"),
                                 localChangesIn(parts_.classGroups)},
                                childPath, filePath);
        case ArchivePackageKind::groups:
            return reviewListed({LocalSyncSection::groups, QStringLiteral("sections/groups.json"), "name",
                                 QStringLiteral("Untitled group"), QStringLiteral("group"),
                                 localChangesIn(parts_.groups)},
                                childPath, filePath);
        case ArchivePackageKind::records: reviewRecords(childPath, filePath); return Success(Unit{});
        case ArchivePackageKind::profile: return reviewProfile(childPath, filePath);
        case ArchivePackageKind::master: break;
        }
        return Success(Unit{});
    }

private:
    Result<Unit, LocalSyncReviewError> reviewListed(const ListedSection& listed, const QString& childPath,
                                                    const QString& filePath) {
        log(QStringLiteral("Reviewing ") + localSyncSectionName(listed.section) +
                QStringLiteral(" package for conflicts."),
            kReviewLog);
        auto child = ArchivePackageCodec::openFile(filePath);
        if (child.isFailure()) return Failure(LocalSyncReviewError{child.error().message});
        // Only what a conflict shows is kept of each item while the list is read; the local
        // copies are looked up once it has read whole.
        std::vector<LocalSyncConflictItem> incoming;
        std::int64_t count = 0;
        auto read = streamChildList(child.value(), childPath, listed.entry, [&](Json item) {
            ++count;
            if (!item.is_object()) return;
            const JsonReader reader(item);
            LocalSyncConflictItem conflict;
            conflict.id = reader.textForm("id").value_or(QString());
            if (conflict.id.isEmpty()) return;
            conflict.section = listed.section;
            conflict.title = reader.textForm(listed.titleKey).value_or(listed.untitled);
            conflict.incomingUpdatedAt = reader.time("updatedAt");
            incoming.push_back(std::move(conflict));
        });
        if (read.isFailure()) return Failure(read.error());
        if (!read.value() || !read.value()->is_array()) {
            plan_.incomingCounts[listed.section] = 0;
            return Success(Unit{});
        }
        plan_.incomingCounts[listed.section] = count;
        for (LocalSyncConflictItem& conflict : incoming) {
            const auto local = listed.localChange(conflict.id);
            if (local.isFailure() && local.error() == RepositoryError::notFound) continue;
            if (local.isSuccess()) {
                conflict.localUpdatedAt = local.value();
            } else {
                unreadableLocalCopy(listed.noun, conflict.id, conflict.title, local.error());
            }
            addConflict(std::move(conflict));
        }
        return Success(Unit{});
    }

    void reviewRecords(const QString& childPath, const QString& filePath) {
        log(QStringLiteral("Reviewing records package for conflicts."), kReviewLog);
        // Only what a conflict shows is kept of each record, so that a child of every record the
        // device has is never held whole.
        std::vector<LocalSyncConflictItem> stored;
        std::size_t incoming = 0;
        const ImportResult checked = parts_.imports.validatePackageFile(
            {filePath, kFullBackupZipLimits}, childPath, [&](ParsedRecord parsed) {
                ++incoming;
                if (!parsed.existsLocally) return;
                LocalSyncConflictItem conflict;
                conflict.section = LocalSyncSection::records;
                conflict.id = std::move(parsed.recordId);
                conflict.title = std::move(parsed.record.templateSnapshot.title);
                conflict.incomingUpdatedAt = latestOf(parsed.record.savedAt, parsed.record.deletedAt);
                stored.push_back(std::move(conflict));
            });
        if (!checked.recordsRead) {
            incoming = 0;
            stored.clear();
        }
        plan_.incomingCounts[LocalSyncSection::records] = static_cast<std::int64_t>(incoming);
        plan_.warnings << checked.warnings;
        for (const ImportError& error : checked.errors) plan_.warnings << importErrorMessage(error);
        for (LocalSyncConflictItem& conflict : stored) {
            const auto local = parts_.savedRecords.getByIdIncludingDeleted(conflict.id);
            if (local.isFailure() && local.error() == RepositoryError::notFound) continue;
            if (local.isSuccess()) {
                conflict.localUpdatedAt = latestOf(local.value().savedAt, local.value().deletedAt);
            } else {
                unreadableLocalCopy(QStringLiteral("record"), conflict.id, conflict.id, local.error());
            }
            addConflict(std::move(conflict));
        }
    }

    Result<Unit, LocalSyncReviewError> reviewProfile(const QString& childPath, const QString& filePath) {
        log(QStringLiteral("Reviewing profile package for conflicts."), kReviewLog);
        auto child = ArchivePackageCodec::openFile(filePath);
        if (child.isFailure()) return Failure(LocalSyncReviewError{child.error().message});
        auto read = readChildJson(child.value(), childPath, kProfileEntry);
        if (read.isFailure()) return Failure(read.error());
        const std::optional<Json>& profile = read.value();
        if (!profile || !profile->is_object()) return Success(Unit{});
        plan_.incomingCounts[LocalSyncSection::profile] = 1;
        LocalSyncConflictItem conflict;
        conflict.section = LocalSyncSection::profile;
        conflict.id = QStringLiteral("profile");
        conflict.title = QStringLiteral("Personal profile settings");
        // Read from the object itself: a profile without a time of its own is not taken as newer.
        conflict.incomingUpdatedAt = JsonReader(*profile).time("updatedAt");
        conflict.localUpdatedAt = localProfile_.updatedAt;
        addConflict(std::move(conflict));
        return Success(Unit{});
    }

    void unreadableLocalCopy(const QString& noun, const QString& id, const QString& name, const RepositoryError& error) {
        plan_.warnings << inspectionWarning(noun, name);
        log(QStringLiteral("Could not look up local ") + noun + QStringLiteral(" id=") + id +
                QStringLiteral("; keeping the local copy."),
            kReviewLog, LogLevel::warning, toText(error) + QLatin1Char(' ') + error.detail);
    }

    void addConflict(LocalSyncConflictItem conflict) {
        conflict.suggestedChoice = suggestionFor(conflict.incomingUpdatedAt, conflict.localUpdatedAt);
        conflict.choice = conflict.suggestedChoice;
        plan_.conflicts.push_back(std::move(conflict));
    }

    LocalSyncReviewServiceParts& parts_;
    LocalSyncReviewPlan& plan_;
    const AppProfileState& localProfile_;
};

}  // namespace

LocalSyncReviewService::LocalSyncReviewService(LocalSyncReviewServiceParts parts) : parts_(std::move(parts)) {}

QCoro::Task<Result<LocalSyncReviewPlan, LocalSyncReviewError>> LocalSyncReviewService::buildReview(
    ArchiveImportPreview preview, QString sourceLabel, QString sourceAddress) {
    log(QStringLiteral("Building Local Sync review for ") + preview.fileName.value_or(QStringLiteral("unknown archive")) +
            QStringLiteral(" from ") + sourceLabel + QStringLiteral(" via ") + sourceAddress + QLatin1Char('.'),
        kReviewLog);
    if (!preview.isValid() || preview.expectedKind != ArchivePackageKind::master)
        co_return Failure(LocalSyncReviewError{kInvalidArchive});

    const QString temporaryDirectory = parts_.temporaryDirectory ? parts_.temporaryDirectory() : QString();
    // A backup checked from memory is read through a file all the same.
    std::optional<BackupWorkFolder> heldBackup;
    QString backupPath = preview.filePath.value_or(QString());
    if (backupPath.isEmpty()) {
        heldBackup = BackupWorkFolder::create(temporaryDirectory);
        if (!heldBackup) co_return Failure(LocalSyncReviewError{kNoWorkFolder});
        backupPath = heldBackup->filePath(QStringLiteral("backup.kall"));
        QFile file(backupPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(preview.bytes) != preview.bytes.size() ||
            !file.flush())
            co_return Failure(LocalSyncReviewError{kNoWorkFolder});
    }
    auto opened = ArchivePackageCodec::openFile(backupPath, kFullBackupZipLimits);
    if (opened.isFailure()) co_return Failure(LocalSyncReviewError{opened.error().message});
    ZipFileReader& members = opened.value().members;

    LocalSyncReviewPlan plan;
    for (const LocalSyncSection section : kLocalSyncSections) plan.incomingCounts[section] = 0;
    plan.warnings = preview.warnings;
    plan.sourceAddress = sourceAddress;
    plan.sourceLabel = sourceLabel;

    const QStringList children = childPackagePaths(opened.value().manifest, members.paths());
    log(QStringLiteral("Decoded Local Sync review archive with ") + QString::number(children.size()) +
            QStringLiteral(" child packages."),
        kReviewLog);
    const AppProfileState localProfile = parts_.profile.captureState();
    ReviewBuilder builder(parts_, plan, localProfile);
    for (const QString& childPath : children) {
        const std::optional<ArchivePackageKind> kind = archiveKindFromPath(childPath);
        if (!kind || *kind == ArchivePackageKind::master) continue;
        // One child on disk at a time, removed with its folder once read, also on failure.
        const std::optional<BackupWorkFolder> folder = BackupWorkFolder::create(temporaryDirectory);
        if (!folder) co_return Failure(LocalSyncReviewError{kNoWorkFolder});
        const QString filePath = folder->filePath(QStringLiteral("child") + fileExtension(*kind));
        const auto extracted = extractBackupMember(members, childPath, filePath);
        if (extracted.isFailure()) co_return Failure(LocalSyncReviewError{extracted.error()});
        const auto reviewed = builder.review(*kind, childPath, filePath);
        if (reviewed.isFailure()) co_return Failure(reviewed.error());
    }

    log(QStringLiteral("Local Sync review built with incomingCounts=") + countsText(plan.incomingCounts) +
            QStringLiteral(", conflicts=") + QString::number(plan.conflicts.size()) + QStringLiteral(", warnings=") +
            QString::number(plan.warnings.size()) + QLatin1Char('.'),
        kReviewLog);
    plan.preview = std::move(preview);
    co_return Success(std::move(plan));
}

QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> LocalSyncReviewService::applyReview(LocalSyncReviewPlan plan) {
    log(QStringLiteral("Applying Local Sync review with conflicts=") + QString::number(plan.conflicts.size()) +
            QStringLiteral(" and totalIncomingCount=") + QString::number(plan.totalIncomingCount()) + QLatin1Char('.'),
        kReviewLog);
    const ArchiveImportConflictOverrides overrides = plan.toConflictOverrides();
    co_return co_await parts_.archives.importArchive(std::move(plan.preview), ArchiveDuplicateMode::replace, overrides);
}

}  // namespace sk
