/*
 * Turns one statistics field of a saved record into the block a report shows. The field's options
 * lead to a source field, the source's type decides which rows are counted, and the builder makes
 * a model over those rows. When that model has no breakdown rows, a seeded breakdown goes into the
 * block's own copy of the field and the model is built a second time over the same rows.
 */
#include "application/export/report_statistics_block.h"

#include "application/export/report_fields_list_table.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

namespace sk {
namespace {

// Row ids keep the order of the record's students; the value and input state maps are taken over
// whole.
StatisticsRecordRows studentRows(const SavedRecord& record) {
    StatisticsRecordRows rows;
    for (const StudentSnapshot& student : record.students) rows.rowIds.append(student.id);
    rows.valuesByRowId = record.valuesByStudentId;
    rows.inputStatesByRowId = record.inputStatesByStudentId;
    return rows;
}

// A failed resolution becomes an empty source, so the caller falls back to student rows and skips
// the seeding.
std::optional<FormField> sourceFieldOf(const StatisticsFieldConfig& config, const QList<FormField>& allFields,
                                       const QString& statisticsFieldId) {
    return resolveStatisticsSourceField(config, allFields, statisticsFieldId)
        .getOrElse([](const OptionShapeError&) { return std::optional<FormField>(); });
}

std::optional<ClassSelectorFieldConfig> sourceConfigOf(const std::optional<FormField>& source) {
    if (!source) return std::nullopt;
    return extractStatisticsSourceCompatConfig(*source).getOrElse(
        [](const OptionShapeError&) { return std::optional<ClassSelectorFieldConfig>(); });
}

}  // namespace

ReportStatisticsModelBuilder::Built ServiceReportStatisticsModels::buildRecordModel(
    const QList<FormField>& allFields, const FormField& statisticsField,
    const StatisticsRecordRows& rows) const {
    auto model = std::make_shared<const StatisticsRenderModel>(
        service_.buildRecordModel(allFields, statisticsField, rows));
    // Read before the return moves the pointer out, which leaves `model` null.
    const bool hasBreakdownRows = !model->breakdown.isEmpty();
    return {std::move(model), hasBreakdownRows};
}

ReportStatisticsBlock buildStatisticsReportBlock(const SavedRecord& record, const FormField& field,
                                                 const QList<FormField>& allFields,
                                                 const ReportStatisticsModelBuilder& statistics) {
    StatisticsFieldConfig config =
        extractStatisticsFieldConfig(field.options).getOrElse([](const OptionShapeError&) {
            return StatisticsFieldConfig();
        });
    const std::optional<FormField> source = sourceFieldOf(config, allFields, field.id);
    const StatisticsRecordRows rows = source && source->type == FormFieldType::fieldsList
                                          ? fieldsListStatisticsRows(record, *source)
                                          : studentRows(record);

    ReportStatisticsBlock block{field, rows, nullptr};
    ReportStatisticsModelBuilder::Built built = statistics.buildRecordModel(allFields, field, rows);
    const std::optional<ClassSelectorFieldConfig> sourceConfig = sourceConfigOf(source);
    // Without a readable source config, or with a source that offers no values, the first model
    // stands.
    if (sourceConfig && !built.hasBreakdownRows &&
        !statisticsSourceOptionsForConfig(*sourceConfig).isEmpty()) {
        config.breakdownItems = seedStatisticsBreakdownItemsForSource(*sourceConfig);
        // The builder takes the field, not the config, so the seeded items must be written back
        // into its options; the caller's field stays unchanged.
        block.field.options = config.normalized().toMap();
        built = statistics.buildRecordModel(allFields, block.field, rows);
    }
    block.model = built.model;
    return block;
}

}  // namespace sk
