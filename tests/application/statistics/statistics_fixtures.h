#pragma once

#include "application/statistics/statistics_record_rows.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sk::test {

// A class selector in the current layout with the slot type and the settings of a JSON text.
inline FormField classSelectorSource(const char* fieldType, const char* settings = "{}",
                                     const char* label = "Attendance") {
    FormField field;
    field.id = QStringLiteral("cs");
    field.type = FormFieldType::classSelector;
    field.label = QString::fromUtf8(label);
    field.options = Json::parse(QStringLiteral(R"({"version":3,"fieldType":"%1","settings":%2})")
                                    .arg(QString::fromUtf8(fieldType), QString::fromUtf8(settings))
                                    .toStdString());
    return field;
}

// A statistics field with the options of a JSON text.
inline FormField statisticsFieldWith(const char* options) {
    FormField field;
    field.id = QStringLiteral("stats");
    field.type = FormFieldType::statistics;
    field.options = Json::parse(options);
    return field;
}

// Rows with the answers of a JSON text (row id -> answer, null for no answer), in its order;
// the rows named in `touched` carry a touched state for the source field "cs".
inline StatisticsRecordRows rowsAnswering(const char* answers, const QStringList& touched = {}) {
    StatisticsRecordRows rows;
    const Json parsed = Json::parse(answers);
    for (const auto& [id, answer] : parsed.items()) {
        const QString rowId = QString::fromStdString(id);
        rows.rowIds.append(rowId);
        Json values = Json::object();
        if (!answer.is_null()) values["field"] = answer;
        rows.valuesByRowId[id] = values;
    }
    for (const QString& rowId : touched) {
        FieldInputStates states;
        states.insert(QStringLiteral("cs"), StudentFieldInputState{true, std::nullopt});
        rows.inputStatesByRowId.insert(rowId, states);
    }
    return rows;
}

}  // namespace sk::test
