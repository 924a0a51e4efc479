#pragma once

#include "application/records/record_template_reconstruction_signatures.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"

#include <QMap>
#include <QString>

namespace sk {

// Record student id -> live student id.
using StudentIdMap = QMap<QString, QString>;

// A live class that can take a saved record's students.
struct SavedRecordClassCandidate {
    ClassGroup classGroup;
    StudentIdMap studentIdMap;     // may be partial for the referenced class
    bool isExactRefMatch = false;  // the class the record was saved for

    bool operator==(const SavedRecordClassCandidate&) const = default;
};

// A live form that can take a saved record's values.
struct SavedRecordTemplateCandidate {
    FormTemplate formTemplate;
    TemplateFieldIdMap fieldIdMap;         // may be partial for the referenced form
    bool isExactRefMatch = false;  // the form the record was saved from

    bool operator==(const SavedRecordTemplateCandidate&) const = default;
};

// A class made again from a record's class snapshot.
struct SavedRecordCreatedClass {
    ClassGroup classGroup;
    StudentIdMap studentIdMap;  // record student id -> id of the student created for it

    bool operator==(const SavedRecordCreatedClass&) const = default;
};

}  // namespace sk
