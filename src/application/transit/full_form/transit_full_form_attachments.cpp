/*
 * Reworks the field list of a form template in two independent passes, each taking the template by
 * value and returning the changed copy. One folds neighbouring image and file fields into a single
 * attachment field and renumbers the result; the other ties unconnected statistics fields to a
 * class selector. Neither reports an error: fields that do not match pass through, and unreadable
 * options are read as defaults.
 */
#include "application/transit/full_form/transit_full_form_attachments.h"

#include "domain/schema/statistics/statistics_field_config.h"

#include <QStringList>

#include <algorithm>

namespace sk {
namespace {

const QStringList kPairedLabels{QStringLiteral("EVIDENS"), QStringLiteral("RPH (RANCANGAN PENGAJARAN HARIAN)"),
                                QStringLiteral("INSTRUMEN"), QStringLiteral("LAPORAN VISUAL")};

QString pairLabel(const FormField& field) { return field.label.value_or(QString()).trimmed().toUpper(); }

bool isPairStart(const FormField& image, const FormField& file) {
    if (image.type != FormFieldType::image || file.type != FormFieldType::file) return false;
    const QString label = pairLabel(image);
    return kPairedLabels.contains(label) && pairLabel(file) == label;
}

// A fraction is cut toward zero (4.8 gives 4), and a value that is not a number counts as 0.
std::int64_t wholeNumber(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    return 0;
}

Json listOrEmpty(const Json& value) { return value.is_array() ? value : Json::array(); }

bool isFalse(const Json& value) { return value.is_boolean() && !value.get<bool>(); }
bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

FormField mergedPair(const FormField& image, const FormField& file) {
    FormField merged = image;
    merged.type = FormFieldType::fileAndImages;
    Json options = image.options.is_object() ? image.options : Json::object();
    // Counts of 3 and 5 give 5; 3 and a value that is not a number give 3.
    options["maxCount"] = std::max(wholeNumber(image.option("maxCount")), wholeNumber(file.option("maxCount")));
    const Json extensions = file.option("allowedExtensions");
    options["allowedExtensions"] = extensions.is_array() && !extensions.empty() ? extensions : Json::array({"pdf"});
    Json attachments = listOrEmpty(image.option("defaultImages"));
    for (const Json& item : listOrEmpty(file.option("defaultFiles"))) attachments.push_back(item);
    options["defaultAttachments"] = attachments;
    // Only an explicit false forbids edits, so a value of another type allows them. The caption
    // and hiding flags below work the other way round and need an explicit true.
    options["allowDefaultEdits"] =
        !isFalse(image.option("allowDefaultEdits")) && !isFalse(file.option("allowDefaultEdits"));
    options["cameraCapture"] = true;
    options["captionsEnabled"] = isTrue(image.option("captionsEnabled"));
    options["hideIfEmptyInExport"] =
        isTrue(image.option("hideIfEmptyInExport")) || isTrue(file.option("hideIfEmptyInExport"));
    // The options began as a copy of the picture field's, so the old lists are removed once their
    // items are in "defaultAttachments".
    options.erase("defaultImages");
    options.erase("defaultFiles");
    merged.options = std::move(options);
    return merged;
}

}  // namespace

FormTemplate normalizeTransitFullFormAttachmentFields(FormTemplate formTemplate) {
    QList<FormField> fields;
    const QList<FormField>& given = formTemplate.fields;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (i + 1 < given.size() && isPairStart(given[i], given[i + 1])) {
            fields.append(mergedPair(given[i], given[i + 1]));
            // Steps over the file field just merged, so that it is neither added again nor taken
            // as the start of another pair.
            ++i;
        } else {
            fields.append(given[i]);
        }
    }
    for (qsizetype i = 0; i < fields.size(); ++i) fields[i].order = i;
    formTemplate.fields = std::move(fields);
    return formTemplate;
}

FormTemplate connectTransitFullFormStatistics(FormTemplate formTemplate) {
    const auto selector = std::find_if(formTemplate.fields.cbegin(), formTemplate.fields.cend(),
                                       [](const FormField& field) { return field.type == FormFieldType::classSelector; });
    if (selector == formTemplate.fields.cend()) return formTemplate;
    // Copied out before the loop, because iterating the list for writing may detach it from shared
    // data and leave the iterator pointing into the old list.
    const QString sourceId = selector->id;
    const QString sourceLabel = selector->label.value_or(QString());
    for (FormField& field : formTemplate.fields) {
        if (field.type != FormFieldType::statistics) continue;
        StatisticsFieldConfig config =
            extractStatisticsFieldConfig(field.options).getOrElse([](const auto&) { return StatisticsFieldConfig{}; });
        // A source of blanks only counts as unconnected; a field with a real source is left
        // untouched.
        if (config.sourceFieldId && !config.sourceFieldId->trimmed().isEmpty()) continue;
        config.sourceFieldId = sourceId;
        config.frozenSourceLabel = sourceLabel;
        field.options = config.toMap();
    }
    return formTemplate;
}

}  // namespace sk
