#pragma once

#include "application/transit/subpage/transit_column.h"
#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace sk {

// A transit column filled through the whole starter form (the transit form for a page's TP
// column, the student growth record for a subtopic column): what identifies its fill, what it
// follows of the sheet, and what it saves.

// What the full form follows of the table's sheet: its loading and failure, and this column's
// value and note per student. Two projections are equal when those are, whatever sheet they were
// made from, so a change of another column leaves the form as it is.
struct TransitFullFormSheetProjection {
    bool sheetLoading = false;
    bool sheetFailed = false;
    std::optional<TransitSheet> sourceSheet;
    QMap<QString, QString> columnValuesByStudentId;
    QMap<QString, QString> columnNotesByStudentId;

    // A sheet that loads or does not exist yet.
    static TransitFullFormSheetProjection loading();
    static TransitFullFormSheetProjection failed();
    // The column's value (a subtopic's cell, or the TP of the column's page) and note of every row
    // that holds one.
    static TransitFullFormSheetProjection of(const TransitSheet& sheet, const TransitColumn& column);

    bool operator==(const TransitFullFormSheetProjection& other) const;
};

// The template id, the table id, the route's column type and column id, joined with ":".
QString transitFullFormSessionKey(const QString& templateId, const TransitColumnRoute& route);

// What the prefill depends on besides the sheet: the session key, the class label, the table's
// stored export teacher, subject and class names, the subtopic's label and date, and the
// students' ids, joined with "|".
QString transitFullFormPrefillSignature(const QString& sessionKey, const QString& classLabel,
                                        const TransitTable& table, const TransitSubtopic* subtopic,
                                        const QList<Student>& students);

// The class label a full form shows: the table's export class name when not blank, else the
// class's name; trimmed.
QString transitFullFormClassLabel(const TransitTable& table, const QString& className);

// The values a statistics field of the full form counts: the fill's per-student values, where
// every listed student has under the class selector's id and "field" the fill's own choice when it
// is not empty, else `storedChoice` of the student (the sheet's), else nothing. Without a class
// selector the fill's values as they are.
Json transitFullFormStatisticsValues(const Json& studentValues, const std::optional<QString>& classSelectorFieldId,
                                     const QList<Student>& students,
                                     const std::function<std::optional<QString>(const QString&)>& storedChoice);

// The prepared form as a saved full-form record keeps it: "transit-saved-full-form-tp" titled
// "Fill Full Form TP", or "transit-saved-full-form-rpm" titled "Fill Full Form RPM".
QString transitSavedFullFormTemplateId(bool tpColumn);
QString transitSavedFullFormTemplateTitle(bool tpColumn);
FormTemplate buildSavedFullFormTemplate(FormTemplate prepared, bool tpColumn);

// "transit_table:<T>|mode=full_form|topicPageId=<page>|topicPageTitle=<title>", the values as
// query components.
QString transitFullFormSourceReference(const QString& tableId, const TransitColumn& column);

// A TP column's compiled subtopics as the full form keeps them: the column page's payload, where a
// student counts as touched whenever the value is not empty (blanks included).
ClassSelectorRecordsCompilerPayload buildTransitFullFormTpPayload(const TransitTable& table,
                                                                  const std::optional<TransitSheet>& sheet,
                                                                  const std::vector<Student>& students,
                                                                  const QList<TransitSubtopic>& pageSubtopics);

}  // namespace sk
