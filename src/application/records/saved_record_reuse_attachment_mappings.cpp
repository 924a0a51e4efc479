/*
 * Pairs the attachment keys of a saved record with the keys the same attachments take in a live
 * form. The record's fields are gathered from its template snapshot and each is resolved to a live
 * field; the types of the two then decide whether one key is mapped directly or a set of
 * note-image keys is built, per student or per row. Each pair passes through one append helper,
 * where blank and repeated source keys are dropped. The record and form are only read; the
 * returned list is the whole result.
 */
#include "application/records/saved_record_reuse_attachment_mappings.h"

#include "application/records/saved_record_reuse_targets.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/fields_list/fields_list_config.h"

namespace sk {
namespace {

// The record's own fields: its field snapshots (those of a known type and readable options),
// then its visible custom header and footer runtime fields.
FieldsById sourceCommonFieldsById(const SavedRecord& record) {
    FieldsById fields;
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
        // A snapshot that yields no field is skipped instead of failing the build, so attachments
        // kept under its id get no mapping.
        if (auto field = sanitizedFieldOfSnapshot(snapshot)) fields.insert(field->id, *field);
    }
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    const auto insertAll = [&](const QList<FormField>& more) {
        for (const FormField& field : more) fields.insert(field.id, field);
    };
    // Both switches must be on, the same test reusableCommonFieldsById makes for the live form, so
    // the two sides of a pairing are gathered by one rule.
    if (snapshot.headerEnabled && snapshot.customHeaderEnabled)
        insertAll(buildVisibleHeaderRuntimeFields(snapshot.customHeaderSettings));
    if (snapshot.footerEnabled && snapshot.customFooterEnabled)
        insertAll(buildVisibleFooterRuntimeFields(snapshot.customFooterSettings));
    return fields;
}

// Keeps the first pair for a source: after (a, x), a call with (a, y) changes nothing. Targets are
// not compared, so (b, x) is still added and two sources may share one target.
void addMapping(QList<SavedRecordAttachmentFieldMapping>& mappings, const QString& source, const QString& target) {
    if (isBlank(source) || isBlank(target)) return;
    for (const SavedRecordAttachmentFieldMapping& mapping : mappings) {
        if (mapping.sourceFieldId == source) return;
    }
    mappings.append({source, target});
}

// Permission for images counts only together with permission for notes. Options outside the V3
// layout answer false before any configuration is read.
bool takesClassSelectorNoteImages(const FormField& field) {
    if (!isClassSelectorV3Options(field.options)) return false;
    const ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
    return config.allowStudentNote && config.allowNoteImageAttachments;
}

// The configuration of a fields list whose rows take note images; none otherwise.
std::optional<FieldsListFieldConfig> fieldsListWithNoteImages(const FormField& field) {
    const auto isList = isFieldsListOptions(field.options);
    // Options that cannot be read are treated like those of another field type: no configuration,
    // so no mappings and no error for the caller.
    if (isList.isFailure() || !isList.value()) return std::nullopt;
    const auto config = extractFieldsListFieldConfig(field.options);
    if (config.isFailure() || !config.value().allowRowNote || !config.value().allowNoteImageAttachments)
        return std::nullopt;
    return config.value();
}

// The key of a note image is built from a field id and a student id, so both have to be
// translated. With field f paired to g and student 1 to live student 7, the key of (f, 1) maps to
// the key of (g, 7). Students without a live id are passed over.
void appendClassSelectorNoteMappings(QList<SavedRecordAttachmentFieldMapping>& mappings, const FormField& source,
                                     const FormField& target, const SavedRecord& record,
                                     const SavedRecordClassCandidate& classCandidate) {
    if (!takesClassSelectorNoteImages(source) || !takesClassSelectorNoteImages(target)) return;
    for (const StudentSnapshot& student : record.students) {
        const auto live = classCandidate.studentIdMap.constFind(student.id);
        if (live == classCandidate.studentIdMap.constEnd()) continue;
        addMapping(mappings, buildClassSelectorNoteAttachmentFieldId(source.id, student.id),
                   buildClassSelectorNoteAttachmentFieldId(target.id, *live));
    }
}

void appendFieldsListNoteMappings(QList<SavedRecordAttachmentFieldMapping>& mappings, const FormField& source,
                                  const FormField& target) {
    const auto sourceList = fieldsListWithNoteImages(source);
    const auto targetList = fieldsListWithNoteImages(target);
    if (!sourceList || !targetList) return;
    // Rows are matched by their own id, and only the field part of the key changes. Source rows r1
    // and r2 against target rows r2 and r3 give one mapping, for r2.
    for (const FieldsListItem& item : sourceList->items) {
        const bool shared = std::any_of(targetList->items.begin(), targetList->items.end(),
                                        [&](const FieldsListItem& each) { return each.id == item.id; });
        if (!shared) continue;
        addMapping(mappings, buildFieldsListNoteAttachmentFieldId(source.id, item.id),
                   buildFieldsListNoteAttachmentFieldId(target.id, item.id));
    }
}

}  // namespace

QList<SavedRecordAttachmentFieldMapping> buildAttachmentFieldMappings(
    const std::optional<SavedRecordClassCandidate>& classCandidate, const SavedRecord& record,
    const SavedRecordTemplateCandidate& templateCandidate) {
    const FieldsById targets = reusableCommonFieldsById(templateCandidate.formTemplate);
    QList<SavedRecordAttachmentFieldMapping> mappings;
    for (const auto& [id, source] : sourceCommonFieldsById(record)) {
        const std::optional<FormField> target = targetCommonField(id, templateCandidate.fieldIdMap, targets);
        if (!target) continue;
        // The two types need not be equal: an image field may pair with a file field, as long as
        // both hold attachments.
        if (isAttachmentFieldType(source.type) && isAttachmentFieldType(target->type)) {
            addMapping(mappings, source.id, target->id);
        } else if (source.type == FormFieldType::classSelector && classCandidate) {
            // Neither this branch nor the next checks the target's type; the helpers test its
            // options instead and add nothing when they do not fit.
            appendClassSelectorNoteMappings(mappings, source, *target, record, *classCandidate);
        } else if (source.type == FormFieldType::fieldsList) {
            appendFieldsListNoteMappings(mappings, source, *target);
        }
    }
    return mappings;
}

}  // namespace sk
