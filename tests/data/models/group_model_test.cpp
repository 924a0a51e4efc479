/*
 * Checks how groups are stored: a full group with its items survives a reopened store, an old
 * record is filled in with defaults, and a record without its items text is refused. The first
 * test goes through both mappers and a box. The other two feed index and value pairs directly to
 * the stored-record helper, so they can leave out fields that a current record holds.
 */
#include "data/models/group_model.h"

#include "borvstore/adapters/date_time.h"
#include "data/data_store_fixture.h"
#include "data/mappers/group_mapper.h"
#include "data/models/record_fields.h"
#include "data/stored_record.h"

namespace sk {
namespace group_model_test {
namespace {

// Microseconds since the epoch, marked as UTC.
borv::Value time(std::int64_t micros) { return borv::Value(std::make_shared<borv::DateTime>(micros, true)); }

// The version and the three flags differ from what a record without them reads as, so a field that
// was not written would show up as a mismatch.
Group sampleGroup() {
    Group group;
    group.id = "g1";
    group.name = "Warna";
    group.code = "WRN";
    group.description = "Colours";
    group.color = 0xFFAA0000;
    // Two items, so the comparison after reading also covers their order. In the record they are
    // held as one text at index 3.
    group.items = {{"i1", "Merah"}, {"i2", "Biru"}};
    group.version = 3;
    group.isPinned = true;
    group.isActive = false;
    group.archived = true;
    group.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'000'000, true);
    group.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(2'000'000, true);
    group.deletedAt = Timestamp::fromMicrosecondsSinceEpoch(3'000'000, true);
    return group;
}

using GroupModelTest = test::DataStoreFixture;

// Closing the box and reopening the store makes the read start from what is on disk.
TEST_F(GroupModelTest, EveryFieldSurvivesARestart) {
    {
        auto box = open<GroupModel>("groups");
        ASSERT_TRUE(box->put("g1", GroupEntityMapper::toModel(sampleGroup())));
        box->close();
    }
    reopen();
    const auto stored = open<GroupModel>("groups")->read("g1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(GroupModelMapper::toEntity(*stored), sampleGroup());
}

TEST_F(GroupModelTest, AnOldRecordReadsAsVersionOneAndActive) {
    // The version and the flags are absent and take their defaults. The null at index 5 is
    // accepted, and the real colour at index 11 loses its fraction, 255.9 becoming 255 and not
    // 256.
    const auto model = test::readStoredRecord<GroupModel>(*store, GroupModelAdapter::kTypeId,
                                                          {{0, borv::Value("g1")},
                                                           {1, borv::Value("Old")},
                                                           {3, borv::Value("[]")},
                                                           {5, borv::Value()},
                                                           {7, time(1)},
                                                           {8, time(2)},
                                                           {11, borv::Value(255.9)}});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->version, 1);
    EXPECT_TRUE(model->isActive);
    EXPECT_FALSE(model->isPinned);
    EXPECT_FALSE(model->archived);
    EXPECT_EQ(model->colorValue, 255);
    EXPECT_EQ(model->code, std::nullopt);
}

// Index 3 is the one field missing compared with the old record above. An empty list therefore has
// to be stored as "[]"; leaving the text out is an error, not an empty list.
TEST_F(GroupModelTest, ARecordWithoutItemsTextCannotBeRead) {
    EXPECT_THROW(test::readStoredRecord<GroupModel>(
                     *store, GroupModelAdapter::kTypeId,
                     {{0, borv::Value("g1")}, {1, borv::Value("Old")}, {7, time(1)}, {8, time(2)}}),
                 StoredRecordError);
}

}  // namespace
}  // namespace group_model_test
}  // namespace sk
