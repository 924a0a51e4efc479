/*
 * Holds the rules for filling one transit column through a whole form. A projection reduces the
 * sheet to what concerns that column, and the session key and prefill signature are strings to
 * compare for telling one fill, or one state of its inputs, from another. Further functions merge
 * the fill's choices with stored ones for statistics and shape the template, source reference and
 * payload of a saved record. All are free of shared mutable state and work on their arguments
 * alone.
 */
#include "application/transit/full_form/transit_full_form.h"

#include "application/transit/subpage/transit_tp_compiler_payload.h"
#include "domain/entities/transit/transit_source_reference.h"

#include <QStringList>

namespace sk {
namespace {

const std::string kProjectionSelectorKey = "field";

// Decides whether a choice counts as made. Null and the empty string do not; a string of blanks
// does, and so does any value that is not a string, such as 0 or false.
bool holdsText(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_string()) return !value.get<std::string>().empty();
    return true;
}

}  // namespace

TransitFullFormSheetProjection TransitFullFormSheetProjection::loading() {
    TransitFullFormSheetProjection projection;
    projection.sheetLoading = true;
    return projection;
}

TransitFullFormSheetProjection TransitFullFormSheetProjection::failed() {
    TransitFullFormSheetProjection projection;
    projection.sheetFailed = true;
    return projection;
}

TransitFullFormSheetProjection TransitFullFormSheetProjection::of(const TransitSheet& sheet,
                                                                  const TransitColumn& column) {
    TransitFullFormSheetProjection projection;
    projection.sourceSheet = sheet;
    // Set when the column key names a topic page; it is used only for TP columns, to choose
    // between the page's value and the row's own.
    const std::optional<QString> tpPage = TransitStudentRow::tpPageIdFromColumnKey(column.key);
    // A row holds this column's value or note only where it has the key, so that a row another
    // column's edit makes leaves the projection as it was.
    for (auto row = sheet.rows.cbegin(); row != sheet.rows.cend(); ++row) {
        if (!column.tp) {
            if (row->subtopicValues.contains(column.key))
                projection.columnValuesByStudentId.insert(row.key(), row->subtopicValues.value(column.key));
        } else if (tpPage) {
            if (row->tpValuesByPageId.contains(*tpPage))
                projection.columnValuesByStudentId.insert(row.key(), row->tpValuesByPageId.value(*tpPage));
        } else {
            // A TP column whose key names no page has no key to look for in the row, so every row
            // is entered, even with an empty tpValue.
            projection.columnValuesByStudentId.insert(row.key(), row->tpValue);
        }
        if (row->columnNotes.contains(column.key))
            projection.columnNotesByStudentId.insert(row.key(), row->columnNotes.value(column.key));
    }
    return projection;
}

// Leaves out sourceSheet, so equal projections may carry different sheets. Because the comparison
// is written by hand, a new field that the form should follow has to be added here too.
bool TransitFullFormSheetProjection::operator==(const TransitFullFormSheetProjection& other) const {
    return sheetLoading == other.sheetLoading && sheetFailed == other.sheetFailed &&
           columnValuesByStudentId == other.columnValuesByStudentId &&
           columnNotesByStudentId == other.columnNotesByStudentId;
}

QString transitFullFormSessionKey(const QString& templateId, const TransitColumnRoute& route) {
    return QStringList{templateId, route.tableId, route.columnType, route.columnId}.join(u':');
}

// Always joins eight parts; a missing subtopic or unset name leaves an empty one, so the others
// keep their places. The ids stand in the order given, so reordering the students changes the
// signature as adding one does.
QString transitFullFormPrefillSignature(const QString& sessionKey, const QString& classLabel,
                                        const TransitTable& table, const TransitSubtopic* subtopic,
                                        const QList<Student>& students) {
    QStringList ids;
    for (const Student& student : students) ids.append(student.id);
    return QStringList{sessionKey,
                       classLabel,
                       table.exportTeacherName.value_or(QString()),
                       table.exportSubjectName.value_or(QString()),
                       table.exportClassName.value_or(QString()),
                       subtopic ? subtopic->label : QString(),
                       subtopic ? subtopic->tarikDate.value_or(QString()) : QString(),
                       ids.join(u',')}
        .join(u'|');
}

