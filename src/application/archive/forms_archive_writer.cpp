/*
 * Turns form templates into the JSON objects and packed files of a forms package, and works out
 * which further forms must travel with the selected ones. The closure step runs over the selection
 * first: it follows the class selector fields that name a source form, form by form, and stops
 * with an error if one cannot be found. Serialising then takes one template at a time and appends
 * picture bytes to a shared entry list, writing into the JSON the path under which each entry was
 * added. A picture that cannot be read does not stop this step, while a broken source dependency
 * stops the closure.
 */
#include "application/archive/forms_archive_writer.h"

#include "application/archive/archive_package_reading.h"
#include "application/assets/image_asset_store.h"
#include "application/compiler/class_selector_records_compiler_service.h"
#include "data/repositories/form_template_repository.h"
#include "domain/common/json_error.h"
#include "domain/common/json_fields.h"
#include "domain/entities/custom_footer_settings_json.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/form_field_json.h"
#include "domain/entities/form_note_json.h"
#include "domain/entities/form_template_revision_json.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QHash>
#include <QSet>

#include <deque>

namespace sk {
namespace {

// Blank text counts as absent, so "  " gives nothing and " a " gives "a". The dependency code
// relies on this to treat an unfilled id or title as no reference at all.
std::optional<QString> trimmedOrAbsent(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// The id goes into the path exactly as written. The folder has no trailing slash, so callers begin
// their part with one: form "f1" and "/header.bin" give "assets/forms/f1/header.bin".
QString assetFolder(const QString& templateId) { return QStringLiteral("assets/forms/") + templateId; }

// An absent value leaves the key out of the object instead of writing null, so a reader sees a
// missing member.
void putText(Json& json, const char* key, const std::optional<QString>& value) {
    if (value) json[key] = toJson(*value);
}

// The same rule as putText for values Json takes directly, such as numbers; text needs toJson
// first and so has its own helper.
template <typename T>
void putValue(Json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

// The note object: every block's own JSON, an image block's with the entries its files went to.
Json serializeNote(const FormTemplate& formTemplate, const ImageAssetStore& store, ArchivePackageEntries& entries,
                   QStringList& warnings) {
    Json blocks = Json::array();
    for (const FormNoteBlock& block : formTemplate.formNote.blocks) {
        Json json = formNoteBlockToJson(block);
        const auto* image = std::get_if<FormNoteImageBlock>(&block);
        // An image block that is not ready or has no hash keeps its plain JSON and adds neither
        // entry nor warning. The hash test also guards the dereference below.
        if (image && image->isReady() && image->sha256) {
            const QString folder = assetFolder(formTemplate.id) + QStringLiteral("/note/") + image->id;
            const auto display = store.readDisplayBytes(*image->sha256);
            // The entry and its path are written together, so "assetPath" is set here only when
            // the bytes are in the package. For form "f1" and block "b2" both use
            // "assets/forms/f1/note/b2/display.jpg". If the read fails, the block still goes into
            // the note.
            if (display.isSuccess()) {
                const QString path = folder + QStringLiteral("/display.jpg");
                entries.emplace_back(path, display.value());
                json["assetPath"] = toJson(path);
            } else {
                warnings << QStringLiteral("Form ") + quotedText(formTemplate.title) +
                                QStringLiteral(" was exported without one Form Note image because the local asset is missing.");
            }
            // The thumbnail is tried even when the display picture failed, since the two are read
            // by separate hashes. Its own failure adds no warning; the block just goes without
            // "thumbnailAssetPath".
            if (image->thumbnailSha256 && !image->thumbnailSha256->isEmpty()) {
                const auto thumbnail = store.readThumbnailBytes(*image->thumbnailSha256);
                if (thumbnail.isSuccess()) {
                    const QString path = folder + QStringLiteral("/thumb.jpg");
                    entries.emplace_back(path, thumbnail.value());
                    json["thumbnailAssetPath"] = toJson(path);
                }
            }
        }
        // Blocks are appended in note order whatever became of their pictures, so a failed read
        // never drops or moves one.
        blocks.push_back(std::move(json));
    }
    return Json{{"schemaVersion", formTemplate.formNote.schemaVersion}, {"blocks", std::move(blocks)}};
}

// Reads the asset back from the serialised options. Options that are no object, a missing "asset"
// and one that headerImageAssetFromJson rejects with a JsonError all give nothing, which makes the
// caller pass over the block.
std::optional<HeaderImageAsset> writtenAsset(const Json& options) {
    if (!options.is_object() || !options.contains("asset")) return std::nullopt;
    try {
        return headerImageAssetFromJson(options["asset"]);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

// The block id a header block's files are kept under: its own id unless blank (as written), else
// "header-<position>-block", where anything but "left" or "right" counts as the centre.
QString headerBlockFolderId(const Json& block) {
    const std::optional<QString> id = block.contains("id") ? jsonString(block["id"]) : std::nullopt;
    if (id && !id->trimmed().isEmpty()) return *id;
    const std::optional<QString> position = block.contains("position") ? jsonString(block["position"]) : std::nullopt;
    // An absent position compares unequal to both words, so it is dereferenced only when it holds
    // one of them. A blank id with position "right" gives "header-right-block"; with no position
    // it gives "header-center-block".
    const QString name = position == QStringLiteral("left") || position == QStringLiteral("right") ? *position
                                                                                                  : QStringLiteral("center");
    return QStringLiteral("header-") + name + QStringLiteral("-block");
}

// The sanitised custom header object, each image block's options with the entries its files went to.
Json serializeCustomHeader(const FormTemplate& formTemplate, const ImageAssetStore& store,
                           ArchivePackageEntries& entries, QStringList& warnings) {
    // Sanitising comes before the pictures are looked at, so hashes and block ids are taken from
    // the settings that are really written, not from the template's raw ones.
    Json settings = customHeaderSettingsToJson(sanitizeCustomHeaderSettings(formTemplate.customHeaderSettings));
    if (!settings.contains("blocks") || !settings["blocks"].is_array()) return settings;
    // The blocks are taken by reference because the paths are written straight into the settings
    // returned at the end. A block that fails one of the shape checks is passed over and stays as
    // sanitising left it.
    for (Json& block : settings["blocks"]) {
        if (!block.is_object() || !block.contains("field") || !block["field"].is_object()) continue;
        Json& field = block["field"];
        if (!field.contains("type") || jsonString(field["type"]) != QStringLiteral("image")) continue;
        if (!field.contains("options") || !field["options"].is_object()) continue;
        Json& options = field["options"];
        const std::optional<HeaderImageAsset> asset = writtenAsset(options);
        if (!asset) continue;
        const QString folder = assetFolder(formTemplate.id) + QStringLiteral("/header/") + headerBlockFolderId(block);
        const auto display = store.readDisplayBytes(asset->sha256);
        if (display.isSuccess()) {
            const QString path = folder + QStringLiteral("/display.jpg");
            entries.emplace_back(path, display.value());
            options["displayPath"] = toJson(path);
        } else {
            warnings << QStringLiteral("Form ") + quotedText(formTemplate.title) +
                            QStringLiteral(" was exported without one custom header image because the local asset is missing.");
        }
        // As with the note, a thumbnail is read independently of the display picture, and a failed
        // read only leaves out "thumbnailPath".
        if (asset->thumbnailSha256 && !asset->thumbnailSha256->isEmpty()) {
            const auto thumbnail = store.readThumbnailBytes(*asset->thumbnailSha256);
            if (thumbnail.isSuccess()) {
                const QString path = folder + QStringLiteral("/thumb.jpg");
                entries.emplace_back(path, thumbnail.value());
                options["thumbnailPath"] = toJson(path);
            }
        }
    }
    return settings;
}

}  // namespace

// Joins both halves with "::" and writes an absent half as empty text: id "a" without a title
// gives "a::", title "Diary" without an id gives "::Diary". The closure uses this text to
// recognise repeated dependencies.
QString RecordsCompilerSourceDependency::key() const {
    return id.value_or(QString()) + QStringLiteral("::") + title.value_or(QString());
}

// Undoes key() by splitting at the first "::", so a title may itself contain the separator. Empty
// halves become absent again: "::Diary" gives no id and the title "Diary".
RecordsCompilerSourceDependency RecordsCompilerSourceDependency::fromKey(const QString& key) {
    const qsizetype split = key.indexOf(QStringLiteral("::"));
    // Without a separator the whole text is taken as the id.
    if (split < 0) return {trimmedOrAbsent(key), std::nullopt};
    return {trimmedOrAbsent(key.left(split)), trimmedOrAbsent(key.mid(split + 2))};
}

Json RecordsCompilerSourceDependency::toManifestJson() const {
    Json json = Json::object();
    putText(json, "id", id);
    putText(json, "title", title);
    return json;
}

// Wraps the reference in an enabled configuration, the form in which
// resolveConfiguredSourceTemplate takes it; members not set here keep their defaults.
ClassSelectorRecordsCompilerConfig RecordsCompilerSourceDependency::compilerConfig() const {
    ClassSelectorRecordsCompilerConfig config;
    config.enabled = true;
    config.sourceTemplateId = id;
    config.sourceTemplateTitle = title;
    return config;
}

// The name used in error sentences: the title is preferred because it means more to the user than
// an id.
QString RecordsCompilerSourceDependency::displayName() const {
    if (title) return *title;
    if (id) return *id;
    return QStringLiteral("Unknown");
}

// Gives one dependency per enabled field, in field order and with repeats kept; the closure
// removes those. The first enabled field with neither id nor title fails the whole call, so a
// success holds no empty reference.
Result<std::vector<RecordsCompilerSourceDependency>, ExportError> extractRecordsCompilerSourceDependencies(
    const FormTemplate& formTemplate) {
    std::vector<RecordsCompilerSourceDependency> dependencies;
    for (const FormField& field : formTemplate.fields) {
        if (field.type != FormFieldType::classSelector || !isClassSelectorV3Options(field.options)) continue;
        const ClassSelectorRecordsCompilerConfig compiler = extractClassSelectorFieldConfig(field.options).recordsCompiler;
        if (!compiler.enabled) continue;
        RecordsCompilerSourceDependency dependency{trimmedOrAbsent(compiler.sourceTemplateId),
                                                   trimmedOrAbsent(compiler.sourceTemplateTitle)};
        if (!dependency.id && !dependency.title)
            return Failure(ExportError::fileCreation(QStringLiteral("Form ") + quotedText(formTemplate.title) +
                                                     QStringLiteral(" has Records Compiler enabled without a Record Type source form.")));
        dependencies.push_back(std::move(dependency));
    }
    return Success(std::move(dependencies));
}

// Each group id is listed once, where it first appears across templates and fields: fields naming
// "g2", "g1", "g2" give "g2", "g1". The dropdown test comes first, so a field passing both tests
// is read as a dropdown.
QStringList collectReferencedGroupIds(const QList<FormTemplate>& templates) {
    QStringList ids;
    QSet<QString> seen;
    for (const FormTemplate& formTemplate : templates)
        for (const FormField& field : formTemplate.fields) {
            std::optional<QString> id;
            if (isGroupBackedDropdown(field))
                id = groupSourceIdForField(field);
            else if (isGroupBackedTextInput(field))
                id = textInputSuggestionSourceIdForField(field);
            if (!id || id->isEmpty() || seen.contains(*id)) continue;
            seen.insert(*id);
            ids << *id;
        }
    return ids;
}

// Walks breadth first from the selected forms to the source forms they need, directly or through
// other sources. If A needs B, and B needs C and A, the roots hold A and the dependencies hold B,
// then C. One unresolved source fails the whole export, so no partial closure is returned.
Result<FormsArchiveExportClosure, ExportError> resolveFormsArchiveExportClosure(
    const QList<FormTemplate>& templates, FormTemplateRepository& repository,
    const ClassSelectorRecordsCompilerService& compiler) {
    FormsArchiveExportClosure closure;
    // Shared by the root pass and the walk below. A form counted as a root is therefore not listed
    // again as a dependency, and forms that refer to each other cannot keep the queue going
    // forever.
    QSet<QString> seen;
    for (const FormTemplate& formTemplate : templates) {
        // When the selection holds the same id twice, the first copy is kept.
        if (seen.contains(formTemplate.id)) continue;
        seen.insert(formTemplate.id);
        closure.rootTemplates.append(formTemplate);
    }
    // Archived forms are loaded too, so they are among the forms handed to the compiler service as
    // possible sources.
    const auto stored = repository.getAllIncludingArchived();
    if (stored.isFailure())
        return Failure(ExportError::fileCreation(
            QStringLiteral("Failed to load form templates needed to resolve Records Compiler dependencies.")));
    // A selected template takes its stored version's place; one not stored comes last.
    QList<FormTemplate> known;
    // Index of each id within the known list. The indexes stay valid because the list is only
    // appended to or overwritten in place.
    QHash<QString, qsizetype> positions;
    const auto put = [&known, &positions](const FormTemplate& formTemplate) {
        if (const auto found = positions.constFind(formTemplate.id); found != positions.constEnd()) {
            known[*found] = formTemplate;
            return;
        }
        positions.insert(formTemplate.id, known.size());
        known.append(formTemplate);
    };
    for (const FormTemplate& formTemplate : stored.value()) put(formTemplate);
    // The selected copies must go in after the stored ones to replace them. Stored A, B and
    // selected B', C give A, B', C, so sources are resolved against the forms being exported.
    for (const FormTemplate& formTemplate : closure.rootTemplates) put(formTemplate);
    const QList<FormTemplate> candidates = compiler.availableSourceTemplates(known);

    QStringList keys;
    QSet<QString> recorded;
    std::deque<FormTemplate> queue(closure.rootTemplates.begin(), closure.rootTemplates.end());
    while (!queue.empty()) {
        // The form is moved out before pop_front destroys its slot, and stays alive for the error
        // sentence below.
        const FormTemplate current = std::move(queue.front());
        queue.pop_front();
        auto dependencies = extractRecordsCompilerSourceDependencies(current);
        if (dependencies.isFailure()) return Failure(dependencies.error());
        for (const RecordsCompilerSourceDependency& dependency : dependencies.value()) {
            // Recorded by reference, not by the form found, and before the check for forms already
            // seen. Two references to one form, "a::" and "a::Diary", therefore both stay in the
            // list, while that form is added at most once.
            if (!recorded.contains(dependency.key())) {
                recorded.insert(dependency.key());
                keys << dependency.key();
            }
            const std::optional<FormTemplate> source =
                compiler.resolveConfiguredSourceTemplate(candidates, dependency.compilerConfig());
            if (!source)
                return Failure(ExportError::fileCreation(
                    QStringLiteral("Selected form ") + quotedText(current.title) +
                    QStringLiteral(" requires Records Compiler source form ") + quotedText(dependency.displayName()) +
                    QStringLiteral(", but that form is not available for export.")));
            if (seen.contains(source->id)) continue;
            seen.insert(source->id);
            closure.dependencyTemplates.append(*source);
            // The source joins the queue so that its own dependencies are followed in turn.
            queue.push_back(*source);
        }
    }
    // Rebuilds the distinct references in the order they were first met. Nothing is lost on the
    // way through the keys, as both halves were trimmed before joining.
    for (const QString& key : keys) closure.recordsCompilerSources.push_back(RecordsCompilerSourceDependency::fromKey(key));
    return Success(std::move(closure));
}

// Builds one template's object, appending its files to the entries in a fixed order: header image,
// footer image, note pictures, custom header pictures. Missing pictures are reported through the
// warnings, since there is no failure result.
Json serializeFormsArchiveTemplate(const FormTemplate& t, const FormsArchiveImageStores& stores,
                                   ArchivePackageEntries& entries, QStringList& warnings) {
    std::optional<QString> headerImagePath;
    std::optional<QString> footerImagePath;
    // An empty image counts as none: no entry is added and the path stays absent, which later
    // leaves "headerImagePath" out. The footer follows the same rule.
    if (t.headerImage && !t.headerImage->isEmpty()) {
        headerImagePath = assetFolder(t.id) + QStringLiteral("/header.bin");
        entries.emplace_back(*headerImagePath, *t.headerImage);
    }
    if (t.footerImage && !t.footerImage->isEmpty()) {
        footerImagePath = assetFolder(t.id) + QStringLiteral("/footer.bin");
        entries.emplace_back(*footerImagePath, *t.footerImage);
    }
    // Two separate statements keep the order of entries and warnings fixed, note before custom
    // header, the order in which the reader takes them as well.
    Json note = serializeNote(t, stores.formNotes, entries, warnings);
    Json header = serializeCustomHeader(t, stores.customHeaders, entries, warnings);

    Json json = Json::object();
    json["id"] = toJson(t.id);
    json["title"] = toJson(t.title);
    putText(json, "code", t.code);
    putText(json, "description", t.description);
    json["formNote"] = std::move(note);
    Json fields = Json::array();
    for (const FormField& field : t.fields) fields.push_back(formFieldToJson(field));
    json["fields"] = std::move(fields);
    json["tags"] = textListToJson(t.tags);
    json["version"] = t.version;
    json["archived"] = t.archived;
    json["isPinned"] = t.isPinned;
    // Optional members go through putValue or putText, so an unset colour or height has no key,
    // while flags and numbers with a definite value are written even when false or zero.
    putValue(json, "colorValue", t.color);
    putText(json, "authorDeviceId", t.authorDeviceId);
    putText(json, "authorName", t.authorName);
    Json revisions = Json::array();
    for (const FormTemplateRevision& revision : t.revisionHistory) revisions.push_back(formTemplateRevisionToJson(revision));
    json["revisionHistory"] = std::move(revisions);
    json["headerEnabled"] = t.headerEnabled;
    putText(json, "headerImagePath", headerImagePath);
    json["customHeaderEnabled"] = t.customHeaderEnabled;
    // Written whether or not the custom header is enabled, and its pictures are already among the
    // entries, so switching it off does not lose the settings.
    json["customHeaderSettings"] = std::move(header);
    json["headerFirstPageOnly"] = t.headerFirstPageOnly;
    json["headerDividerEnabled"] = t.headerDividerEnabled;
    json["headerPaddingEnabled"] = t.headerPaddingEnabled;
    json["headerPaddingPx"] = t.headerPaddingPx;
    json["headerDividerLengthPercent"] = t.headerDividerLengthPercent;
    putValue(json, "headerDividerColorValue", t.headerDividerColorValue);
    json["footerEnabled"] = t.footerEnabled;
    json["customFooterEnabled"] = t.customFooterEnabled;
    // The footer settings add no entries of their own and are written directly from the template.
    json["customFooterSettings"] = customFooterSettingsToJson(t.customFooterSettings);
    putText(json, "footerImagePath", footerImagePath);
    json["footerFirstPageOnly"] = t.footerFirstPageOnly;
    json["footerDividerEnabled"] = t.footerDividerEnabled;
    json["footerPaddingEnabled"] = t.footerPaddingEnabled;
    json["footerPaddingPx"] = t.footerPaddingPx;
    json["footerDividerLengthPercent"] = t.footerDividerLengthPercent;
    putValue(json, "footerDividerColorValue", t.footerDividerColorValue);
    json["pageNumbersEnabled"] = t.pageNumbersEnabled;
    json["showFormTitleInPdf"] = t.showFormTitleInPdf;
    putValue(json, "backgroundStartColorValue", t.backgroundStartColorValue);
    putValue(json, "backgroundEndColorValue", t.backgroundEndColorValue);
    putValue(json, "headerHeightPt", t.headerHeightPt);
    putValue(json, "footerHeightPt", t.footerHeightPt);
    putValue(json, "oneLineExportHeightPt", t.oneLineExportHeightPt);
    json["createdAt"] = timeToJson(t.createdAt);
    json["updatedAt"] = timeToJson(t.updatedAt);
    // The key exists only for a template with a deletion time; the created and updated times are
    // written for all.
    if (t.deletedAt) json["deletedAt"] = timeToJson(*t.deletedAt);
    return json;
}

}  // namespace sk
