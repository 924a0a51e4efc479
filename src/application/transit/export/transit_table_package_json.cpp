/*
 * Serialises a transit table with its students and their entries into one JSON text. Optional
 * texts become null, while a student without a row still gets an entry with empty values, so the
 * two student lists always have the same length. Both lists are filled in a single pass over the
 * sorted students, which keeps them aligned by index.
 */
#include "application/transit/export/transit_table_package_json.h"

#include "domain/common/json.h"
#include "domain/common/json_fields.h"

namespace sk {
namespace {

// The explicit null keeps the key in the document when the text is absent, so absent and empty
// texts stay distinguishable.
Json nullableText(const std::optional<QString>& text) { return text ? toJson(*text) : Json(nullptr); }

Json tableJson(const TransitTable& table) {
    Json subtopics = Json::array();
    // Subtopics are written in list order and not sorted by `order`; the number is stored beside
    // each one.
    for (const TransitSubtopic& subtopic : table.subtopics)
        subtopics.push_back(Json{{"id", toJson(subtopic.id)},
                                 {"label", toJson(subtopic.label)},
                                 {"order", subtopic.order},
                                 {"tarikDate", nullableText(subtopic.tarikDate)}});
    return Json{{"id", toJson(table.id)},
                {"classGroupId", toJson(table.classGroupId)},
                {"templateName", toJson(table.templateName)},
                {"subjectName", toJson(table.subjectName)},
                {"exportTeacherName", nullableText(table.exportTeacherName)},
                {"exportSubjectName", nullableText(table.exportSubjectName)},
                {"exportClassName", nullableText(table.exportClassName)},
                {"tableType", toJson(transitTableTypeName(table.tableType))},
                {"tableLanguage", toJson(transitTableLanguageName(table.tableLanguage))},
                {"createdAt", timeToJson(table.createdAt)},
                {"updatedAt", timeToJson(table.updatedAt)},
                {"subtopics", std::move(subtopics)}};
}

}  // namespace

QByteArray transitTablePackageBytes(const TransitTableExportInput& input, const Timestamp& exportedAt) {
    Json students = Json::array();
    Json rows = Json::array();
    // The students drive the loop, so a sheet row whose student is not in the input is left out.
    for (const Student& student : studentsBySortOrder(input.students)) {
        students.push_back(Json{{"id", toJson(student.id)},
                                {"displayName", toJson(student.displayName)},
                                {"studentCode", nullableText(student.studentCode)},
                                {"sortOrder", student.sortOrder}});
        // The pointer is null when there is no sheet or no row for this student, hence the check
        // before each use below.
        const TransitStudentRow* row = exportedRowOf(input.sheet, student.id);
        rows.push_back(Json{{"studentId", toJson(student.id)},
                            {"subtopicValues", textMapToJson(row ? row->subtopicValues : QMap<QString, QString>())},
                            {"tpValue", toJson(row ? row->tpValue : QString())},
                            {"columnNotes", textMapToJson(row ? row->columnNotes : QMap<QString, QString>())}});
    }
    // The nested braces become an object because every entry is a pair starting with a string; an
    // entry of another shape would turn the whole document into an array.
    const Json document{{"schemaVersion", 1},
                        {"kind", "transit_table_export"},
                        {"exportedAt", timeToJson(exportedAt)},
                        {"table", tableJson(input.table)},
                        {"className", toJson(input.className)},
                        {"students", std::move(students)},
                        {"rows", std::move(rows)}};
    // Non-ASCII text is written as it is, not as escapes, and invalid UTF-8 is replaced by U+FFFD,
    // where the default handler would throw.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace sk
