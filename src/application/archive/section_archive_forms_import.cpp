// Bringing the forms of a forms package into the template store: SectionArchiveService::importFormsArchive.
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_group_json.h"
#include "application/archive/archive_import_turns.h"
#include "application/archive/archive_package_reading.h"
#include "application/archive/forms_archive_dependency_summary.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "application/images/background_work.h"
#include "application/links/connection_link_service.h"
#include "application/templates/template_asset_cleanup.h"
#include "core/ids/uuid_source.h"
#include "core/time/clock.h"
#include "data/repositories/form_template_repository.h"
#include "data/repositories/group_repository.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/form_field_sanitizer.h"
#include "domain/schema/group_snapshot_options.h"

namespace sk {
namespace {

// Brings the forms of a package into the template store, together with the groups they depend on.
// Pictures are checked in a background worker, the forms are read, groups are imported, and forms
// are written one by one only once no referenced group or compiler source is found missing. Three
// things link the stages: the map from package group ids to local ones, the plan of new form ids,
// and the list of local sources that grows as forms are stored. The public entry takes a turn
// first, and the bundled import goes through that entry as well.
const QString kFormsImportUnavailable = QStringLiteral("Forms packages are not available here.");

// What one import counts and says, and its statistics with the group import's counts (each only
// when above 0) before its own (always present).
struct FormsImportTally {
    std::int64_t created = 0;
    std::int64_t skipped = 0;
    std::int64_t replaced = 0;

