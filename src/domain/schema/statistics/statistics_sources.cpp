/*
 * Finds the template fields that can feed a statistics field, lists the values they offer and
 * re-binds a stored configuration to them. The steps build on each other: the class-selector view
 * gives the slot type, the type decides compatibility, the compatible fields are searched for the
 * configured id, and the options of the view decide which breakdown rows survive. Rows and options
 * are matched by key text alone, so a change in how a key is written detaches stored rows. A field
 * whose options cannot be read passes its error up unchanged through the chain.
 */
#include "domain/schema/statistics/statistics_sources.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/star_choices.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

using ShapeResult = Result<QList<FormField>, OptionShapeError>;

// Opaque ARGB32 green and red. Seeded rows copy the colour, so a change here does not reach rows
// that are already stored.
constexpr std::uint32_t kCheckedColor = 0xFF2E7D32;
constexpr std::uint32_t kUncheckedColor = 0xFFC62828;

// The returned list follows the member order of StatisticsSourceOption. A caller with a number but
// no colour has to pass std::nullopt in between.
StatisticsSourceOption valueOption(const QString& key, const QString& label,
                                   std::optional<std::uint32_t> color = std::nullopt,
                                   std::optional<double> numericValue = std::nullopt) {
    return {key, label, StatisticsBreakdownItemKind::sourceValue, color, numericValue};
}

// Trims only for the blank test: " A " comes back with its spaces, while "  " becomes "(No
// Value)".
QString labelOrNoValue(const QString& label) {
    return trimUnicode(label).isEmpty() ? QStringLiteral("(No Value)") : label;
}

QList<StatisticsSourceOption> attendanceOptions(const Json& settings) {
    QString checked = trimmedString(jsonMember(settings, "checkedLabel")).value_or(QString());
    QString unchecked = trimmedString(jsonMember(settings, "uncheckedLabel")).value_or(QString());
    // The defaults stand in for the pair, not for one side: "Here" with an empty second label
    // keeps "Here" and an empty label.
    if (checked.isEmpty() && unchecked.isEmpty()) {
        checked = QStringLiteral("Yes");
        unchecked = QStringLiteral("No");
    }
    // The keys do not depend on the labels, so renaming a label keeps its row bound.
    return {valueOption(QStringLiteral("true"), checked, kCheckedColor, 1.0),
            valueOption(QStringLiteral("false"), unchecked, kUncheckedColor, 0.0)};
}

// Choice entries stand as they are stored, untrimmed and with repeats, so that every stored
// answer finds its row. Dropdown choices count by their position.
QList<StatisticsSourceOption> choiceOptions(const Json& settings, const QStringList& whenAbsent,
                                            bool numberedByPosition) {
    const Json& choices = jsonMember(settings, "choices");
    QStringList texts;
    // Null takes the caller's defaults, whereas an empty array or a value of another type gives no
    // options at all.
    if (choices.is_null()) {
        texts = whenAbsent;
    } else if (choices.is_array()) {
        for (const Json& choice : choices) texts.append(textForm(choice));
    }
    QList<StatisticsSourceOption> options;
    for (const QString& text : texts) {
        // The size is read before the append, so the first choice counts as 1. Blanks and repeats
        // use up a position too: "A", "", "A" become 1, 2, 3.
        const std::optional<double> position =
            numberedByPosition ? std::optional(double(options.size() + 1)) : std::nullopt;
        // The placeholder goes into the label only. A blank choice keeps its blank key, which is
        // what a stored answer would match.
        options.append(valueOption(text, labelOrNoValue(text), std::nullopt, position));
    }
    return options;
}

// The label is the choice's value, else its symbol, else the placeholder. The key is the id, so
// editing the value or symbol does not detach a row.
QList<StatisticsSourceOption> starChoiceOptions(const Json& settings) {
    QList<StatisticsSourceOption> options;
    for (const ClassSelectorStarChoiceOption& choice :
         effectiveStatisticsStarChoiceOptionsFromSettings(settings)) {
        QString label = trimUnicode(choice.value);
        if (label.isEmpty()) label = trimUnicode(choice.symbol);
        if (label.isEmpty()) label = QStringLiteral("(No Value)");
        // The position counts within the list being looped over, so it follows the order and
        // selection that the settings helper returns.
        options.append(valueOption(choice.id, label, choice.outlineColorValue, double(options.size() + 1)));
    }
    return options;
}

