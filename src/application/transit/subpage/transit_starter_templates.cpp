/*
 * Loads the pair of built-in forms for transit columns and words them for a table. The package is
 * read, decoded into templates and searched by title, and a failure at any step ends the load with
 * that error. The cache holds the pair in its stored wording; translation and star choices are
 * applied to a copy, so one loaded pair serves tables of either language.
 */
#include "application/transit/subpage/transit_starter_templates.h"

#include "application/archive/section_archive_service.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QFile>

#include <array>
#include <optional>
#include <utility>

namespace sk {
namespace {

// The Malay side must be in capitals, because labels are upper-cased before the comparison. Both
// sides are read as Latin-1, so other characters cannot be used here.
constexpr std::array<std::pair<const char*, const char*>, 12> kEnglishLabels = {{
    {"BORANG TRANSIT", "TRANSIT FORM"},
    {"RPM - REKOD PERKEMBANGAN MURID", "RPM - STUDENT GROWTH RECORD"},
    {"NAMA GURU", "TEACHER NAME"},
    {"SUBJEK", "SUBJECT"},
    {"KELAS", "CLASS"},
    {"TARIKH", "DATE"},
    {"MASA", "TIME"},
    {"STANDARD PEMBELAJARAN", "STANDARD LESSON"},
    {"TAJUK", "TOPIC"},
    {"JUMLAH MURID", "TOTAL STUDENTS"},
    {"KEHADIRAN", "ATTENDANCE"},
    {"TP", "ML"},
}};

}  // namespace

Result<TransitStarterTemplates, ArchiveFormatError> pickTransitStarterTemplates(
    const QList<FormTemplate>& templates) {
    std::optional<FormTemplate> transitForm;
    std::optional<FormTemplate> studentGrowthRecord;
    for (const FormTemplate& formTemplate : templates) {
        // Titles are compared exactly and in their stored wording, so the pick has to happen
        // before any translation.
        if (formTemplate.title == kTransitFormTitle) transitForm = formTemplate;
        if (formTemplate.title == kStudentGrowthRecordTitle) studentGrowthRecord = formTemplate;
    }
    if (!transitForm || !studentGrowthRecord)
        return Failure(ArchiveFormatError{QStringLiteral("Transit starter forms are missing.")});
    return Success(TransitStarterTemplates{*transitForm, *studentGrowthRecord});
}

Result<TransitStarterTemplates, ArchiveFormatError> loadTransitStarterTemplates(
    const SectionArchiveService& packages, const QString& assetPath) {
    QFile asset(assetPath);
    // A file that cannot be opened is reported with the same error type as a bad package, so
    // callers handle one kind of failure.
    if (!asset.open(QIODevice::ReadOnly)) return Failure(ArchiveFormatError{asset.errorString()});
    const auto templates = packages.decodeFormsArchiveBytes(asset.readAll());
    if (templates.isFailure()) return Failure(templates.error());
    return pickTransitStarterTemplates(templates.value());
}

Result<TransitStarterTemplates, ArchiveFormatError> TransitStarterTemplateCache::load() {
    if (loaded_) return Success(*loaded_);
    auto loaded = loadTransitStarterTemplates(packages_);
    if (loaded.isSuccess()) loaded_ = loaded.value();
    return loaded;
}

QString translateTemplateLabelForLanguage(const QString& label, TransitTableLanguage language) {
    if (language != TransitTableLanguage::english) return label;
    const QString key = label.trimmed().toUpper();
    // The whole label must match: " Nama Guru " gives "TEACHER NAME", while "Nama Guru:" is
    // returned as it came, spaces and case included.
    for (const auto& [malay, english] : kEnglishLabels) {
        if (key == QLatin1String(malay)) return QString::fromLatin1(english);
    }
    return label;
}

FormTemplate localizedTemplateForTableLanguage(const FormTemplate& formTemplate,
                                               TransitTableLanguage language,
                                               const Json& columnStarChoiceSettings) {
    FormTemplate localized = formTemplate;
    localized.title = translateTemplateLabelForLanguage(formTemplate.title, language);
    // Anything but an object is replaced by an empty one, as the member set next needs an object
    // to go into.
    Json settings = columnStarChoiceSettings.is_object() ? columnStarChoiceSettings : Json::object();
    settings["displayStarChoiceSymbol"] = true;
    for (FormField& field : localized.fields) {
        if (field.type == FormFieldType::classSelector) {
            // The configuration is read and written back whole so that its other members are
            // carried along; only the settings are replaced, not merged.
            ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
            config.settings = settings;
            field.options = config.toMap();
        }
        if (field.label) field.label = translateTemplateLabelForLanguage(*field.label, language);
    }
    return localized;
}

}  // namespace sk
