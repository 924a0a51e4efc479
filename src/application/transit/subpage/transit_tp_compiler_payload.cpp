#include "application/transit/subpage/transit_tp_compiler_payload.h"

#include "application/transit/transit_sheet_keys.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QHash>
#include <QSet>

#include <algorithm>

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

// The row's value of the subtopic, or `unstored` when the row keeps none.
const QString& storedSubtopicValue(const std::optional<TransitSheet>& sheet, const QString& studentId,
                                   const QString& subtopicId, const QString& unstored) {
    if (sheet) {
        if (const auto row = sheet->rows.constFind(studentId); row != sheet->rows.cend()) {
            if (const auto value = row->subtopicValues.constFind(subtopicId); value != row->subtopicValues.cend())
                return value.value();
        }
    }
    return unstored;
}

QString symbolOf(const Json& settings, const QString& value) {
    return resolveClassSelectorStarChoiceSymbolLabel(settings, toJson(value)).value_or(value);
}

}  // namespace

QString symbolizedSubtopicCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                    const QString& studentId, const TransitSubtopic& subtopic) {
    const Json settings = table.resolvedSubtopicStarChoiceSettings();
    const QString unstored =
        unstoredSubtopicValue(sheet, subtopic.id, tableDefaultSubtopicValue(table, settings));
    return symbolOf(settings, storedSubtopicValue(sheet, studentId, subtopic.id, unstored));
}

ClassSelectorRecordsCompilerPayload buildTpRecordsCompilerPayload(
    const TransitTable& table, const std::optional<TransitSheet>& sheet, const std::vector<Student>& students,
    const QList<TransitSubtopic>& pageSubtopics) {
    ClassSelectorRecordsCompilerPayload payload;
    const QString lessonHeader = TransitTableLanguageLabels::standardLessonHeader(table.tableLanguage);
    payload.dateHeader = TransitTableLanguageLabels::dateHeader(table.tableLanguage);
    payload.customLabelHeader = lessonHeader;
    // The settings are resolved once, and each of the few values the cells hold is looked up
    // among their options once.
    const Json settings = table.resolvedSubtopicStarChoiceSettings();
    const QString tableDefault = tableDefaultSubtopicValue(table, settings);
    QHash<QString, QString> symbols;
    const auto symbolized = [&settings, &symbols](const QString& value) {
        auto known = symbols.constFind(value);
        if (known == symbols.cend()) known = symbols.insert(value, symbolOf(settings, value));
        return known.value();
    };
    // A student listed twice keeps one cell, as inserting by id gives.
    QSet<QString> seenIds;
    QSet<QString> repeatedIds;
    for (const Student& student : students) {
        if (seenIds.contains(student.id)) repeatedIds.insert(student.id);
        seenIds.insert(student.id);
    }
    for (const TransitSubtopic& subtopic :
         pageSubtopics.first(std::min<qsizetype>(pageSubtopics.size(), kPayloadSubtopicLimit))) {
        ClassSelectorCompiledRecordSnapshot record;
        record.sourceRecordId = subtopic.id;
        record.recordTypeLabel = lessonHeader;
        record.savedAt = table.updatedAt.toUtc();
        if (const QString label = subtopic.label.trimmed(); !label.isEmpty()) record.customLabel = label;
        if (subtopic.tarikDate) record.connectedDate = Timestamp::parseIso8601(*subtopic.tarikDate);
        const QString unstored = unstoredSubtopicValue(sheet, subtopic.id, tableDefault);
        record.valuesByStudentId.reserve(qsizetype(students.size()));
        record.touchedByStudentId.reserve(qsizetype(students.size()));
        for (const Student& student : students) {
            const QString value = symbolized(storedSubtopicValue(sheet, student.id, subtopic.id, unstored));
            const bool touched = !value.trimmed().isEmpty();
            if (repeatedIds.contains(student.id)) {
                record.valuesByStudentId.insert(student.id, value);
                record.touchedByStudentId.insert(student.id, touched);
            } else {
                record.valuesByStudentId.appendNew(student.id, value);
                record.touchedByStudentId.appendNew(student.id, touched);
            }
        }
        payload.records.append(record);
    }
    return payload;
}

}  // namespace sk
