#include "application/transit/subpage/transit_tp_compiler_payload.h"

#include "application/transit/transit_sheet_keys.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "domain/schema/class_selector/star_choices.h"

#include <QHash>

#include <algorithm>

namespace sk {
namespace {

constexpr qsizetype kPayloadSubtopicLimit = 9;

QString storedSubtopicValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                            const QString& studentId, const QString& subtopicId) {
    if (sheet) {
        if (const auto row = sheet->rows.constFind(studentId);
            row != sheet->rows.cend() && row->subtopicValues.contains(subtopicId))
            return row->subtopicValues.value(subtopicId);
        const std::string key =
            subtopicFullFormMetaStorageKey(subtopicId, kTransitInitialValueMetaKey).toStdString();
        if (sheet->subtopicSharedFormValues.is_object() && sheet->subtopicSharedFormValues.contains(key)) {
            const Json& seeded = sheet->subtopicSharedFormValues.at(key);
            if (seeded.is_string()) return QString::fromStdString(seeded.get<std::string>());
            if (!seeded.is_null()) return QString::fromStdString(seeded.dump());
        }
    }
    if (table.tableType == TransitTableType::studentGrowth)
        return resolveTransitDefaultSubtopicStoredValue(table);
    return {};
}

QString symbolOf(const Json& settings, const QString& value) {
    return resolveClassSelectorStarChoiceSymbolLabel(settings, toJson(value)).value_or(value);
}

}  // namespace

QString symbolizedSubtopicCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                    const QString& studentId, const TransitSubtopic& subtopic) {
    return symbolOf(table.resolvedSubtopicStarChoiceSettings(), storedSubtopicValue(table, sheet, studentId, subtopic.id));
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
    QHash<QString, QString> symbols;
    const auto symbolized = [&settings, &symbols](const QString& value) {
        auto known = symbols.constFind(value);
        if (known == symbols.cend()) known = symbols.insert(value, symbolOf(settings, value));
        return known.value();
    };
    for (const TransitSubtopic& subtopic :
         pageSubtopics.first(std::min<qsizetype>(pageSubtopics.size(), kPayloadSubtopicLimit))) {
        ClassSelectorCompiledRecordSnapshot record;
        record.sourceRecordId = subtopic.id;
        record.recordTypeLabel = lessonHeader;
        record.savedAt = table.updatedAt.toUtc();
        if (const QString label = subtopic.label.trimmed(); !label.isEmpty()) record.customLabel = label;
        if (subtopic.tarikDate) record.connectedDate = Timestamp::parseIso8601(*subtopic.tarikDate);
        for (const Student& student : students) {
            const QString value = symbolized(storedSubtopicValue(table, sheet, student.id, subtopic.id));
            record.valuesByStudentId.insert(student.id, value);
            record.touchedByStudentId.insert(student.id, !value.trimmed().isEmpty());
        }
        payload.records.append(record);
    }
    return payload;
}

}  // namespace sk
