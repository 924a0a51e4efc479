#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"

#include <QString>

namespace sk {

// The outbox kinds of classes and students.
inline const QString kClassGroupEntityKind = QStringLiteral("class_group");
inline const QString kStudentEntityKind = QStringLiteral("student");

// What online sync sends of a class and of a student: the entity's JSON (one key per field, in
// field order, absent optional values left out, times as UTC ISO-8601 texts) with the chosen
// colour under "colorValue". A class: "id", "name", "code", "notes", "colorValue", "archived",
// "isActive", "isPinned", "createdAt", "updatedAt", "deletedAt". A student: "id",
// "classGroupId", "displayName", "studentCode", "tags", "notes", "colorValue",
// "defaultColorValue", "avatarImageSha256", "isActive", "isPinned", "sortOrder", "createdAt",
// "updatedAt", "deletedAt". An empty code or empty notes are sent. The receiving devices read the
// same keys, so they never change.
Json classGroupSyncPayload(const ClassGroup& group);
Json studentSyncPayload(const Student& student);

}  // namespace sk
