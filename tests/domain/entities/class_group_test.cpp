/*
 * Checks class groups and their students: the round trip through JSON, the values used when keys
 * are missing, and the text forms. Two helpers build samples with distinct, non-default values, so
 * a field lost on the way through JSON shows up as an inequality. The text tests spell out the
 * same sample values, so changing a sample means changing those strings too.
 */
#include "domain/entities/class_group.h"

#include "domain/entities/class_group_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace class_group_test {
namespace {

Timestamp at(std::int64_t micros) { return Timestamp::fromMicrosecondsSinceEpoch(micros); }

const QString kHash = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

// Filled by position: the three flags in a row could be swapped without the compiler noticing.
ClassGroup sampleClass() {
    return ClassGroup{QStringLiteral("c1"),
                      QStringLiteral("5 Amanah"),
                      QStringLiteral("5A"),
                      QStringLiteral("Morning"),
                      0xFF3F51B5,
                      false,
                      true,
                      true,
                      at(1'700'000'000'000'000),
                      at(1'700'000'100'000'000),
                      at(1'700'000'200'000'000)};
}

// createdAt and updatedAt differ by a single microsecond, so the round trip holds only if JSON
// keeps full microseconds.
Student sampleStudent() {
    Student student;
    student.id = QStringLiteral("s1");
    student.classGroupId = QStringLiteral("c1");
    student.displayName = QStringLiteral("Aina binti Ali");
    student.studentCode = QStringLiteral("A01");
    student.tags = {QStringLiteral("choir"), QStringLiteral("prefect")};
    student.notes = QStringLiteral("Sits in front");
    student.color = 0xFFE91E63;
    student.defaultColorValue = 0xFF009688;
    student.avatarImageSha256 = kHash;
    student.isPinned = true;
    student.sortOrder = 3;
    student.createdAt = at(1'700'000'000'000'000);
    student.updatedAt = at(1'700'000'000'000'001);
    return student;
}

TEST(ClassGroupJson, RoundTripsToAnEqualClass) {
    // The default-built group covers the opposite case from the sample, with nothing filled in.
    for (const ClassGroup& group : {sampleClass(), ClassGroup{}}) {
        EXPECT_EQ(classGroupFromJson(classGroupToJson(group)), group);
    }
}

TEST(StudentJson, RoundTripsToAnEqualStudent) {
    for (const Student& student : {sampleStudent(), Student{}}) {
        EXPECT_EQ(studentFromJson(studentToJson(student)), student);
    }
}

// A bad avatar hash is dropped while the student is still read, so a damaged picture reference
// doesn't lose the record. kHash.left(63) is one digit short.
TEST(StudentJson, AvatarHashIsAcceptedOnlyAsLowerCaseHex) {
    const QString hashes[] = {kHash.toUpper(), QStringLiteral("../../etc/passwd"), kHash.left(63), QString()};
    for (const QString& hash : hashes) {
        Json json = studentToJson(sampleStudent());
        json["avatarImageSha256"] = hash.toStdString();
        EXPECT_FALSE(studentFromJson(json).avatarImageSha256.has_value()) << hash.toStdString();
    }
}

// A missing isActive key means active, whereas a missing isPinned means not pinned. A missing
// creation time gives the default Timestamp rather than the current time.
TEST(StudentJson, DefaultsOfAnEmptyDocument) {
    const Student student = studentFromJson(Json::object());
    EXPECT_TRUE(student.isActive);
    EXPECT_FALSE(student.isPinned);
    EXPECT_TRUE(student.tags.isEmpty());
    EXPECT_EQ(student.createdAt, Timestamp());
}

// Colours, notes, tags and the avatar hash stay out of the text forms.
TEST(ClassGroupText, NamesTheFlags) {
    EXPECT_EQ(toText(sampleClass()),
              QStringLiteral(
                  "ClassGroup(id: c1, name: 5 Amanah, archived: false, isActive: true, isPinned: true)"));
    EXPECT_EQ(toText(sampleStudent()),
              QStringLiteral("Student(id: s1, displayName: Aina binti Ali, classGroupId: c1, isPinned: true, "
                             "isActive: true, sortOrder: 3)"));
}

}  // namespace
}  // namespace class_group_test
}  // namespace sk
