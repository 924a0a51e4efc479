/*
 * Builds the closures through which a builder card shows its three host-supplied field types. The
 * class selector closure keeps one preview controller per field id and makes a fresh widget over
 * it at each call. The statistics closure asks for the template's fields anew each time, so its
 * counts follow later changes to them. The fields list is left wholly to builderFieldsListBuilder,
 * with the card's mode and edit callback handed on.
 */
#include "features/builder/field_card/field_card_host_views.h"

#include "application/statistics/class_selector_statistics_service.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/fields_list/fields_list_host_views.h"
#include "ui/statistics/statistics_field_card.h"

#include <QHash>

#include <memory>

namespace sk {
namespace {

QWidget* statisticsPreviewCard(const QList<FormField>& templateFields, const FormField& field, int ordinal) {
    // Options that do not have the statistics shape fall back to a default config, so the card is
    // still built; the shape error is dropped.
    const StatisticsFieldConfig config =
        extractStatisticsFieldConfig(field.options).getOrElse([](const OptionShapeError&) { return StatisticsFieldConfig(); });
    return new StatisticsFieldCard(StatisticsFieldCard::Head::of(field, ordinal),
                                   ClassSelectorStatisticsService().buildPreviewModel(templateFields, field),
                                   StatisticsFieldLabels::fromConfig(config));
}

}  // namespace

SharedFormFieldHostViews builderCardHostViews(std::function<QList<FormField>()> templateFields,
                                              const FieldInputEnvironment& environment,
                                              const ClassSelectorRecordsCompilerService& compilers,
                                              std::function<FieldDisplayMode()> mode,
                                              std::function<void(const Json&)> onFieldsListOptionsChanged) {
    SharedFormFieldHostViews views;
    using Kept = QHash<QString, std::shared_ptr<ClassSelectorPreviewController>>;
    // The preview's made-up answers, notes, search and sort outlive the rebuilds each change of
    // the field causes.
    views.classSelectorBuilder = [&environment, &compilers, kept = std::make_shared<Kept>()](
                                     const FormField& field, int ordinal) -> QWidget* {
        // operator[] adds a null pointer for an id not seen before, and the reference lets the
        // branch below fill that entry. The first build of a field makes its controller; a second
        // build with the same id finds it and only calls setField.
        std::shared_ptr<ClassSelectorPreviewController>& controller = (*kept)[field.id];
        if (controller)
            controller->setField(field);
        else
            controller = std::make_shared<ClassSelectorPreviewController>(field);
        return new ClassSelectorPreview(controller, ordinal, environment, compilers);
    };
    views.fieldsListBuilder =
        builderFieldsListBuilder(environment, std::move(mode), std::move(onFieldsListOptionsChanged));
    views.statisticsBuilder = [templateFields = std::move(templateFields)](const FormField& field, int ordinal) {
        // Calling an empty std::function would throw, so a missing source counts as a template
        // without fields.
        return statisticsPreviewCard(templateFields ? templateFields() : QList<FormField>(), field, ordinal);
    };
    return views;
}

}  // namespace sk