QString transitFullFormClassLabel(const TransitTable& table, const QString& className) {
    const QString exported = table.exportClassName.value_or(QString()).trimmed();
    return exported.isEmpty() ? className.trimmed() : exported;
}

// Starts from a copy of the fill's values and rewrites the entry of each listed student; entries
// of others stay as they are. Values that are not an object count as none.
Json transitFullFormStatisticsValues(const Json& studentValues, const std::optional<QString>& classSelectorFieldId,
                                     const QList<Student>& students,
                                     const std::function<std::optional<QString>(const QString&)>& storedChoice) {
    Json values = studentValues.is_object() ? studentValues : Json::object();
    if (!classSelectorFieldId) return values;
    const std::string fieldKey = classSelectorFieldId->toStdString();
    for (const Student& student : students) {
        const std::string id = student.id.toStdString();
        Json row = values.contains(id) && values.at(id).is_object() ? values.at(id) : Json::object();
        // Null until a key is found. The selector's own id goes first, and its value is taken even
        // when empty, in which case "field" is not consulted.
        Json own;
        if (row.contains(fieldKey))
            own = row.at(fieldKey);
        else if (row.contains(kProjectionSelectorKey))
            own = row.at(kProjectionSelectorKey);
        std::optional<Json> chosen;
        // The fill wins over the sheet: with "" in the fill and "4" stored the student counts as
        // "4", with "3" in the fill as "3".
        if (holdsText(own))
            chosen = own;
        else if (const auto stored = storedChoice(student.id))
            chosen = Json(stored->toStdString());
        if (chosen) {
            // Both keys get the same value, so a reader finds the choice under either. Without a
            // choice both are erased, which removes a leftover empty string or null.
            row[fieldKey] = *chosen;
            row[kProjectionSelectorKey] = *chosen;
        } else {
            row.erase(fieldKey);
            row.erase(kProjectionSelectorKey);
        }
        values[id] = std::move(row);
    }
    return values;
}

QString transitSavedFullFormTemplateId(bool tpColumn) {
    return tpColumn ? QStringLiteral("transit-saved-full-form-tp") : QStringLiteral("transit-saved-full-form-rpm");
}

QString transitSavedFullFormTemplateTitle(bool tpColumn) {
    return tpColumn ? QStringLiteral("Fill Full Form TP") : QStringLiteral("Fill Full Form RPM");
}

// Takes the form by value and replaces only id and title; the fields remain those of the prepared
// form.
FormTemplate buildSavedFullFormTemplate(FormTemplate prepared, bool tpColumn) {
    prepared.id = transitSavedFullFormTemplateId(tpColumn);
    prepared.title = transitSavedFullFormTemplateTitle(tpColumn);
    return prepared;
}

QString transitFullFormSourceReference(const QString& tableId, const TransitColumn& column) {
    return buildTransitModeSourceReference(tableId, u"full_form", column.page.id, column.pageTitle);
}

ClassSelectorRecordsCompilerPayload buildTransitFullFormTpPayload(const TransitTable& table,
                                                                  const std::optional<TransitSheet>& sheet,
                                                                  const std::vector<Student>& students,
                                                                  const QList<TransitSubtopic>& pageSubtopics) {
    ClassSelectorRecordsCompilerPayload payload = buildTpRecordsCompilerPayload(table, sheet, students, pageSubtopics);
    for (ClassSelectorCompiledRecordSnapshot& record : payload.records) {
        // Overwrites the flag for each student who has an entry in the record: a value of " "
        // counts as touched, "" does not. Students without an entry keep what the column page's
        // payload gave them.
        for (const auto& [studentId, value] : record.valuesByStudentId)
            record.touchedByStudentId.insert(studentId, !value.isEmpty());
    }
    return payload;
}

}  // namespace sk
