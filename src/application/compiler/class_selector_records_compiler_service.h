#pragma once

#include "application/compiler/records_compiler_eligibility.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/ordered_map.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/entities/saved_record.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The rules of a class selector that compiles records: instead of asking for an answer per
// student, it gathers the per-student class selector answers that earlier saved records of
// another form template (its source, shown as the record type) hold for the same class.
//
// Which templates can be a source, which of their fields can serve as the connected date, the
// custom label and the filter, which saved records may be compiled for a class, and which texts
// stand for a compiled record. Stateless: every input is passed in, nothing is read from or
// written to storage. Its decisions are logged under "RecordsCompiler" with ids only, never
// titles, names or values. Main thread or any other; it holds nothing.
//
// A template's source field is its first class selector in the current layout (options with
// "version" 3, or a "fieldType" key); a saved record's is the same among its template
// snapshot's fields. An id or title "normalised" is trimmed, and none when blank.
class ClassSelectorRecordsCompilerService {
public:
    // --- Source templates

    // Not deleted, has a source field, and that field does not compile records itself (so
    // compilers never chain).
    bool isAvailableSourceTemplate(const FormTemplate& formTemplate) const;
    std::optional<FormField> resolveSourceTemplateClassSelectorField(const FormTemplate& formTemplate) const;
    // The available ones, in the order given.
    QList<FormTemplate> availableSourceTemplates(const QList<FormTemplate>& templates) const;

    // The template the configuration names: by its normalised source id when it has one (the
    // first template with exactly that id; never falling back to the title), else by its
    // normalised title (the first template whose trimmed title equals it, letter case counting);
    // none when nothing matches or nothing is configured.
    std::optional<FormTemplate> resolveConfiguredSourceTemplate(
        const QList<FormTemplate>& templates, const ClassSelectorRecordsCompilerConfig& config) const;
    // The same, logging when none is found.
    std::optional<FormTemplate> resolveEffectiveSourceTemplate(
        const QList<FormTemplate>& templates, const ClassSelectorRecordsCompilerConfig& config) const;

    // --- Connectable fields of a source template, in field order. The ForTemplate twins take
    // the template's fields and give nothing for no template (nullptr).

    // Date and date-time fields.
    QList<FormField> availableConnectedDateFields(const QList<FormField>& fields) const;
    QList<FormField> availableConnectedDateFieldsForTemplate(const FormTemplate* formTemplate) const;
    // Text inputs.
    QList<FormField> availableConnectedLabelFields(const QList<FormField>& fields) const;
    QList<FormField> availableConnectedLabelFieldsForTemplate(const FormTemplate* formTemplate) const;
    // Text inputs, dropdowns, radio groups and classes dropdowns.
    QList<FormField> availableFilterFields(const QList<FormField>& fields) const;
    QList<FormField> availableFilterFieldsForTemplate(const FormTemplate* formTemplate) const;

    // Field id -> the text that names the field in a chooser, in field order: its trimmed label,
    // or for an unlabelled field the caller's name of its type (in the user's language), " - "
    // and the count of unlabelled fields of that type so far, from 1 ("Date - 1", "Visit",
    // "Date & Time - 1", "Date - 2").
    OrderedMap<QString> connectedDateFieldLabels(const QList<FormField>& fields, const QString& dateTypeName,
                                                 const QString& dateTimeTypeName) const;
    OrderedMap<QString> connectedDateFieldLabelsForTemplate(const FormTemplate* formTemplate,
                                                            const QString& dateTypeName,
                                                            const QString& dateTimeTypeName) const;
    OrderedMap<QString> connectedLabelFieldLabels(const QList<FormField>& fields,
                                                  const QString& textInputTypeName) const;
    OrderedMap<QString> connectedLabelFieldLabelsForTemplate(const FormTemplate* formTemplate,
                                                             const QString& textInputTypeName) const;
    struct FilterTypeNames {
        QString classesDropdown;
        QString dropdown;
        QString radioGroup;
        QString textInput;
    };
    OrderedMap<QString> filterFieldLabels(const QList<FormField>& fields,
                                          const FilterTypeNames& typeNames) const;
    OrderedMap<QString> filterFieldLabelsForTemplate(const FormTemplate* formTemplate,
                                                     const FilterTypeNames& typeNames) const;

    // The configuration pointed at a newly chosen source template: its id and title, the
    // requested connected date and filter fields where the template has them (the filter
    // falling back to the current one, else none), the custom label kept on only while the
    // template has text inputs (the requested one, else the first). Every other setting stays.
    ClassSelectorRecordsCompilerConfig updatedConfigForSourceTemplateSelection(
        const std::optional<QString>& connectedDateFieldId, const ClassSelectorRecordsCompilerConfig& current,
        const std::optional<QString>& customLabelFieldId, const FormTemplate& chosen,
        const std::optional<QString>& filterFieldId) const;

    // --- Saved records

    std::optional<FieldSnapshot> resolveSourceClassSelectorField(const SavedRecord& record) const;

    // The verdict on one record for the source template (normalised id and title) and the
    // selected class; the first failing check decides, in the order of
    // RecordsCompilerEligibilityIssue. A record matches the source by id when both it and the
    // configuration have one, else by its snapshot's trimmed title. It matches the class by its
    // class id when it has one; without one, when no class name is selected, or when its class
    // snapshot's trimmed name equals the selected one. Logs one line.
    RecordsCompilerEligibility evaluateRecord(const SavedRecord& record,
                                              const std::optional<QString>& sourceTemplateId,
                                              const std::optional<QString>& sourceTemplateTitle,
                                              const QString& selectedClassId,
                                              const std::optional<QString>& selectedClassName) const;
    // The eligible records, in the order given; logs a summary with the rejections per issue.
    QList<SavedRecord> eligibleRecords(const QList<SavedRecord>& records,
                                       const std::optional<QString>& sourceTemplateId,
                                       const std::optional<QString>& sourceTemplateTitle,
                                       const QString& selectedClassId,
                                       const std::optional<QString>& selectedClassName) const;

    // The record's value of its field with the trimmed id (its common value, else its first
    // student's), as display text, trimmed; none when the id is blank, the field is missing, of
    // another type than a filter field, or the text is empty.
    std::optional<QString> resolveFilterValue(const SavedRecord& record, const QString& filterFieldId) const;
    // One spelling per letter-case-insensitive value, sorted by the lower-case forms: a spelling
    // with capitals replaces an all-lower-case one, otherwise the first stays ("Science" wins
    // over "science" and "SCIENCE").
    QStringList resolveFilterValues(const QList<SavedRecord>& records, const QString& filterFieldId) const;
    // With no field configured (none or blank), the record's save time. Otherwise the date
    // or date-time field's value read as ISO-8601; none when the field is missing, of another
    // type, empty or unreadable (never the save time then).
    std::optional<Timestamp> resolveConnectedDateValue(
        const SavedRecord& record, const std::optional<QString>& connectedDateFieldId) const;
    // As resolveFilterValue, for a text input only.
    std::optional<QString> resolveCustomLabelValue(const SavedRecord& record,
                                                   const std::optional<QString>& customLabelFieldId) const;
    // The snapshot's trimmed title ("Record" when blank), then " - v" and its version when it
    // has one: "Weekly Quiz - v3".
    QString resolveRecordTypeLabel(const SavedRecord& record) const;
};

// A compiling class selector's stored value: the payload of a JSON map, the empty payload (no
// records, no texts) for anything else.
ClassSelectorRecordsCompilerPayload extractClassSelectorRecordsCompilerPayload(const Json& stored);

}  // namespace sk
