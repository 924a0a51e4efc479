// The groups packages of SectionArchiveService: building one, and bringing groups in.
#include "application/archive/archive_group_json.h"
#include "application/archive/section_archive_service.h"

#include "application/links/connection_link_service.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/group_repository.h"

#include <QSet>

namespace sk {
namespace {

// Writes groups into a package and brings packaged groups into the repository. A package in memory
// and one on disk both end in importDecodedGroups, which decodes all groups, passes them to
// importGroups and then syncs the links. The forms import calls importGroups as well, and uses the
// returned map from package ids to local ids to repoint its fields. Groups are written one at a
// time, so a failing one adds an error and the rest continue. When reuse is asked for, a match on
// this device is taken before the duplicate mode is looked at.
const QString kGroupsSectionPath = QStringLiteral("sections/groups.json");

// For comparison only, never for storing: " Work " and "work" count as the same name.
QString normalizedGroupName(const QString& name) { return name.trimmed().toLower(); }

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Makes an absent text, an empty one and one of blanks compare as equal.
QString trimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// The reuse of groups already on this device: the live groups by id and by normalised name.
struct ReuseIndex {
    QHash<QString, Group> byId;
    QHash<QString, Group> byName;

    // A later group with the same id or normalised name takes the place of the earlier one in that
    // table.
    void add(const Group& group) {
        byId.insert(group.id, group);
        byName.insert(normalizedGroupName(group.name), group);
    }
    std::optional<Group> find(const Group& package) const {
        // The id is tried before the name, so a group renamed on this device is still recognised,
        // even if another group now bears the packaged name.
        if (const auto found = byId.constFind(package.id); found != byId.constEnd()) return *found;
        if (const auto found = byName.constFind(normalizedGroupName(package.name)); found != byName.constEnd())
            return *found;
        return std::nullopt;
    }
};

}  // namespace

bool SectionArchiveService::groupContentDiffers(const Group& package, const Group& local) {
    // The name is left out on purpose of the comparison's result: a group matched by id may be
    // called something else here without counting as different. Item values are compared, not item
    // ids.
    return trimmedOrEmpty(package.code) != trimmedOrEmpty(local.code) ||
           trimmedOrEmpty(package.description) != trimmedOrEmpty(local.description) || package.color != local.color ||
           package.itemValues() != local.itemValues();
}

Result<ArchiveExportResult, ExportError> SectionArchiveService::buildGroupsArchive(const std::vector<Group>& groups) const {
    if (groups.empty()) return Failure(ExportError::fileCreation(QStringLiteral("No groups were selected for export.")));
    Json section = Json::array();
    for (const Group& group : groups) section.push_back(serializeArchiveGroup(group));
    const ArchiveEntityCounts counts{{QStringLiteral("groups"), static_cast<std::int64_t>(groups.size())}};
    const Json manifest =
        buildManifest(counts, ArchivePackageKind::groups, Json{{"groups", kGroupsSectionPath.toStdString()}});
    // The entry path must be the one the manifest gives for "groups", so both use the same
    // constant.
    auto bytes = ArchivePackageCodec::encode({{kGroupsSectionPath, encodeJsonBytes(section)}}, manifest);
    if (bytes.isFailure()) return Failure(ExportError::fileCreation(bytes.error().message));
    return Success(ArchiveExportResult{ArchivePackageKind::groups, std::move(bytes.value()),
                                       buildDefaultFilename(ArchivePackageKind::groups), counts, {}});
}

Result<ArchiveImportStats, ArchiveFormatError> SectionArchiveService::importGroupsArchive(
    const QByteArray& package, const std::optional<ArchiveImportConflictOverrides>& overrides, ArchiveDuplicateMode mode) {
    auto decoded = ArchivePackageCodec::decode(package);
    if (decoded.isFailure()) return Failure(decoded.error());
    return importDecodedGroups(decoded.value(), overrides, mode);
}

Result<ArchiveImportStats, ArchiveFormatError> SectionArchiveService::importGroupsArchiveFile(
    const QString& packagePath, const std::optional<ArchiveImportConflictOverrides>& overrides,
    ArchiveDuplicateMode mode) {
    auto opened = ArchivePackageCodec::openFile(packagePath);
    if (opened.isFailure()) return Failure(opened.error());
    ArchiveDecodedPackage files{opened.value().manifest, {}};
    // Only the groups section is read from the file; other members stay unread. Without that
    // section the package goes on with no files, and decodePackagedGroups decides what that means.
    if (opened.value().members.contains(kGroupsSectionPath)) {
        auto section = opened.value().members.read(kGroupsSectionPath);
        if (section.isFailure()) return Failure(ArchiveFormatError{toText(section.error())});
        files.files.emplace_back(kGroupsSectionPath, std::move(section.value()));
    }
    return importDecodedGroups(files, overrides, mode);
}

Result<ArchiveImportStats, ArchiveFormatError> SectionArchiveService::importDecodedGroups(
    const ArchiveDecodedPackage& files, const std::optional<ArchiveImportConflictOverrides>& overrides,
    ArchiveDuplicateMode mode) {
    // Every group is read before the first is written: a damaged section changes nothing.
    auto groups = decodePackagedGroups(files, parts_.clock.now());
    if (groups.isFailure()) return Failure(ArchiveFormatError{QStringLiteral("Invalid groups section: ") + groups.error()});
    const GroupImportOutcome outcome = importGroups(groups.value(), overrides, mode);
    // Runs even when some groups failed, because others may have been written. Its result is
    // ignored.
    if (parts_.links) (void)parts_.links->syncGroups();
    ArchiveImportStats stats;
    // These counts are set even at 0, unlike in the forms import, which leaves out group counts of
    // 0.
    stats.imported[ArchivePackageKind::groups] = outcome.created;
    stats.skipped[ArchivePackageKind::groups] = outcome.skipped;
    stats.replaced[ArchivePackageKind::groups] = outcome.replaced;
    stats.errors = outcome.errors;
    return Success(std::move(stats));
}

GroupImportOutcome SectionArchiveService::importGroups(const std::vector<Group>& groups,
                                                       const std::optional<ArchiveImportConflictOverrides>& overrides,
                                                       ArchiveDuplicateMode mode, bool preferExistingDependencyGroups) {
    GroupImportOutcome outcome;
    GroupRepository& repository = parts_.groups;
    ReuseIndex index;
    // Settles a packaged group by pointing its id at the local one without writing anything. It
    // counts as skipped, and a warning is added only when the contents differ. The local group is
    // indexed again because one found through a failed create may not be in the index yet.
    const auto reuse = [&](const Group& package, const Group& local) {
        outcome.groupIdMap.insert(package.id, local.id);
        if (groupContentDiffers(package, local))
            outcome.warnings << QStringLiteral("Starter template used the existing group ") + quoted(local.name) +
                                    QStringLiteral(" already on this device.");
        index.add(local);
        ++outcome.skipped;
    };
    // A failed listing is reported but does not stop the import: the index starts empty, and a
    // clash on creation is handled further down.
    if (preferExistingDependencyGroups) {
        const auto live = repository.getAllIncludingArchived();
        if (live.isSuccess())
            for (const Group& group : live.value()) index.add(group);
        else
            outcome.errors << QStringLiteral(
                "Failed to inspect existing groups before importing starter template dependencies.");
    }
    // The first name of the form "Name", "Name (2)", "Name (3)"... that no live group has.
    const auto freeName = [&repository](const QString& name) {
        // Read afresh at each call, so names given to copies earlier in the same import count as
        // taken. If the listing fails the set is empty and the name is returned unchanged.
        QSet<QString> taken;
        if (const auto live = repository.getAllIncludingArchived(); live.isSuccess())
            for (const Group& group : live.value()) taken.insert(normalizedGroupName(group.name));
        if (!taken.contains(normalizedGroupName(name))) return name;
        // With "work" and "Work (2)" taken, "Work" fails the test above, number 2 is refused and
        // "Work (3)" is returned. The loop ends because the set of taken names is finite.
        for (int number = 2;; ++number) {
            const QString candidate = name.trimmed() + QStringLiteral(" (%1)").arg(number);
            if (!taken.contains(normalizedGroupName(candidate))) return candidate;
        }
    };

    for (const Group& package : groups) {
        if (preferExistingDependencyGroups) {
            if (const std::optional<Group> local = index.find(package)) {
                reuse(package, *local);
                continue;
            }
        }
        // Deleted groups are looked up too, since their ids are still held in the repository.
        const auto existing = repository.getByIdIncludingDeleted(package.id);
        if (existing.isFailure() && existing.error() != RepositoryError::notFound) {
            outcome.errors << QStringLiteral("Failed to inspect existing group ") + quoted(package.name) + '.';
            continue;
        }
        Group incoming = package;
        bool copy = false;
        if (existing.isSuccess()) {
            // Applies whether the local group is live or deleted; the forms import differs here,
            // as its skip mode brings a deleted form back.
            if ((overrides && overrides->keepLocalGroupIds.contains(package.id)) || mode == ArchiveDuplicateMode::skip) {
                ++outcome.skipped;
                continue;
            }
            if (mode == ArchiveDuplicateMode::replace) {
                const bool live = !existing.value().deletedAt.has_value();
                // A group present only as deleted is created again under its own id, while a live
                // one is updated. Neither needs a map entry, because the id stays the same.
                const auto written = live ? repository.update(package) : repository.create(package);
                if (written.isFailure())
                    outcome.errors << QStringLiteral("Failed to replace group ") + quoted(package.name) + '.';
                else
                    ++outcome.replaced;
                continue;
            }
            const Timestamp now = parts_.clock.now().toUtc();
            incoming.id = parts_.ids.next();
            // The items get new ids as well, so the copy does not share item ids with the group it
            // was made beside.
            for (GroupItem& item : incoming.items) item.id = parts_.ids.next();
            incoming.createdAt = now;
            incoming.updatedAt = now;
            incoming.deletedAt.reset();
            incoming.name = freeName(package.name);
            copy = true;
        }
        const auto created = repository.create(incoming);
        if (created.isSuccess()) {
            ++outcome.created;
            // Only a copy has a new id to record. For other created groups the forms import falls
            // back to the package id, which is the right one.
            if (copy) outcome.groupIdMap.insert(package.id, incoming.id);
            // Lets a later packaged group with the same name reuse this one: if "Work" has just
            // been created, a following "work" under another id is mapped to it.
            if (preferExistingDependencyGroups) index.add(created.value());
            continue;
        }
        // The index can lack a group that the repository refuses to duplicate, for instance after
        // the first listing failed. The list is read again and the first group of the same
        // normalised name is reused; without one, the group ends as an error.
        if (preferExistingDependencyGroups && created.error() == RepositoryError::alreadyExists) {
            const auto live = repository.getAllIncludingArchived();
            // Points into the list held by live, so it may be used only while live is in scope.
            const Group* sameName = nullptr;
            if (live.isSuccess())
                for (const Group& group : live.value())
                    if (normalizedGroupName(group.name) == normalizedGroupName(package.name)) {
                        sameName = &group;
                        break;
                    }
            if (sameName) {
                reuse(package, *sameName);
                continue;
            }
        }
        outcome.errors << QStringLiteral("Failed to import group ") + quoted(package.name) + '.';
    }
    return outcome;
}

}  // namespace sk
