/*
 * Builds a sample transit table and a sample sheet that fit each other. The sheet's default table
 * id is the table's default id, and its row uses the table's subtopic "s1" and page "p1" as keys.
 * A test that gives the table another id has to pass the same id to the sheet.
 */
#pragma once

#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

namespace sk::test {

// Converts to microseconds: 1000 becomes 1'000'000'000, which is 16 minutes 40 seconds after the
// epoch.
inline Timestamp secondsAfterEpoch(std::int64_t seconds) {
    return Timestamp::fromMicrosecondsSinceEpoch(seconds * 1'000'000);
}

// A table with a page, two subtopics (one on no page), an override and every optional field set.
inline TransitTable sampleTransitTable(const QString& id = QStringLiteral("table-1")) {
    TransitTable table;
    table.id = id;
    table.classGroupId = QStringLiteral("class-1");
    table.templateName = QStringLiteral("Transit");
    table.tableCode = QStringLiteral("SC1");
    table.subjectName = QStringLiteral("Science");
    table.topicName = QStringLiteral("Plants");
    table.description = QStringLiteral("Term one");
    table.codeColorValue = 0xFF336699;
    table.exportTeacherName = QStringLiteral("Cikgu Aminah");
    table.exportSubjectName = QStringLiteral("Sains");
    table.exportClassName = QStringLiteral("4 Bestari");
    table.isPinned = true;
    table.formDetailsExpanded = false;
    table.topicPages = {TransitTopicPage{QStringLiteral("p1"), QStringLiteral("Topik 1"), 0}};
    // The second subtopic leaves out both the date text and the page id that the first one has.
    table.subtopics = {
        TransitSubtopic{QStringLiteral("s1"), QStringLiteral("1.1.1"), 0,
                        QStringLiteral("2025-03-04T00:00:00.000Z"), QStringLiteral("p1")},
        TransitSubtopic{QStringLiteral("s2"), QStringLiteral("1.1.2"), 1, std::nullopt, std::nullopt}};
    table.tableLanguage = TransitTableLanguage::english;
    table.headerOverrides = {{QStringLiteral("header.no"), QStringLiteral("Bil")}};
    table.createdAt = secondsAfterEpoch(1000);
    table.updatedAt = secondsAfterEpoch(2000);
    table.schemaVersion = 2;
    return table;
}

inline TransitSheet sampleTransitSheet(const QString& tableId = QStringLiteral("table-1")) {
    TransitSheet sheet;
    // The id follows from the table, so "table-1" gives "sheet-of-table-1" and sheets for
    // different tables do not collide.
    sheet.id = QStringLiteral("sheet-of-") + tableId;
    sheet.tableId = tableId;
    TransitStudentRow row;
    // Only "s1" has a value; the table's other subtopic, "s2", is left without an entry in this
    // row.
    row.subtopicValues = {{QStringLiteral("s1"), QStringLiteral("/")}};
    row.tpValue = QStringLiteral("4");
    // Differs from the row's own value of "4", so mixing up the two would show.
    row.tpValuesByPageId = {{QStringLiteral("p1"), QStringLiteral("5")}};
    row.columnNotes = {{QStringLiteral("s1"), QStringLiteral("Good")}};
    row.rowUpdatedAt = secondsAfterEpoch(2500);
    sheet.rows = {{QStringLiteral("student-1"), row}};
    sheet.subtopicSharedFormValues = Json{{"column:s1:meta:note", "shared"}};
    sheet.sheetUpdatedAt = secondsAfterEpoch(3000);
    sheet.schemaVersion = 3;
    return sheet;
}

}  // namespace sk::test