// Gives one option more than there are divisions, as both ends count: the fallbacks 0, 100 and 4
// yield 0, 25, 50, 75 and 100.
QList<StatisticsSourceOption> sliderOptions(const Json& settings) {
    const double min = asDouble(jsonMember(settings, "min")).value_or(0.0);
    const double max = asDouble(jsonMember(settings, "max")).value_or(100.0);
    // Clamped in 64 bits before the narrowing cast, so a huge stored number cannot wrap. The lower
    // bound of 1 keeps the division below defined, and the upper one caps the list at 1001
    // options.
    const auto divisions = static_cast<int>(
        std::clamp<std::int64_t>(asInt(jsonMember(settings, "divisions")).value_or(4), 1, 1000));
    const double step = (max - min) / divisions;
    QList<StatisticsSourceOption> options;
    for (int i = 0; i <= divisions; ++i) {
        // Each value is computed from the minimum rather than added to the one before, so rounding
        // errors do not pile up.
        double value = min + step * i;
        // std::clamp is undefined when its low bound exceeds its high one, hence the test. With a
        // reversed range the step is negative and the values run down from min to max unclamped.
        if (min <= max) value = std::clamp(value, min, max);
        // The text is rounded to two decimals while the number stays exact. Very small steps can
        // therefore share a key: 0 to 0.004 in four divisions gives "0" five times.
        const QString text = statisticsSliderValueText(value);
        options.append(valueOption(text, text, std::nullopt, value));
    }
    return options;
}

}  // namespace

// Tests for the two types that are excluded, so a new enumerator counts as compatible at once and
// then needs its own case in statisticsSourceOptionsForConfig to offer values.
bool isStatisticsCompatibleClassSelectorType(ClassSelectorFieldType type) {
    return type != ClassSelectorFieldType::numeric && type != ClassSelectorFieldType::text;
}

Result<std::optional<ClassSelectorFieldConfig>, OptionShapeError> extractStatisticsSourceCompatConfig(
    const FormField& field) {
    if (field.type == FormFieldType::classSelector) {
        // The layout is tested before fromMap reads the map. A class selector in another layout is
        // a success without a view, not an error.
        if (!isClassSelectorV3Options(field.options))
            return Success(std::optional<ClassSelectorFieldConfig>());
        return Success(std::optional(ClassSelectorFieldConfig::fromMap(field.options)));
    }
    if (field.type != FormFieldType::fieldsList) return Success(std::optional<ClassSelectorFieldConfig>());
    // Three outcomes stay apart: options that cannot be judged fail, options in another layout
    // give no view, and only a recognised fields list is parsed, which may still fail.
    const auto isList = isFieldsListOptions(field.options);
    if (isList.isFailure()) return Failure(isList.error());
    if (!isList.value()) return Success(std::optional<ClassSelectorFieldConfig>());
    return extractFieldsListFieldConfig(field.options).map([](const FieldsListFieldConfig& config) {
        return std::optional(config.asClassSelectorCompatConfig());
    });
}

// Having no view is carried through as a success without a type, so callers can tell "not a
// source" from "could not be read".
Result<std::optional<ClassSelectorFieldType>, OptionShapeError> extractStatisticsSourceType(
    const FormField& field) {
    return extractStatisticsSourceCompatConfig(field).map(
        [](const std::optional<ClassSelectorFieldConfig>& view) -> std::optional<ClassSelectorFieldType> {
            if (!view) return std::nullopt;
            return view->type;
        });
}

// False covers both a field without a view and one whose slot type is excluded; a failure means
// only that the options could not be read.
Result<bool, OptionShapeError> isStatisticsCompatibleSourceField(const FormField& field) {
    return extractStatisticsSourceType(field).map([](const std::optional<ClassSelectorFieldType>& type) {
        return type.has_value() && isStatisticsCompatibleClassSelectorType(*type);
    });
}

ShapeResult compatibleStatisticsSourceFields(const QList<FormField>& fields,
                                             const QString& statisticsFieldId) {
    QList<FormField> sources;
    for (const FormField& field : fields) {
        // Skipped before its options are looked at, so a statistics field can neither be its own
        // source nor fail this call.
        if (field.id == statisticsFieldId) continue;
        const auto compatible = isStatisticsCompatibleSourceField(field);
        // One unreadable field fails the whole call, and the sources gathered so far are dropped.
        if (compatible.isFailure()) return Failure(compatible.error());
        if (compatible.value()) sources.append(field);
    }
    return Success(sources);
}

Result<std::optional<FormField>, OptionShapeError> resolveStatisticsSourceField(
    const StatisticsFieldConfig& config, const QList<FormField>& fields, const QString& statisticsFieldId) {
    // Built before the id is looked at, so an unreadable field makes the call fail even when no
    // source is configured.
    const auto sources = compatibleStatisticsSourceFields(fields, statisticsFieldId);
    if (sources.isFailure()) return Failure(sources.error());
    // Only the configured id is trimmed: " f1 " finds the field "f1", but a field id with blanks
    // around it is never matched.
    const QString sourceId = trimUnicode(config.sourceFieldId.value_or(QString()));
    if (sourceId.isEmpty()) return Success(std::optional<FormField>());
    for (const FormField& field : sources.value()) {
        if (field.id == sourceId) return Success(std::optional(field));
    }
    return Success(std::optional<FormField>());
}

