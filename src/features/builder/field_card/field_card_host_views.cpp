#include "features/builder/field_card/field_card_host_views.h"

#include "application/statistics/class_selector_statistics_service.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "features/fill/fields_list/fields_list_host_views.h"
#include "ui/cards/content_card.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/statistics/statistics_field_card.h"
#include "ui/widgets/text/elided_text_label.h"

namespace sk {
namespace {

QWidget* titledCard(const FormField& field, int ordinal) {
    auto* title = new ElidedTextLabel({}, 2, QPalette::WindowText);
    showFieldCardTitle(*title, field);
    auto* row = new FormFieldCardMetaRow(
        title, nullptr, {.ordinal = ordinal, .moreInfo = field.moreInfo, .description = field.description});
    return new ContentCard(row);
}

QWidget* statisticsPreviewCard(const QList<FormField>& templateFields, const FormField& field, int ordinal) {
    const StatisticsFieldConfig config =
        extractStatisticsFieldConfig(field.options).getOrElse([](const OptionShapeError&) { return StatisticsFieldConfig(); });
    return new StatisticsFieldCard(StatisticsFieldCard::Head::of(field, ordinal),
                                   ClassSelectorStatisticsService().buildPreviewModel(templateFields, field),
                                   StatisticsFieldLabels::fromConfig(config));
}

}  // namespace

SharedFormFieldHostViews builderCardHostViews(std::function<QList<FormField>()> templateFields,
                                              const FieldInputEnvironment& environment,
                                              std::function<FieldDisplayMode()> mode,
                                              std::function<void(const Json&)> onFieldsListOptionsChanged) {
    SharedFormFieldHostViews views;
    views.classSelectorBuilder = titledCard;
    views.fieldsListBuilder =
        builderFieldsListBuilder(environment, std::move(mode), std::move(onFieldsListOptionsChanged));
    views.statisticsBuilder = [templateFields = std::move(templateFields)](const FormField& field, int ordinal) {
        return statisticsPreviewCard(templateFields ? templateFields() : QList<FormField>(), field, ordinal);
    };
    return views;
}

}  // namespace sk