    // Static because the refusals before the form loop have no form counts to give; they report
    // the groups alone.
    static ArchiveImportStats withGroups(const GroupImportOutcome& groups) {
        ArchiveImportStats stats;
        if (groups.created > 0) stats.imported[ArchivePackageKind::groups] = groups.created;
        if (groups.skipped > 0) stats.skipped[ArchivePackageKind::groups] = groups.skipped;
        if (groups.replaced > 0) stats.replaced[ArchivePackageKind::groups] = groups.replaced;
        return stats;
    }
    // With two groups created and no form created, imported holds 2 for groups and 0 for forms,
    // while skipped has no entry for groups at all.
    ArchiveImportStats stats(const GroupImportOutcome& groups) const {
        ArchiveImportStats all = withGroups(groups);
        all.imported[ArchivePackageKind::forms] = created;
        all.skipped[ArchivePackageKind::forms] = skipped;
        all.replaced[ArchivePackageKind::forms] = replaced;
        return all;
    }
};

// A current-layout class selector whose Records Compiler names a planned source now names its new
// id; the source title stays.
FormField withPlannedSource(const FormField& field, const QHash<QString, QString>& plan) {
    if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) return field;
    ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    // An absent id and a blank one both end up empty here and leave the field alone. The plan
    // holds only forms that get a new id, so a source coming in under its own id is not rewritten.
    const QString sourceId = config.recordsCompiler.sourceTemplateId.value_or(QString()).trimmed();
    if (sourceId.isEmpty() || !plan.contains(sourceId)) return field;
    config.recordsCompiler.sourceTemplateId = plan.value(sourceId);
    FormField rewritten = field;
    // Only the options are replaced; the rest of the field is carried over from the copy.
    rewritten.options = config.toMap();
    return rewritten;
}

// A group-linked field whose group came in under another id now names that id.
FormField withLocalGroup(const FormField& field, const QHash<QString, QString>& groupIdMap) {
    // Stays null for a field that is neither kind, which the test below uses to return it
    // unchanged. A group stored under its own package id may have no map entry, and then the field
    // already names the right group.
    const char* key = nullptr;
    std::optional<QString> sourceId;
    if (isGroupBackedDropdown(field)) {
        key = "optionSourceId";
        sourceId = groupSourceIdForField(field);
    } else if (isGroupBackedTextInput(field)) {
        key = "textSuggestionSourceId";
        sourceId = textInputSuggestionSourceIdForField(field);
    }
    if (!key || !sourceId || !groupIdMap.contains(*sourceId)) return field;
    FormField rewritten = field;
    // Changes the id only. The choices are refreshed by withGroupSnapshot, which looks groups up
    // by local id and therefore has to run after this.
    rewritten.options[key] = groupIdMap.value(*sourceId).toStdString();
    return rewritten;
}

// A group-linked field whose group is here takes that group's choices as they are on this device.
Result<FormField, QString> withGroupSnapshot(const FormField& field, const QHash<QString, Group>& groupsByLocalId) {
    const std::optional<QString> sourceId = isGroupLinkedField(field) ? linkedGroupSourceIdForField(field) : std::nullopt;
    // A group that could not be loaded is absent from the map, and its field keeps the choices it
    // had in the package.
    if (!sourceId || !groupsByLocalId.contains(*sourceId)) return Success(field);
    const Group& group = groupsByLocalId[*sourceId];
    FormField refreshed = field;
    // Stays null for a text input; only a dropdown hands the sanitizer a list of values. A group
    // without items gives an empty array, which is not the same as null.
    Json choices;
    if (isGroupBackedDropdown(field)) {
        refreshed.options = buildGroupSnapshotOptions(field, group);
        choices = Json::array();
        for (const QString& value : group.itemValues()) choices.push_back(value.toStdString());
    } else {
        refreshed.options = buildTextInputGroupSourceSnapshotOptions(field, group);
    }
    auto sanitized = sanitizeFormField(refreshed, choices);
    if (sanitized.isFailure()) return Failure(toText(sanitized.error()));
    return Success(std::move(sanitized.value()));
}

// The sources the template's Records Compilers name that the local sources lack, in field order.
Result<std::vector<RecordsCompilerSourceDependency>, QString> missingCompilerSources(
    const FormTemplate& formTemplate, const QList<FormTemplate>& localSources,
    const ClassSelectorRecordsCompilerService& compiler) {
    const auto dependencies = extractRecordsCompilerSourceDependencies(formTemplate);
    if (dependencies.isFailure()) return Failure(dependencies.error().message());
    std::vector<RecordsCompilerSourceDependency> missing;
    // Presence is decided by the compiler's own way of resolving a configured source, not by
    // comparing ids here, so this check and the compiler cannot disagree.
    for (const RecordsCompilerSourceDependency& source : dependencies.value())
        if (!compiler.resolveConfiguredSourceTemplate(localSources, source.compilerConfig())) missing.push_back(source);
    return Success(std::move(missing));
}

// Sources first (the forms others depend on, in package order), then the rest in package order.
QList<FormTemplate> orderFormsForImport(const QList<FormTemplate>& templates, const QStringList& dependencyIds) {
    if (dependencyIds.isEmpty()) return templates;
    // Two passes keep the package order inside each part: forms A, B, C with C as the only
    // dependency come out as C, A, B. An id in the list that matches no packaged form has no
    // effect.
    const QSet<QString> sources(dependencyIds.begin(), dependencyIds.end());
    QList<FormTemplate> ordered;
    for (const FormTemplate& formTemplate : templates)
        if (sources.contains(formTemplate.id)) ordered << formTemplate;
    for (const FormTemplate& formTemplate : templates)
        if (!sources.contains(formTemplate.id)) ordered << formTemplate;
    return ordered;
}

// The stored template stands among the local sources from now on, under its id.
void keepAsLocalSource(QList<FormTemplate>& localSources, const FormTemplate& stored,
                       const ClassSelectorRecordsCompilerService& compiler) {
    if (!compiler.isAvailableSourceTemplate(stored)) return;
    // Drops the earlier version first, so a replaced form is not listed twice and later forms
    // resolve against what is now stored.
    localSources.removeIf([&stored](const FormTemplate& source) { return source.id == stored.id; });
    localSources << stored;
}

}  // namespace

QHash<QString, QString> SectionArchiveService::planDuplicatedFormIds(const QList<FormTemplate>& templates,
                                                                     ArchiveDuplicateMode mode) const {
    // New ids are fixed before any form is written, so a form can be pointed at its source's new
    // id whatever the order. If A and B are already here and C is not, the plan maps A and B to
    // fresh ids, and C has no entry and keeps its own.
    QHash<QString, QString> plan;
    if (mode != ArchiveDuplicateMode::duplicate) return plan;
    // A template here only as deleted is copied too (step 15.6 of the loop finds it), so its
    // dependants must follow its new id as well.
    for (const FormTemplate& formTemplate : templates)
        if (parts_.formTemplates->getByIdIncludingDeleted(formTemplate.id).isSuccess())
            plan.insert(formTemplate.id, parts_.ids.next());
    return plan;
}

