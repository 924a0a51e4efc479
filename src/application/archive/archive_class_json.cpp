/*
 * Writes a class with its students as one JSON object and reads such an object back. Writing
 * builds on the sync payloads, so a change to those also changes what archives contain. Reading
 * checks the required members first, fills the others with defaults, and then hands each student
 * to deserializeArchivedStudent with its position. The first failure ends the reading with a
 * sentence, and no partly read class is returned. The caller supplies the present time, so all
 * records without times in one call get the same instant.
 */
#include "application/archive/archive_class_json.h"

#include "application/archive/archive_package_reading.h"
#include "application/classes/class_sync_payloads.h"
#include "domain/common/json_reader.h"
#include "domain/entities/student_default_color.h"

#include <optional>

namespace sk {
namespace {

// The mask keeps the low 32 bits, so a colour stored as a signed number comes out unsigned:
// -16777216 becomes 4278190080, which is 0xFF000000.
std::optional<std::int64_t> argb32(const JsonReader& in, const char* key) {
    const std::optional<std::int64_t> value = in.integer(key);
    if (!value) return std::nullopt;
    return *value & 0xFFFFFFFFLL;
}

// Unreadable text gives no time instead of a failure; the callers decide what that means for each
// member.
std::optional<Timestamp> lenientTime(const JsonReader& in, const char* key) {
    std::optional<Timestamp> time = tryParseDate(in.textForm(key));
    if (time) time = time->toUtc();
    return time;
}

QString missing(const char* key, const char* of) {
    return QStringLiteral("a %1 needs \"%2\"").arg(QLatin1String(of), QLatin1String(key));
}

}  // namespace

// "students" is written even when the class has none, as an empty array.
Json serializeArchivedClass(const ClassGroup& classGroup, const std::vector<Student>& students) {
    Json object = classGroupSyncPayload(classGroup);
    Json list = Json::array();
    for (const Student& student : students) list.push_back(studentSyncPayload(student));
    object["students"] = std::move(list);
    return object;
}

Result<Student, QString> deserializeArchivedStudent(const Json& object, std::size_t position, const Timestamp& now) {
    if (!object.is_object()) return Failure(QStringLiteral("a student must be a JSON object"));
    const JsonReader in(object);
    const std::optional<QString> id = in.textForm("id");
    const std::optional<QString> classGroupId = in.textForm("classGroupId");
    const std::optional<QString> displayName = in.textForm("displayName");
    if (!id) return Failure(missing("id", "student"));
    if (!classGroupId) return Failure(missing("classGroupId", "student"));
    if (!displayName) return Failure(missing("displayName", "student"));
    Student student;
    student.id = *id;
    student.classGroupId = *classGroupId;
    student.displayName = *displayName;
    // Positions count from 0, so the third student of a list without its own order gets 2.
    student.sortOrder = in.integer("sortOrder").value_or(static_cast<std::int64_t>(position));
    // The default is computed from the class id, name and order set just above, so those
    // assignments have to stay before this one. value_or evaluates its argument even when the
    // member is present.
    student.defaultColorValue = in.integer("defaultColorValue")
                                    .value_or(generateStudentDefaultColorValue(student.classGroupId,
                                                                               student.displayName, student.sortOrder));
    student.studentCode = in.textForm("studentCode");
    student.notes = in.textForm("notes");
    student.avatarImageSha256 = in.sha256("avatarImageSha256");
    // Null tags are skipped, and a tag that is not a string is kept as its JSON text: "a", null
    // and 5 give the tags "a" and "5".
    for (const Json& tag : in.array("tags")) {
        if (tag.is_null()) continue;
        student.tags << (tag.is_string() ? QString::fromStdString(tag.get<std::string>())
                                         : QString::fromStdString(tag.dump()));
    }
    student.color = argb32(in, "colorValue");
    student.isActive = in.flag("isActive", true);
    student.isPinned = in.flag("isPinned", false);
    student.createdAt = lenientTime(in, "createdAt").value_or(now.toUtc());
    student.updatedAt = lenientTime(in, "updatedAt").value_or(now.toUtc());
    // Has no fallback to the present time, since that would mark a student without this member as
    // deleted.
    student.deletedAt = lenientTime(in, "deletedAt");
    return Success(std::move(student));
}

Result<ArchivedClassBundle, QString> deserializeArchivedClass(const Json& object, const Timestamp& now) {
    if (!object.is_object()) return Failure(QStringLiteral("a class must be a JSON object"));
    const JsonReader in(object);
    const std::optional<QString> id = in.textForm("id");
    const std::optional<QString> name = in.textForm("name");
    if (!id) return Failure(missing("id", "class"));
    if (!name) return Failure(missing("name", "class"));
    ArchivedClassBundle bundle;
    // Refers to the class inside the bundle, so the fields are filled in place and leave with the
    // bundle's move at the end.
    ClassGroup& group = bundle.classGroup;
    group.id = *id;
    group.name = *name;
    group.code = in.textForm("code");
    group.notes = in.textForm("notes");
    group.color = argb32(in, "colorValue");
    group.archived = in.flag("archived", false);
    group.isActive = in.flag("isActive", true);
    group.isPinned = in.flag("isPinned", false);
    group.createdAt = lenientTime(in, "createdAt").value_or(now.toUtc());
    group.updatedAt = lenientTime(in, "updatedAt").value_or(now.toUtc());
    group.deletedAt = lenientTime(in, "deletedAt");
    const Json& students = in.array("students");
    for (std::size_t position = 0; position < students.size(); ++position) {
        auto student = deserializeArchivedStudent(students[position], position, now);
        // Adds where the student stands, counted from 1 for the reader: a student needs "id"
        // (student 2 of class "5A"). The class name is filled in last and the student's error is
        // joined on outside arg, so percent signs in either are not taken for placeholders.
        if (student.isFailure())
            return Failure(student.error() + QStringLiteral(" (student %1 of class \"%2\")").arg(position + 1).arg(group.name));
        bundle.students.push_back(std::move(student.value()));
    }
    return Success(std::move(bundle));
}

}  // namespace sk
