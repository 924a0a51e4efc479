/*
 * Turns a saved record into the flat list of blocks the writers draw. The record's field snapshots
 * are first rebuilt into form fields; each field's type then decides whether it goes to a table
 * builder, to the statistics builder or through plain value formatting, and the custom footer is
 * appended last. Fillable footer slots take the same formatting path as body fields, so a value
 * reads alike in both places. No state is kept between calls.
 */
#include "application/export/report_export_layout.h"

#include "application/export/report_class_selector_table.h"
#include "application/export/report_fields_list_table.h"
#include "domain/text/field_value_format.h"
#include "domain/entities/record_common_value.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/footer_runtime_fields.h"

namespace sk {
namespace {

ReportCommonFieldBlock commonFieldBlock(const SavedRecord& record, const FormField& field, const QTimeZone& zone) {
    return {field, formatFormFieldDisplayValue(field, resolveCommonFieldValueFromRecord(record, field.id), {}, zone)};
}

// Wraps a fixed footer text in a text field so that it fits the same entry type as a fillable
// slot; the slot's own id is kept as the field id.
FormField footerLabelEntryField(const QString& slotId, const QString& label) {
    FormField field;
    field.id = slotId;
    field.type = FormFieldType::textInput;
    field.label = label;
    field.order = 0;
    field.setRequired(false);
    return field;
}

// Slots are taken in the order field1 to field3, and one that yields nothing is skipped. A column
// can therefore end up with no entries and still be returned, with its label alone.
ReportCustomFooterColumn footerColumn(const SavedRecord& record, const FooterContentBlock& footerBlock,
                                      const QTimeZone& zone) {
    const QString trimmed = trimUnicode(footerBlock.label);
    ReportCustomFooterColumn column;
    column.label = trimmed.isEmpty() ? QStringLiteral("Footer Content") : trimmed;
    // Only the type of the first slot sets the gap; the other two have no say.
    column.labelGap = footerBlock.field1.type == FooterContentFieldType::emptySpace ? 35.0 : 8.0;
    for (const FooterContentField* slot : {&footerBlock.field1, &footerBlock.field2, &footerBlock.field3}) {
        if (slot->type == FooterContentFieldType::label) {
            const QString text = footerLabelText(*slot);
            if (!text.isEmpty()) column.entries.append({footerLabelEntryField(slot->id, column.label), text});
        } else if (const auto field = buildFooterRuntimeField(*slot, column.label)) {
            column.entries.append(commonFieldBlock(record, *field, zone));
        }
    }
    return column;
}

// Keeps the stored order; a snapshot that cannot be converted is dropped here, so the statistics
// builder does not see it either.
QList<FormField> templateFields(const SavedRecord& record) {
    QList<FormField> fields;
    for (const FieldSnapshot& snapshot : record.templateSnapshot.fields) {
        if (auto field = fieldSnapshotToFormField(snapshot)) fields.append(std::move(*field));
    }
    return fields;
}

}  // namespace

QList<ReportExportBlock> buildReportExportBlocks(const SavedRecord& record, const QStringList& hiddenFieldIds,
                                                 const ReportStatisticsModelBuilder& statistics,
                                                 const QTimeZone& localZone) {
    // Collected in full before the loop because a statistics field is handed all fields of the
    // record, including those that come after it.
    const QList<FormField> allFields = templateFields(record);
    QList<ReportExportBlock> blocks;
    for (const FormField& field : allFields) {
        switch (field.type) {
            case FormFieldType::classSelector:
                blocks.append(buildClassSelectorReportBlock(record, field, localZone));
                break;
            case FormFieldType::fieldsList:
                blocks.append(buildFieldsListReportBlock(record, field));
                break;
            case FormFieldType::statistics:
                blocks.append(buildStatisticsReportBlock(record, field, allFields, statistics));
                break;
            default:
                // Layout fields are sorted out before the hidden ids are looked at, so a hidden id
                // can suppress a plain data field but not a divider or header.
                if (!isDataField(field.type)) {
                    blocks.append(ReportNonDataBlock{field});
                } else if (!hiddenFieldIds.contains(field.id)) {
                    blocks.append(commonFieldBlock(record, field, localZone));
                }
        }
    }
    if (auto footer = buildCustomFooterReportBlock(record, localZone)) blocks.append(std::move(*footer));
    return blocks;
}

std::optional<ReportCustomFooterBlock> buildCustomFooterReportBlock(const SavedRecord& record,
                                                                    const QTimeZone& localZone) {
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    if (!snapshot.footerEnabled || !snapshot.customFooterEnabled) return std::nullopt;
    ReportCustomFooterBlock block;
    for (const FooterContentBlock& footerBlock : snapshot.customFooterSettings.visibleBlocks())
        block.columns.append(footerColumn(record, footerBlock, localZone));
    // Both switches can be on with no visible block; giving none here keeps the rule that a footer
    // block has at least one column.
    if (block.columns.isEmpty()) return std::nullopt;
    return block;
}

}  // namespace sk