QList<StatisticsSourceOption> statisticsSourceOptionsForConfig(const ClassSelectorFieldConfig& source) {
    const Json& settings = source.settings;
    // Without a default label, compilers that check enum switches can warn when a new type has no
    // case.
    switch (source.type) {
        case ClassSelectorFieldType::attendance:
            return attendanceOptions(settings);
        case ClassSelectorFieldType::dropdown:
            return choiceOptions(settings, {QStringLiteral("Option 1"), QStringLiteral("Option 2")}, true);
        case ClassSelectorFieldType::starChoices:
            return starChoiceOptions(settings);
        case ClassSelectorFieldType::slider:
            return sliderOptions(settings);
        case ClassSelectorFieldType::multiCheckbox:
            return choiceOptions(settings, {}, false);
        case ClassSelectorFieldType::numeric:
        case ClassSelectorFieldType::text:
            break;
    }
    return {};
}

QString statisticsSliderValueText(double value) {
    // Infinities and NaN fail this test and take the two-decimal path, where their text has no
    // point and is returned as it is.
    if (std::isfinite(value) && value == std::trunc(value)) return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 2);
    // Zeros may be cut only after a decimal point. From there "12.50" becomes "12.5", and "0.00"
    // becomes "0." and then "0".
    if (!text.contains(QLatin1Char('.'))) return text;
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

QList<StatisticsBreakdownItemConfig> seedStatisticsBreakdownItemsForSource(
    const ClassSelectorFieldConfig& source) {
    QList<StatisticsBreakdownItemConfig> items;
    for (const StatisticsSourceOption& option : statisticsSourceOptionsForConfig(source)) {
        StatisticsBreakdownItemConfig item;
        // Derived from the key, so seeding the same source again gives the same ids, such as
        // "seed-true". Repeated keys repeat the id until the normalising call at the end.
        item.id = QStringLiteral("seed-") + option.key;
        item.kind = option.kind;
        // A source-value row needs this key: synchronizeStatisticsFieldConfig drops one that has
        // none.
        if (option.kind == StatisticsBreakdownItemKind::sourceValue) item.sourceValueKey = option.key;
        item.label = option.label;
        item.colorValue = option.colorValue;
        items.append(item);
    }
    return normalizeStatisticsBreakdownItems(items);
}

Result<StatisticsFieldConfig, OptionShapeError> synchronizeStatisticsFieldConfig(
    const QList<FormField>& fields, const StatisticsFieldConfig& config, const QString& statisticsFieldId) {
    const auto source = resolveStatisticsSourceField(config, fields, statisticsFieldId);
    if (source.isFailure()) return Failure(source.error());
    // Starts from a full copy, so settings not touched below carry over, subject to normalized().
    StatisticsFieldConfig synced = config;
    std::optional<ClassSelectorFieldConfig> view;
    if (source.value()) {
        const auto extracted = extractStatisticsSourceCompatConfig(*source.value());
        if (extracted.isFailure()) return Failure(extracted.error());
        view = extracted.value();
    }
    // Reached without a view only when no source was resolved, because a compatible field has one.
    if (!view) {
        // The rows stay, so a later binding to a source that offers the same keys can still use
        // them.
        synced.sourceFieldId.reset();
        synced.frozenSourceLabel.reset();
        return Success(synced.normalized());
    }
    QSet<QString> offeredKeys;
    for (const StatisticsSourceOption& option : statisticsSourceOptionsForConfig(*view))
        offeredKeys.insert(option.key);
    synced.breakdownItems.clear();
    // Reads from the argument because the copy's list has just been emptied. Rows "A" and "B"
    // against a source offering "B" and "C" leave just "B".
    for (const StatisticsBreakdownItemConfig& item : config.breakdownItems) {
        const bool counted = item.kind == StatisticsBreakdownItemKind::notFilled ||
                             (item.sourceValueKey && offeredKeys.contains(*item.sourceValueKey));
        if (counted) synced.breakdownItems.append(item);
    }
    const FormField& sourceField = *source.value();
    // Writes back the field's own id, which also removes blanks that surrounded the configured
    // one.
    synced.sourceFieldId = sourceField.id;
    if (sourceField.label) synced.frozenSourceLabel = trimUnicode(*sourceField.label);
    return Success(synced.normalized());
}

}  // namespace sk
