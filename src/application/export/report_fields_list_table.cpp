/*
 * Builds the table of a fields list by joining two sources: the list rows from the field's options
 * and the answers and notes from the record's stored value. Both are read and aligned first, then
 * each configured row looks up its answer and note by item id. Answers are formatted through the
 * class-selector view of the configuration, so both kinds of table share one text format.
 */
#include "application/export/report_fields_list_table.h"

#include "application/export/report_table_columns.h"
#include "application/statistics/statistics_field_build.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/entities/record_common_value.h"
#include "domain/schema/selector_runtime_fields.h"

namespace sk {
namespace {

using Kind = ReportClassSelectorColumnKind;

// A configuration and the payload already synchronized to its items; the two belong together and
// are read as a pair.
struct FieldsListTable {
    FieldsListFieldConfig config;
    FieldsListValuePayload payload;
};

// Damaged options show no rows rather than made-up default rows.
FieldsListTable readTable(const SavedRecord& record, const FormField& field) {
    FieldsListFieldConfig config =
        extractFieldsListFieldConfig(field.options).getOrElse([](const OptionShapeError&) {
            FieldsListFieldConfig fallback;
            // The items must be cleared because a default configuration brings rows of its own,
            // which the record never held.
            fallback.items.clear();
            return fallback;
        });
    const FieldsListValuePayload stored =
        extractFieldsListValuePayload(resolveCommonFieldValueFromRecord(record, field.id));
    // Runs before the configuration is moved into the result below, since it still reads it.
    FieldsListValuePayload payload = synchronizeFieldsListValuePayload(config, stored);
    return {std::move(config), std::move(payload)};
}

// Gives null when the item has no answer. The object check comes first because looking up a key
// with a default throws on JSON that is not an object.
Json answerOf(const FieldsListValuePayload& payload, const QString& itemId) {
    const Json& values = payload.valuesByItemId;
    return values.is_object() ? values.value(itemId.toStdString(), Json()) : Json();
}

}  // namespace

QList<ReportClassSelectorColumn> buildFieldsListReportColumns(const FieldsListFieldConfig& config) {
    QList<ReportClassSelectorColumn> columns = {
        {kRowNumberColumnKey, reportColumnLabel(config.numberLabel, QStringLiteral("No.")), Kind::rowNumber},
        {kStudentNameColumnKey, reportColumnLabel(config.nameLabel, QStringLiteral("List Label")),
         Kind::studentName},
        {kFieldColumnKey, config.effectiveLabel(), Kind::fieldValue},
    };
    // The same switch guards the note cell of each row, so column and cell appear together.
    if (config.allowRowNote)
        columns.append(
            {kNoteColumnKey, reportColumnLabel(config.noteLabel, QStringLiteral("Note")), Kind::note});
    return columns;
}

ReportClassSelectorBlock buildFieldsListReportBlock(const SavedRecord& record, const FormField& field) {
    const FieldsListTable table = readTable(record, field);
    const ClassSelectorFieldConfig compat = table.config.asClassSelectorCompatConfig();
    ReportClassSelectorBlock block;
    block.field = field;
    block.columns = buildFieldsListReportColumns(table.config);
    for (qsizetype i = 0; i < table.config.items.size(); ++i) {
        const FieldsListItem& item = table.config.items[i];
        // The student snapshot is borrowed to carry the list item's id and label.
        ReportClassSelectorRow row{StudentSnapshot{item.id, item.label}, {}};
        row.values.insert(kRowNumberColumnKey, QString::number(i + 1));
        row.values.insert(kStudentNameColumnKey, item.label);
        row.values.insert(kFieldColumnKey,
                          formatClassSelectorStudentValue(compat, answerOf(table.payload, item.id)));
        if (table.config.allowRowNote) {
            // The lookup gives a null pointer for a row without a note, which becomes an empty
            // cell.
            const QString* note = table.payload.notesByItemId.find(item.id);
            row.values.insert(kNoteColumnKey, note ? *note : QString());
        }
        block.rows.append(row);
    }
    block.config = compat;
    block.emptyMessage = QStringLiteral("No list rows in this record");
    return block;
}

// Fetches the field's stored value and leaves the counting rows to the overload that takes a field
// and its value.
StatisticsRecordRows fieldsListStatisticsRows(const SavedRecord& record, const FormField& field) {
    return fieldsListStatisticsRows(field, resolveCommonFieldValueFromRecord(record, field.id));
}

}  // namespace sk
