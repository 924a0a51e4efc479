/*
 * Builds the small form of one transit column from a class selector and, if wanted, a statistics
 * field. The selector is made first, because its id and label are what a statistics field taken
 * from the starter form is tied to. Both then go into one template, and the saved variant of that
 * template differs only in id and title. The functions share no state and return new values.
 */
#include "application/transit/subpage/transit_subpage_template.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/statistics/statistics_field_config.h"

#include <algorithm>
#include <utility>

namespace sk {
namespace {

constexpr std::uint32_t kEmptyOutlineGrey = 0xFF9E9E9E;
constexpr int kAskedNoteImages = 9;
constexpr int kTpCompilerMaxRecords = 9;

}  // namespace

FormField buildTransitColumnClassSelectorField(const TransitColumn& column, const TransitTable& table) {
    ClassSelectorFieldConfig config;
    config.type = ClassSelectorFieldType::starChoices;
    config.label = column.label;
    config.showStudentProfilePictures = true;
    config.allowStudentNote = true;
    config.allowNoteImageAttachments = true;
    config.maxNoteImageAttachments = kAskedNoteImages;
    // The object check comes first because value() may only be called on an object. It returns
    // whatever is stored under the key, so the type of the result is checked again below.
    Json options = column.starChoiceSettings.is_object()
                       ? column.starChoiceSettings.value("options", Json::array())
                       : Json::array();
    if (!options.is_array()) options = Json::array();
    // The column's options are normalised already, and the rest is written as normalising it
    // writes it, so the settings are taken as they are. Set member by member: an object written
    // as a list copies each of its values once more.
    Json settings = Json::object();
    // Only the choices are taken from the column; the default value, outline colour and display
    // flags are fixed here, whatever the column's settings say.
    settings["options"] = std::move(options);
    settings["defaultValue"] = nullptr;
    settings["emptyOutlineColorValue"] = kEmptyOutlineGrey;
    settings["startOnFirstPage"] = true;
    settings["displayStarChoiceSymbol"] = true;
    config.settings = std::move(settings);
    // Records are compiled only for a TP column; a subtopic column keeps the compiler settings of
    // a new configuration.
    if (column.tp) {
        ClassSelectorRecordsCompilerConfig& compiler = config.recordsCompiler;
        compiler.enabled = true;
        compiler.maxRecords = kTpCompilerMaxRecords;
        compiler.showDate = true;
        compiler.useCustomLabel = true;
        compiler.recordTypeHeaderLabel =
            TransitTableLanguageLabels::standardLessonHeader(table.tableLanguage);
        compiler.customLabelHeaderLabel = compiler.recordTypeHeaderLabel;
        compiler.dateHeaderLabel = TransitTableLanguageLabels::dateHeader(table.tableLanguage);
    }
    FormField field;
    // Derived from the column's key alone, so building the field again gives the same id and
    // statistics tied to it still find it.
    field.id = transitColumnFieldId(column.key);
    field.type = FormFieldType::classSelector;
    field.label = column.label;
    field.order = 0;
    field.setRequired(false);
    field.options = config.normalizedMapOfNormalSettings();
    return field;
}

// Type, label and other members come from the given field; the id, order and source are replaced.
// The source is overwritten even when one is set, unlike in connectTransitFullFormStatistics,
// because the old one names a field of the starter form, not of this one.
FormField buildTransitSubpageStatisticsField(const QString& fieldId, const QString& sourceFieldId,
                                             const QString& frozenSourceLabel,
                                             const FormField& statisticsField) {
    FormField field = statisticsField;
    field.id = fieldId;
    // Second place, after the selector's order 0, matching the sequence in which
    // buildTransitSubpageExportTemplate appends them.
    field.order = 1;
    StatisticsFieldConfig config =
        extractStatisticsFieldConfig(statisticsField.options).getOrElse([](const auto&) {
            return StatisticsFieldConfig{};
        });
    config.sourceFieldId = sourceFieldId;
    config.frozenSourceLabel = frozenSourceLabel;
    field.options = config.toMap();
    return field;
}

FormField transitColumnStatisticsField(const TransitColumn& column, const FormField& classSelectorField,
                                       const FormTemplate& localizedStarter, const QString& fallbackLabel) {
    const QString id = transitColumnStatisticsFieldId(column.key);
    // The first statistics field of the starter wins and brings its own label; `fallbackLabel` is
    // used only when there is none.
    const auto found =
        std::find_if(localizedStarter.fields.cbegin(), localizedStarter.fields.cend(),
                     [](const FormField& field) { return field.type == FormFieldType::statistics; });
    if (found != localizedStarter.fields.cend())
        return buildTransitSubpageStatisticsField(id, classSelectorField.id,
                                                  classSelectorField.label.value_or(QString()), *found);
    FormField field;
    field.id = id;
    field.type = FormFieldType::statistics;
    field.label = fallbackLabel;
    field.order = 1;
    field.setRequired(false);
    return field;
}

FormTemplate buildTransitSubpageExportTemplate(FormField classSelectorField, bool includeStatistics,
                                               FormField statisticsField, const QString& templateId,
                                               const Timestamp& time, const QString& title) {
    FormTemplate formTemplate;
    formTemplate.id = templateId;
    formTemplate.title = title;
    formTemplate.fields.append(std::move(classSelectorField));
    // Without statistics the given field is dropped and the template holds the selector alone.
    if (includeStatistics) formTemplate.fields.append(std::move(statisticsField));
    formTemplate.version = 1;
    formTemplate.createdAt = time;
    formTemplate.updatedAt = time;
    return formTemplate;
}

// Subject "Sains" and label "1.2" give "Sains - 1.2"; neither part is trimmed.
QString transitSubpageTemplateTitle(const TransitTable& table, const TransitColumn& column) {
    return table.subjectName + QStringLiteral(" - ") + column.label;
}

// The id depends only on the kind of column, so columns of one kind share it across tables.
// Fields, version and times stay those of the export template.
FormTemplate buildSavedSubpageTemplate(const FormTemplate& exportTemplate, bool tpColumn) {
    FormTemplate saved = exportTemplate;
    saved.id = transitSavedSubpageTemplateId(tpColumn);
    saved.title = transitSavedSubpageTemplateTitle(tpColumn);
    return saved;
}

}  // namespace sk