// Has to run after the forms are written: pictures stored while the package was being read are
// named by no template until then, and an earlier sweep could take them for orphans.
void SectionArchiveService::cleanupOrphanedTemplateImages() const {
    // Without the saved records the images they show cannot be told apart: nothing is removed.
    if (!parts_.savedRecords) return;
    // The stores are dereferenced without a test because importFormsPackage has checked them
    // before calling. What the two sweeps return is ignored, so it does not alter the outcome of
    // the import.
    const TemplateImageOwners owners{*parts_.formTemplates, parts_.savedRecords};
    (void)cleanupOrphanedFormNoteImages(owners, *parts_.formNoteAssets);
    (void)cleanupOrphanedCustomHeaderImages(owners, *parts_.customHeaderAssets);
}

QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> SectionArchiveService::importFormsArchive(
    QByteArray package, ArchiveDuplicateMode mode, FormsArchiveImportOptions options) {
    auto taking = importTurns_->take();
    co_await taking;
    // Lives until this coroutine ends, so it covers the whole awaited import, including the time
    // spent waiting for the picture worker. importFormsPackage takes no turn itself and should be
    // reached through this method.
    const ArchiveImportTurn turn(*importTurns_);
    auto importing = importFormsPackage(std::move(package), mode, std::move(options));
    co_return co_await importing;
}

QCoro::Task<ArchiveImportStats> SectionArchiveService::importBundledFormsArchive(ArchiveImportPreview preview) {
    ArchiveImportStats stats;
    // The return type has no failure side, so each refusal here, and a failed import further down,
    // travels in stats.errors.
    if (!preview.isValid()) {
        stats.errors = preview.errors;
        co_return stats;
    }
    if (preview.expectedKind != ArchivePackageKind::forms) {
        stats.errors << QStringLiteral("Starter template assets must use the .kfrm archive format.");
        co_return stats;
    }
    FormsArchiveImportOptions options;
    // Groups already on this device are reused by id or name instead of being copied. The
    // duplicate mode below still applies to the forms: one whose id is already here comes in as a
    // copy and leaves the existing form untouched.
    options.preferExistingDependencyGroups = true;
    auto importing = importFormsArchive(preview.bytes, ArchiveDuplicateMode::duplicate, std::move(options));
    auto imported = co_await importing;
    if (imported.isFailure()) {
        stats.errors << imported.error().message;
        co_return stats;
    }
    co_return std::move(imported.value());
}

