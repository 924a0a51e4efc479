/*
 * Builds the table of a class selector that compiles earlier records: one column per compiled
 * record between the student's name and the current answer. Columns, rows and stacked header rows
 * are all derived from one payload read from the field's common value, and they must agree on the
 * order of its records. Compiled values come from that payload, while the last column comes from
 * the record's own per-student values. Labels pass through one clean-up function, so headers and
 * columns name a record type alike.
 */
#include "application/export/report_records_compiler_table.h"

#include "application/export/report_table_columns.h"
#include "domain/text/class_selector_value_text.h"
#include "domain/text/compiled_class_selector_text.h"
#include "domain/entities/record_common_value.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/selector_runtime_fields.h"

#include <QDateTime>
#include <QRegularExpression>

namespace sk {
namespace {

using Kind = ReportClassSelectorColumnKind;
using Cell = ReportClassSelectorHeaderCell;

// The labels shared by the column list and the stacked header rows; taking both from here keeps
// them the same.
struct HeaderTexts {
    QString numberLabel;
    QString nameLabel;
    QString fieldLabel;
};

HeaderTexts headerTextsOf(const ClassSelectorFieldConfig& config) {
    return {reportColumnLabel(config.numberLabel, QStringLiteral("No.")),
            reportColumnLabel(config.nameLabel, QStringLiteral("Name")), config.effectiveLabel()};
}


// The spans add up to the number of records. A configured heading covers all of them with one
// cell; otherwise neighbours with the same display label are merged. "Quiz - v1", "Quiz - v2",
// "Test" give "Quiz" over two columns and "Test" over one.
QList<Cell> recordTypeCells(const ClassSelectorFieldConfig& config,
                            const ClassSelectorRecordsCompilerPayload& payload) {
    const auto& records = payload.records;
    // Must come before the heading, which would otherwise produce a cell with span 0.
    if (records.isEmpty()) return {};
    if (const auto heading = config.recordsCompiler.effectiveRecordTypeHeaderLabel())
        return {Cell{recordsCompilerRecordTypeDisplayLabel(*heading), int(records.size())}};
    QList<Cell> cells;
    for (const ClassSelectorCompiledRecordSnapshot& record : records) {
        const QString label = recordsCompilerRecordTypeDisplayLabel(record.recordTypeLabel);
        // Compares with the last cell only, so "Quiz", "Test", "Quiz" stay three cells: a span can
        // cover adjacent columns only, and the record order is fixed.
        if (!cells.isEmpty() && cells.last().text == label) {
            ++cells.last().span;
        } else {
            cells.append(Cell{label, 1});
        }
    }
    return cells;
}

// The configured text wins over the one stored in the payload, and "Date" is used when both are
// missing or the stored one is blank.
QString dateHeader(const ClassSelectorFieldConfig& config,
                   const ClassSelectorRecordsCompilerPayload& payload) {
    if (const auto configured = config.recordsCompiler.effectiveDateHeaderLabel()) return *configured;
    const QString stored = trimUnicode(payload.dateHeader.value_or(QString()));
    return stored.isEmpty() ? QStringLiteral("Date") : stored;
}

// Same precedence as the date header but without a default text, so the cell can be empty.
QString customLabelHeader(const ClassSelectorFieldConfig& config,
                          const ClassSelectorRecordsCompilerPayload& payload) {
    if (const auto configured = config.recordsCompiler.effectiveCustomLabelHeaderLabel()) return *configured;
    return trimUnicode(payload.customLabelHeader.value_or(QString()));
}

// Day and month without padding or year, such as "3/9" for 3 September. The zone can shift the
// day: 23:30 UTC on that date reads "4/9" in a zone two hours ahead. No date gives an empty text.
QString dayAndMonth(const std::optional<Timestamp>& date, const QTimeZone& zone) {
    if (!date) return {};
    const QDate local = QDateTime::fromMSecsSinceEpoch(date->millisecondsSinceEpoch(), zone).date();
    return QString::number(local.day()) + QLatin1Char('/') + QString::number(local.month());
}

// One cell per compiled record.
template <typename Text>
QList<Cell> perRecordCells(const ClassSelectorRecordsCompilerPayload& payload, Text text) {
    QList<Cell> cells;
    for (const ClassSelectorCompiledRecordSnapshot& record : payload.records)
        cells.append(Cell{text(record), 1});
    return cells;
}

// Joins the parts of one header row from left to right; an empty part adds no cell, which is how a
// table without records loses its middle section.
QList<Cell> cellsOf(std::initializer_list<QList<Cell>> parts) {
    QList<Cell> cells;
    for (const QList<Cell>& part : parts) cells += part;
    return cells;
}

// The order number, name, records, answer is the one the header rows follow, so a change here
// needs the same change there.
QList<ReportClassSelectorColumn> compilerColumns(const ClassSelectorFieldConfig& config,
                                                 const ClassSelectorRecordsCompilerPayload& payload) {
    const HeaderTexts texts = headerTextsOf(config);
    QList<ReportClassSelectorColumn> columns = {
        {kRowNumberColumnKey, texts.numberLabel, Kind::rowNumber},
        {kStudentNameColumnKey, texts.nameLabel, Kind::studentName},
    };
    for (qsizetype i = 0; i < payload.records.size(); ++i) {
        // Keyed by position rather than by label, since two compiled records may share a display
        // label and would otherwise share one cell.
        columns.append({compiledRecordColumnKey(i),
                        recordsCompilerRecordTypeDisplayLabel(payload.records[i].recordTypeLabel),
                        Kind::fieldValue});
    }
    columns.append({kFieldColumnKey, texts.fieldLabel, Kind::fieldValue});
    return columns;
}

// One row per student of the record, including students found in none of the compiled records;
// their compiled cells get the text the truncating function gives for no value.
QList<ReportClassSelectorRow> compilerRows(const SavedRecord& record, const ClassSelectorFieldConfig& config,
                                           const ClassSelectorRecordsCompilerPayload& payload) {
    // Converted once, ahead of the loop, because the JSON lookups take a standard string.
    const std::string answerKey = kClassSelectorAnswerKey.toStdString();
    QList<ReportClassSelectorRow> rows;
    for (qsizetype i = 0; i < record.students.size(); ++i) {
        const StudentSnapshot& student = record.students[i];
        ReportClassSelectorRow row{student, {}};
        row.values.insert(kRowNumberColumnKey, QString::number(i + 1));
        row.values.insert(kStudentNameColumnKey, student.displayName);
        for (qsizetype j = 0; j < payload.records.size(); ++j) {
            const QString* value = payload.records[j].valuesByStudentId.find(student.id);
            // The key must be built from the same index as in the column list, or the value would
            // not be found under its column.
            row.values.insert(compiledRecordColumnKey(j),
                              truncateCompiledClassSelectorStudentValue(value ? std::optional<QString>(*value)
                                                                              : std::nullopt));
        }
        // Anything but an object is treated as having no answers, since a keyed lookup on it would
        // throw.
        const Json values = record.valuesByStudentId.is_object()
                                ? record.valuesByStudentId.value(student.id.toStdString(), Json())
                                : Json();
        // A student without the answer key gets an empty cell and skips the formatter; a key that
        // holds null still goes through it. The check also makes the at() call below valid.
        const bool answered = values.is_object() && values.contains(answerKey);
        row.values.insert(kFieldColumnKey, answered
                                               ? formatClassSelectorStudentValue(config, values.at(answerKey))
                                               : QString());
        rows.append(row);
    }
    return rows;
}

}  // namespace

// Drops a trailing version mark so that versions of one record type read alike: "Weekly Report -
// v12" becomes "Weekly Report". A blank label gives "Records".
QString recordsCompilerRecordTypeDisplayLabel(const QString& recordTypeLabel) {
    const QString trimmed = trimUnicode(recordTypeLabel);
    if (trimmed.isEmpty()) return QStringLiteral("Records");
    // The suffix begins with a blank, so the first character of the trimmed text always stays.
    static const QRegularExpression versionSuffix(QStringLiteral("\\s-\\sv\\d+$"));
    // The removal edits in place, hence the copy. The second trim clears blanks left before the
    // suffix, as in "Quiz  - v2" with two spaces, where the pattern takes only one.
    return trimUnicode(QString(trimmed).remove(versionSuffix));
}

// Gives one to four rows: record types, filter, custom labels, dates. The number and answer labels
// go in the lowest row and are blank above it, while the name label stays in the first. With three
// records, a filter and dates there are three rows, each spanning 1 + 1 + 3 + 1 = 6 columns.
QList<ReportClassSelectorHeaderRow> buildRecordsCompilerHeaderRows(
    const ClassSelectorFieldConfig& config, const ClassSelectorRecordsCompilerPayload& payload,
    const QTimeZone& localZone) {
    // Every extra row depends on this; without records a single row of number, name and answer
    // labels remains.
    const bool hasRecords = !payload.records.isEmpty();
    const QString filterValue = trimUnicode(payload.filterValue.value_or(QString()));
    const bool showFilter = hasRecords && !filterValue.isEmpty();
    const bool showCustomLabel = hasRecords && config.recordsCompiler.useCustomLabel;
    const bool showDate = hasRecords && config.recordsCompiler.showDate;
    // True when another row follows the first, which then leaves the number and answer labels to a
    // lower one.
    const bool stacked = showFilter || showCustomLabel || showDate;
    const HeaderTexts texts = headerTextsOf(config);
    const Cell blank;
    const auto recordCount = int(payload.records.size());
    const auto customLabelOf = [](const ClassSelectorCompiledRecordSnapshot& record) {
        return trimUnicode(record.customLabel.value_or(QString()));
    };

    QList<ReportClassSelectorHeaderRow> rows;
    rows.append(ReportClassSelectorHeaderRow{cellsOf({{stacked ? blank : Cell{texts.numberLabel}},
                                                      {Cell{texts.nameLabel}},
                                                      recordTypeCells(config, payload),
                                                      {stacked ? blank : Cell{texts.fieldLabel}}}),
                                             false});
    if (showFilter) {
        // The filter row is the lowest one only when neither custom labels nor dates follow; then
        // it carries the number and answer labels itself.
        const bool lowerRows = showCustomLabel || showDate;
        rows.append(ReportClassSelectorHeaderRow{cellsOf({{lowerRows ? blank : Cell{texts.numberLabel}},
                                                          {blank},
                                                          {Cell{filterValue, recordCount}},
                                                          {lowerRows ? blank : Cell{texts.fieldLabel}}}),
                                                 true});
    }
    // Handles custom labels only when a date row comes below, so the outer cells stay blank. The
    // case without dates is the last branch, where this row is the lowest and carries the labels.
    if (showCustomLabel && showDate) {
        rows.append(ReportClassSelectorHeaderRow{cellsOf({{blank},
                                                          {Cell{customLabelHeader(config, payload)}},
                                                          perRecordCells(payload, customLabelOf),
                                                          {blank}}),
                                                 false});
    }
    // The date row is always the lowest when shown; its name column holds the date heading instead
    // of the name label.
    if (showDate) {
        const auto dateOf = [&localZone](const ClassSelectorCompiledRecordSnapshot& record) {
            return dayAndMonth(record.connectedDate, localZone);
        };
        rows.append(ReportClassSelectorHeaderRow{cellsOf({{Cell{texts.numberLabel}},
                                                          {Cell{dateHeader(config, payload)}},
                                                          perRecordCells(payload, dateOf),
                                                          {Cell{texts.fieldLabel}}}),
                                                 false});
    } else if (showCustomLabel) {
        rows.append(ReportClassSelectorHeaderRow{cellsOf({{Cell{texts.numberLabel}},
                                                          {Cell{customLabelHeader(config, payload)}},
                                                          perRecordCells(payload, customLabelOf),
                                                          {Cell{texts.fieldLabel}}}),
                                                 false});
    }
    return rows;
}

// The payload is read once and handed to all three builders, which keeps the header spans, the
// columns and the row keys in step.
ReportClassSelectorBlock buildRecordsCompilerReportBlock(const SavedRecord& record, const FormField& field,
                                                         const ClassSelectorFieldConfig& config,
                                                         const QTimeZone& localZone) {
    const ClassSelectorRecordsCompilerPayload payload =
        ClassSelectorRecordsCompilerPayload::fromMap(resolveCommonFieldValueFromRecord(record, field.id));
    ReportClassSelectorBlock block;
    block.field = field;
    // Without a class snapshot the name stays unset rather than empty.
    if (record.classSnapshot) block.className = record.classSnapshot->name;
    block.columns = compilerColumns(config, payload);
    block.rows = compilerRows(record, config, payload);
    block.config = config;
    block.isRecordsCompiler = true;
    block.headerRows = buildRecordsCompilerHeaderRows(config, payload, localZone);
    block.emptyMessage = QStringLiteral("No students in this record");
    return block;
}

}  // namespace sk
