#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/entities/saved_record.h"
#include "domain/entities/student_field_input_state.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One record of a template for one student. Entries only arrive through online sync; the
// program keeps them and clears them with the saved records.
struct RecordEntry {
    QString id;
    QString templateId;
    std::int64_t templateVersion = 0;
    QString classGroupId;
    QString studentId;
    Timestamp occurredAt;
    Json values = Json::object();  // field id -> value
    RecordStatus status = RecordStatus::complete;
    std::optional<QString> authorDeviceId;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;

    bool operator==(const RecordEntry& other) const;
};

// "RecordEntry(id: …, templateId: …, studentId: …, status: complete)".
QString toText(const RecordEntry& entry);

// The unsaved state of a fill; the store keeps one per template, under the template id.
struct FormDraft {
    QString templateId;
    std::int64_t templateVersion = 0;
    std::optional<QString> selectedClassId;
    Json commonValues = Json::object();       // field id -> value
    Json valuesByStudentId = Json::object();  // student id -> field id -> value
    QMap<QString, QString> notesByStudentId;
    StudentInputStates inputStatesByStudentId;  // student id -> field id -> state
    Timestamp updatedAt;

    // A class is chosen or any map holds an entry (a student with an empty inner map counts).
    // Overwriting a draft that has data needs the teacher's consent.
    bool hasData() const;

    bool operator==(const FormDraft& other) const;
};

}  // namespace sk
