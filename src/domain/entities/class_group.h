#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// A class of students. Colours are ARGB32.
struct ClassGroup {
    QString id;
    QString name;
    std::optional<QString> code;  // at most 3 characters; the class service enforces it
    std::optional<QString> notes;
    std::optional<std::int64_t> color;
    bool archived = false;
    bool isActive = true;
    bool isPinned = false;
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;

    bool operator==(const ClassGroup&) const = default;
};

// "ClassGroup(id: …, name: …, archived: …, isActive: …, isPinned: …)".
QString toText(const ClassGroup& group);

// One student of a class. An inactive student is never pinned once stored: the store writes
// and reads `isPinned` as false whenever `isActive` is false.
struct Student {
    QString id;
    QString classGroupId;
    QString displayName;
    std::optional<QString> studentCode;
    QStringList tags;  // carried through storage, packages and sync
    std::optional<QString> notes;
    std::optional<std::int64_t> color;              // chosen by the teacher
    std::optional<std::int64_t> defaultColorValue;  // generated; used when no colour is chosen
    std::optional<QString> avatarImageSha256;       // 64 lower-case hex digits
    bool isActive = true;
    bool isPinned = false;
    std::int64_t sortOrder = 0;  // position within the class
    Timestamp createdAt;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;

    bool operator==(const Student&) const = default;
};

// "Student(id: …, displayName: …, classGroupId: …, isPinned: …, isActive: …, sortOrder: …)".
QString toText(const Student& student);

// How a class page orders its students in view mode: the class's own order, by name, or by code,
// in the order a sort menu offers them.
enum class StudentSortOption { classOrder, nameAsc, nameDesc, codeAsc, codeDesc };

}  // namespace sk
