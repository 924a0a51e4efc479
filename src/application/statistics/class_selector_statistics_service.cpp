/*
 * Turns a statistics field and a set of rows into one render model. resolveSource first finds the
 * source field and checks that it can be counted; if not, it leaves a finished model giving the
 * reason, which the public methods return at once. Otherwise buildFromResolved tallies the answers
 * and derives metrics, breakdown and charts from that tally. Record and preview models differ only
 * in where their rows come from.
 */
#include "application/statistics/class_selector_statistics_service.h"

#include "application/statistics/statistics_answer_tally.h"
#include "application/statistics/statistics_preview_rows.h"
#include "application/statistics/statistics_summary.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

namespace sk {
namespace {

using Status = StatisticsRenderStatus;

// A source the statistics can count, or the model that says why there is none.
struct ResolvedSource {
    // When `early` is set the other members may still be default values, so callers must test it
    // before using them.
    StatisticsFieldConfig config;
    FormField field;
    ClassSelectorFieldConfig view;
    std::optional<StatisticsRenderModel> early;
};

// Each label is trimmed before it is tested, so one of spaces only gives way to the next choice.
QString sourceLabelOf(const FormField& source, const StatisticsFieldConfig& config) {
    const QString label = trimUnicode(source.label.value_or(QString()));
    if (!label.isEmpty()) return label;
    const QString frozen = trimUnicode(config.frozenSourceLabel.value_or(QString()));
    return frozen.isEmpty() ? displayName(source.type) : frozen;
}

// Fills the status, message and source details shared by all models. The ready model starts from
// it too, with an empty message. Without a source the id and label stay unset.
StatisticsRenderModel earlyModel(Status status, const QString& message,
                                 const std::optional<FormField>& source,
                                 const StatisticsFieldConfig& config) {
    StatisticsRenderModel model;
    model.status = status;
    model.message = message;
    if (source) {
        model.sourceFieldId = source->id;
        model.sourceLabel = sourceLabelOf(*source, config);
    }
    return model;
}

ResolvedSource resolveSource(const QList<FormField>& fields, const FormField& statisticsField) {
    ResolvedSource resolved;
    // Ends the search when there is no usable source, so no source id or label is given.
    const auto notConnected = [&resolved] {
        resolved.early = earlyModel(Status::notConnected, QStringLiteral("NOT CONNECTED TO ANY FIELD"),
                                    std::nullopt, resolved.config);
        return resolved;
    };
    const auto config = extractStatisticsFieldConfig(statisticsField.options);
    if (config.isFailure()) return notConnected();
    // Kept before the source is looked up because sourceLabelOf needs the configuration's frozen
    // label for the incompatible models below.
    resolved.config = config.value();
    // The statistics field's own id is passed along so that it is not taken as its own source.
    const auto source = resolveStatisticsSourceField(resolved.config, fields, statisticsField.id);
    if (source.isFailure() || !source.value()) return notConnected();
    resolved.field = *source.value();

    // Gives a class selector view of either kind of source, so the tally and the metrics below
    // handle a single shape.
    const auto view = extractStatisticsSourceCompatConfig(resolved.field);
    if (view.isFailure() || !view.value()) {
        resolved.early =
            earlyModel(Status::incompatibleSource,
                       QStringLiteral("Statistics supports only the current Fields List or Class "
                                      "Selector format."),
                       resolved.field, resolved.config);
        return resolved;
    }
    resolved.view = *view.value();
    // A second, narrower check: the source's format was readable, but its answer type must also be
    // one that can be counted.
    if (!isStatisticsCompatibleClassSelectorType(resolved.view.type)) {
        resolved.early =
            earlyModel(Status::incompatibleSource,
                       QStringLiteral("Statistics can only use Checkboxes, Star Choices, Slider, "
                                      "Dropdown, or Multi-Checkbox."),
                       resolved.field, resolved.config);
    }
    return resolved;
}

StatisticsRenderModel buildFromResolved(const ResolvedSource& source, const StatisticsRecordRows& rows) {
    // Tested before the tally, so everything below works with a total of at least one.
    if (rows.rowIds.isEmpty()) {
        return earlyModel(Status::noStudents,
                          source.field.type == FormFieldType::fieldsList
                              ? QStringLiteral("Add at least one list row to view statistics.")
                              : QStringLiteral("Select a class to view statistics."),
                          source.field, source.config);
    }
    const StatisticsAnswerTally tally = tallyStatisticsAnswers(source.view, source.field.id, rows);
    StatisticsRenderModel model = earlyModel(Status::ready, QString(), source.field, source.config);
    // Counts rows, not answers: a student who left the source empty is still part of the total.
    model.totalCount = int(rows.rowIds.size());
    model.filledCount = tally.filledCount;
    model.notFilledCount = tally.notFilledCount;
    // Order matters from here: the metrics take the total set above, and the charts are built from
    // the breakdown, which must be filled first.
    model.metrics = statisticsMetricDisplays(source.config, source.view.type, model.totalCount, tally);
    model.breakdown = statisticsBreakdownDisplays(source.config, tally);
    model.visuals = statisticsVisualDisplays(source.config, model.breakdown);
    return model;
}

}  // namespace

StatisticsRenderModel ClassSelectorStatisticsService::buildRecordModel(
    const QList<FormField>& templateFields, const FormField& statisticsField,
    const StatisticsRecordRows& rows) const {
    const ResolvedSource source = resolveSource(templateFields, statisticsField);
    // Has to come before buildFromResolved, which uses the field and view without checking them.
    if (source.early) return *source.early;
    return buildFromResolved(source, rows);
}

StatisticsRenderModel ClassSelectorStatisticsService::buildPreviewModel(
    const QList<FormField>& templateFields, const FormField& statisticsField) const {
    const ResolvedSource source = resolveSource(templateFields, statisticsField);
    if (source.early) return *source.early;
    // The sample rows are made from the resolved view, so they can be built only once the source
    // is known to be countable. From there they are counted exactly like real answers.
    return buildFromResolved(source, statisticsPreviewRows(source.view));
}

}  // namespace sk
