#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

#include <QSet>

#include <array>

namespace sk {
namespace {

// The field of the template that the configuration names, when it is a class selector or a
// fields list. Whether that field can feed the statistics is checked after, so that the
// designer learns why a named source is refused rather than only that none was found.
std::optional<FormField> namedSourceField(const StatisticsFieldConfig& config, const FormField& statistics,
                                          const QList<FormField>& templateFields) {
    const QString sourceId = trimUnicode(config.sourceFieldId.value_or(QString()));
    if (sourceId.isEmpty()) return std::nullopt;
    for (const FormField& field : templateFields) {
        if (field.id == statistics.id || field.id != sourceId) continue;
        if (field.type == FormFieldType::classSelector || field.type == FormFieldType::fieldsList)
            return field;
    }
    return std::nullopt;
}

QString compatibleSourceTypeNames() {
    constexpr std::array kSourceTypes = {ClassSelectorFieldType::attendance, ClassSelectorFieldType::dropdown,
                                         ClassSelectorFieldType::starChoices, ClassSelectorFieldType::slider,
                                         ClassSelectorFieldType::multiCheckbox};
    QStringList names;
    for (const ClassSelectorFieldType type : kSourceTypes) names << classSelectorDefaultLabel(type);
    return names.join(QStringLiteral(", "));
}

}  // namespace

QStringList statisticsSchemaProblems(const FormField& field) {
    const auto config = extractStatisticsFieldConfig(field.options);
    if (config.isFailure()) return {QStringLiteral("has an invalid statistics configuration")};
    QStringList problems;
    QSet<QString> selections;
    for (const StatisticsBreakdownItemConfig& item : config.value().breakdownItems) {
        const QString selection = item.selection();
        if (selections.contains(selection)) {
            problems << QStringLiteral("has duplicate breakdown selections");
            break;
        }
        selections.insert(selection);
        if (item.kind == StatisticsBreakdownItemKind::sourceValue &&
            isBlank(item.sourceValueKey.value_or(QString())))
            problems << QStringLiteral("has a breakdown item without a source value");
    }
    return problems;
}

QStringList statisticsSourceSchemaProblems(const FormField& field, const QList<FormField>& templateFields) {
    if (field.type != FormFieldType::statistics) return {};
    const auto config = extractStatisticsFieldConfig(field.options);
    // An unreadable configuration is already reported by the field's own checks.
    if (config.isFailure()) return {};
    const std::optional<FormField> source = namedSourceField(config.value(), field, templateFields);
    if (!source) return {QStringLiteral("requires a Fields List or Class Selector source field")};
    // A source whose options cannot be read offers no slot type to count.
    const auto type = extractStatisticsSourceType(*source);
    if (type.isFailure() || !type.value())
        return {QStringLiteral("requires the source field to use the current configuration")};
    if (!isStatisticsCompatibleClassSelectorType(*type.value()))
        return {QStringLiteral("can only use source types: ") + compatibleSourceTypeNames()};
    return {};
}

}  // namespace sk
