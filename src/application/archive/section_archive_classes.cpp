// The classes packages of SectionArchiveService: building one, and bringing classes in.
#include "application/archive/archive_class_json.h"
#include "application/archive/archive_package_reading.h"
#include "application/archive/section_archive_service.h"

#include "application/attachments/attachment_service.h"
#include "application/images/picture_reader.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/class_group_repository.h"
#include "data/repositories/student_repository.h"

#include <QHash>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <exception>
#include <functional>

namespace sk {
namespace {

// Export writes the section under this path and names it in the manifest; import looks it up by
// the same constant. A package that keeps its classes elsewhere reads as having none.
const QString kClassesSectionPath = QStringLiteral("sections/classes.json");

QString inQuotes(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A member's bytes; none when the package has no such member or it cannot be read.
using PackageMemberReader = std::function<std::optional<QByteArray>(const QString& path)>;

// Stores the avatars of one class's students and points each student at its stored blob; a
// student whose avatar cannot come along keeps none, with a warning. Each distinct avatar is
// read and stored once per import; a class's avatars are stored together, so that their files
// go to disk together.
class AvatarRestorer {
public:
    // Only a reference to the member reader is kept, so the reader must outlive this object. The
    // attachment service may be null; then no avatar gets stored and the students lose theirs with
    // a warning.
    AvatarRestorer(AttachmentService* attachments, const PackageMemberReader& members) : attachments_(attachments), members_(members) {}

    // Works in two passes: the first settles every avatar hash of the class in outcomes_, the
    // second only looks the results up. A student without a hash, or with an empty one, passes
    // through untouched and without a warning.
    void restore(std::vector<Student>& students, QStringList& warnings) {
        storeNewAvatars(students);
        for (Student& student : students) {
            if (!student.avatarImageSha256 || student.avatarImageSha256->isEmpty()) continue;
            const Outcome outcome = storedAvatar(*student.avatarImageSha256);
            if (outcome.sha256) {
                // The hash the store answered with replaces the one from the package, so the
                // student refers to the blob as it is stored here.
                student.avatarImageSha256 = outcome.sha256;
                continue;
            }
            student.avatarImageSha256.reset();
            warnings << QStringLiteral("Imported student ") + inQuotes(student.displayName) +
                            (outcome.missing ? QStringLiteral(" without the archived avatar because the image file is missing.")
                                             : QStringLiteral(" without the archived avatar because the image could not be "
                                                              "stored locally."));
        }
    }

private:
    // Holds one of three results: a hash means stored; missing means the package gave no bytes;
    // neither means the bytes were there but were no readable picture, were refused by the store,
    // or had no store to go to.
    struct Outcome {
        std::optional<QString> sha256;
        bool missing = false;
    };

    // Reads, checks and stores the avatars of these students that no earlier class brought.
    void storeNewAvatars(const std::vector<Student>& students) {
        // The two lists run in parallel: read[i] is the hash whose bytes are bytesRead[i].
        QStringList read;
        std::vector<QByteArray> bytesRead;
        for (const Student& student : students) {
            if (!student.avatarImageSha256 || student.avatarImageSha256->isEmpty()) continue;
            const QString& sha256 = *student.avatarImageSha256;
            if (outcomes_.contains(sha256)) continue;
            // The entry is made before the bytes are read, so a failure is remembered too. If two
            // students share a hash, the second finds the entry and the member is not read again,
            // in this class or a later one.
            Outcome& outcome = outcomes_[sha256];
            std::optional<QByteArray> bytes = members_(blobAssetPath(sha256));
            if (!bytes) {
                outcome.missing = true;
            } else if (attachments_) {
                read << sha256;
                bytesRead.push_back(std::move(*bytes));
            }
        }
        if (bytesRead.empty()) return;
        // Decoding proves a picture and is the heavy part: the class's avatars are decoded side by side.
        const auto types = QtConcurrent::blockingMapped<std::vector<std::optional<QString>>>(
            bytesRead, [](const QByteArray& bytes) { return readPictureMimeType(bytes); });
        // Undecodable pictures are dropped from both new lists together. With A, B and C read and
        // B unreadable, named is A, C and stored[1] below is the result for C, not B.
        QStringList named;
        std::vector<NewBlob> pictures;
        for (qsizetype i = 0; i < read.size(); ++i) {
            if (!types[std::size_t(i)]) continue;
            named << read[i];
            pictures.push_back({bytesRead[std::size_t(i)], *types[std::size_t(i)], std::nullopt});
        }
        if (pictures.empty()) return;
        const auto stored = attachments_->storeBlobs(pictures);
        for (qsizetype i = 0; i < named.size(); ++i) {
            // Results are matched to hashes by position, so storeBlobs has to answer once per
            // picture in the order given. A failed one leaves its outcome without a hash, which
            // restore turns into the "could not be stored locally" warning.
            if (stored[std::size_t(i)].isSuccess()) outcomes_[named[i]].sha256 = stored[std::size_t(i)].value().sha256;
        }
    }

    // A hash with no entry yields a default outcome, without adding one to the table.
    Outcome storedAvatar(const QString& sha256) const { return outcomes_.value(sha256); }

    AttachmentService* attachments_;
    const PackageMemberReader& members_;
    // Keyed by the hash as written in the package, which need not be looked up again once any
    // class of this import has brought it.
    QHash<QString, Outcome> outcomes_;
};

// One import of a classes section, entry by entry.
class ClassesImport {
public:
    // Both repositories are dereferenced here, so the caller must have checked that they are
    // present; importSection does.
    ClassesImport(const SectionArchiveServiceParts& parts, const PackageMemberReader& members, ArchiveDuplicateMode mode,
                  const std::optional<ArchiveImportConflictOverrides>& overrides)
        : parts_(parts), classes_(*parts.classGroups), students_(*parts.students), avatars_(parts.attachments, members),
          mode_(mode), overrides_(overrides) {}

    ArchiveImportStats run(const Json& section) {
        // Each entry is caught on its own: one that throws adds an error and the rest are still
        // imported. The counters are raised only after an entry's work is done, so a throwing
        // entry is not counted.
        for (const Json& entry : section) {
            try {
                importEntry(entry);
            } catch (const std::exception& error) {
                errors_ << QStringLiteral("Failed to import a class package entry: ") + QString::fromUtf8(error.what());
            }
        }
        ArchiveImportStats stats;
        stats.imported[ArchivePackageKind::classes] = imported_;
        stats.skipped[ArchivePackageKind::classes] = skipped_;
        stats.replaced[ArchivePackageKind::classes] = replaced_;
        stats.errors = errors_;
        stats.warnings = warnings_;
        return stats;
    }

private:
    void importEntry(const Json& entry) {
        auto read = deserializeArchivedClass(entry, parts_.clock.now());
        if (read.isFailure()) {
            errors_ << QStringLiteral("Failed to import a class package entry: ") + read.error();
            return;
        }
        ArchivedClassBundle bundle = std::move(read.value());
        // This refers into bundle, so it must not be used once the duplicate case below has moved
        // the bundle away.
        const ClassGroup& group = bundle.classGroup;
        // A student belongs to the class that holds it: a damaged package cannot write into
        // another class.
        for (Student& student : bundle.students) {
            if (student.classGroupId == group.id) continue;
            warnings_ << QStringLiteral("Imported student ") + inQuotes(student.displayName) +
                             QStringLiteral(" belonged to another class and was moved into ") + inQuotes(group.name) + '.';
            student.classGroupId = group.id;
        }
        // Has to come before any branch that writes students, since it swaps the package's avatar
        // hashes for stored ones or clears them.
        avatars_.restore(bundle.students, warnings_);

        // Deleted classes are included because their ids are still taken. Only notFound means the
        // id is free; any other failure ends this entry rather than risk creating over an unseen
        // class.
        const auto existing = classes_.getByIdIncludingDeleted(group.id);
        if (existing.isFailure() && existing.error() != RepositoryError::notFound) {
            errors_ << QStringLiteral("Failed to inspect existing class ") + inQuotes(group.name) + '.';
            return;
        }
        if (existing.isFailure()) return createNew(bundle);
        // A class the user chose to keep is skipped in every mode, even when the stored one is
        // deleted.
        if (overrides_ && overrides_->keepLocalClassIds.contains(group.id)) {
            ++skipped_;
            return;
        }
        const bool live = !existing.value().deletedAt.has_value();
        // For an id that is already stored, skip leaves a live class alone but revives a deleted
        // one and counts it as imported; replace overwrites either and counts it as replaced;
        // duplicate adds a copy beside it, counted as imported.
        switch (mode_) {
            case ArchiveDuplicateMode::skip:
                // A class the teacher deleted comes back, as a deleted form does.
                if (live)
                    ++skipped_;
                else if (replaceWith(bundle, false))
                    ++imported_;
                return;
            case ArchiveDuplicateMode::replace:
                if (replaceWith(bundle, live)) ++replaced_;
                return;
            case ArchiveDuplicateMode::duplicate: return createNew(asCopy(std::move(bundle)));
        }
    }

    // The stored class and its students become the package's; true when every step succeeded.
    bool replaceWith(const ArchivedClassBundle& bundle, bool live) {
        const QString& id = bundle.classGroup.id;
        const QString name = inQuotes(bundle.classGroup.name);
        // Read before anything is changed, deleted students included, because this list is the
        // fallback if the package's students cannot be written.
        const auto previous = students_.getByClassGroupIncludingDeleted(id);
        if (previous.isFailure()) {
            errors_ << QStringLiteral("Failed to inspect students for class ") + name + QStringLiteral(" before replacing it.");
            return false;
        }
        // A deleted class goes through create with its old id, a live one through update.
        const auto stored = live ? classes_.update(bundle.classGroup) : classes_.create(bundle.classGroup);
        if (stored.isFailure()) {
            errors_ << QStringLiteral("Failed to replace class ") + name + '.';
            return false;
        }
        // The old students must go before the new ones are written, as a package of the same class
        // usually carries the same student ids. On failure here the class already has the
        // package's values, which the message says.
        if (students_.deleteByClassGroup(id).isFailure()) {
            errors_ << QStringLiteral("Class ") + name + QStringLiteral(" was updated, but existing students could not be cleared.");
            return false;
        }
        if (students_.createBatch(bundle.students).isSuccess()) return true;
        // Puts the old students back. The result is false whether or not that works, so the class
        // is not counted as replaced; only the message differs.
        if (students_.createBatch(previous.value()).isSuccess())
            errors_ << QStringLiteral("Failed to restore imported students for class ") + name +
                           QStringLiteral(". The previous student list was restored.");
        else
            errors_ << QStringLiteral("Failed to restore students for class ") + name +
                           QStringLiteral(", and the previous student list could not be restored.");
        return false;
    }

    void createNew(const ArchivedClassBundle& bundle) {
        const QString name = inQuotes(bundle.classGroup.name);
        if (classes_.create(bundle.classGroup).isFailure()) {
            errors_ << QStringLiteral("Failed to import class ") + name + '.';
            return;
        }
        // The students need their class to exist first. If their batch fails, the new class is
        // deleted again and nothing is counted.
        if (students_.createBatch(bundle.students).isFailure()) {
            (void)classes_.deleteById(bundle.classGroup.id);
            errors_ << QStringLiteral("Failed to import students for class ") + name + '.';
            return;
        }
        ++imported_;
    }

    // The class and its students under new ids, created and updated now, none deleted.
    ArchivedClassBundle asCopy(ArchivedClassBundle bundle) const {
        // One timestamp serves the class and all its students, so the copy's creation and update
        // times agree.
        const Timestamp now = parts_.clock.now().toUtc();
        ClassGroup& group = bundle.classGroup;
        // Set before the loop, because each student takes the new group id from here. Name and
        // avatar hashes are left as they are, so original and copy refer to the same stored
        // pictures.
        group.id = parts_.ids.next();
        group.createdAt = now;
        group.updatedAt = now;
        group.deletedAt.reset();
        for (Student& student : bundle.students) {
            student.id = parts_.ids.next();
            student.classGroupId = group.id;
            student.createdAt = now;
            student.updatedAt = now;
            student.deletedAt.reset();
        }
        return bundle;
    }

    const SectionArchiveServiceParts& parts_;
    ClassGroupRepository& classes_;
    StudentRepository& students_;
    // One restorer serves the whole import, which is what lets classes share avatars already
    // stored.
    AvatarRestorer avatars_;
    ArchiveDuplicateMode mode_;
    const std::optional<ArchiveImportConflictOverrides>& overrides_;
    // The three counters count classes, not students.
    std::int64_t imported_ = 0;
    std::int64_t skipped_ = 0;
    std::int64_t replaced_ = 0;
    QStringList errors_;
    QStringList warnings_;
};

// The section's entries; none when it is absent, no JSON or no array.
Json classesSection(const std::optional<QByteArray>& bytes) {
    if (!bytes) return Json::array();
    try {
        Json section = Json::parse(bytes->constBegin(), bytes->constEnd());
        // A JSON object would also be iterable, member by member, so anything but an array is
        // turned into an empty list instead.
        return section.is_array() ? section : Json::array();
    } catch (const Json::exception&) {
        return Json::array();
    }
}

ArchiveImportStats importSection(const SectionArchiveServiceParts& parts, const PackageMemberReader& members,
                                 ArchiveDuplicateMode mode, const std::optional<ArchiveImportConflictOverrides>& overrides) {
    // The section is read before the stores are checked, so that a package without classes gives
    // an empty result rather than an error when no store is available.
    const Json section = classesSection(members(kClassesSectionPath));
    if (!parts.classGroups || !parts.students) {
        ArchiveImportStats stats;
        if (!section.empty()) stats.errors << QStringLiteral("Failed to import classes: the class store is not available.");
        return stats;
    }
    return ClassesImport(parts, members, mode, overrides).run(section);
}

}  // namespace

Result<ArchiveExportResult, ExportError> SectionArchiveService::buildClassesArchive(const std::vector<ClassGroup>& classes,
                                                                                    bool includeDeletedStudents) const {
    if (classes.empty()) return Failure(ExportError::fileCreation(QStringLiteral("No classes were selected for export.")));
    ArchivePackageEntries entries;
    // Holds only the paths really added to the package. Two students with the same picture share
    // one member, while a picture that could not be read is tried again, and warned about, for
    // each student using it.
    QSet<QString> avatarPaths;
    QStringList warnings;
    Json section = Json::array();
    std::int64_t studentCount = 0;
    for (const ClassGroup& group : classes) {
        // Without a student store this is a failure like any other, and one class whose students
        // cannot be loaded ends the whole export. A lost avatar, by contrast, only adds a warning.
        const auto loaded = !parts_.students ? Result<std::vector<Student>, RepositoryError>(Failure(RepositoryError::unknown))
                            : includeDeletedStudents ? parts_.students->getByClassGroupIncludingDeleted(group.id)
                                                     : parts_.students->getByClassGroup(group.id);
        if (loaded.isFailure())
            return Failure(ExportError::fileCreation(QStringLiteral("Failed to load students for class ") + inQuotes(group.name) + '.'));
        for (const Student& student : loaded.value()) {
            if (!student.avatarImageSha256 || student.avatarImageSha256->isEmpty()) continue;
            const QString path = blobAssetPath(*student.avatarImageSha256);
            if (avatarPaths.contains(path)) continue;
            const auto bytes = parts_.attachments
                                   ? parts_.attachments->readBlobBytes(*student.avatarImageSha256)
                                   : Result<QByteArray, AttachmentError>(Failure(AttachmentError::notFound));
            if (bytes.isFailure()) {
                warnings << QStringLiteral("Class ") + inQuotes(group.name) + QStringLiteral(" was exported without the avatar for ") +
                                inQuotes(student.displayName) + QStringLiteral(" because the stored image is missing.");
                continue;
            }
            avatarPaths.insert(path);
            entries.emplace_back(path, bytes.value());
        }
        // Students are written as loaded, so one whose picture could not be read still carries its
        // hash. On import that hash finds no member, and the student arrives without an avatar and
        // with a warning.
        section.push_back(serializeArchivedClass(group, loaded.value()));
        studentCount += static_cast<std::int64_t>(loaded.value().size());
    }
    entries.emplace_back(kClassesSectionPath, encodeJsonBytes(section));
    // The same counts go into the manifest and the result. Deleted students are counted when they
    // were asked for.
    const ArchiveEntityCounts counts{{QStringLiteral("classes"), static_cast<std::int64_t>(classes.size())},
                                     {QStringLiteral("students"), studentCount}};
    const Json manifest = buildManifest(counts, ArchivePackageKind::classes, Json{{"classes", kClassesSectionPath.toStdString()}});
    auto bytes = ArchivePackageCodec::encode(entries, manifest);
    if (bytes.isFailure()) return Failure(ExportError::fileCreation(bytes.error().message));
    return Success(ArchiveExportResult{ArchivePackageKind::classes, std::move(bytes.value()),
                                       buildDefaultFilename(ArchivePackageKind::classes), counts, warnings});
}

Result<ArchiveImportStats, ArchiveFormatError> SectionArchiveService::importClassesArchive(
    const QByteArray& package, ArchiveDuplicateMode mode, const std::optional<ArchiveImportConflictOverrides>& overrides) {
    auto decoded = ArchivePackageCodec::decode(package);
    if (decoded.isFailure()) return Failure(decoded.error());
    const ArchiveDecodedPackage& files = decoded.value();
    // The reader refers to the decoded package above, which therefore has to stay alive until
    // importSection returns.
    const PackageMemberReader members = [&files](const QString& path) -> std::optional<QByteArray> {
        const QByteArray* bytes = files.file(path);
        if (!bytes) return std::nullopt;
        return *bytes;
    };
    return Success(importSection(parts_, members, mode, overrides));
}

Result<ArchiveImportStats, ArchiveFormatError> SectionArchiveService::importClassesArchiveFile(
    const QString& packagePath, ArchiveDuplicateMode mode, const std::optional<ArchiveImportConflictOverrides>& overrides) {
    auto opened = ArchivePackageCodec::openFile(packagePath);
    if (opened.isFailure()) return Failure(opened.error());
    // Members are read from the opened file when asked for, so the opened package must outlive the
    // import.
    ZipFileReader& files = opened.value().members;
    const PackageMemberReader members = [&files](const QString& path) -> std::optional<QByteArray> {
        if (!files.contains(path)) return std::nullopt;
        auto bytes = files.read(path);
        // A member that cannot be read counts as absent: for an avatar that means a warning, for
        // the classes section an import with no entries.
        if (bytes.isFailure()) return std::nullopt;
        return std::move(bytes.value());
    };
    return Success(importSection(parts_, members, mode, overrides));
}

ArchiveImportStats SectionArchiveService::importBundledClassesArchive(const ArchiveImportPreview& preview) {
    ArchiveImportStats stats;
    // A rejected preview passes its own errors on, and nothing is imported.
    if (!preview.isValid()) {
        stats.errors = preview.errors;
        return stats;
    }
    if (preview.expectedKind != ArchivePackageKind::classes) {
        stats.errors << QStringLiteral("Bundled class assets must use the .kcls archive format.");
        return stats;
    }
    // Skip mode makes a repeated import leave live classes as they are, though a bundled class
    // that was deleted comes back.
    auto imported = importClassesArchive(preview.bytes, ArchiveDuplicateMode::skip);
    if (imported.isFailure()) {
        stats.errors << imported.error().message;
        return stats;
    }
    return std::move(imported.value());
}

}  // namespace sk
