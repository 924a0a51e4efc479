#include "application/transit/subpage/transit_tp_compiler_payload.h"

#include "application/transit/transit_sheet_keys.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <string>
#include <vector>

namespace sk {
namespace {

constexpr qsizetype kPayloadSubtopicLimit = 9;

// The value of a subtopic's cell in a row that keeps none for it: the subtopic's seeded full-form
// value, else `tableDefault`; the same for every such student.
QString unstoredSubtopicValue(const std::optional<TransitSheet>& sheet, const QString& subtopicId,
                              const QString& tableDefault) {
    if (sheet && sheet->subtopicSharedFormValues.is_object()) {
        const std::string key =
            subtopicFullFormMetaStorageKey(subtopicId, kTransitInitialValueMetaKey).toStdString();
        if (const auto seeded = sheet->subtopicSharedFormValues.find(key);
            seeded != sheet->subtopicSharedFormValues.end()) {
            if (seeded->is_string()) return QString::fromStdString(seeded->get<std::string>());
            if (!seeded->is_null()) return QString::fromStdString(seeded->dump());
        }
    }
    return tableDefault;
}

// The value an unstored cell takes when its subtopic has no seeded value, from the table's
// resolved subtopic settings.
QString tableDefaultSubtopicValue(const TransitTable& table, const Json& settings) {
    if (table.tableType != TransitTableType::studentGrowth) return {};
    return resolveTransitDefaultStoredValueFromSettings(settings, QStringLiteral("/"));
}

// The student's row, or null when the sheet keeps none for them.
const TransitStudentRow* rowOf(const std::optional<TransitSheet>& sheet, const QString& studentId) {
    if (!sheet) return nullptr;
    const auto row = sheet->rows.constFind(studentId);
    return row == sheet->rows.cend() ? nullptr : &row.value();
}

// The row's value of the subtopic; null when there is no row or it keeps none.
const QString* storedSubtopicValue(const TransitStudentRow* row, const QString& subtopicId) {
    if (!row) return nullptr;
    const auto value = row->subtopicValues.constFind(subtopicId);
    return value == row->subtopicValues.cend() ? nullptr : &value.value();
}

QString symbolOf(const Json& settings, const QString& value) {
    return resolveClassSelectorStarChoiceSymbolLabel(settings, toJson(value)).value_or(value);
}

// A cell of the compiled records: the symbol its value shows, as text and as JSON, and whether it
// is not blank.
struct TpCell {
    QString symbol;
    Json symbolJson;
    bool touched = false;
};

// The payload's texts, without records.
ClassSelectorRecordsCompilerPayload tpPayloadTexts(const TransitTable& table) {
    ClassSelectorRecordsCompilerPayload texts;
    texts.dateHeader = TransitTableLanguageLabels::dateHeader(table.tableLanguage);
    texts.customLabelHeader = TransitTableLanguageLabels::standardLessonHeader(table.tableLanguage);
    return texts;
}

// Walks a TP column's compiled records: `addRecord` takes each record's fields (no cells) and
// gives its index, then `addCell` takes each student's cell of every record, student by student so
// that each row is found once for all its cells. A student listed twice keeps the one cell of its
// first place, which holds the same value.
template <typename AddRecord, typename AddCell>
void compileTpRecords(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                      const std::vector<Student>& students, const QList<TransitSubtopic>& pageSubtopics,
                      AddRecord&& addRecord, AddCell&& addCell) {
    const QString lessonHeader = TransitTableLanguageLabels::standardLessonHeader(table.tableLanguage);
    // The settings are resolved once, and each of the few values the cells hold is looked up
    // among their options, and checked for being blank, once.
    const Json settings = table.resolvedSubtopicStarChoiceSettings();
    const QString tableDefault = tableDefaultSubtopicValue(table, settings);
    QHash<QString, TpCell> cells;
    const auto cellOf = [&settings, &cells](const QString& value) -> const TpCell& {
        auto known = cells.constFind(value);
        if (known == cells.cend()) {
            const QString symbol = symbolOf(settings, value);
            known = cells.insert(value, TpCell{symbol, toJson(symbol), !symbol.trimmed().isEmpty()});
        }
        return known.value();
    };
    const QList<TransitSubtopic> compiled =
        pageSubtopics.first(std::min<qsizetype>(pageSubtopics.size(), kPayloadSubtopicLimit));
    std::vector<qsizetype> recordIndexes;
    // The cell of each record's students whose rows keep no value for it (a copy: the cache
    // moves its cells as it grows).
    std::vector<TpCell> unstoredCells;
    for (const TransitSubtopic& subtopic : compiled) {
        ClassSelectorCompiledRecordSnapshot record;
        record.sourceRecordId = subtopic.id;
        record.recordTypeLabel = lessonHeader;
        record.savedAt = table.updatedAt.toUtc();
        if (const QString label = subtopic.label.trimmed(); !label.isEmpty()) record.customLabel = label;
        if (subtopic.tarikDate) record.connectedDate = Timestamp::parseIso8601(*subtopic.tarikDate);
        recordIndexes.push_back(addRecord(std::move(record)));
        unstoredCells.push_back(cellOf(unstoredSubtopicValue(sheet, subtopic.id, tableDefault)));
    }
    QSet<QString> placed;
    placed.reserve(qsizetype(students.size()));
    for (const Student& student : students) {
        if (placed.contains(student.id)) continue;
        placed.insert(student.id);
        const TransitStudentRow* row = rowOf(sheet, student.id);
        for (qsizetype index = 0; index < compiled.size(); ++index) {
            const auto at = static_cast<std::size_t>(index);
            const QString* stored = storedSubtopicValue(row, compiled[index].id);
            addCell(recordIndexes[at], student, stored ? cellOf(*stored) : unstoredCells[at]);
        }
    }
}

}  // namespace

QString symbolizedSubtopicCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                    const QString& studentId, const TransitSubtopic& subtopic) {
    const Json settings = table.resolvedSubtopicStarChoiceSettings();
    const QString unstored =
        unstoredSubtopicValue(sheet, subtopic.id, tableDefaultSubtopicValue(table, settings));
    const QString* stored = storedSubtopicValue(rowOf(sheet, studentId), subtopic.id);
    return symbolOf(settings, stored ? *stored : unstored);
}

