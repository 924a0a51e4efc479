// The background half of the starter catalog: the packages' bytes in, entries out.
#include "application/catalog/template_catalog_runtime_parser.h"

#include "application/archive/archive_package_codec.h"
#include "application/archive/archive_package_reading.h"
#include "application/catalog/asset_bundle.h"
#include "application/catalog/starter_forms_section.h"
#include "application/catalog/template_catalog_json.h"
#include "application/catalog/template_catalog_json_values.h"
#include "application/catalog/template_catalog_source_entry.h"
#include "core/logging/log.h"
#include "domain/common/digest.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <string_view>
#include <utility>

namespace sk {
namespace {

const QString kStarterLogComponent = QStringLiteral("TemplateCatalogRuntimeParser");
const QString kStarterFormsPath = QStringLiteral("sections/forms.json");
const QString kStarterGroupsPath = QStringLiteral("sections/groups.json");
const QString kStarterEpoch = QStringLiteral("1970-01-01T00:00:00.000Z");

QString quotedAsset(const char* before, const QString& path, const char* after) {
    return QString::fromUtf8(before) + QLatin1Char('"') + path + QLatin1Char('"') + QString::fromUtf8(after);
}

// The JSON object elements of the array, in order; they point into it.
std::vector<const Json*> objectsOf(const Json& list) {
    std::vector<const Json*> objects;
    for (const Json& item : list)
        if (item.is_object()) objects.push_back(&item);
    return objects;
}

// The text form of each object's member (empty for none), leaving out those blank once trimmed;
// the texts kept as they stand.
QStringList nonBlankTexts(const std::vector<const Json*>& objects, const char* key) {
    QStringList texts;
    for (const Json* object : objects) {
        // A null member becomes an empty text, which the blank test below then drops.
        const Json& value = catalog_json::member(*object, key);
        QString text = value.is_null() ? QString() : textForm(value);
        if (!isBlank(text)) texts << std::move(text);
    }
    return texts;
}

// A copy of the form with a title (else the asset's stem), a description (else the title), an
// author (else "Unknown Author") and a creation time (else the Unix epoch).
Json normalizedStarterForm(const QString& assetPath, Json form) {
    Json normalized = std::move(form);
    // Worked out before anything is written, because the description falls back to it: a form with
    // neither member gets the asset's stem for both.
    const QString title =
        catalog_json::optionalText(normalized, "title").value_or(TemplateCatalogRuntimeParser::assetStem(assetPath));
    normalized["title"] = toJson(title);
    normalized["description"] = toJson(catalog_json::optionalText(normalized, "description").value_or(title));
    normalized["authorName"] =
        toJson(catalog_json::optionalText(normalized, "authorName").value_or(QStringLiteral("Unknown Author")));
    // Only asks whether there is a text; one that is there stays as it stands, whether or not it
    // reads as a date.
    if (!catalog_json::optionalText(normalized, "createdAt")) normalized["createdAt"] = toJson(kStarterEpoch);
    return normalized;
}

// Tries the members in the order given and stops at the first that optionalText() accepts. The
// documents are held by pointer, so they must outlive the call.
std::optional<QString> firstNonBlankText(std::initializer_list<std::pair<const Json*, const char*>> members) {
    for (const auto& [document, key] : members)
        if (std::optional<QString> text = catalog_json::optionalText(*document, key)) return text;
    return std::nullopt;
}

// Takes one package from bytes to catalog entry: decode, check the kind, read the forms section,
// normalise the first form, build the source entry, add the package's facts, then pass the entry
// through the catalog's reader. Each step returns early with a sentence that ends up in the log,
// so later steps may rely on what earlier ones checked.
Result<StarterCatalogEntryReading, QString> readStarterPackage(const StarterCatalogAsset& asset, const Clock& clock) {
    const QString& path = asset.assetPath;
    if (path.isEmpty()) return Failure(QStringLiteral("Starter template asset is missing a path."));
    auto decoded = ArchivePackageCodec::decode(asset.bytes);
    if (decoded.isFailure()) return Failure(decoded.error().message);
    const ArchiveDecodedPackage& package = decoded.value();
    const Json& kind = catalog_json::member(package.manifest, "packageKind");
    if (kind.is_null() || textForm(kind) != QLatin1String("forms"))
        return Failure(quotedAsset("Starter template asset ", path, " is not a forms archive."));

    const QByteArray* formsText = package.file(kStarterFormsPath);
    if (!formsText)
        return Failure(quotedAsset("Starter template archive ", path, " is missing sections/forms.json."));
    // The scanner goes first because it does not build the forms' fields as JSON. None does not
    // yet mean a bad section, only that the scanner was not sure; the list is then read whole
    // below, and only a failure there rejects the package.
    std::optional<StarterFormsSection> section = scanStarterFormsSection(std::string_view(formsText->constData(), std::size_t(formsText->size())));
    if (!section) {
        std::optional<Json> formsList = readJsonList(package, kStarterFormsPath);
        if (!formsList) return Failure(quotedAsset("Starter template archive ", path, " has an invalid forms section."));
        section = starterFormsSectionFromList(std::move(*formsList));
    }
    // Also guards the dereference of firstForm below: both ways of reading the section set
    // firstForm with the first form they count, so a count above 0 means it is there.
    if (section->formCount == 0) return Failure(quotedAsset("Starter template asset ", path, " does not contain any forms."));
    // Groups are optional: without a readable list the entry simply has no group names. The
    // pointers in `groups` point into groupsList, which must therefore stay alive and unchanged
    // until the names are taken.
    const std::optional<Json> groupsList = readJsonList(package, kStarterGroupsPath);
    const std::vector<const Json*> groups = groupsList ? objectsOf(*groupsList) : std::vector<const Json*>{};

    StarterPackageFacts facts;
    facts.bundledFormTitles = std::move(section->formTitles);
    facts.templateCount = section->formCount;
    // Moves the first form out of the section, so section->firstForm must not be used after this.
    // The form has no "fields" member; those were kept apart in firstFormFields.
    const Json form = normalizedStarterForm(path, std::move(*section->firstForm));
    // The manifest's id wins over the form's starterTemplateId, that over the form's own id, and
    // the asset's stem is the last resort. With "a" in the manifest and "b" as the form's id, the
    // starter id is "a".
    const QString starterId = firstNonBlankText({{&package.manifest, "starterTemplateId"},
                                                 {&form, "starterTemplateId"},
                                                 {&form, "id"}})
                                  .value_or(TemplateCatalogRuntimeParser::assetStem(path));
    auto source = TemplateCatalogSourceEntry::fromRuntimeForm(form, std::move(section->firstFormFields), trimUnicode(starterId));
    if (source.isFailure()) return Failure(source.error().message);

    // The hash covers the package's bytes as loaded, not its decoded contents, so repacking the
    // same forms can change it.
    facts.archiveSha256 = sha256Hex(asset.bytes);
    facts.assetPath = path;
    facts.bundledGroupNames = nonBlankTexts(groups, "name");
    facts.previewAssetPath = catalog_json::optionalText(form, "previewAssetPath");
    TemplateCatalogEntry entry = templateCatalogEntryFromSourceEntry(std::move(source.value()), facts);
    // The form's own id replaces whatever the conversion set, even when the starter id came from
    // elsewhere: in the example above the starter id is "a" and primaryTemplateId "b". Without a
    // form id the converted value stays.
    if (std::optional<QString> formId = catalog_json::optionalText(form, "id")) entry.primaryTemplateId = *formId;
    // The entry as the catalog's reader gives it back from its JSON, as every other catalog entry is.
    auto read = templateCatalogEntryAsRead(std::move(entry), clock);
    if (read.isFailure()) return Failure(read.error().message);
    // Compact UTF-8, as dumpJson writes it, so that the manifest's text joins these unchanged.
    std::string jsonText = templateCatalogEntryJsonText(read.value());
    // The text had to be made before this line, which moves the entry away.
    return Success(StarterCatalogEntryReading{std::move(read.value()), std::move(jsonText)});
}

}  // namespace

// Folds the result into one value that holds either an entry or the reason there is none. The
// entry is shared and const, so readings can be copied and collected without copying it.
StarterPackageReading readStarterCatalogPackage(const StarterCatalogAsset& asset, const Clock& clock) {
    auto entry = readStarterPackage(asset, clock);
    if (entry.isFailure()) return {nullptr, entry.error()};
    return {std::make_shared<const StarterCatalogEntryReading>(std::move(entry.value())), {}};
}

StarterPackageReading loadStarterCatalogPackage(const AssetBundle& bundle, const QString& path, const Clock& clock) {
    std::optional<QByteArray> bytes = bundle.load(path);
    // Bytes that could not be loaded give no entry, no reason and a false flag, which tells this
    // case from a package that was loaded but did not read. collectStarterCatalogEntries() does
    // not look at the flag, so a caller that cares must check it first.
    if (!bytes) return {nullptr, {}, false};
    return readStarterCatalogPackage({path, std::move(*bytes)}, clock);
}

// Keeps the entries in the order of their readings. A package that failed is logged and left out
// without stopping the others; the whole fails only when no entry is left, which includes an empty
// list of readings.
Result<std::vector<std::shared_ptr<const StarterCatalogEntryReading>>, TemplateCatalogFormatError>
collectStarterCatalogEntries(const QStringList& assetPaths, const QList<StarterPackageReading>& readings) {
    std::vector<std::shared_ptr<const StarterCatalogEntryReading>> entries;
    for (qsizetype index = 0; index < readings.size(); ++index) {
        const StarterPackageReading& reading = readings[index];
        if (reading.entry) {
            entries.push_back(reading.entry);
            continue;
        }
        // Paths and readings are matched by position, so assetPaths must be at least as long as
        // readings and in the same order.
        const QString& assetPath = assetPaths[index];
        const QString path = assetPath.isEmpty() ? QStringLiteral("unknown") : assetPath;
        log(quotedAsset("Skipping starter template archive ", path, ": ") + reading.failure, kStarterLogComponent,
            LogLevel::warning, reading.failure);
    }
    if (entries.empty())
        return Failure(TemplateCatalogFormatError::format(
            QStringLiteral("No valid starter template archives were found in assets/templates.")));
    return Success(std::move(entries));
}

}  // namespace sk