QCoro::Task<Result<ArchiveImportStats, ArchiveFormatError>> SectionArchiveService::importFormsPackage(
    QByteArray package, ArchiveDuplicateMode mode, FormsArchiveImportOptions options) {
    if (!parts_.formTemplates || !parts_.formNoteAssets || !parts_.customHeaderAssets)
        co_return Failure(ArchiveFormatError{kFormsImportUnavailable});
    FormTemplateRepository& store = *parts_.formTemplates;

    // 1. The templates, their pictures stored (looked at in a worker first: most of the work).
    auto decoded = ArchivePackageCodec::decode(package);
    if (decoded.isFailure()) co_return Failure(decoded.error());
    const ArchiveDecodedPackage files = std::move(decoded.value());
    // The lambda captures the package by value, so the worker reads its own copy and does not
    // depend on this coroutine's variables.
    auto reading = runInBackground<PackagedPictureChecks>("Reading the package's pictures",
                                                         [files] { return readPackagedPictureChecks(files); });
    // Empty when the worker delivered no result; the reader is then given a null pointer in place
    // of the checks.
    const std::optional<PackagedPictureChecks> pictures = co_await reading;
    QStringList readingWarnings;
    auto read = readPackagedForms(FormsArchiveReadContext{files, FormsArchiveImageMode::storing, *parts_.formNoteAssets,
                                                          *parts_.customHeaderAssets, parts_.clock, readingWarnings,
                                                          pictures ? &*pictures : nullptr});
    if (read.isFailure()) co_return Failure(ArchiveFormatError{read.error()});
    const QList<FormTemplate> templates = std::move(read.value());

    // 2. Two forms or more need a free Link ID.
    if (templates.size() >= 2 && parts_.links) {
        // Asked before this import writes any group or form, so a refusal at this point leaves
        // nothing half imported in either repository.
        const auto capacity = parts_.links->ensureCapacity();
        if (capacity.isFailure()) co_return Failure(ArchiveFormatError{capacity.error().message()});
    }

    // 3 to 6. The groups first: the package's, or those of the options its forms reference.
    const QStringList referenced = collectReferencedGroupIds(templates);
    auto packagedGroups = decodePackagedGroups(files, parts_.clock.now());
    if (packagedGroups.isFailure())
        co_return Failure(ArchiveFormatError{QStringLiteral("Invalid groups section: ") + packagedGroups.error()});
    const FormsArchiveDependencySummary summary = FormsArchiveDependencySummary::fromManifest(files.manifest);
    // The caller's groups are used only when the package has none at all. A package that carries
    // one of two needed groups is not topped up from the options; the second must already be here
    // or step 7 refuses the forms.
    std::vector<Group> groupsToImport = packagedGroups.value();
    if (groupsToImport.empty())
        for (const Group& group : options.availableDependencyGroups)
            if (referenced.contains(group.id)) groupsToImport.push_back(group);
    // Errors from single groups do not stop the import here. What counts is whether each
    // referenced group can be found afterwards, which step 7 looks up.
    const GroupImportOutcome groups =
        importGroups(groupsToImport, options.conflictOverrides, mode, options.preferExistingDependencyGroups);
    QStringList errors = groups.errors;
    // Ids without a map entry stand for themselves, as when a packaged group was created under its
    // own id.
    const auto localGroupId = [&groups](const QString& id) { return groups.groupIdMap.value(id, id); };

    // 7. A referenced group still missing refuses every form.
    QStringList missingGroups;
    for (const QString& id : referenced) {
        // Only a definite notFound counts as missing. Another lookup error lets the forms through,
        // and step 12 asks for the group again.
        const auto found = parts_.groups.getById(localGroupId(id));
        if (found.isFailure() && found.error() == RepositoryError::notFound) missingGroups << id;
    }
    if (!missingGroups.isEmpty()) {
        ArchiveImportStats stats = FormsImportTally::withGroups(groups);
        stats.errors = errors;
        for (const QString& id : missingGroups)
            stats.errors << QStringLiteral("Form archive references missing group ") + quotedText(id) +
                                QStringLiteral(". Restore the Groups section or import the required groups first.");
        // A refusal is returned as a success that carries errors, because groups may already have
        // been written and the caller still needs their counts.
        co_return Success(std::move(stats));
    }

    // 8 to 11. So does a Records Compiler source neither packaged nor here.
    const ClassSelectorRecordsCompilerService compiler;
    const QList<FormTemplate> packagedSources = compiler.availableSourceTemplates(templates);
    const auto loaded = store.getAllIncludingArchived();
    const auto refusedWith = [&](const QStringList& sentences) {
        ArchiveImportStats stats = FormsImportTally::withGroups(groups);
        stats.errors = errors + sentences;
        stats.warnings = readingWarnings + groups.warnings;
        return stats;
    };
    // An unreadable store matters at this point only if the manifest names compiler sources.
    // Otherwise the import goes on with an empty source list, and each form's own check in the
    // loop decides.
    if (!summary.recordsCompilerSourceTemplates.empty() && loaded.isFailure())
        co_return Success(refusedWith({QStringLiteral("Failed to inspect Records Compiler source forms on this device.")}));
    QList<FormTemplate> localSources;
    if (loaded.isSuccess())
        localSources = compiler.availableSourceTemplates(QList<FormTemplate>(loaded.value().begin(), loaded.value().end()));
    // Packaged sources are passed along with the local ones because they are due to be stored in
    // the same import, ahead of the forms that need them.
    const QStringList missingSources = summary.missingSourceSentences(packagedSources, localSources, compiler);
    if (!missingSources.isEmpty()) co_return Success(refusedWith(missingSources));

    // 12 to 14. The groups as they are here, the ids of copies, the order.
    QHash<QString, Group> groupsByLocalId;
    for (const QString& id : referenced) {
        const QString local = localGroupId(id);
        if (const auto found = parts_.groups.getById(local); found.isSuccess()) groupsByLocalId.insert(local, found.value());
    }
    const QHash<QString, QString> plan = planDuplicatedFormIds(templates, mode);
    const QList<FormTemplate> ordered = orderFormsForImport(templates, summary.dependencyFormIds);

    // 15 and 16. Each template on its own; one that fails adds one sentence.
    FormsImportTally tally;
    // Read once, so every copy made by this import has the same creation and update time.
    const Timestamp now = parts_.clock.now().toUtc();
    // Takes its own copy of the template, so the ordered list stays as read. An empty result means
    // the form is dealt with, which includes cases where it was skipped or has already added its
    // own error. A returned text is a failure not yet reported, and the loop below turns it into a
    // sentence; adding to errors and returning a text would report the form twice.
    const auto importOne = [&](FormTemplate incoming) -> std::optional<QString> {
        const QString quotedTitle = quotedText(incoming.title);
        for (FormField& field : incoming.fields) {
            if (!plan.isEmpty()) field = withPlannedSource(field, plan);
            if (!groups.groupIdMap.isEmpty()) field = withLocalGroup(field, groups.groupIdMap);
            if (!groupsByLocalId.isEmpty()) {
                auto refreshed = withGroupSnapshot(field, groupsByLocalId);
                if (refreshed.isFailure()) return refreshed.error();
                field = std::move(refreshed.value());
            }
        }
        // Checked against the list as it stands now, not as it was before the loop. A packaged
        // source that failed to be stored a moment ago is not in it, so the forms depending on it
        // can still be refused here although the manifest check passed. Only the first missing
        // source is named.
        const auto missing = missingCompilerSources(incoming, localSources, compiler);
        if (missing.isFailure()) return missing.error();
        if (!missing.value().empty()) {
            errors << QStringLiteral("Failed to import form ") + quotedTitle +
                          QStringLiteral(" because Records Compiler source form ") +
                          quotedText(missing.value().front().displayName()) + QStringLiteral(" is not available.");
            return std::nullopt;
        }
        const auto existing = store.getByIdIncludingDeleted(incoming.id);
        if (existing.isFailure() && existing.error() != RepositoryError::notFound) {
            errors << QStringLiteral("Failed to inspect existing form ") + quotedTitle + QLatin1Char('.');
            return std::nullopt;
        }
        if (existing.isSuccess()) {
            const bool live = !existing.value().deletedAt.has_value();
            // The user's choice to keep the local form comes before the mode, so it holds in
            // replace and duplicate mode too, and also when the local form is deleted.
            if (options.conflictOverrides && options.conflictOverrides->keepLocalFormIds.contains(incoming.id)) {
                ++tally.skipped;
                return std::nullopt;
            }
            // A template here only as deleted comes back in skip mode too, as in replace mode.
            if ((mode == ArchiveDuplicateMode::skip && !live) || mode == ArchiveDuplicateMode::replace) {
                // A live form is updated, and one present only as deleted is created again under
                // its old id. Both count as replaced, so skip mode can report a replaced form.
                const auto written = live ? store.update(incoming) : store.create(incoming);
                if (written.isFailure()) {
                    errors << QStringLiteral("Failed to replace form ") + quotedTitle + QLatin1Char('.');
                    return std::nullopt;
                }
                keepAsLocalSource(localSources, written.value(), compiler);
                ++tally.replaced;
                return std::nullopt;
            }
            // Only a live form gets this far in skip mode, as the branch above has dealt with
            // deleted ones.
            if (mode == ArchiveDuplicateMode::skip) {
                ++tally.skipped;
                return std::nullopt;
            }
            // Reached in duplicate mode only. The fallback covers a form the plan did not find: if
            // two packaged forms share an id that was not here before, the first is created under
            // it and the second meets it here with no planned id.
            incoming.id = plan.contains(incoming.id) ? plan.value(incoming.id) : parts_.ids.next();
            incoming.createdAt = now;
            incoming.updatedAt = now;
            // A copy must come in live even if the packaged form carried a deletion time.
            incoming.deletedAt.reset();
        }
        // Serves both copies and forms whose id was unknown here; the latter keep their own id and
        // times.
        const auto created = store.create(incoming);
        if (created.isFailure()) {
            errors << QStringLiteral("Failed to import form ") + quotedTitle + QLatin1Char('.');
            return std::nullopt;
        }
        // Makes the stored form available as a source at once, which is why the dependencies are
        // put first in the order.
        keepAsLocalSource(localSources, created.value(), compiler);
        ++tally.created;
        return std::nullopt;
    };
    for (const FormTemplate& formTemplate : ordered) {
        std::optional<QString> failure;
        // An exception costs only the form that threw it; the remaining forms are still tried and
        // the closing steps still run.
        try {
            failure = importOne(formTemplate);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (failure) errors << QStringLiteral("Failed to import a form template: ") + *failure;
    }

    // 17. The pictures nothing names any more, then the Link IDs.
    cleanupOrphanedTemplateImages();
    // Done once after the loop, even when some forms failed, since others may have been stored.
    // Its result is ignored.
    if (parts_.links) (void)parts_.links->syncGroups();

    // 18.
    ArchiveImportStats stats = tally.stats(groups);
    stats.errors = errors;
    stats.warnings = readingWarnings + groups.warnings;
    co_return Success(std::move(stats));
}

}  // namespace sk
