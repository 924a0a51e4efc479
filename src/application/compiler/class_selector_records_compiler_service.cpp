/*
 * Decides which saved records of a source form template feed a class selector that compiles
 * records, and reads filter texts, custom labels and dates out of them. A source template is
 * resolved from the configuration and its fields are offered as choices; records are then judged
 * one by one in evaluateRecord and gathered by eligibleRecords. Template methods read the fields
 * of a FormTemplate, while record methods read the template snapshot inside the record and so
 * depend on that record alone. The value readers do not test eligibility, so callers who need it
 * filter with eligibleRecords first.
 */
#include "application/compiler/class_selector_records_compiler_service.h"

#include "application/compiler/records_compiler_field_names.h"
#include "core/logging/log.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/record_common_value.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/text/field_value_format.h"

#include <algorithm>

namespace sk {
namespace {

using Issue = RecordsCompilerEligibilityIssue;
using FieldType = FormFieldType;

const QString kClassSelectorRecordsCompilerServiceLog = QStringLiteral("RecordsCompiler");

// Turns blank text into no value, so callers need a single test for "not configured": " t1 " gives
// "t1", while "   " gives none. A present result is therefore never empty.
std::optional<QString> normalized(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = trimUnicode(*text);
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

QString printed(const std::optional<QString>& value) { return value.value_or(QStringLiteral("(none)")); }

// The field types each role accepts.
const QList<FieldType> kDateTypes = {FieldType::date, FieldType::dateTime};
const QList<FieldType> kLabelTypes = {FieldType::textInput};
// Used both to offer filter fields and to read their values, so a type added here also needs a
// name in filterFieldLabels, which lists the same types again.
const QList<FieldType> kFilterTypes = {FieldType::textInput, FieldType::dropdown, FieldType::radioGroup, FieldType::classesDropdown};

QList<FormField> fieldsOfTypes(const QList<FormField>& fields, const QList<FieldType>& types) {
    QList<FormField> accepted;
    for (const FormField& field : fields) {
        if (types.contains(field.type)) accepted.append(field);
    }
    return accepted;
}

// Turns a null template into an empty list, which is why the ForTemplate methods need no null
// check of their own.
QList<FormField> fieldsOf(const FormTemplate* formTemplate) {
    return formTemplate ? formTemplate->fields : QList<FormField>();
}

// An absent id counts as not contained. The comparison is exact, so an id with stray spaces has to
// be normalised before it gets here.
bool containsFieldId(const QList<FormField>& fields, const std::optional<QString>& id) {
    return id && std::any_of(fields.begin(), fields.end(),
                             [&id](const FormField& field) { return field.id == *id; });
}

// The one test for a compiling selector, shared by the template check and the record check so that
// both reject the same options.
bool compilesRecords(const Json& classSelectorOptions) {
    return extractClassSelectorFieldConfig(classSelectorOptions).recordsCompiler.enabled;
}

// Expects both requirements already normalised, since they are compared with trimmed record
// values. Two ids settle the matter alone: required "t1" against record "t2" fails even if the
// titles agree. The title is consulted only when one side lacks an id, and with no required title
// that case fails too.
bool matchesSourceTemplate(const SavedRecord& record, const std::optional<QString>& requiredId,
                           const std::optional<QString>& requiredTitle) {
    if (!requiredId && !requiredTitle) return false;
    const std::optional<QString> recordTemplateId = normalized(record.templateRefId);
    if (requiredId && recordTemplateId) return *requiredId == *recordTemplateId;
    return requiredTitle && trimUnicode(record.templateSnapshot.title) == *requiredTitle;
}

// A class id on the record outranks names: a record of class "c2" fails for "c1" even when both
// classes are called "Maths". The selected id is compared as given, so the caller passes it
// without surrounding spaces.
bool matchesClass(const SavedRecord& record, const QString& selectedClassId,
                  const std::optional<QString>& selectedClassName) {
    const QString recordClassId = trimUnicode(record.classRefId.value_or(QString()));
    if (!recordClassId.isEmpty()) return recordClassId == selectedClassId;
    const std::optional<QString> selectedName = normalized(selectedClassName);
    // With neither a class id on the record nor a name to compare, nothing contradicts the
    // selection, so the record is let through.
    if (!selectedName) return true;
    if (!record.classSnapshot) return false;
    const QString recordClassName = trimUnicode(record.classSnapshot->name);
    return !recordClassName.isEmpty() && recordClassName == *selectedName;
}

// A field of the record's template rebuilt from its snapshot, with the record's value of it.
struct RecordFieldValue {
    FormField field;
    Json value;
};

// Returns none for a blank id, an id the snapshot lacks, or a snapshot that cannot be turned back
// into a form field. It accepts a field of whatever type, so each caller must check the type
// before interpreting the value.
std::optional<RecordFieldValue> recordFieldValue(const SavedRecord& record, const QString& fieldId) {
    const QString id = trimUnicode(fieldId);
    if (id.isEmpty()) return std::nullopt;
    const auto& snapshots = record.templateSnapshot.fields;
    const auto snapshot = std::find_if(snapshots.begin(), snapshots.end(),
                                       [&id](const FieldSnapshot& each) { return each.id == id; });
    if (snapshot == snapshots.end()) return std::nullopt;
    const std::optional<FormField> field = fieldSnapshotToFormField(*snapshot);
    if (!field) return std::nullopt;
    return RecordFieldValue{*field, resolveCommonFieldValueFromRecord(record, id)};
}

// The type tested is the one in the record's snapshot, not that of the current template. Text that
// formats to blanks becomes none, so callers never receive an empty string.
std::optional<QString> displayTextOfField(const SavedRecord& record, const QString& fieldId,
                                          const QList<FieldType>& types) {
    const std::optional<RecordFieldValue> found = recordFieldValue(record, fieldId);
    if (!found || !types.contains(found->field.type)) return std::nullopt;
    return normalized(formatFormFieldDisplayValue(found->field, found->value));
}

// The second comparison excludes text without letter case: "science" passes, whereas "2024" equals
// both its lower and upper forms and does not.
bool isEntirelyLowerCase(const QString& text) { return text == text.toLower() && text != text.toUpper(); }

}  // namespace

bool ClassSelectorRecordsCompilerService::isAvailableSourceTemplate(const FormTemplate& formTemplate) const {
    if (formTemplate.deletedAt) return false;
    const std::optional<FormField> field = resolveSourceTemplateClassSelectorField(formTemplate);
    // Looks at the first matching selector only: if that one compiles records, the template is
    // unavailable even when a later selector does not.
    return field && !compilesRecords(field->options);
}

std::optional<FormField> ClassSelectorRecordsCompilerService::resolveSourceTemplateClassSelectorField(
    const FormTemplate& formTemplate) const {
    for (const FormField& field : formTemplate.fields) {
        // A class selector in another layout is skipped rather than ending the search, so a later
        // one can still be the source.
        if (field.type == FieldType::classSelector && isClassSelectorV3Options(field.options)) return field;
    }
    return std::nullopt;
}

QList<FormTemplate> ClassSelectorRecordsCompilerService::availableSourceTemplates(
    const QList<FormTemplate>& templates) const {
    QList<FormTemplate> available;
    for (const FormTemplate& formTemplate : templates) {
        if (isAvailableSourceTemplate(formTemplate)) available.append(formTemplate);
    }
    return available;
}

std::optional<FormTemplate> ClassSelectorRecordsCompilerService::resolveConfiguredSourceTemplate(
    const QList<FormTemplate>& templates, const ClassSelectorRecordsCompilerConfig& config) const {
    // A configured id closes the title route. If "t9" is gone but another template carries the
    // stored title, the result is none, so a lookalike is not picked up silently. Availability is
    // not tested in either route; the list passed in decides that.
    if (const std::optional<QString> id = normalized(config.sourceTemplateId)) {
        for (const FormTemplate& formTemplate : templates) {
            if (formTemplate.id != *id) continue;
            log(QStringLiteral("Resolved configured source template by id: ") + *id, kClassSelectorRecordsCompilerServiceLog);
            return formTemplate;
        }
        log(QStringLiteral("Configured source template id ") + *id +
                QStringLiteral(" was not found in current templates list"),
            kClassSelectorRecordsCompilerServiceLog);
        return std::nullopt;
    }
    const std::optional<QString> title = config.effectiveSourceTemplateTitle();
    if (!title) return std::nullopt;
    for (const FormTemplate& formTemplate : templates) {
        if (trimUnicode(formTemplate.title) != *title) continue;
        // Logs the id found, not the title searched for, in keeping with the rule that titles stay
        // out of the log.
        log(QStringLiteral("Resolved configured source template by title: ") + formTemplate.id, kClassSelectorRecordsCompilerServiceLog);
        return formTemplate;
    }
    log(QStringLiteral("Configured source template title was not found in current templates list"),
        kClassSelectorRecordsCompilerServiceLog);
    return std::nullopt;
}

std::optional<FormTemplate> ClassSelectorRecordsCompilerService::resolveEffectiveSourceTemplate(
    const QList<FormTemplate>& templates, const ClassSelectorRecordsCompilerConfig& config) const {
    std::optional<FormTemplate> resolved = resolveConfiguredSourceTemplate(templates, config);
    // A configured id or title that is not found has already logged its own line; when nothing is
    // configured, this is the only trace.
    if (!resolved) log(QStringLiteral("No effective source template could be resolved"), kClassSelectorRecordsCompilerServiceLog);
    return resolved;
}

QList<FormField> ClassSelectorRecordsCompilerService::availableConnectedDateFields(
    const QList<FormField>& fields) const {
    return fieldsOfTypes(fields, kDateTypes);
}

QList<FormField> ClassSelectorRecordsCompilerService::availableConnectedDateFieldsForTemplate(
    const FormTemplate* formTemplate) const {
    return availableConnectedDateFields(fieldsOf(formTemplate));
}

QList<FormField> ClassSelectorRecordsCompilerService::availableConnectedLabelFields(
    const QList<FormField>& fields) const {
    return fieldsOfTypes(fields, kLabelTypes);
}

QList<FormField> ClassSelectorRecordsCompilerService::availableConnectedLabelFieldsForTemplate(
    const FormTemplate* formTemplate) const {
    return availableConnectedLabelFields(fieldsOf(formTemplate));
}

QList<FormField> ClassSelectorRecordsCompilerService::availableFilterFields(
    const QList<FormField>& fields) const {
    return fieldsOfTypes(fields, kFilterTypes);
}

QList<FormField> ClassSelectorRecordsCompilerService::availableFilterFieldsForTemplate(
    const FormTemplate* formTemplate) const {
    return availableFilterFields(fieldsOf(formTemplate));
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::connectedDateFieldLabels(
    const QList<FormField>& fields, const QString& dateTypeName, const QString& dateTimeTypeName) const {
    // The types repeat kDateTypes because each is paired with its display name. Keep the two in
    // step, or a field could be offered without a label.
    return namedConnectableFields(fields, {{FieldType::date, dateTypeName}, {FieldType::dateTime, dateTimeTypeName}});
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::connectedDateFieldLabelsForTemplate(
    const FormTemplate* formTemplate, const QString& dateTypeName, const QString& dateTimeTypeName) const {
    return connectedDateFieldLabels(fieldsOf(formTemplate), dateTypeName, dateTimeTypeName);
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::connectedLabelFieldLabels(
    const QList<FormField>& fields, const QString& textInputTypeName) const {
    return namedConnectableFields(fields, {{FieldType::textInput, textInputTypeName}});
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::connectedLabelFieldLabelsForTemplate(
    const FormTemplate* formTemplate, const QString& textInputTypeName) const {
    return connectedLabelFieldLabels(fieldsOf(formTemplate), textInputTypeName);
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::filterFieldLabels(
    const QList<FormField>& fields, const FilterTypeNames& typeNames) const {
    // The four names are all plain strings, so the compiler would not notice a swapped pair.
    return namedConnectableFields(fields, {{FieldType::textInput, typeNames.textInput},
                                           {FieldType::dropdown, typeNames.dropdown},
                                           {FieldType::radioGroup, typeNames.radioGroup},
                                           {FieldType::classesDropdown, typeNames.classesDropdown}});
}

OrderedMap<QString> ClassSelectorRecordsCompilerService::filterFieldLabelsForTemplate(
    const FormTemplate* formTemplate, const FilterTypeNames& typeNames) const {
    return filterFieldLabels(fieldsOf(formTemplate), typeNames);
}

ClassSelectorRecordsCompilerConfig
ClassSelectorRecordsCompilerService::updatedConfigForSourceTemplateSelection(
    const std::optional<QString>& connectedDateFieldId, const ClassSelectorRecordsCompilerConfig& current,
    const std::optional<QString>& customLabelFieldId, const FormTemplate& chosen,
    const std::optional<QString>& filterFieldId) const {
    const QList<FormField> dates = availableConnectedDateFields(chosen.fields);
    const QList<FormField> labels = availableConnectedLabelFields(chosen.fields);
    const QList<FormField> filters = availableFilterFields(chosen.fields);

    // Starts from a copy so that settings not touched below survive the change of template.
    ClassSelectorRecordsCompilerConfig updated = current;
    updated.sourceTemplateId = chosen.id;
    updated.sourceTemplateTitle = chosen.title;
    // Unlike the filter, the date does not fall back to the current field. Once cleared,
    // resolveConnectedDateValue uses the record's save time.
    updated.connectedDateFieldId =
        containsFieldId(dates, connectedDateFieldId) ? connectedDateFieldId : std::nullopt;
    const std::optional<QString> currentFilter = normalized(current.filterFieldId);
    if (containsFieldId(filters, filterFieldId)) {
        updated.filterFieldId = filterFieldId;
    } else {
        // The current filter survives only if the chosen template has a filter field with that
        // same id, for example when the same template is chosen again.
        updated.filterFieldId = containsFieldId(filters, currentFilter) ? currentFilter : std::nullopt;
    }
    updated.useCustomLabel = current.useCustomLabel && !labels.isEmpty();
    if (!updated.useCustomLabel) {
        updated.customLabelFieldId.reset();
    } else {
        // The flag is still set only if labels has an entry, so first() has something to return.
        // With labels "a" and "b", a request for "c" gives "a".
        updated.customLabelFieldId =
            containsFieldId(labels, customLabelFieldId) ? *customLabelFieldId : labels.first().id;
    }
    return updated;
}

std::optional<FieldSnapshot> ClassSelectorRecordsCompilerService::resolveSourceClassSelectorField(
    const SavedRecord& record) const {
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
        // A snapshot stores its type as text, hence the comparison by type name instead of by enum
        // value as for a template.
        if (snapshot.type == formFieldTypeName(FieldType::classSelector) &&
            isClassSelectorV3Options(snapshot.options))
            return snapshot;
    }
    return std::nullopt;
}

RecordsCompilerEligibility ClassSelectorRecordsCompilerService::evaluateRecord(
    const SavedRecord& record, const std::optional<QString>& sourceTemplateId,
    const std::optional<QString>& sourceTemplateTitle, const QString& selectedClassId,
    const std::optional<QString>& selectedClassName) const {
    const std::optional<QString> requiredId = normalized(sourceTemplateId);
    const std::optional<QString> requiredTitle = normalized(sourceTemplateTitle);
    // Called on the spot, so each early return still passes through the single log statement
    // below. The order of the checks decides which issue is reported when several apply.
    const auto verdict = [&]() -> RecordsCompilerEligibility {
        if (record.deletedAt) return RecordsCompilerEligibility::rejected(Issue::deletedRecord);
        if (!matchesSourceTemplate(record, requiredId, requiredTitle)) {
            // The matcher returns false both for no requirement and for a failed one; this
            // separates the two, so a blank id and title give missingRecordType.
            return RecordsCompilerEligibility::rejected(
                requiredId || requiredTitle ? Issue::mismatchedRecordType : Issue::missingRecordType);
        }
        const std::optional<FieldSnapshot> source = resolveSourceClassSelectorField(record);
        if (!source) return RecordsCompilerEligibility::rejected(Issue::missingClassSelector);
        if (compilesRecords(source->options))
            return RecordsCompilerEligibility::rejected(Issue::compilerEnabled);
        if (!matchesClass(record, selectedClassId, selectedClassName))
            return RecordsCompilerEligibility::rejected(Issue::mismatchedClass);
        if (record.students.isEmpty()) return RecordsCompilerEligibility::rejected(Issue::noStudents);
        return RecordsCompilerEligibility::eligible();
    }();
    const QString decision =
        verdict.issue ? QStringLiteral("rejected:") + recordsCompilerEligibilityIssueName(*verdict.issue)
                      : QStringLiteral("eligible");
    // Passing all values to one arg() call fills the placeholders in a single pass, so an id
    // containing "%2" is not expanded again. Record ids are printed as stored, the required id
    // after trimming.
    log(QStringLiteral("Record %1 => %2 | recordTemplateRefId=%3 recordClassRefId=%4 selectedClassId=%5 "
                       "requiredSourceTemplateId=%6")
            .arg(record.id, decision, printed(record.templateRefId), printed(record.classRefId),
                 selectedClassId, printed(requiredId)),
        kClassSelectorRecordsCompilerServiceLog, LogLevel::fine);
    return verdict;
}

QList<SavedRecord> ClassSelectorRecordsCompilerService::eligibleRecords(
    const QList<SavedRecord>& records, const std::optional<QString>& sourceTemplateId,
    const std::optional<QString>& sourceTemplateTitle, const QString& selectedClassId,
    const std::optional<QString>& selectedClassName) const {
    QList<SavedRecord> eligible;
    OrderedMap<int> rejections;
    for (const SavedRecord& record : records) {
        const RecordsCompilerEligibility verdict =
            evaluateRecord(record, sourceTemplateId, sourceTemplateTitle, selectedClassId, selectedClassName);
        if (verdict.isEligible()) {
            eligible.append(record);
            continue;
        }
        const QString issue = toText(*verdict.issue);
        // find gives null for an issue not yet counted, so three rejections for one issue store 1,
        // 2 and then 3.
        const int* counted = rejections.find(issue);
        rejections.insert(issue, counted ? *counted + 1 : 1);
    }
    QStringList counts;
    for (const auto& [issue, count] : rejections)
        counts.append(issue + QStringLiteral(": ") + QString::number(count));
    log(QStringLiteral("Eligibility summary: input=%1 eligible=%2 selectedClassId=%3 sourceTemplateId=%4 "
                       "rejections={%5}")
            .arg(QString::number(records.size()), QString::number(eligible.size()), selectedClassId,
                 printed(normalized(sourceTemplateId)), counts.join(QStringLiteral(", "))),
        kClassSelectorRecordsCompilerServiceLog);
    return eligible;
}

std::optional<QString> ClassSelectorRecordsCompilerService::resolveFilterValue(
    const SavedRecord& record, const QString& filterFieldId) const {
    return displayTextOfField(record, filterFieldId, kFilterTypes);
}

QStringList ClassSelectorRecordsCompilerService::resolveFilterValues(const QList<SavedRecord>& records,
                                                                     const QString& filterFieldId) const {
    OrderedMap<QString> spellings;  // lower-case form -> the spelling kept
    for (const SavedRecord& record : records) {
        const std::optional<QString> value = resolveFilterValue(record, filterFieldId);
        if (!value) continue;
        const QString key = value->toLower();
        const QString* kept = spellings.find(key);
        // A kept spelling gives way only while it is all lower case. "science" then "Science"
        // keeps "Science", but "SCIENCE" then "Science" keeps "SCIENCE", so record order matters
        // between capitalised forms.
        if (!kept || (isEntirelyLowerCase(*kept) && !isEntirelyLowerCase(*value)))
            spellings.insert(key, *value);
    }
    QList<std::pair<QString, QString>> sorted(spellings.begin(), spellings.end());
    // Compares the lower-case keys by character code, not by the user's locale, so "école" sorts
    // after "zoo".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList values;
    for (const auto& [key, spelling] : sorted) values.append(spelling);
    return values;
}

std::optional<Timestamp> ClassSelectorRecordsCompilerService::resolveConnectedDateValue(
    const SavedRecord& record, const std::optional<QString>& connectedDateFieldId) const {
    const QString id = trimUnicode(connectedDateFieldId.value_or(QString()));
    if (id.isEmpty()) return record.savedAt;
    const std::optional<RecordFieldValue> found = recordFieldValue(record, id);
    if (!found || !kDateTypes.contains(found->field.type)) return std::nullopt;
    // Parses the stored value's text rather than the display text used for labels and filters,
    // whose format is meant for readers.
    return Timestamp::parseIso8601(trimUnicode(textForm(found->value)));
}

std::optional<QString> ClassSelectorRecordsCompilerService::resolveCustomLabelValue(
    const SavedRecord& record, const std::optional<QString>& customLabelFieldId) const {
    // An absent id becomes an empty string, which recordFieldValue answers with none.
    return displayTextOfField(record, customLabelFieldId.value_or(QString()), kLabelTypes);
}

QString ClassSelectorRecordsCompilerService::resolveRecordTypeLabel(const SavedRecord& record) const {
    QString label = trimUnicode(record.templateSnapshot.title);
    if (label.isEmpty()) label = QStringLiteral("Record");
    // Tests for presence, not for a non-zero number, so version 0 prints " - v0". A blank title
    // with version 2 gives "Record - v2".
    if (record.templateSnapshot.version)
        label += QStringLiteral(" - v") + QString::number(*record.templateSnapshot.version);
    return label;
}

ClassSelectorRecordsCompilerPayload extractClassSelectorRecordsCompilerPayload(const Json& stored) {
    // fromMap is reached only with a JSON object; null, an array or plain text stops here.
    if (!stored.is_object()) return {};
    return ClassSelectorRecordsCompilerPayload::fromMap(stored);
}

}  // namespace sk
