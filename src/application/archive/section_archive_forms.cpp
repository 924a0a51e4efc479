// The forms packages of SectionArchiveService: building one, and reading its templates back.
#include "application/archive/archive_group_json.h"
#include "application/archive/forms_archive_writer.h"
#include "application/archive/section_archive_service.h"

#include "application/archive/archive_package_reading.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "data/repositories/group_repository.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

// Packs chosen form templates into a forms package and turns such a package back into templates.
// Building first widens the choice to the templates that the chosen ones depend on, then produces
// section files, entity counts and a manifest that have to agree with each other. The template
// serializer is handed the entry list and the warning list, so both must be complete before the
// package is encoded. Decoding runs the other way: unpack, check the package kind, then read the
// forms in checking mode.
const QString kFormsSectionPath = QStringLiteral("sections/forms.json");
const QString kFormsPackageGroupsPath = QStringLiteral("sections/groups.json");
const QString kFormsUnavailable = QStringLiteral("Forms packages are not available here.");

Json idList(const QList<FormTemplate>& templates) {
    Json ids = Json::array();
    for (const FormTemplate& formTemplate : templates) ids.push_back(toJson(formTemplate.id));
    return ids;
}

}  // namespace

Result<ArchiveExportResult, ExportError> SectionArchiveService::buildFormsArchive(const QList<FormTemplate>& templates,
                                                                                  bool includeDependencyGroups) const {
    if (templates.isEmpty())
        return Failure(ExportError::fileCreation(QStringLiteral("No form templates were selected for export.")));
    // These parts are optional pointers and are dereferenced further down without another test, so
    // this check has to stay ahead of them.
    if (!parts_.formTemplates || !parts_.formNoteAssets || !parts_.customHeaderAssets)
        return Failure(ExportError::fileCreation(kFormsUnavailable));
    const ClassSelectorRecordsCompilerService compiler;
    auto closure = resolveFormsArchiveExportClosure(templates, *parts_.formTemplates, compiler);
    if (closure.isFailure()) return Failure(closure.error());
    // Everything below works from this widened list, so groups that only a dependency refers to
    // are collected too. One chosen form that brings in one dependency gives a "forms" count of 2,
    // while the summary lists one root id and one dependency id.
    const QList<FormTemplate> carried = closure.value().allTemplates();
    const QStringList groupIds = collectReferencedGroupIds(carried);

    Json groups = Json::array();
    if (includeDependencyGroups) {
        // A single group that cannot be loaded ends the whole export; no package is built with
        // some of its groups left out.
        for (const QString& id : groupIds) {
            const auto group = parts_.groups.getById(id);
            if (group.isSuccess()) {
                groups.push_back(serializeArchiveGroup(group.value()));
                continue;
            }
            if (group.error() == RepositoryError::notFound)
                return Failure(ExportError::fileCreation(QStringLiteral("Selected forms reference missing group ") +
                                                         quotedText(id) + QLatin1Char('.')));
            return Failure(ExportError::fileCreation(QStringLiteral("Failed to load referenced group ") + quotedText(id) +
                                                     QStringLiteral(" for export.")));
        }
    }

    ArchivePackageEntries entries;
    QStringList warnings;
    const FormsArchiveImageStores stores{*parts_.formNoteAssets, *parts_.customHeaderAssets};
    Json section = Json::array();
    for (const FormTemplate& formTemplate : carried)
        section.push_back(serializeFormsArchiveTemplate(formTemplate, stores, entries, warnings));
    entries.emplace_back(kFormsSectionPath, encodeJsonBytes(section));
    // False when the caller did not ask for groups and also when the forms refer to none. The
    // section file, the count and the manifest entry all hang on this one flag, so the package
    // never announces a groups section it does not hold.
    const bool carriesGroups = !groups.empty();
    if (carriesGroups) entries.emplace_back(kFormsPackageGroupsPath, encodeJsonBytes(groups));

    ArchiveEntityCounts counts{{QStringLiteral("forms"), static_cast<std::int64_t>(carried.size())}};
    Json sections{{"forms", kFormsSectionPath.toStdString()}};
    if (carriesGroups) {
        counts.emplace_back(QStringLiteral("groups"), static_cast<std::int64_t>(groups.size()));
        sections["groups"] = kFormsPackageGroupsPath.toStdString();
    }
    Json sources = Json::array();
    for (const RecordsCompilerSourceDependency& source : closure.value().recordsCompilerSources)
        sources.push_back(source.toManifestJson());
    Json summary = Json::object();
    summary["rootFormIds"] = idList(closure.value().rootTemplates);
    summary["dependencyFormIds"] = idList(closure.value().dependencyTemplates);
    summary["recordsCompilerSourceTemplates"] = std::move(sources);
    // Filled even when includeDependencyGroups is false, so the manifest still names the groups
    // the forms rely on.
    summary["groupIds"] = textListToJson(groupIds);
    const Json manifest = buildManifest(counts, ArchivePackageKind::forms, sections, Json{{"dependencySummary", summary}});

    auto bytes = ArchivePackageCodec::encode(entries, manifest);
    if (bytes.isFailure()) return Failure(ExportError::fileCreation(bytes.error().message));
    // The counts and warnings are moved out here; buildManifest has already used the counts, and
    // neither may be read afterwards.
    return Success(ArchiveExportResult{ArchivePackageKind::forms, std::move(bytes.value()),
                                       buildDefaultFilename(ArchivePackageKind::forms), std::move(counts),
                                       std::move(warnings)});
}

Result<QList<FormTemplate>, QString> SectionArchiveService::readFormsSection(const ArchiveDecodedPackage& files,
                                                                             FormsArchiveImageMode mode,
                                                                             QStringList& warnings) const {
    // Only the two picture stores are needed for reading, so this works without a template store.
    if (!parts_.formNoteAssets || !parts_.customHeaderAssets) return Failure(kFormsUnavailable);
    return readPackagedForms(
        FormsArchiveReadContext{files, mode, *parts_.formNoteAssets, *parts_.customHeaderAssets, parts_.clock, warnings});
}

Result<QList<FormTemplate>, ArchiveFormatError> SectionArchiveService::decodeFormsArchiveBytes(const QByteArray& bytes) const {
    auto decoded = ArchivePackageCodec::decode(bytes);
    if (decoded.isFailure()) return Failure(decoded.error());
    // A manifest without the key gives a null value, which the string test below refuses before
    // get() could throw on it.
    const Json& kind = decoded.value().manifest.contains("packageKind") ? decoded.value().manifest["packageKind"] : Json();
    if (!kind.is_string() || kind.get<std::string>() != "forms")
        return Failure(ArchiveFormatError{QStringLiteral("Archive is not a forms package.")});
    // The reader needs somewhere to put its warnings, but this result has no room for them; only a
    // failure reaches the caller.
    QStringList dropped;
    auto templates = readFormsSection(decoded.value(), FormsArchiveImageMode::checking, dropped);
    if (templates.isFailure()) return Failure(ArchiveFormatError{templates.error()});
    return Success(std::move(templates.value()));
}

}  // namespace sk
