/*
 * Builds a statistics field's display model from a form's fields and values. buildStatisticsField
 * reads the field's configuration, resolves its source, chooses the rows to count and passes them
 * to the service; if no breakdown rows come back for a source that offers values, it seeds the
 * breakdown and asks the service a second time. fieldsListStatisticsRows reshapes a fields list
 * into the same row form that students have, so one counting path serves both.
 * statisticsTemplateOfRecord makes a template from a saved record's snapshot.
 */
#include "application/statistics/statistics_field_build.h"

#include "domain/entities/fields_list_value_payload.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/selector_runtime_fields.h"
#include "domain/schema/statistics/statistics_sources.h"

namespace sk {
namespace {

QString statusName(StatisticsRenderStatus status) {
    switch (status) {
    case StatisticsRenderStatus::ready: return QStringLiteral("ready");
    case StatisticsRenderStatus::notConnected: return QStringLiteral("notConnected");
    case StatisticsRenderStatus::missingSource: return QStringLiteral("missingSource");
    case StatisticsRenderStatus::incompatibleSource: return QStringLiteral("incompatibleSource");
    case StatisticsRenderStatus::noStudents: return QStringLiteral("noStudents");
    }
    return {};
}

// No source, unreadable options and an extraction that finds no view all end in the same empty
// optional, so the caller needs one check.
std::optional<ClassSelectorFieldConfig> compatViewOf(const std::optional<FormField>& source) {
    if (!source) return std::nullopt;
    return extractStatisticsSourceCompatConfig(*source).getOrElse(
        [](const OptionShapeError&) { return std::optional<ClassSelectorFieldConfig>(); });
}

StatisticsRecordRows rowsOfStudents(const StatisticsFieldInputs& inputs) {
    // Filled by position, so the order must match the members of StatisticsRecordRows: ids,
    // values, states.
    return {inputs.studentIds, inputs.studentValues, inputs.studentInputStates};
}

}  // namespace

bool StatisticsFieldInputs::operator==(const StatisticsFieldInputs& other) const {
    return templateFields == other.templateFields && studentIds == other.studentIds &&
           studentValues == other.studentValues && studentInputStates == other.studentInputStates &&
           commonValues == other.commonValues;
}

QString StatisticsFieldBuild::logLine(const QString& fieldId) const {
    QStringList entryCounts;
    for (const StatisticsVisualDisplay& visual : model.visuals) entryCounts << QString::number(visual.entries.size());
    const auto orNull = [](const std::optional<QString>& text) { return text.value_or(QStringLiteral("null")); };
    // Each arg call fills the lowest-numbered placeholders left, so the order of the calls must
    // follow the numbers in the text.
    return QStringLiteral("build | fieldId=%1, sourceFieldId=%2, sourceType=%3, sourceOptions=%4, "
                          "initialBreakdownItems=%5, status=%6, totalStudents=%7, filledStudents=%8, "
                          "notFilledStudents=%9, breakdownItems=%10, visuals=%11, visualEntryCounts=[%12], "
                          "seededBreakdownFallback=%13")
        .arg(fieldId, source ? source->id : QStringLiteral("null"),
             orNull(source ? std::optional(formFieldTypeName(source->type)) : std::nullopt))
        .arg(sourceOptions)
        .arg(initialBreakdownItems)
        .arg(statusName(model.status))
        .arg(model.totalCount)
        .arg(model.filledCount)
        .arg(model.notFilledCount)
        .arg(model.breakdown.size())
        .arg(model.visuals.size())
        .arg(entryCounts.join(QStringLiteral(", ")), seededBreakdownFallback ? QStringLiteral("true") : QStringLiteral("false"));
}

StatisticsFieldBuild buildStatisticsField(const ClassSelectorStatisticsService& service, const FormField& field,
                                          const StatisticsFieldInputs& inputs) {
    StatisticsFieldBuild built;
    built.config = extractStatisticsFieldConfig(field.options).getOrElse([](const OptionShapeError&) {
        return StatisticsFieldConfig();
    });
    built.source = resolveStatisticsSourceField(built.config, inputs.templateFields, field.id)
                       .getOrElse([](const OptionShapeError&) { return std::optional<FormField>(); });
    const std::optional<ClassSelectorFieldConfig> view = compatViewOf(built.source);
    const QList<StatisticsSourceOption> options = view ? statisticsSourceOptionsForConfig(*view)
                                                       : QList<StatisticsSourceOption>();
    built.sourceOptions = int(options.size());

    const bool countsListRows = built.source && built.source->type == FormFieldType::fieldsList;
    // value() throws on JSON that is not an object, so common values of another kind are read as
    // null.
    const StatisticsRecordRows rows =
        countsListRows ? fieldsListStatisticsRows(*built.source,
                                                  inputs.commonValues.is_object()
                                                      ? inputs.commonValues.value(built.source->id.toStdString(), Json())
                                                      : Json())
                       : rowsOfStudents(inputs);

    built.model = service.buildRecordModel(inputs.templateFields, field, rows);
    // Taken before seeding, so the log shows what the stored configuration gave by itself.
    built.initialBreakdownItems = int(built.model.breakdown.size());
    // Looks at the rows of the model, not at the configured items, so a configuration whose items
    // yield no rows is seeded too. For a source offering three values and a first model with no
    // rows, initialBreakdownItems stays 0 while the model shown comes from the seeded items.
    if (view && !options.isEmpty() && built.model.breakdown.isEmpty()) {
        built.config.breakdownItems = seedStatisticsBreakdownItemsForSource(*view);
        built.config = built.config.normalized();
        // The seeded options go into a copy, so the caller's field stays as it was; the second
        // build counts the same rows as the first.
        FormField seeded = field;
        seeded.options = built.config.toMap();
        built.model = service.buildRecordModel(inputs.templateFields, seeded, rows);
        built.seededBreakdownFallback = true;
    }
    return built;
}

StatisticsRecordRows fieldsListStatisticsRows(const FormField& fieldsList, const Json& storedValue) {
    const FieldsListFieldConfig config =
        extractFieldsListFieldConfig(fieldsList.options).getOrElse([](const OptionShapeError&) {
            FieldsListFieldConfig unreadable;
            // Cleared explicitly so that unreadable options give no rows, whatever items a new
            // configuration may start with.
            unreadable.items.clear();
            return unreadable;
        });
    // Brings the stored answers in step with the current items before they are read by item id
    // below.
    const FieldsListValuePayload payload =
        synchronizeFieldsListValuePayload(config, extractFieldsListValuePayload(storedValue));
    StatisticsRecordRows rows;
    for (const FieldsListItem& item : config.items) {
        rows.rowIds.append(item.id);
        Json values = Json::object();
        const Json& answers = payload.valuesByItemId;
        values[kClassSelectorAnswerKey.toStdString()] =
            answers.is_object() ? answers.value(item.id.toStdString(), Json()) : Json();
        rows.valuesByRowId[item.id.toStdString()] = std::move(values);
        const StudentFieldInputState* state = payload.inputStatesByItemId.find(item.id);
        FieldInputStates states;
        // tallyStatisticsAnswers looks states up by row id and then by source field id, so the
        // state is filed under the list's own id.
        states.insert(fieldsList.id, state ? *state : StudentFieldInputState());
        rows.inputStatesByRowId.insert(item.id, states);
    }
    return rows;
}

FormTemplate statisticsTemplateOfRecord(const SavedRecord& record) {
    FormTemplate formTemplate;
    formTemplate.id = record.templateRefId.value_or(QStringLiteral("_locked-template"));
    formTemplate.title = record.templateSnapshot.title;
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
        // A snapshot that gives no field is skipped, and the others keep their order.
        if (std::optional<FormField> field = fieldSnapshotToFormField(snapshot)) formTemplate.fields.append(*field);
    }
    formTemplate.createdAt = record.savedAt;
    formTemplate.updatedAt = record.savedAt;
    return formTemplate;
}

}  // namespace sk
