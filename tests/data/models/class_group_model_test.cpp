/*
 * Checks how class groups are stored: a full record survives closing and reopening the store, and
 * hand-made records show how missing, null, repeated and real-valued fields are read. The round
 * trip goes from entity to model to box and back through the two mappers. The other tests pass
 * index and value pairs straight to the stored-record helper, which lets them describe records the
 * present writer would not produce.
 */
#include "data/models/class_group_model.h"

#include "borvstore/adapters/date_time.h"
#include "data/data_store_fixture.h"
#include "data/mappers/class_group_mapper.h"
#include "data/models/record_fields.h"
#include "data/stored_record.h"

namespace sk {
namespace class_group_model_test {
namespace {

// Takes microseconds since the epoch; the true marks the time as UTC.
borv::Value time(std::int64_t micros) { return borv::Value(std::make_shared<borv::DateTime>(micros, true)); }

// The three flags are set to the opposite of what a record without them reads as, so a flag lost
// on the way would come back as its default and break the comparison. The three times differ, so
// swapping them would show as well.
ClassGroup sampleClass() {
    ClassGroup group;
    group.id = "c1";
    group.name = "5 Bestari";
    group.code = "5B";
    group.notes = "Room 12";
    // Equal to 4280391411, which is more than a signed 32-bit integer can hold, so the colour
    // needs a wider type all the way through.
    group.color = 0xFF2196F3;
    group.archived = true;
    group.isActive = false;
    group.isPinned = true;
    group.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000, true);
    group.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(2'000'000, true);
    group.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(3'000'000, true);
    return group;
}

using ClassGroupModelTest = test::DataStoreFixture;

// The box is closed and the store reopened before reading, so the result cannot come from the
// objects that were written.
TEST_F(ClassGroupModelTest, EveryFieldSurvivesARestart) {
    {
        auto box = open<ClassGroupModel>("classGroups");
        ASSERT_TRUE(box->put("c1", ClassGroupEntityMapper::toModel(sampleClass())));
        box->close();
    }
    reopen();
    const auto stored = open<ClassGroupModel>("classGroups")->read("c1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(ClassGroupModelMapper::toEntity(*stored), sampleClass());
}

// Written before the archive flag, the colour, the code and the two flags existed.
TEST_F(ClassGroupModelTest, AnOldRecordReadsAsActiveUnpinnedAndNotArchived) {
    // Indexes 0, 1, 4 and 5 are enough for a successful read. Index 9 is present but null, which
    // is accepted just like a missing optional field.
    const auto model = test::readStoredRecord<ClassGroupModel>(
        *store, ClassGroupModelAdapter::kTypeId,
        {{0, borv::Value("c1")}, {1, borv::Value("Old")}, {4, time(1)}, {5, time(2)}, {9, borv::Value()}});
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->archived);
    EXPECT_TRUE(model->isActive);
    EXPECT_FALSE(model->isPinned);
    EXPECT_EQ(model->code, std::nullopt);
    EXPECT_EQ(model->colorValue, std::nullopt);
    EXPECT_EQ(model->notes, std::nullopt);
}

// The fraction is dropped, not rounded: 4278190335.75 gives 4278190335, where rounding would give
// 4278190336. Index 1 appears twice and the name is taken from the second pair.
TEST_F(ClassGroupModelTest, ARealColourIsTruncatedAndALaterRepeatedIndexWins) {
    const auto model = test::readStoredRecord<ClassGroupModel>(*store, ClassGroupModelAdapter::kTypeId,
                                                               {{0, borv::Value("c1")},
                                                                {1, borv::Value("First")},
                                                                {1, borv::Value("Second")},
                                                                {4, time(1)},
                                                                {5, time(2)},
                                                                {7, borv::Value(4278190335.75)}});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Second");
    EXPECT_EQ(model->colorValue, 4278190335);
}

// Index 1, the name, is left out. Unlike the flags and the colour it has no default, so the read
// throws instead of returning a model with an empty name.
TEST_F(ClassGroupModelTest, AMissingRequiredFieldFailsTheRead) {
    EXPECT_THROW(
        test::readStoredRecord<ClassGroupModel>(*store, ClassGroupModelAdapter::kTypeId,
                                                {{0, borv::Value("c1")}, {4, time(1)}, {5, time(2)}}),
        StoredRecordError);
}

}  // namespace
}  // namespace class_group_model_test
}  // namespace sk