ClassSelectorRecordsCompilerPayload buildTpRecordsCompilerPayload(
    const TransitTable& table, const std::optional<TransitSheet>& sheet, const std::vector<Student>& students,
    const QList<TransitSubtopic>& pageSubtopics) {
    ClassSelectorRecordsCompilerPayload payload = tpPayloadTexts(table);
    const qsizetype studentCount = qsizetype(students.size());
    compileTpRecords(
        table, sheet, students, pageSubtopics,
        [&payload, studentCount](ClassSelectorCompiledRecordSnapshot record) {
            record.valuesByStudentId.reserve(studentCount);
            record.touchedByStudentId.reserve(studentCount);
            payload.records.append(std::move(record));
            return payload.records.size() - 1;
        },
        [&payload](qsizetype record, const Student& student, const TpCell& cell) {
            ClassSelectorCompiledRecordSnapshot& into = payload.records[record];
            into.valuesByStudentId.appendNew(student.id, cell.symbol);
            into.touchedByStudentId.appendNew(student.id, cell.touched);
        });
    return payload;
}

Json buildTpRecordsCompilerPayloadJson(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                       const std::vector<Student>& students,
                                       const QList<TransitSubtopic>& pageSubtopics) {
    ClassSelectorRecordsCompilerPayloadWriter writer(tpPayloadTexts(table));
    const qsizetype studentCount = qsizetype(students.size());
    // A student's id is converted once for the cells of every record.
    const Student* keyed = nullptr;
    std::string key;
    compileTpRecords(
        table, sheet, students, pageSubtopics,
        [&writer, studentCount](const ClassSelectorCompiledRecordSnapshot& record) {
            return writer.addRecord(record, studentCount);
        },
        [&writer, &keyed, &key](qsizetype record, const Student& student, const TpCell& cell) {
            if (keyed != &student) {
                keyed = &student;
                key = student.id.toStdString();
            }
            writer.addValue(record, key, cell.symbolJson);
            writer.addTouched(record, key, cell.touched);
        });
    return std::move(writer).finish();
}

}  // namespace sk
