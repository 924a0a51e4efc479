/*
 * Follows a student from entity to stored model and back, through a real close and reopen of the
 * store and through records built from index and value pairs. Reading fills gaps with defaults or
 * throws, while the rules on pinning and avatar hashes are applied by the mappers, so those tests
 * need no store.
 */
#include "data/models/student_model.h"

#include "borvstore/adapters/date_time.h"
#include "data/data_store_fixture.h"
#include "data/mappers/student_mapper.h"
#include "data/models/record_fields.h"
#include "data/stored_record.h"

namespace sk {
namespace student_model_test {
namespace {

// Takes microseconds directly, so time(1) and time(2) differ by less than a stored millisecond.
// That is enough here, as no test compares them after reading.
borv::Value time(std::int64_t micros) { return borv::Value(std::make_shared<borv::DateTime>(micros, true)); }

// Has 64 hex digits, the length of a SHA-256 digest; the mapper drops a hash it cannot use, which
// would break the round trip.
const QString kAvatar = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

// The round trip depends on these choices: the student is active, or the pin would be cleared, and
// the times are whole seconds, so storing them loses nothing. The two colours differ, so swapping
// them would show.
Student sampleStudent() {
    Student student;
    student.id = "s1";
    student.classGroupId = "c1";
    student.displayName = "Aminah";
    student.studentCode = "A-01";
    student.tags = {"prefect", "choir"};
    student.notes = "Left-handed";
    student.color = 0xFF112233;
    student.defaultColorValue = 0xFF445566;
    student.avatarImageSha256 = kAvatar;
    student.isActive = true;
    student.isPinned = true;
    student.sortOrder = 4;
    student.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000, true);
    student.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(2'000'000, true);
    student.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(3'000'000, true);
    return student;
}

using StudentModelTest = test::DataStoreFixture;

TEST_F(StudentModelTest, EveryFieldSurvivesARestart) {
    {
        auto box = open<StudentModel>("students");
        ASSERT_TRUE(box->put("s1", StudentEntityMapper::toModel(sampleStudent())));
        // The box is closed and its handle goes out of scope before the store is reopened, so the
        // read below cannot be served by the old box.
        box->close();
    }
    reopen();
    const auto stored = open<StudentModel>("students")->read("s1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(StudentModelMapper::toEntity(*stored), sampleStudent());
}

TEST_F(StudentModelTest, AnOldRecordReadsWithPositionZeroNoTagsAndActive) {
    const auto model = test::readStoredRecord<StudentModel>(*store, StudentModelAdapter::kTypeId,
                                                            {{0, borv::Value("s1")},
                                                             {1, borv::Value("c1")},
                                                             {2, borv::Value("Old")},
                                                             {6, time(1)},
                                                             {7, time(2)},
                                                             {10, borv::Value()},
                                                             {14, borv::Value(4282439028.9)}});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->sortOrder, 0);
    EXPECT_TRUE(model->tags.isEmpty());
    EXPECT_TRUE(model->isActive);
    EXPECT_FALSE(model->isPinned);
    // The stored double 4282439028.9 is cut, not rounded up to 4282439029, and the result needs
    // more than 32 signed bits.
    EXPECT_EQ(model->defaultColorValue, 4282439028);
    EXPECT_EQ(model->colorValue, std::nullopt);
}

TEST_F(StudentModelTest, AMissingRequiredFieldFailsTheRead) {
    // Index 2, the display name, is the one left out; unlike tags or position it has no default.
    EXPECT_THROW(test::readStoredRecord<StudentModel>(
                     *store, StudentModelAdapter::kTypeId,
                     {{0, borv::Value("s1")}, {1, borv::Value("c1")}, {6, time(1)}, {7, time(2)}}),
                 StoredRecordError);
}

TEST(StudentMapperTest, OnlyAnActiveStudentIsPinnedInEitherDirection) {
    Student inactive = sampleStudent();
    inactive.isActive = false;
    EXPECT_FALSE(StudentEntityMapper::toModel(inactive)->isPinned);

    StudentModel stored = *StudentEntityMapper::toModel(sampleStudent());
    // Set on the model directly, because toModel would already have cleared the pin for an
    // inactive student.
    stored.isActive = false;  // as an earlier version could store it
    EXPECT_FALSE(StudentModelMapper::toEntity(stored).isPinned);
}

TEST(StudentMapperTest, AnAvatarHashThatCannotNameAFileReadsAsNone) {
    StudentModel stored = *StudentEntityMapper::toModel(sampleStudent());
    stored.avatarImageSha256 = "../../secrets";
    // An unusable hash becomes an empty optional instead of an exception, so the student can still
    // be read.
    EXPECT_EQ(StudentModelMapper::toEntity(stored).avatarImageSha256, std::nullopt);
}

}  // namespace
}  // namespace student_model_test
}  // namespace sk
