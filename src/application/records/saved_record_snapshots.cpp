/*
 * Copies a template, its fields, a class and a student into plain values that no longer depend on
 * the live entities. templateSnapshotOf passes each prepared field, with the whole list, through
 * fieldSnapshotOf to frozenFieldOptions, which picks the treatment by field type and resolves
 * labels that would otherwise be looked up later. templateSettingsOfSnapshot goes the other way
 * for the settings alone. Nothing is shared between calls, so the results depend only on the
 * arguments.
 */
#include "application/records/saved_record_snapshots.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

namespace sk {
namespace {

// Undoes storedArgb. The cast keeps the low 32 bits, so 4294901760 gives 0xFFFF0000, and so does a
// negative -65536.
std::optional<std::uint32_t> colourFromStored(const std::optional<std::int64_t>& value) {
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// Erasing on blank text matters because the options start as a copy of the field's own: an older
// value under the key would otherwise stay. A missing text and one of spaces count the same.
void putTrimmedOrRemove(Json& options, const char* key, const std::optional<QString>& text) {
    const QString trimmed = trimUnicode(text.value_or(QString()));
    if (trimmed.isEmpty()) {
        options.erase(key);
    } else {
        options[key] = toJson(trimmed);
    }
}

// The labels are worked out from the field's untouched options, while only the copy is written to.
// `contains` is asked first because indexing a missing key would add it as null; a slot that is
// absent or not a map is left as it is.
Json withFrozenSlotLabels(Json options, const Json& fieldOptions) {
    const auto [slotA, slotB] = extractSlotConfigs(fieldOptions);
    for (const auto& [key, slot] : {std::pair{"slotA", &slotA}, std::pair{"slotB", &slotB}}) {
        if (options.contains(key) && options[key].is_object()) options[key]["frozenLabel"] = toJson(slot->effectiveLabel());
    }
    return options;
}

// The label is resolved before it is assigned, while the configuration still holds what it was
// read with. The result comes from the configuration alone, so keys the caller has already put
// into its own copy are not carried over.
Json frozenClassSelectorOptions(const Json& options) {
    ClassSelectorFieldConfig config = ClassSelectorFieldConfig::fromMap(options);
    config.frozenLabel = config.effectiveLabel();
    return config.toMap();
}

// None when the configuration cannot be read or bound.
std::optional<Json> frozenStatisticsOptions(const FormField& field, const QList<FormField>& preparedFields) {
    const auto parsed = StatisticsFieldConfig::fromMap(field.options);
    if (parsed.isFailure()) return std::nullopt;
    // Binding works on the prepared list and gets this field's own id along with it. The source
    // looked up below is the one the bound configuration names, not the one first parsed.
    const auto bound = synchronizeStatisticsFieldConfig(preparedFields, parsed.value(), field.id);
    if (bound.isFailure()) return std::nullopt;
    StatisticsFieldConfig config = bound.value();
    // Whatever label the binding left is replaced by the one read from the options, which
    // therefore also stands when the source id matches no prepared field.
    config.frozenSourceLabel = parsed.value().frozenSourceLabel;
    if (config.sourceFieldId) {
        for (const FormField& source : preparedFields) {
            if (source.id != *config.sourceFieldId) continue;
            const QString label = trimUnicode(source.label.value_or(QString()));
            // A source labelled "  Score " freezes as "Score"; one labelled with spaces only takes
            // the display name of its type.
            config.frozenSourceLabel = label.isEmpty() ? displayName(source.type) : label;
            break;
        }
    }
    return config.toMap();
}

// Widening from unsigned keeps opaque colours positive: 0xFF000000 is stored as 4278190080, which
// a signed 32-bit integer could not hold.
std::optional<std::int64_t> storedArgb(const std::optional<std::uint32_t>& colour) {
    return colour ? std::optional<std::int64_t>(*colour) : std::nullopt;
}

}  // namespace

Json frozenFieldOptions(const FormField& field, const QList<FormField>& preparedFields) {
    // Options that are not a map start as an empty one, since the writes by key below need an
    // object.
    Json options = field.options.is_object() ? field.options : Json::object();
    // Tells a typed label from a missing one after freezing, when the snapshot's label is merely
    // empty. A label of spaces counts as missing.
    options["hasExplicitLabel"] = !trimUnicode(field.label.value_or(QString())).isEmpty();
    putTrimmedOrRemove(options, "description", field.description);
    putTrimmedOrRemove(options, "moreInfo", field.moreInfo);
    switch (field.type) {
    case FormFieldType::classSelector:
        // The layout is judged on the field's original options, not on the copy that has just
        // gained keys.
        if (isClassSelectorV3Options(field.options)) return frozenClassSelectorOptions(field.options);
        return withFrozenSlotLabels(std::move(options), field.options);
    case FormFieldType::statistics:
        // A readable configuration replaces the prepared copy entirely; only the fallback carries
        // the three keys set above.
        return frozenStatisticsOptions(field, preparedFields).value_or(std::move(options));
    case FormFieldType::fieldsList:
        return options;
    default:
        // Both values are computed from the field and overwrite any stored under these keys. The
        // flag is true for `required` alone, so the name beside it is what tells the remaining
        // states apart.
        options["fieldRequired"] = field.requiredness() == FormFieldRequirementState::required;
        options["fieldRequiredness"] = toJson(formFieldRequirementStateName(field.requiredness()));
        return options;
    }
}

FieldSnapshot fieldSnapshotOf(const FormField& field, const QList<FormField>& preparedFields) {
    FieldSnapshot snapshot;
    snapshot.id = field.id;
    snapshot.label = trimUnicode(field.label.value_or(QString()));
    // A blank description becomes an empty text here but is dropped from the options: "  " gives
    // "" in the snapshot and no "description" key there.
    if (field.description) snapshot.description = trimUnicode(*field.description);
    snapshot.type = formFieldTypeName(field.type);
    snapshot.options = frozenFieldOptions(field, preparedFields);
    return snapshot;
}

// The images come from the arguments, and the template's own image members are not consulted, so
// the caller decides which artwork the record keeps. Both are taken by value and moved in, which
// spares a second copy of the bytes.
TemplateSnapshot templateSnapshotOf(const FormTemplate& prepared, std::optional<QByteArray> headerImage,
                                    std::optional<QByteArray> footerImage) {
    TemplateSnapshot s;
    s.title = prepared.title;
    s.code = prepared.code;
    s.version = prepared.version;
    s.description = prepared.description;
    s.colorValue = storedArgb(prepared.color);
    s.authorName = prepared.authorName;
    s.createdAt = prepared.createdAt;
    // Each field gets the full list, not just those before it, so a statistics field finds its
    // source wherever it stands in the form.
    for (const FormField& field : prepared.fields) s.fields.append(fieldSnapshotOf(field, prepared.fields));
    s.formNote = prepared.formNote;
    s.headerEnabled = prepared.headerEnabled;
    s.headerImage = std::move(headerImage);
    s.customHeaderEnabled = prepared.customHeaderEnabled;
    s.headerImagePickEnabled = prepared.headerImagePickEnabled;
    s.customHeaderSettings = sanitizeCustomHeaderSettings(prepared.customHeaderSettings);
    s.headerFirstPageOnly = prepared.headerFirstPageOnly;
    s.headerDividerEnabled = prepared.headerDividerEnabled;
    s.headerPaddingEnabled = prepared.headerPaddingEnabled;
    s.headerPaddingPx = prepared.headerPaddingPx;
    s.headerDividerLengthPercent = prepared.headerDividerLengthPercent;
    s.headerDividerColorValue = storedArgb(prepared.headerDividerColorValue);
    s.footerEnabled = prepared.footerEnabled;
    s.customFooterEnabled = prepared.customFooterEnabled;
    s.footerImagePickEnabled = prepared.footerImagePickEnabled;
    s.customFooterSettings = sanitizeCustomFooterSettings(prepared.customFooterSettings);
    s.footerImage = std::move(footerImage);
    s.footerFirstPageOnly = prepared.footerFirstPageOnly;
    s.footerDividerEnabled = prepared.footerDividerEnabled;
    s.footerPaddingEnabled = prepared.footerPaddingEnabled;
    s.footerPaddingPx = prepared.footerPaddingPx;
    s.footerDividerLengthPercent = prepared.footerDividerLengthPercent;
    s.footerDividerColorValue = storedArgb(prepared.footerDividerColorValue);
    s.pageNumbersEnabled = prepared.pageNumbersEnabled;
    s.showFormTitleInPdf = prepared.showFormTitleInPdf;
    s.backgroundStartColorValue = storedArgb(prepared.backgroundStartColorValue);
    s.backgroundEndColorValue = storedArgb(prepared.backgroundEndColorValue);
    s.headerHeightPt = prepared.headerHeightPt;
    s.footerHeightPt = prepared.footerHeightPt;
    s.oneLineExportHeightPt = prepared.oneLineExportHeightPt;
    return s;
}

ClassSnapshot classSnapshotOf(const ClassGroup& classGroup) { return ClassSnapshot{classGroup.name}; }

StudentSnapshot studentSnapshotOf(const Student& student) {
    // Filled by position, so the order must follow the members of StudentSnapshot; two neighbours
    // of the same type could be swapped unnoticed.
    return StudentSnapshot{student.id, student.displayName, student.studentCode, student.color,
                           student.defaultColorValue};
}

// Starts from a default FormTemplate, so whatever is not assigned keeps its default, including the
// two image-pick switches. A setting added to templateSnapshotOf has to be added here too if new
// forms are to receive it.
FormTemplate templateSettingsOfSnapshot(const TemplateSnapshot& snapshot) {
    FormTemplate values;
    values.code = snapshot.code;
    values.description = snapshot.description;
    values.color = colourFromStored(snapshot.colorValue);
    values.authorName = snapshot.authorName;
    values.headerEnabled = snapshot.headerEnabled;
    values.headerImage = snapshot.headerImage;
    values.customHeaderEnabled = snapshot.customHeaderEnabled;
    // Copied as stored: the sanitising took place when the snapshot was made, and it is not
    // repeated here.
    values.customHeaderSettings = snapshot.customHeaderSettings;
    values.headerFirstPageOnly = snapshot.headerFirstPageOnly;
    values.headerDividerEnabled = snapshot.headerDividerEnabled;
    values.headerPaddingEnabled = snapshot.headerPaddingEnabled;
    values.headerPaddingPx = static_cast<int>(snapshot.headerPaddingPx);
    values.headerDividerLengthPercent = static_cast<int>(snapshot.headerDividerLengthPercent);
    values.headerDividerColorValue = colourFromStored(snapshot.headerDividerColorValue);
    values.footerEnabled = snapshot.footerEnabled;
    values.footerImage = snapshot.footerImage;
    values.customFooterEnabled = snapshot.customFooterEnabled;
    values.customFooterSettings = snapshot.customFooterSettings;
    values.footerFirstPageOnly = snapshot.footerFirstPageOnly;
    values.footerDividerEnabled = snapshot.footerDividerEnabled;
    values.footerPaddingEnabled = snapshot.footerPaddingEnabled;
    values.footerPaddingPx = static_cast<int>(snapshot.footerPaddingPx);
    values.footerDividerLengthPercent = static_cast<int>(snapshot.footerDividerLengthPercent);
    values.footerDividerColorValue = colourFromStored(snapshot.footerDividerColorValue);
    values.pageNumbersEnabled = snapshot.pageNumbersEnabled;
    values.showFormTitleInPdf = snapshot.showFormTitleInPdf;
    values.backgroundStartColorValue = colourFromStored(snapshot.backgroundStartColorValue);
    values.backgroundEndColorValue = colourFromStored(snapshot.backgroundEndColorValue);
    values.headerHeightPt = snapshot.headerHeightPt;
    values.footerHeightPt = snapshot.footerHeightPt;
    values.oneLineExportHeightPt = snapshot.oneLineExportHeightPt;
    return values;
}

}  // namespace sk
